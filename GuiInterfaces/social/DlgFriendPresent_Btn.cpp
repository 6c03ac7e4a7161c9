/*
 * Constructs the dialog with no parent, id -1 and a default rectangle.
 */
#include "GuiInterfaces/social/DlgFriendPresent_Btn.h"

DlgFriendPresent_Btn::DlgFriendPresent_Btn() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
