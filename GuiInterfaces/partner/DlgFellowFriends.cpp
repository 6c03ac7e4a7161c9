/*
 * Shows a paged, sorted list of the local player and those friends who have partner data, docked
 * to the partner window's right edge. Data layer messages drive it: some rebuild ids_, the full
 * set of listed characters, while the others just call Refill, which sorts ids_ again and
 * recreates the rows of the current page. Each row carries its character id as item data, which is
 * how a press is turned into a character and how the selection is found again after a redraw.
 * Dragging or pressing either window carries the other along.
 */
#include "GuiInterfaces/partner/DlgFellowFriends.h"

#include <algorithm>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDAORefine.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/hints/HintText.h"
#include "game/partner/FurnaceActions.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/CHUDRes.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgFellowFriends* g_pDlgFellowFriends = nullptr;

namespace {

constexpr const char* kDlgFellowFriendsFile = "GuiInterfaces\\DlgFellowFriends";
constexpr std::uint32_t kCellFormat = 2056;
constexpr int kIconSize = 2220;
// Entered in OnShow and left in OnHide, so the rule is active just while the list is shown.
constexpr std::int32_t kRule = 1027;
constexpr std::uint32_t kMsgCharStatus = 177;
constexpr std::uint32_t kMsgRefineState = 637;
constexpr std::uint32_t kMsgPartnerUpdate = 645;
// Shared by the constructor and destructor so that subscriptions and removals match. An id added
// here without its own case in OnMessage gets the default treatment, a plain Refill.
constexpr std::uint32_t kDlgFellowFriendsMessages[] = {kMsgRelation, kMsgCharStatus, kMsgRelationRemove, kMsgPartnerUpdate, kMsgFurnace,
                                       kMsgRefineState, kMsgProduct, kMsgLogout, kMsgBrief};

std::uint32_t LocalId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

// The name the list sorts and shows: the local player's own, a friend's as the sociality data keeps it.
std::string NameOf(std::uint32_t id) {
    // The local branch needs the player's record as well as a matching id. Without the record the
    // sociality data is tried, and an unknown character yields an empty name.
    if (const PlayerRecord* local = LocalRecord(); local && id == LocalId()) return local->name;
    const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->GetCharacterName(id) : nullptr;
    return person ? person->name : std::string();
}

// Style 0 means no icon: the picture is hidden instead of being given a background. StatusIcon and
// RefiningIcon return 0 for that purpose.
void SetIcon(CHUDPicture* picture, int style) {
    if (!picture) return;
    if (style == 0) {
        picture->Show(0);
        return;
    }
    picture->SetBGStyle(CHUDRes_Instance().GetBGStyle(style));
    picture->Show(1);
}

} // namespace

DlgFellowFriends::DlgFellowFriends() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFellowFriends = this;
    for (std::uint32_t id : kDlgFellowFriendsMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgFellowFriends::OnMessage));
    // The timer lives as long as the dialog and is registered once; OnRefresh merely restarts it.
    // Being one-shot, it re-enables the refresh button once per press.
    refreshTimer_ = new IntervalTimer(MakeTimerCallback(this, &DlgFellowFriends::OnRefreshTimer), kRefreshHoldMs);
    refreshTimer_->oneShot = true;
    IntervalTimerList::Instance().Add(refreshTimer_);
}

DlgFellowFriends::~DlgFellowFriends() {
    for (std::uint32_t id : kDlgFellowFriendsMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The timer must leave the shared list before it is deleted, or the list would keep a pointer
    // to freed memory.
    IntervalTimerList::Instance().Remove(refreshTimer_);
    delete refreshTimer_;
    refreshTimer_ = nullptr;
    if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
    if (g_pDlgFellowFriends == this) g_pDlgFellowFriends = nullptr;
}

int DlgFellowFriends::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgFellow_List_Lstv", kDlgFellowFriendsFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnNextPage, "DlgFellow_List_BtnPageDown", kDlgFellowFriendsFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPrevPage, "DlgFellow_List_BtnPageUp", kDlgFellowFriendsFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblPage, "DlgFellow_List_LblPage", kDlgFellowFriendsFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRefresh, "DlgFellow_List_BtnRefresh", kDlgFellowFriendsFile);
    m_ui.m_pLstv->BindNativeEvent(this, HUDEvent::RowPressed, &DlgFellowFriends::OnRowPressed);
    m_ui.m_pBtnNextPage->BindNativeEvent(this, HUDEvent::Click, &DlgFellowFriends::OnNextPage);
    m_ui.m_pBtnPrevPage->BindNativeEvent(this, HUDEvent::Click, &DlgFellowFriends::OnPrevPage);
    m_ui.m_pBtnRefresh->BindNativeEvent(this, HUDEvent::Click, &DlgFellowFriends::OnRefresh);
    // Page numbers are zero-based inside and one-based on screen, so "1" stands for page_ 0, as in
    // ChangePage.
    m_ui.m_pLblPage->SetCaption(L"1");
    return 1;
}

