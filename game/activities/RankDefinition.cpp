/*
 * Turns the rows of a web answer into ranking definitions. Each row is read into a fresh
 * definition, and only accepted ones are appended, after whatever the output list already holds.
 * One group table serves all rows, so equal group texts share an id.
 */
#include "game/activities/RankDefinition.h"

#include "game/activities/RankGroupTable.h"
#include "game/richtext/RichMarkup.h"
#include "services/web/WebQueryAnswer.h"

namespace {

// The order is the period index; this table and the reward names below must keep the same order.
const char* const kPagePathNames[RankDefinition::kPeriods] = {"today_rank",     "yesterday_rank", "week_rank",
                                                               "last_week_rank", "month_rank",     "last_month_rank",
                                                               "total_rank"};
const char* const kRewardNames[RankDefinition::kPeriods] = {
    "today_rank_desc", "yesterday_rank_desc",  "week_rank_desc", "last_week_rank_desc",
    "month_rank_desc", "last_month_rank_desc", "total_rank_desc"};

// Static, so that the accessors can return a reference for a period out of range.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace

const std::string& RankDefinition::PagePath(int period) const {
    return period >= 0 && period < kPeriods ? pagePaths[period] : Empty();
}

const std::string& RankDefinition::RewardDescription(int period) const {
    return period >= 0 && period < kPeriods ? rewardDescriptions[period] : Empty();
}

bool ReadRankDefinition(const WebQueryRow& row, RankGroupTable& groups, RankDefinition& out) {
    // Tested before anything is written: a refused row adds no group to the table and leaves the
    // output untouched.
    if (!row.Has("rank_id") || !row.Has("rank_group")) return false;
    out = RankDefinition();
    out.rankId = row.GetInt("rank_id");
    out.groupId = groups.IdOf(row.Get("rank_group"));
    if (row.Has("rank_type")) out.rankType = row.GetInt("rank_type");
    out.name = row.Get("rank_name");
    out.valueCaption = row.Get("rank_val_name");
    out.information = row.Get("rank_info");
    for (int i = 0; i < RankDefinition::kPeriods; ++i) {
        out.pagePaths[i] = row.Get(kPagePathNames[i]);
        // A missing description stays empty instead of becoming markup wrapped around nothing.
        if (row.Has(kRewardNames[i]))
            out.rewardDescriptions[i] = RichMarkup_Open(1) + row.Get(kRewardNames[i]) + RichMarkup_Close(1);
    }
    return true;
}

std::size_t ReadRankDefinitions(const WebQueryAnswer& answer, RankGroupTable& groups, std::vector<RankDefinition>& out) {
    std::size_t n = 0;
    for (const WebQueryRow& row : answer.Rows()) {
        RankDefinition definition;
        if (!ReadRankDefinition(row, groups, definition)) continue;
        out.push_back(std::move(definition));
        ++n;
    }
    return n;
}
