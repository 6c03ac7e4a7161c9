/*
 * Drives the gang challenge window from two values, the chosen kind and the selected group. The
 * radios and the tree change them and call Refresh, which shows either the recent page with the
 * group bars or the page of one group. OnInitDialog has to bind the controls first, then build the
 * bars and then the tree, because the tree code writes the group ids into the bars. The challenge
 * records live in the shared g_pGuildChallengeSpec: OnShow asks the server for them, the info
 * message redraws a visible window, and login, logout or loss of the gang clears them and arms the
 * request again.
 */
#include "GuiInterfaces/gang/DlgGuildChallenge.h"

#include <vector>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/DlgGangAchievement_Lately.h"
#include "GuiInterfaces/gang/DlgGangAchievement_View.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/gang/GuildChallengeRules.h"
#include "game/hints/HintText.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGuildChallenge* g_pDlgGuildChallenge = nullptr;

namespace {

// The constructor and the destructor both walk this list, so a message added here is subscribed
// and unsubscribed alike; OnMessage needs a case for it too.
constexpr std::uint32_t kMessages[] = {DlgGuildChallenge::kMsgPlayerLogout, DlgGuildChallenge::kMsgChallengeInfo,
                                       DlgGuildChallenge::kMsgPlayerLogin, DlgGuildChallenge::kMsgGangData};
constexpr const char* kLogFile = "GuiInterfaces/DlgGuildChallenge";

} // namespace

// Binds the control or leaves the loader with 0, naming the member in the load-failure line.
#define ZOR_BIND_CHALLENGE_CONTROL(T, target, name, member)                                        \
    do {                                                                                           \
        if (!((target) = BindDialogControl<T>(this, name, member, kLogFile, __LINE__))) return 0; \
    } while (0)

DlgGuildChallenge::DlgGuildChallenge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGuildChallenge = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    // Subscribed from construction on, so a message can arrive before OnInitDialog has made the
    // panels; Forget tests their pointers for that reason.
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGuildChallenge::OnMessage));
}

DlgGuildChallenge::~DlgGuildChallenge() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGuildChallenge == this) g_pDlgGuildChallenge = nullptr;
}

