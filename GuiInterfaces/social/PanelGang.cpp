/*
 * Presents the player's gang as a member list, a set of figures and a lower view that holds the
 * notice or a ranking. Server messages enter through OnMessage; most of them store little here and
 * repaint from g_pGangSpec and g_pSocialitySpec through RefreshMembers, RefreshInfo and
 * UpdateButtons. Clicks and menu items take the selected row through Selected, test the player's
 * rights, and then send a society action or open another gang dialog. The page does not change its
 * records on a click: it repaints when messages come back. The input boxes run whole frames while
 * a method waits, so pointers to records must not be kept across them.
 */
#include "GuiInterfaces/social/PanelGang.h"

#include <algorithm>
#include <memory>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "GuiInterfaces/gang/DlgGangMonger.h"
#include "GuiInterfaces/gang/DlgGangActivity.h"
#include "GuiInterfaces/gang/DlgGangTechnology.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "game/social/PersonListRebuild.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {
constexpr const char* kPanelGangFile = "PanelGang";
constexpr const char* kSetting = "HideOfflineGangMember";
constexpr std::uint32_t kMsgChatChannel = 181;
constexpr std::uint32_t kMsgTitleRefresh = 218;
constexpr std::uint32_t kMsgNameRequired = 551;
constexpr std::uint32_t kMsgGangData = 552;
constexpr std::uint32_t kMsgPlayerMembers = 553;
constexpr std::uint32_t kMsgLeave = 554;
constexpr std::uint32_t kMsgClanMembers = 555;
constexpr std::uint32_t kMsgTrumpRank = 559;
constexpr std::uint32_t kMsgScienceResult = 572;
constexpr std::uint32_t kMsgBattleSprite = 689;
constexpr std::uint32_t kMsgRights = 809;
// The constructor and the destructor both walk this list, and each id in it has a case in
// OnMessage. Keep the two in step when adding a message.
constexpr std::uint32_t kPanelGangMessages[] = {kMsgLogin,        kMsgLogout,      kMsgDead,         kMsgChatChannel,
                                       kMsgFieldUpdate,  kMsgTitleRefresh, kMsgNetLag,      kMsgNameRequired,
                                       kMsgGangData,     kMsgPlayerMembers, kMsgLeave,      kMsgClanMembers,
                                       kMsgTrumpRank,    kMsgScienceResult, kMsgBattleSprite, kMsgRights};
// These kinds go out as the first argument of the society requests; the clan's kinds in
// DlgSociality start at 769.
constexpr std::int32_t kKindGangName = 513;
constexpr std::int32_t kKindDismiss = 514;
constexpr std::int32_t kKindInvite = 515;
constexpr std::int32_t kKindApply = 516;
constexpr std::int32_t kKindLeave = 517;
constexpr std::int32_t kKindKick = 518;
constexpr std::int32_t kKindNotice = 519;
constexpr std::int32_t kKindPost = 520;
constexpr std::int32_t kKindDonate = 525;
// Passed to HUDInputBox as its buttons; the callers here act only on an answer of 1.
constexpr int kOkCancel = 9;
constexpr int kConfirmLength = 6;
constexpr int kNameLength = 12;
// Size of one ranking record: four words of 32 bits. It must match what the loop in
// ReadTrumpRanking takes, as the count is checked against it.
constexpr std::uint32_t kTrumpRecordBits = 128;
constexpr const char* kBattleSprite = "hud\\Sprite\\Gang\\BtnGangBattle.spr";
constexpr int kPostMenuPostIds = 6;   // posts 1..6 from ids 0..5
constexpr int kEliteMenuIds = 8;      // posts 7..14 from ids 0..7

// Gives 0 while there is no object manager, so callers need no test of their own.
std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

// Goes by the local player's post and not by the gang record: only posts 1 to 6 count. Post 0
// gives false, and so does post 7, the first elite post, even when HasGang is true. Without a
// player record the post is taken as 0.
bool IsPlayerInGang() {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const std::int32_t post = player ? player->Attr(PlayerRecord::kGangPost) : 0;
    return post >= 1 && post <= 6;
}

// Rests on gang right 1 and not on the post; false when there is no gang spec.
bool IsLeader() {
    return g_pGangSpec && g_pGangSpec->HasGangRight(1);
}

// As IsLeader, but with right 2. The two are separate tests, so code meant for both asks for
// either.
bool IsViceLeader() {
    return g_pGangSpec && g_pGangSpec->HasGangRight(2);
}

// True while the data layer holds a record of the player's gang, whatever the player's post.
bool HasGang() {
    return g_pGangSpec && g_pGangSpec->GetMyGang();
}

// Skips a null label, which lets the message handlers run before the layout is bound.
void SetText(CHUDLabel* label, const std::wstring& text) {
    if (label) label->SetCaption(text);
}

// The string under the key must take exactly one integer.
CHUDString Formatted(const char* key, std::int32_t value) {
    return platform::FormatWide(GetHUDString(key), value);
}

// Hides the button as well as disabling it, where EnableButton leaves it in view. UpdateButtons
// uses this for the invite and apply buttons, of which one shows at a time.
void EnableShown(CHUDButton* button, bool on) {
    if (!button) return;
    button->Show(on ? 1 : 0);
    button->Enable(on ? 1 : 0);
}

void EnableButton(CHUDButton* button, bool on) {
    if (button) button->Enable(on ? 1 : 0);
}

// Trims or grows a post sub-menu to `count` entries: new entries take the format key with their index
// and the previous entry's id + 1; surplus entries go from index `last` downwards.
void AdjustSubMenu(CHUDMenu* menu, int count, const char* key, int last) {
    if (!menu) return;
    while (menu->GetItemCount() < count) {
        const int index = menu->GetItemCount();
        CHUDMenuItem* previous = index > 0 ? menu->GetItem(index - 1) : nullptr;
        // An empty menu starts at id 0. A menu of 8 entries whose last id is 7 grows to 10 by
        // adding ids 8 and 9 at indexes 8 and 9.
        const int id = previous ? previous->GetID() + 1 : 0;
        // Without this break a failed insertion would leave the item count as it is and the loop
        // would never end.
        if (!menu->InsertItem(GetHUDStringA(platform::FormatNarrow(key, index)), id, index)) break;
    }
    // The number of removals comes from `last`, the highest index of the full menu. With last 9
    // and count 7 the loop runs 10 - 7 = 3 times and removes 9, 8 and 7. Going downwards keeps the
    // remaining indexes valid.
    if (menu->GetItemCount() > count)
        for (int i = 0, index = last; i < last + 1 - count; ++i, --index) menu->RemoveItem(index);
}
} // namespace

