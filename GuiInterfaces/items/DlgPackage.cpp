/*
 * Shows the player's bag as a stack of four slot pages above a bottom panel, and keeps it in step
 * with the item data. Messages from the data layer reach OnMessage, which refreshes one slot or
 * the whole bag; slots are found by bag index through FindSlotByIndex, across the pages.
 * openedSlots_ splits the slots into open and closed ones and decides where the button for opening
 * the next slot stands. Locking an item runs as a drag session started from the lock button, and
 * showing the bag may move it beside another window until it is hidden.
 */
#include "GuiInterfaces/items/DlgPackage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "GuiInterfaces/items/OpenSlotRequest.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRenderer.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/items/PlaceOpenSlotButton.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/items/DlgPackage_PanelBottom.h"
#include "GuiInterfaces/items/DlgPackage_PanelSlot.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemCooldownSweep.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "game/slots/SlotDragData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/GuiSlotShiftClickEvent.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "game/items/ReadContainerSlot.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "shell/CursorMgr.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgPackage* g_pDlgPackage = nullptr;

// The columns are first control id, last control id, slot count and first bag index. The indices
// must run on without a gap: the third page starts at 60 because the two before it hold 30 each,
// and its 20 slots end at 79.
const DlgPackage::PageRow DlgPackage::kPages[kPageCount] = {
    {30000, 30029, 30, 0},
    {40000, 40029, 30, 30},
    {50000, 50019, 20, 60},
    {60000, 60019, 20, 80},
};

namespace {

constexpr std::uint32_t kMsgItemCoolingUpdate = 265;
constexpr std::uint32_t kMsgPartnerUpdate = 646;
constexpr std::uint32_t kMsgSwapItem = 733;
constexpr std::uint32_t kMsgRewardItemSprite = 750;
constexpr std::uint32_t kMsgLockItemAnswer = 773;
constexpr std::uint32_t kMsgBagSlots = 800;
// Used for subscribing and unsubscribing alike. Ids without a case of their own in OnMessage end
// in its default branch, which refreshes item usability.
constexpr std::uint32_t kDlgPackageMessages[] = {kMsgLogin,           kMsgLogout,          kMsgSpellBookChange,  kMsgItemInstanceUpdate,
                                       kMsgItemContainerUpdate, kMsgItemLockInfoUpdate, kMsgItemCoolingUpdate, kMsgCharRenown,
                                       kMsgTrumpInfoUpdate, kMsgTitleInfo,       kMsgTitleUpdate,      kMsgPartnerUpdate,
                                       kMsgSwapItem,        kMsgRewardItemSprite, kMsgLockItemAnswer,  kMsgBagSlots,
                                       kMsgRequirementsChanged};
constexpr const char* kLayoutFile = "GuiInterfaces/DlgPackage";
constexpr const char* kPageLayouts[DlgPackage::kPageCount] = {
    "DlgPackage_PanelSlot1.xml", "DlgPackage_PanelSlot2.xml", "DlgPackage_PanelSlot3.xml", "DlgPackage_PanelSlot4.xml"};
constexpr int kShortcutPackageButton = 3;
constexpr int kEquipmentPage = 0;
constexpr std::int32_t kPlayerBagSlots = 24;
constexpr std::int32_t kHandled = 0x4;
constexpr std::int32_t kErrorPlayerDead = 12000;

// Without a local player record the player counts as alive. The error message appears only if the
// caller asks for it.
bool PlayerIsDead(bool notify) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const bool dead = local && local->IsDead();
    if (dead && notify) PromptService_Instance().ShowErrorMessage(kErrorPlayerDead);
    return dead;
}

void RestoreCursor() {
    CursorMgr& cursor = CursorMgr_Instance();
    // OnLockClick locks the cursor, so it is unlocked before the default one is set.
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

// The kind is tested before the static_cast; an empty slot, or one holding something other than an
// item, gives null.
ItemSlotObject* ItemObject(HUDSlot* slot) {
    SlotObject* object = slot ? slot->GetObject() : nullptr;
    return object && object->GetKind() == SlotObject::kItem ? static_cast<ItemSlotObject*>(object) : nullptr;
}

// Null for a missing window or one of another type, so event handlers can pass the sender or drop
// target straight in.
HUDSlot* AsSlot(CHUDWindow* window) {
    return window && window->GetTypeID() == HUDSlot::kTypeId ? dynamic_cast<HUDSlot*>(window) : nullptr;
}

// Sends two 32-bit values to the server; if no message can be made, nothing goes out and the
// caller is not told.
void SendPair(std::uint32_t id, std::int32_t a, std::int32_t b) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(a), 32);
    message->PutBits(static_cast<std::uint32_t>(b), 32);
    SendToServer(message, 0);
}

} // namespace

