/*
 * Passes null, -1 and a default rectangle to the CHUDDialog constructor.
 */
#include "GuiInterfaces/DlgGangStorage.h"

DlgGangStorage::DlgGangStorage() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
