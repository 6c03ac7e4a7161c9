// The fixed list of live effects of one type: slots with ages. Adding to a full list evicts the oldest
// effect (the one that has seen the most later additions; the lower slot on a tie).
#pragma once

#include <cstdint>
#include <memory>

class SpecialFXBase;

class EffectSlotList {
public:
    EffectSlotList() = default;
    ~EffectSlotList();
    EffectSlotList(const EffectSlotList&) = delete;
    EffectSlotList& operator=(const EffectSlotList&) = delete;

    // Sizes the list (values above 500 are cut to 500). False when the arrays cannot be had.
    bool Init(std::uint32_t capacity);
    bool Add(SpecialFXBase* effect);
    // Deletes the effect (SFXMgr::DeleteSFX) and empties its slot; false when it is not listed.
    bool Remove(SpecialFXBase* effect);
    // Deletes every effect and frees the arrays.
    void Clear();
    // Deletes every effect; the arrays stay.
    void Empty();

    std::uint32_t Capacity() const { return capacity_; }
    std::uint32_t Count() const { return count_; }
    SpecialFXBase* At(std::uint32_t slot) const { return slot < capacity_ ? effects_[slot] : nullptr; }
    std::uint32_t AgeAt(std::uint32_t slot) const { return slot < capacity_ ? ages_[slot] : 0; }

private:
    std::unique_ptr<SpecialFXBase*[]> effects_;
    std::unique_ptr<std::uint32_t[]> ages_;
    std::uint32_t capacity_ = 0;
    std::uint32_t count_ = 0;
};