PanelGang::PanelGang(CHUDWindow* parent) : CHUDPanel(parent) {
    // The page is the gang's: what is asked from it ends when the gang is left.
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    // Messages can arrive before OnLayoutLoaded has bound any control, so what OnMessage reaches
    // has to cope with null controls.
    for (std::uint32_t id : kPanelGangMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelGang::OnMessage));
}

PanelGang::~PanelGang() {
    for (std::uint32_t id : kPanelGangMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The popup menu is taken from the list view first, so the view does not keep a pointer to a
    // menu deleted below.
    if (m_ui.m_pListView) {
        m_ui.m_pListView->SetPopupMenu(nullptr);
        m_ui.m_pListView->DeleteAllRows(true);
    }
    if (m_ui.m_pLstvTrumpRank) m_ui.m_pLstvTrumpRank->DeleteAllRows(true);
    // The member menu owns the post menu, which owns its three sub-menus.
    if (m_pMenuGangList) {
        delete m_pMenuGangList;
    } else {
        // With no member menu to own it, the post menu is deleted by itself; deleting null does
        // nothing.
        delete m_pMenuGangListPossie;
    }
}

bool PanelGang::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pListView, "DlgSocial_Gang_LstvClan", kPanelGangFile);
    // The column comparators are registered here, before RefreshMembers puts in the first rows.
    RegisterListRowComparators(*m_ui.m_pListView, SortedList::GangMembers);
    m_ui.m_pListView->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelGang::OnSelected);
    CHUDWidgetFactory& factory = CHUDWidgetFactory_Instance();
    m_pMenuGangList = factory.LoadMenu("MenuSocietyGang.xml");
    m_pMenuGangListPossie = factory.LoadMenu("MenuSocietyGangPossie.xml");
    m_pMenuGangListPossieElite = factory.LoadMenu("MenuSocietyGangPossieElite.xml");
    m_pMenuGangListPossieMember = factory.LoadMenu("MenuSocietyGangPossieMember.xml");
    m_pMenuGangListPossieMonger = factory.LoadMenu("MenuSocietyGangPossieMonger.xml");
    // All five menus must be there before any are linked. The three sub-menus have no owner yet,
    // so they are deleted here, and their pointers are set to null so that nothing uses them
    // afterwards.
    if (!m_pMenuGangList || !m_pMenuGangListPossie || !m_pMenuGangListPossieElite || !m_pMenuGangListPossieMember ||
        !m_pMenuGangListPossieMonger) {
        delete m_pMenuGangListPossieElite;
        delete m_pMenuGangListPossieMember;
        delete m_pMenuGangListPossieMonger;
        m_pMenuGangListPossieElite = m_pMenuGangListPossieMember = m_pMenuGangListPossieMonger = nullptr;
        return false;
    }
    m_pMenuGangList->BindNativeEvent(this, HUDEvent::MenuItem, &PanelGang::OnMemberMenu);
    // The four post menus share one handler; RunPostMenuItem tells them apart by the sender, since
    // their item ids overlap.
    for (CHUDMenu* menu : {m_pMenuGangListPossie, m_pMenuGangListPossieElite, m_pMenuGangListPossieMember,
                           m_pMenuGangListPossieMonger})
        menu->BindNativeEvent(this, HUDEvent::MenuItem, &PanelGang::OnPostMenu);
    // Linked from the innermost menus outwards. Once the last link is made, deleting the member
    // menu frees the whole tree, which is what the destructor counts on.
    m_pMenuGangListPossie->SetChildMenu(kEliteIndex, m_pMenuGangListPossieElite);
    m_pMenuGangListPossie->SetChildMenu(kMemberIndex, m_pMenuGangListPossieMember);
    m_pMenuGangListPossie->SetChildMenu(kMongerIndex, m_pMenuGangListPossieMonger);
    m_pMenuGangList->SetChildMenu(kPostsIndex, m_pMenuGangListPossie);
    m_ui.m_pListView->SetPopupMenu(m_pMenuGangList);

    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkHideOffLine, "DlgSocial_Gang_ChkHideOffLine", kPanelGangFile);
    m_ui.m_pChkHideOffLine->BindNativeEvent(this, HUDEvent::Checked, &PanelGang::OnHideOffline);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblCount, "DlgSocial_Gang_LblCount", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblFund, "DlgSocial_Gang_LblValue", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblBoom, "DlgSocial_Gang_LblBoom", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnAction, "DlgSocial_Gang_BtnAction", kPanelGangFile);
    m_ui.m_pBtnAction->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnAction);
    m_ui.m_pBtnAction->Enable(1);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnInvite, "DlgSocial_Gang_BtnAdd", kPanelGangFile);
    m_ui.m_pBtnInvite->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnInvite);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnApply, "DlgSocial_Gang_BtnApply", kPanelGangFile);
    m_ui.m_pBtnApply->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnApply);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnDismiss, "DlgSocial_Gang_BtnDismiss", kPanelGangFile);
    m_ui.m_pBtnDismiss->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnDismiss);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnNotice, "DlgSocial_Gang_BtnNotice", kPanelGangFile);
    m_ui.m_pBtnNotice->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnNotice);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPossie, "DlgSocial_Gang_BtnPossie", kPanelGangFile);
    m_ui.m_pBtnPossie->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnPossie);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnMonger, "DlgSocial_Gang_BtnMonger", kPanelGangFile);
    m_ui.m_pBtnMonger->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnMonger);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTechnology, "DlgSocial_Gang_BtnTechnology", kPanelGangFile);
    m_ui.m_pBtnTechnology->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnTechnology);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnDonate, "DlgSocial_Gang_BtnDonate", kPanelGangFile);
    m_ui.m_pBtnDonate->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnDonate);
    // The building and revenge buttons fail the load without a log line.
    m_ui.m_pBtnBuilding = BindPanelControl<CHUDButton>(this, "DlgSocial_Gang_BtnBuilding", nullptr, kPanelGangFile, __LINE__);
    if (!m_ui.m_pBtnBuilding) return false;
    m_ui.m_pBtnBuilding->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnBuilding);
    m_ui.m_pBtnRevenge = BindPanelControl<CHUDButton>(this, "DlgSocial_Gang_BtnRevenge", nullptr, kPanelGangFile, __LINE__);
    if (!m_ui.m_pBtnRevenge) return false;
    m_ui.m_pBtnRevenge->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnRevenge);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblName, "DlgSocial_Gang_LblName", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblLevel, "DlgSocial_Gang_LblLevel", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblGangMemCount, "DlgSocial_Gang_LblMemberAmount", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblNotice, "DlgSocial_Gang_LblTest", kPanelGangFile);
    m_ui.m_pLblNotice->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnNotice);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadHistory, "DlgSocial_Gang_RadHistory", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadNotice, "DlgSocial_Gang_RadNotice", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadTrumpRank, "DlgSocial_Gang_RadTrumpRank", kPanelGangFile);
    // The three radios share one handler, which reads the check states again and does not look at
    // which radio raised the event.
    for (CHUDRadioButton* radio : {m_ui.m_pRadHistory, m_ui.m_pRadNotice, m_ui.m_pRadTrumpRank})
        radio->BindNativeEvent(this, HUDEvent::Checked, &PanelGang::OnLowerView);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblBusinessQuota, "DlgSocial_Gang_LblBusinessQuota", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnAchievement, "DlgSocial_Gang_BtnAchievement", kPanelGangFile);
    m_ui.m_pBtnAchievement->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnAchievement);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnBattle, "DlgSocial_Gang_BtnChallenge", kPanelGangFile);
    m_ui.m_pBtnBattle->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnBattle);
    m_ui.m_pBtnBattle->SetSprite(kBattleSprite);
    m_ui.m_pBtnBattle->SetSpriteLoop(1);
    m_ui.m_pBtnBattle->ShowSprite(0); // until message 689 shows it
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnLeave, "DlgSocial_Gang_BtnLeave", kPanelGangFile);
    m_ui.m_pBtnLeave->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnLeave);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnKickPlayer, "DlgSocial_Gang_BtnKickPlayer", kPanelGangFile);
    m_ui.m_pBtnKickPlayer->BindNativeEvent(this, HUDEvent::Click, &PanelGang::OnKick);
    ZOR_BIND_PANEL_CONTROL(CHUDTimerLabel, m_ui.m_pLblLeaveCoolDown, "DlgSocial_Gang_LblLeaveCoolDown", kPanelGangFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pLstvTrumpRank, "DlgSocial_Gang_LstvTrumpRank", kPanelGangFile);
    m_ui.m_pLblLeaveCoolDown->Show(0);
    // Writes the captions for a player without a gang, so the layout's own texts do not stay until
    // the first gang data. It needs the labels bound above.
    ClearInfo();
    SwitchLowerView();
    return true;
}

