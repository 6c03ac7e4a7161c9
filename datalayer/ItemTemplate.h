// An item template.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ItemTemplate {
    std::int32_t id = 0;
    std::string name;
    std::string description;
    std::int32_t kind = 0;          // 1 equipment, 2 potion, 5 spell book, 9 gem, 11 trump, 36 ticket, 47 partner ...
    std::int32_t raceMask = 1;      // 1 all, else bit r
    std::int32_t subKind = 0;       // equipment sub-kind / equip part (gems: mask of parts)
    std::int32_t appraisalCost = 0; // appraisal cost (kind 20) / try-on value (kind 11)
    std::int32_t sellPrice = 0;
    std::int32_t priceCurrency = 0;
    std::int32_t quality = 0; // 0..11
    std::int32_t stackSize = 1;
    std::int32_t kindValue = 0; // kind-specific (trump synthesis use, speaker colour style, business base price)
    std::int32_t businessGoodsId = 0;
    std::int32_t speakerTime = 0;
    std::int32_t speakerEffect = 0;
    float speakerSound = 0;
    std::int32_t previewModel = 0;
    std::int8_t bindKind = 0;   // 1 on use, 2 on pick-up
    std::int32_t timeLimit = 0; // > 0 time-limited
    std::int32_t iconStyle = 0;
    std::string speakerSprite;
    std::vector<std::int32_t> pairValues; // value/rate pairs 0..2
    std::vector<float> pairRates;
    std::int32_t professionMask = 1; // 1 all, else bit n
    std::int32_t genderMask = 3;     // bit 0 male, bit 1 female
    std::int32_t reputationId = 0;
    std::int32_t reputationPoints = 0;
    std::int32_t titleRequirementA = 0;
    std::int32_t titleRequirementB = 0;
    std::int32_t spellRequirementId = -1;
    std::int32_t spellRequirementLevel = -1;
    std::int32_t levelMin = 0;
    std::int32_t levelMax = -1; // -1 none
    std::int8_t limitKind = 0;
    std::int32_t maxDurability = 0;
    std::uint8_t durabilityFlag = 0;
    float physicalAttackMin = 0, physicalAttackMax = 0, magicAttackMin = 0, magicAttackMax = 0;
    std::int32_t fightValue = 0;
    std::vector<float> attributeBlock; // 19 floats
    std::int32_t immunityMask = 0;
    std::int32_t suiteId = 0;
    std::int32_t maxSockets = 0; // <= 4
    std::int32_t socketRuleBase = 0;
    std::uint8_t upgradeable = 0;
    std::int32_t gemGrade = 0;
    std::int32_t gradeValue = 0;
    std::int32_t rateBonus = 0;
    std::int32_t splitId = 0;
    std::int32_t lifetime = 0;
    // Item tooltip values (existence time is `lifetime`, in seconds).
    std::int32_t chantTimeMs = 0;
    std::int32_t cooldownMs = 0;
    std::int32_t availableTime = -1; // -1 none
    std::int32_t itemLevel = 0;
    std::int32_t recoverDurationMs = 0; // kind 2; 0 = immediate
    std::int32_t recoverIntervalMs = 0;
    float energyFormulaFlag = 0;  // kind 60
    std::int32_t bookSpellId = 0; // kind 5: the spell the book teaches
    std::int32_t k1 = 0, k2 = 0, k3 = 0, k4 = 0; // kind-specific values (K1 = spell id of a spell book ...)
    std::int32_t lifeRestore = 0;
    std::int32_t manaRestore = 0;
    std::int32_t experienceValue = 0; // kind 19
    std::int32_t repairPrice = 0;
    std::int32_t refineExclusion = 0;
    float energyBonus = 0; // partner equipment: added to the partner's energy maximum (whole part)
    std::int32_t grade = 0;
    std::int32_t star = 0;
    std::int32_t prizeGroup = 0;
    std::int32_t fightBonus = 0;

    // Random attributes: the strength of the rolls on this equipment.
    float randomStrength = 0;

    // Trump mixing (kind 53): what one use adds to a trump's mix counters, and the counter range it works in.
    std::int32_t mixAdd = 0;
    std::int32_t mixMin = 0;
    std::int32_t mixMax = 0;
    // The item may be put up for consignment.
    std::uint8_t consignable = 0;
    // Magic items (kind 10): the alteration rule of the bonus they attach.
    std::int32_t magicItemRule = 0;

    std::int32_t PairValue(int i) const {
        return i >= 0 && i < static_cast<int>(pairValues.size()) ? pairValues[i] : 0;
    }
    float PairRate(int i) const { return i >= 0 && i < static_cast<int>(pairRates.size()) ? pairRates[i] : 0.0f; }
};
