/*
 * Lists the players reported as close for a quest, page by page, with buttons and a menu to
 * whisper, team up, add a friend or view the selected one. ShowForQuest opens the dialog and sends
 * the request; the report comes back through OnMessage, ReadReport turns it into entries_, and
 * FillPage draws the rows of page_. Sorting works on entries_ as a whole and then returns to the
 * first page. Redrawing removes the selection, so the action buttons stay disabled until a row is
 * selected again.
 */
#include "GuiInterfaces/players/DlgClosePlayers.h"

#include <algorithm>
#include <limits>

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTextBuilder.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/MergeSort.h"
#include "scene/WorldObjectMgr.h"
#include "services/text/TextConversion.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/ShellMessages.h"

DlgClosePlayers* g_pDlgClosePlayers = nullptr;

namespace {

constexpr const char* kDlgClosePlayersFile = "GuiInterfaces/DlgClosePlayers";
constexpr const char* kMenuFile = "MenuClosePlayers.xml";
constexpr std::uint32_t kCellFormat = 2312;
constexpr int kFontDefault = 10000;
// Header ids count up from here: header 5102 is column 2.
constexpr int kHeaderFirst = 5100;
constexpr int kTeamColumn = 4;
// Largest 32-bit value, used as the distance of a character without a known position so that it
// sorts behind the others.
constexpr std::uint32_t kNotFound = std::numeric_limits<std::uint32_t>::max();
// PlayerRecord attribute of the fight value shown as the attack column.
constexpr int kAttackAttribute = 178;

std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    StringToWide(utf8, out, true);
    return out;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    WideToString(text, out, true);
    return out;
}

// Returns false for a null object, without an engine client or when the query fails; out may be
// used only after true.
bool PositionOf(engine::HOBJECT object, engine::LTVector& out) {
    return object && g_pLTClient && g_pLTClient->QueryObjectPosition(object, &out) == engine::LT_OK;
}

} // namespace

DlgClosePlayers::DlgClosePlayers() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgClosePlayers = this;
    for (std::uint32_t id : {kMsgReport, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgClosePlayers::OnMessage));
}

// Undoes the subscriptions and frees what the dialog owns: the timer, the list rows and the menu.
DlgClosePlayers::~DlgClosePlayers() {
    for (std::uint32_t id : {kMsgReport, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    if (refreshTimer_) {
        // The timer list still points to the timer, so it is taken out before it is deleted.
        IntervalTimerList::Instance().Remove(refreshTimer_);
        delete refreshTimer_;
        refreshTimer_ = nullptr;
    }
    if (m_ui.m_pLstv) {
        // The list is detached from the menu before the menu is deleted below, so it keeps no
        // pointer to it.
        m_ui.m_pLstv->SetPopupMenu(nullptr);
        m_ui.m_pLstv->DeleteAllRows(true);
    }
    delete m_pMenu;
    m_pMenu = nullptr;
    if (g_pDlgClosePlayers == this) g_pDlgClosePlayers = nullptr;
}

// Loads the menu, binds controls and events, and leaves the dialog hidden until ShowForQuest opens
// it. The menu comes first because the list receives it further down.
int DlgClosePlayers::OnInitDialog() {
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    if (m_pMenu) m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &DlgClosePlayers::OnMenuItem);

    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgClosePlayers_Lstv", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTeam, "DlgClosePlayers_BtnTeam", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnView, "DlgClosePlayers_BtnWatch", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnWhisper, "DlgClosePlayers_BtnChat", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnFriend, "DlgClosePlayers_BtnFriend", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnNext, "DlgClosePlayers_BtnNext", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPrev, "DlgClosePlayers_BtnPrev", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPage, "DlgClosePlayers_Lbl", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRefresh, "DlgClosePlayers_BtnRe", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicClose, "DlgClosePlayers_PicClose", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgClosePlayers_BtnClose", kDlgClosePlayersFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgClosePlayers_Rbl", kDlgClosePlayersFile);

    m_ui.m_pLstv->SetPopupMenu(m_pMenu);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgClosePlayers::OnSelected);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::HeaderClicked, &DlgClosePlayers::OnHeader);
    m_ui.m_pBtnTeam->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnTeam);
    m_ui.m_pBtnView->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnView);
    m_ui.m_pBtnWhisper->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnWhisper);
    m_ui.m_pBtnFriend->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnFriend);
    m_ui.m_pBtnNext->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnNext);
    m_ui.m_pBtnPrev->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnPrev);
    m_ui.m_pBtnRefresh->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnRefresh);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgClosePlayers::OnClose);
    Show(0);
    m_ui.m_pRbl->Show(0);
    // No row is selected yet, and the actions need one.
    EnableActions(0);
    UpdatePaging();
    return 1;
}

