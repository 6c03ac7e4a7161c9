/*
 * Lets the player pair a main and a secondary piece of equipment, shows the material and fee for
 * that pair, and after a question and a countdown sends both bag slots to the server. The slot
 * icons are the source for checks and costs, while main_ and secondary_ remember the items as they
 * were put in, so that FindPair can tell whether they still lie there unchanged. A new main item
 * empties the secondary slot, because the secondary is judged against the main. The page cannot be
 * emptied during a countdown, so code that must do so calls StopCountdown first.
 */
#include "GuiInterfaces/items/PnlStarLevelInherit.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {

constexpr const char* kPnlStarLevelInheritLogFile = "GuiInterfaces/PnlStarLevelInherit";
constexpr std::uint32_t kMsgResponse = 427;  // INLMSG_ITEM_ALTERATION_RESPONSE
constexpr std::uint32_t kMsgRequest = 453;   // INLMSG_STAR_LEVEL_INHERIT
constexpr std::uint32_t kPnlStarLevelInheritMessages[] = {kMsgResponse, kMsgLogout, kMsgInstance};
constexpr std::uint32_t kResponseKind = 5; // the inheritance's kind in 427
constexpr const char* kButtonKey = "IDS_DLG_ITEMALTERATION_STARLEVELINHERIT_BTN";
constexpr const char* kPayKey = "IDS_DLG_ITEMALTERATION_STARLEVELINHERIT_LBLPAY";

void AllowPurchases(bool allowed) {
    if (g_pMallBuyGui) g_pMallBuyGui->SetPurchasesAllowed(allowed);
}

// The level an item requires: its template's.
std::int32_t LevelOf(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    return t ? t->levelMin : 0;
}

// Null when the slot has no icon, which is how the rest of the page learns that an item is
// missing.
const ItemInstanceRecord* IconRecord(HUDSlot* slot) {
    const ItemSlotObject* icon = alteration::SlotItem(slot);
    return icon ? icon->GetItem() : nullptr;
}

// The bag slot of the icon's record; -1 without one or outside the bag.
std::int32_t IconBagSlot(HUDSlot* slot) {
    const ItemInstanceRecord* item = IconRecord(slot);
    return item && alteration::InBag(*item) ? item->slot : -1;
}

// Gives back the bag slot locked for this icon. The slot number is read from the icon's record, so
// this has to run before the icon is cleared or replaced; afterwards the number would be lost and
// the bag slot would stay locked.
void EnableIconSlot(HUDSlot* slot) {
    std::int32_t bagSlot = IconBagSlot(slot);
    alteration::ReleaseBagSlot(bagSlot);
}

} // namespace

// Covers the main item's own band of ten levels and the band below it. Level 65 gives d = 54 / 10
// = 5 and so 51 to 70; level 70 gives the same, and level 71 moves on to 61 to 80. The lower end
// is then raised to kLowestMainLevel if it lies under it.
PnlStarLevelInherit::Window PnlStarLevelInherit::LevelWindow(std::int32_t mainLevel) {
    const std::int32_t d = (mainLevel - 11) / 10;
    Window w{d * 10 + 1, d * 10 + 20};
    if (w.lowest < kLowestMainLevel) w.lowest = kLowestMainLevel;
    return w;
}

// The timer belongs to this panel, while the list gets a pointer to it; the destructor therefore
// takes it off the list before deleting it. Messages can arrive from here on, even before the
// layout is loaded.
PnlStarLevelInherit::PnlStarLevelInherit(CHUDWindow* parent) : CHUDPanel(parent) {
    timer_ = new IntervalTimer(MakeTimerCallback(this, &PnlStarLevelInherit::OnCountdownEnd), kCountdownMs);
    IntervalTimerList::Instance().Add(timer_);
    for (std::uint32_t id : kPnlStarLevelInheritMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlStarLevelInherit::OnMessage));
}

