// A gang challenge: its icon, texts, the groups it counts for, the gang's and the members' prizes, up
// to four prize items and up to four check points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GuildChallengeTemplate {
    static constexpr int kCheckPoints = 4;
    static constexpr int kPrizeItems = 4;

    std::int32_t id = 0;
    std::int32_t icon = 0; // background style id
    std::string name;        // UTF-8
    std::string description; // UTF-8
    std::int32_t rootGroupId = 0;
    std::int32_t groupId = 0;
    std::int32_t money = 0;    // gang money prize (wen); 0 or less: none
    std::int32_t devotion = 0; // 0 or less: none
    std::int32_t gold = 0;     // personal prizes
    std::int32_t goldTicket = 0;
    std::int32_t silver = 0;
    std::int32_t silverTicket = 0;
    std::vector<std::int32_t> itemIds;    // [4] item template ids; 0 or less: none
    std::vector<std::int32_t> itemCounts; // [4]
    std::vector<std::int32_t> checkKinds; // [4] 0 or less: no check point; 7, 9, 10, 13 count money
    std::vector<std::int32_t> checkTargets; // [4]
    std::vector<std::string> checkTexts;    // [4] UTF-8

    std::int32_t ItemId(int i) const { return At(itemIds, i); }
    std::int32_t ItemCount(int i) const { return At(itemCounts, i); }
    std::int32_t CheckKind(int k) const { return At(checkKinds, k); }
    std::int32_t CheckTarget(int k) const { return At(checkTargets, k); }
    const std::string& CheckText(int k) const {
        static const std::string kEmpty;
        return k >= 0 && k < static_cast<int>(checkTexts.size()) ? checkTexts[static_cast<std::size_t>(k)] : kEmpty;
    }
    // Check point kinds whose progress and target are amounts of money.
    static bool CountsMoney(std::int32_t kind) { return kind == 7 || kind == 9 || kind == 10 || kind == 13; }

private:
    static std::int32_t At(const std::vector<std::int32_t>& list, int i) {
        return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : 0;
    }
};