// Repaints from the current records, which may have changed without a message this page listens
// to.
void PanelGang::OnShow() {
    CHUDPanel::OnShow();
    UpdateButtons();
    RefreshMembers();
}

// The activity window is opened from this page and closes with it.
void PanelGang::OnHide() {
    CHUDPanel::OnHide();
    if (g_pDlgGangActivity && g_pDlgGangActivity->IsVisible()) g_pDlgGangActivity->Show(0);
}

// The menu is adjusted before the base class handles the click, so a popup opened there already
// has the right items for the selected member.
void PanelGang::OnRightButtonUp(CHUDMouseMsg& msg) {
    PrepareMemberMenu();
    CHUDPanel::OnRightButtonUp(msg);
}

// Returns 1 for each id it knows and 0 for the rest. A message that is too short still counts as
// handled, but its values are not taken over. A refused login does not load the hide-offline
// setting.
int PanelGang::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "PanelGang")) return 1;
    switch (messageId) {
        case kMsgLogin:
            LoadHideOffline(m_ui.m_pChkHideOffLine, kSetting);
            return 1;
        case kMsgLogout:
            // Must be zeroed before ClearInfo, which writes the limit into the clan count label.
            clanLimit_ = 0;
            ClearInfo();
            SaveHideOffline(m_ui.m_pChkHideOffLine, kSetting);
            if (m_ui.m_pLstvTrumpRank) m_ui.m_pLstvTrumpRank->DeleteAllRows(true);
            return 1;
        case kMsgDead:
            // The pointer is set only while the box of AskGangName is open; dying cancels that
            // box.
            if (nameBox_) nameBox_->OnCancel();
            return 1;
        case kMsgChatChannel:
            return 1;
        case kMsgFieldUpdate: {
            if (!reader) return 1;
            // The first word is not used but has to be taken to reach the field number behind it.
            // Only field 8 makes the list refresh.
            reader->TakeBits(32);
            const std::uint32_t field = reader->TakeBits(32);
            if (!reader->Overrun() && field == 8) RefreshMembers();
            return 1;
        }
        case kMsgTitleRefresh:
        case kMsgPlayerMembers:
        case kMsgClanMembers:
        case kMsgRights:
            // These four messages can change rights as well as members, so the buttons and the
            // list are both brought up to date.
            UpdateButtons();
            RefreshMembers();
            return 1;
        case kMsgNetLag: {
            if (!reader) return 1;
            // The second word is the time that is kept. It is stored only after the overrun test,
            // so a cut message cannot move the clock UpdateLeaveTimer counts with.
            reader->TakeBits(32);
            const std::uint32_t time = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            serverTime_ = time;
            UpdateLeaveTimer();
            return 1;
        }
        case kMsgNameRequired:
            AskGangName();
            return 1;
        case kMsgGangData:
            // The gang record is the data layer's: a record it did not take asks for no tree and shows nothing new.
            if (RefuseCutIntake(messageId, "PanelGang")) return 1;
            if (g_pDlgGangTechnology) g_pDlgGangTechnology->RequestTree();
            // Only the figures are repainted here; the rows follow with the member messages 553
            // and 555.
            RefreshInfo();
            UpdateButtons(); // the gang's own buttons come with its record
            return 1;
        case kMsgLeave:
            // PrepareMemberMenu sizes the post sub-menus by these two counts, so they must not
            // carry over from the gang that was left.
            if (g_pDlgGangMonger) g_pDlgGangMonger->ResetMongerSlots();
            if (g_pDlgGangAppoint) g_pDlgGangAppoint->ResetEliteCount();
            UpdateLeaveTimer();
            if (m_ui.m_pLstvTrumpRank) m_ui.m_pLstvTrumpRank->DeleteAllRows(true);
            // The page shows a player without a gang: no name, funds, notice or members, and no gang request.
            selectedId_ = 0;
            UpdateButtons();
            RefreshMembers();
            return 1;
        case kMsgTrumpRank: {
            std::vector<TrumpRank> records;
            // A ranking that could not be read in full leaves the rows as they are.
            if (reader && ReadTrumpRanking(*reader, records)) FillTrumpRanking(std::move(records));
            return 1;
        }
        case kMsgScienceResult: {
            if (!reader) return 1;
            const std::uint32_t result = reader->TakeBits(32);
            // Only for result 5 is the next word read as the clan limit; other results leave the
            // limit alone.
            if (reader->Overrun() || result != 5) return 1;
            const auto limit = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            clanLimit_ = limit;
            // The limit is kept even without a gang record; the label then shows 0 clans beside
            // it.
            const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
            WriteClanCount(gang ? gang->clanCount : 0);
            return 1;
        }
        case kMsgBattleSprite: {
            if (!reader) return 1;
            // DlgSociality handles the same message for the sprite on its gang tab. Here too the
            // bit is used only once the reader has passed the test.
            const std::uint32_t show = reader->TakeBits(1);
            if (RefuseCutMessage(*reader, messageId, "PanelGang")) return 1;
            if (m_ui.m_pBtnBattle) m_ui.m_pBtnBattle->ShowSprite(show ? 1 : 0);
            return 1;
        }
        default:
            return 0;
    }
}

