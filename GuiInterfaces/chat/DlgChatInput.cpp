#include "GuiInterfaces/chat/DlgChatInput.h"

DlgChatInput::DlgChatInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
