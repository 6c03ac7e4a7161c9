#include "GuiInterfaces/partner/DlgFellowFriends.h"

DlgFellowFriends::DlgFellowFriends() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