// Fills the label with the given count and the stored limit: 3 clans under a limit of 5 pass 3 and
// 5. Despite the label's name these are clans; the members are counted in m_pLblCount.
void PanelGang::WriteClanCount(std::int32_t clans) {
    SetText(m_ui.m_pLblGangMemCount,
            platform::FormatWide(GetHUDString("IDS_PNL_GANG_CLANAMOUNT"), clans, clanLimit_));
}

// Writes the figures from the gang record, or clears them when there is none. In that case it also
// closes the technology and activity windows, which have nothing to show without a gang.
void PanelGang::RefreshInfo() {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) {
        ClearInfo();
        if (g_pDlgGangTechnology) {
            // Called whether or not the window is visible, unlike the hiding below it.
            g_pDlgGangTechnology->ArmTreeRequest();
            if (g_pDlgGangTechnology->IsVisible()) g_pDlgGangTechnology->Show(0);
        }
        if (g_pDlgGangActivity && g_pDlgGangActivity->IsVisible()) g_pDlgGangActivity->Show(0);
        return;
    }
    SetText(m_ui.m_pLblName, platform::FormatWide(GetHUDString("IDS_PNL_GANG_NAME"), hints::Wide(gang->name)));
    SetText(m_ui.m_pLblLevel, Formatted("IDS_PNL_GANG_LEVEL", gang->level));
    SetText(m_ui.m_pLblBoom, Formatted("IDS_PNL_GANG_BOOM", gang->prosperity));
    // The amount is turned into text first, because the label's format takes it as a string.
    CHUDString money;
    FormatMoney(money, gang->funds, true, 0);
    SetText(m_ui.m_pLblFund, platform::FormatWide(GetHUDString("IDS_PNL_GANG_VALUE"), money));
    SetText(m_ui.m_pLblBusinessQuota, Formatted("IDS_PNL_GANG_BUSINESSQUOTA", gang->businessQuota));
    WriteClanCount(gang->clanCount);
    // Goes through SetNotice and not straight to the label, so that a changed notice is also
    // announced.
    SetNotice(gang->notice);
}

void PanelGang::SetNotice(const std::string& notice) {
    // RefreshInfo runs with every member refresh, so the prompt is posted only for a text that
    // differs from the last one posted. An empty notice is not remembered: going from "A" to empty
    // and back to "A" posts "A" once.
    if (!notice.empty() && notice != lastNotice_) {
        // The notice is shown as typed: it is no format.
        PromptService_Instance().PostBottomPrompt(notice.c_str(), PromptService::kDefaultColorStyle,
                                                  PromptService::kNoSound);
        lastNotice_ = notice;
    }
    SetText(m_ui.m_pLblNotice, hints::Wide(notice));
}