// Puts back the general caption and hides the quest text that an earlier ShowForQuest may have
// left. With sortByDistance_ set, the next report is ordered by distance.
void DlgClosePlayers::OnShow() {
    CHUDDialog::OnShow();
    SetCaption(GetHUDString("IDS_DLGCLOSEPLAYERS_CAPTION"));
    if (m_ui.m_pRbl) m_ui.m_pRbl->Show(0);
    sortByDistance_ = 1;
}

void DlgClosePlayers::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

// Opens the dialog for a mission and asks the server for the players. For an unknown mission the
// general caption stays and the request is sent all the same.
void DlgClosePlayers::ShowForQuest(std::int32_t missionId) {
    // Comes first because OnShow resets the caption and hides the quest text; run later, it would
    // undo the lines below.
    Show(1);
    const MissionTemplate* mission = g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(missionId) : nullptr;
    if (mission && m_ui.m_pRbl) {
        SetCaption(mission->name.c_str());
        m_ui.m_pRbl->Show(1);
        // The markup is appended, so the text of an earlier quest has to be removed first.
        m_ui.m_pRbl->Clear();
        RichTextBuilder builder;
        builder.AddTextW(GetHUDString("IDS_DLGCLOSEPLAYERS_QUEST_LBL_HEAD"), 0xFFFF0000u, kFontDefault);
        builder.AddText(mission->name, 0xFFFFFF00u, kFontDefault);
        builder.AddTextW(GetHUDString("IDS_DLGCLOSEPLAYERS_QUEST_LBL_TAIL"), 0xFFFF0000u, kFontDefault);
        std::string markup;
        builder.TakeDocument(markup);
        m_ui.m_pRbl->AppendMarkup(markup);
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgRequest);
    if (message) {
        message->PutBits(static_cast<std::uint32_t>(missionId), 32);
        SendToServer(message, 0);
    }
    // Kept for OnRefresh, which repeats the request with the same mission.
    missionId_ = missionId;
}

int DlgClosePlayers::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgReport) {
        if (reader) ReadReport(*reader);
        return 1;
    }
    if (messageId == kMsgLogout) {
        // The entries belong to the session that has ended, so they are dropped before the dialog
        // is hidden.
        Clear();
        EnableActions(0);
        Show(0);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------------
// The report

void DlgClosePlayers::ReadReport(engine::MessageReader& r) {
    const std::uint32_t count = r.TakeBits(32);
    // Each player is a 64-bit id: a count the rest of the message cannot hold stops the report, and the
    // list keeps what it showed.
    const std::size_t left = r.BitSize() > r.Tell() ? r.BitSize() - r.Tell() : 0;
    // The count is widened before the multiplication: 67108864 * 64 is 4294967296, which would
    // wrap to 0 in 32 bits and pass the test. A count of 3 needs 192 bits.
    if (r.Overrun() || static_cast<std::uint64_t>(count) * 64 > left) return;
    entries_.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t id = r.TakeBits64(64);
        const PlayerRecord* record =
            g_pServerObjectMgr ? g_pServerObjectMgr->GetPlayerRecord(static_cast<std::uint32_t>(id), 0) : nullptr;
        // A player without a record has nothing to show and is left out, so the list can be
        // shorter than count. The id has been read by then, so the next one is still found at its
        // place.
        if (!record) continue;
        ClosePlayerEntry entry;
        entry.playerId = id;
        // The low 32 bits are the character id used for records, scene objects and row data;
        // playerId keeps the full value.
        entry.characterId = static_cast<std::uint32_t>(id);
        entry.profession = record->Attr(PlayerRecord::kProfession);
        entry.level = record->Attr(PlayerRecord::kLevel);
        entry.attack = record->Attr(kAttackAttribute);
        entry.name = Wide(record->name);
        entry.gangName = Wide(record->gangName);
        entries_.push_back(std::move(entry));
    }
    if (sortByDistance_) SortByDistance();
    // The old page number may lie beyond the end of the new list.
    page_ = 0;
    FillPage();
    UpdatePaging();
}

