#include "GuiInterfaces/activities/DlgActivityInfo.h"

DlgActivityInfo::DlgActivityInfo() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