PnlStarLevelInherit::~PnlStarLevelInherit() {
    for (std::uint32_t id : kPnlStarLevelInheritMessages) DataLayer_Instance().Unsubscribe(id, this);
    IntervalTimerList::Instance().Remove(timer_);
    delete timer_;
}

bool PnlStarLevelInherit::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotMain, "DlgItemAlteration_PanelStarLevelInherit_SlotMain", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotSub, "DlgItemAlteration_PanelStarLevelInherit_SlotSub", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotMaterial, "DlgItemAlteration_PanelStarLevelInherit_SlotTool", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMainHint, "DlgItemAlteration_PanelStarLevelInherit_LblMainHint",
                           kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblMain, "DlgItemAlteration_PanelStarLevelInherit_LblMain", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLbHint, "DlgItemAlteration_PanelStarLevelInherit_LbHint", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblSubItemRequire, "DlgItemAlteration_PanelStarLevelInherit_LblSubHint",
                           kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblSub, "DlgItemAlteration_PanelStarLevelInherit_LblSub", kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblRequireMaterialCnt, "DlgItemAlteration_PanelStarLevelInherit_LblNumber",
                           kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblRequireMoney, "DlgItemAlteration_PanelStarLevelInherit_LblPay",
                           kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_ui.m_pPbrProgress, "DlgItemAlteration_PanelStarLevelInherit_PbrProgress",
                           kPnlStarLevelInheritLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSubmit, "DlgItemAlteration_PanelStarLevelInherit_Btn", kPnlStarLevelInheritLogFile);
    HUDSlot* const slots[] = {m_ui.m_pSlotMain, m_ui.m_pSlotSub, m_ui.m_pSlotMaterial};
    // The index gives the slot's role: 0 main and 1 secondary, as StarInheritPlace and
    // StarInheritCanPlace expect, and 2 the material, which both of them refuse because the page
    // fills it itself.
    for (int i = 0; i < 3; ++i) {
        slots[i]->slotTag = 49;
        slots[i]->slotIndex = i;
    }
    m_ui.m_pSlotMain->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlStarLevelInherit::OnMainRightClick);
    m_ui.m_pSlotSub->BindNativeEvent(this, HUDSlot::kEventRightClick, &PnlStarLevelInherit::OnSecondaryRightClick);
    m_ui.m_pBtnSubmit->BindNativeEvent(this, HUDEvent::Click, &PnlStarLevelInherit::OnButton);
    m_ui.m_pPbrProgress->SetProgressRange(0, 100);
    m_ui.m_pBtnSubmit->Enable(1);
    m_ui.m_pPbrProgress->SetProgress(0);
    alteration::MakeSlotsFixed(this);
    // Set after the controls are bound. A logout message may come earlier, and this flag then
    // keeps StopCountdown and StarInheritClear away from the controls.
    loaded_ = true;
    Show(0);
    return true;
}

bool PnlStarLevelInherit::IsCountingDown() const {
    return timer_ && timer_->active;
}

bool PnlStarLevelInherit::HasMain() const {
    return alteration::HasIcon(m_ui.m_pSlotMain);
}

const ItemInstanceRecord* PnlStarLevelInherit::MainRecord() const {
    return IconRecord(m_ui.m_pSlotMain);
}

const ItemInstanceRecord* PnlStarLevelInherit::SecondaryRecord() const {
    return IconRecord(m_ui.m_pSlotSub);
}

// Looks the cost up afresh from the icons: the row depends on the main item's required level and
// the secondary's star bonus. Null until both items are placed, or when the data has no row for
// the pair.
const AlterationCost* PnlStarLevelInherit::Cost() const {
    const ItemInstanceRecord* main = MainRecord();
    const ItemInstanceRecord* secondary = SecondaryRecord();
    if (!main || !secondary || !g_pDataTemplate) return nullptr;
    return g_pDataTemplate->GetItemAlterationCost(kKind, LevelOf(main), secondary->starBonusId);
}