// Returns 0 at the first panel or control that is missing, before any handler is bound or the tree
// is built. On success the window is left hidden, and its first content comes from OnShow.
int DlgGuildChallenge::OnInitDialog() {
    auto missing = [](const char* member, int line) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kLogFile, line).c_str());
    };
    if (!(m_ui.m_pLatelyPanel = CreateGangAchievementLatelyPanel("DlgGangAchievement_Lately.xml", this))) {
        missing("m_UI.m_pLatelyPanel", __LINE__);
        return 0;
    }
    if (!(m_ui.m_pViewPanel = CreateGangAchievementViewPanel("DlgGangAchievement_View.xml", this))) {
        missing("m_UI.m_pViewPanel", __LINE__);
        return 0;
    }
    ZOR_BIND_CHALLENGE_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGangAchievement_BtnHelp", "m_UI.m_pBtnHelp");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGangAchievement_BtnClose", "m_UI.m_pBtnClose");
    // The index in m_pRadKinds is the kind less one: the daily challenge at 0 is kind 1 and the
    // achievement at 4 is kind 5. OnKindChecked and GetKindRadio count on this order.
    ZOR_BIND_CHALLENGE_CONTROL(CHUDRadioButton, m_ui.m_pRadKinds[0], "DlgGangAchievement_RadDailyChallenge",
                               "m_UI.m_pRadDailyChallenge");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDRadioButton, m_ui.m_pRadKinds[1], "DlgGangAchievement_RadWeeklyChallenge",
                               "m_UI.m_pRadWeeklyChallenge");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDRadioButton, m_ui.m_pRadKinds[2], "DlgGangAchievement_RadDailyInspirit",
                               "m_UI.m_pRadDailyInspirit");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDRadioButton, m_ui.m_pRadKinds[3], "DlgGangAchievement_RadWeeklyInspirit",
                               "m_UI.m_pRadWeeklyInspirit");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDRadioButton, m_ui.m_pRadKinds[4], "DlgGangAchievement_RadAchievement",
                               "m_UI.m_pRadAchievement");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDTreeView, m_ui.m_pTrev, "DlgGangAchievement_Trev", "m_UI.m_pTrev");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblPoint, "DlgGangAchievement_LblPoint", "m_UI.m_pLblPoint");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblCount, "DlgGangAchievement_LblCount", "m_UI.m_pLblCount");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrTotal, "DlgGangAchievement_PbrTotal", "m_UI.m_pPbrTotal");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblTotal, "DlgGangAchievement_LblTotal", "m_UI.m_pLblTotal");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblPVP, "DlgGangAchievement_LblPVP", "m_UI.m_pLblPVP");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrPVP, "DlgGangAchievement_PbrPVP", "m_UI.m_pPbrPVP");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblReputation, "DlgGangAchievement_LblReputation",
                               "m_UI.m_pLblReputation");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrReputation, "DlgGangAchievement_PbrReputation",
                               "m_UI.m_pPbrReputation");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblMission, "DlgGangAchievement_LblMission", "m_UI.m_pLblMission");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrMission, "DlgGangAchievement_PbrMission",
                               "m_UI.m_pPbrMission");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblInstance, "DlgGangAchievement_LblInstance",
                               "m_UI.m_pLblInstance");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrInstance, "DlgGangAchievement_PbrInstance",
                               "m_UI.m_pPbrInstance");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pLblBusiness, "DlgGangAchievement_LblBusiness",
                               "m_UI.m_pLblBusiness");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDProgressBar, m_ui.m_pPbrBusiness, "DlgGangAchievement_PbrBusiness",
                               "m_UI.m_pPbrBusiness");
    // These two labels are patterns: BuildGroupTree copies their background style and text format
    // to the labels it creates, and takes the size for both sorts from the root one.
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pTrevRoot, "DlgGangAchievement_TrevRoot", "m_UI.m_pTrevRoot");
    ZOR_BIND_CHALLENGE_CONTROL(CHUDLabel, m_ui.m_pTrevChild, "DlgGangAchievement_TrevChild", "m_UI.m_pTrevChild");

    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGuildChallenge::OnClose);
    for (CHUDRadioButton* radio : m_ui.m_pRadKinds)
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuildChallenge::OnKindChecked);
    m_ui.m_pTrev->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGuildChallenge::OnGroupSelected);

    BuildGroupBars();
    BuildGroupTree();
    Show(0);
    return 1;
}

#undef ZOR_BIND_CHALLENGE_CONTROL

// The order here is the order of plan.barGroups, so entry b gets the group planned for bar b;
// GetBar and GetBarLabel use the same indexes.
void DlgGuildChallenge::BuildGroupBars() {
    const std::array<GroupBar, kBarCount> bars = {{{false, m_ui.m_pLblTotal, m_ui.m_pPbrTotal},
                                                   {false, m_ui.m_pLblMission, m_ui.m_pPbrMission},
                                                   {false, m_ui.m_pLblPVP, m_ui.m_pPbrPVP},
                                                   {false, m_ui.m_pLblInstance, m_ui.m_pPbrInstance},
                                                   {false, m_ui.m_pLblReputation, m_ui.m_pPbrReputation},
                                                   {false, m_ui.m_pLblBusiness, m_ui.m_pPbrBusiness}}};
    bars_ = bars;
}

