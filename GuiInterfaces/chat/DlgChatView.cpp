#include "GuiInterfaces/chat/DlgChatView.h"

DlgChatView::DlgChatView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
