/*
 * Calls the CHUDDialog constructor with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgLogo.h"

DlgLogo::DlgLogo() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
