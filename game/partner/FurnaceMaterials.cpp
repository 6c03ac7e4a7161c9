/*
 * Sorts out which items can go into the furnace and in what order they are listed. The rule table
 * is reached through a lookup function the caller hands in, so nothing is stored here.
 */
#include "game/partner/FurnaceMaterials.h"

#include <algorithm>

#include "datalayer/ItemTemplate.h"
#include "datalayer/RefineRule.h"

std::int32_t FurnaceMaterials::RuleGrade(const ItemTemplate& item, std::int32_t trumpGrade) {
    return trumpGrade != -1 ? trumpGrade : item.grade;
}

const RefineRule* FurnaceMaterials::RuleOf(const ItemTemplate& item, std::int32_t trumpGrade, const RuleLookup& rules) {
    // An empty lookup function gives no rule, which makes IsMaterial answer false.
    return rules ? rules(item.kind, item.subKind, RuleGrade(item, trumpGrade), item.quality) : nullptr;
}

bool FurnaceMaterials::IsMaterial(const ItemTemplate& item, std::int32_t trumpGrade, const RuleLookup& rules) {
    if (item.refineExclusion >= 1) return false;
    if (item.kind != 1 && item.kind != 2 && item.kind != 11 && item.kind != 49) return false;
    return RuleOf(item, trumpGrade, rules) != nullptr;
}

bool FurnaceMaterials::IsCatalyst(const ItemTemplate& item) {
    return item.kind == kCatalystKind && item.refineExclusion < 1;
}

void FurnaceMaterials::Sort(std::vector<Candidate>& list) {
    // Kinds other than 49 and 1 share rank 2 and are then ordered by kind number: 11, 2, 1, 49
    // becomes 49, 1, 2, 11. Candidates equal in everything compared keep their incoming order.
    auto rank = [](std::int32_t kind) { return kind == 49 ? 0 : kind == 1 ? 1 : 2; };
    std::stable_sort(list.begin(), list.end(), [&](const Candidate& a, const Candidate& b) {
        if (rank(a.kind) != rank(b.kind)) return rank(a.kind) < rank(b.kind);
        if (rank(a.kind) == 2 && a.kind != b.kind) return a.kind < b.kind;
        if (a.quality != b.quality) return a.quality < b.quality;
        return a.grade < b.grade;
    });
}
