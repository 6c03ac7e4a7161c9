/*
 * Merges gems of one kind into a new stone, with an optional charm that raises the success rate.
 * The material decides the recipe, the product shown, the count needed and the cost, so removing
 * it also removes the charm. Refresh redraws the labels and the button from the held items and the
 * present bag and silver. Make finds the items again, asks first if the product will be bound, and
 * sends their slots. Either reply shows its sprite and starts a timer that empties the page.
 */
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"

#include "game/items/ReadContainerSlot.h"

#include "GuiInterfaces/common/TZorMessageBox.h"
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
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr std::uint32_t kMsgItemAction = 240;   // INLMSG_ITEM_NOTIFY_ACTION
constexpr std::uint32_t kMsgItemDetail = 246;   // INLMSG_CHAR_ITEMDETAIL
constexpr std::uint32_t kMsgRequest = 696;      // INLMSG_STONEMERGE_REQUEST
constexpr std::uint32_t kMsgSuccess = 697;      // INLMSG_STONEMERGE_SUCCESS
constexpr std::uint32_t kMsgFailed = 698;       // INLMSG_STONEMERGE_FAILED
constexpr std::uint32_t kMsgCondition = 700;    // INLMSG_STONEMERGE_UPDATECONDITION
constexpr std::uint32_t kPanelItemAlterationStoneMakeMessages[] = {kMsgSuccess, kMsgFailed, kMsgCurrency, kMsgItemAction,
                                       kMsgItemDetail, kMsgCondition, kMsgInstance};
constexpr const char* kSuccessSprite = "hud\\Sprite\\StoneMergeSuccess.spr";
constexpr const char* kFailedSprite = "hud\\Sprite\\StoneMergeFailed.spr";

// What the page shows of an item it holds: the record as it was put in, or null.
const ItemInstanceRecord* PageItem(const HeldItem& held) {
    return held.IsHeld() ? &held.Record() : nullptr;
}

void SetStyle(CHUDLabel* label, int style) {
    if (label) label->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
}

// Refresh uses this to read its own verdict back from a label, so the colour set there also
// decides whether the button is on.
bool HasStyle(CHUDLabel* label, int style) {
    return label && label->GetColorStyle() == CHUDRes_Instance().GetColorStyle(style);
}

} // namespace

// Tells whether the product will carry a flag. The flag comes from the material, from flagged
// copies that are needed to reach the count, or from the charm. With needed 5, without 3 and all
// 8, two flagged copies must go in, so the result is true. With all 3 there are no flagged copies
// to use, and only the charm can still make it true.
bool PanelItemAlterationStoneMake::PredictFlag(bool materialHas, std::uint32_t needed, int without, int all,
                                               bool charmHas) {
    if (materialHas) return true;
    if (static_cast<std::uint32_t>(without) < needed && without < all) return true;
    return charmHas;
}

// Only the total is capped; base and bonus stay as they are for the label. A base of 70 with a
// bonus of 40 gives 110, which is shown as 100 from 70 and 40.
PanelItemAlterationStoneMake::Rate PanelItemAlterationStoneMake::MakeRate(std::int32_t base, std::int32_t bonus) {
    Rate r{static_cast<std::uint32_t>(base), static_cast<std::uint32_t>(base), static_cast<std::uint32_t>(bonus)};
    r.total = r.base + r.bonus;
    if (r.total >= 101) r.total = 100;
    return r;
}

PanelItemAlterationStoneMake::PanelItemAlterationStoneMake(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPanelItemAlterationStoneMakeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelItemAlterationStoneMake::OnMessage));
    // The page owns this timer, and the list only gets the pointer. The replies in OnMessage start
    // it.
    resetTimer_ = new IntervalTimer(MakeTimerCallback(this, &PanelItemAlterationStoneMake::OnResetTimer), kResetMs);
    IntervalTimerList::Instance().Add(resetTimer_);
}

