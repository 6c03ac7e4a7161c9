// The rules the guide book's pages, hint buttons, prompts and the quit reminders share: who a guide is
// for, whether it pays a prize, which guides take a hint button, the online surprise states and dates,
// the stacking of prompt windows and the days a VIP card still runs. No HUD here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class GuideHistorySet;
struct GuideProgressEntry;
struct GuideTemplate;

// The guide's template in the game data; null without the data or for an unknown id.
const GuideTemplate* FindGuideTemplate(std::uint32_t guideId);
// The guide is offered to that race (1 to 6); false for a null template or any other race.
bool IsGuideForRace(const GuideTemplate* guide, std::int32_t race);
// The same for the local player's race; false without the player.
bool IsGuideForLocalRace(const GuideTemplate* guide);
// Any money, experience, honour, reputation or item prize, or a title id above 0.
bool GuideHasRewards(const GuideTemplate* guide);
// Guide ids of 2048 and above are never in the history.
bool IsGuideInHistory(const GuideHistorySet& history, std::uint32_t guideId);

using GuideTemplateLookup = std::function<const GuideTemplate*(std::uint32_t guideId)>;
using GuideFinishedTest = std::function<bool(std::uint32_t guideId)>;

// The guides that get one of the five hint buttons, in progress order: viewed but unfinished guides,
// label guides and surprises are passed over; an unfinished guide needs its hint-list field, a finished
// one is left out only when it is both viewed and its prize taken.
std::vector<std::uint32_t> SelectHintGuides(const std::vector<GuideProgressEntry>& progress,
                                            const GuideTemplateLookup& lookup, const GuideFinishedTest& finished,
                                            std::size_t maximum = 5);
// The surprise the surprise button stands for (0: none): the first finished surprise whose prize waits,
// else the last unfinished one of the given day.
std::uint32_t SelectSurpriseHint(const std::vector<GuideProgressEntry>& progress, const GuideTemplateLookup& lookup,
                                 std::int32_t day);

// The state of an online surprise task with a progress entry: 0 claimable, 1 done, 2 in progress,
// 4 expired (day past and not claimable); -1 for a task taken but not finished (no row).
int SurpriseTaskState(bool finished, bool taken, std::int32_t taskDay, std::int32_t currentDay);
// The moment (seconds) whose local date is the active date of a task: day 0 counts as day 1.
std::int64_t SurpriseActiveTime(std::int64_t serverTimeMs, std::int32_t currentDay, std::int32_t taskDay);
// The first guide of the first non-empty bucket in the order 0, 2, 3, 1, 4; 0 when all are empty.
std::uint32_t FirstSurpriseToOpen(const std::vector<std::vector<std::uint32_t>>& buckets);

// Days a VIP card still runs: the term less the whole days from the local midnight of the start day to
// the reference time, less one.
std::int32_t VipCardDaysLeft(std::int32_t startTime, std::int32_t referenceTime, std::int32_t termDays);

// Prompt stacking over a list whose index 0 is the lowest place: the first hidden entry, or, with all
// shown, the oldest moved to the top. The index taken; npos for an empty list.
template <class T, class Visible>
std::size_t TakeFreePromptSlot(std::vector<T>& list, Visible visible) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!visible(list[i])) return i;
    if (list.empty()) return static_cast<std::size_t>(-1);
    T oldest = list.front();
    list.erase(list.begin());
    list.push_back(oldest);
    return list.size() - 1;
}

// One pass from the lowest place: a hidden entry swaps with the one above it, so the shown ones close
// the gap in their order.
template <class T, class Visible>
void CompactPromptSlots(std::vector<T>& list, Visible visible) {
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (!visible(list[i])) std::swap(list[i], list[i + 1]);
}
