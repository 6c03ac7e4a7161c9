// One label of a label guide: when it shows, where it points, what it says and the conditions that
// complete it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct GuideLabelTemplate {
    static constexpr int kConditionCount = 3;
    static constexpr std::size_t kTextCapacity = 511;      // show-condition, anchor and condition texts
    static constexpr std::size_t kLabelTextCapacity = 1023; // the label's rich-text paragraphs
    // Forms.
    static constexpr std::int32_t kTextLabel = 1;
    static constexpr std::int32_t kPictureGuide = 2;

    std::int32_t id = 0;
    std::int32_t nextId = 0; // the label shown after this one (0 = none)
    std::int32_t showKind = 0; // show condition 1..7
    std::int32_t showValue = 0;
    std::int32_t doneWhenHidden = 0; // non-zero: a failing show condition completes the label
    std::string showText;
    std::int32_t anchorKind = 0; // 1..18
    std::string anchorText;
    // Completion conditions 0..2 {kind, value, text}.
    std::vector<std::int32_t> conditionKinds;
    std::vector<std::int32_t> conditionValues;
    std::vector<std::string> conditionTexts;
    std::string text;             // rich-text paragraphs (UTF-8 markup without the Content element)
    std::int32_t pictureStyle = 0; // background style of the label's picture
    std::int32_t form = 0;         // 1 text label with arrow, 2 picture guide
    std::int32_t soundId = 0;      // played when the label shows (0 = none)

    std::int32_t ConditionKind(int i) const { return datalayer::ListValue(conditionKinds, i); }
    std::int32_t ConditionValue(int i) const { return datalayer::ListValue(conditionValues, i); }
    const std::string& ConditionText(int i) const { return datalayer::ListText(conditionTexts, i); }
};