PanelItemAlterationStoneMake::~PanelItemAlterationStoneMake() {
    for (std::uint32_t id : kPanelItemAlterationStoneMakeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Taken out of the list before it is deleted, so the list is not left with a dangling pointer.
    IntervalTimerList::Instance().Remove(resetTimer_);
    delete resetTimer_;
}

bool PanelItemAlterationStoneMake::OnLayoutLoaded() {
    // Takes the widget class from the type of the member it fills. A child of another class gives
    // null and fails the load just like a missing one.
    const auto bind = [this](auto*& member, const char* name) {
        member = dynamic_cast<std::remove_reference_t<decltype(*member)>*>(FindChildByName(name));
        return member != nullptr;
    };
    if (!bind(m_pSlotMaterial, "DlgItemAlteration_StoneMake_SlotMaterial") ||
        !bind(m_pSlotItem, "DlgItemAlteration_StoneMake_SlotItem") ||
        !bind(m_pBtnMake, "DlgItemAlteration_StoneMake_BtnMake") ||
        !bind(m_pSlotProduce, "DlgItemAlteration_StoneMake_SlotProduce") ||
        !bind(m_pLblNeed, "DlgItemAlteration_StoneMake_LblMaterialNeed") ||
        !bind(m_pLblHave, "DlgItemAlteration_StoneMake_LblMaterialHave") ||
        !bind(m_pLblPay, "DlgItemAlteration_StoneMake_LblPay") || !bind(m_pLblRate, "DlgItemAlteration_StoneMake_LblRate"))
        return false;
    m_pSlotMaterial->slotTag = 45;
    m_pSlotItem->slotTag = 46;
    m_pSlotProduce->slotTag = -1;
    m_pSlotMaterial->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationStoneMake::OnMaterialRightClick);
    m_pSlotItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationStoneMake::OnCharmRightClick);
    m_pBtnMake->BindNativeEvent(this, HUDEvent::Click, &PanelItemAlterationStoneMake::OnMake);
    m_pBtnMake->Enable(0);
    alteration::MakeSlotsFixed(this);
    loaded_ = true;
    return true;
}

// Takes only gems without a lifetime that also have a recipe under their own template id. A wrong
// kind or a limited lifetime gives one error, a missing recipe another.
bool PanelItemAlterationStoneMake::CanUseAsMaterial(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    if (t->kind != alteration::kKindGem || t->lifetime > 0) {
        alteration::Error(13411);
        return false;
    }
    if (!g_pDataTemplate || !g_pDataTemplate->GetStoneMakeTemplate(t->id)) {
        alteration::Error(13414);
        return false;
    }
    return true;
}

// The charm is judged against the material on the page, so that has to be there first. Its
// gradeValue must reach the material's gemGrade: a charm with 2 serves a gem of grade 2 but not
// one of grade 3.
bool PanelItemAlterationStoneMake::CanUseAsCharm(const ItemInstanceRecord* item) {
    if (materialSlot_ == kNoSlot) {
        alteration::Error(13404);
        return false;
    }
    const ItemTemplate* material = alteration::TemplateOf(PageItem(material_));
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!material || !t) return false;
    if (t->kind != alteration::kKindCharm || t->gradeValue < material->gemGrade) {
        alteration::Error(13410);
        return false;
    }
    return true;
}

// The product icon goes too, as it comes from the material's recipe. Callers also run RemoveCharm,
// because the charm was accepted for this material's grade.
void PanelItemAlterationStoneMake::RemoveMaterial() {
    alteration::ClearSlot(m_pSlotMaterial);
    alteration::ClearSlot(m_pSlotProduce);
    if (materialSlot_ != kNoSlot) alteration::ReleaseBagSlot(materialSlot_);
    materialSlot_ = kNoSlot;
    material_ = HeldItem();
}

void PanelItemAlterationStoneMake::RemoveCharm() {
    alteration::ClearSlot(m_pSlotItem);
    if (charmSlot_ != kNoSlot) alteration::ReleaseBagSlot(charmSlot_);
    charmSlot_ = kNoSlot;
    charm_ = HeldItem();
}

// The recipe is looked up before anything is removed, so an item without one leaves the page as it
// was. The old charm goes with the old material.
void PanelItemAlterationStoneMake::StoneMakeSetMaterial(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotMaterial);
        return;
    }
    const StoneMakeRecord* record = g_pDataTemplate ? g_pDataTemplate->GetStoneMakeTemplate(item->templateId) : nullptr;
    if (!record) return;
    const std::int32_t slot = item->slot;
    RemoveMaterial();
    RemoveCharm();
    material_ = HeldItem(item);
    // The icon shows how many of this template the whole bag holds, not the size of the stack that
    // was put in, because the recipe's count is compared with that total.
    if (ItemSlotObject* icon = alteration::ShowHeldItem(m_pSlotMaterial, material_))
        icon->SetCountText(alteration::CountText(alteration::BagCount(item->templateId)));
    materialSlot_ = slot;
    alteration::LockBagSlot(slot);
    alteration::ShowTemplate(m_pSlotProduce, record->productTemplateId);
    SetProductMarks();
    Refresh();
}

void PanelItemAlterationStoneMake::StoneMakeSetCharm(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotItem);
        return;
    }
    const std::int32_t slot = item->slot;
    RemoveCharm();
    charm_ = HeldItem(item);
    if (ItemSlotObject* icon = alteration::ShowHeldItem(m_pSlotItem, charm_)) icon->SetCountText(std::wstring());
    charmSlot_ = slot;
    alteration::LockBagSlot(slot);
    Refresh();
}