// Reports the first rule the item breaks. A missing item or template is refused without a message.
bool PnlStarLevelInherit::CanBeMain(const ItemInstanceRecord* item, const ItemTemplate* t) {
    if (!item || !t) return false;
    if (t->kind != alteration::kKindEquipment) {
        alteration::Error(18070);
        return false;
    }
    if (!t->upgradeable) {
        alteration::Error(18071);
        return false;
    }
    if (LevelOf(item) < kLowestMainLevel) {
        alteration::Error(18072, kLowestMainLevel);
        return false;
    }
    return true;
}

// Judges the item against the main item on the page, so without a main item it refuses silently.
// The tests go from kind and type to level and stars, and finally to the cost row, which needs the
// star bonus to be found at all.
bool PnlStarLevelInherit::CanBeSecondary(const ItemInstanceRecord* item, const ItemTemplate* t) {
    if (!item || !t) return false;
    if (t->kind != alteration::kKindEquipment) {
        alteration::Error(18070);
        return false;
    }
    const ItemInstanceRecord* main = MainRecord();
    const ItemTemplate* mainTemplate = alteration::TemplateOf(main);
    if (!mainTemplate) return false;
    if (t->subKind != mainTemplate->subKind) {
        alteration::Error(18073);
        return false;
    }
    const Window window = LevelWindow(LevelOf(main));
    if (LevelOf(item) < window.lowest || LevelOf(item) > window.highest) {
        alteration::Error(18074, window.lowest, window.highest);
        return false;
    }
    const ItemBonusRecord* star = g_pDataTemplate ? g_pDataTemplate->GetItemBonusTemplate(item->starBonusId) : nullptr;
    if (!star || star->starCount < kLowestStarLevel) {
        alteration::Error(18075, kLowestStarLevel);
        return false;
    }
    // No null test is needed for the data here: a star record can only have been found when
    // g_pDataTemplate is set.
    const AlterationCost* cost = g_pDataTemplate->GetItemAlterationCost(kKind, LevelOf(main), item->starBonusId);
    if (!cost) {
        alteration::Error(18078);
        return false;
    }
    // The cost row has level limits of its own, which are tested in addition to the window above.
    // The message is the same, but it names the row's limits.
    if (LevelOf(item) < cost->subLevelMin || LevelOf(item) > cost->subLevelMax) {
        alteration::Error(18074, cost->subLevelMin, cost->subLevelMax);
        return false;
    }
    return true;
}

// Places the item without running the checks of StarInheritCanPlace, so callers should ask that
// first. During a countdown nothing is placed, which keeps the pair the player agreed to.
void PnlStarLevelInherit::StarInheritPlace(int index, const ItemInstanceRecord* item) {
    if (!loaded_ || IsCountingDown() || !item) return;
    if (index == 0)
        PlaceMain(item);
    else if (index == 1)
        PlaceSecondary(item);
}

// Not a silent query: the checks it calls report an error for most refusals.
bool PnlStarLevelInherit::StarInheritCanPlace(int index, const ItemInstanceRecord* item) {
    if (!loaded_ || IsCountingDown() || !item) return false;
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (index == 0) return CanBeMain(item, t);
    if (index == 1) return CanBeSecondary(item, t);
    return false;
}

void PnlStarLevelInherit::PlaceMain(const ItemInstanceRecord* item) {
    // A requirement of 0 for this level leaves the page as it was, with the former main item still
    // in place.
    if (!g_pDataTemplate || g_pDataTemplate->GetStarInheritRequirement(kKind, LevelOf(item)) == 0) return;
    const ItemTemplate* t = alteration::TemplateOf(item);
    const Window window = LevelWindow(LevelOf(item));
    m_ui.m_pLblSubItemRequire->SetCaption(platform::FormatWide(GetHUDString("IDS_STARLEVEL_INHERIT_SUB_REQUIRE_LV"),
                                                               GetItemKindNameW(t ? t->subKind : 0), window.lowest,
                                                               window.highest));
    const std::int32_t slot = item->slot;
    // Release comes before lock: when the item already on the page is put in again, both calls
    // concern the same bag slot, and the other order would end with the release.
    EnableIconSlot(m_ui.m_pSlotMain);
    alteration::LockBagSlot(slot);
    const ItemInstanceRecord* bagItem = bagitems::BagItem(slot);
    // The bag's own record is preferred; the record passed in serves when the bag has none at that
    // slot.
    main_ = HeldItem(bagItem ? bagItem : item);
    alteration::ShowHeldItem(m_ui.m_pSlotMain, main_);
    m_ui.m_pSlotSub->Enable(1);
    // The former secondary was checked against the former main item, so it has to go. This also
    // resets the material and fee and disables the button until a new secondary is placed.
    StarInheritClearSecondary();
}

