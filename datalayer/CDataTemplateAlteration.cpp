// The item alteration tables: gem making, alteration costs (star-level inheritance) and item splits.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// Fills three item tables from data files and answers lookups on them. LoadAlterationTables gives
// each table a reader that maps column names to record members, a function that yields the row's
// key and, for costs and splits, a check that can refuse a row with a reason. Gem making rows and
// splits are then found by key, while alteration costs are searched row by row, since callers ask
// by kind and level and not by id. The readers are function-local statics, built on the first call
// and shared by later loads.
const datalayer::XdsRecordReader<StoneMakeRecord>& StoneMakeReader() {
    using T = StoneMakeRecord;
    static const datalayer::XdsRecordReader<T> r{{"gemTemplateId", &T::gemTemplateId, true},
                                      {"neededCount", &T::neededCount},
                                      {"cost", &T::cost},
                                      {"baseRate", &T::baseRate},
                                      {"productTemplateId", &T::productTemplateId}};
    return r;
}

const datalayer::XdsRecordReader<AlterationCost>& AlterationCostReader() {
    using T = AlterationCost;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"kind", &T::kind},
                                      {"mainLevelMin", &T::mainLevelMin},
                                      {"mainLevelMax", &T::mainLevelMax},
                                      {"starBonusId", &T::starBonusId},
                                      {"currencyType", &T::currencyType},
                                      {"cost", &T::cost},
                                      {"materialTemplateId", &T::materialTemplateId},
                                      {"materialCount", &T::materialCount},
                                      {"subLevelMin", &T::subLevelMin},
                                      {"subLevelMax", &T::subLevelMax}};
    return r;
}

const datalayer::XdsRecordReader<SplitRecord>& SplitReader() {
    using T = SplitRecord;
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},          {"currencyType", &T::currencyType},
                                      {"cost", &T::cost},            {"itemIds", &T::itemIds},
                                      {"maxCounts", &T::maxCounts},  {"weights", &T::weights}};
    return r;
}

// The three lists are held to the same kOutputCount. The && chain stops at the first list that
// fails, so the reason stays the one written for that list.
bool CheckSplit(const SplitRecord& t, std::string& reason) {
    return datalayer::CheckList("itemIds", t.itemIds, SplitRecord::kOutputCount, reason) &&
           datalayer::CheckList("maxCounts", t.maxCounts, SplitRecord::kOutputCount, reason) &&
           datalayer::CheckList("weights", t.weights, SplitRecord::kOutputCount, reason);
}

// Refuses a row whose main level band is upside down, since Holds could never match it. Equal ends
// pass: a band from 5 to 5 covers level 5 alone.
bool CheckAlterationCost(const AlterationCost& t, std::string& reason) {
    if (t.mainLevelMin > t.mainLevelMax) {
        reason = "mainLevelMin is above mainLevelMax";
        return false;
    }
    return true;
}

// Both ends of the band count: with mainLevelMin 10 and mainLevelMax 19, levels 10 and 19 match
// and 20 does not.
bool Holds(const AlterationCost& c, std::int32_t kind, std::int32_t level) {
    return c.kind == kind && level >= c.mainLevelMin && level <= c.mainLevelMax;
}

} // namespace

void CDataTemplate::LoadAlterationTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // These rows are keyed by the gem's template id, hence the lambda in place of KeyById;
    // GetStoneMakeTemplate must build its key the same way.
    stoneMakes_.Load(
        host, dir, "StoneMake", ext, StoneMakeReader(),
        [](const StoneMakeRecord& t) { return datalayer::Key32(t.gemTemplateId); });
    alterationCosts_.Load(host, dir, "AlterationCost", ext, AlterationCostReader(),
                          &datalayer::KeyById<AlterationCost>, &CheckAlterationCost);
    splits_.Load(host, dir, "ItemSplit", ext, SplitReader(), &datalayer::KeyById<SplitRecord>, &CheckSplit);
}

void CDataTemplate::ClearAlterationTables() {
    stoneMakes_.Clear();
    alterationCosts_.Clear();
    splits_.Clear();
}

const StoneMakeRecord* CDataTemplate::GetStoneMakeTemplate(std::int32_t gemTemplateId) const {
    return stoneMakes_.Find(datalayer::Key32(gemTemplateId));
}

// Walks the rows in table order and returns the first that fits, so where bands of one kind and
// star bonus overlap, the earlier row wins. Null means no row covers the level. The result points
// at the table's own row, so don't keep it across a clear or reload.
const AlterationCost* CDataTemplate::GetItemAlterationCost(std::int32_t kind, std::int32_t mainLevel,
                                                           std::int32_t starBonusId) const {
    for (const AlterationCost& c : alterationCosts_.Rows())
        if (Holds(c, kind, mainLevel) && c.starBonusId == starBonusId) return &c;
    return nullptr;
}

// The result is a number of rows, not a price: it counts the rows of this kind whose band holds
// the level, whatever their starBonusId. Three such rows for levels 10 to 19 give 3 at level 12
// and 0 at level 20.
std::int32_t CDataTemplate::GetStarInheritRequirement(std::int32_t kind, std::int32_t mainLevel) const {
    std::int32_t rows = 0;
    for (const AlterationCost& c : alterationCosts_.Rows())
        if (Holds(c, kind, mainLevel)) ++rows;
    return rows;
}

const SplitRecord* CDataTemplate::GetItemSplitTemplate(std::int32_t splitId) const {
    return splits_.Find(datalayer::Key32(splitId));
}