// Collects the numbers for PredictFlag. mode selects the copies without the flag, and kAny counts
// all of them. Without a material the counts stay 0, and since 0 < 0 is false only the charm can
// decide.
bool PanelItemAlterationStoneMake::Predict(std::uint8_t flag, int mode) const {
    bool materialHas = false;
    std::uint32_t needed = 0;
    int without = 0;
    int all = 0;
    if (materialSlot_ != kNoSlot) {
        const ItemInstanceRecord* material = PageItem(material_);
        if (!material) return false;
        materialHas = (material->flags & flag) != 0;
        const StoneMakeRecord* record =
            g_pDataTemplate ? g_pDataTemplate->GetStoneMakeTemplate(material->templateId) : nullptr;
        // A material that has the flag itself settles the answer, so the recipe is needed only
        // when it does not.
        if (!materialHas && !record) return false;
        if (record) {
            needed = record->neededCount;
            without = flag == ItemInstanceRecord::kFlagBound ? alteration::BagCount(material->templateId, mode)
                                                             : alteration::BagCountEx(material->templateId, mode);
            all = alteration::BagCount(material->templateId, CItemDAO::kAny);
        }
    }
    const ItemInstanceRecord* charm = PageItem(charm_);
    return PredictFlag(materialHas, needed, without, all, charm && (charm->flags & flag) != 0);
}

bool PanelItemAlterationStoneMake::WillBeBound() const {
    return Predict(ItemInstanceRecord::kFlagBound, CItemDAO::kUnboundOnly);
}

bool PanelItemAlterationStoneMake::WillBeLocked() const {
    return Predict(ItemInstanceRecord::kFlagLocked, CItemDAO::kUnlockedOnly);
}

void PanelItemAlterationStoneMake::SetProductMarks() {
    if (ItemSlotObject* icon = alteration::SlotItem(m_pSlotProduce)) {
        icon->ShowCornerMark(WillBeBound() ? 1 : 0);
        icon->SetLockMark(WillBeLocked() ? 1 : 0);
    }
}

// Safe to call after any change, since it works everything out again and adds up nothing from
// earlier calls. Without a material it shows zeros and turns the button off; without a recipe it
// leaves the labels alone.
void PanelItemAlterationStoneMake::Refresh() {
    if (!loaded_) return;
    CHUDString text;
    CHUDString money;
    if (materialSlot_ == kNoSlot) {
        m_pLblNeed->SetCaption(L"0");
        m_pLblHave->SetCaption(L"0");
        SetStyle(m_pLblPay, kStyleEnough);
        FormatMoney(money, 0, false, kCurrencyUnknown);
        FormatHUDStringArg(text, "IDS_DLG_ITEMALTERATION_STONEMAKE_LBLPAY", money);
        m_pLblPay->SetCaption(text);
        m_pLblRate->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_ITEMALTERATION_STONEMAKE_RATE"), 0, 0, 0));
        m_pBtnMake->Enable(0);
        return;
    }
    const ItemInstanceRecord* material = PageItem(material_);
    const StoneMakeRecord* record =
        material && g_pDataTemplate ? g_pDataTemplate->GetStoneMakeTemplate(material->templateId) : nullptr;
    if (!record) return;
    const int have = alteration::BagCount(material->templateId);
    m_pLblNeed->SetCaption(platform::FormatWide(L"%u", record->neededCount));
    m_pLblHave->SetCaption(platform::FormatWide(L"%d", have));
    // have is cast because neededCount is unsigned. Holding 3 of 5 gives the short style, and
    // through it a disabled button.
    SetStyle(m_pLblHave, static_cast<std::uint32_t>(have) < record->neededCount ? kStyleShort : kStyleEnough);
    SetStyle(m_pLblPay, GetSilver() < record->cost ? kStyleShort : kStyleEnough);
    FormatMoney(money, record->cost, false, kCurrencyUnknown);
    FormatHUDStringArg(text, "IDS_DLG_ITEMALTERATION_STONEMAKE_LBLPAY", money);
    m_pLblPay->SetCaption(text);
    Rate rate = MakeRate(record->baseRate, 0);
    // The charm's bonus enters only here. Without a charm the rate is the recipe's base with a
    // bonus of 0.
    if (charmSlot_ != kNoSlot) {
        const ItemTemplate* charm = alteration::TemplateOf(PageItem(charm_));
        if (!charm) return;
        rate = MakeRate(record->baseRate, charm->rateBonus);
    }
    m_pLblRate->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_ITEMALTERATION_STONEMAKE_RATE"), rate.total,
                                                rate.base, rate.bonus));
    // Must come after both styles are set above, because the labels' styles are the only record of
    // whether count and silver suffice.
    m_pBtnMake->Enable(HasStyle(m_pLblHave, kStyleEnough) && HasStyle(m_pLblPay, kStyleEnough) ? 1 : 0);
    if (ItemSlotObject* icon = alteration::SlotItem(m_pSlotMaterial)) icon->SetCountText(alteration::CountText(have));
    SetProductMarks();
}

