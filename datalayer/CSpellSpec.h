// The local character's spells.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "datalayer/LearnedSpell.h"

struct SpellTemplate;

class CSpellSpec {
public:
    // The default attack of a stance (0 or 1): the first spell template, in data order, marked with
    // that pose for the local character's profession, else for no profession. Null when none.
    const SpellTemplate* GetPoseSpell(int pose) const;

    // Null while the spell is not learned.
    const LearnedSpell* GetLearnedSpell(std::int32_t spellId) const {
        const auto it = learned_.find(spellId);
        return it == learned_.end() ? nullptr : &it->second;
    }
    void LearnSpell(std::int32_t spellId, std::int32_t level, std::int32_t flag = 0) {
        learned_[spellId] = {spellId, level, flag};
    }
    bool IsSpellLearned(std::int32_t spellId) const { return learned_.count(spellId) != 0; }
    // A life skill learned at the level or above.
    bool IsSpellReady(std::int32_t skillId, std::int32_t level) const {
        const LearnedSpell* s = GetLearnedSpell(skillId);
        return s && s->level >= level;
    }
    // Every learned spell, by spell id.
    std::vector<LearnedSpell> GetLearnedSpellList() const {
        std::vector<LearnedSpell> list;
        for (const auto& entry : learned_) list.push_back(entry.second);
        return list;
    }
    void ClearLearnedSpells() { learned_.clear(); }

private:
    std::map<std::int32_t, LearnedSpell> learned_;
};