void DlgGuildChallenge::BuildGroupTree() {
    if (!g_pDataTemplate) return;
    const std::vector<const GuildChallengeGroup*> groups = g_pDataTemplate->GetGuildChallengeList();
    const ChallengeTreePlan plan = PlanChallengeTree(groups, kBarCount);
    CHUDWindow* inner = m_ui.m_pTrev->GetTreeWindow();
    const HUD_SIZE size = m_ui.m_pTrevRoot->GetSize();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GuildChallengeGroup* group = groups[i];
        if (!group) continue;
        auto* label = new CHUDLabel(inner, -1, HUD_RECT(0, 0, size.width, size.height));
        label->SetCaption(hints::Wide(group->name));
        // Only items already made can be found here, so a parent has to come before its children
        // in the list. A group whose parent is not found goes to the top level with the root look,
        // like a planned root.
        const auto parent = plan.roots[i] ? groupItems_.end() : groupItems_.find(group->parentId);
        CHUDTreeViewItem* item = nullptr;
        if (parent != groupItems_.end()) {
            label->SetBGStyle(m_ui.m_pTrevChild->GetBGStyle());
            label->SetTextFormat(m_ui.m_pTrevChild->GetTextFormat());
            item = m_ui.m_pTrev->InsertChildItem(parent->second, label, m_ui.m_pTrev->GetChildItemCount(parent->second));
        } else {
            label->SetBGStyle(m_ui.m_pTrevRoot->GetBGStyle());
            label->SetTextFormat(m_ui.m_pTrevRoot->GetTextFormat());
            item = m_ui.m_pTrev->InsertItem(label, m_ui.m_pTrev->GetItemCount());
        }
        if (!item) continue;
        // OnGroupSelected reads the id back from the item, while the map leads from the id to the
        // item for SelectGroup and for children that come later.
        item->SetData(group->id);
        groupItems_.emplace(group->id, item);
    }
    // A planned id of 0 means that the bar gets no group and is left as it was. Otherwise the id
    // is kept as the bar's window data, which RefreshBars reads to count the right challenges.
    for (std::size_t b = 0; b < bars_.size(); ++b) {
        const std::int32_t groupId = plan.barGroups[b];
        if (groupId == 0) continue;
        GroupBar& bar = bars_[b];
        bar.inUse = true;
        bar.bar->SetWindowData(groupId);
        for (const GuildChallengeGroup* group : groups)
            if (group && group->id == groupId) bar.label->SetCaption(hints::Wide(group->name));
    }
}

CHUDItem* DlgGuildChallenge::GetGroupItem(std::int32_t groupId) const {
    const auto it = groupItems_.find(groupId);
    return it == groupItems_.end() ? nullptr : it->second;
}

// Each opening starts at kind 1 on the recent page, whatever was selected before. Refresh draws
// the records already held; the challenge info message redraws them through OnMessage.
void DlgGuildChallenge::OnShow() {
    if (requestArmed_) {
        // Cleared here and set again only by Forget, so closing and reopening the window sends no
        // second request.
        requestArmed_ = false;
        MessageWriterHolder message = NewGameMessage(6, kMsgChallengeRequest);
        if (message) SendToServer(message, 1);
    }
    kind_ = 1;
    selectedGroup_ = 0;
    if (m_ui.m_pRadKinds[0]) m_ui.m_pRadKinds[0]->SetCheck(1);
    Refresh();
}

int DlgGuildChallenge::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // A login refused here is reported as handled and clears nothing; a logout is not tested and
    // goes straight to Forget.
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgGuildChallenge")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
        case kMsgPlayerLogout: Forget(); return 1;
        case kMsgChallengeInfo:
            if (IsVisible()) Refresh();
            return 1;
        case kMsgGangData:
            if (RefuseCutIntake(messageId, "DlgGuildChallenge")) return 1;
            // On gang data the window stays as it is while the player has a gang. Without one the
            // records are dropped and the window is hidden.
            if (!g_pGangSpec || !g_pGangSpec->GetMyGang()) {
                Forget();
                Show(0);
            }
            return 1;
        default: return 0;
    }
}

