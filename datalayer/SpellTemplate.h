// A spell at one level (spell book, casting, tooltips).
#pragma once

#include <cstdint>
#include <string>

struct SpellTemplate {
    std::int32_t id = 0;
    std::int32_t profession = 0; // 0 none
    std::string name;
    std::string description; // with placeholders
    std::int32_t requiredLevel = 0;
    std::int32_t reputationId = 0;
    std::int32_t damageType = 0;
    std::int32_t spellKind = 0; // group key (6000-7999 special)
    std::int32_t kindValue = 0;
    std::int32_t level = 0;
    std::int32_t pose = -1; // stance whose default attack this is (0, 1); -1 none
    float manaCost = 0;     // >= 1 absolute, < 1 fraction
    float nimbusCost = 0;
    std::int32_t costAttribute = -1; // player attribute compared with `cost`; -1 none
    std::int32_t cost = 0;
    std::int32_t requiredItem = 0;
    std::int32_t requiredItemCount = 0;
    std::int32_t triggerTimeMs = 0;
    std::int32_t cooldownMs = 0;
    std::int32_t interruptRate = 0;
    std::int32_t spellType = 0;   // 8 = names the recorded place
    std::int32_t triggerMode = 0; // 0, 1, 2
    float valueA = 0;
    float valueB = 0;
    std::int32_t effectA = 0; // spell effect template ids
    std::int32_t effectB = 0;
    float distance = 0; // range; 0 unlimited
    std::int32_t nextLevelId = 0;
    std::int8_t defaultFlag = 0;
    std::int32_t poseEffectId = 0;
    std::int32_t linkedSpellId = 0;
    std::int32_t bookPosition = 0;
    std::int32_t linkedPosition = -1; // book position the spell book draws an arrow to; -1 none
    std::uint8_t activationMark = 0; // the spell book entry switches its display state on when cast
    std::string costList;            // study cost ids separated by ","
    std::int32_t prerequisiteSpellId = 0; // spell to learn before studying this one; 0 none
    float craftMax = 0;           // a life skill's maximum proficiency
    std::int32_t iconStyle = 0;
    std::int32_t castKind = 0;    // 14: never cast from a bar or a page
    std::int32_t trumpMarker = 0; // 7: a spell that an equipped trump carries
};
