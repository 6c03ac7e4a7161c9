#include "GuiInterfaces/DlgRandomResult.h"

DlgRandomResult::DlgRandomResult() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
