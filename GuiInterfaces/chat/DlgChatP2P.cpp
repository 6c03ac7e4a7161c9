#include "GuiInterfaces/chat/DlgChatP2P.h"

#include "GuiInterfaces/chat/ChatClickThrough.h"
#include "GuiInterfaces/chat/ChatSlotLinks.h"
#include "GuiInterfaces/chat/ChatSendEvent.h"
#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/chat/DlgChatP2PLog.h"
#include "GuiInterfaces/chat/DlgChatP2PMin.h"
#include "GuiInterfaces/chat/RelayChatLinkEvent.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "game/chat/ApplyEmoteShortcuts.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/FormatChatMessage.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"

namespace {

constexpr const char* kDlgChatP2PFile = "DlgChatP2P";
constexpr int kWorldScreen = 2;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kStringLinks[] = {1006, 1007, 1008, 1009};
constexpr int kRecordLinks[] = {1012, 1013, 1014};
constexpr int kParagraphLink = 1010;

DlgChatP2P* g_activeChat = nullptr;

CHUDDesktop* ActiveScreen() {
    CHUDInput* input = CHUDInput_Existing();
    return input ? input->GetActiveScreen() : nullptr;
}

} // namespace

DlgChatP2P::DlgChatP2P(const std::string& partner) : CHUDDialog(nullptr, -1, HUD_RECT()), partner_(partner) {
    LinkChatSlotInsertion();
    CHUDInput* input = CHUDInput_Existing();
    CHUDDesktop* world = input ? input->FindScreen(kWorldScreen) : nullptr;
    if (world) {
        auto* log = new DlgChatP2PLog(this);
        if (CHUDWidgetFactory_Instance().LoadUi(log, "DlgChat_P2p_Log.xml") && world->AddDialog(log)) {
            log_ = log;
            logAlive_ = log->GetLifeToken();
            ChatManager::Instance().BindLinkHandlers(log_);
            log_->Show(0);
            log_->SetDraggable(0);
        } else {
            delete log;
        }
    }
    for (std::uint32_t id : {kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgChatP2P::OnMessage));
}

DlgChatP2P::~DlgChatP2P() {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    if (g_activeChat == this) g_activeChat = nullptr;
    if (log_ && !logAlive_.expired()) log_->DetachOwner();
}

int DlgChatP2P::OnInitDialog() {
    m_ui.m_pRbl = dynamic_cast<RichDocument*>(FindWindowByName("DlgChat_P2p_Rbl"));
    if (!m_ui.m_pRbl) return 0;
    ZOR_BIND_DIALOG_CONTROL(HUDRichEditBox, m_ui.m_pRichEditBox, "DlgChat_P2p_Rdt", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnUp, "DlgChat_P2p_BtnUp", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnDown, "DlgChat_P2p_BtnDown", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnWatching, "DlgChat_P2p_BtnWatching", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFriend, "DlgChat_P2p_BtnFriend", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMakeTeam, "DlgChat_P2p_BtnMakeTeam", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFace, "DlgChat_P2p_BtnFace", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnEnter, "DlgChat_P2p_BtnEnter", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLog, "DlgChat_P2p_BtnLog", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgChat_P2p_BtnClose", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMin, "DlgChat_P2p_BtnMin", kDlgChatP2PFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnBlack, "DlgChat_P2p_Btn", kDlgChatP2PFile);

    m_ui.m_pBtnUp->Show(0);
    m_ui.m_pBtnDown->Show(0);
    m_ui.m_pRbl->SetMaxParagraphs(kMaxParagraphs);
    scroller_.Attach(this, m_ui.m_pRbl, m_ui.m_pBtnUp);
    for (int id : kStringLinks) m_ui.m_pRbl->BindNativeEvent(this, id, &DlgChatP2P::RelayLink);
    for (int id : kRecordLinks) m_ui.m_pRbl->BindNativeEvent(this, id, &DlgChatP2P::RelayLink);
    m_ui.m_pRbl->BindNativeEvent(this, kParagraphLink, &DlgChatP2P::RelayLink);

    m_ui.m_pBtnWatching->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnWatch);
    m_ui.m_pBtnFriend->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnFriend);
    m_ui.m_pBtnMakeTeam->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnTeam);
    m_ui.m_pBtnFace->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnFace);
    m_ui.m_pBtnEnter->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnEnter);
    m_ui.m_pBtnLog->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnLogButton);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnClose);
    m_ui.m_pBtnMin->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnMin);
    m_ui.m_pBtnBlack->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2P::OnBlack);
    m_ui.m_pRichEditBox->BindNativeEvent(this, HUDEvent::Char, &DlgChatP2P::OnInputChanged);
    m_ui.m_pRichEditBox->BindNativeEvent(this, HUDEvent::TextChanged, &DlgChatP2P::OnInputChanged);

    SetCaption(CHUDString(platform::FormatWide(GetHUDString("IDS_DLGCHAT_P2P_CAPTION"), hints::Wide(partner_))));
    Relayout();
    return 1;
}

