/*
 * Shows a paged, sortable list of gangs fetched over the web, with a menu and a join button for
 * the selected one. OnShow, the page buttons, the filter and the headers change the page, the
 * sorting or the filter and then call StartQuery, which turns them into a URL and starts a fetch.
 * Update polls through Collect, which fills the rows and switches the page buttons by the answer's
 * totals. OnSelected keeps the row's gang id and leader name for the base and join requests.
 * Hiding the dialog drops a running fetch and the selected id.
 */
#include "GuiInterfaces/gang/DlgGangInquire.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGangInquire* g_pDlgGangInquire = nullptr;

namespace {

constexpr const char* kDlgGangInquireFile = "GuiInterfaces/DlgGangInquire";
constexpr const char* kMenuFile = "MenuGangInquire.xml";
constexpr std::uint32_t kCellFormat = CHUDTextBlock::kAlignCenter | CHUDTextBlock::kAlignMiddle | CHUDTextBlock::kClip;
constexpr int kTitleItem = 0;
constexpr int kEnterBaseItem = 6;
constexpr std::uint32_t kDlgGangInquireMessages[] = {DlgGangInquire::kMsgLogout, DlgGangInquire::kMsgShow,
                                       DlgGangInquire::kMsgMemberNotify};

// A missing player record counts as false, so joining stays off until the player is known to have
// gang id 0.
bool LocalPlayerWithoutGang() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return local && local->Attr(PlayerRecord::kGangId) == 0;
}

std::wstring Decimal(std::int32_t value) {
    return platform::FormatWide(L"%d", value);
}

// Takes null because messages are subscribed in the constructor, before OnInitDialog has bound the
// controls.
void SwitchOn(CHUDWindow* window, bool on) {
    if (window) window->Enable(on ? 1 : 0);
}

} // namespace

DlgGangInquire::DlgGangInquire() : CHUDDialog(nullptr, -1, HUD_RECT()), query_(std::make_unique<WebQuery>()) {
    g_pDlgGangInquire = this;
    for (std::uint32_t id : kDlgGangInquireMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGangInquire::OnMessage));
}

DlgGangInquire::~DlgGangInquire() {
    for (std::uint32_t id : kDlgGangInquireMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A fetch still running is stopped and joined before the dialog's state goes away.
    query_->Cancel();
    // The list must let go of the menu before it is deleted, or it would hold a pointer to freed
    // memory. The dialog deletes the menu itself, as OnInitDialog loads it from its own file.
    if (m_ui.m_pLstv) m_ui.m_pLstv->SetPopupMenu(nullptr);
    delete m_pMenu;
    m_pMenu = nullptr;
    if (g_pDlgGangInquire == this) g_pDlgGangInquire = nullptr;
}

int DlgGangInquire::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnEnter, "DlgGang_Inquire_BtnEnter", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPrev, "DlgGang_Inquire_BtnPrev", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnNext, "DlgGang_Inquire_BtnNext", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pPageLabel, "DlgGang_Inquire_Lbl", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGang_Inquire_BtnHelp", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGang_Inquire_BtnClose", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPicture, m_ui.m_pPicChkFiltrateBG, "DlgGang_Inquire_PicChkFiltrateBG", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkFiltrate, "DlgGang_Inquire_ChkFiltrate", kDlgGangInquireFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgGang_Inquire_Lstv", kDlgGangInquireFile);
    m_pMenu = CHUDWidgetFactory_Instance().LoadMenu(kMenuFile);
    if (!m_pMenu) {
        BindDialogControl<CHUDMenu>(this, "", "m_pMenu", kDlgGangInquireFile, __LINE__);
        return 0;
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnJoinGuild, "DlgGang_Inquire_Btn", kDlgGangInquireFile);

    m_ui.m_pBtnEnter->BindNativeEvent(this, HUDEvent::Click, &DlgGangInquire::OnEnterBase);
    m_ui.m_pBtnEnter->Enable(0);
    m_ui.m_pBtnPrev->BindNativeEvent(this, HUDEvent::Click, &DlgGangInquire::OnPrev);
    m_ui.m_pBtnNext->BindNativeEvent(this, HUDEvent::Click, &DlgGangInquire::OnNext);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangInquire::OnClose);
    m_ui.m_pChkFiltrate->BindNativeEvent(this, HUDEvent::Checked, &DlgGangInquire::OnFilter);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::HeaderClicked, &DlgGangInquire::OnHeader);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::SelectedItem, &DlgGangInquire::OnSelected);
    m_pMenu->BindNativeEvent(this, HUDEvent::MenuItem, &DlgGangInquire::OnMenuItem);
    m_pMenu->EnableItemByID(kEnterBaseItem, 0);
    m_ui.m_pLstv->SetPopupMenu(m_pMenu);
    m_ui.m_pBtnJoinGuild->BindNativeEvent(this, HUDEvent::Click, &DlgGangInquire::OnJoin);
    return 1;
}

