#include "GuiInterfaces/gang/DlgGangAppoint.h"

DlgGangAppoint::DlgGangAppoint() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
