// Which bag items the refining furnace takes, and the order of its material list: refining materials
// (kinds 1, 2, 11, 49 with a refining rule) and catalysts (kind 50), neither excluded from refining.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct ItemTemplate;
struct RefineRule;

class FurnaceMaterials {
public:
    static constexpr int kPageSize = 7;
    static constexpr std::int32_t kCatalystKind = 50;
    static constexpr int kMaxTrumpGrade = 3;

    struct Candidate {
        std::int32_t bagSlot = 0;
        std::int32_t kind = 0;
        std::int32_t quality = 0;
        std::int32_t grade = 0;
    };
    using RuleLookup = std::function<const RefineRule*(std::int32_t kind, std::int32_t subKind, std::int32_t grade,
                                                       std::int32_t quality)>;

    // The grade a rule is looked up by: the trump's grade when the item has a trump record with a grade
    // other than -1 (trumpGrade), else the template's.
    static std::int32_t RuleGrade(const ItemTemplate& item, std::int32_t trumpGrade);
    static const RefineRule* RuleOf(const ItemTemplate& item, std::int32_t trumpGrade, const RuleLookup& rules);
    static bool IsMaterial(const ItemTemplate& item, std::int32_t trumpGrade, const RuleLookup& rules);
    static bool IsCatalyst(const ItemTemplate& item);
    // Kind 49 first, then kind 1, then the others; within a kind ascending quality, then grade.
    static void Sort(std::vector<Candidate>& list);
    // Previous and next page buttons for page p of a list of n entries.
    static bool HasPrevPage(int page) { return page > 0; }
    static bool HasNextPage(int page, std::size_t n) { return n > 0 && static_cast<std::size_t>(kPageSize * page + kPageSize) < n; }
};
