/*
 * Shows the player's clan and turns button clicks into requests, while the shown data itself comes
 * from the global clan and sociality stores. Data layer messages arrive in OnMessage, which
 * redraws the member list, the info labels, the buttons or the leave timer, depending on the
 * message. Refresh has to run before RefreshInfo, because it counts the online members that
 * RefreshInfo prints, and before UpdateButtons, because it switches the delete button off.
 * Requests don't change the list themselves; it is rebuilt when a message comes in. Text questions
 * may outlive the panel, so a life token is tested after each of them before a member is touched.
 */
#include "GuiInterfaces/social/PanelSocialityClan.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/gang/DlgClan_Possie.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TitleTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "game/social/PersonListRebuild.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {
constexpr const char* kPanelSocialityClanFile = "PanelSocialityClan";
constexpr const char* kMenuFile = "MenuSocietyClan.xml";
constexpr std::uint32_t kMsgInputString = 546;
constexpr std::uint32_t kMsgMembers = 547;
constexpr std::uint32_t kMsgUpdate = 548;
constexpr std::uint32_t kMsgTitle = 549;
constexpr std::uint32_t kMsgLeave = 550;
// The constructor and the destructor both walk this one array, so an id added here is subscribed
// and unsubscribed together.
constexpr std::uint32_t kPanelSocialityClanMessages[] = {kMsgInputString, kMsgDead, kMsgMembers, kMsgUpdate,
                                       kMsgTitle,       kMsgLeave, kMsgNetLag, kMsgFieldUpdate};
constexpr std::int32_t kDonateKind = 775;
constexpr std::int32_t kFreeJoinKind = 776;
constexpr int kOkCancelFlags = 25;
// Passed as the length to both text questions, the one for a new member's name and the one asked
// by message 546.
constexpr int kNameLength = 12;
constexpr int kBulletinLength = 200;
constexpr std::uint32_t kBulletinFormat = 12;

CHUDString IntText(std::int32_t value) {
    return platform::FormatWide(L"%d", value);
}

// Gives 0 when there is no object manager, so callers can compare ids without testing the global
// themselves.
std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

void SetText(CHUDLabel* label, const std::wstring& text) {
    if (label) label->SetCaption(text);
}

void EnableButton(CHUDButton* button, bool on) {
    if (button) button->Enable(on ? 1 : 0);
}
} // namespace

// The label texts are fetched once and kept as format strings, which RefreshInfo and
// UpdateLeaveTimer fill on each redraw. Subscribing here, before the layout is loaded, means a
// message can arrive while the control pointers are still null; the redraw methods therefore test
// loaded_ or the control they need.
PanelSocialityClan::PanelSocialityClan(CHUDWindow* parent) : CHUDPanel(parent) {
    textName_ = GetHUDString("IDS_DLG_SOCIAL_CLAN_NAME");
    textLevel_ = GetHUDString("IDS_DLG_SOCIAL_CLAN_LEVEL");
    textMemberAmount_ = GetHUDString("IDS_DLG_SOCIAL_CLAN_MEMBERAMOUNT");
    textValue_ = GetHUDString("IDS_DLG_SOCIAL_VALUE");
    textBoom_ = GetHUDString("IDS_DLG_SOCIAL_BOOM");
    textBoomUpper_ = GetHUDString("IDS_DLG_SOCIAL_BOOM_UPPER");
    textCount_ = GetHUDString("IDS_DLG_SOCIAL_COUNT");
    textTimer_ = GetHUDString("IDS_DLG_SOCIAL_TIMER");
    for (std::uint32_t id : kPanelSocialityClanMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelSocialityClan::OnMessage));
}

