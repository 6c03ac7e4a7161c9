#include "GuiInterfaces/chat/DlgChatP2PMin.h"

DlgChatP2PMin::DlgChatP2PMin() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
