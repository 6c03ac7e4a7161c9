#include "GuiInterfaces/chat/DlgChatP2PLog.h"

#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/chat/RelayChatLinkEvent.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"

namespace {
constexpr const char* kDlgChatP2PLogFile = "DlgChatP2PLog";
constexpr int kLinks[] = {1006, 1007, 1008, 1009, 1010, 1012, 1013, 1014};
} // namespace

DlgChatP2PLog::DlgChatP2PLog(DlgChatP2P* owner) : CHUDDialog(nullptr, -1, HUD_RECT()), owner_(owner) {}

int DlgChatP2PLog::OnInitDialog() {
    m_ui.m_pRbl = dynamic_cast<RichDocument*>(FindWindowByName("DlgChat_P2p_Log_Rbl"));
    if (!m_ui.m_pRbl) return 0;
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgChat_P2p_Log_Btn", kDlgChatP2PLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnUp, "DlgChat_P2p_Log_BtnUp", kDlgChatP2PLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDown, "DlgChat_P2p_Log_Btn1", kDlgChatP2PLogFile);
    m_ui.m_pBtnUp->Show(0);
    m_ui.m_pBtnDown->Show(0);
    m_ui.m_pRbl->SetMaxParagraphs(kMaxParagraphs);
    scroller_.Attach(this, m_ui.m_pRbl, m_ui.m_pBtnUp);
    for (int id : kLinks) m_ui.m_pRbl->BindNativeEvent(this, id, &DlgChatP2PLog::RelayLink);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgChatP2PLog::OnClose);
    return 1;
}

void DlgChatP2PLog::AddLine(const std::string& markup) {
    if (!m_ui.m_pRbl) return;
    m_ui.m_pRbl->AppendMarkup(markup);
    scroller_.Update();
}

void DlgChatP2PLog::Clear() {
    if (m_ui.m_pRbl) m_ui.m_pRbl->Clear();
    scroller_.ScrollToEndNext();
    scroller_.Update();
}

void DlgChatP2PLog::FollowOwner() {
    if (!owner_) return;
    following_ = true;
    SetPos(HUD_POSITION(owner_->GetPos().x + owner_->GetSize().width, owner_->GetPos().y));
    following_ = false;
}

void DlgChatP2PLog::SetPos(const HUD_POSITION& pos) {
    CHUDDialog::SetPos(pos);
    // Dragging the log takes a shown owner along to its left.
    if (!following_ && owner_ && owner_->IsVisible())
        owner_->CHUDDialog::SetPos(HUD_POSITION(pos.x - owner_->GetSize().width, pos.y));
}

void DlgChatP2PLog::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgChatP2PLog::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDown(msg);
    if (owner_ && owner_->IsVisible()) owner_->Raise();
}

void DlgChatP2PLog::OnMouseWheel(CHUDMouseMsg& msg) {
    if (!scroller_.OnWheel(msg)) CHUDDialog::OnMouseWheel(msg);
}

void DlgChatP2PLog::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgChatP2PLog::RelayLink(CHUDEventArgs* args) {
    RelayChatLinkEvent(*this, args);
}
