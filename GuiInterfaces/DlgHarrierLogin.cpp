/*
 * Initialises the CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgHarrierLogin.h"

DlgHarrierLogin::DlgHarrierLogin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
