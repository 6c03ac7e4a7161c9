/*
 * Decides which guides are offered, hinted at or opened, and works out surprise and VIP card
 * dates. The functions keep no state: most work on the arguments alone, while FindGuideTemplate
 * and IsGuideForLocalRace also read the global data objects and cope with their absence. The two
 * hint selectors get their template lookup as a parameter, and an empty one makes them select
 * nothing.
 */
#include "game/guides/GuideRules.h"

#include <ctime>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideHistorySet.h"
#include "datalayer/GuideProgressEntry.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/PlayerRecord.h"

namespace {
constexpr std::int32_t kKindLabel = 3;
constexpr std::int32_t kKindSurprise = 4;
constexpr int kRaceAttr = 20; // the race of the player record
constexpr std::int64_t kDaySeconds = 86400;
} // namespace

const GuideTemplate* FindGuideTemplate(std::uint32_t guideId) {
    return g_pDataTemplate ? g_pDataTemplate->GetGuideTemplate(static_cast<std::int32_t>(guideId)) : nullptr;
}

bool IsGuideForRace(const GuideTemplate* guide, std::int32_t race) {
    // Race flags are numbered from 1, so the range is checked before the flag is read.
    if (!guide || race < 1 || race > GuideTemplate::kRaceFlagCount) return false;
    return guide->RaceFlag(race) != 0;
}

bool IsGuideForLocalRace(const GuideTemplate* guide) {
    if (!guide) return false;
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    return me && IsGuideForRace(guide, me->Attr(kRaceAttr));
}

bool GuideHasRewards(const GuideTemplate* g) {
    if (!g) return false;
    for (std::int32_t v : {g->gold, g->goldTicket, g->silver, g->silverTicket, g->experience, g->honour,
                           g->reputationId, g->reputationAmount})
        if (v != 0) return true;
    for (int row = 1; row <= GuideTemplate::kPrizeCount; ++row)
        if (g->PrizeItemId(row) != 0) return true;
    return g->title > 0;
}

bool IsGuideInHistory(const GuideHistorySet& history, std::uint32_t guideId) {
    // The size test comes first, so Has is asked only about ids inside the set.
    return guideId < GuideHistorySet::kSize && history.Has(guideId);
}

std::vector<std::uint32_t> SelectHintGuides(const std::vector<GuideProgressEntry>& progress,
                                            const GuideTemplateLookup& lookup, const GuideFinishedTest& finished,
                                            std::size_t maximum) {
    std::vector<std::uint32_t> out;
    for (const GuideProgressEntry entry : progress) {
        if (out.size() >= maximum) break;
        // Without a finished test each guide counts as unfinished.
        const bool done = finished && finished(entry.guideId);
        if (entry.operated == 1 && !done) continue;
        const GuideTemplate* t = lookup ? lookup(entry.guideId) : nullptr;
        if (!t || t->kind == kKindLabel || t->kind == kKindSurprise) continue;
        // A finished guide stays while either its prize or its viewing is outstanding: prizeTaken
        // 1 with operated 0 is still taken. An unfinished one depends on its template field alone.
        const bool take = done ? !(entry.prizeTaken == 1 && entry.operated == 1) : t->showInHintList != 0;
        if (take) out.push_back(entry.guideId);
    }
    return out;
}

std::uint32_t SelectSurpriseHint(const std::vector<GuideProgressEntry>& progress, const GuideTemplateLookup& lookup,
                                 std::int32_t day) {
    std::uint32_t chosen = 0;
    for (const GuideProgressEntry entry : progress) {
        const GuideTemplate* t = lookup ? lookup(entry.guideId) : nullptr;
        if (!t || t->kind != kKindSurprise || t->showInHintList == 0) continue;
        // A waiting prize ends the search at once, even if an unfinished surprise of the day was
        // already noted. Unfinished ones overwrite each other, which is why the last one wins.
        if (entry.finished == 1 && entry.prizeTaken != 1) return entry.guideId;
        if (entry.finished != 1 && t->surpriseDay == day) chosen = entry.guideId;
    }
    return chosen;
}

int SurpriseTaskState(bool finished, bool taken, std::int32_t taskDay, std::int32_t currentDay) {
    const bool claimable = finished && !taken;
    // Expiry is tested before the finished state: a task of day 3 that is finished and taken gives
    // 4 on day 5, not 1, while an unclaimed prize still gives 0.
    if (taskDay < currentDay && !claimable) return 4;
    if (claimable) return 0;
    if (finished) return 1;
    if (!taken) return 2;
    return -1;
}

std::int64_t SurpriseActiveTime(std::int64_t serverTimeMs, std::int32_t currentDay, std::int32_t taskDay) {
    // Goes back to day 1, then forward to the task's day, keeping the time of day. With current
    // day 5 and task day 3 the result is now - 4 days + 2 days, two days ago.
    std::int64_t t = serverTimeMs / 1000 - (static_cast<std::int64_t>(currentDay) - 1) * kDaySeconds;
    if (taskDay != 0) t += (static_cast<std::int64_t>(taskDay) - 1) * kDaySeconds;
    return t;
}

std::uint32_t FirstSurpriseToOpen(const std::vector<std::vector<std::uint32_t>>& buckets) {
    // A list with fewer than five buckets is allowed; the missing ones count as empty.
    for (std::size_t state : {0u, 2u, 3u, 1u, 4u})
        if (state < buckets.size() && !buckets[state].empty()) return buckets[state].front();
    return 0;
}

std::int32_t VipCardDaysLeft(std::int32_t startTime, std::int32_t referenceTime, std::int32_t termDays) {
    const std::time_t start = startTime;
    std::tm local{};
    std::int64_t timeOfDay = 0;
    // If the conversion fails, the time of day stays 0 and days are counted from the start time
    // itself.
    if (localtime_r(&start, &local)) timeOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    const std::int64_t midnight = static_cast<std::int64_t>(startTime) - timeOfDay;
    const std::int64_t elapsed = (static_cast<std::int64_t>(referenceTime) - midnight) / kDaySeconds;
    // A 7 day card started at 15:00 shows 6 on its first day. At 10:00 two days later 2 whole days
    // have passed since that first midnight, leaving 4. The result is not clamped and turns
    // negative after the term.
    return static_cast<std::int32_t>(termDays - elapsed - 1);
}
