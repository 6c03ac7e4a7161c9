/*
 * Answers terrain height queries from per-map bitmap files of 16-bit samples, loaded on first use.
 * A query goes from GetHeightAt, which uses the current map, to GetHeight, which asks GetMap for
 * the samples; GetMap derives the file name, reads the pack entry and has Parse check and unpack
 * it. The cache owns the loaded maps and hands out plain pointers to them. The map templates must
 * be available before the first query for a map, because a failed lookup is remembered too.
 */
#include "scene/HeightMapCache.h"

#include <cstring>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "services/pack/PackEntry.h"
#include "shell/EngineInterfaces.h"

namespace {

constexpr std::size_t kHeaderSize = 54;
constexpr std::size_t kBlockBytes = std::size_t(HeightMapData::kSize) * HeightMapData::kSize * 2;

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

float F32(const std::vector<std::uint8_t>& b, std::size_t at) {
    const std::uint32_t bits = U32(b, at);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

HeightMapCache& HeightMap_Instance() {
    static HeightMapCache cache;
    return cache;
}

// Replaces each "Worlds", matching case, and adds the suffix: "Worlds\a" becomes
// "maps\a_heightmap.zu2". The search resumes after each match, so replaced text is not scanned
// again.
std::string HeightMapCache::FileNameOf(const std::string& mapName) {
    std::string out;
    const std::string from = "Worlds";
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = mapName.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(mapName, pos, hit - pos);
        out += "maps";
        pos = hit + from.size();
    }
    out.append(mapName, pos, std::string::npos);
    return out + "_heightmap.zu2";
}

// Accepts an uncompressed BMP of the expected width and height, followed by two floats in the last
// eight bytes that give the height range. The first size test makes the fixed header offsets and
// the later size() - 8 valid.
bool HeightMapCache::Parse(const std::vector<std::uint8_t>& file, HeightMapData& data) {
    if (file.size() < kHeaderSize + 8) return false;
    if (file[0] != 'B' || file[1] != 'M') return false;
    if (U32(file, 18) != HeightMapData::kSize || U32(file, 22) != HeightMapData::kSize || U32(file, 30) != 0)
        return false;
    // Held in 64 bits so that a huge offset from the file cannot wrap in the sum below and pass
    // the test. The sample block must end before the two closing floats.
    const std::uint64_t offset = U32(file, 10);
    if (offset + kBlockBytes > file.size() - 8) return false;
    data.samples.resize(std::size_t(HeightMapData::kSize) * HeightMapData::kSize);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The samples are little-endian 16-bit values, as this machine keeps them: one copy.
    std::memcpy(data.samples.data(), file.data() + offset, data.samples.size() * sizeof(std::uint16_t));
#else
    for (std::size_t i = 0; i < data.samples.size(); ++i) {
        const std::size_t at = static_cast<std::size_t>(offset) + 2 * i;
        data.samples[i] = static_cast<std::uint16_t>(file[at] | file[at + 1] << 8);
    }
#endif
    data.highest = F32(file, file.size() - 8);
    data.lowest = F32(file, file.size() - 4);
    return true;
}

const HeightMapData* HeightMapCache::GetMap(std::int32_t mapId) {
    auto it = maps_.find(mapId);
    if (it != maps_.end()) return it->second.get();
    // The empty slot is created before anything can fail, so a missing template, an unreadable
    // file or a rejected one leaves null behind, and later calls return it without reading again.
    std::unique_ptr<HeightMapData>& slot = maps_[mapId];
    const MapTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    if (!t) return nullptr;
    std::vector<std::uint8_t> file;
    if (!ReadPackEntry(g_pLTClient, FileNameOf(t->name).c_str(), file)) return nullptr;
    auto data = std::make_unique<HeightMapData>();
    if (Parse(file, *data)) slot = std::move(data);
    return slot.get();
}

bool HeightMapCache::GetHeight(std::int32_t mapId, float x, float z, float& height) {
    const MapTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    if (!t) return false;
    const HeightMapData* data = GetMap(mapId);
    if (!data) return false;
    // Scales the world position to a sample index, with 0.5 added to round to the nearest: for a
    // width of 2048 and a size of 1024, x = 1024 gives 512.5 and so column 512.
    const float fu = x / t->terrainWidth * HeightMapData::kSize + 0.5f;
    const float fv = z / t->terrainDepth * HeightMapData::kSize + 0.5f;
    // The integer part toward zero must lie in 0..1023 (a NaN or infinite value never does).
    if (!(fu > -1.0f && fu < HeightMapData::kSize) || !(fv > -1.0f && fv < HeightMapData::kSize)) return false;
    // The range test has to come first, since converting a float that does not fit an int is
    // undefined.
    const int u = static_cast<int>(fu);
    const int v = static_cast<int>(fv);
    // A sample is a fraction of the range in 65536ths: 32768 between a lowest of 10 and a highest
    // of 110 gives 60. The largest sample, 65535, stays just below highest.
    height = data->lowest + data->Sample(u, v) * (1.0f / 65536.0f) * (data->highest - data->lowest);
    return true;
}

// A result of 0 can mean a real height or a failed query; GetHeight tells them apart.
float HeightMapCache::GetHeightAt(float x, float z) {
    float height = 0.0f;
    return GetHeight(currentMap_, x, z, height) ? height : 0.0f;
}

// The id is stored even when the result is false, and no file is read here; the first height query
// does that.
bool HeightMapCache::SetCurrentMap(std::int32_t mapId) {
    currentMap_ = mapId;
    return g_pDataTemplate && g_pDataTemplate->GetMapTemplate(mapId);
}
