// A guild battle mode: its name, what declaring it needs, the target scores and the refusal fees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GuildBattleTemplate {
    static constexpr int kTierCount = 3;

    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t prosperity = 0;
    std::int32_t funds = 0;
    std::int32_t targetScoreA = 0;
    std::int32_t targetScoreB = 0;
    std::vector<std::int32_t> refuseValues; // [3], one per refusal tier
    std::vector<std::int32_t> refuseFees;   // [3]

    std::int32_t RefuseValue(int tier) const { return At(refuseValues, tier); }
    std::int32_t RefuseFee(int tier) const { return At(refuseFees, tier); }

private:
    static std::int32_t At(const std::vector<std::int32_t>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
    }
};
