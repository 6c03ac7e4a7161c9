// A title: its name, type, how it is obtained and what it does, and the requirement pair that names it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct TitleTemplate {
    static constexpr int kAttributeCount = 5;
    static constexpr std::int32_t kAttributeSpell = 11; // the value is the id of a spell the title grants

    std::int32_t id = 0;
    std::string name; // UTF-8; for ids 100 and 101 a format with one %s
    std::int32_t requirementA = 0;
    std::int32_t requirementB = 0;
    // A quality index (colour of the title line) or the background style of the title's icon.
    std::int32_t displayValue = 0;
    std::int32_t imageId = 0; // the title's picture (a background style) before a name in chat lines
    std::int32_t type = 0;              // 0..7 the title panel's groups
    std::int32_t hiddenUnlessOwned = 0; // non-zero: listed only while owned
    std::string wayText;                // UTF-8, "#\n#" a line break
    std::string effectText;             // UTF-8, "#\n#" a line break
    std::vector<std::int32_t> attributeKinds;
    std::vector<float> attributeValues;

    std::int32_t AttributeKind(int i) const { return datalayer::ListValue(attributeKinds, i); }
    float AttributeValue(int i) const { return datalayer::ListValue(attributeValues, i); }
};
