/*
 * Runs the trump synthesis window: three exclusive pages (innate, spell, avatar) beside one paged
 * list of trumps. OnCreate builds the pages, and OnInitDialog binds the controls and subscribes to
 * the data-layer messages that open, close and refresh the window. The list is held as positions
 * in list_. Together with page_ and kind_ it decides what the rows show, so a change to any of the
 * three must be followed by a redraw of the rows. OnShow starts from a clean first page, and
 * OnHide empties the pages again and gives back what OnShow took.
 */
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpItem.h"
#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"
#include "GuiInterfaces/trumps/PanelTrumpSpellSynthesize.h"
#include "GuiInterfaces/trumps/PnlTrumpAvatarSynthesize.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCommon.h"
#include "game/items/ItemLocations.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/RefuseCutMessage.h"

// Set by the constructor and cleared by the destructor, so it is null while no dialog exists.
DlgTrumpSynthesize* g_pDlgTrumpSynthesize = nullptr;

namespace {

constexpr const char* kDlgTrumpSynthesizeFile = "GuiInterfaces\\DlgTrumpSynthesize";
constexpr const char* kInnateLayout = "DlgTrumpSynthesize_Innate.xml";
constexpr const char* kSpellLayout = "DlgTrumpSynthesize_Spell.xml";
constexpr const char* kAvatarLayout = "DlgTrumpSynthesize_Avatar.xml";
// Subscribing and unsubscribing both walk this table, which keeps them matched. An id added here
// also needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgTrumpSynthesizeMessages[] = {DlgTrumpSynthesize::kMsgShow, DlgTrumpSynthesize::kMsgItemUpdate,
                                       DlgTrumpSynthesize::kMsgTrumpUpdate, DlgTrumpSynthesize::kMsgGotoMap,
                                       DlgTrumpSynthesize::kMsgLogout};
// The list rows have consecutive control ids in the layout: row 0 is 30007, row 2 is 30009.
constexpr int kFirstRowId = 30007;
constexpr std::uint8_t kGuiHidden = 2;

void LogMissing(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgTrumpSynthesizeFile, line).c_str());
}

} // namespace

DlgTrumpSynthesize::DlgTrumpSynthesize() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpSynthesize = this;
}

DlgTrumpSynthesize::~DlgTrumpSynthesize() {
    // subscribed_ is set only once OnInitDialog has subscribed to the whole table, so a dialog
    // whose set-up stopped early has nothing to take back.
    if (subscribed_)
        for (std::uint32_t id : kDlgTrumpSynthesizeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The comparison keeps a dying older instance from clearing the pointer of a newer one.
    if (g_pDlgTrumpSynthesize == this) g_pDlgTrumpSynthesize = nullptr;
}

// Stops at the first page that can't be built and returns 0, so the pages after it are never
// created. The methods that reach all three pages therefore test each pointer.
int DlgTrumpSynthesize::OnCreate() {
    m_pPanelInnate = CreatePanelFromLayout<PanelTrumpInnateSynthesize>(kInnateLayout, this);
    if (!m_pPanelInnate) {
        LogMissing("m_pPanelInnate", 65);
        return 0;
    }
    m_pPanelSpell = CreatePanelFromLayout<PanelTrumpSpellSynthesize>(kSpellLayout, this);
    if (!m_pPanelSpell) {
        LogMissing("m_pPanelSpell", 68);
        return 0;
    }
    m_pPnlAvatar = CreatePanelFromLayout<PnlTrumpAvatarSynthesize>(kAvatarLayout, this);
    if (!m_pPnlAvatar) {
        LogMissing("m_pPnlAvatar", 71);
        return 0;
    }
    return 1;
}

int DlgTrumpSynthesize::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadInnate, "DlgTrumpSynthesize_RadInnate", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadSpell, "DlgTrumpSynthesize_RadSpell", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.m_pRadAvatar, "DlgTrumpSynthesize_RadAvatar", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgTrumpSynthesize_BtnHelp", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgTrumpSynthesize_BtnClose", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPageUp, "DlgTrumpSynthesize_BtnPageUp", kDlgTrumpSynthesizeFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnPageDown, "DlgTrumpSynthesize_BtnPageDown", kDlgTrumpSynthesizeFile);
    for (int i = 0; i < kRows; ++i) {
        // The cast gives null both for a missing id and for a control of another type, so either
        // one fails the set-up.
        m_ui.m_pTpiTrump[i] = dynamic_cast<HUDTrumpItem*>(FindWindowByID(kFirstRowId + i));
        if (!m_ui.m_pTpiTrump[i]) {
            LogMissing("m_ui.m_pTpiTrump[i]", 111);
            return 0;
        }
    }
    for (CHUDRadioButton* tab : {m_ui.m_pRadInnate, m_ui.m_pRadSpell, m_ui.m_pRadAvatar})
        tab->BindNativeEvent(this, HUDEvent::Checked, &DlgTrumpSynthesize::OnTab);
    m_ui.m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesize::OnHelp);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesize::OnClose);
    m_ui.m_pBtnPageUp->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesize::OnPageUp);
    m_ui.m_pBtnPageDown->BindNativeEvent(this, HUDEvent::Click, &DlgTrumpSynthesize::OnPageDown);
    // Subscribing comes after the row lookups, so a missing row returns 0 before any message can
    // arrive for this dialog.
    for (std::uint32_t id : kDlgTrumpSynthesizeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTrumpSynthesize::OnMessage));
    subscribed_ = true;
    return 1;
}

