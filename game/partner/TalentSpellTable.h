// The local player's placed partner talents summed per spell parameter, for the spell tooltips: the value
// of a parameter after the talents is additive + base * (multiplier + 1).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct TalentLevelTemplate;
struct TalentRecord;

class TalentSpellTable {
public:
    using LevelLookup = std::function<const TalentLevelTemplate*(std::int32_t talentId, std::int32_t level)>;

    // The value of parameter `parameterIndex` of the spells with that key. The table is rebuilt when the key
    // differs from the one it was built for (or after Invalidate) from the talents the owner placed (slot
    // numbers 0..26) whose level names the key among its five spells.
    float Value(std::int32_t spellKey, int parameterIndex, float base, std::uint32_t ownerId,
                const std::vector<TalentRecord>& talents, const LevelLookup& levels);
    // The talents changed: the next Value rebuilds even for the same key.
    void Invalidate() { builtFor_ = -1; }
    std::int32_t BuiltFor() const { return builtFor_; }

private:
    struct Sum {
        float add = 0;
        float mul = 0;
    };
    void Rebuild(std::int32_t spellKey, std::uint32_t ownerId, const std::vector<TalentRecord>& talents,
                 const LevelLookup& levels);

    std::int32_t builtFor_ = -1;
    std::map<int, Sum> sums_;
};