// Puts every figure at zero and the texts at empty. It uses the same strings as RefreshInfo and
// RefreshMembers, so the captions keep their form.
void PanelGang::ClearInfo() {
    SetText(m_ui.m_pLblName, platform::FormatWide(GetHUDString("IDS_PNL_GANG_NAME"), std::wstring()));
    SetText(m_ui.m_pLblLevel, Formatted("IDS_PNL_GANG_LEVEL", 0));
    SetText(m_ui.m_pLblBoom, Formatted("IDS_PNL_GANG_BOOM", 0));
    CHUDString money;
    FormatMoney(money, 0, true, 0);
    SetText(m_ui.m_pLblFund, platform::FormatWide(GetHUDString("IDS_PNL_GANG_VALUE"), money));
    SetText(m_ui.m_pLblBusinessQuota, Formatted("IDS_PNL_GANG_BUSINESSQUOTA", 0));
    SetText(m_ui.m_pLblCount, platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_COUNT"), 0, 0));
    // Shows the limit in clanLimit_ as it stands; a caller that wants 0 there has to set it
    // beforehand.
    WriteClanCount(0);
    SetText(m_ui.m_pLblNotice, std::wstring());
    // Forgotten with the gang, so the next notice is posted even if it reads the same as the last.
    lastNotice_.clear();
}

void PanelGang::RefreshMembers() {
    // Without the list or either spec the page keeps what it shows, including the figures, as
    // RefreshInfo is not reached.
    if (!m_ui.m_pListView || !g_pGangSpec || !g_pSocialitySpec) return;
    int online = 0;
    {
        PersonListRebuild rebuild(*m_ui.m_pListView);
        for (std::uint32_t id : g_pGangSpec->GetGangList()) {
            const SocialityPerson* person = g_pSocialitySpec->GetPerson(id);
            // An id without a person record gets no row, yet it still counts in the total written
            // below.
            if (!person) continue;
            const bool on = person->online != 0;
            // Counted before the hide-offline filter, so the switch changes the rows and not the
            // figures. With 10 ids, of which 4 are online, the label gets 4 and 10 whether 4 rows
            // or more are shown.
            if (on) ++online;
            if (!on && m_ui.m_pChkHideOffLine->GetCheck()) continue;
            const int row = rebuild.NextRow();
            // The cell in column 0 carries the character id as its value. Selected names this
            // column when it looks up the person, so the id must stay here.
            rebuild.Insert(row, 0, rebuild.Label(0, hints::Wide(person->name), on), static_cast<std::int32_t>(id));
            // The cells get the raw number beside their text where there is one; the profession
            // passes 0.
            rebuild.Insert(row, 1, rebuild.Label(1, platform::FormatWide(L"%d", person->level), on), person->level);
            rebuild.Insert(row, 2, rebuild.Label(2, GetProfessionName(person->profession), on), 0);
            rebuild.Insert(row, 3, rebuild.Label(3, GetSexName(person->sex), on), person->sex);
            // The titles belong to the appoint dialog; while it does not exist the column stays
            // blank but still carries the post number.
            const std::wstring post = g_pDlgGangAppoint ? g_pDlgGangAppoint->GetPostTitle(person->gangPost) : L"";
            rebuild.Insert(row, 4, rebuild.Label(4, post, on), person->gangPost);
            rebuild.Insert(row, 5, rebuild.Label(5, Formatted("IDS_DLG_SOCIALITY_LINE", person->line), on),
                           person->line);
            rebuild.Insert(row, 6, rebuild.Label(6, platform::FormatWide(L"%d", person->gangFigure), on),
                           person->gangFigure);
            rebuild.Insert(row, 7, rebuild.Label(7, platform::FormatWide(L"%u", person->gangFigure2), on),
                           static_cast<std::int32_t>(person->gangFigure2));
        }
        rebuild.Finish(0);
    }
    SetText(m_ui.m_pLblCount, platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_COUNT"), online,
                                                   static_cast<int>(g_pGangSpec->GetGangList().size())));
    // Has to follow the count label: without a gang it clears that label back to 0 of 0.
    RefreshInfo();
    // Off after every rebuild, until OnSelected has tested a member selected in the new rows.
    EnableButton(m_ui.m_pBtnKickPlayer, false);
}

// Draws on two sources: invite and apply follow the player's post, the rest the gang record and
// leader right. A leader can edit the notice and dismiss the gang but not leave it; for another
// member of the gang it is the other way round.
void PanelGang::UpdateButtons() {
    const bool leader = IsLeader();
    const bool hasGang = HasGang();
    const bool member = hasGang && !leader;
    const bool inGang = IsPlayerInGang();
    EnableShown(m_ui.m_pBtnInvite, inGang);
    EnableShown(m_ui.m_pBtnApply, !inGang);
    EnableButton(m_ui.m_pBtnNotice, leader);
    EnableButton(m_ui.m_pBtnDismiss, leader);
    EnableButton(m_ui.m_pBtnLeave, member);
    EnableButton(m_ui.m_pBtnTechnology, leader || member);
    EnableButton(m_ui.m_pBtnRevenge, leader || member);
    // The gang's own windows and its donation are for a player with a gang.
    for (CHUDButton* button : {m_ui.m_pBtnAction, m_ui.m_pBtnPossie, m_ui.m_pBtnMonger, m_ui.m_pBtnDonate,
                               m_ui.m_pBtnBuilding, m_ui.m_pBtnAchievement, m_ui.m_pBtnBattle})
        EnableButton(button, hasGang);
}

// Shows the time left before the cooldown after leaving a gang is over. It is called with each
// time message and on leaving; the label is hidden when the player has a gang or no leave time is
// set.
void PanelGang::UpdateLeaveTimer() {
    CHUDTimerLabel* label = m_ui.m_pLblLeaveCoolDown;
    if (!label) return;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const std::uint32_t leave = player ? player->AttrU(PlayerRecord::kGangLeaveTime) : 0;
    const bool hasGang = g_pGangSpec && g_pGangSpec->GetMyGang();
    // The label goes once the elapsed time reaches kCoolDown. If that were 100 and the player had
    // left at 1000, it would still show at 1099 and be hidden at 1100.
    if (hasGang || leave == 0 || serverTime_ - leave > kCoolDown - 1) {
        label->Show(0);
        return;
    }
    label->SetTimeFormat(GetHUDString("IDS_DLG_GANG_TIMER"));
    // Leave time plus cooldown, less the present time. With the same figures at 1030 this gives
    // 1000 - 1030 + 100 = 70.
    label->SetTime(leave - serverTime_ + kCoolDown);
    label->Show(1);
}

// Reads the selection afresh at each call. The callers use the two results only when it returns
// true.
bool PanelGang::Selected(std::wstring& name, std::uint32_t& characterId) const {
    return PersonListRebuild::SelectedPerson(m_ui.m_pListView, 0, name, characterId);
}

// A leader or a vice leader may expel, but not themselves. It is asked when the menu is prepared
// and again on the click, since rights can change in between.
bool PanelGang::CanExpel(std::uint32_t characterId) const {
    return (IsLeader() || IsViceLeader()) && characterId != LocalId();
}

