// The guides the player has done before: one bit per guide id 0..2047.
#pragma once

#include <bitset>
#include <cstdint>

class GuideHistorySet {
public:
    static constexpr std::uint32_t kSize = 2048;

    bool Has(std::uint32_t guideId) const { return guideId < kSize && bits_.test(guideId); }
    // Ids outside 0..2047 are ignored.
    void Set(std::uint32_t guideId) {
        if (guideId < kSize) bits_.set(guideId);
    }
    void Clear() { bits_.reset(); }
    std::size_t Count() const { return bits_.count(); }

private:
    std::bitset<kSize> bits_;
};