int DlgGangInquire::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgLogout:
            Show(0);
            return 1;
        case kMsgShow: {
            if (!reader) return 1;
            const bool show = reader->TakeBits(32) != 0;
            // The flag is read first and used only if the message was not cut; a refused message
            // leaves the dialog shown or hidden as it was.
            if (!RefuseCutMessage(*reader, messageId, "DlgGangInquire")) Show(show ? 1 : 0);
            return 1;
        }
        case kMsgMemberNotify:
            // A change of membership can turn the join button on or off for the selected row. With
            // no row selected it is left as it is.
            if (selectedGangId_ != 0 && g_pServerObjectMgr && g_pServerObjectMgr->GetLocalPlayerRecord())
                UpdateJoinButton();
            return 1;
        default:
            return 0;
    }
}

void DlgGangInquire::OnShow() {
    CHUDDialog::OnShow();
    page_ = 0;
    ShowPageLabel();
    // Each showing starts on the first page, sorted by column 2, the level, with flag 0; the other
    // columns hold 1. A first click on the level header therefore flips its flag to 1, while a
    // click on another header starts that column with 1.
    sortColumn_ = 2;
    for (std::uint32_t& flag : descending_) flag = 1;
    descending_[2] = 0;
    SwitchOn(m_ui.m_pBtnJoinGuild, false);
    StartQuery();
}

void DlgGangInquire::OnHide() {
    CHUDDialog::OnHide();
    selectedGangId_ = 0;
    SwitchOn(m_ui.m_pBtnEnter, false);
    // Nobody reads a hidden list: a fetch still running is dropped, so the next showing asks afresh.
    query_->Cancel();
    RequestGuiControl(2, kWindowId);
}

void DlgGangInquire::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    Collect();
}

bool DlgGangInquire::IsFetching() const {
    return query_->IsFetching();
}

void DlgGangInquire::ShowPageLabel() {
    if (m_ui.m_pPageLabel) m_ui.m_pPageLabel->SetCaption(Decimal(page_ + 1));
}

void DlgGangInquire::StartQuery() {
    // Both stay off until Collect has an answer's totals to judge by, since the number of pages is
    // unknown before.
    SwitchOn(m_ui.m_pBtnPrev, false);
    SwitchOn(m_ui.m_pBtnNext, false);
    totals_ = GangInquireTotals();
    const int filter = m_ui.m_pChkFiltrate && m_ui.m_pChkFiltrate->GetCheck() ? 1 : 0;
    // The page goes out counted from 0 and the column from 1. The second page by level with flag 0
    // and the filter checked sends 1, 3, 0, 1.
    url_ = WebRootUrl(platform::FormatNarrow(kPage, page_, sortColumn_ + 1, descending_[sortColumn_] ? 1 : 0, filter));
    if (url_.empty()) return;
    if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
    // One fetch at a time: the running one delivers the rows of the query it was started with.
    if (query_->IsFetching()) return;
    query_->Start(url_);
}

void DlgGangInquire::Collect() {
    WebQueryResult result;
    if (!query_->Poll(result)) return;
    // A failed or unreadable answer leaves the list empty and both page buttons off.
    if (!result.parsed) return;
    totals_ = ReadGangInquireTotals(result.answer);
    FillRows(ReadGangInquireRows(result.answer));
    if (totals_.limit > 0) {
        // Rounds up: 45 gangs at 20 a page give (45 + 19) / 20 = 3 pages, so page 1 has a next one
        // (2 < 3) and page 2 has none. The sum is taken in 64 bits so that a large count cannot
        // overflow, and the limit test above keeps out a division by zero.
        const std::int64_t pages = (static_cast<std::int64_t>(totals_.count) + totals_.limit - 1) / totals_.limit;
        // Only a page before the last has a next one (none for an empty answer or a page past the end).
        SwitchOn(m_ui.m_pBtnNext, static_cast<std::int64_t>(totals_.page) + 1 < pages);
        SwitchOn(m_ui.m_pBtnPrev, totals_.page != 0);
    }
}

void DlgGangInquire::FillRows(const std::vector<GangInquireRow>& rows) {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    for (const GangInquireRow& row : rows) {
        // Taken once before the cells go in, so the cells of one gang share a row key.
        const int key = view->GetRowCount();
        // The order of the cells is relied on elsewhere: OnSelected and RunMenuItem read the
        // leader's name from column 1, and OnShow sorts by column 2 as the level.
        const CHUDString cells[kColumns] = {
            platform::Utf8ToWide(row.name), platform::Utf8ToWide(row.leaderName), Decimal(row.level),
            Decimal(row.memberCount),
            row.demesneName.empty() ? GetHUDString("IDS_NULL") : platform::Utf8ToWide(row.demesneName)};
        for (int column = 0; column < kColumns; ++column) {
            CHUDLabel* label = CHUDListView::AddCellLabel(view, column, cells[column], kCellFormat);
            // Only the first cell carries the gang id; OnSelected reads it back from the row's
            // head.
            view->InsertRow(key, column, label, 0, column == 0 ? row.guildId : 0);
        }
    }
}

