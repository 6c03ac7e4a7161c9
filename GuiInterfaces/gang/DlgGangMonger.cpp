#include "GuiInterfaces/gang/DlgGangMonger.h"

DlgGangMonger::DlgGangMonger() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
