/*
 * Construction passes CHUDDialog null, -1 and a default rectangle, nothing more.
 */
#include "GuiInterfaces/DlgCharCreate.h"

DlgCharCreate::DlgCharCreate() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