// Unsubscribing comes first, so that no message reaches a panel that is half taken down. The list
// must let go of the popup menu before the menu is deleted, or it would keep a pointer to freed
// memory.
PanelSocialityClan::~PanelSocialityClan() {
    for (std::uint32_t id : kPanelSocialityClanMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (m_pLstvClan) {
        m_pLstvClan->SetPopupMenu(nullptr);
        m_pLstvClan->DeleteAllRows(true);
    }
    delete m_pMenu;
    m_pMenu = nullptr;
}

// Binds the controls, then the menu, then the events. If the menu can't be loaded the method
// returns false with loaded_ still false, and Show, RefreshInfo and UpdateButtons then do nothing
// beyond the base class's part.
bool PanelSocialityClan::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_pLstvClan, "DlgSocial_Clan_LstvClan", kPanelSocialityClanFile);
    RegisterListRowComparators(*m_pLstvClan, SortedList::ClanMembers);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkHideOffLine, "DlgSocial_Clan_ChkHideOffLine", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblCount, "DlgSocial_Clan_LblCount", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblValue, "DlgSocial_Clan_LblValue", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblBoom, "DlgSocial_Clan_LblBoom", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnAdd, "DlgSocial_Clan_BtnAdd", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnTechnology, "DlgSocial_Clan_BtnTechnology", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnPossieList, "DlgSocial_Clan_BtnPossieList", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDonate, "DlgSocial_Clan_BtnDonate", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnUpdateBulletin, "DlgSocial_Clan_BtnUpdateBulletin", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDelete, "DlgSocial_Clan_BtnDelete", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnHistory, "DlgSocial_Clan_BtnHistory", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnQuit, "DlgSocial_Clan_BtnQuit", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnRank, "DlgSocial_Clan_BtnRank", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_pRadNotice, "DlgSocial_Clan_RadNotice", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblTimer, "DlgSocial_Clan_LblTimer", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblName, "DlgSocial_Clan_LblName", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChkFreeInto, "DlgSocial_Clan_ChkFreeInto", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblLevel, "DlgSocial_Clan_LblLevel", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblMemberAmount, "DlgSocial_Clan_LblMemberAmount", kPanelSocialityClanFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblBulletin, "DlgSocial_Clan_LblBulletin", kPanelSocialityClanFile);
    // Bulletin text gets its own format before ClearClan writes the label for the first time.
    m_pLblBulletin->SetTextFormat(kBulletinFormat);
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    if (!m_pMenu) return false;
    m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &PanelSocialityClan::OnMenuItem);
    m_pLstvClan->SetPopupMenu(m_pMenu);
    m_pLstvClan->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelSocialityClan::OnSelected);
    m_pChkHideOffLine->BindNativeEvent(this, HUDEvent::Checked, &PanelSocialityClan::OnHideOffline);
    m_pChkFreeInto->BindNativeEvent(this, HUDEvent::Checked, &PanelSocialityClan::OnFreeJoin);
    m_pBtnAdd->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnAdd);
    m_pBtnPossieList->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnPostList);
    m_pBtnDonate->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnDonate);
    m_pBtnUpdateBulletin->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnBulletin);
    m_pBtnDelete->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnDelete);
    m_pBtnQuit->BindNativeEvent(this, HUDEvent::Click, &PanelSocialityClan::OnQuit);
    // Must be set before ClearClan, since RefreshInfo and UpdateButtons return at once while it is
    // false and the first drawing would be lost.
    loaded_ = true;
    ClearClan();
    return true;
}

// Hiding the page, or showing it before the layout is loaded, stops after the base call. Otherwise
// the page is rebuilt on each showing and sorted by column 0, the name column.
void PanelSocialityClan::Show(int flag) {
    CHUDPanel::Show(flag);
    if (!flag || !loaded_) return;
    Refresh();
    m_pLstvClan->SortByColumn(0);
    RefreshInfo();
    UpdateButtons();
}

