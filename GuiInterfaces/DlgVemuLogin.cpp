/*
 * Constructs the login dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/DlgVemuLogin.h"

DlgVemuLogin::DlgVemuLogin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
