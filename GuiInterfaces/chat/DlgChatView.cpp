#include "GuiInterfaces/DlgChatView.h"

DlgChatView::DlgChatView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