DlgPackage::DlgPackage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPackage = this;
    for (std::uint32_t id : kDlgPackageMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgPackage::OnMessage));
}

DlgPackage::~DlgPackage() {
    for (std::uint32_t id : kDlgPackageMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgPackage == this) g_pDlgPackage = nullptr;
}

// ---------------------------------------------------------------------------------------------------
// Loading

DlgPackage_PanelSlot* DlgPackage::CreatePage(int page) {
    // The row tells the panel which control ids it owns and at which bag index its slots begin.
    const PageRow& row = kPages[page];
    return CreatePanelFromLayout<DlgPackage_PanelSlot>(kPageLayouts[page], this, row.firstId, row.lastId, row.count,
                                                       row.firstIndex);
}

int DlgPackage::OnCreate() {
    bottom_ = CreatePanelFromLayout<DlgPackage_PanelBottom>("DlgPackage_PanelBottom.xml", this);
    if (!bottom_) return 0;
    for (int page = 0; page < kPageCount; ++page)
        if (!(pages_[page] = CreatePage(page))) return 0;
    // The space between pages is measured from the layout, before LayoutPages moves a panel. If
    // page one starts at 40 and is 200 high, a second page at 246 gives a gap of 6.
    pageGap_ = pages_[1]->GetPos().y - (pages_[0]->GetPos().y + pages_[0]->GetSize().height);
    return 1;
}

int DlgPackage::OnInitDialog() {
    m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgPackage_BtnHelp", "m_pBtnHelp", kLayoutFile, __LINE__);
    if (!m_pBtnHelp) return 0;
    m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgPackage_BtnClose", "m_pBtnClose", kLayoutFile, __LINE__);
    if (!m_pBtnClose) return 0;
    static const char* const names[kPageCount] = {"DlgPackage_ChkPage1", "DlgPackage_ChkPage2", "DlgPackage_ChkPage3",
                                                  "DlgPackage_ChkPage4"};
    static const char* const members[kPageCount] = {"m_aCheckbox.m_pChkPage1", "m_aCheckbox.m_pChkPage2",
                                                    "m_aCheckbox.m_pChkPage3", "m_aCheckbox.m_pChkPage4"};
    for (int i = 0; i < kPageCount; ++i) {
        pageChecks_[i] = BindDialogControl<CHUDCheckBox>(this, names[i], members[i], kLayoutFile, __LINE__);
        if (!pageChecks_[i]) return 0;
    }
    m_pBtnOpenSlot =
        BindDialogControl<CHUDButton>(this, "DlgPackage_BtnOpenSlot", "m_pBtnOpenSlot", kLayoutFile, __LINE__);
    if (!m_pBtnOpenSlot) return 0;
    m_pBtnLock = BindDialogControl<CHUDButton>(this, "DlgPackage_BtnLock", "m_pBtnLock", kLayoutFile, __LINE__);
    if (!m_pBtnLock) return 0;

    BindDialogHelp(m_pBtnHelp, this);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgPackage::OnClose);
    // Both events lead to one handler, which reads the boxes' state itself rather than relying on
    // which event came.
    for (CHUDCheckBox* check : pageChecks_) {
        check->BindNativeEvent(this, HUDEvent::RightReleased, &DlgPackage::OnPageCheck);
        check->BindNativeEvent(this, HUDEvent::Checked, &DlgPackage::OnPageCheck);
    }
    m_pBtnOpenSlot->SetSprite(kOpenSlotSprite);
    m_pBtnOpenSlot->SetSpriteLoop(1);
    m_pBtnOpenSlot->BindNativeEvent(this, HUDEvent::Click, &DlgPackage::OnOpenSlot);
    m_pBtnLock->BindNativeEvent(this, HUDEvent::Click, &DlgPackage::OnLockClick);
    // The lock button is the source of the drag session that OnLockClick starts, so the session's
    // events are handled through it.
    m_pBtnLock->BindNativeEvent(this, HUDEvent::DragOver, &DlgPackage::OnLockDragOver);
    m_pBtnLock->BindNativeEvent(this, HUDEvent::Drop, &DlgPackage::OnLockDrop);
    m_pBtnLock->BindNativeEvent(this, HUDEvent::DragEnd, &DlgPackage::OnLockDragEnd);
    // Comes last because it reads the check boxes and places the open-slot button, which are bound
    // above.
    LayoutPages();
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Pages and slots

