/*
 * Supplies CHUDDialog with null, -1 and a default rectangle on construction.
 */
#include "GuiInterfaces/DlgLevelLoading.h"

DlgLevelLoading::DlgLevelLoading() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
