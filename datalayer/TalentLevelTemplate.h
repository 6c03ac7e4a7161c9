// One level of a partner innate: what reaching it needs and what it gives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TalentLevelTemplate {
    static constexpr int kSpellCount = 5;

    std::int32_t talentId = 0;
    std::int32_t level = 0;
    std::string description;
    std::int32_t requiredCharLevel = 0;
    std::int32_t preTalentId = 0;    // <= 0 none
    std::int32_t preTalentLevel = 0; // 0 none
    std::int32_t layerPoints = 0;    // points needed in a tree layer; 0 none
    std::int32_t layerIndex = 0;
    std::int32_t requiredPoints = 0; // innate points needed; 0 none
    std::uint8_t confirm = 0;
    std::vector<std::int32_t> spellKinds;   // [5], 0 none
    std::vector<std::int32_t> effectParams; // [5] attribute index of each spell effect
    std::vector<float> effectAdds;          // [5] added value
    std::vector<float> effectFactors;       // [5] factor
    std::string costList;                   // upgrade cost ids separated by ","
};
