/*
 * Runs a tabbed window in which seven pages made from their own layouts are shown or hidden by the
 * check state of their radio buttons. The pages are made in OnCreate, the radios are bound in
 * OnInitDialog, and SwitchTab brings the two together after each change. Login, logout and the
 * battle sprite arrive from the data layer through OnMessage for as long as the object lives. The
 * gang page takes no part in the resets here, as PanelGang subscribes to login and logout itself.
 * The clan requests all pass through SendClanAction and differ only in number, value and text.
 */
#include "GuiInterfaces/social/DlgSociality.h"

#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/PanelTitleReplace.h"
#include "GuiInterfaces/pvp/PanelPVPContestInfo.h"
#include "GuiInterfaces/social/PanelGang.h"
#include "GuiInterfaces/social/PanelSocialityBlackList.h"
#include "GuiInterfaces/social/PanelSocialityClan.h"
#include "GuiInterfaces/social/PanelSocialityEnemy.h"
#include "GuiInterfaces/social/PanelSocialityFriends.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedRequests.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

DlgSociality* g_pDlgSociality = nullptr;

namespace {
constexpr const char* kDlgSocialityLogFile = "DlgSociality";
constexpr const char* kGangSprite = "hud\\Sprite\\Gang\\DlgSocialRadGang.spr";
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed alike; it also needs a case in OnMessage.
constexpr std::uint32_t kDlgSocialityMessages[] = {DlgSociality::kMsgPlayerLogin, DlgSociality::kMsgPlayerLogout,
                                       DlgSociality::kMsgGuildBattleSprite};

// Clears the view's present sort before sorting by the column; a null view is skipped.
void ResortFrom(CHUDListView* view, int column) {
    if (!view) return;
    view->ResetSort();
    view->SortByColumn(column);
}

// Does nothing when either pointer is null, so SwitchTab can run while some pages have not been
// made.
template <class T>
void ShowPage(T* page, const CHUDRadioButton* radio) {
    if (page && radio) page->Show(radio->GetCheck() ? 1 : 0);
}
} // namespace

// Messages can arrive from here on, before any page or control exists. That is why the login and
// logout handlers test each pointer before using it.
DlgSociality::DlgSociality() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSociality = this;
    for (std::uint32_t id : kDlgSocialityMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSociality::OnMessage));
}

// The subscriptions hold this object, so they must end with it. The global is cleared only if it
// still points here: an instance made later keeps its own entry.
DlgSociality::~DlgSociality() {
    for (std::uint32_t id : kDlgSocialityMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgSociality == this) g_pDlgSociality = nullptr;
}

// Stops with 0 at the first layout that fails, which leaves the pages after it null; 1 means that
// all seven exist.
int DlgSociality::OnCreate() {
    friendsPage_ = CreatePanelFromLayout<PanelSocialityFriends>("DlgSocial_Friends.xml", this);
    if (!friendsPage_) return 0;
    titlePage_ = CreatePanelFromLayout<PanelTitleReplace>("DlgTitle_Replace.xml", this);
    if (!titlePage_) return 0;
    blackListPage_ = CreatePanelFromLayout<PanelSocialityBlackList>("DlgSocial_BlackList.xml", this);
    if (!blackListPage_) return 0;
    enemyPage_ = CreatePanelFromLayout<PanelSocialityEnemy>("DlgSocial_Enemy.xml", this);
    if (!enemyPage_) return 0;
    clanPage_ = CreatePanelFromLayout<PanelSocialityClan>("DlgSocial_Clan.xml", this);
    if (!clanPage_) return 0;
    gangPage_ = CreatePanelFromLayout<PanelGang>("DlgSocial_Gang.xml", this);
    if (!gangPage_) return 0;
    pvpPage_ = CreatePanelFromLayout<PanelPVPContestInfo>("DlgSocial_PVPInfo.xml", this);
    return pvpPage_ ? 1 : 0;
}

int DlgSociality::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgSocial_BtnHelp", kDlgSocialityLogFile);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgSociality::OnHelp);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgSocial_BtnClose", kDlgSocialityLogFile);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgSociality::OnClose);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadFriends, "DlgSocial_RadFriends", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadBlackList, "DlgSocial_RadBlackList", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadEnemy, "DlgSocial_RadEnemy", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadClan, "DlgSocial_RadClan", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadGang, "DlgSocial_RadGang", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadCamp, "DlgSocial_RadCamp", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadPVPContest, "DlgSocial_RadPVPContest", kDlgSocialityLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadTitleReplace, "DlgSocial_RadTitle", kDlgSocialityLogFile);
    // The loop calls through every pointer, so it has to come after all eight binds.
    for (CHUDRadioButton* radio : {m_pRadFriends, m_pRadBlackList, m_pRadEnemy, m_pRadClan, m_pRadGang, m_pRadCamp,
                                   m_pRadPVPContest, m_pRadTitleReplace})
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgSociality::OnSwitch);
    m_pRadGang->SetSprite(kGangSprite);
    m_pRadGang->SetSpriteLoop(1);
    m_pRadGang->ShowSprite(0); // until message 689 shows it
    // Brings the pages in line with the radio the layout starts with, without waiting for a
    // Checked event.
    SwitchTab();
    return 1;
}