// Orders the entries by their distance from the local player. When that position is not known,
// they keep the order of the report.
void DlgClosePlayers::SortByDistance() {
    engine::LTVector here;
    if (!g_pLTClient || !PositionOf(g_pLTClient->GetLocalPlayerObject(), here)) return;
    // The distances are taken once, so that the order cannot change while the sort runs; characters the
    // scene does not know go last.
    for (ClosePlayerEntry& entry : entries_) {
        engine::LTVector there;
        const engine::HOBJECT object = g_pWorldObjectMgr ? g_pWorldObjectMgr->GetObjectById(entry.characterId) : 0;
        if (!PositionOf(object, there)) {
            entry.distance = kNotFound;
            continue;
        }
        const double dx = static_cast<double>(there.x) - here.x;
        const double dz = static_cast<double>(there.z) - here.z;
        // Height is ignored, and the square is kept because it sorts the same without a root:
        // offsets of 3 and 4 give 25.
        const double squared = dx * dx + dz * dz;
        // The cast needs a value that fits 32 bits, so far ones are capped at 4294967294, one
        // below kNotFound. They still come before characters without a position.
        entry.distance = squared >= kNotFound - 1.0 ? kNotFound - 1 : static_cast<std::uint32_t>(squared);
    }
    // This id asks for the distance order. SortByHeader reads the same id as the team column (5100
    // + 4) and uses a comparison of its own there.
    platform::MergeSort(entries_, GetClosePlayerOrder(5104));
}

// Sorts by the clicked column and turns the order round on every second click. Headers outside the
// columns, or without a comparison, change nothing.
void DlgClosePlayers::SortByHeader(int headerId) {
    const int column = headerId - kHeaderFirst;
    if (column < 0 || column >= kColumns) return;
    ClosePlayerBefore before;
    if (column == kTeamColumn)
        before = [](const ClosePlayerEntry& a, const ClosePlayerEntry& b) { return a.TeamValue() < b.TeamValue(); };
    else
        before = GetClosePlayerOrder(headerId);
    if (!before) return;
    platform::MergeSort(entries_, before);
    // The flag is 1 when the last click left this column in the order of its comparison. First
    // click: flag 0, sorted, flag becomes 1. Second click: flag 1, sorted and reversed, flag
    // becomes 0.
    const std::uint8_t wasDescending = columnOrder_[column];
    // Clearing the other columns makes each of them start again with its plain order. The old flag
    // was saved above because this clears it too.
    std::fill(std::begin(columnOrder_), std::end(columnOrder_), 0);
    if (wasDescending) std::reverse(entries_.begin(), entries_.end());
    columnOrder_[column] = wasDescending ? 0 : 1;
    page_ = 0;
    FillPage();
    UpdatePaging();
}

// ---------------------------------------------------------------------------------------------------
// The page

int DlgClosePlayers::GetPageCount() const {
    // Rounds up, so a partly filled last page counts: with ten rows a page, 21 entries give (21 +
    // 9) / 10 = 3. An empty list gives 0.
    return static_cast<int>((entries_.size() + kPageRows - 1) / kPageRows);
}

// Rebuilds the rows from the part of entries_ that belongs to page_. Callers set page_ first and
// call UpdatePaging afterwards.
void DlgClosePlayers::FillPage() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    view->DeleteAllRows(true);
    const std::size_t first = static_cast<std::size_t>(page_) * kPageRows;
    for (std::size_t i = first; i < entries_.size() && i < first + kPageRows; ++i) {
        const ClosePlayerEntry& entry = entries_[i];
        // Taken once before the first cell is inserted, so that the six cells of an entry share
        // one row.
        const int row = view->GetRowCount();
        auto label = [&](int column, const CHUDString& text) {
            CHUDLabel* cell = CHUDListView::AddCellLabel(view, column, text, kCellFormat);
            view->InsertRow(row, column, cell, 0, static_cast<std::int32_t>(entry.characterId));
        };
        // RunAction reads the player's name from the first cell of the row, so column 0 has to
        // stay a label with the plain name.
        label(0, entry.name);
        CHUDPicture* picture = CHUDListView::AddCellPicture(view, GetProfessionPictureMiniId(entry.profession));
        picture->SetTips(GetProfessionName(entry.profession), 1);
        view->InsertRow(row, 1, picture, 0, static_cast<std::int32_t>(entry.characterId));
        CHUDString text;
        label(2, FormatHUDStringInt(text, "IDS_INTVAL_FMT", entry.attack));
        label(3, FormatHUDStringInt(text, "IDS_INTVAL_FMT", entry.level));
        // A team value of 0 means no team and is shown as words instead of a number.
        if (entry.TeamValue() == 0)
            text = GetHUDString("IDS_DLGCLOSEPLAYERS_NOTEAM");
        else
            FormatHUDStringValue(text, "IDS_INTVAL_FMT", entry.TeamValue());
        label(4, text);
        label(5, entry.gangName);
    }
    // The selected row was deleted with the old rows.
    EnableActions(0);
}

