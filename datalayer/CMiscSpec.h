// Assorted client state: the selected target and the settings handed over by the console.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace datalayer {
class DataIntake;
}

// The server's answer to an auto-path request: the world points of the way, in order.
struct WaypointList {
    struct Point {
        float x = 0, y = 0, z = 0;
    };
    std::int32_t count = 0;
    std::list<Point> points;
};

// Where the spouse stands: a map code and a world position.
struct MapMarker {
    std::int32_t mapCode = 0;
    float x = 0, y = 0, z = 0;
};

class CMiscSpec {
public:
    // True for objects whose model texture the client may compose: the local character and the
    // characters the server has described.
    bool IsObjectInteractive(std::uint64_t id) const;
    bool IsObjectInteractive(std::uint32_t idLow, std::uint32_t idHigh) const {
        return IsObjectInteractive(static_cast<std::uint64_t>(idHigh) << 32 | idLow);
    }
    // The console "Play" command hands its last argument.
    void LoadMiscSettings(const char* text) { miscSettings_ = text ? text : ""; }
    const std::string& GetMiscSettings() const { return miscSettings_; }
    // 0 = none.
    std::uint64_t GetSelectedTargetId() const { return selectedTarget_; }

    // The movement keys of the last poll (bits 1 forward, 2 backward, 4 right, 8 left, 16 command 9)
    // and their unnormalised direction.
    void SetMoveKeys(std::uint32_t keys) { moveKeys_ = keys; }
    std::uint32_t GetMoveKeys() const { return moveKeys_; }
    void SetMoveDirection(const float* xyz) {
        for (int i = 0; i < 3; ++i) moveDirection_[i] = xyz ? xyz[i] : 0.0f;
    }
    const float* GetMoveDirection() const { return moveDirection_; }

    // The follower the player summoned (the creature of message 289); 0 = none.
    std::uint64_t GetFollowTargetId() const { return followTarget_; }
    void SetFollowTargetId(std::uint64_t id) { followTarget_ = id; }
    // A counter of the server's global value list (3 the PK confirmation flag, 4 the postage currency, 5
    // the base postage, 6 the postage per attachment); false and 0 for a counter never given.
    bool GetCounter(std::int32_t kind, std::int32_t& value) const;
    void SetCounter(std::int32_t kind, std::int32_t value) { counters_[kind] = value; }

    // The video options' model display mask (64 players, 8 group choice, 1 team, 2 guild, 4 others), the
    // partners' switch and the shadow code (bit 0 character shadow, bit 3 light map).
    void SetDisplayFlags(std::int32_t mask) { displayFlags_ = mask; }
    std::int32_t GetDisplayFlags() const { return displayFlags_; }
    void SetShadowMode(std::int32_t mode) { shadowMode_ = mode; }
    std::int32_t GetShadowMode() const { return shadowMode_; }
    void SetLightMapMode(std::int32_t mode) { lightMapMode_ = mode; }
    std::int32_t GetLightMapMode() const { return lightMapMode_; }

    // Whether a path joins the two world points: true unless the end point was marked unreachable (within
    // half a unit on each axis). The host's world has no walk grid; tests and scenarios mark ends.
    int TestPath(const float* from, const float* to) const {
        if (!from || !to) return 0;
        for (const Point3& p : unreachable_)
            if (Near(p.x, to[0]) && Near(p.y, to[1]) && Near(p.z, to[2])) return 0;
        return 1;
    }
    void MarkUnreachable(float x, float y, float z) { unreachable_.push_back({x, y, z}); }
    void ClearUnreachable() { unreachable_.clear(); }
    // The auto-battle setting of that kind; asked when auto-battle starts, stops and when a cast times
    // out. The client keeps no such setting: the answer is 0, and the asks are counted.
    int GetAutoBattleSetting(int kind) const {
        (void)kind;
        ++autoBattleSettingAsks_;
        return 0;
    }
    int GetAutoBattleSettingAsks() const { return autoBattleSettingAsks_; }

    const WaypointList* GetWaypointList() const { return &waypoints_; }
    const MapMarker* GetMapMarker() const { return &marker_; }
    void RegisterIntake(datalayer::DataIntake& intake);

private:
    struct Point3 {
        float x, y, z;
    };
    static bool Near(float a, float b) { return a - b <= 0.5f && b - a <= 0.5f; }

    std::vector<Point3> unreachable_;
    mutable int autoBattleSettingAsks_ = 0;
    WaypointList waypoints_;
    MapMarker marker_;
    std::uint64_t followTarget_ = 0;
    std::map<std::int32_t, std::int32_t> counters_;
    std::uint32_t moveKeys_ = 0;
    float moveDirection_[3] = {0, 0, 0};
    std::string miscSettings_;
    std::uint64_t selectedTarget_ = 0;
    std::int32_t displayFlags_ = 0;
    std::int32_t shadowMode_ = 0;
    std::int32_t lightMapMode_ = 0;
};
