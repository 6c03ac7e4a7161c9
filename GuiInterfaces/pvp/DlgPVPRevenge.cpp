/*
 * Lists the revenge records held by g_pDAOPVPRevenge and asks the server to transport the player
 * to the place of one. OnMessage takes the server's messages: the list and notify messages fill
 * rows from the data layer's records, and the net-lag message brings the server time that decides
 * which transport buttons are enabled. A click, or a chat link through TransportByRecord, ends in
 * OnTransport, which keeps the record id in pending_ and sends the request at once or after a
 * confirmation. OnInitDialog has to bind the controls before rows are built, because the row
 * buttons copy two of them.
 */
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDAOPVPRevenge.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

// The constructor sets this and the destructor clears it.
DlgPVPRevenge* g_pDlgPVPRevenge = nullptr;

namespace {

// The constructor subscribes to this table and the destructor unsubscribes from the same one, so a
// message added here is covered at both ends. It also needs a case in OnMessage. kMsgTransmit is
// absent because the dialog only sends it.
constexpr std::uint32_t kDlgPVPRevengeMessages[] = {DlgPVPRevenge::kMsgList,        DlgPVPRevenge::kMsgNotify,
                                       DlgPVPRevenge::kMsgResult,      DlgPVPRevenge::kMsgNetLagInfo,
                                       DlgPVPRevenge::kMsgPlayerLogin, DlgPVPRevenge::kMsgPlayerLogout,
                                       DlgPVPRevenge::kMsgGangRights};
constexpr const char* kDlgPVPRevengeLogFile = "GuiInterfaces/DlgPVPRevenge";
constexpr int kGangPostAttr = 33;
constexpr std::uint32_t kCellFormat = 2312; // one line, centred
constexpr int kWorldScreen = 2;

// Gang posts whose members are transported without paying.
bool IsFreeGangPost(std::int32_t post) {
    // Posts 1, 2 and 7 to 14 match: 6 and 15 lead to the paid path, 7 and 14 to the free one.
    return post == 1 || post == 2 || (post >= 7 && post <= 14);
}

std::wstring Utf8(const std::string& text) {
    std::wstring wide;
    MultiByteToWide(text.c_str(), wide, true);
    return wide;
}

} // namespace

DlgPVPRevenge::DlgPVPRevenge() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPVPRevenge = this;
    // Each handler is bound to this object, so the destructor must remove them all before the
    // object goes away.
    for (std::uint32_t id : kDlgPVPRevengeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPVPRevenge::OnMessage));
}

DlgPVPRevenge::~DlgPVPRevenge() {
    for (std::uint32_t id : kDlgPVPRevengeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The check keeps the pointer of another instance that was created before this one is
    // destroyed.
    if (g_pDlgPVPRevenge == this) g_pDlgPVPRevenge = nullptr;
}

int DlgPVPRevenge::OnInitDialog() {
    // The bindings come first because the steps below dereference these members without a null
    // check.
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgPVPRevenge_Lstv", kDlgPVPRevengeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTransport, "DlgPVPRevenge_BtnTransport", kDlgPVPRevengeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtn, "DlgPVPRevenge_Btn", kDlgPVPRevengeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgPVPRevenge_BtnHelp", kDlgPVPRevengeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgPVPRevenge_BtnClose", kDlgPVPRevengeLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLblCD, "DlgPVPRevenge_LblCD", kDlgPVPRevengeLogFile);
    RegisterListRowComparators(*m_ui.m_pLstv, SortedList::PvpRevenge);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgPVPRevenge::OnClose);
    // The two template buttons only lend their looks to the rows' buttons.
    m_ui.m_pBtnTransport->Show(0);
    m_ui.m_pBtn->Show(0);
    // The same text serves as caption and time format until OnTransportResult puts the cool-down
    // format in its place.
    const CHUDString& valid = GetHUDString("IDS_DLG_PVPREVENGE_VALID");
    m_ui.m_pLblCD->SetCaption(valid);
    m_ui.m_pLblCD->SetTimeFormat(valid);
    m_ui.m_pLblCD->Show(0);
    CHUDDialog::Show(0);
    return 1;
}

void DlgPVPRevenge::OnShow() {
    UpdateTransportButtons();
}

