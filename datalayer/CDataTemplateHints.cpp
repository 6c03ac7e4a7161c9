// The templates of the spell, buff, action and partner innate hints: noble slots, study costs, innates,
// innate levels and refining products.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"

using datalayer::CheckList, datalayer::Key32, datalayer::KeyById, datalayer::KeyPair;

namespace {

// Loads the five tables behind the hints and finds rows in four of them; the noble slots have no
// lookup here. Each load pairs a reader with a key function, and three of them add a check that
// refuses a bad row with a reason. Innate levels are keyed by innate and level together, the rest
// by id. A hint on an innate thus takes two lookups, the innate for its general data and the level
// row for what that level needs and does.
const datalayer::XdsRecordReader<ActionSlotRecord>& NobleSlotReader() {
    using T = ActionSlotRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},       {"kind", &T::kind},
        {"name", &T::name},         {"iconStyle", &T::iconStyle},
        {"description", &T::description}, {"privilegeType", &T::privilegeType},
        {"type", &T::privilegeType}, // the same field under the name the other kinds give it
    };
    return r;
}

// The limit counts bytes, not characters: exactly 64 passes and 65 is refused. In a multi-byte
// encoding the name reaches it sooner, so 22 characters of three bytes each make 66 and fail.
bool CheckNobleSlot(const ActionSlotRecord& r, std::string& reason) {
    if (r.name.size() <= 64) return true;
    reason = "name longer than 64 bytes";
    return false;
}

// The study costs are read into the general CostRecord, so a column added here needs a member in
// that shared type.
const datalayer::XdsRecordReader<CostRecord>& StudyCostReader() {
    using T = CostRecord;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},
        {"costType", &T::costType},
        {"amount", &T::amount},
        {"itemTemplateId", &T::itemTemplateId},
    };
    return r;
}

const datalayer::XdsRecordReader<TalentTemplate>& TalentReader() {
    using T = TalentTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"id", &T::id, true},         {"name", &T::name},
        {"iconStyle", &T::iconStyle}, {"maxLevel", &T::maxLevel},
        {"description", &T::description}, {"layer", &T::layer},
    };
    return r;
}

// Both talentId and level are flagged like the id columns of the other readers, because together
// they form the key of the row.
const datalayer::XdsRecordReader<TalentLevelTemplate>& TalentLevelReader() {
    using T = TalentLevelTemplate;
    static const datalayer::XdsRecordReader<T> r{
        {"talentId", &T::talentId, true},
        {"level", &T::level, true},
        {"description", &T::description},
        {"requiredCharLevel", &T::requiredCharLevel},
        {"preTalentId", &T::preTalentId},
        {"preTalentLevel", &T::preTalentLevel},
        {"layerPoints", &T::layerPoints},
        {"layerIndex", &T::layerIndex},
        {"requiredPoints", &T::requiredPoints},
        {"confirm", &T::confirm},
        {"spellKinds", &T::spellKinds},
        {"effectParams", &T::effectParams},
        {"effectAdds", &T::effectAdds},
        {"effectFactors", &T::effectFactors},
        {"costList", &T::costList},
    };
    return r;
}

// Four parallel lists describe the spells of one level, so they share the limit kSpellCount. They
// are checked in order and the first failure ends the chain, leaving its reason in place. The
// costList is not part of this check.
bool CheckTalentLevel(const TalentLevelTemplate& r, std::string& reason) {
    constexpr std::size_t n = TalentLevelTemplate::kSpellCount;
    return CheckList("spellKinds", r.spellKinds, n, reason) && CheckList("effectParams", r.effectParams, n, reason) &&
           CheckList("effectAdds", r.effectAdds, n, reason) && CheckList("effectFactors", r.effectFactors, n, reason);
}

const datalayer::XdsRecordReader<RefineProduct>& RefineProductReader() {
    using T = RefineProduct;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true}, {"itemIds", &T::itemIds}};
    return r;
}

// With a single list to test, the result and reason of CheckList are passed straight on.
bool CheckRefineProduct(const RefineProduct& r, std::string& reason) {
    return CheckList("itemIds", r.itemIds, RefineProduct::kItemCount, reason);
}

} // namespace

// The five loads do not read each other's tables, so their order is free. References between them,
// such as preTalentId in a level row, are not resolved here; whoever follows one must handle a
// null result.
void CDataTemplate::LoadHintTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    nobleSlots_.Load(host, dir, "NobleSlot", ext, NobleSlotReader(), &KeyById<ActionSlotRecord>, &CheckNobleSlot);
    spellStudies_.Load(host, dir, "SpellStudy", ext, StudyCostReader(), &KeyById<CostRecord>);
    talents_.Load(host, dir, "FellowInnate", ext, TalentReader(), &KeyById<TalentTemplate>);
    // The level rows have no id of their own. Innate 12 at levels 1 and 2 gives two keys, and
    // GetFellowLevelTemplate must pass the pair in this same order.
    talentLevels_.Load(
        host, dir, "FellowLevel", ext, TalentLevelReader(),
        [](const TalentLevelTemplate& r) { return KeyPair(r.talentId, r.level); }, &CheckTalentLevel);
    refineProducts_.Load(host, dir, "FellowProduct", ext, RefineProductReader(), &KeyById<RefineProduct>,
                         &CheckRefineProduct);
}

// No list of pointers into these tables is kept here, so they can be cleared in any order.
void CDataTemplate::ClearHintTables() {
    nobleSlots_.Clear();
    spellStudies_.Clear();
    talents_.Clear();
    talentLevels_.Clear();
    refineProducts_.Clear();
}

const CostRecord* CDataTemplate::GetSpellStudyTemplate(std::int32_t costId) const {
    return spellStudies_.Find(Key32(costId));
}

const TalentTemplate* CDataTemplate::GetFellowInnateTemplate(std::int32_t talentId) const {
    return talents_.Find(Key32(talentId));
}

// Finds the exact level only: for an innate with rows 1 to 5, asking for the level after the fifth
// gives null, which a caller showing the next level has to expect.
const TalentLevelTemplate* CDataTemplate::GetFellowLevelTemplate(std::int32_t talentId, std::int32_t level) const {
    return talentLevels_.Find(KeyPair(talentId, level));
}

const RefineProduct* CDataTemplate::GetFellowProductTemplate(std::int32_t productId) const {
    return refineProducts_.Find(Key32(productId));
}
