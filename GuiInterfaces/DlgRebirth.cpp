/*
 * Begins with a CHUDDialog made from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgRebirth.h"

DlgRebirth::DlgRebirth() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