void DlgTrumpSynthesize::ResetPages() {
    if (m_pPanelInnate) m_pPanelInnate->Reset();
    if (m_pPanelSpell) m_pPanelSpell->Reset();
    if (m_pPnlAvatar) m_pPnlAvatar->Reset();
}

void DlgTrumpSynthesize::ReloadPages() {
    if (m_pPanelInnate) m_pPanelInnate->ReloadCards();
    if (m_pPanelSpell) m_pPanelSpell->ReloadCards();
    if (m_pPnlAvatar) m_pPnlAvatar->Refresh();
}

void DlgTrumpSynthesize::ShowPages(bool innate, bool spell, bool avatar) {
    if (m_pPanelInnate) m_pPanelInnate->Show(innate ? 1 : 0);
    if (m_pPanelSpell) m_pPanelSpell->Show(spell ? 1 : 0);
    if (m_pPnlAvatar) m_pPnlAvatar->Show(avatar ? 1 : 0);
}

// The order matters. page_ and kind_ are reset before RefreshTrumpList because the rows are filled
// from them. SetBusy sets the paging buttons from the list of the previous showing, and the
// refresh at the end corrects them.
void DlgTrumpSynthesize::OnShow() {
    CHUDDialog::OnShow();
    EnterRule(kRule);
    page_ = 0;
    ResetPages();
    SetBusy(false);
    if (m_ui.m_pRadInnate) m_ui.m_pRadInnate->SetCheck(1);
    ShowPages(true, false, false);
    kind_ = 0;
    if (m_pPanelInnate) m_pPanelInnate->ShowStoredExp();
    if (m_pPanelSpell) m_pPanelSpell->ShowStoredExp();
    if (m_pPnlAvatar) m_pPnlAvatar->ShowStoredExp();
    RefreshTrumpList();
}

void DlgTrumpSynthesize::OnHide() {
    CHUDDialog::OnHide();
    // The two check dialogs are windows of their own and would otherwise stay open over a
    // synthesis whose cards are about to be cleared.
    if (g_pDlgTrumpSynthesizeSpellCheck && g_pDlgTrumpSynthesizeSpellCheck->IsVisible())
        g_pDlgTrumpSynthesizeSpellCheck->Show(0);
    if (g_pDlgTrumpSynthesizeInnateCheck && g_pDlgTrumpSynthesizeInnateCheck->IsVisible())
        g_pDlgTrumpSynthesizeInnateCheck->Show(0);
    ResetPages();
    SetBusy(false);
    ForgetPendingUnequips();
    RequestGuiControl(kGuiHidden, kGuiControlId);
    // Pairs with EnterRule in OnShow.
    LeaveRule(kRule);
}

