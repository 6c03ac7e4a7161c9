/*
 * Starts the CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgCharRotate.h"

DlgCharRotate::DlgCharRotate() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
