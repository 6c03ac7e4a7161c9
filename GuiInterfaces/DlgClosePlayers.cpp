/*
 * Gives the CHUDDialog base null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgClosePlayers.h"

DlgClosePlayers::DlgClosePlayers() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
