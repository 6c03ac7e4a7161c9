/*
 * Adds only construction: null, -1 and a default rectangle for CHUDDialog.
 */
#include "GuiInterfaces/DlgBulletin.h"

DlgBulletin::DlgBulletin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