// Fits the member menu to the selected member and to the player's own rights. It can run any
// number of times, on selection and on each right click, and changes nothing without a selection.
void PanelGang::PrepareMemberMenu() {
    std::wstring name;
    std::uint32_t id = 0;
    if (!m_pMenuGangList || !Selected(name, id)) return;
    const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->GetPerson(id) : nullptr;
    const bool muted = person && (person->flags & SocialityPerson::kFlagGangMuted);
    if (CHUDMenuItem* mute = m_pMenuGangList->FindItemByID(kMute)) {
        m_pMenuGangList->ShowItem(mute, 1);
        // One entry serves for both muting and lifting the mute. RunMemberMenuItem reads the flag
        // again on the click and does not go by this caption.
        m_pMenuGangList->SetItemCaption(mute, GetHUDString(muted ? "IDS_MENU_GANG_FREEDUMB" : "IDS_MENU_GANG_DUMB"));
    }
    m_pMenuGangList->ShowItemByID(kExpel, CanExpel(id) ? 1 : 0);
    const bool leader = IsLeader();
    const bool officer = leader || IsViceLeader();
    // Found by position and not by id, as OnLayoutLoaded attached the post menu at the same
    // position.
    if (CHUDMenuItem* posts = m_pMenuGangList->GetItem(kPostsIndex)) m_pMenuGangList->ShowItem(posts, officer ? 1 : 0);
    // The post menus need no adjusting for a player who cannot see the entry that opens them.
    if (!officer) return;
    // The first two posts are the leader's to give: their entries (ids 0 and 1) lead the post menu of a
    // leader and are gone from that of a vice leader.
    CHUDMenu* possie = m_pMenuGangListPossie;
    // The entry with id 0 tells which form the menu is in, so repeated calls neither add the two
    // titles twice nor remove two other entries.
    const bool hasTitles = possie->FindItemByID(0) != nullptr;
    if (!leader && hasTitles) {
        // The higher index goes first: removing 0 first would move the second title to 0, and
        // RemoveItem(1) would then hit the entry behind it.
        possie->RemoveItem(1);
        possie->RemoveItem(0);
    } else if (leader && !hasTitles) {
        // The ids are one less than the posts they give, as RunPostMenuItem adds 1, so the first
        // title must have id 0 and the second id 1.
        possie->InsertItem(GetHUDString("IDS_GANG_TITLE_1"), 0, 0);
        possie->InsertItem(GetHUDString("IDS_GANG_TITLE_2"), 1, 1);
    }
    // The full menu has ten entries, indexes 0 to 9. Without the dialog its default number of
    // slots is used.
    AdjustSubMenu(m_pMenuGangListPossieMonger,
                  g_pDlgGangMonger ? g_pDlgGangMonger->GetMongerSlotCount() : DlgGangMonger::kMongerSlots,
                  "IDS_DLG_GANG_MONGER_MONGER_%d", 9);
    // The full menu has eight entries, indexes 0 to 7, matching the eight elite posts 7 to 14.
    AdjustSubMenu(m_pMenuGangListPossieElite,
                  g_pDlgGangAppoint ? g_pDlgGangAppoint->GetEliteCount() : DlgGangAppoint::kEliteCount,
                  "IDS_GANG_TITLE_ELITE_%d", 7);
}

// Asks for confirmation and sends the kick request. The rights are not tested here: callers ask
// CanExpel first.
void PanelGang::Expel(std::uint32_t characterId) {
    const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->FindPerson(characterId) : nullptr;
    if (!person) return;
    // The box runs whole frames, in which member messages replace the records: the name is kept.
    const std::string name = person->name;
    CHUDString typed;
    const std::wstring prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_KICK"), hints::Wide(name));
    // Any answer but 1, or an empty text, ends it. The typed text is not compared with anything
    // here; it goes out with the request.
    if (HUDInputBox(typed, prompt, GetHUDString("IDS_INPUTBOX"), kOkCancel, CHUDString(), kConfirmLength) != 1 ||
        typed.empty())
        return;
    // The earlier pointer may be stale after the box, so the person is looked up again. The
    // request needs the same name under the id and the id still in the gang list.
    const SocialityPerson* still = g_pSocialitySpec ? g_pSocialitySpec->FindPerson(characterId) : nullptr;
    // Stands in for the list when there is no gang spec, so the reference below has something to
    // bind to and the search simply fails.
    const std::vector<std::uint32_t> none;
    const std::vector<std::uint32_t>& members = g_pGangSpec ? g_pGangSpec->GetGangList() : none;
    if (!still || still->name != name || std::find(members.begin(), members.end(), characterId) == members.end())
        return; // gone meanwhile
    RequestSocietyAction(kKindKick, name, static_cast<std::int32_t>(characterId), hints::Utf8(typed));
}

void PanelGang::RunMemberMenuItem(int itemId) {
    static constexpr PersonMenuEntry kSharedMenuItems[] = {
        {kWhisper, PersonAction::Whisper},
        {kTeam, PersonAction::TeamInvite},
        {kAddFriend, PersonAction::AddFriend},
        {kRequest, PersonAction::Request1617},
        {kCopy, PersonAction::CopyName},
        {kBlacklist, PersonAction::AddBlacklist},
        {kView, PersonAction::ViewEquipment},
    };
    std::wstring name;
    std::uint32_t id = 0;
    // Entries that work the same for any person are run from the table, and a handled one ends the
    // method here. Only mute and expel reach the switch.
    if (!Selected(name, id) || RunPersonMenuItem(kSharedMenuItems, itemId, name)) return;
    switch (itemId) {
        case kMute: {
            const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->GetPerson(id) : nullptr;
            const bool muted = person && (person->flags & SocialityPerson::kFlagGangMuted);
            MessageWriterHolder message = NewGameMessage(6, kMsgChannelDumb);
            if (!message) break;
            // Name, channel and flag have to be written in this order and with these widths, as
            // the message is a plain run of bits.
            message->PutText(hints::Utf8(name).c_str());
            message->PutBits(kGangChannel, 32);
            // The bit carries the member's present state and not the wished one: a muted member
            // sends 1.
            message->PutBits(muted ? 1 : 0, 1);
            SendToServer(message, 0);
            break;
        }
        case kExpel:
            // Tested again, because the player's rights may have changed since the menu was
            // prepared.
            if (CanExpel(id)) Expel(id);
            break;
        default:
            break;
    }
}

