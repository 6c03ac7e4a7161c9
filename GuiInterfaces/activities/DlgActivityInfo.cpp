#include "GuiInterfaces/DlgActivityInfo.h"

DlgActivityInfo::DlgActivityInfo() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
