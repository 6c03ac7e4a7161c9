/*
 * Prepares guild challenge data for display: which groups are tree roots and get a progress bar,
 * how far each bar has come, and which records a list shows in what order. Records hold only
 * progress, so their group is found through the challenge template, and a record without a
 * template is left out wherever a group is asked for.
 */
#include "game/gang/GuildChallengeRules.h"

#include <algorithm>
#include <unordered_set>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"

ChallengeTreePlan PlanChallengeTree(const std::vector<const GuildChallengeGroup*>& groups, int barCount) {
    ChallengeTreePlan plan;
    // A negative count gives no bars. Zero marks a bar without a group.
    plan.barGroups.assign(static_cast<std::size_t>(std::max(barCount, 0)), 0);
    std::unordered_set<std::int32_t> seen;
    std::size_t nextBar = 0;
    for (const GuildChallengeGroup* group : groups) {
        // A group is a root unless its parent came earlier in the list, so parents must precede
        // their children. A null entry also counts as a root, which keeps the roots aligned with
        // the input by index.
        const bool root = !group || seen.count(group->parentId) == 0;
        plan.roots.push_back(root);
        if (!group) continue;
        // For groups 1, 2 (parent 1) and 3 with two bars, the roots are true, false, true and the
        // bars hold 1 and 3. Roots beyond the last bar get none.
        if (root && group->id != 0 && nextBar < plan.barGroups.size()) plan.barGroups[nextBar++] = group->id;
        seen.insert(group->id);
    }
    return plan;
}

const GuildChallengeTemplate* ChallengeTemplateOf(const GuildChallengeProgress& record) {
    return g_pDataTemplate ? g_pDataTemplate->GetGuildChallengeTemplate(record.challengeId) : nullptr;
}

ChallengeBarCount CountChallengeBar(const std::vector<GuildChallengeProgress>& records, std::uint8_t kind,
                                    std::int32_t groupId) {
    ChallengeBarCount count;
    for (const GuildChallengeProgress& r : records) {
        if (r.kind != kind) continue;
        const GuildChallengeTemplate* t = ChallengeTemplateOf(r);
        // Matches the root group as well as the direct one, so a root's bar also counts the
        // challenges of its subgroups.
        if (!t || (t->rootGroupId != groupId && t->groupId != groupId)) continue;
        if (r.state != GuildChallengeProgress::kStateNotCounted) ++count.total;
        if (r.state == GuildChallengeProgress::kStateDone) ++count.done;
    }
    return count;
}

std::vector<GuildChallengeProgress> CollectLatelyChallenges(const std::vector<GuildChallengeProgress>& records,
                                                            std::uint8_t kind) {
    std::vector<GuildChallengeProgress> out;
    for (const GuildChallengeProgress& r : records)
        if (r.kind == kind && r.state == GuildChallengeProgress::kStateDone) out.push_back(r);
    // Newest completion first; the stable sort keeps records with equal times in their incoming
    // order.
    std::stable_sort(out.begin(), out.end(), [](const GuildChallengeProgress& a, const GuildChallengeProgress& b) {
        return a.completionTime > b.completionTime;
    });
    return out;
}

std::vector<GuildChallengeProgress> CollectGroupChallenges(const std::vector<GuildChallengeProgress>& records,
                                                           std::uint8_t kind, std::int32_t groupId) {
    std::vector<GuildChallengeProgress> out;
    for (const GuildChallengeProgress& r : records) {
        if (r.kind != kind || r.state == GuildChallengeProgress::kStateNotCounted) continue;
        const GuildChallengeTemplate* t = ChallengeTemplateOf(r);
        // Only the direct group counts here, unlike in CountChallengeBar.
        if (t && t->groupId == groupId) out.push_back(r);
    }
    // Finished challenges come first, earliest completion leading, then the others by id. The ids
    // compare as unsigned, so a negative one sorts after all positive ones.
    std::stable_sort(out.begin(), out.end(), [](const GuildChallengeProgress& a, const GuildChallengeProgress& b) {
        const bool aDone = a.state == GuildChallengeProgress::kStateDone;
        const bool bDone = b.state == GuildChallengeProgress::kStateDone;
        if (aDone != bDone) return aDone;
        if (aDone) return a.completionTime < b.completionTime;
        return static_cast<std::uint32_t>(a.challengeId) < static_cast<std::uint32_t>(b.challengeId);
    });
    return out;
}