// Turns an item id into a post by the menu it came from, for the selected member. The same id
// means something different in each menu, so the menu has to be compared before the id is used.
void PanelGang::RunPostMenuItem(CHUDMenu* menu, int itemId) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!menu || !Selected(name, id)) return;
    if (menu == m_pMenuGangListPossie) {
        // Id 2 gives post 3. Ids outside 0 to 5 are ignored.
        if (itemId >= 0 && itemId < kPostMenuPostIds && g_pDlgGangAppoint)
            g_pDlgGangAppoint->Appoint(menu->FindItemByID(itemId), nullptr, itemId + 1, id);
    } else if (menu == m_pMenuGangListPossieElite) {
        // Id 0 gives post 7 and id 7 gives post 14.
        if (itemId >= 0 && itemId < kEliteMenuIds && g_pDlgGangAppoint)
            g_pDlgGangAppoint->Appoint(menu->FindItemByID(itemId), nullptr, itemId + 7, id);
    } else if (menu == m_pMenuGangListPossieMonger) {
        // Here the id is passed on as it is, without an offset.
        if (g_pDlgGangMonger) g_pDlgGangMonger->ChangeMonger(nullptr, nullptr, itemId, id);
    } else if (menu == m_pMenuGangListPossieMember) {
        const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->GetPerson(id) : nullptr;
        if (!person) return;
        // A person who holds a post outside the member posts takes two requests: first one with
        // that post and no name, then the one below with the name and the new post. Without the
        // appoint dialog the first is sent as well.
        if (!(g_pDlgGangAppoint && DlgGangAppoint::IsMemberPost(person->gangPost)))
            RequestSocietyAction(kKindPost, std::string(), person->gangPost, std::string());
        // Id 0 gives post 0 and the others start at 15: id 1 gives 15, id 3 gives 17.
        RequestSocietyAction(kKindPost, person->name, itemId > 0 ? itemId + 14 : 0, std::string());
    }
}

// Reads into a local list and hands it over only at the end, so `out` is untouched when it returns
// false.
bool PanelGang::ReadTrumpRanking(engine::MessageReader& reader, std::vector<TrumpRank>& out) {
    const std::uint32_t count = reader.TakeBits(32);
    // Taken as 0 when the position is at or past the end; the plain subtraction of unsigned sizes
    // would wrap to a huge number.
    const std::size_t left = reader.BitSize() > reader.Tell() ? reader.BitSize() - reader.Tell() : 0;
    // A count the rest of the message cannot hold stops the ranking; the list keeps what it showed.
    if (reader.Overrun() || std::uint64_t(count) * kTrumpRecordBits > left) return false;
    std::vector<TrumpRank> records;
    records.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        TrumpRank record;
        // The first and third words are kept; the second and fourth are taken only to keep the
        // reader in step with the records.
        record.value = static_cast<std::int32_t>(reader.TakeBits(32));
        reader.TakeBits(32);
        record.characterId = reader.TakeBits(32);
        reader.TakeBits(32);
        records.push_back(record);
    }
    out = std::move(records);
    return true;
}

void PanelGang::FillTrumpRanking(std::vector<TrumpRank> records) {
    // Highest value first. The sort is stable, so records with equal values keep the order in
    // which they came.
    std::stable_sort(records.begin(), records.end(),
                     [](const TrumpRank& a, const TrumpRank& b) { return a.value > b.value; });
    CHUDListView* view = m_ui.m_pLstvTrumpRank;
    if (!view) return;
    view->DeleteAllRows(true);
    // Rank and row are counted apart: if the second of three records has no known person, rows 0
    // and 1 show ranks 1 and 3. Equal values still get different ranks.
    int rank = 0;
    int row = 0;
    for (const TrumpRank& record : records) {
        ++rank;
        const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->FindPerson(record.characterId) : nullptr;
        if (!person) continue; // the rank is used up without a row
        // Puts one cell into the current row; `row` moves on only after all three columns are in.
        auto add = [&](int column, const CHUDString& text, std::int32_t value) {
            CHUDLabel* cell = CHUDListView::AddCellLabel(view, column, text, PersonListRebuild::kCellFormat);
            view->InsertRow(row, column, cell, 0, value);
        };
        add(0, platform::FormatWide(L"%d", rank), rank);
        add(1, hints::Wide(person->name), 0);
        add(2, platform::FormatWide(L"%d", record.value), record.value);
        ++row;
    }
}

// The notice and the ranking each follow their own radio, so both are hidden while neither of the
// two is checked.
void PanelGang::SwitchLowerView() {
    if (m_ui.m_pLblNotice && m_ui.m_pRadNotice) m_ui.m_pLblNotice->Show(m_ui.m_pRadNotice->GetCheck() ? 1 : 0);
    if (m_ui.m_pLstvTrumpRank && m_ui.m_pRadTrumpRank)
        m_ui.m_pLstvTrumpRank->Show(m_ui.m_pRadTrumpRank->GetCheck() ? 1 : 0);
}

// Shared by inviting and applying, which differ only in the kind sent; nothing is sent if the name
// prompt returns false.
void PanelGang::AskName(std::int32_t kind) {
    std::string name;
    if (AskPersonName("IDS_DLG_SOCIALITY_INPUT_FRIEND_NAME", name))
        RequestSocietyAction(kind, name, 0, std::string());
}

void PanelGang::AskGangName() {
    CHUDString name;
    // The box runs whole frames, in which this panel can be destroyed. The token is taken
    // beforehand because it can still be asked when the panel is gone.
    const std::weak_ptr<const char> alive = GetLifeToken();
    // The box is given the address of nameBox_, through which the death message can cancel it, and
    // the token that tells whether this address is still valid.
    const int answer = HUDInputBox(name, GetHUDString("IDS_PNL_GANG_INPUTNAME_PROMPT"), GetHUDString("IDS_INPUTBOX"),
                                   kOkCancel, CHUDString(), kNameLength, {&nameBox_, alive});
    if (alive.expired()) return; // the page went while the box ran
    // Touches a member, so it must stay behind the expiry test. Clearing the pointer keeps a later
    // death message from reaching a closed box.
    nameBox_ = nullptr;
    if (answer == 1 && !name.empty()) RequestSocietyAction(kKindGangName, std::string(), 0, hints::Utf8(name));
}