// Returns 1 for each id it knows, even when the reader is null or the message is cut short, and 0
// for any other id.
int DlgTrumpSynthesize::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgShow: {
        if (!reader) return 1;
        const std::uint32_t show = reader->TakeBits(32);
        // The length is tested after the read, so a value taken from a truncated message is
        // dropped instead of opening or closing the window.
        if (!RefuseCutMessage(*reader, messageId, "DlgTrumpSynthesize")) Show(show != 0 ? 1 : 0);
        return 1;
    }
    case kMsgItemUpdate:
    case kMsgTrumpUpdate: {
        if (!reader) return 1;
        // Two 32-bit fields are read only to move the reader on to the one-bit flag behind them.
        reader->TakeBits(32);
        reader->TakeBits(32);
        const std::uint32_t changed = reader->TakeBits(1);
        if (RefuseCutMessage(*reader, messageId, "DlgTrumpSynthesize")) return 1;
        // While the window is hidden, a trump update ends here, but an item update goes on to
        // ReloadPages.
        if (messageId == kMsgTrumpUpdate && !IsVisible()) return 1;
        if (IsVisible()) {
            // With the flag set, the list is rebuilt. Without it, a trump update redraws the rows
            // from the present list, and an item update leaves the rows alone.
            if (changed)
                RefreshTrumpList();
            else if (messageId == kMsgTrumpUpdate)
                ShowListPage();
        }
        ReloadPages();
        return 1;
    }
    case kMsgGotoMap:
        Show(0);
        return 1;
    case kMsgLogout:
        // The cards hold the trumps of the character that put them there: a logout closes the window and
        // empties every page, as a hidden window is.
        Show(0);
        ResetPages();
        SetBusy(false);
        return 1;
    default:
        return 0;
    }
}

// Replaces all entries, including the used marks set by MarkTrumpUsed; what the marks are
// afterwards is up to BuildTrumpList.
void DlgTrumpSynthesize::RebuildTrumpList() {
    list_ = trumpsynth::BuildTrumpList();
}

// Fills each row by a chain of lookups: list entry, item at the entry's container and slot, trump
// with the item's guid. A break anywhere in the chain empties the row. As entries hold positions
// and not records, each redraw shows what lies in that slot now.
void DlgTrumpSynthesize::ShowListPage() {
    for (int i = 0; i < kRows; ++i) {
        HUDTrumpItem* row = m_ui.m_pTpiTrump[i];
        if (!row) continue;
        const trumpsynth::TrumpListEntry* entry = trumpsynth::EntryOnPage(list_, page_, i);
        const ItemInstanceRecord* item = entry && g_pItemDAO ? g_pItemDAO->GetItem(entry->container, entry->slot) : nullptr;
        const TrumpRecord* trump = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
        if (!trump) {
            row->SetTrump(nullptr, nullptr);
            continue;
        }
        row->SetTrump(trump, item);
        row->SetUsable(entry->used == 0);
        row->SetSynthesisKind(kind_);
    }
    UpdatePageButtons();
}

// OnPageUp and OnPageDown use the same two tests, so the buttons and their handlers agree.
void DlgTrumpSynthesize::UpdatePageButtons() {
    if (!m_ui.m_pBtnPageUp || !m_ui.m_pBtnPageDown) return;
    m_ui.m_pBtnPageUp->Enable(trumpsynth::CanPageUp(page_) ? 1 : 0);
    m_ui.m_pBtnPageDown->Enable(trumpsynth::CanPageDown(page_, list_.size()) ? 1 : 0);
}

void DlgTrumpSynthesize::UpdateListKinds() {
    const int n = trumpsynth::PanelsWithKind(page_, list_.size());
    // The second bound keeps the index inside the row array whatever PanelsWithKind returns.
    for (int i = 0; i < n && i < kRows; ++i)
        if (m_ui.m_pTpiTrump[i]) m_ui.m_pTpiTrump[i]->SetSynthesisKind(kind_);
}

void DlgTrumpSynthesize::RefreshTrumpList() {
    RebuildTrumpList();
    ShowListPage();
    UpdateListKinds();
}

