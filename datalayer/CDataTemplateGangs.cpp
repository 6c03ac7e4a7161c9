// The gang tables: appointment costs by gang level, and the levels of the gang buildings.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

// Loads the appointment costs and the building levels, and finds their rows by key. Neither table
// is keyed by a plain id: appointments use the gang level, buildings the pair of building and
// level, so each has a key function here that its getter must mirror. Both loads are the optional
// kind, so callers have to expect null from the getters.
const datalayer::XdsRecordReader<GangAppointTemplate>& GangAppointReader() {
    using T = GangAppointTemplate;
    static const datalayer::XdsRecordReader<T> r{{"level", &T::level, true},  {"leader", &T::leader},
                                      {"vice", &T::vice},          {"forger", &T::forger},
                                      {"needleman", &T::needleman}, {"workman", &T::workman},
                                      {"chemist", &T::chemist},    {"essence", &T::essence},
                                      {"monger", &T::monger}};
    return r;
}

const datalayer::XdsRecordReader<GangBuildingLevel>& GangBuildingLevelReader() {
    using T = GangBuildingLevel;
    static const datalayer::XdsRecordReader<T> r{{"buildingId", &T::buildingId, true}, {"level", &T::level, true},
                                      {"pictureStyle", &T::pictureStyle},   {"nextDegree", &T::nextDegree},
                                      {"maxDurability", &T::maxDurability}, {"description", &T::description}};
    return r;
}

// Takes the place of KeyById, since the gang level identifies the row. GetGangAppointTemplate
// wraps its argument in Key32 too, which keeps both sides equal.
std::uint64_t KeyByLevel(const GangAppointTemplate& r) {
    return datalayer::Key32(r.level);
}

// One building has a row per level, so the id alone would not tell them apart: building 2 at
// levels 1 and 2 makes two keys. The order, building first and then level, must be the same in
// GetGangBuildingLevel.
std::uint64_t KeyByBuildingLevel(const GangBuildingLevel& r) {
    return datalayer::KeyPair(r.buildingId, r.level);
}

} // namespace

void CDataTemplate::LoadGangTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    gangAppoints_.LoadOptional(host, dir, "GangAppoint", ext, GangAppointReader(), &KeyByLevel);
    gangBuildingLevels_.LoadOptional(host, dir, "GangBuildingLevel", ext, GangBuildingLevelReader(),
                                     &KeyByBuildingLevel);
}

void CDataTemplate::ClearGangTables() {
    gangAppoints_.Clear();
    gangBuildingLevels_.Clear();
}

const GangAppointTemplate* CDataTemplate::GetGangAppointTemplate(std::int32_t gangLevel) const {
    return gangAppoints_.Find(datalayer::Key32(gangLevel));
}

// Matches the exact level; there is no fallback to a lower one, so asking past a building's last
// row gives null.
const GangBuildingLevel* CDataTemplate::GetGangBuildingLevel(std::int32_t buildingId, std::int32_t level) const {
    return gangBuildingLevels_.Find(datalayer::KeyPair(buildingId, level));
}
