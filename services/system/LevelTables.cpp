/*
 * Looks up per-level constants in tables whose entry 0 belongs to level 1.
 */
#include "services/system/LevelTables.h"

namespace {

constexpr unsigned kTopLevel = 11;
constexpr float kBonusRate[kTopLevel] = {0.0f,   0.036f, 0.073f, 0.111f, 0.150f, 0.191f,
                                         0.234f, 0.278f, 0.323f, 0.370f, 0.420f};
constexpr int kBonusPoints[kTopLevel] = {0, 1, 2, 4, 7, 12, 18, 28, 40, 60, 85};
constexpr int kSilverCost[kTopLevel] = {0, 3000, 5000, 7000, 10000, 15000, 20000, 25000, 30000, 40000, 50000};

// Callers must handle level 0 first, because 0 - 1 would wrap to a huge index. Level 15 is cut to
// 11 and gives index 10, and so does -1, which is huge as unsigned.
unsigned ClampedIndex(int level) {
    const auto grade = static_cast<unsigned>(level);
    return (grade > kTopLevel ? kTopLevel : grade) - 1;
}

} // namespace

float GetLevelBonusRate(int level) {
    return level == 0 ? 0.0f : kBonusRate[ClampedIndex(level)];
}

int GetLevelBonusPoints(int level) {
    return level == 0 ? 0 : kBonusPoints[ClampedIndex(level)];
}

int GetLevelSilverCost(int level) {
    const auto grade = static_cast<unsigned>(level);
    return grade == 0 || grade > kTopLevel ? 0 : kSilverCost[grade - 1];
}
