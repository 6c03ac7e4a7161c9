#include "GuiInterfaces/chat/DlgSpeakerView.h"

#include "GuiInterfaces/chat/DlgChatView.h"
#include "game/chat/ChatManager.h"

DlgSpeakerView* g_pDlgSpeakerView = nullptr;

DlgSpeakerView::DlgSpeakerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpeakerView = this;
}

DlgSpeakerView::~DlgSpeakerView() {
    if (g_pDlgSpeakerView == this) g_pDlgSpeakerView = nullptr;
}

void DlgSpeakerView::Relayout() {
    const ChatManager& chat = ChatManager::Instance();
    DlgChatView* view = chat.GetTopView();
    if (!view || !view->IsVisible()) view = chat.GetBottomView();
    if (!view || !view->IsVisible()) return;
    SetPos(HUD_POSITION(view->GetPos().x, view->GetPos().y - GetSize().height));
}
