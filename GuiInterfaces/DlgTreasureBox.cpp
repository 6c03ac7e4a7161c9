/*
 * Constructs the treasure box dialog without a parent, using a default rectangle.
 */
#include "GuiInterfaces/DlgTreasureBox.h"

DlgTreasureBox::DlgTreasureBox() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
