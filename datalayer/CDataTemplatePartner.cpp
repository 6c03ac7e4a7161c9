// The partner furnace and talent tree templates: slot opening costs, refining rules and tree nodes.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::KeyPair;

namespace {

// Kind, sub-kind, grade and quality each fit 16 bits in the data; a wider value keeps its low 16 bits.
std::uint64_t RuleKey(std::int32_t kind, std::int32_t subKind, std::int32_t grade, std::int32_t quality) {
    // The cut to 16 unsigned bits must come before the widening: -1 becomes 0xFFFF. Widened
    // directly, its sign bits would spread over the parts above it in the key.
    auto p = [](std::int32_t v) { return static_cast<std::uint64_t>(static_cast<std::uint16_t>(v)); };
    // Each part has its own 16 bits, so 1, 2, 3, 4 gives 0x0001000200030004. Swapping two parts
    // gives another key.
    return p(kind) << 48 | p(subKind) << 32 | p(grade) << 16 | p(quality);
}

const datalayer::XdsRecordReader<SlotOpenCost>& SlotCostReader() {
    using T = SlotOpenCost;
    static const datalayer::XdsRecordReader<T> r{
        {"kind", &T::kind, true}, {"index", &T::index, true},     {"level", &T::level},
        {"naza", &T::naza},       {"itemIds", &T::itemIds},       {"itemCounts", &T::itemCounts},
    };
    return r;
}

// Ids and counts are each held to kItemCount, but their lengths are not compared with each other.
// Code that pairs them must check both sizes.
bool CheckSlotCost(const SlotOpenCost& r, std::string& reason) {
    constexpr std::size_t n = SlotOpenCost::kItemCount;
    return CheckList("itemIds", r.itemIds, n, reason) && CheckList("itemCounts", r.itemCounts, n, reason);
}

const datalayer::XdsRecordReader<RefineRule>& RefineRuleReader() {
    using T = RefineRule;
    static const datalayer::XdsRecordReader<T> r{
        {"kind", &T::kind, true},
        {"subKind", &T::subKind, true},
        {"grade", &T::grade, true},
        {"quality", &T::quality, true},
        {"level", &T::level},
        {"energy", &T::energy},
        {"trumpExp", &T::trumpExp},
        {"materialIds", &T::materialIds},
        {"materialCounts", &T::materialCounts},
        {"durations", &T::durations},
        {"naza", &T::naza},
        {"experience", &T::experience},
        {"productIds", &T::productIds},
        {"productCounts", &T::productCounts},
    };
    return r;
}

// Materials and products share the limit kPairCount, while durations has its own. The checks run
// in this order and stop at the first list that fails. As with the slot costs, a row may have more
// ids than counts.
bool CheckRefineRule(const RefineRule& r, std::string& reason) {
    constexpr std::size_t n = RefineRule::kPairCount;
    return CheckList("materialIds", r.materialIds, n, reason) &&
           CheckList("materialCounts", r.materialCounts, n, reason) &&
           CheckList("durations", r.durations, RefineRule::kDurationParts, reason) &&
           CheckList("productIds", r.productIds, n, reason) && CheckList("productCounts", r.productCounts, n, reason);
}

const datalayer::XdsRecordReader<TalentTreeNode>& TreeNodeReader() {
    using T = TalentTreeNode;
    static const datalayer::XdsRecordReader<T> r{
        {"talentId", &T::talentId, true}, {"profession", &T::profession, true}, {"iconStyle", &T::iconStyle},
        {"kind", &T::kind},               {"row", &T::row},                     {"column", &T::column},
    };
    return r;
}

// Kinds 0, 1 and 2 pass; -1 or 3 is refused. Row and column are not checked here, so a layout that
// uses them as positions must bound them itself.
bool CheckTreeNode(const TalentTreeNode& r, std::string& reason) {
    if (r.kind >= 0 && r.kind <= 2) return true;
    reason = "kind outside 0..2";
    return false;
}

} // namespace

void CDataTemplate::LoadPartnerTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // The key order, kind then index, must stay the same as in GetFellowInnateSlotCost, or the
    // lookup misses its rows.
    fellowSlotCosts_.Load(
        host, dir, "FellowSlotCost", ext, SlotCostReader(),
        [](const SlotOpenCost& r) { return KeyPair(r.kind, r.index); }, &CheckSlotCost);
    // All four values make up the key, so rules that differ only in quality stay apart.
    refineRules_.Load(
        host, dir, "FellowRefineRule", ext, RefineRuleReader(),
        [](const RefineRule& r) { return RuleKey(r.kind, r.subKind, r.grade, r.quality); }, &CheckRefineRule);
    // Talent and profession form the key together, so one talent can have a separate node for each
    // profession.
    talentTreeNodes_.Load(
        host, dir, "FellowTree", ext, TreeNodeReader(),
        [](const TalentTreeNode& r) { return KeyPair(r.talentId, r.profession); }, &CheckTreeNode);
}

void CDataTemplate::ClearPartnerTables() {
    fellowSlotCosts_.Clear();
    refineRules_.Clear();
    talentTreeNodes_.Clear();
}

// Null when no row has exactly this kind and index; callers must test for it.
const SlotOpenCost* CDataTemplate::GetFellowInnateSlotCost(std::int32_t kind, std::int32_t index) const {
    return fellowSlotCosts_.Find(KeyPair(kind, index));
}

const RefineRule* CDataTemplate::GetFellowRefineRule(std::int32_t kind, std::int32_t subKind, std::int32_t grade,
                                                     std::int32_t quality) const {
    // RuleKey cuts the arguments just as it cut the rows, so asking for kind 65537 finds the rule
    // of kind 1.
    return refineRules_.Find(RuleKey(kind, subKind, grade, quality));
}
