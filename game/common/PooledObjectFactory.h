// The one maker of the small objects of rich text, tooltips and icon slots, and their one destroyer.
// The makers allocate from the general heap; the factory also keeps one typed pool per made type, in
// the order of its makers, which stays empty and is reset at engine shut-down. A type adds its maker
// and its pool when it comes to exist.
#pragma once

#include <memory>
#include <vector>

#include "game/common/ObjectPoolBase.h"

class ActivitySlotObject;
class BuffSlotObject;
class CHUDTipItem;
class CompareTooltip;
class FellowSlotObject;
class GangTechnologySlotObject;
class ItemSlotObject;
class RewardSlotObject;
class SpellSlotObject;
class HUDRichLabelTimer;
class RichCharElement;
class RichChatFaceElement;
class RichCheckBoxElement;
class RichFormatStringElement;
class RichIconElement;
class RichImageElement;
class RichItemLink;
class RichLinkElement;
class RichRadioButtonElement;
class RichSpriteElement;
class RichTooltip;

class PooledObjectFactory {
public:
    PooledObjectFactory();
    ~PooledObjectFactory();
    PooledObjectFactory(const PooledObjectFactory&) = delete;
    PooledObjectFactory& operator=(const PooledObjectFactory&) = delete;

    // Rich-text element makers: a new element constructed empty, or null when no memory is left.
    RichCharElement* NewRichCharElement();
    RichChatFaceElement* NewRichChatFaceElement();
    RichCheckBoxElement* NewRichCheckBoxElement();
    RichFormatStringElement* NewRichFormatStringElement();
    RichIconElement* NewRichIconElement();
    RichImageElement* NewRichImageElement();
    RichItemLink* NewRichItemLink();
    RichLinkElement* NewRichLinkElement();
    RichRadioButtonElement* NewRichRadioButtonElement();
    RichSpriteElement* NewRichSpriteElement();
    HUDRichLabelTimer* NewHUDRichLabelTimer();
    // A new rich tooltip with reference count 0, no document and no icon.
    RichTooltip* NewRichTooltip();
    // A new empty compare tooltip, or null when no memory is left.
    CompareTooltip* NewCompareTooltip();
    // Slot object makers: a new object of the kind constructed empty (the caller sets its kind).
    ItemSlotObject* NewItemSlotObject();
    SpellSlotObject* NewSpellSlotObject();
    RewardSlotObject* NewRewardSlotObject();
    BuffSlotObject* NewBuffSlotObject();
    ActivitySlotObject* NewActivitySlotObject();
    GangTechnologySlotObject* NewGangTechnologySlotObject();
    FellowSlotObject* NewFellowSlotObject();

    // Destroys and frees a made object through its virtual destructor; nothing for null.
    template <class T>
    static void Delete(T* object) {
        delete object;
    }
    // Destroys and frees a tooltip item through the tip item's virtual destructor; nothing for null.
    static void DeleteTooltipItem(CHUDTipItem* item);

    // Resets every pool (engine shut-down); they stay usable.
    void ResetPools();
    std::size_t PoolCount() const { return pools_.size(); }
    ObjectPoolBase* GetPool(std::size_t index) const { return index < pools_.size() ? pools_[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<ObjectPoolBase>> pools_; // one per made type, in maker order
};

// Made on the first call, destroyed at process exit.
PooledObjectFactory* PooledObjectFactory_Instance();