// Returns 1 for a message it knows, even when the reader is null or the message is too short, and
// 0 for an unknown id. Fields are read first and Overrun is asked afterwards, so values from a cut
// message are dropped before they reach a member or a dialog.
int PanelSocialityClan::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgDead:
            // Closes a text question that is still open; inputBox_ is null when none is.
            if (inputBox_) inputBox_->OnCancel();
            return 1;
        case kMsgFieldUpdate: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t field = reader->TakeBits(32);
            // Field 8 is the only one that rebuilds the list; updates of other fields are read and
            // ignored.
            if (!reader->Overrun() && field == 8) Refresh();
            return 1;
        }
        case kMsgNetLag: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t time = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            // Both times are renewed together, because the countdown is their difference. Without
            // a player record leaveTime_ becomes 0, which hides the timer.
            serverTime_ = time;
            const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            leaveTime_ = player ? player->AttrU(PlayerRecord::kClanLeaveTime) : 0;
            UpdateLeaveTimer();
            return 1;
        }
        case kMsgInputString: {
            if (!reader) return 1;
            reader->TakeBits(32);
            const std::uint32_t currency = reader->TakeBits(32);
            const std::uint64_t amount = reader->TakeBits64(64);
            if (!reader->Overrun()) AskClanText(currency, amount);
            return 1;
        }
        case kMsgMembers:
            Refresh();
            RefreshInfo();
            UpdateButtons();
            return 1;
        case kMsgUpdate:
            RefreshInfo();
            UpdateLeaveTimer();
            UpdateButtons();
            return 1;
        case kMsgTitle:
            Refresh();
            RefreshInfo();
            UpdateButtons();
            // The possie dialog also depends on the player's post, so it is filled again with the
            // flag that tells whether the player is leader (post 1).
            if (g_pDlgClan_Possie) g_pDlgClan_Possie->Fill(GetOwnClanPost() == 1);
            return 1;
        case kMsgLeave: {
            if (!reader) return 1;
            // Here the time is the first field; unlike in the net lag message, no leading 32 bits
            // are skipped.
            const std::uint32_t time = reader->TakeBits(32);
            if (reader->Overrun()) return 1;
            leaveTime_ = time;
            // The clan data has to go before the redraws below: UpdateLeaveTimer shows the
            // countdown only when the member list is empty.
            if (g_pClanSpec) g_pClanSpec->ClearClan();
            Refresh();
            RefreshInfo();
            UpdateLeaveTimer();
            UpdateButtons();
            return 1;
        }
        default:
            return 0;
    }
}

std::wstring PanelSocialityClan::TitleText(const SocialityPerson& person) {
    const TitleTemplate* title =
        person.titleId && g_pDataTemplate ? g_pDataTemplate->GetTitleTemplate(person.titleId) : nullptr;
    if (!title) return GetHUDString("IDS_NONE");
    // For these two titles the title's name serves as the format string and the person's own text
    // is put into it; any other title is shown by its name alone.
    if (title->id == 100 || title->id == 101)
        return platform::FormatWide(hints::Wide(title->name), hints::Wide(person.titleText));
    return hints::Wide(title->name);
}

// Rebuilds the rows from the clan's member ids, looking up each person in the sociality data. A
// member without a person record gets no row and isn't counted as online.
void PanelSocialityClan::Refresh() {
    onlineCount_ = 0;
    if (!m_pLstvClan || !g_pClanSpec || !g_pSocialitySpec) return;
    PersonListRebuild rebuild(*m_pLstvClan);
    for (std::uint32_t id : g_pClanSpec->GetClanMemberList()) {
        const SocialityPerson* person = g_pSocialitySpec->GetPersonMap().Find(id);
        if (!person) continue;
        const bool online = person->online != 0;
        // Counted before the filter below, so the online count covers every member found, whatever
        // the check box says. With 10 known members, 4 of them offline, and the box checked, the
        // count is 6 and 6 rows appear; unchecked, the count stays 6 and 10 rows appear.
        if (online) ++onlineCount_;
        if (!online && m_pChkHideOffLine->GetCheck()) continue;
        // The row number is taken only after the checks above, so a skipped member uses none up.
        const int row = rebuild.NextRow();
        CHUDLabel* name = rebuild.Label(0, hints::Wide(person->name), online);
        name->SetWindowData(row);
        // The character id goes in with the name in column 0, the column Selected names when it
        // asks for the chosen person.
        rebuild.Insert(row, 0, name, static_cast<std::int32_t>(id));
        rebuild.Insert(row, 1, rebuild.Label(1, IntText(person->level), online), person->level);
        rebuild.Insert(row, 2, rebuild.Label(2, GetProfessionName(person->profession), online), person->profession);
        rebuild.Insert(row, 3, rebuild.Label(3, GetSexName(person->sex), online), person->sex);
        rebuild.Insert(row, 4, rebuild.Label(4, TitleText(*person), online), person->titleId);
        // Without a data template or a name for the post the cell stays blank, but the post number
        // is still handed to the row.
        const char* post = g_pDataTemplate ? g_pDataTemplate->GetGangPositionName(person->clanPost) : nullptr;
        rebuild.Insert(row, 5, rebuild.Label(5, post ? hints::Wide(post) : std::wstring(), online), person->clanPost);
        rebuild.Insert(row, 6,
                       rebuild.Label(6, platform::FormatWide(GetHUDString("IDS_DLG_SOCIALITY_LINE"), person->line),
                                     online),
                       person->line);
        rebuild.Insert(row, 7, rebuild.Label(7, IntText(person->clanFigure), online), person->clanFigure);
    }
    rebuild.Finish(0);
    // Delete is switched off after a rebuild, until OnSelected or UpdateButtons finds a row that
    // may be deleted.
    EnableButton(m_pBtnDelete, false);
}