// Each page is set on its own from its own radio, so the result does not depend on which tab was
// shown before.
void DlgSociality::SwitchTab() {
    ShowPage(friendsPage_, m_pRadFriends);
    ShowPage(blackListPage_, m_pRadBlackList);
    ShowPage(enemyPage_, m_pRadEnemy);
    ShowPage(clanPage_, m_pRadClan);
    ShowPage(gangPage_, m_pRadGang);
    ShowPage(pvpPage_, m_pRadPVPContest);
    ShowPage(titlePage_, m_pRadTitleReplace);
}

// The friends and the blacklist go back to sorting by column 0 and the enemies by column 2 each
// time the window opens, whatever the player had sorted by.
void DlgSociality::OnShow() {
    CHUDDialog::OnShow();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kSocialityFunction, true);
    // Counterpart of OnHide, which hides the gang page while its radio stays checked. Without this
    // line the window would reopen on an empty gang tab.
    if (gangPage_ && m_pRadGang && m_pRadGang->GetCheck()) gangPage_->Show(1);
    if (friendsPage_) ResortFrom(friendsPage_->GetListView(), 0);
    if (blackListPage_) ResortFrom(blackListPage_->GetListView(), 0);
    if (enemyPage_) ResortFrom(enemyPage_->GetListView(), 2);
}

void DlgSociality::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kSocialityFunction, false);
    // The gang page is hidden on its own account because PanelGang closes the activity window in
    // its OnHide.
    if (gangPage_ && gangPage_->IsVisible()) gangPage_->Show(0);
}

void DlgSociality::OnHelp(CHUDEventArgs*) {
    OnVisiblePageHelp(this);
}

void DlgSociality::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgSociality::OnSwitch(CHUDEventArgs*) {
    SwitchTab();
}

// Empties what the pages hold from an earlier character, then loads the hide-offline switches. The
// setting names must match those OnLogout saves under.
void DlgSociality::OnLogin() {
    Show(0);
    if (friendsPage_) {
        friendsPage_->Reset();
        LoadHideOffline(friendsPage_->GetHideOfflineBox(), "HideOfflineFriends");
    }
    if (blackListPage_) blackListPage_->Reset();
    if (enemyPage_) {
        enemyPage_->Reset();
        LoadHideOffline(enemyPage_->GetHideOfflineBox(), "HideOfflineEnemy");
    }
    if (clanPage_) {
        clanPage_->ClearClan();
        LoadHideOffline(clanPage_->GetHideOfflineBox(), "HideOfflineClans");
    }
}

void DlgSociality::OnLogout() {
    Show(0);
    if (g_pSocialitySpec) g_pSocialitySpec->ClearRelations();
    // Puts the window back on the friends tab for the next login. SwitchTab is called outright, so
    // the pages follow even if SetCheck raises no event.
    if (m_pRadFriends) m_pRadFriends->SetCheck(1);
    SwitchTab();
    if (friendsPage_) {
        // The box is read before the page is reset, so the saved value cannot depend on what Reset
        // does.
        SaveHideOffline(friendsPage_->GetHideOfflineBox(), "HideOfflineFriends");
        friendsPage_->Reset();
    }
    if (blackListPage_) blackListPage_->Reset();
    if (enemyPage_) {
        SaveHideOffline(enemyPage_->GetHideOfflineBox(), "HideOfflineEnemy");
        enemyPage_->Reset();
    }
    if (clanPage_) {
        SaveHideOffline(clanPage_->GetHideOfflineBox(), "HideOfflineClans");
        clanPage_->ClearClan();
    }
    if (pvpPage_) pvpPage_->Reset();
}

// Returns 1 for each id it knows, even when the message is dropped, and 0 for others. A refused
// login is dropped before OnLogin can reset any page.
int DlgSociality::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgSociality")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            OnLogin();
            return 1;
        case kMsgPlayerLogout:
            OnLogout();
            return 1;
        case kMsgGuildBattleSprite: {
            if (!reader) return 1;
            // The bit is read first and the reader is tested after it, so a cut message leaves the
            // sprite as it was.
            const std::uint32_t show = reader->TakeBits(1);
            if (RefuseCutMessage(*reader, messageId, "DlgSociality")) return 1;
            if (m_pRadGang) m_pRadGang->ShowSprite(show ? 1 : 0);
            return 1;
        }
        default:
            return 0;
    }
}

// The second argument of the request stays empty and a member's name travels in the last one as
// UTF-8. For example, RequestClanAppoint(name, 3) sends kind 774, an empty string, value 3 and the
// name.
void DlgSociality::SendClanAction(std::int32_t kind, std::int32_t value, const std::wstring& text) {
    RequestSocietyAction(kind, std::string(), value, hints::Utf8(text));
}

void DlgSociality::SendClanInput(const std::wstring& text) {
    SendClanAction(769, 0, text);
}

void DlgSociality::RequestAddClanMember(const std::wstring& name) {
    SendClanAction(770, 0, name);
}

void DlgSociality::RequestLeaveClan() {
    SendClanAction(771, 0, std::wstring());
}

void DlgSociality::RequestDeleteClanMember(const std::wstring& name) {
    SendClanAction(772, 0, name);
}

void DlgSociality::RequestClanBulletin(const std::wstring& text) {
    SendClanAction(773, 0, text);
}

// Shares number 774 with RequestClanPostVacate, and only the text tells them apart: an empty name
// here would send the same request as vacating the post.
void DlgSociality::RequestClanAppoint(const std::wstring& name, std::int32_t post) {
    SendClanAction(774, post, name);
}

void DlgSociality::RequestClanPostVacate(std::int32_t post) {
    SendClanAction(774, post, std::wstring());
}
