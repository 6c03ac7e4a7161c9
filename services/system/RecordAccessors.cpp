/*
 * Reads single fields out of game-data records behind a common guard. Most accessors hand Entry or
 * TextEntry the record, the index, the valid range and a small lambda that names the field; the
 * helper reduces the index, checks it and the record, and only then runs the lambda. Lists counted
 * from 0 pass 0 and count - 1 as their range, lists counted from 1 pass 1 and the count. A numeric
 * 0 can be a stored value or a refused request, and callers cannot tell which.
 */
#include "services/system/RecordAccessors.h"

#include "datalayer/ActivityTemplate.h"
#include "datalayer/AlterationRule.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/MissionKindTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/NobleLevelTemplate.h"
#include "datalayer/SuiteTemplate.h"

namespace {

// Keeps the result in 0..255 for any int: 256 becomes 0, 258 becomes 2 and -1 becomes 255. A large
// index can therefore wrap onto a valid entry instead of being refused.
int LowByte(int index) {
    return index & 0xFF;
}

// Reads entry `index` (low 8 bits) of `record` through `read` when the entry lies in first..last.
template <class Record, class Read>
auto Entry(const Record* record, int index, int first, int last, Read read) -> decltype(read(*record, 0)) {
    // The call inside decltype is never run; it only supplies the return type, so a null record
    // does no harm there. The empty braces below give the zero value of that type.
    const int i = LowByte(index);
    if (record == nullptr || i < first || i > last) return {};
    return read(*record, i);
}

// The same for a text entry: its address, or null outside the record's entries.
template <class Record, class Read>
const char* TextEntry(const Record* record, int index, int first, int last, Read read) {
    // The pointer refers to text owned by the record, so it is good only while the record lives
    // and that text is unchanged. The reader must return a reference to the stored string; a copy
    // would die at the end of the return statement and leave the pointer dangling.
    const int i = LowByte(index);
    if (record == nullptr || i < first || i > last) return nullptr;
    return read(*record, i).c_str();
}

// The guards test against an inclusive last index, hence the count minus 1.
constexpr int kLastPrivilege = NobleLevelTemplate::kPrivilegeCount - 1;
constexpr int kLastCondition = MissionTemplate::kConditionCount - 1;
constexpr int kLastAward = MissionTemplate::kAwardItemCount - 1;
constexpr int kLastKindAward = MissionKindTemplate::kAwardItemCount - 1;

} // namespace

// There is no range check here: an index of 0..255 goes straight to the template, whose PairValue
// has to cope with pairs it does not have.
std::int32_t GetItemPairValue(const ItemTemplate* item, int index) {
    return item != nullptr ? item->PairValue(LowByte(index)) : 0;
}

// As with the pair value, only null is handled here and the index range is left to PairRate.
float GetItemPairRate(const ItemTemplate* item, int index) {
    return item != nullptr ? item->PairRate(LowByte(index)) : 0.0f;
}

// With five privileges, index 4 is the last one read and 5 gives 0. The four privilege accessors
// share this range, so one index addresses the same entry in each of them.
std::int32_t GetNoblePrivilegeMode(const NobleLevelTemplate* level, int index) {
    return Entry(level, index, 0, kLastPrivilege,
                 [](const NobleLevelTemplate& r, int i) { return r.PrivilegeMode(i); });
}

std::int32_t GetNoblePrivilegeType(const NobleLevelTemplate* level, int index) {
    return Entry(level, index, 0, kLastPrivilege,
                 [](const NobleLevelTemplate& r, int i) { return r.PrivilegeType(i); });
}

std::int32_t GetNoblePrivilegeParam(const NobleLevelTemplate* level, int index) {
    return Entry(level, index, 0, kLastPrivilege,
                 [](const NobleLevelTemplate& r, int i) { return r.PrivilegeParam(i); });
}

std::int32_t GetNoblePrivilegeLimit(const NobleLevelTemplate* level, int index) {
    return Entry(level, index, 0, kLastPrivilege,
                 [](const NobleLevelTemplate& r, int i) { return r.PrivilegeLimit(i); });
}

// The four condition accessors share one range, so the kind, count, target and text got with one
// index belong together.
std::int32_t GetMissionConditionKind(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastCondition, [](const MissionTemplate& r, int i) { return r.ConditionKind(i); });
}

std::int32_t GetMissionConditionCount(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastCondition,
                 [](const MissionTemplate& r, int i) { return r.ConditionCount(i); });
}

std::int32_t GetMissionConditionTarget(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastCondition,
                 [](const MissionTemplate& r, int i) { return r.ConditionTarget(i); });
}

// A valid index never gives null, as a blank text comes back as a pointer to an empty string. Null
// means that the record or the index was refused. The lambda spells out its reference return type
// because it would otherwise return a copy.
const char* GetMissionConditionText(const MissionTemplate* mission, int index) {
    return TextEntry(mission, index, 0, kLastCondition,
                     [](const MissionTemplate& r, int i) -> const std::string& { return r.ConditionText(i); });
}

// Fixed and optional awards are both bounded by kAwardItemCount. Should the two lists ever differ
// in length, the optional accessors need a limit of their own.
std::int32_t GetMissionItemAwardId(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastAward, [](const MissionTemplate& r, int i) { return r.AwardItemId(i); });
}