void DlgGangInquire::SortByHeader(int headerId) {
    // Header ids start at kHeaderIdBase, so base + 2 is column 2. A header outside the sortable
    // columns starts no query.
    const int column = headerId - CHUDListView::kHeaderIdBase;
    if (column < 0 || column >= kSortColumns) return;
    if (column == sortColumn_) {
        descending_[column] = descending_[column] ? 0 : 1;
    } else {
        sortColumn_ = column;
        // Resetting the flags, the new column's among them, makes a newly chosen column start with
        // 1 whatever it had before. With level at 0, a click on column 0 and then on level again
        // sorts level with 1. The page is kept.
        for (std::uint32_t& flag : descending_) flag = 1;
    }
    StartQuery();
}

void DlgGangInquire::UpdateJoinButton() {
    SwitchOn(m_ui.m_pBtnJoinGuild, LocalPlayerWithoutGang());
}

void DlgGangInquire::OnSelected(CHUDItemEventArgs* args) {
    auto* head = args ? static_cast<CHUDListViewItem*>(args->item) : nullptr;
    if (!head) return;
    CHUDListViewItem* leaderCell = CHUDListViewItem::GetNext(head, 1);
    const auto* leader = leaderCell ? dynamic_cast<CHUDLabel*>(leaderCell->GetControl()) : nullptr;
    // A row without a leader label gives an empty name, which makes OnJoin do nothing.
    const std::wstring name = leader ? leader->GetCaption() : std::wstring();
    if (m_pMenu) {
        if (CHUDMenuItem* title = m_pMenu->FindItemByID(kTitleItem)) {
            // Item 0 serves as the menu's heading with the leader's name and is disabled so that
            // it cannot be chosen.
            m_pMenu->SetItemCaption(title, name);
            m_pMenu->EnableItem(title, 0);
        }
    }
    // The id is kept for entering the base, the name for joining: the join request names the
    // leader, not the gang.
    selectedGangId_ = head->GetData();
    UpdateJoinButton();
    joinTarget_ = platform::WideToUtf8(name);
}

void DlgGangInquire::RunMenuItem(int itemId) {
    // Works on the row selected now, not on joinTarget_. Without a row or its leader label no item
    // runs, entering the base included.
    CHUDListViewItem* head = m_ui.m_pLstv ? m_ui.m_pLstv->GetSelectedRow() : nullptr;
    if (!head) return;
    CHUDListViewItem* leaderCell = CHUDListViewItem::GetNext(head, 1);
    const auto* leader = leaderCell ? dynamic_cast<CHUDLabel*>(leaderCell->GetControl()) : nullptr;
    if (!leader) return;
    const std::wstring& name = leader->GetCaption();
    switch (itemId) {
        case 1:
            ChatManager::Instance().WhisperTo(name, true);
            break;
        case 2:
            RequestSocietyAction(1, platform::WideToUtf8(name), 0, std::string());
            break;
        case 3:
            RequestSocietyAction(257, platform::WideToUtf8(name), 0, std::string());
            break;
        case 4:
            RequestSocietyAction(1617, platform::WideToUtf8(name), 0, std::string());
            break;
        case 5:
            CopyToClipboard(name);
            break;
        case kEnterBaseItem:
            // The menu passes no event arguments here, so OnEnterBase must work without its
            // parameter.
            OnEnterBase(nullptr);
            break;
        default:
            break;
    }
}

void DlgGangInquire::OnJoin(CHUDEventArgs*) {
    if (joinTarget_.empty()) return;
    RequestSocietyAction(kJoinGang, joinTarget_, 0, std::string());
}

void DlgGangInquire::OnEnterBase(CHUDEventArgs*) {
    MessageWriterHolder message = NewGameMessage(6, kMsgEnterBase);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(selectedGangId_), 32);
    SendToServer(message, 0);
}

void DlgGangInquire::OnPrev(CHUDEventArgs*) {
    // While a fetch runs the page stays put, or the label would show a page other than the one
    // being fetched.
    if (query_->IsFetching()) return;
    // The lower bound is kept by the button, which Collect switches on only for an answer whose
    // page is not 0.
    --page_;
    ShowPageLabel();
    StartQuery();
}

void DlgGangInquire::OnNext(CHUDEventArgs*) {
    if (query_->IsFetching()) return;
    ++page_;
    ShowPageLabel();
    StartQuery();
}

void DlgGangInquire::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgGangInquire::OnFilter(CHUDEventArgs*) {
    // The filter can change how many gangs are listed, so the old page number might lie past the
    // end of the new result.
    page_ = 0;
    ShowPageLabel();
    StartQuery();
}

void DlgGangInquire::OnHeader(CHUDValueEventArgs* args) {
    if (args) SortByHeader(args->value);
}

void DlgGangInquire::OnMenuItem(CHUDMenuEventArgs* args) {
    if (args) RunMenuItem(args->itemId);
}