// With toggle false the dialog is shown even if it is already visible; with true a visible one is
// hidden. Nothing happens when no screen or no dialog of that name is found.
void PanelGang::ToggleDialog(const char* name, bool toggle) {
    // A page knows no screen of its own: the screen is its dialog's.
    CHUDDesktop* screen = nullptr;
    // Climbs from this page through its parents until one of them knows a screen.
    for (CHUDWindow* window = this; window && !screen; window = window->GetParent()) screen = window->GetDesktop();
    CHUDWindow* dialog = screen ? screen->FindDialog(name) : nullptr;
    if (!dialog) return;
    dialog->Show(toggle && dialog->IsVisible() ? 0 : 1);
}

void PanelGang::OnSelected(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    selectedId_ = id;
    SetPersonMenuTitle(m_pMenuGangList, name);
    // Turns the kick button on again after RefreshMembers has turned it off, if this member may be
    // expelled.
    EnableButton(m_ui.m_pBtnKickPlayer, CanExpel(id));
    // The view entry is hidden on the player's own row.
    m_pMenuGangList->ShowItemByID(kView, id != LocalId() ? 1 : 0);
    PrepareMemberMenu();
}

void PanelGang::OnMemberMenu(CHUDMenuEventArgs* args) {
    if (args) RunMemberMenuItem(args->itemId);
}

void PanelGang::OnPostMenu(CHUDMenuEventArgs* args) {
    // The cast gives null when the sender is no menu, and RunPostMenuItem stops on null.
    if (args) RunPostMenuItem(dynamic_cast<CHUDMenu*>(args->sender), args->itemId);
}

void PanelGang::OnHideOffline(CHUDEventArgs*) {
    // The filter is applied while the rows are built, so a change of the switch needs a full
    // rebuild.
    RefreshMembers();
}

void PanelGang::OnAction(CHUDEventArgs*) {
    // The gang is tested on the click as well, since the button's state is only as fresh as the
    // last UpdateButtons.
    if (!g_pDlgGangActivity || !HasGang()) return;
    g_pDlgGangActivity->RequestList();
    g_pDlgGangActivity->Show(1);
}

void PanelGang::OnInvite(CHUDEventArgs*) {
    AskName(kKindInvite);
}

void PanelGang::OnApply(CHUDEventArgs*) {
    AskName(kKindApply);
}

void PanelGang::OnDismiss(CHUDEventArgs*) {
    CHUDString typed;
    // The typed confirmation goes out with the request and is not compared with anything here.
    if (HUDInputBox(typed, GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_DISMISS"), GetHUDString("IDS_INPUTBOX"), kOkCancel,
                    CHUDString(), kConfirmLength) == 1)
        RequestSocietyAction(kKindDismiss, std::string(), 0, hints::Utf8(typed));
}

void PanelGang::OnNotice(CHUDEventArgs*) {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    if (!gang) return;
    CHUDString text;
    // The present notice is the starting text. The gang record is read only before the prompt
    // opens, so it does not matter if the record is replaced while the player types.
    if (AskMultilineText("IDS_DLG_SOCIAL_UPDATENOTICE_LABEL", hints::Wide(gang->notice), kNoticeLength, text))
        RequestSocietyAction(kKindNotice, std::string(), 0, hints::Utf8(text));
}

void PanelGang::OnPossie(CHUDEventArgs*) {
    if (g_pDlgGangAppoint && HasGang()) g_pDlgGangAppoint->Show(1);
}

void PanelGang::OnMonger(CHUDEventArgs*) {
    if (g_pDlgGangMonger && HasGang()) g_pDlgGangMonger->Show(1);
}

void PanelGang::OnTechnology(CHUDEventArgs*) {
    if (g_pDlgGangTechnology) g_pDlgGangTechnology->Show(1);
}

void PanelGang::OnDonate(CHUDEventArgs*) {
    if (!HasGang()) return;
    std::int64_t amount = 0;
    // The amount is sent only when the money box returns 1; any other answer leaves without a
    // request.
    if (ShowMoneyInputBox(&amount, 20, GetHUDString("IDS_DLG_SOCIAL_CLAN_DONATE"), GetHUDString("IDS_CURRENCY_SILVER"),
                          nullptr) == 1)
        RequestDonation(kKindDonate, amount);
}

void PanelGang::OnBuilding(CHUDEventArgs*) {
    // Passes false, so a second click leaves the building window open, where the achievement and
    // battle buttons close theirs.
    if (HasGang()) ToggleDialog("DlgGangBuilding", false);
}

void PanelGang::OnRevenge(CHUDEventArgs*) {
    ToggleDialog("DlgPVPRevenge", true);
}

void PanelGang::OnAchievement(CHUDEventArgs*) {
    if (HasGang()) ToggleDialog("DlgGangAchievement", true);
}

void PanelGang::OnBattle(CHUDEventArgs*) {
    if (HasGang()) ToggleDialog("DlgGangBattle", true);
}

void PanelGang::OnLeave(CHUDEventArgs*) {
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    // Without a gang record the prompt is built with an empty name.
    const std::wstring prompt = platform::FormatWide(GetHUDString("IDS_DLG_GANGMANAGE_CONFIRM_LEAVE"),
                                                     gang ? hints::Wide(gang->name) : std::wstring());
    CHUDString typed;
    if (HUDInputBox(typed, prompt, GetHUDString("IDS_INPUTBOX"), kOkCancel, CHUDString(), kConfirmLength) != 1 ||
        typed.empty())
        return;
    // Fetched after the box has closed, as the record may change while it runs. The player's own
    // name goes where Expel puts the name of the member to be removed.
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    RequestSocietyAction(kKindLeave, player ? player->name : std::string(), 0, hints::Utf8(typed));
}

void PanelGang::OnKick(CHUDEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    // Goes by the row selected at this moment and tests the right again, so a button left enabled
    // is not enough to expel someone.
    if (Selected(name, id) && CanExpel(id)) Expel(id);
}

void PanelGang::OnLowerView(CHUDEventArgs*) {
    SwitchLowerView();
}
