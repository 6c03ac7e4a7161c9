/*
 * Shows the gang's activities as a list of rows and follows the data layer's messages.
 * OnInitDialog binds the controls and subscribes OnMessage; from then on login requests the list,
 * a list notice rebuilds the rows from g_pGangSpec, a rights change updates the dispatch button
 * and logout empties everything. Rows come from the pool rows_: ClearRows gives them back and
 * TakePanel takes and inserts one. activities_ holds the records behind the rows.
 */
#include "GuiInterfaces/gang/DlgGangActivity.h"

#include <string>

#include "GuiInterfaces/activities/DlgActivityInfo.h"
#include "GuiInterfaces/activities/PanelGuideActivityItem.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/gang/DlgGangDispatch.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDSession.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGangActivity* g_pDlgGangActivity = nullptr;

namespace {

constexpr const char* kItemLayout = "DlgGuide_ActivityAssistant_Item.xml";
constexpr int kRowMargin = 4;
// Both subscribing and unsubscribing walk this table, so a new message needs an entry here as well
// as a case in OnMessage.
constexpr std::uint32_t kDlgGangActivityMessages[] = {DlgGangActivity::kMsgLogin,          DlgGangActivity::kMsgLogout,
                                       DlgGangActivity::kMsgNetLag,         DlgGangActivity::kMsgEnrollResponse,
                                       DlgGangActivity::kMsgNotifyList,     DlgGangActivity::kMsgRights};

template <class T>
T* Bind(CHUDWindow* owner, const char* name) {
    return BindDialogControl<T>(owner, name, nullptr, nullptr, 0);
}

} // namespace

DlgGangActivity::DlgGangActivity() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGangActivity = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
}

DlgGangActivity::~DlgGangActivity() {
    // subscribed_ is set only at the end of OnInitDialog, so a dialog whose controls did not bind
    // has nothing to unsubscribe.
    if (subscribed_)
        for (std::uint32_t id : kDlgGangActivityMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgGangActivity == this) g_pDlgGangActivity = nullptr;
}

// Returns 0 at the first missing control, before any subscription is made.
int DlgGangActivity::OnInitDialog() {
    if (!(m_ui.m_pBtnDispatch = Bind<CHUDButton>(this, "DlgGang_Activity_BtnDispatch"))) return 0;
    m_ui.m_pBtnDispatch->BindNativeEvent(this, HUDEvent::Click, &DlgGangActivity::OnDispatch);
    if (!(m_ui.m_pLblDate = Bind<CHUDLabel>(this, "DlgGang_Activity_LblDate"))) return 0;
    if (!(m_ui.m_pRblDesc = Bind<RichDocument>(this, "DlgGang_Activity_RblDesc"))) return 0;
    if (!(m_ui.m_pLstvList = Bind<CHUDListView>(this, "DlgGang_Activity_LstvList"))) return 0;
    if (!(m_ui.m_pBtnHelp = Bind<CHUDButton>(this, "DlgGang_Activity_BtnHelp"))) return 0;
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgGangActivity::OnHelp);
    if (!(m_ui.m_pBtnClose = Bind<CHUDButton>(this, "DlgGang_Activity_BtnClose"))) return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangActivity::OnClose);
    for (std::uint32_t id : kDlgGangActivityMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangActivity::OnMessage));
    subscribed_ = true;
    return 1;
}

void DlgGangActivity::OnShow() {
    // In place of the base hook: no show sound or event, only the leader's dispatch button.
    UpdateDispatchButton();
}

void DlgGangActivity::OnHide() {
    CHUDDialog::OnHide();
    // The dispatch window closes together with this one. The activity info window is shared, so it
    // closes only when its tag is the gang's, the one RebuildRows gives to the rows.
    if (g_pDlgGangDispatch && g_pDlgGangDispatch->IsVisible()) g_pDlgGangDispatch->Show(0);
    if (g_pDlgActivityInfo && g_pDlgActivityInfo->IsVisible() && g_pDlgActivityInfo->GetOwnerTag() == kGangOwnerTag)
        g_pDlgActivityInfo->Show(0);
}

// Without gang data the button is disabled, just as it is for a member without the leader's right.
void DlgGangActivity::UpdateDispatchButton() {
    if (m_ui.m_pBtnDispatch)
        m_ui.m_pBtnDispatch->Enable(g_pGangSpec && g_pGangSpec->HasGangRight(kLeaderRight) ? 1 : 0);
}