// Takes its place from the partner window's current rectangle before the base class shows it, so
// it does not appear at an old position first. It then asks the server for fresh briefs; ids_
// keeps its earlier contents until a message rebuilds it.
void DlgFellowFriends::OnShow() {
    if (g_pDlgFellow) {
        const HUD_RECT& r = g_pDlgFellow->GetRect();
        SetPos(r.pos.x + r.size.width, r.pos.y);
    }
    CHUDDialog::OnShow();
    EnterRule(kRule);
    SendBriefRequest();
}

void DlgFellowFriends::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(kRule);
}

// Only kMsgPartnerUpdate and kMsgBrief collect the ids anew. The other refreshing messages redraw
// the known ids, so a character missing from ids_ does not appear through them.
int DlgFellowFriends::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgLogout:
        page_ = 0;
        if (m_ui.m_pLstv) m_ui.m_pLstv->DeleteAllRows(true);
        ids_.clear();
        return 1;
    case kMsgRelationRemove: {
        if (!reader) return 1;
        // The first 64 bits are skipped to reach the 32-bit relation flags. Bit value 2 decides:
        // flags of 3 cause a redraw, flags of 1 do not. The overrun test keeps a truncated message
        // from being acted on. The redraw drops the row because Refill leaves out ids for which
        // FindFriend finds no person.
        reader->TakeBits64(64);
        const std::uint32_t relation = reader->TakeBits(32);
        if (!reader->Overrun() && (relation & 2) != 0) Refill();
        return 1;
    }
    case kMsgPartnerUpdate:
        // The list is rebuilt from the data layer's partner records; a record it did not take changes nothing.
        if (RefuseCutIntake(messageId, "DlgFellowFriends")) return 1;
        RebuildIds();
        Refill();
        return 1;
    case kMsgBrief:
        RebuildIds();
        Refill();
        return 1;
    case kMsgCharStatus:
        if (RefuseCutIntake(messageId, "DlgFellowFriends")) return 1;
        Refill();
        return 1;
    default:
        Refill();
        return 1;
    }
}

// Merges two sources: the brief is written first, then a full partner record, if there is one,
// overwrites all three fields. With neither, it returns false and leaves out untouched, so the
// caller's initial values remain.
bool DlgFellowFriends::GetSummary(std::uint32_t characterId, Summary& out) {
    bool found = false;
    if (const PartnerBrief* brief = g_pDaoFellow ? g_pDaoFellow->GetFellowSlot(characterId) : nullptr) {
        out = {brief->level, brief->status, brief->refiningState};
        found = true;
    }
    if (const PartnerRecord* record = g_pDaoFellow ? g_pDaoFellow->GetFellow(characterId) : nullptr) {
        // The local player is marked unconditionally; for others the mark depends on the refine
        // data. RefiningState receives it together with the refine record, which may be null.
        const bool marked = characterId == LocalId() || (g_pDaoFellowRefine && g_pDaoFellowRefine->IsRefining(characterId));
        out.level = record->level;
        out.status = record->status;
        out.refining = FurnaceActions::RefiningState(
            g_pDaoFellowRefine ? g_pDaoFellowRefine->GetRefineRecord(characterId) : nullptr, marked);
        found = true;
    }
    return found;
}

// Status 1 to 4 maps to styles 2221 to 2224, so status 3 gives 2223. Status 0 gives 0, which
// SetIcon treats as hidden, and values outside the range, negative ones included, share style
// 2220.
int DlgFellowFriends::StatusIcon(std::int32_t status) {
    if (status == 0) return 0;
    return status >= 1 && status <= 4 ? 2220 + status : 2220;
}

// Follows the same scheme as StatusIcon: 0 hides the icon, 1 and 2 have their own styles, and
// other values fall back to 2220.
int DlgFellowFriends::RefiningIcon(std::int32_t refining) {
    if (refining == 0) return 0;
    return refining == 1 ? 2227 : refining == 2 ? 2228 : 2220;
}

// The local player is added once a player record exists, even before partner data has arrived;
// Refill withholds that row until then. A friend needs both the friend flag and a brief, so a full
// record alone does not bring one in. The order here is provisional, as SortIds rearranges it.
void DlgFellowFriends::RebuildIds() {
    ids_.clear();
    if (LocalRecord()) ids_.push_back(LocalId());
    if (!g_pSocialitySpec || !g_pDaoFellow) return;
    for (const auto& entry : g_pSocialitySpec->GetRelationMap())
        if ((entry.second.flags & CSocialitySpec::kFriend) && g_pDaoFellow->GetFellowSlot(entry.first))
            ids_.push_back(entry.first);
}

