/*
 * Constructs the prize dialog under the caller's parent, with a default rectangle.
 */
#include "GuiInterfaces/DlgTreasurePrize.h"

DlgTreasurePrize::DlgTreasurePrize(CHUDWindow* parent) : CHUDDialog(parent, -1, HUD_RECT()) {}
