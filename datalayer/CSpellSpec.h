// The local character's spells.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "datalayer/LearnedSpell.h"
#include "datalayer/SpellLevelInfo.h"

namespace datalayer {
class DataIntake;
}
struct SpellTemplate;

class CSpellSpec {
public:
    // The spell of a stance: the first learned spell, in book order, whose template carries that pose. For
    // the default attacks (stances 0 and 1), when the book holds none, the first spell template in data
    // order marked with that pose for the local character's profession, else for no profession. The
    // gathering stances (2 and up) answer only from the book. Null when none.
    const SpellTemplate* GetPoseSpell(int pose) const;

    // Null while the spell is not learned.
    const LearnedSpell* GetLearnedSpell(std::int32_t spellId) const {
        const auto it = learned_.find(spellId);
        return it == learned_.end() ? nullptr : &it->second;
    }
    // The group key of the spell (its template's spell kind); 0 for an unknown spell. Above 2000 the
    // shortcut and auto-battle casts refuse it.
    std::uint32_t GetSpellGroup(std::int32_t spellId) const;
    // Learns the spell at the level (a known spell keeps its place in the list); the book position comes
    // from the spell's template.
    void LearnSpell(std::int32_t spellId, std::int32_t level, std::int32_t flag = 0, std::int32_t proficiency = 0);
    bool IsSpellLearned(std::int32_t spellId) const { return learned_.count(spellId) != 0; }
    // A life skill learned at the level or above.
    bool IsSpellReady(std::int32_t skillId, std::int32_t level) const {
        const LearnedSpell* s = GetLearnedSpell(skillId);
        return s && s->level >= level;
    }
    // Every learned spell, in the order the server listed them.
    std::vector<LearnedSpell> GetLearnedSpellList() const {
        std::vector<LearnedSpell> list;
        for (std::int32_t id : order_) list.push_back(learned_.at(id));
        return list;
    }
    // The first learned spell at that book position, or null.
    const LearnedSpell* GetLearnedSpellAt(std::int32_t bookPosition) const;
    void ClearLearnedSpells() {
        learned_.clear();
        order_.clear();
        levels_.clear();
        cooling_.clear();
    }
    // The level entry of a learned spell level; null when there is none.
    const SpellLevelInfo* GetSpellLevelInfo(std::int32_t spellId, std::int32_t level) const {
        const auto it = levels_.find({spellId, level});
        return it == levels_.end() ? nullptr : &it->second;
    }
    // Non-zero while the spell is cooling down, with the remaining seconds in `remaining`; `level` gets the
    // learned level (0 when not learned).
    int GetSpellLevel(std::int32_t spellId, std::int32_t& level, float& remaining) const {
        const LearnedSpell* s = GetLearnedSpell(spellId);
        level = s ? s->level : 0;
        float total = 0;
        return GetSpellCooldown(spellId, total, remaining) ? 1 : 0;
    }
    // True while the spell is cooling down, with its whole and its remaining cool-down in seconds.
    bool GetSpellCooldown(std::int32_t spellId, float& total, float& remaining) const {
        const auto it = cooling_.find(spellId);
        total = it == cooling_.end() ? 0.0f : it->second.first;
        remaining = it == cooling_.end() ? 0.0f : it->second.second;
        return remaining > 0.0f;
    }
    // The remaining cool-down of a spell in seconds (0 or less: not cooling); the whole cool-down defaults
    // to the remaining one.
    void SetSpellCooling(std::int32_t spellId, float remainingSeconds, float totalSeconds = 0.0f) {
        if (remainingSeconds > 0.0f)
            cooling_[spellId] = {totalSeconds > remainingSeconds ? totalSeconds : remainingSeconds, remainingSeconds};
        else
            cooling_.erase(spellId);
    }
    void SetDiggingTime(std::int32_t spellId, std::int32_t level, std::int32_t seconds) {
        const auto it = levels_.find({spellId, level});
        if (it != levels_.end()) it->second.diggingTime = seconds;
    }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::map<std::int32_t, LearnedSpell> learned_;
    std::vector<std::int32_t> order_; // spell ids in list order
    std::map<std::pair<std::int32_t, std::int32_t>, SpellLevelInfo> levels_;
    std::map<std::int32_t, std::pair<float, float>> cooling_; // whole, remaining seconds
};