// Writes everything outside the list from the clan record. The online figure is the one left by
// the last Refresh, while the member figure is the size of the id list and so includes members
// without a person record.
void PanelSocialityClan::RefreshInfo() {
    if (!g_pClanSpec || !loaded_) return;
    const ClanRecord& clan = g_pClanSpec->GetMyClan();
    const std::size_t members = g_pClanSpec->GetClanMemberList().size();
    SetText(m_pLblName, platform::FormatWide(textName_, hints::Wide(clan.name)));
    m_pChkFreeInto->SetCheck(clan.freeJoin ? 1 : 0);
    // Only the leader may change free joining; for others the box just displays the state.
    m_pChkFreeInto->Enable(GetOwnClanPost() == 1 ? 1 : 0);
    SetText(m_pLblLevel, platform::FormatWide(textLevel_, clan.level));
    // The label gives the member limit, not the current number: 15 as soon as the list has anyone
    // in it, 0 when it is empty.
    SetText(m_pLblMemberAmount, platform::FormatWide(textMemberAmount_, members ? kMaxMembers : 0));
    CHUDString money;
    FormatMoney(money, clan.value, false, 0);
    SetText(m_pLblValue, platform::FormatWide(textValue_, money));
    SetText(m_pLblBoom, platform::FormatWide(textBoom_, clan.boom));
    // The boom limit of the clan's level as tips; a level the data leaves out has none.
    const SocialityTemplate* limit = g_pDataTemplate ? g_pDataTemplate->GetSocialityTemplate(clan.level) : nullptr;
    // Tips from an earlier level are cleared both when the level has no record and when SetTips
    // returns false.
    if (!limit || !m_pLblBoom->SetTips(platform::FormatWide(textBoomUpper_, limit->boomLimit)))
        m_pLblBoom->SetTipsText(nullptr, 0);
    SetText(m_pLblCount, platform::FormatWide(textCount_, onlineCount_, static_cast<int>(members)));
    SetText(m_pLblBulletin, hints::Wide(clan.bulletin));
    // The possie dialog is handed the same server time and clan record, so that it agrees with
    // this page after each redraw.
    if (g_pDlgClan_Possie) {
        g_pDlgClan_Possie->SetServerTime(serverTime_);
        g_pDlgClan_Possie->SetClanRecord(clan);
    }
}

// Membership is checked before the person record, so a record left in the sociality data can't
// give a post to a player who is outside the clan.
std::int32_t PanelSocialityClan::GetOwnClanPost() const {
    const std::uint32_t own = LocalId();
    if (!g_pClanSpec || !g_pSocialitySpec || !g_pClanSpec->IsClanMember(own)) return kNoClanPost;
    const SocialityPerson* person = g_pSocialitySpec->GetPersonMap().Find(own);
    return person ? person->clanPost : kNoClanPost;
}

// Derives each button from the player's post: 1 is the leader, 2 to 5 are officers, 0 is a plain
// member. The value 6 for "no clan" matches none of these, so all the buttons set here go off.
void PanelSocialityClan::UpdateButtons() {
    if (!loaded_) return;
    const std::int32_t post = GetOwnClanPost();
    const bool leader = post == 1;
    const bool officer = post >= 2 && post <= 5;
    const bool member = leader || officer || post == 0;
    const std::size_t members = g_pClanSpec ? g_pClanSpec->GetClanMemberList().size() : 0;
    EnableButton(m_pBtnAdd, leader || officer);
    EnableButton(m_pBtnTechnology, member);
    EnableButton(m_pBtnPossieList, member);
    EnableButton(m_pBtnDonate, member);
    EnableButton(m_pBtnUpdateBulletin, leader);
    std::wstring name;
    std::uint32_t id = 0;
    // The leader may delete the selected member but not himself; without a selection the button
    // stays off.
    EnableButton(m_pBtnDelete, leader && Selected(name, id) && id != LocalId());
    EnableButton(m_pBtnHistory, member);
    EnableButton(m_pBtnRank, member);
    // A leader can quit only as the last member: with 3 members the button is off, with 1 it is
    // on. Everyone else in the clan can quit at any time.
    EnableButton(m_pBtnQuit, leader ? members == 1 : member);
}

