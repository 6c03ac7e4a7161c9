/*
 * Opens construction of CHUDDialog with null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgPVPRevenge.h"

DlgPVPRevenge::DlgPVPRevenge() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