// Builds a row's button as a child of the list's inner window, copying style, colours, font and
// size from a template button. The caller gives it its data, its click handler and its cell.
CHUDButton* DlgPVPRevenge::MakeRowButton(const CHUDButton* model, const char* captionKey) {
    CHUDListView* view = m_ui.m_pLstv;
    auto* button = new CHUDButton(view->GetLVWindow(), -1, HUD_RECT());
    button->SetSplitStyle(model->GetSplitStyle());
    button->SetBGStyle(model->GetBGStyle());
    button->SetFontStyle(model->GetFontStyle());
    button->SetColorStyle(model->GetColorStyle());
    button->SetSize(model->GetSize());
    // The text goes in as an argument and not as the format, so a percent sign in a translation is
    // shown as it is.
    button->SetCaption(platform::FormatWide(L"%s", GetHUDString(captionKey)));
    return button;
}

// Fills the seven cells, columns 0 to 6, of one row. All are inserted under the same rowKey, which
// is what makes them one row, so the key must not belong to a row already in the list.
void DlgPVPRevenge::AddRow(const RevengeRecord& record, int rowKey) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    // Adds a text cell that shows the text and carries a number beside it. Other methods work with
    // the number: UpdateTransportButtons and AddNewest read the kill time from the time cell,
    // never from its formatted text.
    auto label = [&](int column, const CHUDString& text, std::int32_t value) {
        CHUDLabel* cell = CHUDListView::AddCellLabel(view, column, text, kCellFormat);
        cell->SetWindowData(value); // the user value the time column sorts by
        view->InsertRow(rowKey, column, cell, 0, value);
    };
    label(0, Utf8(record.firstName), record.firstId);
    CHUDButton* observe = MakeRowButton(m_ui.m_pBtn, "IDS_DLG_RANK_OBSERVER");
    // OnObserve gets the name back from the window name, so it is stored here as the record has
    // it, without the wide conversion used for the label.
    observe->SetWindowName(record.secondName);
    observe->BindNativeEvent(this, HUDEvent::Click, &DlgPVPRevenge::OnObserve);
    view->InsertRow(rowKey, kColumnObserve, observe, 0, 0);
    label(2, Utf8(record.secondName), record.secondId);
    label(3, Utf8(record.placeName), record.placeId);
    CHUDString when;
    FormatDateYMDHMS(when, record.time);
    label(kColumnTime, when, record.time);
    // Lines count from 1; another number names no line a kill can be on, so the cell stays empty.
    label(5, record.line >= 1 ? platform::FormatWide(GetHUDString("IDS_DLG_SOCIALITY_LINE"), record.line) : CHUDString(),
          record.line);
    CHUDButton* transport = MakeRowButton(m_ui.m_pBtnTransport, "IDS_DLGPVPREVENGE_TRANSPORT");
    // The record id is stored twice: on the button, where OnTransport reads it, and in the cell
    // below, where FindTransportButton searches for it. The two must stay equal.
    transport->SetWindowData(record.recordId);
    transport->BindNativeEvent(this, HUDEvent::Click, &DlgPVPRevenge::OnTransportClick);
    view->InsertRow(rowKey, kColumnTransport, transport, 0, record.recordId);
}

void DlgPVPRevenge::RebuildList() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view || !g_pDAOPVPRevenge) return;
    // The old rows go first, so the list holds just what the data layer has now and no record
    // appears twice.
    view->DeleteAllRows(true);
    const auto& records = g_pDAOPVPRevenge->GetRecords();
    // Walks from the last record to the first, as the data layer appends new ones at the end.
    // nextRowKey_ is not reset by a rebuild, so keys of deleted rows are not used again.
    for (auto it = records.rbegin(); it != records.rend(); ++it) AddRow(*it, nextRowKey_++);
    view->SortByColumn(kColumnTime);
}