// A slot of -1 means there is no bag slot to mark. The slot is disabled in the package window even
// when list_ has no entry for it. The container is compared too, because slot numbers repeat
// between containers: bag slot 3 must not mark slot 3 of another one. The rows are redrawn only if
// the mark changes.
void DlgTrumpSynthesize::MarkTrumpUsed(int bagSlot) {
    if (bagSlot == -1) return;
    if (g_pDlgPackage) g_pDlgPackage->DisableSlot(bagSlot);
    for (trumpsynth::TrumpListEntry& entry : list_) {
        if (entry.container != ItemContainer::kBag || entry.slot != bagSlot) continue;
        if (entry.used != 1) {
            entry.used = 1;
            ShowListPage();
        }
        break;
    }
}

// Undoes MarkTrumpUsed for the same bag slot, with the same matching rules.
void DlgTrumpSynthesize::MarkTrumpUnused(int bagSlot) {
    if (bagSlot == -1) return;
    if (g_pDlgPackage) g_pDlgPackage->EnableSlot(bagSlot);
    for (trumpsynth::TrumpListEntry& entry : list_) {
        if (entry.container != ItemContainer::kBag || entry.slot != bagSlot) continue;
        if (entry.used != 0) {
            entry.used = 0;
            ShowListPage();
        }
        break;
    }
}

// Locks the tabs, paging, rows and pages while busy. Help and close are left out, so the window
// can still be closed.
void DlgTrumpSynthesize::SetBusy(bool busy) {
    busy_ = busy;
    const int enabled = busy ? 0 : 1;
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.m_pRadInnate), static_cast<CHUDWindow*>(m_ui.m_pRadSpell),
                          static_cast<CHUDWindow*>(m_ui.m_pRadAvatar), static_cast<CHUDWindow*>(m_ui.m_pBtnPageUp),
                          static_cast<CHUDWindow*>(m_ui.m_pBtnPageDown)})
        if (w) w->Enable(enabled);
    // The loop above has just enabled both paging buttons regardless of position, so their real
    // state must be worked out again afterwards.
    if (!busy) UpdatePageButtons();
    for (HUDTrumpItem* row : m_ui.m_pTpiTrump)
        if (row) row->Enable(enabled);
    for (CHUDWindow* page : {static_cast<CHUDWindow*>(m_pPanelInnate), static_cast<CHUDWindow*>(m_pPanelSpell),
                             static_cast<CHUDWindow*>(m_pPnlAvatar)})
        if (page) page->Enable(enabled);
}

void DlgTrumpSynthesize::ForgetPendingUnequips() {
    if (m_pPanelInnate) m_pPanelInnate->ForgetPendingUnequip();
    if (m_pPanelSpell) m_pPanelSpell->ForgetPendingUnequip();
    if (m_pPnlAvatar) m_pPnlAvatar->ForgetPendingUnequip();
}

// Serves all three tabs, so it reads their check states instead of the event. Cards and the busy
// lock are dropped before the switch. The list and page_ stay as they are, and only the kind
// changes: 0 innate, 1 spell, 2 avatar. If no tab is checked, all pages are hidden and kind_ keeps
// its value.
void DlgTrumpSynthesize::OnTab(CHUDEventArgs*) {
    ResetPages();
    SetBusy(false);
    ShowPages(m_ui.m_pRadInnate->GetCheck() != 0, m_ui.m_pRadSpell->GetCheck() != 0,
              m_ui.m_pRadAvatar->GetCheck() != 0);
    if (m_ui.m_pRadInnate->GetCheck())
        kind_ = 0;
    else if (m_ui.m_pRadSpell->GetCheck())
        kind_ = 1;
    else if (m_ui.m_pRadAvatar->GetCheck())
        kind_ = 2;
    UpdateListKinds();
}

void DlgTrumpSynthesize::OnPageUp(CHUDEventArgs*) {
    if (!trumpsynth::CanPageUp(page_)) return;
    --page_;
    ShowListPage();
}

void DlgTrumpSynthesize::OnPageDown(CHUDEventArgs*) {
    // Tested against the current list size, which may have changed since the button was last
    // enabled.
    if (!trumpsynth::CanPageDown(page_, list_.size())) return;
    ++page_;
    ShowListPage();
}

void DlgTrumpSynthesize::OnHelp(CHUDEventArgs*) {
    OnDialogHelp(this);
}

// Only hides the window: the object and its subscriptions remain, so kMsgShow can open it again.
void DlgTrumpSynthesize::OnClose(CHUDEventArgs*) {
    Show(0);
}
