#include "GuiInterfaces/activities/DlgDaylyAssistant.h"

DlgDaylyAssistant::DlgDaylyAssistant() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