// Keys are gathered before sorting so that the comparator needs no data layer lookups. The sort is
// stable, so characters comparing equal keep their relative order from one refresh to the next and
// rows do not jump about.
void DlgFellowFriends::SortIds() {
    std::vector<std::pair<std::uint32_t, PartnerFriendSortKey>> keyed;
    keyed.reserve(ids_.size());
    for (std::uint32_t id : ids_) {
        Summary s;
        PartnerFriendSortKey key;
        key.hasSummary = GetSummary(id, s);
        // The key compares levels as unsigned, so a negative level would turn into a very large
        // one: -1 becomes 4294967295.
        key.level = static_cast<std::uint32_t>(s.level);
        key.name = NameOf(id);
        keyed.emplace_back(id, std::move(key));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return PartnerFriendBefore(a.second, b.second); });
    for (std::size_t i = 0; i < keyed.size(); ++i) ids_[i] = keyed[i].first;
}

// Rows are rebuilt from nothing each time, and sorting comes first because a changed level or name
// can move a character to another page.
void DlgFellowFriends::Refill() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    view->DeleteAllRows(true);
    SortIds();
    const int first = kPageRows * page_;
    int counter = 0;
    for (std::uint32_t id : ids_) {
        // Keeps the positions from first to first + kPageRows - 1. With a page of 10 rows, for
        // example, page_ 1 shows positions 10 to 19.
        if (counter < first || counter > first + kPageRows - 1) {
            ++counter;
            continue;
        }
        std::int32_t level = 0;
        std::string name;
        const PartnerRecord* record = g_pDaoFellow ? g_pDaoFellow->GetFellow(id) : nullptr;
        if (id == LocalId() && LocalRecord()) {
            // The local row needs the full partner record, as its level has no other source here.
            if (!record) continue;
            level = record->level;
            name = LocalRecord()->name;
        } else {
            const SocialityPerson* person = g_pSocialitySpec ? g_pSocialitySpec->FindFriend(id) : nullptr;
            const PartnerBrief* brief = g_pDaoFellow ? g_pDaoFellow->GetFellowSlot(id) : nullptr;
            // Once this test passes, a missing brief implies a record, which is why the next line
            // may dereference record without checking it.
            if (!person || (!brief && !record)) continue;
            level = brief ? brief->level : record->level;
            name = person->name;
        }
        ++counter;
        // Read before the first insertion so that all four cells go to the same row index; the
        // count changes once the row exists.
        const int row = view->GetRowCount();
        // Item data is signed while ids are unsigned. The cast round-trips: id 4294967295 is
        // stored as -1, and OnRowPressed converts it back to the same id.
        const auto data = static_cast<std::int32_t>(id);
        view->InsertRow(row, 0, CHUDListView::AddCellLabel(view, 0, platform::FormatWide(L"%d", level), kCellFormat),
                        0, data);
        view->InsertRow(row, 1, CHUDListView::AddCellLabel(view, 1, hints::Wide(name), kCellFormat), 0, data);
        Summary s;
        const bool known = GetSummary(id, s);
        CHUDPicture* status = CHUDListView::AddCellPicture(view, kIconSize);
        SetIcon(status, known ? StatusIcon(s.status) : 0);
        view->InsertRow(row, 2, status, 0, data);
        CHUDPicture* refining = CHUDListView::AddCellPicture(view, kIconSize);
        SetIcon(refining, known ? RefiningIcon(s.refining) : 0);
        view->InsertRow(row, 3, refining, 0, data);
    }
    m_ui.m_pBtnPrevPage->Enable(page_ == 0 ? 0 : 1);
    // The next button is enabled only if ids remain beyond this page. With 10 rows per page and 20
    // ids, page_ 1 gives 2 * 10 >= 20 and disables it; a 21st id would enable it.
    m_ui.m_pBtnNextPage->Enable(static_cast<std::size_t>(page_ + 1) * kPageRows >= ids_.size() ? 0 : 1);
    // Deleting the rows lost the highlight, so it is restored by id. A negative selected_ means no
    // choice yet. A character on another page is simply not found, and selected_ is kept for when
    // that page is drawn.
    if (CHUDListViewItem* cell = selected_ >= 0 ? view->FindItem(0, static_cast<std::int32_t>(selected_)) : nullptr)
        view->SetSelectedRow(cell);
}

