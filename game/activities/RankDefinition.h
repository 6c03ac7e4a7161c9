// One ranking as the operator's "/charsortparam.php" publishes it: its group, type, name, the caption of
// its value column, the page of each period (0 today, 1 yesterday, 2 this week, 3 last week, 4 this
// month, 5 last month, 6 total), its information text and each period's reward description (rich-text
// markup, wrapped as a content document).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RankGroupTable;
class WebQueryAnswer;
class WebQueryRow;

struct RankDefinition {
    static constexpr int kPeriods = 7;

    std::int32_t rankId = -1;
    std::int32_t groupId = -1;
    std::int32_t rankType = 0;
    std::int32_t spare = -1;
    std::string name;         // UTF-8
    std::string valueCaption; // UTF-8
    std::array<std::string, kPeriods> pagePaths;
    std::string information; // UTF-8
    std::array<std::string, kPeriods> rewardDescriptions;

    // The period's page path; empty outside 0-6.
    const std::string& PagePath(int period) const;
    const std::string& RewardDescription(int period) const;
};

// The definition of a "row"; false (nothing read) for a row without "rank_id" or "rank_group". The group
// text takes its id from the table.
bool ReadRankDefinition(const WebQueryRow& row, RankGroupTable& groups, RankDefinition& out);
// Appends the definitions of the answer's rows in their order; answers how many.
std::size_t ReadRankDefinitions(const WebQueryAnswer& answer, RankGroupTable& groups, std::vector<RankDefinition>& out);
