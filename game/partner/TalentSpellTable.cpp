/*
 * Keeps the talent sums of one spell key at a time. Value rebuilds them when asked for another key
 * and otherwise answers from the map. The owner, talents and lookup passed in are used only during
 * a rebuild, so a change in them shows only after Invalidate or a change of key.
 */
#include "game/partner/TalentSpellTable.h"

#include <cstddef>

#include "datalayer/TalentLevelTemplate.h"
#include "datalayer/TalentRecord.h"

namespace {
constexpr std::int32_t kTalentWidgets = 27;
}

void TalentSpellTable::Rebuild(std::int32_t spellKey, std::uint32_t ownerId, const std::vector<TalentRecord>& talents,
                               const LevelLookup& levels) {
    sums_.clear();
    // Recorded before any talent is checked, so a key that no talent names is remembered too and
    // not searched again.
    builtFor_ = spellKey;
    for (const TalentRecord& t : talents) {
        if (t.ownerId != ownerId || t.slot < 0 || t.slot >= kTalentWidgets) continue;
        const TalentLevelTemplate* level = levels ? levels(t.talentId, t.level) : nullptr;
        if (!level) continue;
        // The flag makes a talent count once, even if its level lists the key twice.
        bool names = false;
        for (std::int32_t key : level->spellKinds) names = names || key == spellKey;
        if (!names) continue;
        for (std::size_t i = 0; i < level->effectParams.size(); ++i) {
            const int param = level->effectParams[i];
            if (param <= 0) continue;
            Sum& s = sums_[param];
            // The add and factor lists may be shorter than the parameter list; missing values
            // count as 0.
            s.add += i < level->effectAdds.size() ? level->effectAdds[i] : 0.0f;
            s.mul += i < level->effectFactors.size() ? level->effectFactors[i] : 0.0f;
        }
    }
}

float TalentSpellTable::Value(std::int32_t spellKey, int parameterIndex, float base, std::uint32_t ownerId,
                              const std::vector<TalentRecord>& talents, const LevelLookup& levels) {
    if (spellKey != builtFor_) Rebuild(spellKey, ownerId, talents, levels);
    const auto it = sums_.find(parameterIndex);
    if (it == sums_.end()) return base;
    // Factors of several talents are added, not multiplied: 0.1 and 0.2 with an additive 5 turn
    // base 100 into about 135.
    return it->second.add + base * (it->second.mul + 1.0f);
}