void PanelSocialityClan::UpdateLeaveTimer() {
    if (!m_pLblTimer || !g_pClanSpec) return;
    // If either time is still 0 the wait counts as over, which hides the label. Example: server
    // time 1000000 and leave time 990000 give 10000 s elapsed, so 76400 of the 86400 s remain to
    // be shown.
    const std::uint32_t elapsed = serverTime_ && leaveTime_ ? serverTime_ - leaveTime_ : kCoolDown;
    // The countdown concerns only a player outside a clan, so a member list with anyone in it
    // hides it, whatever the times are.
    if (!g_pClanSpec->GetClanMemberList().empty() || elapsed >= kCoolDown) {
        m_pLblTimer->Show(0);
        return;
    }
    m_pLblTimer->SetCaption(platform::FormatWide(textTimer_, FormatDurationLargest(kCoolDown - elapsed, 2)));
    m_pLblTimer->Show(1);
}

// Empties the data before the redraws, which then find no members. It is also safe to call before
// the layout is loaded, since each redraw checks for that.
void PanelSocialityClan::ClearClan() {
    if (g_pClanSpec) g_pClanSpec->ClearClan();
    onlineCount_ = 0;
    Refresh();
    RefreshInfo();
    UpdateButtons();
}

CHUDButton* PanelSocialityClan::FindButton(const char* name) const {
    // The dynamic_cast turns both an unknown name and a control that is no button into null. The
    // const_cast is there so that a const method can use the window search.
    return dynamic_cast<CHUDButton*>(const_cast<PanelSocialityClan*>(this)->FindWindowByName(name));
}

bool PanelSocialityClan::Selected(std::wstring& name, std::uint32_t& characterId) const {
    return PersonListRebuild::SelectedPerson(m_pLstvClan, 0, name, characterId);
}

// Asks for a text, with the amount and its currency in the prompt, and sends the answer on. The
// call gets the address of inputBox_, through which OnMessage can cancel the open question.
void PanelSocialityClan::AskClanText(std::uint32_t currency, std::uint64_t amount) {
    CHUDString money;
    FormatMoney(money, static_cast<std::int64_t>(amount), false, 0);
    const std::wstring prompt = platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_CLAN_INPUT"), money,
                                                     GetCurrencyName(static_cast<CurrencyType>(currency)));
    CHUDString text;
    // Taken before the question opens, because the panel may be destroyed while the player is
    // still typing.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const int answer =
        HUDInputBox(text, prompt, CHUDString(), kOkCancelFlags, CHUDString(), kNameLength, {&inputBox_, alive});
    // With the token expired this object is gone, so not even inputBox_ may be written.
    if (alive.expired()) return;
    inputBox_ = nullptr;
    // An empty answer is dropped like a cancelled one, and the sociality window is looked up only
    // now, after the wait.
    if (answer == 1 && !text.empty() && g_pDlgSociality) g_pDlgSociality->SendClanInput(text);
}

void PanelSocialityClan::RunMenuItem(int itemId) {
    // Maps this page's menu ids to the person actions shared between pages; RunPersonMenuItem gets
    // the table together with the chosen name.
    static constexpr PersonMenuEntry kSharedMenuItems[] = {
        {kWhisper, PersonAction::Whisper},
        {kTeam, PersonAction::TeamInvite},
        {kAddFriend, PersonAction::AddFriend},
        {kRequest, PersonAction::Request1617},
        {kCopy, PersonAction::CopyName},
        {kView, PersonAction::ViewEquipment},
        {kBlacklist, PersonAction::AddBlacklist},
    };
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id) || RunPersonMenuItem(kSharedMenuItems, itemId, name)) return;
    switch (itemId) {
        default:
            break;
    }
}

