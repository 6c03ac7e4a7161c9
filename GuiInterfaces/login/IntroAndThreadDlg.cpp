/*
 * Keeps the list of lines in step with the data layer and tracks which one is selected. A line
 * list message shows the dialog and has FillLines rebuild the rows from g_pLoginSpec, which then
 * selects the line the data layer holds as chosen. Column 0 stores the line id as its data, and
 * selection, lookup and the current-line label go through that column.
 */
#include "GuiInterfaces/login/IntroAndThreadDlg.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "datalayer/GameData.h"
#include "datalayer/CLoginSpec.h"
#include "game/login/ServerLines.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

IntroAndThreadDlg* g_pIntroAndThreadDlg = nullptr;

namespace {

constexpr std::uint32_t kMsgServerThreadList = 29; // INLMSG_SERVER_THREAD_LIST
constexpr std::uint32_t kCellFormat = 2312;

} // namespace

IntroAndThreadDlg::IntroAndThreadDlg() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pIntroAndThreadDlg = this;
    DataLayer_Instance().Subscribe(kMsgServerThreadList, NewDataLayerMessageHandler(this, &IntroAndThreadDlg::OnMessage));
}

IntroAndThreadDlg::~IntroAndThreadDlg() {
    DataLayer_Instance().Unsubscribe(kMsgServerThreadList, this);
    // A later dialog may have put itself in the pointer already; it must not be cleared then.
    if (g_pIntroAndThreadDlg == this) g_pIntroAndThreadDlg = nullptr;
}

int IntroAndThreadDlg::OnInitDialog() {
    m_ui.m_pLblTitleThread = BindDialogControl<CHUDLabel>(this, "DlgChar_IntroAndThread_LblTitleThread",
                                                          "m_ui.m_pLblTitleThread", __FILE__, __LINE__);
    if (!m_ui.m_pLblTitleThread) return 0;
    m_ui.m_pLblServerName = BindDialogControl<CHUDLabel>(this, "DlgChar_IntroAndThread_LblServerName",
                                                         "m_ui.m_pLblServerName", __FILE__, __LINE__);
    if (!m_ui.m_pLblServerName) return 0;
    m_ui.m_pListView =
        BindDialogControl<CHUDListView>(this, "DlgChar_IntroAndThread_Lstv", "m_ui.m_pListView", __FILE__, __LINE__);
    if (!m_ui.m_pListView) return 0;
    m_ui.m_pListView->BindNativeEvent(this, HUDEvent::SelectedItem, &IntroAndThreadDlg::OnSelectedRow);
    return 1;
}

int IntroAndThreadDlg::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgServerThreadList) return 0;
    // The lines are the data layer's: a list it refused shows nothing.
    if (RefuseCutIntake(messageId, "IntroAndThreadDlg")) return 1;
    Show(1);
    FillLines();
    return 1;
}

void IntroAndThreadDlg::FillLines() {
    CHUDListView* view = m_ui.m_pListView;
    if (!view) return;
    view->DeleteAllRows(true);
    ServerListEntry server;
    // Without a chosen server a default entry stands in, so the rows are still built, with the
    // default name.
    if (!g_pDlgServerList || !g_pDlgServerList->GetSelectedServer(server)) server = ServerListEntry();
    CHUDRes& res = CHUDRes_Instance();
    const int count = g_pLoginSpec ? g_pLoginSpec->GetServerGroupCount() : 0;
    for (int i = 0; i < count; ++i) {
        const ServerGroupRecord* line = g_pLoginSpec->GetServerGroup(i);
        if (!line) continue;
        const CHUDString name =
            platform::FormatWide(GetHUDString("IDS_DLG_CHARSELEXIT_SERVERTHREADNAME"), server.name, line->lineId);
        CHUDLabel* nameLabel = CHUDListView::AddCellLabel(view, 0, name, kCellFormat);
        CHUDLabel* stateLabel = CHUDListView::AddCellLabel(view, 1, GetLineStateText(line->state), kCellFormat);
        stateLabel->SetColorStyle(res.GetColorStyle(GetLineStateColor(line->state)));
        // The last argument is the data that FindItem and GetData work with: the line id here, the
        // state in column 1.
        view->InsertRow(i, 0, nameLabel, 0, line->lineId);
        view->InsertRow(i, 1, stateLabel, 0, line->state);
    }
    // The rows are new, so the selection has to be set again; without g_pLoginSpec the id is 0.
    SelectLine(g_pLoginSpec ? g_pLoginSpec->GetSelectedServer() : 0);
}

void IntroAndThreadDlg::SelectLine(std::int32_t lineId) {
    ShowCurrentLine(lineId);
    CHUDListView* view = m_ui.m_pListView;
    if (!view) return;
    CHUDListViewItem* row = view->FindItem(0, lineId);
    // An id that is not in the list falls back to the first cell, so that a filled list still has
    // a selected row.
    if (!row) row = view->GetCell(0, 0);
    view->SetSelectedRow(row);
}

void IntroAndThreadDlg::ShowCurrentLine(std::int32_t lineId) {
    // Stays empty when no row has the id, so the label is still rewritten and does not keep an old
    // name.
    CHUDString name;
    if (m_ui.m_pListView)
        if (CHUDListViewItem* row = m_ui.m_pListView->FindItem(0, lineId))
            if (auto* label = dynamic_cast<CHUDLabel*>(row->GetControl())) name = label->GetCaption();
    if (m_ui.m_pLblServerName)
        m_ui.m_pLblServerName->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_LINE_CURRENT_LINE"), name));
}

std::int32_t IntroAndThreadDlg::GetSelectedLineId() const {
    CHUDListViewItem* row = m_ui.m_pListView ? m_ui.m_pListView->GetSelectedRow() : nullptr;
    return row ? row->GetData() : 0;
}

bool IntroAndThreadDlg::HasSelectedLine() const {
    return m_ui.m_pListView && m_ui.m_pListView->GetSelectedRow();
}

std::int32_t IntroAndThreadDlg::CanEnterSelectedLine() const {
    return g_pLoginSpec ? g_pLoginSpec->GetServerLine(GetSelectedLineId()) : 0;
}

void IntroAndThreadDlg::OnSelectedRow(CHUDItemEventArgs* args) {
    auto* cell = args ? static_cast<CHUDListViewItem*>(args->item) : nullptr;
    if (!cell || !m_ui.m_pListView) return;
    CHUDListViewItem* head = m_ui.m_pListView->GetItem(cell->GetRowKey(), 0);
    ShowCurrentLine(head ? head->GetData() : 0);
}