// Adds the data layer's last record as a row. With replace equal to 1 the row with the oldest kill
// time is removed first, so the number of rows stays the same; with another value the list grows.
void DlgPVPRevenge::AddNewest(std::uint32_t replace) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view || !g_pDAOPVPRevenge || g_pDAOPVPRevenge->GetRecords().empty()) return;
    if (replace == 1 && view->GetRowCount() > 0) {
        CHUDListViewItem* oldest = nullptr;
        for (int i = 0; i < view->GetRowCount(); ++i) {
            CHUDListViewItem* cell = view->GetCell(i, kColumnTime);
            // The strict comparison keeps the first row found when times are equal. With times
            // 120, 90 and 100 the row of 90 is chosen.
            if (cell && (!oldest || cell->GetData() < oldest->GetData())) oldest = cell;
        }
        // The loop finds cells by position, while GetItem looks them up by row key, so the key
        // leads from the time cell to the row's first cell.
        if (oldest) view->DeleteRow(view->GetItem(oldest->GetRowKey(), 0), true);
    }
    const int key = nextRowKey_++;
    AddRow(g_pDAOPVPRevenge->GetRecords().back(), key);
    // The button is enabled without looking at the server time; the next UpdateTransportButtons
    // decides by the time again.
    if (CHUDListViewItem* cell = view->GetItem(key, kColumnTransport))
        if (cell->GetControl()) cell->GetControl()->Enable(1);
    view->SortByColumn(kColumnTime);
}

CHUDButton* DlgPVPRevenge::FindTransportButton(std::int32_t recordId) const {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return nullptr;
    for (int i = 0; i < view->GetRowCount(); ++i) {
        CHUDListViewItem* cell = view->GetCell(i, kColumnTransport);
        // The result is also null when the cell with this id holds a control that is not a
        // CHUDButton.
        if (cell && cell->GetData() == recordId) return dynamic_cast<CHUDButton*>(cell->GetControl());
    }
    return nullptr;
}

void DlgPVPRevenge::UpdateTransportButtons() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    // Collects whether at least one row is still open, which decides below whether the timer label
    // is shown.
    bool any = false;
    for (int i = 0; i < view->GetRowCount(); ++i) {
        CHUDListViewItem* time = view->GetCell(i, kColumnTime);
        CHUDListViewItem* cell = view->GetCell(i, kColumnTransport);
        // A row lacking its time cell, transport cell or button is passed over and does not count
        // as open.
        if (!time || !cell || !cell->GetControl()) continue;
        // Widened: a time near the top of the range must not wrap past the server time.
        const bool open = static_cast<std::int64_t>(time->GetData()) + kTransportWindow >= serverTime_;
        // The last second is included: a kill at 1000 can be used up to server time 1300 and is
        // closed at 1301. serverTime_ is 0 until the first net-lag message.
        cell->GetControl()->Enable(open ? 1 : 0);
        any = any || open;
    }
    if (m_ui.m_pLblCD) m_ui.m_pLblCD->Show(any ? 1 : 0);
}

void DlgPVPRevenge::OnTransportResult(std::int32_t recordId, std::int32_t result) {
    // Only result 0 starts the 120-second cool-down, and only while the record still has a row.
    if (result != 0 || !m_ui.m_pLblCD || !FindTransportButton(recordId)) return;
    m_ui.m_pLblCD->SetTimeFormat(GetHUDString("IDS_DLG_PVPREVENGE_COOL_TIME_FMT"));
    m_ui.m_pLblCD->SetTime(kCoolDownSeconds);
}

void DlgPVPRevenge::TransportByRecord(std::int32_t recordId) {
    if (CHUDButton* button = FindTransportButton(recordId)) OnTransport(button);
}

void DlgPVPRevenge::OnTransportClick(CHUDEventArgs* args) {
    // The cast gives null for missing arguments, a missing sender or a sender of another type, and
    // the click is then ignored.
    if (auto* button = dynamic_cast<CHUDButton*>(args ? args->sender : nullptr)) OnTransport(button);
}

void DlgPVPRevenge::OnTransport(CHUDButton* button) {
    // Kept in a member because the confirmation box answers later, in OnConfirmOk or
    // OnConfirmCancel, which are not given the record id.
    pending_ = button->GetWindowData();
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a local player record the post is unknown, and the request takes the path with the
    // fee prompt.
    if (player && IsFreeGangPost(player->Attr(kGangPostAttr))) {
        SendTransmit(pending_);
        pending_ = 0;
        return;
    }
    CHUDString fee;
    FormatCurrency(fee, kCurrencySilver, g_pDAOPVPRevenge ? g_pDAOPVPRevenge->GetTransportCost() : 0, 0);
    TZorMessageBox_Confirm(this, &DlgPVPRevenge::OnConfirmOk, &DlgPVPRevenge::OnConfirmCancel, CHUDString(),
                           platform::FormatWide(GetHUDString("IDS_DLG_PVPREVENGE_PROMPT_FMT"), fee),
                           CHUDInput_Instance().FindScreen(kWorldScreen));
}