void PanelSocialityClan::OnAdd(CHUDEventArgs*) {
    // A full clan is refused before the name is asked for: with 15 members the message appears,
    // with 14 the question opens.
    if (g_pClanSpec && g_pClanSpec->GetClanMemberList().size() >= kMaxMembers) {
        HUDMessageBox(GetHUDString("IDS_DLG_SOCIAL_CLAN_MAXMEMBER"), CHUDString(), 1);
        return;
    }
    CHUDString name;
    const std::weak_ptr<const char> alive = GetLifeToken();
    const int answer = HUDInputBox(name, GetHUDString("IDS_DLG_SOCIAL_CLAN_ADDMEMBERMSG"), CHUDString(),
                                   kOkCancelFlags, CHUDString(), kNameLength, {&inputBox_, alive});
    if (alive.expired()) return;
    inputBox_ = nullptr;
    if (answer == 1 && g_pDlgSociality) g_pDlgSociality->RequestAddClanMember(name);
}

void PanelSocialityClan::OnPostList(CHUDEventArgs*) {
    if (!g_pDlgClan_Possie) return;
    // Filled right before it opens, so that the leader flag matches the player's present post.
    g_pDlgClan_Possie->Fill(GetOwnClanPost() == 1);
    g_pDlgClan_Possie->ShowModal();
}

void PanelSocialityClan::OnDonate(CHUDEventArgs*) {
    std::int64_t amount = 0;
    if (ShowMoneyInputBox(&amount, 20, GetHUDString("IDS_DLG_SOCIAL_CLAN_DONATE"), GetHUDString("IDS_CURRENCY_SILVER"),
                          nullptr) == 1)
        RequestDonation(kDonateKind, amount);
}

void PanelSocialityClan::OnBulletin(CHUDEventArgs*) {
    // A clan id of 0 means there is no clan, hence no bulletin to edit. The question starts out
    // with the present text.
    if (!g_pClanSpec || g_pClanSpec->GetMyClan().id == 0) return;
    CHUDString text;
    if (AskMultilineText("IDS_DLG_SOCIAL_UPDATENOTICE_LABEL", hints::Wide(g_pClanSpec->GetMyClan().bulletin),
                         kBulletinLength, text) &&
        g_pDlgSociality)
        g_pDlgSociality->RequestClanBulletin(text);
}

void PanelSocialityClan::OnDelete(CHUDEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    // Answer 2 is the one taken as consent. The name was copied before the question, so a list
    // rebuilt meanwhile doesn't change who is named in the request.
    if (HUDMessageBox(platform::FormatWide(GetHUDString("IDS_DLG_SOCIAL_CLAN_CONFIRMDELETE"), name), CHUDString(),
                      6) == 2 &&
        g_pDlgSociality)
        g_pDlgSociality->RequestDeleteClanMember(name);
}

void PanelSocialityClan::OnQuit(CHUDEventArgs*) {
    if (HUDMessageBox(GetHUDString("IDS_DLG_SOCIAL_CLAN_LEAVECLAN"), CHUDString(), 6) == 2 && g_pDlgSociality)
        g_pDlgSociality->RequestLeaveClan();
}

void PanelSocialityClan::OnFreeJoin(CHUDEventArgs*) {
    // Sends the state the box has after the click. The next RefreshInfo sets the box again from
    // the clan record, so a change the record doesn't take over disappears.
    RequestSocietyAction(kFreeJoinKind, std::string(), m_pChkFreeInto->GetCheck() ? 1 : 0, std::string());
}

void PanelSocialityClan::OnHideOffline(CHUDEventArgs*) {
    // The filter affects rows only; the online count comes out the same, so the info labels need
    // no redraw.
    Refresh();
}

void PanelSocialityClan::OnSelected(CHUDItemEventArgs*) {
    std::wstring name;
    std::uint32_t id = 0;
    if (!Selected(name, id)) return;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // The post is read from the player's own record here, whereas UpdateButtons takes it from the
    // person record in the sociality data.
    const bool leader = player && player->Attr(PlayerRecord::kClanPost) == 1;
    const bool self = id == LocalId();
    EnableButton(m_pBtnDelete, leader && !self);
    // Viewing makes no sense for the player's own row, so the entry is hidden there and shown
    // again for other members.
    m_pMenu->ShowItemByID(kView, self ? 0 : 1);
    SetPersonMenuTitle(m_pMenu, name);
}

void PanelSocialityClan::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}
