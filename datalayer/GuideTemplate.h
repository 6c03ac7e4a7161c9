// A guide (teaching, level, growth, label or online-surprise guide).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/RecordLists.h"

struct GuideTemplate {
    static constexpr int kPrizeCount = 4;
    static constexpr int kRaceFlagCount = 6;
    static constexpr int kCheckPointCount = 4;
    static constexpr std::int32_t kLabelGuide = 3;
    static constexpr std::int32_t kNoLabels = 40; // a label guide with this marker gets no labels

    std::int32_t id = 0;
    std::string name;
    std::int32_t iconStyle = 0;
    std::int32_t kind = 0; // 0 teaching, 1 level, 2 growth, 3 label guide, 4 online surprise
    std::string promptText;
    std::string description;
    std::int32_t promptOnAdd = 0;
    std::int32_t promptOnFinish = 0;
    std::int32_t noLabelsMarker = 0;
    std::int32_t surpriseDay = 0;
    std::int32_t showInHintList = 0;
    // One flag per race 1..6 (entry 0 = race 1); non-zero: the guide is for that race.
    std::vector<std::int32_t> raceFlags;
    // Rewards.
    std::int32_t formulaSwitch = 0;
    std::int32_t gold = 0;
    std::int32_t goldTicket = 0;
    std::int32_t silver = 0;
    std::int32_t silverTicket = 0;
    std::int32_t experience = 0;
    std::int32_t title = 0;
    std::int32_t honour = 0;
    std::int32_t reputationId = 0;
    std::int32_t reputationAmount = 0;
    // Prize rows 1..4 (entry 0 of each list is row 1): item template id (0 = none), count, picture style.
    std::vector<std::int32_t> prizeItemIds;
    std::vector<std::int32_t> prizeCounts;
    std::vector<std::int32_t> prizeImages;
    // Check points 1..4 (entry 0 = check point 1).
    std::vector<std::string> checkPointTexts;
    std::int32_t firstLabelId = 0;

    std::int32_t PrizeItemId(int row) const { return datalayer::ListValue(prizeItemIds, row - 1); }
    std::int32_t PrizeCount(int row) const { return datalayer::ListValue(prizeCounts, row - 1); }
    std::int32_t PrizeImage(int row) const { return datalayer::ListValue(prizeImages, row - 1); }
    std::int32_t RaceFlag(int race) const { return datalayer::ListValue(raceFlags, race - 1); }
    const std::string& CheckPointText(int point) const { return datalayer::ListText(checkPointTexts, point - 1); }
};
