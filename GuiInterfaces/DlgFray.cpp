/*
 * Sets up the CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgFray.h"

DlgFray::DlgFray() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