// Drops the records from the shared store and resets both panels, so that the next OnShow asks the
// server again instead of relying on what an earlier character or gang left. The kind and the
// selection are left for OnShow to reset.
void DlgGuildChallenge::Forget() {
    requestArmed_ = true;
    if (g_pGuildChallengeSpec) g_pGuildChallengeSpec->ClearChallenges();
    if (m_ui.m_pLatelyPanel) m_ui.m_pLatelyPanel->Reset();
    if (m_ui.m_pViewPanel) m_ui.m_pViewPanel->Reset();
}

// Call it on a visible window: while it is hidden Refresh returns at once, and the next OnShow
// sets the selection back to 0.
void DlgGuildChallenge::SelectGroup(std::int32_t groupId) {
    CHUDItem* item = GetGroupItem(groupId);
    if (!item || !m_ui.m_pTrev) return;
    m_ui.m_pTrev->SelectItem(item);
    selectedGroup_ = groupId;
    Refresh();
}

// Group 0 stands for the recent page. The tree is bound after both panels are created, so testing
// it also covers the panel pointers used below without a test.
void DlgGuildChallenge::Refresh() {
    if (!IsVisible() || !m_ui.m_pTrev) return;
    if (selectedGroup_ != 0) {
        m_ui.m_pViewPanel->Show(1);
        m_ui.m_pLatelyPanel->Show(0);
        m_ui.m_pViewPanel->Refresh(kind_, selectedGroup_);
    } else {
        m_ui.m_pTrev->CollapseAll();
        m_ui.m_pLatelyPanel->Show(1);
        m_ui.m_pViewPanel->Show(0);
        m_ui.m_pLatelyPanel->Refresh(kind_);
        m_ui.m_pViewPanel->Refresh(kind_, 0);
        RefreshBars();
    }
    const GangRecord* gang = g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
    CHUDString text;
    if (gang) {
        m_ui.m_pLblPoint->SetCaption(
            FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_LBLPOINT"), gang->achievementPoints));
        m_ui.m_pLblCount->SetCaption(
            FormatTextW(text, GetHUDString("IDS_DLG_GANGACHIEVEMENT_LBLCOUNT"), gang->achievementCount));
    } else {
        m_ui.m_pLblPoint->SetCaption(CHUDString());
        m_ui.m_pLblCount->SetCaption(CHUDString());
    }
}

// Without a challenge store the empty list is counted instead, so the bars are still set and do
// not keep old numbers.
void DlgGuildChallenge::RefreshBars() {
    static const std::vector<GuildChallengeProgress> kNone;
    const std::vector<GuildChallengeProgress>& records =
        g_pGuildChallengeSpec ? g_pGuildChallengeSpec->GetChallengeList() : kNone;
    for (const GroupBar& entry : bars_) {
        if (!entry.bar) continue;
        const ChallengeBarCount count =
            CountChallengeBar(records, static_cast<std::uint8_t>(kind_), entry.bar->GetWindowData());
        // With 3 of 12 challenges done the range becomes 0 to 12, the position 3 and the caption
        // 3/12. The range goes first so that the position is set against the new total.
        entry.bar->SetProgressRange(0, count.total, 1);
        entry.bar->SetProgress(count.done);
        CHUDString caption;
        entry.bar->SetCaption(FormatTextW(caption, L"%d/%d", count.done, count.total));
    }
}

// If the third radio is checked, i is 2 and the kind becomes 3; with none checked the kind stays
// as it was. Either way the group page gives way to the recent one.
void DlgGuildChallenge::OnKindChecked(CHUDEventArgs*) {
    for (int i = 0; i < kKindCount; ++i)
        if (m_ui.m_pRadKinds[static_cast<std::size_t>(i)]->GetCheck()) {
            kind_ = i + 1;
            break;
        }
    selectedGroup_ = 0;
    Refresh();
}

// The item's data is the group id set in BuildGroupTree; an event without an item leaves the page
// as it is.
void DlgGuildChallenge::OnGroupSelected(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDItem*>(args->item) : nullptr;
    if (!item) return;
    selectedGroup_ = item->GetData();
    Refresh();
}

void DlgGuildChallenge::OnClose(CHUDEventArgs*) {
    Show(0);
}
