/*
 * Checks how CSoundAttributeMgr turns an attribute file into indexed sound sets and picks from
 * them. The fixture writes one text holding a set for each edge case, loads it and replaces the
 * random source with a queue, so that path choice is repeatable and draws can be counted. The
 * tests look a set up by name and pass the index on to the path, file and parameter queries. The
 * last test covers the global pointer and the state after a failed load and after Term.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "ButeTestSupport.h"
#include "scene/CSoundAttributeMgr.h"

namespace {

const std::string kLongName = "L123456789012345678901234567890123456789012345678901234567890abcdefgh"; // 69 bytes

class SoundAttributes : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("Game/Attributes/SoundButes.txt",
                     "// sound sets\n"
                     "[Base]\nPath0 = \"base0.wav\"\nVolume = 100\nPitch = 1.0f\nPlaysoundLocal = 1\n"
                     "InnerRadius = 10\nOuterRadius = 250.5f\nPlayChance = 0.5f\nPriority = 3\nLipSync = 2\n"
                     "MinDelay = 1.5f\nMaxDelay = 4\n"
                     "[Child]\nParent = \"Base\"\nLoopSound = 1\n"
                     "[GrandChild]\nParent = \"child\"\nVolume = 356\n"
                     "[Weighted]\nPath0 = \"a.wav\"\nWeight0 = 1\nPath1 = \"b.wav\"\nWeight1 = 3\n"
                     "[Gap]\nPath0 = \"a.wav\"\nPath1 = \"\"\nPath2 = \"c.wav\"\nWeight2 = 2\n"
                     "[Missing1]\nPath0 = \"a.wav\"\nPath2 = \"c.wav\"\n"
                     "[NoPath0]\nPath1 = \"b.wav\"\n"
                     "[Zero]\nPath0 = \"a.wav\"\nWeight0 = 0\nPath1 = \"b.wav\"\nWeight1 = 0\n"
                     "[Single]\nPath0 = \"one.wav\"\n"
                     "[Plain]\n"
                     "[Flags]\nAllowReverb = 1\nPlayClientLocal = 2\nPlayOnce = -1\nPlaysoundLocal = 0\n"
                     "[SelfRoot]\nParent = \"selfroot\"\n"
                     "[CycA]\nParent = \"CycB\"\n[CycB]\nParent = \"CycA\"\n"
                     "[" +
                         kLongName + "]\nPath0 = \"long.wav\"\n");
        // The name leaves out the Game folder the text was written under and doubles the slash;
        // the load must cope with both. A failed ASSERT here ends SetUp before the random source
        // is replaced.
        ASSERT_TRUE(mgr.Init("Attributes//SoundButes.txt"));
        // Draws come from the queue in order, and 0.5 stands in once it is empty. The counter also
        // rises for such a draw, so an unexpected one still shows up in the tests.
        mgr.SetRandomSource([this] {
            ++draws;
            float r = queue.empty() ? 0.5f : queue.front();
            if (!queue.empty()) queue.pop_front();
            return r;
        });
    }

    TempClientFolder folder;
    CSoundAttributeMgr mgr;
    std::deque<float> queue;
    int draws = 0;
};

TEST_F(SoundAttributes, ChoosePathByWeight) {
    struct Case {
        const char* set;
        float draw;
        const char* expected;
        int drawsTaken;
    };
    const Case cases[] = {
        {"Single", 0.9f, "one.wav", 0},
        {"NoPath0", 0.9f, "", 0},
        {"Missing1", 0.9f, "a.wav", 0}, // an absent Path1 ends the list
        {"Plain", 0.9f, "", 0},
        {"Weighted", 0.0f, "a.wav", 1},
        {"Weighted", 0.25f, "a.wav", 1}, // a draw equal to a cumulative weight picks it
        {"Weighted", 0.2501f, "b.wav", 1},
        {"Weighted", 1.0f, "b.wav", 1},
        {"Weighted", 1.5f, "b.wav", 1}, // nothing passes: the last path
        {"Gap", 0.3f, "a.wav", 1},      // an empty Path1 is skipped, Path2 still read
        {"Gap", 0.34f, "c.wav", 1},
        {"Zero", 0.0f, "b.wav", 1},      // undefined weights: the last path
        {"child", 0.9f, "base0.wav", 0}, // paths through the parent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.draw));
        int index = mgr.FindSet(c.set);
        ASSERT_GE(index, 0);
        // Assigning a fresh queue drops a draw the previous case did not use, as happens for sets
        // with at most one path, where no random number is taken.
        queue = {c.draw};
        draws = 0;
        const char* path = mgr.ChoosePath(index);
        ASSERT_NE(path, nullptr);
        EXPECT_STREQ(path, c.expected);
        EXPECT_EQ(draws, c.drawsTaken);
    }
}

TEST_F(SoundAttributes, FilesAndCumulativeWeights) {
    const SoundAttributeFiles* weighted = mgr.GetFiles(mgr.FindSet("Weighted"));
    ASSERT_NE(weighted, nullptr);
    EXPECT_EQ(weighted->count, 2u);
    // Weights are stored as running sums divided by the total: 1 and 3 become 1/4 and 4/4. A draw
    // picks the first path whose sum is not below it.
    EXPECT_FLOAT_EQ(weighted->weights[0], 0.25f);
    EXPECT_FLOAT_EQ(weighted->weights[1], 1.0f);

    const SoundAttributeFiles* gap = mgr.GetFiles(mgr.FindSet("Gap"));
    ASSERT_EQ(gap->count, 2u);
    // The empty Path1 takes no place in the list, so Path2 moves up to index 1. Path0 has no
    // weight of its own and counts as 1, which with Weight2 = 2 gives 1/3.
    EXPECT_EQ(gap->paths[1], "c.wav");
    EXPECT_FLOAT_EQ(gap->weights[0], 1.0f / 3.0f);

    const SoundAttributeFiles* zero = mgr.GetFiles(mgr.FindSet("Zero"));
    // A total of zero makes each share 0/0, which is NaN. Comparisons with NaN are false, so no
    // draw matches and ChoosePath falls through to the last path.
    EXPECT_TRUE(std::isnan(zero->weights[0]) && std::isnan(zero->weights[1]));

    // The root is the far end of the parent chain, not the direct parent: GrandChild leads to
    // Child and then to Base. A set without a parent has an empty root name.
    EXPECT_STREQ(mgr.GetFiles(mgr.FindSet("GrandChild"))->rootName, "Base");
    EXPECT_STREQ(mgr.GetFiles(mgr.FindSet("Base"))->rootName, "");
    EXPECT_STREQ(mgr.GetFiles(mgr.FindSet("SelfRoot"))->rootName, "SelfRoot");
    EXPECT_NE(mgr.GetFiles(mgr.FindSet("CycA")), nullptr); // a parent cycle ends the root walk
}

TEST_F(SoundAttributes, FindSetIgnoresCaseAndUsesTheFirst63Bytes) {
    struct Case {
        std::string name;
        bool found;
    };
    const Case cases[] = {
        {"weighted", true},
        {"WEIGHTED", true},
        {"Weighted ", false},
        {"Unknown", false},
        {kLongName.substr(0, 63), true},
        {kLongName, false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mgr.FindSet(c.name.c_str()) >= 0, c.found) << c.name;
    }
    EXPECT_EQ(mgr.FindSet("weighted"), mgr.FindSet("Weighted"));
    EXPECT_EQ(mgr.FindSet(nullptr), -1);
    // A stored name is cut to 63 bytes but the name asked for is not, so the full 69 bytes miss
    // while their first 63 match.
    EXPECT_STREQ(mgr.ChoosePath(mgr.FindSet(kLongName.substr(0, 63).c_str())), "long.wav");
    EXPECT_EQ(mgr.GetSetCount(), 15);
    EXPECT_EQ(mgr.GetFiles(0)->name, std::string("Base")); // set k is the k-th tag
}

TEST_F(SoundAttributes, PlayParametersAndFlags) {
    struct Case {
        const char* set;
        std::uint32_t flags;
        int volume;
        float pitch;
    };
    const Case cases[] = {
        {"Plain", 0x2 | 0x40 | 0x80, 0, 0.0f},
        {"Base", 0x0, 100, 1.0f},
        {"Child", 0x4 | 0x10, 100, 1.0f},
        {"GrandChild", 0x4 | 0x10, 356, 1.0f}, // low byte 100
        {"Flags", 0x2 | 0x40 | 0x80 | 0x100 | 0x800 | 0x1000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        const SoundAttribute* a = mgr.GetAttribute(mgr.FindSet(c.set));
        ASSERT_NE(a, nullptr);
        // Plain shows the bits that are set when no key is given. Child takes Base's values and
        // adds 0x4 and 0x10 through LoopSound; in Flags the values 1, 2 and -1 all count as on,
        // adding three bits to those of Plain.
        EXPECT_EQ(a->flags, c.flags);
        EXPECT_EQ(a->volume, c.volume);
        EXPECT_EQ(a->pitch, c.pitch);
    }
    const SoundAttribute* child = mgr.GetAttribute(mgr.FindSet("Child"));
    EXPECT_EQ(child->innerRadius, 10.0f);
    EXPECT_EQ(child->outerRadius, 250.5f);
    EXPECT_EQ(child->playChance, 0.5f);
    EXPECT_EQ(child->priority, 3);
    EXPECT_EQ(child->lipSync, 2);
    EXPECT_EQ(child->minDelay, 1.5f);
    EXPECT_EQ(child->maxDelay, 4.0f);
}

TEST_F(SoundAttributes, GlobalPointerAndFailedLoad) {
    EXPECT_EQ(CSoundAttributeMgr::Instance(), &mgr);
    EXPECT_EQ(mgr.GetButeMgr(), nullptr);
    {
        CSoundAttributeMgr other;
        EXPECT_FALSE(other.Init("Attributes//Missing.txt"));
        EXPECT_EQ(other.FindSet("Base"), -1);
        EXPECT_STREQ(other.ChoosePath(0), "");
        // The newer manager holds the global pointer even though its load failed. Its destruction
        // leaves the pointer null and does not hand it back to mgr, which still answers direct
        // calls until Term.
        EXPECT_EQ(CSoundAttributeMgr::Instance(), &other);
    }
    EXPECT_EQ(CSoundAttributeMgr::Instance(), nullptr);
    mgr.Term();
    EXPECT_EQ(mgr.FindSet("Base"), -1);
}

} // namespace
