/*
 * Creates and destroys the small interface objects, and separately owns a list of typed pools. The
 * two halves do not meet: each maker calls new directly, so its object belongs to the caller and
 * goes back through Delete or DeleteTooltipItem. The pools are reached only by index through
 * GetPool and are emptied together by ResetPools. One shared instance is handed out by
 * PooledObjectFactory_Instance.
 */
#include "game/common/PooledObjectFactory.h"

#include <new>

#include "game/slots/ActivitySlotObject.h"
#include "game/slots/BuffSlotObject.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/GangTechnologySlotObject.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SpellSlotObject.h"
#include "game/hints/CompareTooltip.h"
#include "game/common/ObjectPool.h"
#include "game/richtext/RichChatFaceElement.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichCheckBoxElement.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichImageElement.h"
#include "game/richtext/RichItemLink.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "game/richtext/RichSpriteElement.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDTipItem.h"

// The position in this list is the index GetPool takes, so inserting a pool in the middle shifts
// the index of those after it. Each pool creates its own lock and sets its element size here.
PooledObjectFactory::PooledObjectFactory() {
    pools_.push_back(std::make_unique<ObjectPool<RichCharElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichChatFaceElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichCheckBoxElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichFormatStringElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichIconElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichImageElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichItemLink>>());
    pools_.push_back(std::make_unique<ObjectPool<RichLinkElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichRadioButtonElement>>());
    pools_.push_back(std::make_unique<ObjectPool<RichSpriteElement>>());
    pools_.push_back(std::make_unique<ObjectPool<HUDRichLabelTimer>>());
    pools_.push_back(std::make_unique<ObjectPool<RichTooltip>>());
    pools_.push_back(std::make_unique<ObjectPool<CompareTooltip>>());
    pools_.push_back(std::make_unique<ObjectPool<ItemSlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<SpellSlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<RewardSlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<BuffSlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<ActivitySlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<GangTechnologySlotObject>>());
    pools_.push_back(std::make_unique<ObjectPool<FellowSlotObject>>());
}

// The caller owns the result and must test it for null. Never pass it to a pool's Free: that would
// put a general-heap address on the pool's free list.
RichCharElement* PooledObjectFactory::NewRichCharElement() {
    // The nothrow form turns only a failed allocation of the object into null; an exception thrown
    // by a constructor would still reach the caller. The same holds for the other makers.
    return new (std::nothrow) RichCharElement();
}
RichChatFaceElement* PooledObjectFactory::NewRichChatFaceElement() {
    return new (std::nothrow) RichChatFaceElement();
}
RichCheckBoxElement* PooledObjectFactory::NewRichCheckBoxElement() {
    return new (std::nothrow) RichCheckBoxElement();
}
RichFormatStringElement* PooledObjectFactory::NewRichFormatStringElement() {
    return new (std::nothrow) RichFormatStringElement();
}
RichIconElement* PooledObjectFactory::NewRichIconElement() {
    return new (std::nothrow) RichIconElement();
}
RichImageElement* PooledObjectFactory::NewRichImageElement() {
    return new (std::nothrow) RichImageElement();
}
RichItemLink* PooledObjectFactory::NewRichItemLink() {
    return new (std::nothrow) RichItemLink();
}
RichLinkElement* PooledObjectFactory::NewRichLinkElement() {
    return new (std::nothrow) RichLinkElement();
}
RichRadioButtonElement* PooledObjectFactory::NewRichRadioButtonElement() {
    return new (std::nothrow) RichRadioButtonElement();
}
RichSpriteElement* PooledObjectFactory::NewRichSpriteElement() {
    return new (std::nothrow) RichSpriteElement();
}
HUDRichLabelTimer* PooledObjectFactory::NewHUDRichLabelTimer() {
    return new (std::nothrow) HUDRichLabelTimer();
}
// The object is not tied to the factory once made; nothing here records it or counts it.
RichTooltip* PooledObjectFactory::NewRichTooltip() {
    return new (std::nothrow) RichTooltip();
}

CompareTooltip* PooledObjectFactory::NewCompareTooltip() {
    return new (std::nothrow) CompareTooltip();
}
// The slot makers return distinct class types, and each result should be deleted through its own
// type or a base with a virtual destructor.
ItemSlotObject* PooledObjectFactory::NewItemSlotObject() {
    return new (std::nothrow) ItemSlotObject();
}
SpellSlotObject* PooledObjectFactory::NewSpellSlotObject() {
    return new (std::nothrow) SpellSlotObject();
}
RewardSlotObject* PooledObjectFactory::NewRewardSlotObject() {
    return new (std::nothrow) RewardSlotObject();
}
BuffSlotObject* PooledObjectFactory::NewBuffSlotObject() {
    return new (std::nothrow) BuffSlotObject();
}
ActivitySlotObject* PooledObjectFactory::NewActivitySlotObject() {
    return new (std::nothrow) ActivitySlotObject();
}
GangTechnologySlotObject* PooledObjectFactory::NewGangTechnologySlotObject() {
    return new (std::nothrow) GangTechnologySlotObject();
}
FellowSlotObject* PooledObjectFactory::NewFellowSlotObject() {
    return new (std::nothrow) FellowSlotObject();
}

// Destroys the pools through ObjectPoolBase's virtual destructor, which releases their blocks and
// locks. Objects from the makers that are still alive are not touched.
PooledObjectFactory::~PooledObjectFactory() = default;

// Defined here because the header only forward-declares CHUDTipItem; delete needs the full class
// to run its destructor.
void PooledObjectFactory::DeleteTooltipItem(CHUDTipItem* item) {
    delete item;
}

// Each reset frees the pool's blocks without running the destructors of elements still in use, so
// no object taken from a pool may be used afterwards. Objects from the makers live on the general
// heap and stay valid.
void PooledObjectFactory::ResetPools() {
    for (const auto& pool : pools_)
        if (pool) pool->Reset();
}

PooledObjectFactory* PooledObjectFactory_Instance() {
    // A function-local static is built once even when threads race for the first call. Callers
    // share the pointer and must not delete it.
    static PooledObjectFactory factory;
    return &factory;
}
