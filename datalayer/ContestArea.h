// PvP contest areas, their points and the camps' scores as the server announces them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ContestArea {
    enum State : std::int32_t { kClosed = 0, kInProgress = 1 };
    std::int32_t id = 0;
    std::int32_t state = 0;
    std::uint32_t startTime = 0; // seconds since 1970, 0 unknown
    std::int32_t campId = 0;     // occupying camp, 0 none
    std::string campName;        // UTF-8
    std::string name;            // UTF-8
};

struct ContestPoint {
    std::string name; // UTF-8
    std::int32_t kind = 0;
    std::int32_t state = 0;    // 1 unable, 2 unoccupied, 3 contesting, 4 occupied
    std::string occupier;      // UTF-8
    std::uint32_t endTime = 0; // seconds since 1970
};

struct ContestCampScore {
    std::int32_t score = 0;
    std::string campName; // UTF-8
};

// The camps' scores of one area (or of the map the player stands on), in the server's order.
struct ContestScore {
    std::vector<ContestCampScore> camps;
};

// A contest point of a map as the map signs show it.
struct MapContestPoint {
    std::int32_t id = 0;
    std::string name; // UTF-8
    std::int32_t kind = 0;
    std::int32_t state = 0;
    std::uint32_t endTime = 0;     // seconds since 1970
    std::int32_t guardNpc = 0;     // NPC template of the point's guard, 0 none
    std::int32_t mapCode = 0;
    float x = 0, y = 0, z = 0;
    std::string owner; // UTF-8
};

// The contest points of the map the last point update named.
struct MapContestInfo {
    std::vector<MapContestPoint> points;
};

