/*
 * Prepares the CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgMobileTelephoneMail.h"

DlgMobileTelephoneMail::DlgMobileTelephoneMail() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
