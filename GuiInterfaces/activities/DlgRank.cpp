/*
 * Fills the ranking dialog in two chained stages. The notify-URL message starts the definitions
 * query; Update collects its answer, builds the tree and selects the first ranking, which in turn
 * starts the rows query that a later Update turns into list rows. User choices enter through the
 * tree, the period radios or OpenRank and change the shared pair selectedId_ and period_, from
 * which the page to ask for, the texts, the reward button and the claim are derived. That pair
 * must therefore be set before the refresh helpers run.
 */
#include "GuiInterfaces/activities/DlgRank.h"

#include <cstdlib>
#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "platform/Format.h"
#include "services/web/WebQueryParams.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"

DlgRank* g_pDlgRank = nullptr;

namespace {

constexpr const char* kDlgRankLogFile = "GuiInterfaces/DlgRank";
// The position in this array is the period number used throughout, 0 for today up to 6 for the
// total, so the order must match what RankDefinition and the server understand by a period.
constexpr const char* kPeriodNames[DlgRank::kPeriods] = {"DlgRank_RadToday",    "DlgRank_RadYesterday",
                                                        "DlgRank_RadThisWeek", "DlgRank_RadLastWeek",
                                                        "DlgRank_RadThisMonth", "DlgRank_RadLastMonth",
                                                        "DlgRank_RadTotalRank"};

// The colour of a place: the first, the top ten, the top twenty, the rest.
int PlaceColorStyle(int place) {
    if (place == 1) return 1242;
    // The tests run from narrow to wide and the first match wins: place 10 gets 1243, place 11
    // gets 1244 and place 21 falls through to 1245.
    if (place <= 10) return 1243;
    if (place <= 20) return 1244;
    return 1245;
}

} // namespace

DlgRank::DlgRank() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRank = this;
    for (std::uint32_t id : {kMsgNotifyUrl, kMsgPlayerLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgRank::OnMessage));
}

DlgRank::~DlgRank() {
    // Unsubscribing comes first, so that no message can start a new query while the running ones
    // are being cancelled.
    for (std::uint32_t id : {kMsgNotifyUrl, kMsgPlayerLogout}) DataLayer_Instance().Unsubscribe(id, this);
    // The queries stop and join their workers as they go.
    definitionsQuery_.Cancel();
    rowsQuery_.Cancel();
    // The pointer is cleared only while it still names this dialog; an instance constructed later
    // has already put itself there and must stay reachable.
    if (g_pDlgRank == this) g_pDlgRank = nullptr;
}

int DlgRank::OnInitDialog() {
    for (int i = 0; i < kPeriods; ++i) {
        m_ui.m_pRadPeriods[i] = BindDialogControl<CHUDRadioButton>(this, kPeriodNames[i], "m_ui.m_pRadPeriods", kDlgRankLogFile, __LINE__);
        if (!m_ui.m_pRadPeriods[i]) return 0;
        m_ui.m_pRadPeriods[i]->BindNativeEvent(this, HUDEvent::Checked, &DlgRank::OnPeriodChecked);
    }
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblReward, "DlgRank_RblReward", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgRank_BtnHelp", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgRank_BtnClose", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnGetReward, "DlgRank_BtnGetReward", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgRank_Lstv", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTree, m_ui.m_pTree, "DlgRank_Tree", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblDesc, "DlgRank_LblDesc", kDlgRankLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pLstvBtn, "DlgRank_LstvBtn", kDlgRankLogFile);
    m_ui.m_pRblReward->BindNativeEvent(this, RichLinkElement::kEventClick, &DlgRank::OnRewardLink);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgRank::OnClose);
    m_ui.m_pBtnGetReward->BindNativeEvent(this, HUDEvent::Click, &DlgRank::OnClaim);
    m_ui.m_pTree->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgRank::OnTreeSelect);
    // No ranking is chosen yet, so no period has a page. EnablePeriodButtons turns the radios on
    // once ChooseRank has a definition to ask.
    for (CHUDRadioButton* radio : m_ui.m_pRadPeriods) radio->Enable(0);
    return 1;
}

CHUDRadioButton* DlgRank::GetPeriodButton(int period) const {
    return period >= 0 && period < kPeriods ? m_ui.m_pRadPeriods[period] : nullptr;
}

