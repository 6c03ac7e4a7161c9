/*
 * Constructs the CHUDDialog part from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgPlayerBuff.h"

DlgPlayerBuff::DlgPlayerBuff() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