void DlgChatP2P::Relayout() {
    scroller_.Update();
}

// ---------------------------------------------------------------------------------------------------
// Lines

void DlgChatP2P::AddLine(const std::string& markup, bool notice) {
    std::string line = markup;
    // A chat line's first text element stands on a line of its own.
    if (!notice) SplitAfterFirstString(line);
    if (stored_.size() >= kStoredLines) stored_.pop_front();
    stored_.push_back(line);
    if (m_ui.m_pRbl) {
        m_ui.m_pRbl->AppendMarkup(line);
        Relayout();
    }
    if (log_) log_->AddLine(line);
}

void DlgChatP2P::AddNotice(const std::string& text) {
    std::wstring wide = platform::GbkToWide(text);
    XmlEscape(wide);
    std::string element;
    std::string blank;
    RichMarkup_String(element, 0, hints::Utf8(wide), kNoticeColor, kNoticeFontStyle);
    RichMarkup_String(blank, 0, " ", kNoticeColor, kNoticeFontStyle);
    AddLine(RichMarkup_Open(3) + element + RichMarkup_Close(2) + RichMarkup_Open(2) + blank + RichMarkup_Close(3), true);
}

void DlgChatP2P::RebuildText() {
    if (m_ui.m_pRichEditBox) m_ui.m_pRichEditBox->Clear();
    if (!m_ui.m_pRbl) return;
    m_ui.m_pRbl->Clear();
    for (const std::string& line : stored_) m_ui.m_pRbl->AppendMarkup(line);
    scroller_.ScrollToEndNext();
    Relayout();
}

void DlgChatP2P::ClearAll() {
    if (m_ui.m_pRichEditBox) m_ui.m_pRichEditBox->Clear();
    if (m_ui.m_pRbl) m_ui.m_pRbl->Clear();
    stored_.clear();
    if (log_) log_->Clear();
    Relayout();
}

void DlgChatP2P::Send() {
    if (!m_ui.m_pRichEditBox) return;
    ChatSendEvent args(this, GetID(), ChatSendEvent::kEventId);
    if (!m_ui.m_pRichEditBox->GetMarkup(args.markup) || args.markup.empty()) return;
    args.target = hints::Wide(partner_);
    args.flags = kChannel;
    FireEvent(ChatSendEvent::kEventId, args);
    m_ui.m_pRichEditBox->PushHistory();
}

int DlgChatP2P::InsertFace(int faceId) {
    return m_ui.m_pRichEditBox ? m_ui.m_pRichEditBox->InsertChatFace(faceId) : 0;
}

// ---------------------------------------------------------------------------------------------------
// Showing, hiding and the buttons

void DlgChatP2P::Show(int flag) {
    CHUDDialog::Show(flag);
    CHUDDesktop* screen = ActiveScreen();
    if (flag) {
        minimised_ = false;
        if (screen) {
            screen->ClosePopups();
            screen->ActivateDialog(this);
        }
        g_activeChat = this;
        if (m_ui.m_pRichEditBox) SetFocusWindow(m_ui.m_pRichEditBox);
    } else {
        if (g_activeChat == this) g_activeChat = nullptr;
        if (screen) {
            screen->ClosePopups();
            screen->ActivateDialog(nullptr);
        }
        SetFocusWindow(nullptr);
        if (log_) log_->Show(0);
    }
}

void DlgChatP2P::Raise() {
    if (log_ && log_->IsVisible()) {
        log_->Show(0);
        log_->Show(1);
    }
    CHUDWindow* picker = ChatManager::Instance().GetFacePicker();
    CHUDDesktop* screen = ActiveScreen();
    if (picker && screen && screen->IsPopup(picker) && picker->IsVisible()) {
        minimised_ = false;
        if (m_ui.m_pRichEditBox) SetFocusWindow(m_ui.m_pRichEditBox);
        return;
    }
    Show(1);
}