void DlgRank::Update() {
    // Answers are collected only here, so while the dialog is not reached a finished query keeps
    // its result until a later Update.
    if (!IsReachedByHUDWalk(this)) return;
    PollDefinitionsThread();
    PollRowsThread();
}

// Looks the choice up anew on each call, because the pointer leads into definitions_ and dies when
// ClearDefinitions empties it. Null means no choice (id 0), or an id that the current definitions
// do not hold, as happens while they are being fetched again.
const RankDefinition* DlgRank::SelectedDefinition() const {
    if (selectedId_ == 0) return nullptr;
    for (const RankDefinition& definition : definitions_)
        if (definition.rankId == selectedId_) return &definition;
    return nullptr;
}

void DlgRank::RequestRankDefinitions() {
    // This test stands before the clearing, so a repeated request during a running query leaves
    // everything as it is.
    if (definitionsQuery_.IsBusy()) return;
    groups_.Clear();
    ClearDefinitions();
    definitionsQuery_.Start(WebRootUrl(kDefinitionsPage));
}

void DlgRank::ClearDefinitions() {
    definitions_.clear();
    if (m_ui.m_pTree) m_ui.m_pTree->DeleteAllItems();
}

void DlgRank::PollDefinitionsThread() {
    WebQueryResult result;
    if (!definitionsQuery_.Poll(result)) return;
    // A page that did not come back or did not parse leaves the tree empty.
    if (result.parsed) ReadRankDefinitions(result.answer, groups_, definitions_);
    BuildRankTree();
}

// Expects an empty tree, since a group's position in groups_ doubles as its item index: a
// definition with groupId 2 goes under the third item. A definition whose group has no item gets
// no child, though it stays in definitions_. The first child of the first group is then selected
// at period 0; if that group has no children, nothing is selected.
void DlgRank::BuildRankTree() {
    CHUDTree* tree = m_ui.m_pTree;
    if (!tree) return;
    const std::vector<std::string>& groups = groups_.Texts();
    for (std::size_t i = 0; i < groups.size(); ++i) tree->InsertItem(hints::Wide(groups[i]), static_cast<int>(i));
    for (const RankDefinition& definition : definitions_) {
        CHUDTreeItem* group = tree->GetItem(definition.groupId);
        if (!group) continue;
        CHUDTreeItem* child =
            tree->InsertChildItem(group, hints::Wide(definition.name), tree->GetChildItemCount(group));
        if (child) child->SetData(definition.rankId);
    }
    tree->Layout();
    CHUDTreeItem* first = tree->GetItem(0);
    CHUDTreeItem* child = first ? tree->GetChildItem(first, 0) : nullptr;
    if (child) SelectRank(child, 0);
}

void DlgRank::ClearRows() {
    rows_.clear();
    if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
}

void DlgRank::RequestRankRows() {
    ClearRows();
    // A query still running for an earlier choice is not cancelled: its rows fill the list when it ends.
    if (selectedId_ == 0 || rowsQuery_.IsBusy()) return;
    const RankDefinition* definition = SelectedDefinition();
    const std::string path = definition ? definition->PagePath(period_) : std::string();
    if (path.empty()) return;
    // A path that is not empty implies a definition, so the pointer is valid here. The scale is
    // stored only when a query is about to start, so it keeps describing the running query even if
    // the player picks another ranking meanwhile.
    rowsScale_ = definition->rankType == kScaledRankType;
    rowsQuery_.Start(WebRootUrl("/" + path));
}

void DlgRank::PollRowsThread() {
    WebQueryResult result;
    if (!rowsQuery_.Poll(result)) return;
    // A failed page leaves the list as RequestRankRows left it, already emptied.
    if (!result.parsed) return;
    ClearRows();
    ReadRankRows(result.answer, rowsScale_, rows_);
    FillRankList();
}

void DlgRank::FillRankList() {
    for (const RankRow& row : rows_) AddRankRow(row);
}