// Empties the page, takes down the result sprite on the material slot and lets Refresh show the
// zeros.
void PanelItemAlterationStoneMake::StoneMakeReset() {
    if (!loaded_) return;
    RemoveMaterial();
    RemoveCharm();
    m_pSlotMaterial->ShowSprite(0);
    Refresh();
}

// Resets when hiding as well as when showing, so a hidden page keeps no bag slot locked and a
// shown one starts empty.
void PanelItemAlterationStoneMake::ShowPage(bool show) {
    Show(show ? 1 : 0);
    StoneMakeReset();
}

bool PanelItemAlterationStoneMake::IsResetPending() const {
    return resetTimer_ && resetTimer_->active;
}

void PanelItemAlterationStoneMake::OnMake(CHUDEventArgs*) {
    Make();
}

// Gives the bag slots to send, with charm left at kNoSlot when none is held. A lost material takes
// the charm off with it, a lost charm leaves the material. The results count only when it returns
// true, as material may be written before the charm fails.
bool PanelItemAlterationStoneMake::FindPageItems(std::int32_t& material, std::int32_t& charm) {
    // The page shows the material and the charm as they were put in; only those, whole and in their
    // slots, are made into a stone. One gone, moved or changed is taken off the page.
    const ItemInstanceRecord* m = material_.FindInPlace("stone make");
    if (!m) {
        RemoveMaterial();
        RemoveCharm();
        Refresh();
        return false;
    }
    material = m->slot;
    charm = kNoSlot;
    if (!charm_.IsHeld()) return true;
    const ItemInstanceRecord* c = charm_.FindInPlace("stone make");
    if (!c) {
        RemoveCharm();
        Refresh();
        return false;
    }
    charm = c->slot;
    return true;
}

void PanelItemAlterationStoneMake::Make() {
    if (materialSlot_ == kNoSlot) return;
    std::int32_t material = kNoSlot, charm = kNoSlot;
    if (!FindPageItems(material, charm)) return;
    // Only binding is asked about. A product that will be locked shows its mark but raises no
    // question.
    if (WillBeBound()) {
        // Copies of the holds as they are at the question, for comparison once the box has closed.
        const HeldItem heldMaterial = material_, heldCharm = charm_;
        if (!HUDAskConsent(GetHUDString("IDS_DLG_ITEMALTERATION_STONEMAKE_BIND"), CHUDString(), CHUDMessageBox::kOK | CHUDMessageBox::kCancel))
            return;
        // The box ran frames of its own: the page must still hold the items it asked about, and they must
        // still lie whole in their slots.
        if (!material_.IsSameHold(heldMaterial) || !charm_.IsSameHold(heldCharm)) return;
        // Run a second time to fetch the slots anew, as those found before the question may no
        // longer be right.
        if (!FindPageItems(material, charm)) return;
    }
    // Without a charm the second value is kNoSlot. The button goes off after the send and comes
    // back only when a Refresh finds enough material and silver.
    alteration::Send(kMsgRequest, {material, charm});
    m_pBtnMake->Enable(0);
}

void PanelItemAlterationStoneMake::OnMaterialRightClick(CHUDEventArgs*) {
    RemoveMaterial();
    RemoveCharm();
    Refresh();
}

void PanelItemAlterationStoneMake::OnCharmRightClick(CHUDEventArgs*) {
    RemoveCharm();
    Refresh();
}

void PanelItemAlterationStoneMake::OnResetTimer(IntervalTimer*) {
    StoneMakeReset();
}

// Messages that may change the counts, the silver or the recipe redraw the page only while it is
// visible; a page shown later is reset by ShowPage. Every id returns 1.
int PanelItemAlterationStoneMake::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgCurrency:
            if (RefuseCutIntake(messageId, "PanelItemAlterationStoneMake")) break;
            if (IsVisible()) Refresh();
            break;
        case kMsgItemAction:
        case kMsgItemDetail:
        case kMsgCondition:
            if (IsVisible()) Refresh();
            break;
        case kMsgInstance:
            // The slot is read from the message first and visibility tested second. Instance
            // messages for which the read gives false cause no redraw.
            if (ReadContainerSlot(reader, alteration::kBag) && IsVisible()) Refresh();
            break;
        case kMsgSuccess:
        // Both outcomes differ only in sound and sprite. The items stay on the page under the
        // sprite until the timer fires and StoneMakeReset clears them.
        case kMsgFailed: {
            const bool success = messageId == kMsgSuccess;
            alteration::PlaySound(success ? 110 : 100);
            alteration::ShowResultSprite(m_pSlotMaterial, success ? kSuccessSprite : kFailedSprite);
            resetTimer_->Start(true);
            break;
        }
        default:
            break;
    }
    return 1;
}
