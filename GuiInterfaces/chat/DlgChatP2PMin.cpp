#include "GuiInterfaces/chat/DlgChatP2PMin.h"

#include <algorithm>

#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/ShortPartnerName.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"

namespace {

constexpr const char* kDlgChatP2PMinFile = "DlgChatP2PMin";
constexpr const char* kButtonSprite = "HUD\\Sprite\\Talk\\TALK02.spr";
constexpr const char* kOtherSprite = "HUD\\Sprite\\Talk\\TALK03.spr";
constexpr const char* kEntrySprite = "HUD\\Sprite\\Talk\\TALK01.spr";

} // namespace

DlgChatP2PMin::DlgChatP2PMin() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgChatP2PMin::OnMessage));
}

DlgChatP2PMin::~DlgChatP2PMin() {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    delete m_pMenuOthers;
    delete m_pMenuRightClickMin;
}

int DlgChatP2PMin::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDResizeButton, m_ui.m_pRzb, "DlgChat_P2p_Mini_Rzb", kDlgChatP2PMinFile);
    for (std::size_t i = 0; i < kButtons; ++i) {
        const std::string name = platform::FormatNarrow("DlgChat_P2p_Mini_Btn%02d", static_cast<int>(i + 1));
        m_ui.m_pBtnMin[i] = BindDialogControl<CHUDButton>(this, name.c_str(), "m_ui.m_pBtnMin", kDlgChatP2PMinFile, __LINE__);
        if (!m_ui.m_pBtnMin[i]) return 0;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOther, "DlgChat_P2p_Mini_Btn06", kDlgChatP2PMinFile);

    m_ui.m_pRzb->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2PMin::OnDragStart);
    m_ui.m_pRzb->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgChatP2PMin::OnDragStart);
    m_ui.m_pRzb->BindNativeEvent(this, HUDEvent::Resizing, &DlgChatP2PMin::OnDrag);
    for (CHUDButton* button : m_ui.m_pBtnMin) {
        button->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgChatP2PMin::OnButtonPressed);
        button->BindNativeEvent(this, HUDEvent::RightReleased, &DlgChatP2PMin::OnButtonRightReleased);
        button->SetSprite(kButtonSprite);
    }
    m_ui.m_pBtnOther->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgChatP2PMin::OnOtherReleased);
    m_ui.m_pBtnOther->SetSprite(kOtherSprite);

    m_pMenuOthers = CHUDWidgetFactory_Instance().LoadMenu("MenuChatP2pMinOther.xml");
    m_pMenuRightClickMin = CHUDWidgetFactory_Instance().LoadMenu("MenuChatP2pMin.xml");
    if (m_pMenuOthers) {
        m_pMenuOthers->BindNativeEvent(this, HUDEvent::MenuItem, &DlgChatP2PMin::OnOverflowItem);
        m_pMenuOthers->SetFixedWidth(kMenuSpriteWidth);
        for (int i = 0; i < m_pMenuOthers->GetItemCount(); ++i) {
            CHUDMenuItem* item = m_pMenuOthers->GetItem(i);
            item->SetSprite(kEntrySprite);
            item->SetSpriteAreaWidth(kMenuSpriteWidth);
        }
    }
    if (m_pMenuRightClickMin)
        m_pMenuRightClickMin->BindNativeEvent(this, HUDEvent::MenuItem, &DlgChatP2PMin::OnRightMenuItem);

    ownSplit_ = GetSplitStyle();
    if (const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(kBarSplit)) SetSplitStyle(style);
    Refresh();
    return 1;
}

void DlgChatP2PMin::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    if (ownSplit_) SetSplitStyle(ownSplit_);
}

void DlgChatP2PMin::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    if (const CHUDSplitStyle* style = CHUDRes_Instance().GetSplitStyle(kBarSplit)) SetSplitStyle(style);
}

int DlgChatP2PMin::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogout) return 1;
    // Every conversation listed here closes with the logout: the server is told so for each (a window that has
    // told it already is no longer minimised), then the bar empties.
    for (const std::string& partner : partners_) {
        DlgChatP2P* window = ChatManager::Instance().FindPrivateChat(partner);
        if (!window)
            RequestSocietyAction(kClosedChat, partner, 0, std::string());
        else if (window->IsMinimised())
            window->NotifyClosed();
    }
    Reset();
    return 1;
}

void DlgChatP2PMin::Reset() {
    Show(0);
    partners_.clear();
    blinking_.clear();
    rightClickPartner_.clear();
    Refresh();
}

// Puts every place's partner, tip and blinking mark on the buttons, and its short name on the menu entries.
void DlgChatP2PMin::Refresh() {
    for (std::size_t i = 0; i < kButtons; ++i) {
        CHUDButton* button = m_ui.m_pBtnMin[i];
        if (!button) continue;
        if (i < partners_.size()) {
            const std::string& name = partners_[i];
            button->SetTips(platform::FormatWide(GetHUDString("IDS_DLGCHAT_P2P_CAPTION"), hints::Wide(name)));
            button->Show(1);
            const bool blink = IsBlinking(name);
            button->ShowSprite(blink ? 1 : 0);
            if (blink) button->SetSpriteLoop(1);
        } else {
            button->SetTipsText(nullptr, 1);
            button->ShowSprite(0);
            button->Show(0);
        }
    }
    bool overflowBlinks = false;
    if (m_pMenuOthers) {
        for (std::size_t i = 0; i < kMenuEntries && static_cast<int>(i) < m_pMenuOthers->GetItemCount(); ++i) {
            CHUDMenuItem* item = m_pMenuOthers->GetItem(static_cast<int>(i));
            const std::size_t place = kButtons + i;
            if (place < partners_.size()) {
                item->SetCaption(CHUDString(ShortPartnerName(partners_[place])));
                const bool blink = IsBlinking(partners_[place]);
                overflowBlinks = overflowBlinks || blink;
                item->ShowSprite(blink ? 1 : 0);
                if (blink) item->SetSpriteLoop(1);
            } else {
                item->SetCaption(CHUDString());
                item->ShowSprite(0);
                item->Show(0);
            }
        }
    }
    if (m_ui.m_pBtnOther) {
        m_ui.m_pBtnOther->Show(partners_.size() > kButtons ? 1 : 0);
        m_ui.m_pBtnOther->ShowSprite(overflowBlinks ? 1 : 0);
        if (overflowBlinks) m_ui.m_pBtnOther->SetSpriteLoop(1);
    }
}

