/*
 * Makes its CHUDDialog base with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgRename.h"

DlgRename::DlgRename() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
