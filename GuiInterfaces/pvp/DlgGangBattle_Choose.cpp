/*
 * Lets the player pick an enemy gang for a guild battle from a list fetched over the web. The
 * battle dialog calls ThreadFun_GetGuildInfo and then shows this one; Update polls the running
 * query through Collect, which hands the parsed rows to FillRows. Pressing a row enables the pick
 * button, and OnPick passes the name and id kept on the row's first label to the battle dialog's
 * SetEnemyGang. The data layer message subscribed to here brings no rows; it is just acknowledged.
 */
#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/pvp/DlgGuildBattle.h"
#include "game/common/ListRowComparators.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"

DlgGangBattle_Choose* g_pDlgGangBattle_Choose = nullptr;

namespace {

constexpr std::uint32_t kCellFormat = CHUDTextBlock::kAlignCenter | CHUDTextBlock::kClip;
constexpr int kColumns = 3;

template <class T>
T* Child(CHUDWindow* owner, const char* name) {
    return BindDialogControl<T>(owner, name, nullptr, "", 0);
}

} // namespace

DlgGangBattle_Choose::DlgGangBattle_Choose()
    : CHUDDialog(nullptr, -1, HUD_RECT()), query_(std::make_unique<WebQuery>()) {
    g_pDlgGangBattle_Choose = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    DataLayer_Instance().Subscribe(kMsgGuildList, NewDataLayerMessageHandler(this, &DlgGangBattle_Choose::OnMessage));
}

DlgGangBattle_Choose::~DlgGangBattle_Choose() {
    // The handler was made with this object, so it has to leave the data layer before the object
    // is gone.
    DataLayer_Instance().Unsubscribe(kMsgGuildList, this);
    query_->Cancel();
    // Cleared only while it still names this object; a dialog built later keeps its own entry.
    if (g_pDlgGangBattle_Choose == this) g_pDlgGangBattle_Choose = nullptr;
}

int DlgGangBattle_Choose::OnInitDialog() {
    // A missing control ends the setup with 0 and leaves the later pointers null, which is why
    // other methods test them before use.
    if (!(m_ui.m_pBtnClose = Child<CHUDButton>(this, "DlgGangBattle_Choose_BtnClose"))) return 0;
    if (!(m_ui.m_pBtn = Child<CHUDButton>(this, "DlgGangBattle_Choose_Btn"))) return 0;
    if (!(m_ui.m_pLst = Child<CHUDListView>(this, "DlgGangBattle_Choose_Lst"))) return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangBattle_Choose::OnClose);
    m_ui.m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgGangBattle_Choose::OnPick);
    m_ui.m_pLst->BindNativeEvent(this, HUDEvent::RowPressed, &DlgGangBattle_Choose::OnRowPressed);
    // Column 0 by name, 1 by level (then id), 2 by the second data, which keeps the list order.
    m_ui.m_pLst->SetColumnSortFunc(0, GetListRowComparator(SortedList::GangBattleList, 0));
    RegisterListRowComparators(*m_ui.m_pLst, SortedList::GangBattleChoice);
    Show(0);
    return 1;
}

int DlgGangBattle_Choose::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    return messageId == kMsgGuildList ? 1 : 0;
}

void DlgGangBattle_Choose::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    Collect();
}

void DlgGangBattle_Choose::OnShow() {
    // A pick needs a row pressed since the dialog was shown; OnRowPressed enables the button
    // again.
    if (m_ui.m_pBtn) m_ui.m_pBtn->Enable(0);
}

void DlgGangBattle_Choose::OnHide() {
    CHUDDialog::OnHide();
    // Nobody reads a hidden list: a fetch still running is dropped.
    query_->Cancel();
}

bool DlgGangBattle_Choose::IsFetching() const {
    return query_->IsFetching();
}

void DlgGangBattle_Choose::ThreadFun_GetGuildInfo(int c) {
    // url_ is stored before the tests, so GetUrl gives the newest address even when no fetch
    // starts.
    url_ = WebRootUrl(platform::FormatNarrow(kPage, c));
    if (url_.empty() || query_->IsFetching()) return;
    query_->Start(url_);
}

void DlgGangBattle_Choose::Collect() {
    WebQueryResult result;
    // Until the query has finished, the rows of the previous answer stay in the list.
    if (!query_->Poll(result)) return;
    FillRows(result.parsed ? ReadGuildChoiceRows(result.answer) : std::vector<GuildChoiceRow>());
}

void DlgGangBattle_Choose::FillRows(const std::vector<GuildChoiceRow>& rows) {
    CHUDListView* view = m_ui.m_pLst;
    if (!view) return;
    view->DeleteAllRows(true);
    for (const GuildChoiceRow& row : rows) {
        // Read once before the cells go in, so the three columns share one key: 0 for the first
        // gang of the emptied list, 1 for the next.
        const int key = view->GetRowCount();
        const CHUDString cells[kColumns] = {platform::Utf8ToWide(row.name), platform::FormatWide(L"%d", row.level),
                                            platform::FormatWide(L"%d", row.order)};
        // The cells also carry plain numbers, because as text "10" would come before "9".
        const std::int32_t data[kColumns] = {row.guildId, row.level, row.order};
        for (int column = 0; column < kColumns; ++column) {
            CHUDLabel* label = CHUDListView::AddCellLabel(view, column, cells[column], kCellFormat);
            // The id travels on the label of column 0, where OnPick finds it next to the name.
            if (column == 0) label->SetWindowData(row.guildId);
            CHUDListViewItem* cell = view->InsertRow(key, column, label, 0, 0);
            if (cell) cell->SetData(data[column]);
        }
    }
}

void DlgGangBattle_Choose::OnPick(CHUDEventArgs*) {
    CHUDListViewItem* head = m_ui.m_pLst ? m_ui.m_pLst->GetSelectedRow() : nullptr;
    // Without a selected row, or with a cell that holds no label, nothing is handed over.
    const auto* label = head ? dynamic_cast<CHUDLabel*>(head->GetControl()) : nullptr;
    if (label && g_pDlgGuildBattle)
        g_pDlgGuildBattle->SetEnemyGang(label->GetCaption(), static_cast<std::uint32_t>(label->GetWindowData()));
    Show(0);
}

void DlgGangBattle_Choose::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgGangBattle_Choose::OnRowPressed(CHUDItemEventArgs* args) {
    if (args && args->second && m_ui.m_pBtn) m_ui.m_pBtn->Enable(1);
}