// Returns 1 for every message it knows, even when the content is absent or too short to use, and 0
// for the rest.
int DlgGangActivity::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogin:
        // A refused login message stops here: no list is requested and the window stays as it is.
        if (RefuseCutIntake(messageId, "DlgGangActivity")) return 1;
        if (g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord()) RequestList();
        Show(0);
        return 1;
    case kMsgLogout:
        ClearRows();
        activities_.clear();
        Show(0);
        return 1;
    case kMsgNetLag: {
        if (!reader) return 1;
        // The first 32 bits are skipped and the next 32 are the time. The overrun test comes after
        // both reads and before the value is used, so a short message leaves the old date
        // standing.
        reader->TakeBits(32);
        const std::uint32_t time = reader->TakeBits(32);
        if (reader->Overrun()) return 1;
        std::wstring text;
        if (m_ui.m_pLblDate) m_ui.m_pLblDate->SetCaption(FormatDateMDHM(text, static_cast<std::int32_t>(time)));
        return 1;
    }
    case kMsgEnrollResponse:
        // Both fields are read and dropped; nothing in the window changes.
        if (reader) {
            reader->TakeBits(32);
            reader->TakeBits(32);
        }
        return 1;
    case kMsgNotifyList:
        // The message itself is not read: the rows show whatever g_pGangSpec holds at this moment,
        // so it must have the new list by then.
        RebuildRows();
        return 1;
    case kMsgRights:
        UpdateDispatchButton();
        return 1;
    default:
        return 0;
    }
}

// Sends the local player's id and returns without waiting; the rows change only when a list notice
// arrives. Without a local player, or if the message cannot be made, nothing is sent.
void DlgGangActivity::RequestList() {
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetLocalPlayerRecord()) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgActivityList);
    if (!message) return;
    message->PutBits(g_pServerObjectMgr->GetLocalPlayerId(), 32);
    SendToServer(message, 0);
}

void DlgGangActivity::ClearRows() {
    rows_.SetList(m_ui.m_pLstvList);
    rows_.Release();
}

// Takes a panel from the pool, inserts it as the given row and returns it, or null when there is
// no list or no panel.
PanelGuideActivityItem* DlgGangActivity::TakePanel(int row) {
    CHUDListView* view = m_ui.m_pLstvList;
    if (!view) return nullptr;
    rows_.SetList(view);
    PanelGuideActivityItem* panel = rows_.Take([view](CHUDWindow* parent) {
        PanelGuideActivityItem* made = CreateActivityItemPanel(kItemLayout, parent);
        // The row's layout is the guide book's timetable row, wider than this list's one column: it takes
        // the column's width less the list's margin.
        const int column = view->GetColumnCount() > 0 ? view->GetColumnInfo(0).width : 0;
        if (made && column > kRowMargin) made->SetSize(column - kRowMargin, made->GetSize().height);
        return made;
    });
    if (!panel) return nullptr; // the layout did not load: the row is left out
    // A pooled panel may still carry the activities of its last use, so it is emptied before it is
    // shown.
    panel->Reset();
    panel->Show(1);
    view->InsertRow(row, 0, panel, 0, 0);
    return panel;
}

void DlgGangActivity::RebuildRows() {
    if (g_pGangSpec)
        activities_ = g_pGangSpec->GetGangActivityList();
    else
        activities_.clear();
    ClearRows();
    int row = 0;
    // By reference, because AddActivity gets the record's address: the element in activities_
    // outlives the loop, a copy would not.
    for (const ActivityRecord& record : activities_) {
        PanelGuideActivityItem* panel = TakePanel(row);
        // row counts only inserted panels, so a panel that fails leaves no gap, and row numbers
        // can then differ from positions in activities_.
        if (!panel) continue;
        ++row;
        const auto start = static_cast<std::uint32_t>(record.startTime);
        // The row covers the time from start to start plus duration: 1000 with a duration of 3600
        // gives 1000 to 4600.
        panel->SetHour(start, start + static_cast<std::uint32_t>(record.duration));
        panel->AddActivity(&record);
        panel->SetOwnerTag(kGangOwnerTag);
    }
}

// Looks in column 0, where TakePanel puts the panel. Null without a list or cell, or when the cell
// holds another kind of control.
PanelGuideActivityItem* DlgGangActivity::GetRow(int row) const {
    if (!m_ui.m_pLstvList) return nullptr;
    CHUDListViewItem* cell = m_ui.m_pLstvList->GetCell(row, 0);
    return cell ? dynamic_cast<PanelGuideActivityItem*>(cell->GetControl()) : nullptr;
}

// Only asks the dispatch dialog to request its list; this window does not show it itself.
void DlgGangActivity::OnDispatch(CHUDEventArgs*) {
    if (g_pDlgGangDispatch) g_pDlgGangDispatch->RequestReleaseList();
}

void DlgGangActivity::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(m_ui.m_pBtnHelp);
}

void DlgGangActivity::OnClose(CHUDEventArgs*) {
    Show(0);
}