// The place is not read from the row but counted from the list, so rows must arrive in ranking
// order after ClearRows. With ten rows present the next one is place 11 and gets colour style
// 1244.
void DlgRank::AddRankRow(const RankRow& row) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    // Read before the first InsertRow below, which would change the row count.
    const int place = view->GetRowCount() + 1;
    const CHUDColorStyle* color = CHUDRes_Instance().GetColorStyle(PlaceColorStyle(place));
    // The six cells of a row share one key, which ties them together. The counter is not reset
    // when the list is cleared, so refilled rows get new keys.
    const int key = nextRowKey_++;
    auto label = [&](int column, const CHUDString& text) {
        CHUDLabel* cell = CHUDListView::AddCellLabel(view, column, text, kCellFormat);
        if (color) cell->SetColorStyle(color);
        view->InsertRow(key, column, cell, 0, 0);
    };
    label(0, platform::FormatWide(L"%d", place));
    // The dialog's own list button serves as a pattern: its styles and size are copied to each
    // row's button, so the look is set in one place.
    const CHUDButton* model = m_ui.m_pLstvBtn;
    auto* observe = new CHUDButton(view->GetLVWindow(), -1, HUD_RECT());
    observe->SetSplitStyle(model->GetSplitStyle());
    observe->SetBGStyle(model->GetBGStyle());
    observe->SetFontStyle(model->GetFontStyle());
    observe->SetColorStyle(model->GetColorStyle());
    observe->SetSize(model->GetSize());
    // OnObserve reads this id back from the clicked button to find the row, and takes 0 as no
    // character.
    observe->SetWindowData(row.characterId);
    observe->BindNativeEvent(this, HUDEvent::Click, &DlgRank::OnObserve);
    observe->SetCaption(platform::FormatWide(L"%s", GetHUDString("IDS_DLG_RANK_OBSERVER")));
    view->InsertRow(key, kColumnObserve, observe, 0, row.characterId);
    label(2, hints::Wide(row.name));
    label(3, GetProfessionName(row.raceId));
    label(4, hints::Wide(row.clanName));
    label(kColumnValue, hints::Wide(row.value));
}

void DlgRank::OnObserve(CHUDEventArgs* args) {
    const std::int32_t characterId = args && args->sender ? args->sender->GetWindowData() : 0;
    if (characterId == 0) return;
    // The request needs the name, while the button carries only the id, so the name is looked up
    // in rows_. If the rows have been cleared since, nothing is sent.
    for (const RankRow& row : rows_)
        if (row.characterId == characterId) DlgPlayerView::RequestObserve(row.name);
}

void DlgRank::ShowRankDescription() {
    const RankDefinition* definition = SelectedDefinition();
    if (!definition) return;
    if (m_ui.m_pLblDesc) m_ui.m_pLblDesc->SetCaption(hints::Wide(definition->information));
    if (m_ui.m_pRblReward) {
        // AppendMarkup adds to what is there, so without this the reward texts of earlier choices
        // would pile up.
        m_ui.m_pRblReward->Clear();
        m_ui.m_pRblReward->AppendMarkup(definition->RewardDescription(period_));
    }
    UpdateRewardButton();
}

void DlgRank::UpdateRewardButton() {
    if (!m_ui.m_pBtnGetReward) return;
    const RankDefinition* definition = SelectedDefinition();
    // The button is shown only if the client's data template has a rank parameter for this ranking
    // type and period; a missing template hides it too.
    const bool offered =
        definition && g_pDataTemplate && g_pDataTemplate->GetRankParameter(definition->rankType, period_);
    m_ui.m_pBtnGetReward->Show(offered ? 1 : 0);
}

void DlgRank::EnablePeriodButtons() {
    const RankDefinition* definition = SelectedDefinition();
    for (int i = 0; i < kPeriods; ++i)
        if (m_ui.m_pRadPeriods[i])
            m_ui.m_pRadPeriods[i]->Enable(definition && definition->PagePath(i).size() > 1 ? 1 : 0);
}

void DlgRank::UpdateValueColumnCaption() {
    const RankDefinition* definition = SelectedDefinition();
    if (m_ui.m_pLstv && definition) m_ui.m_pLstv->SetColumnCaption(kColumnValue, hints::Wide(definition->valueCaption));
}

// Both fields are set first because the calls below read them, directly or through
// SelectedDefinition. The rows are requested for exactly this pair.
void DlgRank::ChooseRank(std::int32_t rankId, std::int32_t period) {
    selectedId_ = rankId;
    period_ = period;
    if (CHUDRadioButton* radio = GetPeriodButton(period)) radio->SetCheck(1);
    RequestRankRows();
    ShowRankDescription();
    EnablePeriodButtons();
    UpdateValueColumnCaption();
}

