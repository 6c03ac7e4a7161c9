/*
 * Shows one trump as a list row and lets it be dragged onto a card or charged with experience.
 * LoadUi has to succeed before the row can show anything; SetTrump then puts an item object into
 * the slot, and the slot is the row's sole memory of its trump. The charge buttons and clicks go
 * back through GetItem to find the current record, so they need no stored record pointers. A drop
 * works from the dragged data instead, and hands the item's container and slot to the target card.
 */
#include "GuiInterfaces/trumps/HUDTrumpItem.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "datalayer/TrumpTemplate.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "game/common/utlFormat.h"
#include "game/richtext/TooltipConventions.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "services/text/TextConversion.h"

namespace {

constexpr std::uint32_t kFlagUnusable = 1;

// The cast gives null for a missing name as well as for a control of another type, so LoadUi
// treats both as a failed load.
template <class T>
T* Child(CHUDWindow* owner, const char* name) {
    return dynamic_cast<T*>(owner->FindWindowByName(name));
}

} // namespace

HUDTrumpItem::HUDTrumpItem(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDPanel(kTypeId, parent, id, rect) {}

bool HUDTrumpItem::LoadUi() {
    if (!(m_pSlot = Child<HUDSlot>(this, "DlgTrumpSynthesize_Item_Slot"))) return false;
    if (!(m_pLblName = Child<CHUDLabel>(this, "DlgTrumpSynthesize_Item_LblName"))) return false;
    if (!(m_pPicMain = Child<CHUDPicture>(this, "DlgTrumpSynthesize_Item_PicMain"))) return false;
    if (!(m_pPicSub = Child<CHUDPicture>(this, "DlgTrumpSynthesize_Item_PicSub"))) return false;
    if (!(m_pBtnBody = Child<CHUDButton>(this, "DlgTrumpSynthesize_Item_BtnBody"))) return false;
    if (!(m_pBtnBook = Child<CHUDButton>(this, "DlgTrumpSynthesize_Item_BtnBook"))) return false;
    if (!(m_pLblLevel = Child<CHUDLabel>(this, "DlgTrumpSynthesize_Item_LblLevel"))) return false;
    m_pSlot->slotTag = kSlotContainer;
    m_pSlot->SetDraggable(1);
    // Old handlers go before the new ones are bound, so that running LoadUi again on the same row
    // does not stack them.
    m_pSlot->UnbindEvent(HUDEvent::DragOver);
    m_pSlot->UnbindEvent(HUDEvent::Drop);
    m_pBtnBody->UnbindEvent(HUDEvent::Click);
    m_pBtnBook->UnbindEvent(HUDEvent::Click);
    m_pSlot->BindNativeEvent(this, HUDEvent::DragOver, &HUDTrumpItem::OnSlotDragOver);
    m_pSlot->BindNativeEvent(this, HUDEvent::Drop, &HUDTrumpItem::OnSlotDrop);
    m_pBtnBody->BindNativeEvent(this, HUDEvent::Click, &HUDTrumpItem::OnBodyClick);
    m_pBtnBook->BindNativeEvent(this, HUDEvent::Click, &HUDTrumpItem::OnBookClick);
    Reset();
    return true;
}

// Empties the slot, the texts and the buttons but leaves both mark pictures as they are.
void HUDTrumpItem::Reset() {
    if (!m_pSlot) return;
    m_pSlot->SetObject(nullptr);
    m_pLblName->SetCaption(L"");
    m_pLblLevel->SetCaption(L"");
    m_pBtnBody->Show(0);
    m_pBtnBook->Show(0);
}

bool HUDTrumpItem::SetTrump(const TrumpRecord* trump, const ItemInstanceRecord* item) {
    Reset();
    if (!m_pSlot) return false;
    if (!trump || !item) {
        m_pPicMain->Show(0);
        m_pPicSub->Show(0);
        return false;
    }
    const TrumpTemplate* trumpTemplate = g_pDataTemplate ? g_pDataTemplate->GetTrumpTemplate(trump->templateId) : nullptr;
    const ItemTemplate* itemTemplate =
        trumpTemplate ? g_pDataTemplate->GetItemTemplate(trumpTemplate->itemTemplateId) : nullptr;
    if (!itemTemplate) return false;
    // The object goes into the slot before UpdateChargeButtons below, which reads the trump back
    // out of it.
    m_pSlot->SetObject(MakeTrumpGuidSlotObject(item, trump));
    m_pSlot->slotIndex = item->slot;
    std::wstring name;
    StringToWide(itemTemplate->name, name, true);
    m_pLblName->SetCaption(name);
    m_pLblName->SetColorStyle(CHUDRes_Instance().GetColorStyle(ItemQualityColorStyle(GetTrumpGrade(trump))));
    // Role 0 shows both marks, role 1 just the main mark, role 2 just the material mark, and other
    // values neither.
    const std::int32_t role = trumpTemplate->cardRole;
    m_pPicMain->Show(role == 0 || role == 1 ? 1 : 0);
    m_pPicSub->Show(role == 0 || role == 2 ? 1 : 0);
    CHUDString level;
    m_pLblLevel->SetCaption(FormatHUDStringInt(level, "IDS_DLGTRUMPCARD_LBLLEVEL", trump->level));
    UpdateChargeButtons();
    return true;
}

void HUDTrumpItem::SetUsable(bool usable) {
    if (!m_pSlot) return;
    m_pSlot->SetSlotEnabled(usable ? 1 : 0);
    if (usable)
        m_pSlot->ClearObjectFlags(kFlagUnusable);
    else
        m_pSlot->SetObjectFlags(kFlagUnusable);
}

void HUDTrumpItem::SetSynthesisKind(int kind) {
    kind_ = kind;
    UpdateChargeButtons();
}

// Hides both buttons first, then shows them for a trump below the level that the current kind
// needs. If that level is 40, a trump at 39 gets both buttons and one at 40 gets none. An empty
// slot or an item without a trump record leaves them hidden.
void HUDTrumpItem::UpdateChargeButtons() {
    if (!m_pBtnBody) return;
    m_pBtnBody->Show(0);
    m_pBtnBook->Show(0);
    const ItemInstanceRecord* item = GetItem();
    const TrumpRecord* trump = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    if (trump && trump->level < trumpsynth::GetTrumpSynthesisLevel(kind_)) {
        m_pBtnBody->Show(1);
        m_pBtnBook->Show(1);
    }
}

// Looks the record up by GUID on each call instead of keeping a pointer, so callers have to expect
// null when no record is found for the slot's object.
const ItemInstanceRecord* HUDTrumpItem::GetItem() const {
    if (!m_pSlot || !g_pItemDAO) return nullptr;
    const auto* object = dynamic_cast<const ItemSlotObject*>(m_pSlot->GetObject());
    return object ? g_pItemDAO->FindItemByGuidString(object->GetGuid()) : nullptr;
}

bool HUDTrumpItem::IsMainMarkShown() const {
    return m_pPicMain && m_pPicMain->IsVisible();
}

bool HUDTrumpItem::IsMaterialMarkShown() const {
    return m_pPicSub && m_pPicSub->IsVisible();
}

// Hovering tests just the target's type; the rules for the trump itself wait for CanAccept at the
// drop.
void HUDTrumpItem::OnSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    const bool accept = args->data && args->target && args->target->GetTypeID() == HUDTrumpCard::kTypeId;
    args->SetResultFlag(HUDDragResult::Accept, accept);
}

void HUDTrumpItem::OnSlotDrop(CHUDDragArgs* args) {
    auto* card = args ? dynamic_cast<HUDTrumpCard*>(args->target) : nullptr;
    if (!card || !m_pSlot) return;
    // The trump carried is the one the row showed when it was picked up; the list may have been rebuilt
    // since, and that trump moved or changed.
    const ItemInstanceRecord* item = FindCarriedItem(args->data, "synthesis trump list");
    const TrumpRecord* trump = item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
    if (!item || !trump) return;
    // Container and slot come from the record just found, so the card is given the item's present
    // place.
    if (card->CanAccept(trump, item, true)) card->DropItem(item->container, item->slot);
}

// The kind travels with the request; a row whose item is gone sends nothing.
void HUDTrumpItem::OnBodyClick(CHUDEventArgs*) {
    if (const ItemInstanceRecord* item = GetItem()) RequestTrumpInjectExpFromPool(*item, kind_, true);
}

void HUDTrumpItem::OnBookClick(CHUDEventArgs*) {
    if (const ItemInstanceRecord* item = GetItem()) RequestTrumpInjectExpFromItem(*item, kind_);
}