void DlgPackage::LayoutPages() {
    DlgPackage_PanelSlot* first = pages_[0];
    if (!first) return;
    const HUD_POSITION origin = first->GetPos();
    // Where the next shown page goes. With the first page at 40, 200 high, and a gap of 6, that is
    // 246; an unchecked page does not advance y, so the page after it moves up into its place.
    int y = origin.y + first->GetSize().height + pageGap_;
    for (int page = 1; page < kPageCount; ++page) {
        DlgPackage_PanelSlot* panel = pages_[page];
        if (!panel) continue;
        if (pageChecks_[page] && pageChecks_[page]->GetCheck()) {
            panel->Show(1);
            panel->SetPos(origin.x, y);
            y += panel->GetSize().height + pageGap_;
        } else {
            panel->Show(0);
        }
    }
    if (bottom_) {
        // y already includes the gap after the last shown page. The bottom panel keeps its own x.
        bottom_->SetPos(bottom_->GetPos().x, y);
        y += bottom_->GetSize().height;
    }
    // The dialog ends right below the bottom panel, so it grows and shrinks with the number of
    // pages shown.
    SetSize(HUD_SIZE(GetSize().width, y));
    // The slot the button belongs to may just have moved or been hidden along with its page.
    UpdateOpenSlotButton();
}

void DlgPackage::OnPageCheck(CHUDEventArgs* args) {
    // The first page cannot be folded away: LayoutPages never hides it and the rest are stacked
    // below it, so its box is checked again.
    if (args && args->sender == pageChecks_[0] && pageChecks_[0]) pageChecks_[0]->SetCheck(1);
    LayoutPages();
}

HUDSlot* DlgPackage::FindSlotByIndex(int index) const {
    // Slot numbers come from the server: one outside the bag names no slot.
    if (index < 0 || index >= kSlotCount) return nullptr;
    // A page that has not been created is passed over; the first one that knows the index answers.
    for (DlgPackage_PanelSlot* page : pages_)
        if (page)
            if (HUDSlot* slot = page->FindSlot(index)) return slot;
    return nullptr;
}

// Disables the slot and marks the object in it as held; EnableSlot undoes both. No count is kept
// here, so one EnableSlot answers several DisableSlot calls.
void DlgPackage::DisableSlot(int index) {
    if (HUDSlot* slot = FindSlotByIndex(index)) {
        slot->SetSlotEnabled(0);
        slot->SetObjectFlags(SlotObject::kFlagHeld);
    }
}

void DlgPackage::EnableSlot(int index) {
    if (HUDSlot* slot = FindSlotByIndex(index)) {
        slot->SetSlotEnabled(1);
        slot->ClearObjectFlags(SlotObject::kFlagHeld);
    }
}

void DlgPackage::DisableSlotsByTemplate(std::int32_t templateId) {
    // Id 0 stands for a record without an item; letting it through would disable the empty slots.
    if (templateId == 0 || !g_pItemDAO) return;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(kContainer))
        if (item.templateId == templateId) DisableSlot(item.slot);
}

void DlgPackage::EnableSlotsByTemplate(std::int32_t templateId) {
    // The same guard as when disabling, so both calls cover the same slots.
    if (templateId == 0 || !g_pItemDAO) return;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(kContainer))
        if (item.templateId == templateId) EnableSlot(item.slot);
}

// Sets only the slots' own state; the held flag that DisableSlot puts on an object stays as it is.
void DlgPackage::SetAllSlotsEnabled(int flag) {
    for (DlgPackage_PanelSlot* page : pages_)
        if (page)
            for (HUDSlot* slot : page->GetSlots()) slot->SetSlotEnabled(flag);
}

// An index that names no slot counts as not disabled.
bool DlgPackage::IsSlotDisabled(int index) const {
    HUDSlot* slot = FindSlotByIndex(index);
    return slot && !slot->IsSlotEnabled();
}

void DlgPackage::ShowGainEquipMark(int index, bool show) {
    if (HUDSlot* slot = FindSlotByIndex(index)) slot->ShowSprite(show ? 1 : 0);
}

void DlgPackage::ShowAllGainEquipMarks(bool show) {
    for (DlgPackage_PanelSlot* page : pages_)
        if (page)
            for (HUDSlot* slot : page->GetSlots()) slot->ShowSprite(show ? 1 : 0);
}

