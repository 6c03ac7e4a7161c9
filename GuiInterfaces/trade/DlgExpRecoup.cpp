#include "GuiInterfaces/trade/DlgExpRecoup.h"

DlgExpRecoup::DlgExpRecoup() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
