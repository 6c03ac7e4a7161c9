// Fake-water heights: per map, the positions of water surfaces whose height comes from
// "Attributes\\FakeWater.txt" (sections FW0, FW1, ... each with "map" and pos0, pos1, ...) instead of
// the world. A map named again in a later section keeps the positions of its first section.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/LTTypes.h"
#include "services/attributes/CGameButeMgr.h"

class FakeWaterAttribMgr : public CGameButeMgr {
public:
    static constexpr const char* kFileName = "Attributes\\FakeWater.txt";

    bool Load(const char* fileName);
    std::uint32_t Count(const std::string& map) const;
    // The position at the index (callers keep the index below Count).
    engine::LTVector Get(const std::string& map, std::uint32_t index) const;

private:
    std::map<std::string, std::vector<engine::LTVector>> maps_;
};

// The manager, made and loaded from "Attributes\\FakeWater.txt" on the first call (a failed load is
// not tried again).
FakeWaterAttribMgr& FakeWaterAttribMgr_Instance();