// Takes the number of open slots from the front: with 24, indices 0 to 23 are open and 24 is the
// first closed one.
void DlgPackage::SetOpenedSlots(std::int32_t count) {
    openedSlots_ = count;
    const CHUDString& open = GetHUDString("IDS_DLG_ITEMALTERATION_LABEL_OPENING");
    const CHUDString& closed = GetHUDString("IDS_DLG_ITEMALTERATION_LABEL_CLOSED");
    for (DlgPackage_PanelSlot* page : pages_)
        if (page)
            for (HUDSlot* slot : page->GetSlots()) {
                const bool opened = slot->slotIndex < count;
                // This is the window's enabling, kept apart from SetSlotEnabled, which DisableSlot
                // and EnableSlot switch for held items.
                slot->Enable(opened ? 1 : 0);
                slot->SetDefaultTips(opened ? open : closed, 1);
            }
    UpdateOpenSlotButton();
}

// The price of the slot the button currently stands on, so it follows openSlotTarget_.
const SlotOpenCost2* DlgPackage::OpenSlotCost() const {
    return OpenSlotCostOf(kContainer, openSlotTarget_);
}

void DlgPackage::UpdateOpenSlotButton() {
    if (!m_pBtnOpenSlot) return;
    if (openedSlots_ > kSlotCount) {
        m_pBtnOpenSlot->Show(0);
        return;
    }
    // The number of open slots is also the index of the first closed one. Once the whole bag is
    // open that index lies outside it and the target becomes null.
    openSlotTarget_ = FindSlotByIndex(openedSlots_);
    PlaceOpenSlotButton(m_pBtnOpenSlot, openSlotTarget_, OpenSlotCost());
}

void DlgPackage::OnOpenSlot(CHUDEventArgs*) {
    // The callback handed over may run after this dialog is gone. It checks the life token before
    // it touches a member and then gives null; otherwise it gives the target of that moment, which
    // may differ from the one clicked.
    const std::weak_ptr<const char> alive = GetLifeToken();
    RequestOpenSlot(kContainer, openSlotTarget_,
                    [this, alive]() -> const HUDSlot* { return alive.expired() ? nullptr : openSlotTarget_; });
}

void DlgPackage::OpenAllSlots() {
    // One request per closed slot, in rising order; a negative count is taken as 0.
    for (std::int32_t i = openedSlots_ < 0 ? 0 : openedSlots_; i < kSlotCount; ++i) SendOpenSlotRequest(kContainer, i);
}

// ---------------------------------------------------------------------------------------------------
// Showing

void DlgPackage::Show(int flag) {
    // The action rule can refuse showing the bag but not hiding it.
    if (flag && IsActionBlocked(kShowRule, true)) return;
    // A property dialog that was opened automatically goes away together with the bag; one the
    // player opened stays.
    if (!flag && g_pDlgProperty && g_pDlgProperty->IsAutoOpened()) g_pDlgProperty->Show(0);
    CHUDDialog::Show(flag);
}

void DlgPackage::OnShow() {
    CHUDDialog::OnShow();
    // Called after the base class has shown the dialog, because PlaceBeside does nothing for a
    // hidden one.
    PlaceBesideShownWindows();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutPackageButton, true);
}

void DlgPackage::OnHide() {
    CHUDDialog::OnHide();
    // The bag goes back to its old place only if it still stands where PlaceBeside put it; if the
    // player has dragged it since, it stays there.
    if (besideWindow_ && GetPos() == besidePos_) SetPos(homePos_);
    besideWindow_ = nullptr;
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutPackageButton, false);
}