void DlgClosePlayers::UpdatePaging() {
    const int pages = GetPageCount();
    CHUDString text;
    // page_ counts from 0, the label from 1.
    if (m_ui.m_pLblPage) m_ui.m_pLblPage->SetCaption(FormatHUDStringValue(text, "IDS_INTVAL_FMT", page_ + 1));
    if (!m_ui.m_pBtnPrev || !m_ui.m_pBtnNext) return;
    // Needs its own case: with no pages, page_ + 1 is 1 and differs from 0, so the test below
    // would enable the next button.
    if (pages == 0) {
        m_ui.m_pBtnPrev->Enable(0);
        m_ui.m_pBtnNext->Enable(0);
        return;
    }
    m_ui.m_pBtnPrev->Enable(page_ != 0 ? 1 : 0);
    m_ui.m_pBtnNext->Enable(page_ + 1 != pages ? 1 : 0);
}

// Also called from logout, when controls may not be bound, hence the null test on each button.
void DlgClosePlayers::EnableActions(int flag) {
    for (CHUDButton* button : {m_ui.m_pBtnTeam, m_ui.m_pBtnView, m_ui.m_pBtnWhisper, m_ui.m_pBtnFriend})
        if (button) button->Enable(flag);
}

void DlgClosePlayers::Clear() {
    if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
    entries_.clear();
}

// ---------------------------------------------------------------------------------------------------
// Actions

void DlgClosePlayers::RunAction(int action) {
    CHUDListViewItem* head = m_ui.m_pLstv ? m_ui.m_pLstv->GetSelectedRow() : nullptr;
    if (!head) return;
    auto* label = dynamic_cast<CHUDLabel*>(head->GetControl());
    if (!label) return;
    const std::wstring& name = label->GetCaption();
    switch (action) {
        case kWhisper:
            ChatManager::Instance().WhisperTo(name, true);
            break;
        case kTeam:
            // Team and friend use the same request and differ in its code, 1 here and 257 below.
            // The name goes out as UTF-8.
            RequestSocietyAction(1, Utf8(name), 0, std::string());
            break;
        case kFriend:
            RequestSocietyAction(257, Utf8(name), 0, std::string());
            break;
        case kView:
            DlgPlayerView::RequestObserve(Utf8(name));
            break;
        default:
            break;
    }
}

void DlgClosePlayers::OnSelected(CHUDItemEventArgs*) {
    EnableActions(1);
}

void DlgClosePlayers::OnHeader(CHUDValueEventArgs* args) {
    if (args) SortByHeader(args->value);
}

void DlgClosePlayers::OnMenuItem(CHUDMenuEventArgs* args) {
    // The menu's item ids are used directly as action codes, so the ids in the menu layout have to
    // match kWhisper, kTeam, kFriend and kView. Others are ignored.
    if (args) RunAction(args->itemId);
}

void DlgClosePlayers::OnTeam(CHUDEventArgs*) {
    RunAction(kTeam);
}

void DlgClosePlayers::OnView(CHUDEventArgs*) {
    RunAction(kView);
}

void DlgClosePlayers::OnWhisper(CHUDEventArgs*) {
    RunAction(kWhisper);
}

void DlgClosePlayers::OnFriend(CHUDEventArgs*) {
    RunAction(kFriend);
}

void DlgClosePlayers::OnNext(CHUDEventArgs*) {
    // On the last page, and on an empty list where the page count is 0, the page stays as it is.
    if (page_ + 1 >= GetPageCount()) return;
    ++page_;
    FillPage();
    UpdatePaging();
}

void DlgClosePlayers::OnPrev(CHUDEventArgs*) {
    if (page_ <= 0) return;
    --page_;
    FillPage();
    UpdatePaging();
}

// Asks for the players of the same mission again and locks the button for kRefreshLockMs, so
// repeated clicks do not each send a request.
void DlgClosePlayers::OnRefresh(CHUDEventArgs*) {
    // The timer is created on the first refresh and reused later; the destructor removes and
    // deletes it.
    if (!refreshTimer_) {
        refreshTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgClosePlayers::OnRefreshTimer), kRefreshLockMs);
        IntervalTimerList::Instance().Add(refreshTimer_);
    }
    refreshTimer_->oneShot = true;
    refreshTimer_->SetPeriod(kRefreshLockMs);
    refreshTimer_->Start(true);
    // Disabled after the timer has started and before the message is made, so the button comes
    // back through OnRefreshTimer even when no message could be sent.
    if (m_ui.m_pBtnRefresh) m_ui.m_pBtnRefresh->Enable(0);
    MessageWriterHolder message = NewGameMessage(6, kMsgRequest);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(missionId_), 32);
    SendToServer(message, 0);
}

// Ends the lock that OnRefresh set, whether or not a report has arrived by then.
void DlgClosePlayers::OnRefreshTimer(IntervalTimer*) {
    if (m_ui.m_pBtnRefresh) m_ui.m_pBtnRefresh->Enable(1);
}

void DlgClosePlayers::OnClose(CHUDEventArgs*) {
    // Only hides the dialog; entries_ and missionId_ are kept.
    Show(0);
}
