/*
 * Shows a paged list of clans fetched from a web page and sends a join request for the selected
 * one. Showing the dialog or pressing a page button leads to Query, which empties the list,
 * switches the buttons off and starts a fetch. Update then polls through Collect, which adds the
 * rows and switches the page buttons on again. The fetch runs across frames, so page_ is the page
 * asked for while pages_ describes the last answer that could be read. Hiding the dialog cancels
 * the fetch.
 */
#include "GuiInterfaces/gang/DlgClanEasyJoin.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

DlgClanEasyJoin* g_pDlgClanEasyJoin = nullptr;

namespace {

constexpr const char* kDlgClanEasyJoinFile = "GuiInterfaces/DlgClanEasyJoin";
constexpr std::uint32_t kCellFormat = CHUDTextBlock::kAlignCenter | CHUDTextBlock::kClip; // 264
constexpr std::uint32_t kDlgClanEasyJoinMessages[] = {DlgClanEasyJoin::kMsgShow, DlgClanEasyJoin::kMsgLogin,
                                       DlgClanEasyJoin::kMsgLogout, DlgClanEasyJoin::kMsgEnterWorld};

std::wstring Decimal(std::int32_t value) {
    return platform::FormatWide(L"%d", value);
}

void SwitchOn(CHUDWindow* window, bool on) {
    if (window) window->Enable(on ? 1 : 0);
}

} // namespace

DlgClanEasyJoin::DlgClanEasyJoin() : CHUDDialog(nullptr, -1, HUD_RECT()), query_(std::make_unique<WebQuery>()) {
    g_pDlgClanEasyJoin = this;
    // The destructor walks the same id list to unsubscribe. An id subscribed outside the list
    // would keep a handler pointing to a destroyed dialog.
    for (std::uint32_t id : kDlgClanEasyJoinMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgClanEasyJoin::OnMessage));
}

DlgClanEasyJoin::~DlgClanEasyJoin() {
    for (std::uint32_t id : kDlgClanEasyJoinMessages) DataLayer_Instance().Unsubscribe(id, this);
    query_->Cancel();
    // Cleared only when it still points here, so destroying an older dialog does not wipe the
    // pointer to a newer one.
    if (g_pDlgClanEasyJoin == this) g_pDlgClanEasyJoin = nullptr;
}

int DlgClanEasyJoin::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgClan_Join_Lstv", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPrev, "DlgClan_Join_BtnPrev", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnNext, "DlgClan_Join_BtnNext", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnJoin, "DlgClan_Join_BtnJoin", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose2, "DlgClan_Join_BtnClose2", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgClan_Join_BtnClose", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLbl, "DlgClan_Join_Lbl", kDlgClanEasyJoinFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgClan_Join_BtnHelp", kDlgClanEasyJoinFile);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgClanEasyJoin::OnSelected);
    m_ui.m_pBtnPrev->BindNativeEvent(this, HUDEvent::Click, &DlgClanEasyJoin::OnPrev);
    m_ui.m_pBtnNext->BindNativeEvent(this, HUDEvent::Click, &DlgClanEasyJoin::OnNext);
    m_ui.m_pBtnJoin->BindNativeEvent(this, HUDEvent::Click, &DlgClanEasyJoin::OnJoin);
    // Both close buttons share one handler, which hides the dialog and so also drops a running
    // fetch through OnHide.
    m_ui.m_pBtnClose2->BindNativeEvent(this, HUDEvent::Click, &DlgClanEasyJoin::OnClose);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgClanEasyJoin::OnClose);
    BindDialogHelp(m_ui.m_pBtnHelp, m_ui.m_pBtnHelp);
    return 1;
}

int DlgClanEasyJoin::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgShow: {
            if (!reader) return 1;
            // The flag is read before the check for a cut message, but acted on only after it: a
            // refused message leaves the dialog shown or hidden as it was.
            const bool show = reader->TakeBits(32) != 0;
            if (!RefuseCutMessage(*reader, messageId, "DlgClanEasyJoin")) Show(show ? 1 : 0);
            return 1;
        }
        case kMsgLogin:
            return 1;
        case kMsgLogout:
        case kMsgEnterWorld:
            Show(0);
            return 1;
        default:
            return 0;
    }
}

void DlgClanEasyJoin::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

