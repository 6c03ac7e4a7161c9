#include "GuiInterfaces/gang/DlgGang_Technology.h"

DlgGang_Technology::DlgGang_Technology() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