std::int32_t GetMissionItemAwardCount(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastAward, [](const MissionTemplate& r, int i) { return r.AwardItemCount(i); });
}

std::int32_t GetMissionOptionalAwardId(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastAward, [](const MissionTemplate& r, int i) { return r.OptionalAwardId(i); });
}

std::int32_t GetMissionOptionalAwardCount(const MissionTemplate* mission, int index) {
    return Entry(mission, index, 0, kLastAward,
                 [](const MissionTemplate& r, int i) { return r.OptionalAwardCount(i); });
}

int CountMissionOptionalAwards(const MissionTemplate* mission) {
    int count = 0;
    // All slots are visited, since a gap does not end the list: ids 5, 0, 7, 0, 0, 0 count as 2. A
    // null mission reads as 0 in each slot and so counts 0.
    for (int k = 0; k <= kLastAward; ++k)
        if (GetMissionOptionalAwardId(mission, k) != 0) ++count;
    return count;
}

// Bounded by the count of MissionKindTemplate, which is separate from that of MissionTemplate.
std::int32_t GetMissionContributionKind(const MissionKindTemplate* kind, int index) {
    return Entry(kind, index, 0, kLastKindAward, [](const MissionKindTemplate& r, int i) { return r.AwardItemId(i); });
}

std::int32_t GetMissionContributionValue(const MissionKindTemplate* kind, int index) {
    return Entry(kind, index, 0, kLastKindAward,
                 [](const MissionKindTemplate& r, int i) { return r.AwardItemCount(i); });
}

// Rows count from 1 and are passed on unshifted, so row 0 is refused and the last row equals
// kPrizeCount. A caller looping from 0 must add 1.
std::int32_t GetMissionAwardId(const GuideTemplate* guide, int row) {
    return Entry(guide, row, 1, GuideTemplate::kPrizeCount,
                 [](const GuideTemplate& r, int i) { return r.PrizeItemId(i); });
}

std::int32_t GetMissionAwardParam(const GuideTemplate* guide, int row) {
    return Entry(guide, row, 1, GuideTemplate::kPrizeCount,
                 [](const GuideTemplate& r, int i) { return r.PrizeCount(i); });
}

std::int32_t GetMissionAwardImage(const GuideTemplate* guide, int row) {
    return Entry(guide, row, 1, GuideTemplate::kPrizeCount,
                 [](const GuideTemplate& r, int i) { return r.PrizeImage(i); });
}

// With ten reward items, index 9 is the last one read and 10 gives 0.
std::int32_t GetRecordItemId(const ActivityTemplate* activity, int index) {
    return Entry(activity, index, 0, ActivityTemplate::kRewardItemCount - 1,
                 [](const ActivityTemplate& r, int i) { return r.RewardItem(i); });
}

std::int32_t GetSuiteMemberItem(const SuiteTemplate* suite, int index) {
    return Entry(suite, index, 0, SuiteTemplate::kMemberCount - 1,
                 [](const SuiteTemplate& r, int i) { return r.MemberItem(i); });
}

// The bonus number starts at 1, unlike the member index above, so the upper limit is the count
// itself, without minus 1.
std::int32_t GetSuiteBonusKind(const SuiteTemplate* suite, int index) {
    return Entry(suite, index, 1, SuiteTemplate::kBonusCount,
                 [](const SuiteTemplate& r, int n) { return r.BonusKind(n); });
}

std::int32_t GetSuiteBonusValue(const SuiteTemplate* suite, int index) {
    return Entry(suite, index, 1, SuiteTemplate::kBonusCount,
                 [](const SuiteTemplate& r, int n) { return r.BonusValue(n); });
}

// Takes the same 1-based number as the kind and value. Callers must test for null before using the
// text, as number 0 gives null.
const char* GetSuiteBonusText(const SuiteTemplate* suite, int index) {
    return TextEntry(suite, index, 1, SuiteTemplate::kBonusCount,
                     [](const SuiteTemplate& r, int n) -> const std::string& { return r.BonusText(n); });
}

// A refused index looks like a rate of 0, so a caller cannot use the result to detect a bad index.
float GetAlterationRate(const AlterationRule* rule, int index) {
    return Entry(rule, index, 0, AlterationRule::kRateCount - 1,
                 [](const AlterationRule& r, int i) { return r.Rate(i); });
}

// Kind, value and text of a condition are read with the same 0-based index.
std::int32_t GetGuideConditionKind(const GuideLabelTemplate* label, int index) {
    return Entry(label, index, 0, GuideLabelTemplate::kConditionCount - 1,
                 [](const GuideLabelTemplate& r, int i) { return r.ConditionKind(i); });
}

std::int32_t GetGuideConditionValue(const GuideLabelTemplate* label, int index) {
    return Entry(label, index, 0, GuideLabelTemplate::kConditionCount - 1,
                 [](const GuideLabelTemplate& r, int i) { return r.ConditionValue(i); });
}

// The pointer stays owned by the label record, so callers that outlive it must copy the text.
const char* GetGuideConditionText(const GuideLabelTemplate* label, int index) {
    return TextEntry(label, index, 0, GuideLabelTemplate::kConditionCount - 1,
                     [](const GuideLabelTemplate& r, int i) -> const std::string& { return r.ConditionText(i); });
}