void DlgClanEasyJoin::Update() {
    // Polling stops while the dialog is hidden or not reached by the HUD walk; a finished answer
    // then waits for a later Update.
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    Collect();
}

void DlgClanEasyJoin::OnShow() {
    // The first page is asked for; the dialog's own show handling is left out.
    page_ = 0;
    Query(0);
}

void DlgClanEasyJoin::OnHide() {
    CHUDDialog::OnHide();
    // Nobody reads a hidden list: a fetch still running is dropped, so the next showing asks afresh.
    query_->Cancel();
    RequestGuiControl(2, kWindowId);
}

bool DlgClanEasyJoin::IsFetching() const {
    return query_->IsFetching();
}

void DlgClanEasyJoin::Query(int step) {
    // The index counts from 0 while the label counts from 1: page_ 2 is shown as 3 and asked for
    // as p=2. No range is checked here; the buttons limit the steps the player can take.
    page_ += step;
    SwitchOn(m_ui.m_pBtnPrev, false);
    SwitchOn(m_ui.m_pBtnNext, false);
    if (m_ui.m_pLbl) m_ui.m_pLbl->SetCaption(Decimal(page_ + 1));
    // Emptying the list takes the selection away, so joining stays off until OnSelected reports a
    // new one.
    SwitchOn(m_ui.m_pBtnJoin, false);
    if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
    const bool inWorld = g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord();
    // Without a local player record the address stays empty and no fetch starts, which leaves the
    // list empty and the buttons off.
    url_ = inWorld ? WebRootUrl(platform::FormatNarrow(kPage, 0, page_)) : std::string();
    // One fetch at a time: a page change during a fetch shows the running fetch's rows.
    if (url_.empty() || query_->IsFetching()) return;
    query_->Start(url_);
}

void DlgClanEasyJoin::Collect() {
    WebQueryResult result;
    // False means there is no finished answer to take, so the list and the buttons stay as Query
    // left them.
    if (!query_->Poll(result)) return;
    // A failed or unreadable answer adds no rows; the page buttons follow the last answer that carried them.
    if (result.parsed) {
        FillRows(ReadClanRows(result.answer));
        pages_ = ReadClanPages(result.answer);
    }
    // Only a page before the last has a next one (none for no pages or a page past the end).
    SwitchOn(m_ui.m_pBtnNext, static_cast<std::int64_t>(pages_.page) + 1 < pages_.amount);
    SwitchOn(m_ui.m_pBtnPrev, pages_.page != 0);
}

void DlgClanEasyJoin::FillRows(const std::vector<ClanRow>& rows) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    for (const ClanRow& row : rows) {
        // The count is taken once, before the first cell goes in, so that all the cells of a clan
        // share one row key. Rows are added after those already in the list.
        const int key = view->GetRowCount();
        const CHUDString cells[kColumns] = {platform::Utf8ToWide(row.clanName), Decimal(row.level),
                                            platform::Utf8ToWide(row.guildName), platform::Utf8ToWide(row.leaderName),
                                            Decimal(row.memberCount)};
        for (int column = 0; column < kColumns; ++column) {
            CHUDLabel* label = CHUDListView::AddCellLabel(view, column, cells[column], kCellFormat);
            // Only the cell in column 0 carries the clan id; the others carry 0. OnJoin reads the
            // id back from the selected row, so it has to stay on the first column.
            view->InsertRow(key, column, label, 0, column == 0 ? row.clanId : 0);
        }
    }
}

void DlgClanEasyJoin::OnSelected(CHUDItemEventArgs*) {
    SwitchOn(m_ui.m_pBtnJoin, true);
}

void DlgClanEasyJoin::OnJoin(CHUDEventArgs*) {
    CHUDListViewItem* head = m_ui.m_pLstv ? m_ui.m_pLstv->GetSelectedRow() : nullptr;
    // The selection may be gone by the time of the click, and without a row there is no clan id to
    // send.
    if (!head) return;
    RequestSocietyAction(kJoinClan, std::string(), head->GetData(), std::string());
}

void DlgClanEasyJoin::OnPrev(CHUDEventArgs*) {
    Query(-1);
}

void DlgClanEasyJoin::OnNext(CHUDEventArgs*) {
    Query(1);
}

void DlgClanEasyJoin::OnClose(CHUDEventArgs*) {
    Show(0);
}