// Moves the bag off a window it overlaps: to the right of it if there is room, else to the left,
// else against the screen's right edge. The place it came from is kept in homePos_ for OnHide.
void DlgPackage::PlaceBeside(const CHUDWindow* owner) {
    if (!owner || !IsVisible()) return;
    // Beside a window that has closed meanwhile, the bag first goes back to its place.
    if (besideWindow_ && besideWindow_ != owner && !besideWindow_->IsVisible()) {
        if (GetPos() == besidePos_) SetPos(homePos_);
        besideWindow_ = nullptr;
    }
    const HUD_RECT bag = GetScreenRect();
    const HUD_RECT other = owner->GetScreenRect();
    HUD_RECT overlap;
    // Windows that do not overlap need no move, and the remembered places stay untouched.
    if (!CHUDRenderer::IntersectRect(bag, other, overlap)) return;
    // Taken only on the first move; a second window would otherwise make the temporary place the
    // one to return to.
    if (!besideWindow_) homePos_ = GetPos();
    const int screenWidth = CHUDManager_Instance().GetScreenSize().width;
    const int beside = other.pos.x + other.size.width + kBesideGap;
    int x = beside;
    int y = homePos_.y;
    if (beside + bag.size.width <= screenWidth - kBesideLeastStrip) {
        // At the window's right the bag reaches the mini map's side of the screen: level with the window's
        // top, it leaves more of the mini map in view, down to its old place. Its right edge leaves no strip of
        // a button there narrower than a button (half of the mini map's 寻): it moves on over such a button, to
        // the screen's edge when that leaves too little.
        const int top = std::clamp(other.pos.y, homePos_.y, std::max(homePos_.y, kBesideLowestTop));
        // The place tried is level with the window's top, because which buttons the right edge
        // cuts depends on the rows the bag covers.
        x = PastCutButtons(HUD_RECT(beside, top, bag.size.width, bag.size.height), owner);
        // If passing the cut buttons left too narrow a strip, the bag goes to the screen's edge
        // instead and keeps its old height, as y is still homePos_.y.
        if (x + bag.size.width <= screenWidth - kBesideLeastStrip)
            y = top;
        else
            x = screenWidth - bag.size.width;
    } else if (x + bag.size.width <= screenWidth) {
        // Too little room is left at the screen's edge for what stands there (the mini map's zoom buttons, the
        // tracker's collapse box) to show whole: the bag goes to the edge at its own height and covers that
        // column whole rather than leaving slivers of it.
        x = screenWidth - bag.size.width;
    } else {
        // No room at the right. On a screen 1280 wide, a bag 300 wide that does not fit at the
        // left either goes to x = 980; a bag wider than the screen starts at 0, so its left side
        // stays in view.
        const int left = other.pos.x - kBesideGap - bag.size.width;
        x = left >= 0 ? left : std::max(0, screenWidth - bag.size.width);
    }
    besideWindow_ = owner;
    // Kept so that OnHide and the next call can tell whether the bag has been moved by hand since.
    besidePos_ = HUD_POSITION(x, y);
    SetPos(besidePos_);
}

namespace {

// The right end (exclusive) of the first shown button, check box or radio button under `window` that the
// upright edge at `edge` cuts between the rows `top` and `bottom` (exclusive), leaving a strip of it narrower
// than `least` at its right; 0 when the edge leaves no such strip.
int PastButtonCutBy(const CHUDWindow* window, int edge, int top, int bottom, int least) {
    const auto* container = dynamic_cast<const CHUDContainer*>(window);
    // A window that is no container has no children to search; this also ends the recursion.
    if (!container) return 0;
    for (const CHUDWindow* child : container->GetChildren()) {
        // A hidden child is skipped together with what lies inside it.
        if (!child->IsVisible()) continue;
        const int type = child->GetTypeID();
        if (type == CHUDButton::kTypeId || type == CHUDCheckBox::kTypeId || type == CHUDRadioButton::kTypeId) {
            const HUD_RECT r = child->GetScreenRect();
            const int right = r.pos.x + r.size.width;
            // With the edge at 500 and a least strip of 40, a button from 480 to 520 leaves 20 and
            // counts as cut, so 520 is returned; one from 480 to 600 leaves 100 and does not. The
            // last two tests make sure that the rows overlap.
            if (r.pos.x < edge && right > edge && right - edge < least && r.pos.y < bottom &&
                r.pos.y + r.size.height > top)
                return right;
        }
        if (const int past = PastButtonCutBy(child, edge, top, bottom, least)) return past;
    }
    return 0;
}

} // namespace

// Returns the left x at which the right edge of `place` no longer leaves a narrow strip of a
// button, or the given x if there is nothing to avoid.
int DlgPackage::PastCutButtons(HUD_RECT place, const CHUDWindow* owner) const {
    const CHUDDesktop* desktop = GetDesktop();
    if (!desktop) return place.pos.x;
    // Each move may bring the edge onto another button; a few moves reach the screen's edge at most.
    for (int moves = 0; moves < 16; ++moves) {
        const int edge = place.pos.x + place.size.width;
        int past = 0;
        for (const CHUDWindow* dialog : desktop->GetDialogs()) {
            // The bag itself and the window it is placed beside do not count as obstacles.
            if (dialog == this || dialog == owner || !dialog->IsVisible()) continue;
            past = PastButtonCutBy(dialog, edge, place.pos.y, place.pos.y + place.size.height, kBesideLeastStrip);
            if (past) break;
        }
        if (!past) break;
        // Puts the right edge exactly at the button's right end: for 520 and a bag 300 wide, x
        // becomes 220. Since a cut button ends beyond the edge, each move goes to the right and
        // the search cannot swing back.
        place.pos.x = past - place.size.width;
    }
    return place.pos.x;
}

