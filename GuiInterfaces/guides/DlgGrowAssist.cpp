#include "GuiInterfaces/guides/DlgGrowAssist.h"

DlgGrowAssist::DlgGrowAssist() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