void DlgPVPRevenge::OnConfirmOk(TZorMessageBox*) {
    // 0 means that no request is waiting, which is why each path sets pending_ back to 0 when it
    // is done.
    if (pending_ != 0) SendTransmit(pending_);
    pending_ = 0;
}

void DlgPVPRevenge::OnConfirmCancel(TZorMessageBox*) {
    pending_ = 0;
}

void DlgPVPRevenge::SendTransmit(std::int32_t recordId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgTransmit);
    if (!message) return;
    // The id is sent as its plain 32 bits; the cast keeps the bit pattern that OnMessage turns
    // back into a signed number.
    message->PutBits(static_cast<std::uint32_t>(recordId), 32);
    SendToServer(message, 1);
}

void DlgPVPRevenge::OnObserve(CHUDEventArgs* args) {
    CHUDWindow* button = args ? args->sender : nullptr;
    // A button without a name requests nothing.
    if (button && !button->GetWindowName().empty()) DlgPlayerView::RequestObserve(button->GetWindowName());
}

void DlgPVPRevenge::OnClose(CHUDEventArgs*) {
    Show(0);
}

// Returns 1 for each message it knows, even when the content is dropped, and 0 for the rest.
int DlgPVPRevenge::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgPVPRevenge")) return 1;
    switch (messageId) {
        case kMsgList:
            // The rows come from the data layer's records and not from the reader, so the data
            // layer must have taken in the message before this runs.
            RebuildList();
            return 1;
        case kMsgNotify: {
            if (!reader) return 1;
            // The replace flag, then the record the data layer appended: taken only when it is whole, new to
            // the list and the one the data layer holds last.
            const std::uint32_t replace = reader->TakeBits(32);
            // The id is the only part of the record used here. The reads after it throw their
            // values away but must follow the order of the fields, so that Overrun tells whether
            // the whole record arrived.
            const auto recordId = static_cast<std::int32_t>(reader->TakeBits(32));
            reader->TakeBits(32);
            reader->TakeBits(32);
            reader->TakeString();
            reader->TakeBits(32);
            reader->TakeString();
            reader->TakeBits(32);
            reader->TakeString();
            reader->TakeBits(32);
            reader->TakeBits(32);
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgPVPRevenge: a revenge notice cut short was refused");
                return 1;
            }
            if (FindTransportButton(recordId)) {
                CHUDManager_Instance().ConsolePrint(
                    platform::FormatNarrow("DlgPVPRevenge: record %d is listed already; the notice was refused",
                                           recordId).c_str());
                return 1;
            }
            if (!g_pDAOPVPRevenge || g_pDAOPVPRevenge->GetRecords().empty() ||
                g_pDAOPVPRevenge->GetRecords().back().recordId != recordId)
                return 1;
            AddNewest(replace);
            return 1;
        }
        case kMsgResult: {
            if (!reader) return 1;
            const auto recordId = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto result = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            OnTransportResult(recordId, result);
            return 1;
        }
        case kMsgNetLagInfo: {
            if (!reader) return 1;
            // The first field is skipped; the second is the server time. It is stored only after
            // the overrun check, so a short message leaves the old time in place.
            reader->TakeBits(32);
            const auto time = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            serverTime_ = time;
            // A hidden dialog only stores the time, as OnShow brings the buttons up to date when
            // it opens.
            if (IsVisible()) UpdateTransportButtons();
            return 1;
        }
        case kMsgPlayerLogin:
            return 1;
        case kMsgPlayerLogout:
            // The next session starts without the time of this one.
            serverTime_ = 0;
            Show(0);
            return 1;
        case kMsgGangRights:
            UpdateTransportButtons();
            return 1;
        default:
            return 0;
    }
}
