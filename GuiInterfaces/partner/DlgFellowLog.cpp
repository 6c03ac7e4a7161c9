#include "GuiInterfaces/partner/DlgFellowLog.h"

DlgFellowLog::DlgFellowLog() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
