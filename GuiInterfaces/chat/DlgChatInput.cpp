#include "GuiInterfaces/chat/DlgChatInput.h"

#include <cstring>

DlgChatInput* g_pDlgChatInput = nullptr;

DlgChatInput::DlgChatInput() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgChatInput = this;
}

DlgChatInput::~DlgChatInput() {
    if (g_pDlgChatInput == this) g_pDlgChatInput = nullptr;
}

int DlgChatInput::InsertLink(int kind, const std::uint8_t* record) {
    if (!record) return 0;
    Link link;
    link.kind = kind;
    std::memcpy(link.record.data(), record, kRecordSize);
    links_.push_back(link);
    return 1;
}