void DlgPackage::PlaceBesideShownWindows() {
    std::string names;
    // The layout property holds dialog names separated by semicolons; without it the bag stays
    // where it is.
    if (!GetPropDynamic().GetString("BesideWindows", names)) return;
    std::size_t start = 0;
    // For "A;B" start goes 0, 2, 4 and the loop ends.
    while (start <= names.size()) {
        std::size_t end = names.find(';', start);
        // Needed for the last name: npos + 1 would wrap to 0 and start the list over without end.
        if (end == std::string::npos) end = names.size();
        const std::string name = names.substr(start, end - start);
        start = end + 1;
        CHUDWindow* window = name.empty() ? nullptr : FindWorldScreenDialog(name.c_str());
        if (!window || window == this || !window->IsVisible()) continue;
        // PlaceBeside does not report whether it moved the bag, so the positions are compared. The
        // first window that makes it move ends the search, which makes the order of the names
        // their priority.
        const HUD_POSITION before = GetPos();
        PlaceBeside(window);
        if (GetPos() != before) return;
    }
}

void DlgPackage::OnClose(CHUDEventArgs*) {
    Show(0);
}

// ---------------------------------------------------------------------------------------------------
// Bag slot events

void DlgPackage::OnSlotLeftClick(CHUDEventArgs* args) {
    ItemSlotObject* item = ItemObject(AsSlot(args ? args->sender : nullptr));
    // The mark is cleared by template, not by slot, so it goes for the other items of that
    // template as well.
    if (item && g_pItemDAO) g_pItemDAO->ClearItemMark(item->GetTemplateId());
}

// Returns 1 as soon as the slot holds a bag item, whatever the routing then does with it, and 0 if
// there was nothing to route.
int DlgPackage::RouteRightClick(HUDSlot* slot, bool skipMail) {
    if (!slot || !g_pItemDAO || !g_pItemDAO->GetItem(kContainer, slot->slotIndex)) return 0;
    RouteBagItemRightClick(slot, skipMail);
    return 1;
}

void DlgPackage::OnSlotRightClick(CHUDEventArgs* args) {
    BagSlotRightClick(args);
}

// Acts as a right-click on the item's slot, but with the mail step skipped. Items from another
// container are refused, because their slot number would name an unrelated bag slot.
int DlgPackage::ActivateBagItem(const ItemInstanceRecord* item) {
    if (!item || item->container != kContainer) return 0;
    HUDSlot* slot = FindSlotByIndex(item->slot);
    if (!slot) return 0;
    RouteRightClick(slot, true);
    return 1;
}

void DlgPackage::OnSlotDragOver(CHUDDragArgs* args) {
    BagSlotDragOver(args);
}

void DlgPackage::OnSlotDrop(CHUDDragArgs* args) {
    BagSlotDrop(args);
}

void DlgPackage::OnSlotShiftClick(GuiSlotShiftClickEvent* args) {
    if (!args || !bottom_) return;
    // Marked as handled only if the bottom panel took the request; otherwise the event stays open
    // to others.
    if (bottom_->SplitRequest(AsSlot(args->slot))) args->handled = 1;
}

// ---------------------------------------------------------------------------------------------------
// Lock mode

void DlgPackage::OnLockClick(CHUDEventArgs*) {
    if (PlayerIsDead(true)) return;
    CursorMgr& cursor = CursorMgr_Instance();
    // The cursor is unlocked first so that the lock cursor can be set, then locked to keep it
    // through the drag; OnLockDragOver and OnLockDrop recognise lock mode by that cursor.
    cursor.Unlock();
    cursor.SetCursor(kLockCursor);
    cursor.Lock();
    // The session carries an empty slot payload: what counts is the slot it is dropped on. Both
    // objects live on the stack, for the length of this call.
    SlotDragData data;
    CHUDDragArgs session(m_pBtnLock, &data);
    CHUDInput_Instance().DoDragDrop(&session);
    // Restores the cursor however the session ended, even if no drop took place.
    RestoreCursor();
}

