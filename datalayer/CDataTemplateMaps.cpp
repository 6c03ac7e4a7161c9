// The map regions and the server level limits.
#include <string>

#include "datalayer/CDataTemplate.h"
#include "datalayer/DataHost.h"
#include "datalayer/TemplateKeys.h"
#include "datalayer/TemplateTableLoad.h"


namespace {

const datalayer::XdsRecordReader<MapRegion>& MapRegionReader() {
    using T = MapRegion;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const datalayer::XdsRecordReader<T> r{{"map", &T::mapId, true}, {"type", &T::type, true}, {"picture", &T::pictureId},
                                      {"x", &T::x},             {"y", &T::y},             {"z", &T::z},
                                      {"text", &T::texts}};
    return r;
}

// Only the upper bound is checked: a region with no texts passes, so code that reads texts by
// position must look at the size first.
bool CheckMapRegion(const MapRegion& r, std::string& reason) {
    if (r.texts.size() > MapRegion::kTextCount) {
        reason = "more than 4 texts";
        return false;
    }
    return true;
}

const datalayer::XdsRecordReader<ServerLevelLimit>& LevelLimitReader() {
    using T = ServerLevelLimit;
    // Column names and member names differ here; keep each pair together when renaming either
    // side.
    static const datalayer::XdsRecordReader<T> r{{"id", &T::id, true},
                                      {"openLevel2", &T::value4},
                                      {"firstLimit", &T::value8},
                                      {"reachedLimit", &T::value12},
                                      {"next", &T::nextId}};
    return r;
}

} // namespace

void CDataTemplate::LoadMapTables(datalayer::DataHost& host, const std::string& dir, const std::string& ext) {
    // Both kinds are optional: a client without them has no region signs and no level limits, and says
    // nothing about it.
    mapRegions_.LoadOptional(host, dir, "MapRegion", ext, MapRegionReader(), nullptr, &CheckMapRegion);
    // Limits are keyed by id for GetServerLevelLimit. The regions above have no key, since one map
    // may own several.
    serverLevelLimits_.LoadOptional(host, dir, "ServerLevelLimit", ext, LevelLimitReader(),
                                    &datalayer::KeyById<ServerLevelLimit>);
}

void CDataTemplate::ClearMapTables() {
    mapRegions_.Clear();
    serverLevelLimits_.Clear();
}

// Walks the regions of one map, one per call. Start with a negative cursor and repeat until null.
// With rows of maps 7, 3, 7 and map 7 wanted, cursor -1 gives row 0, cursor 0 gives row 2, and
// cursor 2 gives null.
const MapRegion* CDataTemplate::GetMapRegions(std::int32_t mapId, std::int32_t& cursor) const {
    const std::vector<MapRegion>& rows = mapRegions_.Rows();
    // The cursor holds the row returned last, so the search resumes one after it. Starting with 0
    // instead of a negative value would skip the first row.
    std::size_t i = cursor < 0 ? 0 : static_cast<std::size_t>(cursor) + 1;
    for (; i < rows.size(); ++i)
        if (rows[i].mapId == mapId) {
            cursor = static_cast<std::int32_t>(i);
            return &rows[i];
        }
    // Parked at the row count, the cursor makes further calls return null too, until the caller
    // resets it.
    cursor = static_cast<std::int32_t>(rows.size());
    return nullptr;
}

const ServerLevelLimit* CDataTemplate::GetServerLevelLimit(std::int32_t id) const {
    return serverLevelLimits_.Find(datalayer::Key32(id));
}
