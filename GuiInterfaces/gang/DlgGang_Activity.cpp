#include "GuiInterfaces/gang/DlgGang_Activity.h"

DlgGang_Activity::DlgGang_Activity() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
