#include "GuiInterfaces/chat/DlgChatItemTips.h"

#include <cstring>

DlgChatItemTips* g_pDlgChatItemTips = nullptr;

DlgChatItemTips::DlgChatItemTips() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgChatItemTips = this;
}

DlgChatItemTips::~DlgChatItemTips() {
    if (g_pDlgChatItemTips == this) g_pDlgChatItemTips = nullptr;
}

void DlgChatItemTips::ShowLink(int kind, const std::uint8_t* record) {
    if (!record) return;
    kind_ = kind;
    std::memcpy(record_.data(), record, kRecordSize);
    Show(1);
}
