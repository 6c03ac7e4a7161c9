// The gang challenge dialog's counting and ordering: a group bar's done and counted challenges of a
// kind, the recently completed challenges newest first, and a group's challenges with the completed
// ones first.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/GuildChallengeProgress.h"

struct GuildChallengeGroup;
struct GuildChallengeTemplate;

// The most recently completed achievements (kind 5) the lately list shows.
constexpr int kLatelyAchievementLimit = 10;
constexpr std::uint8_t kChallengeKindAchievement = 5;

struct ChallengeBarCount {
    int done = 0;
    int total = 0;
};

// How the challenge tree takes the groups, in the list's order: whether each is a root (its parent is
// no earlier group of the list), and the root group each of the bars counts (the first roots with an id
// other than 0, in order; 0 for a bar no root was left for).
struct ChallengeTreePlan {
    std::vector<bool> roots;
    std::vector<std::int32_t> barGroups;
};
ChallengeTreePlan PlanChallengeTree(const std::vector<const GuildChallengeGroup*>& groups, int barCount);

// The challenge template of a progress record, or null (from the data layer).
const GuildChallengeTemplate* ChallengeTemplateOf(const GuildChallengeProgress& record);

// Over the records of the kind whose template exists and counts for the group (as its root group or its
// own group): total = those counted (state other than 2), done = those done (state 1).
ChallengeBarCount CountChallengeBar(const std::vector<GuildChallengeProgress>& records, std::uint8_t kind,
                                    std::int32_t groupId);
// The done records of the kind, newest first (completion times compared unsigned; equal times keep the
// list's order). Records without a template stay in: the list skips them without counting them.
std::vector<GuildChallengeProgress> CollectLatelyChallenges(const std::vector<GuildChallengeProgress>& records,
                                                            std::uint8_t kind);
// The counted records of the kind whose template exists and belongs to the group: the done ones first,
// oldest first, then the others by challenge id (unsigned), ascending.
std::vector<GuildChallengeProgress> CollectGroupChallenges(const std::vector<GuildChallengeProgress>& records,
                                                           std::uint8_t kind, std::int32_t groupId);