void DlgPackage::OnLockDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // Refused by default, so the early returns below leave the target unaccepted.
    args->SetResultFlag(HUDDragResult::Accept, false);
    if (CursorMgr_Instance().GetCurrent() != kLockCursor || !args->data ||
        args->data->GetDragType() != SlotDragKind::kSlot)
        return;
    // Still over the lock button, where the drag began: refused, but without an error message.
    if (args->target == args->source) return;
    if (!args->target) {
        // A drop over no window is accepted too; OnLockDrop then finds no slot and sends nothing.
        args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    HUDSlot* slot = AsSlot(args->target);
    // Items can be locked in containers 1, the bag and the storage. An empty slot there is refused
    // silently, while other targets bring up the error below.
    if (slot && slot->IsSlotEnabled() &&
        (slot->slotTag == 1 || slot->slotTag == kContainer || slot->slotTag == DlgStorage::kContainer)) {
        if (slot->GetObject()) args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    PromptService_Instance().ShowErrorMessage(kErrorNotLockable);
}

void DlgPackage::OnLockDrop(CHUDDragArgs* args) {
    if (!args) return;
    args->SetResultFlag(kHandled, true);
    // Without the lock cursor this is not lock mode, so the drop is consumed and nothing is
    // locked.
    if (CursorMgr_Instance().GetCurrent() != kLockCursor) {
        RestoreCursor();
        return;
    }
    if (PlayerIsDead(true)) return;
    HUDSlot* slot = AsSlot(args->target);
    if (!slot) return;
    // A slot's tag is the number of its container, so the same lookup serves the three lockable
    // places.
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(slot->slotTag, slot->slotIndex) : nullptr;
    if (item) {
        // Handed over before the request goes out, so the password dialog already holds the item
        // when the answer arrives and OnLockAnswer decides whether a password is needed.
        if (g_pDlgItemPassword) g_pDlgItemPassword->SetLockItem(item);
        SendPair(kMsgLockItemRequest, slot->slotTag, slot->slotIndex);
    }
    RestoreCursor();
}

void DlgPackage::OnLockDragEnd(CHUDDragEndArgs* args) {
    if (args) args->result |= HUDDragResult::EndSession;
    RestoreCursor();
}

// ---------------------------------------------------------------------------------------------------
// Game messages

void DlgPackage::FillAllSlots() {
    // Goes through the whole bag and not just the records present, so slots beyond the container's
    // end are refreshed as well.
    for (int i = 0; i < kSlotCount; ++i) UpdateItemSlot(FindSlotByIndex(i), kContainer, i);
}

void DlgPackage::RefreshLocks() {
    if (!g_pItemDAO) return;
    for (int i = 0; i < kSlotCount; ++i) {
        HUDSlot* slot = FindSlotByIndex(i);
        if (slot) SetItemSlotLocked(slot, g_pItemDAO->IsSlotLocked(kContainer, i));
    }
}

void DlgPackage::RefreshCooldowns() {
    if (!g_pItemDAO) return;
    // Bounded by both the container and the bag, since the container's size comes from the data
    // and could exceed the slots on screen.
    const int length = static_cast<int>(g_pItemDAO->GetContainer(kContainer).size());
    for (int i = 0; i < length && i < kSlotCount; ++i) {
        ItemSlotObject* item = ItemObject(FindSlotByIndex(i));
        CHUDSprite* sweep = item ? item->GetMarkSprite() : nullptr;
        // An item that is not cooling down gets no sweep, and one left over from before is hidden.
        if (sweep && !StartItemCooldownSweep(sweep, item->GetTemplateId())) sweep->Show(0);
    }
}

void DlgPackage::RefreshGainMarks() {
    if (!g_pItemDAO) return;
    const int length = static_cast<int>(g_pItemDAO->GetContainer(kContainer).size());
    for (int i = 0; i < length && i < kSlotCount; ++i) {
        ItemSlotObject* item = ItemObject(FindSlotByIndex(i));
        CHUDSprite* gain = item ? item->GetGainSprite() : nullptr;
        if (!gain) continue;
        // The mark loops on items the player can use now and is hidden on the rest, so it also
        // goes away once an item stops being usable.
        if (g_pItemDAO->IsItemUsable(item->GetTemplateId())) {
            gain->Show(1);
            gain->SetLoop(1);
        } else {
            gain->Show(0);
        }
    }
}

// Renews only the usable state of filled slots and leaves their objects in place, which is enough
// when the player changed and the items did not.
void DlgPackage::RefreshUsable() {
    if (!g_pItemDAO) return;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(kContainer))
        if (item.templateId != 0)
            if (HUDSlot* slot = FindSlotByIndex(item.slot)) UpdateItemSlotUsable(slot, &item);
}

