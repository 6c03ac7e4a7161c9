/*
 * Creates the CHUDDialog base from null, -1 and a default rectangle.
 */
#include "GuiInterfaces/DlgItemSplit.h"

DlgItemSplit::DlgItemSplit() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
