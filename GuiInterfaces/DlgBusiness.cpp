/*
 * Constructs its CHUDDialog base from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgBusiness.h"

DlgBusiness::DlgBusiness() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