bool DlgChatP2PMin::AddPartner(const std::string& name) {
    if (HasPartner(name)) return false;
    partners_.push_back(name);
    Refresh();
    Show(1);
    return true;
}

bool DlgChatP2PMin::SignalPartner(const std::string& name) {
    if (!HasPartner(name)) return false;
    Show(1);
    blinking_.insert(name);
    Refresh();
    return true;
}

bool DlgChatP2PMin::HasPartner(const std::string& name) const {
    return std::find(partners_.begin(), partners_.end(), name) != partners_.end();
}

std::string DlgChatP2PMin::GetPartnerAt(std::size_t place) const {
    return place < partners_.size() ? partners_[place] : std::string();
}

bool DlgChatP2PMin::RemovePartner(const std::string& partner) {
    // A copy: the name may be one of the places being moved.
    const std::string name = partner;
    const auto it = std::find(partners_.begin(), partners_.end(), name);
    if (it == partners_.end()) return false;
    partners_.erase(it);
    blinking_.erase(name);
    Refresh();
    if (partners_.empty()) Show(0);
    return true;
}

void DlgChatP2PMin::OpenPartner(const std::string& partner) {
    const std::string name = partner;
    RemovePartner(name);
    if (DlgChatP2P* window = ChatManager::Instance().FindPrivateChat(name)) window->Show(1);
}

void DlgChatP2PMin::OpenOverflowMenu() {
    if (!m_pMenuOthers || partners_.size() <= kButtons) return;
    const int shown = static_cast<int>(std::min(partners_.size() - kButtons, kMenuEntries));
    const int count = std::min<int>(static_cast<int>(kMenuEntries), m_pMenuOthers->GetItemCount());
    for (int i = 0; i < count; ++i) m_pMenuOthers->GetItem(i)->Show(1);
    const HUD_SIZE full = m_pMenuOthers->GetSize();
    m_pMenuOthers->SetSize(HUD_SIZE(full.width, full.height * shown / static_cast<int>(kMenuEntries)));
    m_pMenuOthers->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnOther);
    m_pMenuOthers->SetSize(full);
    for (int i = 0; i < count; ++i) m_pMenuOthers->GetItem(i)->Show(i < shown ? 1 : 0);
}

void DlgChatP2PMin::OpenRightMenu(std::size_t place) {
    if (place >= partners_.size() || place >= kButtons) return;
    rightClickPartner_ = partners_[place];
    if (m_pMenuRightClickMin) m_pMenuRightClickMin->PopupAt(HUDGetCursorPos(), m_ui.m_pBtnMin[place]);
}

void DlgChatP2PMin::OnRightMenu(int item) {
    const std::string partner = rightClickPartner_;
    if (partner.empty()) return;
    if (item == 0) {
        OpenPartner(partner);
    } else if (item == 1) {
        RemovePartner(partner);
        if (DlgChatP2P* window = ChatManager::Instance().FindPrivateChat(partner)) window->SetMinimised(false);
        RequestSocietyAction(kClosedChat, partner, 0, std::string());
    }
    rightClickPartner_.clear();
}

int DlgChatP2PMin::PlaceOf(const CHUDEventArgs* args) const {
    if (!args || !m_ui.m_pBtnMin[0]) return -1;
    const int place = args->senderId - m_ui.m_pBtnMin[0]->GetID();
    return place >= 0 && place < static_cast<int>(kButtons) ? place : -1;
}

void DlgChatP2PMin::OnButtonPressed(CHUDEventArgs* args) {
    const int place = PlaceOf(args);
    if (place >= 0 && static_cast<std::size_t>(place) < partners_.size()) OpenPartner(partners_[place]);
}

void DlgChatP2PMin::OnButtonRightReleased(CHUDEventArgs* args) {
    const int place = PlaceOf(args);
    if (place >= 0) OpenRightMenu(static_cast<std::size_t>(place));
}

void DlgChatP2PMin::OnOtherReleased(CHUDEventArgs*) {
    OpenOverflowMenu();
}

void DlgChatP2PMin::OnOverflowItem(CHUDMenuEventArgs* args) {
    if (!args) return;
    const std::size_t place = kButtons + static_cast<std::size_t>(std::max(0, args->itemId));
    if (m_pMenuOthers) m_pMenuOthers->Show(0);
    if (place < partners_.size()) OpenPartner(partners_[place]);
}

void DlgChatP2PMin::OnRightMenuItem(CHUDMenuEventArgs* args) {
    if (args) OnRightMenu(args->itemId);
}

void DlgChatP2PMin::OnDragStart(CHUDEventArgs*) {
    dragStart_ = GetPos();
}

void DlgChatP2PMin::OnDrag(CHUDResizeEventArgs* args) {
    if (!args) return;
    const HUD_POSITION target(dragStart_.x + args->position.x, dragStart_.y + args->position.y);
    if (target.x != GetPos().x || target.y != GetPos().y) SetPos(target);
}
