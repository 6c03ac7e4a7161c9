/*
 * Builds the dialog without a parent and with a default rectangle.
 */
#include "GuiInterfaces/trade/DlgStall_Buy.h"

DlgStall_Buy::DlgStall_Buy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