// The id is stored before the view is checked, so a choice made while the row or the view does not
// exist still takes effect at the next Refill.
void DlgFellowFriends::SelectCharacter(std::uint32_t characterId) {
    selected_ = characterId;
    if (!m_ui.m_pLstv) return;
    if (CHUDListViewItem* cell = m_ui.m_pLstv->FindItem(0, static_cast<std::int32_t>(characterId)))
        m_ui.m_pLstv->SetSelectedRow(cell);
}

// Does no range check of its own; OnNextPage and OnPrevPage test the bounds before calling it.
void DlgFellowFriends::ChangePage(int page) {
    page_ = page;
    if (m_ui.m_pLblPage) m_ui.m_pLblPage->SetCaption(platform::FormatWide(L"%d", page_ + 1));
    Refill();
}

void DlgFellowFriends::OnNextPage(CHUDEventArgs*) {
    // Repeats the bound that Refill uses for the button, because ids_ may have been rebuilt or
    // cleared in the meantime.
    if (static_cast<std::size_t>(page_ + 1) * kPageRows >= ids_.size()) return;
    ChangePage(page_ + 1);
}

void DlgFellowFriends::OnPrevPage(CHUDEventArgs*) {
    if (page_ <= 0) return;
    ChangePage(page_ - 1);
}

// A press without an item, or on a row lacking its second cell, is ignored before any state
// changes. The character id comes from the pressed item's data.
void DlgFellowFriends::OnRowPressed(CHUDItemEventArgs* args) {
    auto* head = args ? static_cast<CHUDListViewItem*>(args->item) : nullptr;
    CHUDListViewItem* name = head ? CHUDListViewItem::GetNext(head, 1) : nullptr;
    if (!name) return;
    const auto id = static_cast<std::uint32_t>(head->GetData());
    selected_ = id;
    // The refining pages switch to the pressed character only while the property page is really on
    // screen. The selection and the visit message below do not depend on this.
    if (g_pDlgFellow && g_pDlgFellow->IsVisible() && g_pPnlFellowRefining && g_pPnlFellowRefining->IsVisibleInTree()) {
        g_pPnlFellowRefining->ViewCharacter(id);
        if (g_pPnlFellowRefiningPet) g_pPnlFellowRefiningPet->ViewCharacter(id);
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgVisit);
    if (!message) return;
    message->PutBits(id, 32);
    SendToServer(message, 0);
}

void DlgFellowFriends::SendBriefRequest() {
    MessageWriterHolder message = NewGameMessage(6, kMsgRequestBriefs);
    if (message) SendToServer(message, 0);
}

// Disabling the button limits how often briefs are requested: further presses return at the
// enabled test, without restarting the timer, until kRefreshHoldMs has passed and OnRefreshTimer
// enables it again.
void DlgFellowFriends::OnRefresh(CHUDEventArgs*) {
    if (m_ui.m_pBtnRefresh) {
        if (!m_ui.m_pBtnRefresh->IsEnable()) return;
        m_ui.m_pBtnRefresh->Enable(0);
    }
    refreshTimer_->SetPeriod(kRefreshHoldMs);
    refreshTimer_->Start(true);
    SendBriefRequest();
}

void DlgFellowFriends::OnRefreshTimer(IntervalTimer*) {
    if (m_ui.m_pBtnRefresh) m_ui.m_pBtnRefresh->Enable(1);
}

void DlgFellowFriends::SetPos(const HUD_POSITION& pos) {
    CHUDDialog::SetPos(pos);
    // Dragged with the left button: the partner window follows at the list's left, its side window at
    // the partner window's left.
    if ((GetState() & kLeftPressed) && g_pDlgFellow && g_pDlgFellow->IsVisible()) {
        // The qualified call bypasses DlgFellow::SetPos, whose job is to move this list, and so
        // keeps the follow movement one-way. With the list at x 700 and a partner window 300 wide,
        // that window goes to x 400.
        g_pDlgFellow->CHUDDialog::SetPos(HUD_POSITION(pos.x - g_pDlgFellow->GetSize().width, pos.y));
        // Comes after the move because the side window is placed relative to the partner window's
        // new position.
        if (g_pSideWindowRegistry) g_pSideWindowRegistry->PlaceLeftOf(g_pDlgFellow);
    }
}

void DlgFellowFriends::OnLeftButtonDown(CHUDMouseMsg& msg) {
    // The partner window comes up with the list, just below it: it is focused and raised first, then the
    // list again (the screen raised the list before this press reached it).
    CHUDDesktop* screen = GetDesktop();
    if (screen && g_pDlgFellow && g_pDlgFellow->IsVisible()) {
        screen->ActivateDialog(g_pDlgFellow);
        screen->ActivateDialog(this);
    }
    // The base class handles the press in either case, after the stacking order has been settled.
    CHUDDialog::OnLeftButtonDown(msg);
}