void DlgRank::SelectRank(CHUDTreeItem* item, std::int32_t period) {
    if (!item || !m_ui.m_pTree) return;
    // The choice is made before the tree reports the selection, so that the report changes nothing.
    selectedId_ = item->GetData();
    if (CHUDTreeItem* group = item->GetParentTreeItem()) m_ui.m_pTree->Expand(group);
    m_ui.m_pTree->Layout();
    m_ui.m_pTree->SelectItem(item);
    // Called directly because OnTreeSelect ignores an id that is already selected. If it did not,
    // OpenRank with period 3 would first ask for period 0, and the request for period 3 would then
    // find the query busy and be dropped.
    ChooseRank(item->GetData(), period);
}

void DlgRank::OnTreeSelect(CHUDItemEventArgs*) {
    CHUDTreeItem* item = m_ui.m_pTree ? m_ui.m_pTree->GetSelectedItem() : nullptr;
    if (!item) return;
    const std::int32_t rankId = item->GetData();
    if (rankId == selectedId_) return;
    // A group item carries no ranking: the list empties and nothing is asked.
    ChooseRank(rankId, 0);
}

void DlgRank::OnPeriodChecked(CHUDEventArgs* args) {
    if (!args || !args->sender || !m_ui.m_pRadPeriods[0]) return;
    // The period is the distance between control ids, so the seven radios need consecutive ids in
    // the order of kPeriodNames: with a first id of 100, a click on 103 gives period 3.
    period_ = args->sender->GetID() - m_ui.m_pRadPeriods[0]->GetID();
    RequestRankRows();
    ShowRankDescription();
}

CHUDTreeItem* DlgRank::FindRankItem(std::int32_t rankId) const {
    if (!m_ui.m_pTree) return nullptr;
    for (int i = 0; i < m_ui.m_pTree->GetItemCount(); ++i) {
        CHUDTreeItem* group = m_ui.m_pTree->GetItem(i);
        if (!group) continue;
        // Only children are compared, because group items carry no ranking.
        for (CHUDTreeItem* child : group->GetChildren())
            if (child && child->GetData() == rankId) return child;
    }
    return nullptr;
}

// Takes a ranking type, not a rank id; the first definition of that type decides, even if the tree
// has no item for it. The dialog opens in any case, with the earlier choice kept when nothing
// matches.
void DlgRank::OpenRank(std::int32_t rankType, std::int32_t period) {
    for (const RankDefinition& definition : definitions_) {
        if (definition.rankType != rankType) continue;
        if (CHUDTreeItem* item = FindRankItem(definition.rankId)) SelectRank(item, period);
        break;
    }
    Show(1);
}

void DlgRank::ClaimReward() {
    const RankDefinition* definition = SelectedDefinition();
    if (!definition) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgRankReward);
    if (!message) return;
    // The server is told the ranking's type and then the period, 32 bits each; the rank id serves
    // only the client side.
    message->PutBits(static_cast<std::uint32_t>(definition->rankType), 32);
    message->PutBits(static_cast<std::uint32_t>(period_), 32);
    SendToServer(message, 0);
}

void DlgRank::OnClaim(CHUDEventArgs*) {
    ClaimReward();
}

void DlgRank::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgRank::OnRewardLink(GuiStringEvent* args) {
    // The link text is expected to be a decimal number; text without leading digits gives 0.
    if (args) GoToNpc(static_cast<std::int32_t>(std::strtol(args->text.c_str(), nullptr, 10)));
}

int DlgRank::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgNotifyUrl) {
        RequestRankDefinitions();
        return 1;
    }
    if (messageId == kMsgPlayerLogout) {
        // With the id at 0, SelectedDefinition returns null, so neither rows nor a reward can be
        // requested until a ranking is chosen again. The definitions and the tree stay until the
        // next RequestRankDefinitions.
        selectedId_ = 0;
        for (CHUDRadioButton* radio : m_ui.m_pRadPeriods)
            if (radio) radio->Enable(0);
        ClearRows();
        Show(0);
        return 1;
    }
    return 0;
}
