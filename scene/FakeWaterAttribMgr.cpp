/*
 * Reads numbered groups of water positions from an attribute file into a table keyed by map name,
 * then answers queries by map and index from that table. The accessor at the end loads the table
 * on its first call and returns the same object from then on. If that load fails, the table stays
 * empty and the count for a map is 0.
 */
#include "scene/FakeWaterAttribMgr.h"

#include <cstdio>

bool FakeWaterAttribMgr::Load(const char* fileName) {
    if (!Init(fileName)) return false;
    // The numbering must have no gaps: with FW0 and FW2 present, the missing FW1 ends the load and
    // FW2 is not read. The pos keys follow the same rule.
    for (int n = 0;; ++n) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "%s%d", "FW", n);
        if (!buteMgr_.Exist(tag)) break;
        const std::string map = buteMgr_.GetString(tag, "map", "");
        std::vector<engine::LTVector> positions;
        for (int k = 0;; ++k) {
            char key[32];
            std::snprintf(key, sizeof key, "%s%d", "pos", k);
            if (!buteMgr_.Exist(tag, key)) break;
            const ButeVector v = buteMgr_.GetVector(tag, key);
            positions.push_back({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
        }
        maps_.emplace(map, std::move(positions));
    }
    return true;
}

std::uint32_t FakeWaterAttribMgr::Count(const std::string& map) const {
    auto it = maps_.find(map);
    return it == maps_.end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

engine::LTVector FakeWaterAttribMgr::Get(const std::string& map, std::uint32_t index) const {
    auto it = maps_.find(map);
    if (it == maps_.end() || index >= it->second.size()) return {};
    return it->second[index];
}

FakeWaterAttribMgr& FakeWaterAttribMgr_Instance() {
    static FakeWaterAttribMgr manager;
    static bool tried = false;
    if (!tried) {
        tried = true;
        manager.Load(FakeWaterAttribMgr::kFileName);
    }
    return manager;
}