// Unlike the main item, the secondary must be found in the bag. The early returns come before any
// change, so a refused item leaves the former secondary and its prices standing.
void PnlStarLevelInherit::PlaceSecondary(const ItemInstanceRecord* item) {
    const ItemInstanceRecord* main = MainRecord();
    const ItemInstanceRecord* bagItem = bagitems::BagItem(item->slot);
    if (!main || !alteration::TemplateOf(main) || !g_pDataTemplate || !bagItem) return;
    // Cost() cannot be used yet, as it would still read the former secondary's icon; the row is
    // looked up with the new item's star bonus instead.
    const AlterationCost* cost = g_pDataTemplate->GetItemAlterationCost(kKind, LevelOf(main), bagItem->starBonusId);
    if (!cost) return;
    CHUDString text;
    FormatHUDStringInt(text, "IDS_STARLEVEL_INHERIT_MATERIAL_REQ", cost->materialCount);
    m_ui.m_pLblRequireMaterialCnt->SetCaption(text);
    CHUDString money;
    FormatMoney(money, cost->cost, false, cost->currencyType);
    FormatHUDStringArg(text, kPayKey, money);
    m_ui.m_pLblRequireMoney->SetCaption(text);
    EnableIconSlot(m_ui.m_pSlotSub);
    alteration::LockBagSlot(bagItem->slot);
    secondary_ = HeldItem(bagItem);
    alteration::ShowHeldItem(m_ui.m_pSlotSub, secondary_);
    // Has to follow ShowHeldItem, because ShowMaterial gets its row through Cost(), which reads
    // the icon just set.
    ShowMaterial();
    m_ui.m_pBtnSubmit->Enable(1);
}

void PnlStarLevelInherit::ShowMaterial() {
    alteration::ClearSlot(m_ui.m_pSlotMaterial);
    const AlterationCost* cost = Cost();
    if (!cost || cost->materialTemplateId == 0) return;
    ItemSlotObject* icon = alteration::ShowTemplate(m_ui.m_pSlotMaterial, cost->materialTemplateId);
    if (!icon) return;
    // The bound and lock marks come from the first matching item in the bag; with none there the
    // icon keeps the marks it was made with.
    if (const ItemInstanceRecord* first =
            g_pItemDAO ? g_pItemDAO->FindItemByTemplate(alteration::kBag, cost->materialTemplateId, CItemDAO::kAny)
                       : nullptr) {
        icon->ShowCornerMark(first->IsBound() ? 1 : 0);
        icon->SetLockMark(first->IsLocked() ? 1 : 0);
    }
    // With 5 needed, a bag count of 4 greys the icon and a count of 5 does not.
    if (alteration::BagCount(cost->materialTemplateId) < cost->materialCount) icon->SetFlags(alteration::kFlagGreyed);
}

// Also called when no countdown runs, for example on hiding or logout. Purchases are allowed again
// even before the layout is loaded; only the controls wait for that.
void PnlStarLevelInherit::StopCountdown() {
    if (timer_) timer_->Stop();
    AllowPurchases(true);
    if (!loaded_) return;
    m_ui.m_pBtnSubmit->SetCaption(GetHUDString(kButtonKey));
    m_ui.m_pPbrProgress->SetProgress(0);
}

