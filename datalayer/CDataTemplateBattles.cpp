// The guild battle templates, and the gang challenges with their groups.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// Loads the guild battle templates, the challenge groups and the challenges, and finds battles and
// challenges by id. Rows pass through a reader that maps columns to members, and battles and
// challenges also through a check that refuses lists longer than the record allows. The groups are
// exposed in a second form as well, a list of pointers into the group table, which has to be
// rebuilt after the groups are loaded and emptied when they are cleared.
const datalayer::XdsRecordReader<GuildBattleTemplate>& GuildBattleReader() {
    using T = GuildBattleTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"name", &T::name},
                                      {"prosperity", &T::prosperity},
                                      {"funds", &T::funds},
                                      {"targetScoreA", &T::targetScoreA},
                                      {"targetScoreB", &T::targetScoreB},
                                      {"refuseValues", &T::refuseValues},
                                      {"refuseFees", &T::refuseFees}};
    return r;
}

// Both refusal lists share one limit, so they are tested in a loop over pointers, which avoids
// copying them. Shorter or empty lists pass; code that reads a tier must therefore test the size
// first. The 3 in the message is written out and has to change along with kTierCount.
bool CheckGuildBattle(const GuildBattleTemplate& r, std::string& reason) {
    for (const auto* list : {&r.refuseValues, &r.refuseFees})
        if (list->size() > GuildBattleTemplate::kTierCount) {
            reason = "a refusal list has " + std::to_string(list->size()) + " entries, more than 3";
            return false;
        }
    return true;
}

const datalayer::XdsRecordReader<GuildChallengeGroup>& ChallengeGroupReader() {
    using T = GuildChallengeGroup;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"parentId", &T::parentId}, {"name", &T::name}};
    return r;
}

const datalayer::XdsRecordReader<GuildChallengeTemplate>& ChallengeReader() {
    using T = GuildChallengeTemplate;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"icon", &T::icon},
                                      {"name", &T::name},
                                      {"description", &T::description},
                                      {"rootGroupId", &T::rootGroupId},
                                      {"groupId", &T::groupId},
                                      {"money", &T::money},
                                      {"devotion", &T::devotion},
                                      {"gold", &T::gold},
                                      {"goldTicket", &T::goldTicket},
                                      {"silver", &T::silver},
                                      {"silverTicket", &T::silverTicket},
                                      {"itemIds", &T::itemIds},
                                      {"itemCounts", &T::itemCounts},
                                      {"checkKinds", &T::checkKinds},
                                      {"checkTargets", &T::checkTargets},
                                      {"checkText", &T::checkTexts}};
    return r;
}

// Applies two limits, kPrizeItems to the prize lists and kCheckPoints to the check point lists and
// texts. Just the upper bound is tested: itemIds with 3 entries and itemCounts with 2 pass, so a
// reader that pairs them by index must check both sizes. The first breach sets the reason and ends
// the check.
bool CheckChallenge(const GuildChallengeTemplate& r, std::string& reason) {
    for (const auto* list : {&r.itemIds, &r.itemCounts})
        if (list->size() > GuildChallengeTemplate::kPrizeItems) {
            reason = "a prize item list has " + std::to_string(list->size()) + " entries, more than 4";
            return false;
        }
    for (const auto* list : {&r.checkKinds, &r.checkTargets})
        if (list->size() > GuildChallengeTemplate::kCheckPoints) {
            reason = "a check point list has " + std::to_string(list->size()) + " entries, more than 4";
            return false;
        }
    // The texts get a message of their own, which gives the entry count as the number of the text:
    // five entries read as "check point text 5 beyond the fourth".
    if (r.checkTexts.size() > GuildChallengeTemplate::kCheckPoints) {
        reason = "check point text " + std::to_string(r.checkTexts.size()) + " beyond the fourth";
        return false;
    }
    return true;
}

} // namespace

// The group list must be refilled after the group table is loaded, because it stores addresses of
// that table's rows. Battles and challenges are independent of that step, as neither load here
// reads the groups.
void CDataTemplate::LoadBattleTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    guildBattles_.Load(host, dir, "GuildBattle", ext, GuildBattleReader(), &datalayer::KeyById<GuildBattleTemplate>,
                       &CheckGuildBattle);
    // Optional: a client without challenges shows an empty challenge tree.
    challengeGroups_.LoadOptional(host, dir, "GuildChallengeGroup", ext, ChallengeGroupReader(),
                                  &datalayer::KeyById<GuildChallengeGroup>);
    // Without this, a second load would append to the pointers left from the first one, which
    // refer to rows that have since been replaced.
    challengeGroupList_.clear();
    // The reference in the loop matters: a copy would leave the list pointing at a loop variable
    // that is gone after each pass. The list keeps the table's row order.
    for (const GuildChallengeGroup& group : challengeGroups_.Rows()) challengeGroupList_.push_back(&group);
    challenges_.LoadOptional(host, dir, "GuildChallenge", ext, ChallengeReader(),
                             &datalayer::KeyById<GuildChallengeTemplate>, &CheckChallenge);
}

void CDataTemplate::ClearBattleTables() {
    guildBattles_.Clear();
    // Emptied before the group table, so that the list at no point holds pointers to rows already
    // dropped.
    challengeGroupList_.clear();
    challengeGroups_.Clear();
    challenges_.Clear();
}

// The mode id is the template's own id, as the table is keyed with KeyById.
const GuildBattleTemplate* CDataTemplate::GetGuildBattleTemplate(std::int32_t modeId) const {
    return guildBattles_.Find(datalayer::Key32(modeId));
}

const GuildChallengeTemplate* CDataTemplate::GetGuildChallengeTemplate(std::int32_t challengeId) const {
    return challenges_.Find(datalayer::Key32(challengeId));
}
