/*
 * Shows an item or spell icon by wrapping a slot control that belongs to the element. Init scales
 * the icon's square, creates the slot and gives it an object chosen by type; for some types that
 * object reads data the element itself keeps, so the slot has to go before that data does. Drawing
 * places the slot by hand, and hover messages are passed on to it. Clicks stay with the element: a
 * press arms a flag, and the release turns it into a document event or does nothing.
 */
#include "game/richtext/RichIconElement.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/AwardRecord.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/ItemAttributeRecord.h"
#include "datalayer/ItemTemplate.h"
#include "game/common/DialogLinks.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDrawContext.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSprite.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr const char* kEffectSprite = "hud\\Sprite\\ActivitySpr\\MissionIconChoice.spr";

// The icon object of an item template: its count when 2 or more and the hidden choice effect; `hint`, when
// given, is what its tooltip reads of the item's attributes.
SlotObject* ItemIcon(const ItemTemplate* item, int sum, const ItemAttributeRecord* hint = nullptr) {
    ItemSlotObject* object = MakeItemTemplateSlotObject(item);
    if (!object) return nullptr;
    if (hint) object->SetHintArgument(hint);
    // A count of 0 or 1 shows no number; a sum of 5 shows "5".
    object->SetCountText(sum < 2 ? std::wstring() : std::to_wstring(sum));
    object->SetEffectSprite(kEffectSprite);
    if (CHUDSprite* effect = object->GetEffectSprite()) effect->Show(0);
    return object;
}

} // namespace

RichIconElement::RichIconElement() = default;

RichIconElement::~RichIconElement() {
    slot_.reset(); // releases the object before the copies it may point at
    rewardItem_.reset();
    awardAttributes_.reset();
}

// Can run again on a used element: old state is dropped in the destructor's order, slot first,
// because its object may still point at the two copies.
void RichIconElement::Init(int id, int type, int item, int sum, RichParagraph* paragraph) {
    typeId_ = kIcon;
    paragraph_ = paragraph;
    iconId_ = id;
    iconType_ = type;
    itemId_ = item;
    leftPressed_ = rightPressed_ = 0;
    slot_.reset();
    rewardItem_.reset();
    awardAttributes_.reset();
    HUD_RECT rect(0, 0, kIconSize, kIconSize);
    CHUDManager_Instance().ScaleRect(rect);
    // The layout size is the scaled square, so it matches the slot's own rectangle.
    size_ = rect.size;
    slot_ = std::make_unique<HUDSlot>(nullptr, id, rect);
    slot_->SetObject(MakeObject(type, item, sum));
}

// Answers null when the data templates, the award or the reward entry are missing, and for types
// outside 0 to 4. Init then still has a slot, only without an object. For types 0 and 1 `item` is
// an award id, and the item template id comes from the award; for type 2 it is the item template
// id itself.
SlotObject* RichIconElement::MakeObject(int type, int item, int sum) {
    if (!g_pDataTemplate) return nullptr;
    switch (type) {
        case 0:
        case 1: {
            const AwardRecord* award = g_pDataTemplate->GetAwardItemTemplate(item);
            if (!award) return nullptr;
            // A copy: the element, not the data templates, keeps what the tooltip reads.
            auto attributes = std::make_unique<ItemAttributeRecord>();
            attributes->openedSockets = award->openedSockets;
            attributes->bonusId = award->bonusId;
            // Bounded by both the award's list and the fixed jewel count, so a shorter list leaves
            // the remaining jewels at their defaults and a longer one is cut.
            for (std::size_t i = 0; i < award->jewels.size() && i < AwardRecord::kJewelCount; ++i)
                attributes->jewels[i] = award->jewels[i];
            attributes->magicBonusId = award->magicBonusId;
            // Stored in the member before the icon is made, since the icon is handed the pointer
            // that the member owns.
            awardAttributes_ = std::move(attributes);
            return ItemIcon(g_pDataTemplate->GetItemTemplate(award->itemTemplateId), sum, awardAttributes_.get());
        }
        case 2:
            return ItemIcon(g_pDataTemplate->GetItemTemplate(item), sum);
        case 3: {
            auto rewardEntry = DialogLinks::Get().activityRewardEntry;
            if (!rewardEntry) return nullptr;
            auto copy = std::make_unique<ItemTemplate>();
            // Looked up by the icon's id, not by `item`, so Init must have set iconId_ before
            // calling here. The copy becomes a member only once the entry has been filled; on
            // failure it is freed on return.
            if (!rewardEntry(iconId_, copy.get())) return nullptr;
            rewardItem_ = std::move(copy);
            return ItemIcon(rewardItem_.get(), sum);
        }
        case 4:
            // `sum` plays no part for a spell icon.
            return MakeSpellButtonSlotObject(g_pDataTemplate->GetSpellTemplate(item));
        default:
            return nullptr;
    }
}

// Answers 0 for a null object, for one that is not an item, and when no chat hook is installed.
int RichIconElement::InsertIntoChat(SlotObject* object) {
    if (!object || object->GetKind() != SlotObject::kItem) return 0;
    auto insert = DialogLinks::Get().insertRichIconIntoChat;
    return insert ? insert(object) : 0;
}

void RichIconElement::Draw(const HUD_POSITION& origin, const HUD_RECT& clip) {
    CHUDDrawContext context;
    context.origin = origin + pos_;
    context.clip = clip;
    context.drawState = 0;
    DrawControl(context);
}

void RichIconElement::DrawControl(const CHUDDrawContext& context) {
    if (!slot_) return;
    // The slot has no parent: it stands at the context's origin, drawn against the screen.
    slot_->SetPos(context.origin);
    CHUDDrawContext screen = context;
    // The offset now lives in the slot's position alone, so the copied context starts from zero
    // and does not carry it a second time.
    screen.origin = HUD_POSITION();
    slot_->Draw(screen);
}

void RichIconElement::OnLeftButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    // A Ctrl press acts at once and does not arm leftPressed_, so it does not lead to a click
    // event on release.
    if (IsHUDKeyDown(platform::VK_CONTROL)) {
        if (slot_) InsertIntoChat(slot_->GetObject());
        return;
    }
    leftPressed_ = 1;
}

void RichIconElement::OnLeftButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    if (!leftPressed_) return;
    // The press is used up before the event goes out, and also when there is no document to
    // receive it.
    leftPressed_ = 0;
    if (RichDocument* document = GetDocument()) {
        GuiIconEvent args(document->GetID(), kEventClick, iconId_, iconType_, itemId_);
        document->FireEvent(kEventClick, args);
    }
}

void RichIconElement::OnRightButtonDown(CHUDMouseMsg&) {
    inputResult_ = 1;
    rightPressed_ = 1;
}

void RichIconElement::OnRightButtonUp(CHUDMouseMsg&) {
    inputResult_ = 1;
    rightPressed_ = 0;
}

void RichIconElement::OnLeftButtonDblClk(CHUDMouseMsg&) {
    inputResult_ = 1;
}

void RichIconElement::OnMouseMove(CHUDMouseMsg& msg) {
    // With no parent control to route messages to it, the slot learns of the mouse only through
    // these forwarded calls.
    if (slot_) slot_->OnMouseMove(msg);
    inputResult_ = 1;
}

void RichIconElement::OnMouseEnter(CHUDMouseMsg& msg) {
    if (slot_) slot_->OnMouseEnter(msg);
}

void RichIconElement::OnMouseLeave() {
    if (slot_) slot_->OnMouseLeave();
}
