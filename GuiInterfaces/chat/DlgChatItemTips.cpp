#include "GuiInterfaces/chat/DlgChatItemTips.h"

DlgChatItemTips::DlgChatItemTips() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