void DlgChatP2P::OnLeftButtonDown(CHUDMouseMsg& msg) {
    CHUDDialog::OnLeftButtonDown(msg);
    Raise();
}

void DlgChatP2P::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseMove(msg);
    PassChatClickThrough(msg, this, m_ui.m_pRbl, true);
}

void DlgChatP2P::OnMouseWheel(CHUDMouseMsg& msg) {
    if (!scroller_.OnWheel(msg)) CHUDDialog::OnMouseWheel(msg);
}

void DlgChatP2P::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEnter) {
        Send();
        msg.handledBy = this;
        return;
    }
    if (msg.virtualKey == kKeyEscape) {
        Show(0);
        NotifyClosed();
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgChatP2P::SetPos(const HUD_POSITION& pos) {
    CHUDDialog::SetPos(pos);
    if (log_ && log_->IsVisible()) log_->FollowOwner();
}

void DlgChatP2P::NotifyClosed() {
    minimised_ = false;
    RequestSocietyAction(kActionClosed, partner_, 0, std::string());
}

void DlgChatP2P::ToggleLog() {
    if (!log_) return;
    if (log_->IsVisible()) {
        log_->Show(0);
        return;
    }
    log_->FollowOwner();
    log_->Show(1);
}

void DlgChatP2P::Minimise() {
    minimised_ = true;
    Show(0);
    minimised_ = true;
    if (DlgChatP2PMin* bar = ChatManager::Instance().GetMinimisedBar()) bar->AddPartner(partner_);
}

void DlgChatP2P::CloseChat() {
    if (m_ui.m_pRbl) m_ui.m_pRbl->Clear();
    Show(0);
    NotifyClosed();
}

void DlgChatP2P::OnWatch(CHUDEventArgs*) {
    DlgPlayerView::RequestObserve(partner_);
}

void DlgChatP2P::OnFriend(CHUDEventArgs*) {
    RequestSocietyAction(kActionFriend, partner_, 0, std::string());
}

void DlgChatP2P::OnTeam(CHUDEventArgs*) {
    RequestSocietyAction(kActionTeam, partner_, 0, std::string());
}

void DlgChatP2P::OnBlack(CHUDEventArgs*) {
    RequestSocietyAction(kActionBlacklist, partner_, 0, std::string());
}

void DlgChatP2P::OnFace(CHUDEventArgs*) {
    ChatManager::Instance().ShowFacePicker(m_ui.m_pBtnFace, partner_);
}

void DlgChatP2P::OnInputChanged(CHUDEventArgs*) {
    if (m_ui.m_pRichEditBox && !GetEditPlainText(*m_ui.m_pRichEditBox).empty())
        ApplyEmoteShortcuts(*m_ui.m_pRichEditBox);
}

void DlgChatP2P::OnEnter(CHUDEventArgs*) {
    Send();
}

void DlgChatP2P::OnLogButton(CHUDEventArgs*) {
    ToggleLog();
}

void DlgChatP2P::OnClose(CHUDEventArgs*) {
    CloseChat();
}

void DlgChatP2P::OnMin(CHUDEventArgs*) {
    Minimise();
}

void DlgChatP2P::RelayLink(CHUDEventArgs* args) {
    RelayChatLinkEvent(*this, args);
}

int DlgChatP2P::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgLogin) {
        ClearAll();
    } else if (messageId == kMsgLogout) {
        DlgChatP2PMin* bar = ChatManager::Instance().GetMinimisedBar();
        if (IsVisible() || (bar && bar->HasPartner(partner_))) NotifyClosed();
        Show(0);
        ClearAll();
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Item links

DlgChatP2P* DlgChatP2P::GetActive() {
    return g_activeChat;
}

int DlgChatP2P::InsertItem(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    Show(1);
    if (itemInserter_) return itemInserter_(object) ? 1 : 0;
    return m_ui.m_pRichEditBox && m_ui.m_pRichEditBox->InsertItem(object) ? 1 : 0;
}

int DlgChatP2P::InsertLink(int kind, const std::uint8_t* record) {
    if (!record) return 0;
    Show(1);
    if (linkInserter_) return linkInserter_(kind, record) ? 1 : 0;
    return m_ui.m_pRichEditBox && m_ui.m_pRichEditBox->InsertGoodsLink(kind, record) ? 1 : 0;
}
