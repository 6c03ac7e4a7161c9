/*
 * Constructs the base dialog from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgLogin.h"

DlgLogin::DlgLogin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
