// The find-NPC scenario end to end: the click on an entry of the popped-up menu asks the engine to walk
// the player to one of the entry's stand points on the current map.
#include <gtest/gtest.h>

#include <cstring>

#include "ScenarioRun.h"

namespace {

TEST(FindNpcScenario, EntryClickSendsTheMoveRequest) {
    visual::ScenarioRun run;
    std::string error;
    ASSERT_TRUE(run.Run("find_npc.txt", &error)) << error;
    int moves = 0;
    for (const host::SentMessage& sent : run.Sent()) {
        if (sent.engineClass != 100 || sent.bytes.size() < 28) continue;
        ++moves;
        std::uint32_t mode = 0, map = 0, flag = 0;
        float xyz[3] = {};
        std::memcpy(&mode, &sent.bytes[4], 4);
        std::memcpy(xyz, &sent.bytes[8], 12);
        std::memcpy(&map, &sent.bytes[20], 4);
        std::memcpy(&flag, &sent.bytes[24], 4);
        EXPECT_EQ(mode, 6u);
        EXPECT_EQ(map, 101u);
        EXPECT_EQ(flag, 1u);
        // The smith's stand points on map 101 (sample Data/Location.xds, location 2).
        const bool standPoint =
            (xyz[0] == 880 && xyz[2] == 1210) || (xyz[0] == 884 && xyz[2] == 1214) || (xyz[0] == 876 && xyz[2] == 1206);
        EXPECT_TRUE(standPoint) << xyz[0] << "," << xyz[2];
    }
    EXPECT_EQ(moves, 1);
}

} // namespace
