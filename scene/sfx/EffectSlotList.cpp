/*
 * Keeps effects in two parallel arrays, where index i of both describes the same slot and a null
 * effect marks it free. Init has to succeed with a non-zero capacity before Add accepts anything.
 * An effect that leaves by eviction, Remove or Empty goes to SFXMgr::DeleteSFX, and its slot is
 * rewritten first, so the list no longer holds the pointer during the deletion.
 */
#include "scene/sfx/EffectSlotList.h"

#include <new>

#include "scene/SFXMgr.h"
#include "scene/sfx/SpecialFXBase.h"

EffectSlotList::~EffectSlotList() {
    Clear();
}

bool EffectSlotList::Init(std::uint32_t capacity) {
    Clear();
    if (capacity > 500) capacity = 500;
    if (capacity == 0) return true;
    // The trailing parentheses zero the array, so every slot starts free; nothrow turns a failed
    // allocation into the null tested below.
    effects_.reset(new (std::nothrow) SpecialFXBase*[capacity]());
    ages_.reset(new (std::nothrow) std::uint32_t[capacity]());
    if (!effects_ || !ages_) {
        effects_.reset();
        ages_.reset();
        return false;
    }
    capacity_ = capacity;
    return true;
}

bool EffectSlotList::Add(SpecialFXBase* effect) {
    if (!effects_ || !ages_ || capacity_ == 0) return false;
    bool placed = false;
    // The loop runs on after the effect is placed, because each occupied slot has to age by one
    // with every addition.
    for (std::uint32_t i = 0; i < capacity_; ++i) {
        if (!effects_[i]) {
            if (!placed) {
                effects_[i] = effect;
                ages_[i] = 0;
                placed = true;
            }
        } else {
            ++ages_[i];
        }
    }
    if (placed) {
        ++count_;
        return true;
    }
    std::uint32_t oldest = 0;
    // The strict comparison keeps the lower slot on a tie: ages 3, 5, 5 evict slot 1. The count
    // stays the same, as one effect replaces another.
    for (std::uint32_t i = 1; i < capacity_; ++i)
        if (ages_[i] > ages_[oldest]) oldest = i;
    SpecialFXBase* evicted = effects_[oldest];
    effects_[oldest] = effect;
    ages_[oldest] = 0;
    SFXMgr::DeleteSFX(evicted);
    return true;
}

bool EffectSlotList::Remove(SpecialFXBase* effect) {
    if (!effect) return false;
    for (std::uint32_t i = 0; i < capacity_; ++i) {
        if (effects_[i] != effect) continue;
        effects_[i] = nullptr;
        ages_[i] = 0;
        --count_;
        SFXMgr::DeleteSFX(effect);
        return true;
    }
    return false;
}

void EffectSlotList::Empty() {
    for (std::uint32_t i = 0; i < capacity_; ++i) {
        SpecialFXBase* effect = effects_[i];
        if (!effect) continue;
        effects_[i] = nullptr;
        ages_[i] = 0;
        SFXMgr::DeleteSFX(effect);
    }
    count_ = 0;
}

void EffectSlotList::Clear() {
    Empty();
    effects_.reset();
    ages_.reset();
    capacity_ = 0;
}