// The button has two roles: during a countdown a click cancels it, otherwise a click checks
// material, fee and both items, asks the player and starts the countdown. Nothing is sent from
// here; OnCountdownEnd does that.
void PnlStarLevelInherit::Submit() {
    if (!loaded_) return;
    if (IsCountingDown()) {
        StopCountdown();
        return;
    }
    const AlterationCost* cost = Cost();
    if (!cost) return;
    // A material template of 0 means that the row asks for no material, so the count is skipped.
    if (cost->materialTemplateId != 0 && alteration::BagCount(cost->materialTemplateId) < cost->materialCount) {
        alteration::Error(18076);
        return;
    }
    if (!HasEnoughCurrency(cost->currencyType, cost->cost)) {
        alteration::Error(18077);
        return;
    }
    std::int32_t main = -1, secondary = -1;
    if (!FindPair(main, secondary)) return;
    // Copies of both holds, taken before the question, so that the page can be compared afterwards
    // with what the player was asked about.
    const HeldItem askedMain = main_, askedSecondary = secondary_;
    if (!HUDAskConsent(GetHUDString("IDS_STARLEVEL_INHERIT_PROPMT"), CHUDString(),
                       CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
        return;
    // The box ran frames of its own: start only when the page still holds the pair asked about, both
    // still whole in their slots.
    if (!IsVisible() || IsCountingDown() || !main_.IsSameHold(askedMain) || !secondary_.IsSameHold(askedSecondary) ||
        !Cost() || !FindPair(main, secondary))
        return;
    timer_->Start(true);
    // Purchases stay blocked past the end of the countdown, until the server's answer to this
    // request or StopCountdown allows them again.
    AllowPurchases(false);
    m_ui.m_pBtnSubmit->SetCaption(GetHUDString("IDS_CANCEL"));
}

void PnlStarLevelInherit::Update() {
    if (!loaded_ || !IsCountingDown() || !IsVisible() || !IsReachedByHUDWalk(this)) return;
    // Elapsed time as a percentage: half of kCountdownMs gives 50, matching the bar's range of 0
    // to 100.
    m_ui.m_pPbrProgress->SetProgress(static_cast<int>(timer_->Elapsed() * 100 / kCountdownMs));
}

void PnlStarLevelInherit::OnCountdownEnd(IntervalTimer*) {
    if (!loaded_) return;
    m_ui.m_pBtnSubmit->SetCaption(GetHUDString(kButtonKey));
    // Disabled while the answer is awaited, so a second click cannot send the request twice. An
    // answer other than 1 enables it again.
    m_ui.m_pBtnSubmit->Enable(0);
    m_ui.m_pPbrProgress->SetProgress(100);
    // The count-down ran whole frames after the question: the pair is found again before it goes.
    std::int32_t main = -1, secondary = -1;
    // If an item is gone, FindPair has already reset the bar, allowed purchases and cleared the
    // slot, so there is nothing left to undo here.
    if (!FindPair(main, secondary)) return;
    alteration::Send(kMsgRequest, {main, secondary});
}

// Writes both bag slots only on success. A lost main item empties the whole page, a lost secondary
// just its own part. In both cases the countdown is stopped first, since StarInheritClear does
// nothing while it runs.
bool PnlStarLevelInherit::FindPair(std::int32_t& main, std::int32_t& secondary) {
    // The page shows the two items as they were put in; the bag may have been sent again since. Only those
    // two, whole and in their slots, are sent: one gone, moved or changed is taken off the page.
    const ItemInstanceRecord* m = main_.FindInPlace("star-level inheritance");
    if (!m) {
        StopCountdown();
        StarInheritClear();
        return false;
    }
    const ItemInstanceRecord* s = secondary_.FindInPlace("star-level inheritance");
    if (!s) {
        StopCountdown();
        StarInheritClearSecondary();
        return false;
    }
    main = m->slot;
    secondary = s->slot;
    return true;
}

// Does nothing during a countdown, which is why a right click on the main item has no effect then.
void PnlStarLevelInherit::StarInheritClear() {
    if (!loaded_ || IsCountingDown()) return;
    // The bag slot is released while the icon still names it; ClearSlot below removes that icon.
    EnableIconSlot(m_ui.m_pSlotMain);
    StarInheritClearSecondary();
    alteration::ClearSlot(m_ui.m_pSlotMain);
    main_ = HeldItem();
    m_ui.m_pBtnSubmit->Enable(0);
    m_ui.m_pSlotSub->Enable(0);
    m_ui.m_pLblSubItemRequire->SetCaption(CHUDString());
    m_ui.m_pPbrProgress->SetProgress(0);
}

// Has no countdown test of its own, so callers see to it: the right click tests first, FindPair
// stops the countdown, and placing a main item is refused while one runs.
void PnlStarLevelInherit::StarInheritClearSecondary() {
    if (!loaded_) return;
    EnableIconSlot(m_ui.m_pSlotSub);
    alteration::ClearSlot(m_ui.m_pSlotSub);
    secondary_ = HeldItem();
    alteration::ClearSlot(m_ui.m_pSlotMaterial);
    CHUDString text;
    FormatHUDStringInt(text, "IDS_STARLEVEL_INHERIT_MATERIAL_REQ", 0);
    m_ui.m_pLblRequireMaterialCnt->SetCaption(text);
    CHUDString money;
    // With no pair there is no cost row and so no currency; the fee is shown as 0 of the unknown
    // currency.
    FormatMoney(money, 0, false, kCurrencyUnknown);
    FormatHUDStringArg(text, kPayKey, money);
    m_ui.m_pLblRequireMoney->SetCaption(text);
    m_ui.m_pBtnSubmit->Enable(0);
}

void PnlStarLevelInherit::OnShow() {
    CHUDPanel::OnShow();
    StarInheritClear();
}

void PnlStarLevelInherit::OnHide() {
    CHUDPanel::OnHide();
    // The order matters: with the countdown still running, StarInheritClear would return at once
    // and leave the items on the page and their bag slots locked.
    StopCountdown();
    StarInheritClear();
}

void PnlStarLevelInherit::OnButton(CHUDEventArgs*) {
    Submit();
}

void PnlStarLevelInherit::OnMainRightClick(CHUDEventArgs*) {
    StarInheritClear();
}

void PnlStarLevelInherit::OnSecondaryRightClick(CHUDEventArgs*) {
    if (!IsCountingDown()) StarInheritClearSecondary();
}

// Returns 1 for the three messages subscribed to, even when their content is ignored, and 0 for
// others.
int PnlStarLevelInherit::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgResponse: {
            if (!reader) return 1;
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(32);
            // Message 427 also carries answers of other kinds, which are left alone here. The
            // overrun test after both reads drops a message that was cut short.
            if (kind != kResponseKind || reader->Overrun()) return 1;
            // Result 1 empties the page. With another result the items stay and the button is
            // enabled, so the player can try again without placing them anew.
            if (result == 1) {
                StarInheritClear();
            } else if (loaded_) {
                m_ui.m_pBtnSubmit->Enable(1);
                m_ui.m_pPbrProgress->SetProgress(0);
            }
            AllowPurchases(true);
            return 1;
        }
        case kMsgInstance: {
            if (!reader) return 1;
            const std::int32_t container = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::int32_t slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const ItemInstanceRecord* item = container == alteration::kBag ? bagitems::BagItem(slot) : nullptr;
            const AlterationCost* cost = Cost();
            // An item record arrived for a bag slot: if it is the material of the current pair,
            // the icon is rebuilt so that its greying and marks follow the new count.
            if (item && cost && cost->materialTemplateId != 0 && item->templateId == cost->materialTemplateId)
                ShowMaterial();
            return 1;
        }
        case kMsgLogout:
            // Stopped first, so that the clearing that follows is not refused and no request goes
            // out after the logout.
            StopCountdown();
            StarInheritClear();
            return 1;
        default:
            return 0;
    }
}