int DlgPackage::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // If the login data came in cut short, the message is claimed but the bag keeps its state.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgPackage")) return 1;
    switch (messageId) {
        case kMsgLogin:
            // A new character starts with the pages unfolded and the bag closed. LayoutPages is
            // called directly, so the result does not depend on SetCheck raising an event.
            for (CHUDCheckBox* check : pageChecks_)
                if (check) check->SetCheck(1);
            LayoutPages();
            Show(0);
            return 1;
        case kMsgLogout:
            for (int i = 0; i < kSlotCount; ++i)
                if (HUDSlot* slot = FindSlotByIndex(i)) {
                    // Holds and locks belong to the character who left; the slots are reused for
                    // the next one, so both are lifted.
                    slot->SetSlotEnabled(1);
                    slot->ClearObjectFlags(SlotObject::kFlagHeld | SlotObject::kFlagSlotLocked);
                    // The data layer has emptied the bag: nothing of it shows until the next character's comes.
                    slot->SetObject(nullptr);
                }
            ShowAllGainEquipMarks(false);
            return 1;
        case kMsgItemInstanceUpdate: {
            std::int32_t index = 0;
            if (!ReadContainerSlot(reader, kContainer, &index)) return 1;
            UpdateItemSlot(FindSlotByIndex(index), kContainer, index);
            // Runs after the slot is updated, because the gain sprite belongs to the item object,
            // which the update may have replaced.
            RefreshGainMarks();
            return 1;
        }
        case kMsgItemContainerUpdate: {
            if (!ReadContainerSlot(reader, kContainer) || !g_pItemDAO) return 1;
            FillAllSlots();
            // The container has one record per open slot, so its size is the number of open slots.
            SetOpenedSlots(static_cast<std::int32_t>(g_pItemDAO->GetContainer(kContainer).size()));
            RefreshGainMarks();
            return 1;
        }
        case kMsgItemLockInfoUpdate: {
            if (!ReadContainerSlot(reader, kContainer)) return 1;
            RefreshLocks();
            return 1;
        }
        case kMsgItemCoolingUpdate:
            RefreshCooldowns();
            return 1;
        case kMsgTrumpInfoUpdate:
        case kMsgPartnerUpdate: {
            std::int32_t index = 0;
            if (!ReadContainerSlot(reader, kContainer, &index)) return 1;
            UpdateItemSlot(FindSlotByIndex(index), kContainer, index);
            return 1;
        }
        case kMsgSwapItem: {
            if (!reader) return 1;
            // Five 32-bit values: result, one skipped, container, slot index, one skipped. The
            // skipped ones are still read to keep the order and to let Overrun cover the whole
            // message.
            const auto result = static_cast<std::int32_t>(reader->TakeBits(32));
            reader->TakeBits(32);
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto index = static_cast<std::int32_t>(reader->TakeBits(32));
            reader->TakeBits(32);
            if (reader->Overrun() || result != 1 || container != kContainer) return 1;
            HUDSlot* slot = FindSlotByIndex(index);
            // The swapped item goes on into the alteration only while that dialog and the
            // equipment page are both open.
            if (slot && g_pDlgItemAlteration && g_pDlgItemAlteration->IsVisible() && g_pDlgProperty &&
                g_pDlgProperty->IsPageVisible(kEquipmentPage))
                if (PanelPropertyEquipment* page = g_pDlgProperty->GetEquipmentPage()) page->ContinueAlteration(slot);
            return 1;
        }
        case kMsgRewardItemSprite:
            RefreshGainMarks();
            return 1;
        case kMsgLockItemAnswer: {
            if (!reader) return 1;
            const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) return 1;
            // Completes what OnLockDrop began: the password dialog opens or lets go of the item it
            // was given, depending on the code.
            if (g_pDlgItemPassword) g_pDlgItemPassword->OnLockAnswer(code);
            return 1;
        }
        case kMsgBagSlots: {
            // A count the data layer could not read left the player's record as it was.
            if (RefuseCutIntake(messageId, "DlgPackage")) return 1;
            const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            if (local) SetOpenedSlots(local->Attr(kPlayerBagSlots));
            return 1;
        }
        default:
            // Messages that can change what the player may use renew the usable state; other ids
            // are reported as not handled.
            if (!ChangesItemUsability(messageId)) return 0;
            RefreshUsable();
            return 1;
    }
}
