/*
 * Runs CGameButeMgr on real files in a temporary client folder: saving, inheritance through the
 * Parent key, loading and enciphered files. A FakeEngineAccess registers itself while it lives,
 * and its presence decides how Init loads: without one the file is read from disk under Game, with
 * one the name goes to the engine as given. The order of declarations in a test therefore matters.
 * Two small subclasses open up the inner parser so that stored values can be checked directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButeTestSupport.h"
#include "services/attributes/CGameButeMgr.h"

namespace {

// A manager that holds a key text, as a manager of enciphered files would.
class KeyedButeMgr : public CGameButeMgr {
public:
    // The key has to be in place before Init, which reads and deciphers in one go. Null or an
    // empty text counts as having no key.
    explicit KeyedButeMgr(const char* key) { SetKeyText(key); }
    ButeMgr& Parser() { return buteMgr_; }
};

class PlainButeMgr : public CGameButeMgr {
public:
    ButeMgr& Parser() { return buteMgr_; }
};

TEST(CGameButeMgrSave, ReproducesLayoutAndCommentsWithNormalisedValues) {
    TempClientFolder folder;
    const std::string original =
        "// Sound tuning\r\n"
        "[Tag1]   /* first */\r\n"
        "IntKey=5          // trailing\r\n"
        "Dbl =  3.0\r\n"
        "Flt\t=\t2.50f\r\n"
        "Dw = (dword)7\r\n"
        "By = ( BYTE )300\r\n"
        "Flag = true\r\n"
        "Str = \"a\"\"b\"\r\n"
        "\r\n"
        "[Tag2]\r\n"
        "Rc = (1,2,3,  4)\r\n"
        "Pt = ( -1 , 2 )\r\n"
        "Vec = < 1 , 2.5 , 3 >\r\n"
        "Rng = [0.1234567, 1.0e-7]\r\n"
        "Dup = 1\r\n"
        "Dup = 2\r\n"
        "Tiny = 1.0e-7\r\n"
        "Asf = (FLOAT)4.0\r\n"
        "/* tail */";
    // Text outside the values survives, including comments and the blanks before each equals sign;
    // one blank follows the sign. Values are written from what was parsed: casts in capitals,
    // (BYTE)300 as 44, 0.1234567 with six digits as 0.123457, and (FLOAT)4.0 as 4.0f. A double
    // such as 3.0 keeps its point, or it would read back as an int. Both Dup lines get 1, the
    // value that was kept.
    const std::string expected =
        "// Sound tuning\r\n"
        "[Tag1]   /* first */\r\n"
        "IntKey= 5          // trailing\r\n"
        "Dbl = 3.0\r\n"
        "Flt\t= 2.5f\r\n"
        "Dw = (DWORD)7\r\n"
        "By = (BYTE)44\r\n"
        "Flag = TRUE\r\n"
        "Str = \"a\"\"b\"\r\n"
        "\r\n"
        "[Tag2]\r\n"
        "Rc = (1, 2, 3, 4)\r\n"
        "Pt = (-1, 2)\r\n"
        "Vec = <1, 2.5, 3>\r\n"
        "Rng = [0.123457, 1.0e-07]\r\n"
        "Dup = 1\r\n"
        "Dup = 1\r\n"
        "Tiny = 1.0e-07\r\n"
        "Asf = 4.0f\r\n"
        "/* tail */";
    folder.Write("Game/Attributes/Layout.txt", original);

    PlainButeMgr mgr;
    ASSERT_TRUE(mgr.Init("Attributes\\Layout.txt"));
    EXPECT_EQ(mgr.FileName(), "Game\\Attributes\\Layout.txt");
    ASSERT_TRUE(mgr.Save());
    EXPECT_EQ(folder.Read("Game/Attributes/Layout.txt"), expected);

    // The saved text reads back to the same values and saves to itself.
    PlainButeMgr again;
    ASSERT_TRUE(again.Init("Attributes\\Layout.txt")) << again.Parser().LastError();
    EXPECT_FLOAT_EQ(again.Parser().GetFloat("Tag1", "Flt"), 2.5f);
    EXPECT_DOUBLE_EQ(again.Parser().GetDouble("Tag1", "Dbl"), 3.0);
    EXPECT_DOUBLE_EQ(again.Parser().GetDouble("Tag2", "Tiny"), 1.0e-7);
    // Saving text that is already normalised must change nothing, so repeated saves do not drift.
    ASSERT_TRUE(again.Save());
    EXPECT_EQ(folder.Read("Game/Attributes/Layout.txt"), expected);

    // A file that no longer parses is left as it is.
    folder.Write("Game/Attributes/Layout.txt", "[Tag1]\nIntKey = $\n");
    // The manager still holds good values from its Init, but Save goes through the present text of
    // the file again and gives up before writing.
    EXPECT_FALSE(mgr.Save());
    EXPECT_EQ(folder.Read("Game/Attributes/Layout.txt"), "[Tag1]\nIntKey = $\n");

    ButeMgr unnamed;
    // Nothing was parsed here, so there is no file to save to.
    EXPECT_FALSE(unnamed.Save());
}

TEST(CGameButeMgrParent, InheritsAndStopsAtSelfAndCycles) {
    TempClientFolder folder;
    FakeEngineAccess engine;
    // With the engine registered the name is used without the Game prefix. Parent values find
    // their tag in any letter case, as "BASE" finds [Base].
    folder.Write("Attributes/Parents.txt",
                 "[Base]\nVolume = 7\nName = \"base\"\nRatio = 2.5f\nWhole = 3\n"
                 "[Child]\nParent = \"BASE\"\nVolume = 9\n"
                 "[Grandchild]\nParent = \"child\"\n"
                 "[Self]\nParent = \"self\"\n"
                 "[A]\nParent = \"B\"\n[B]\nParent = \"A\"\n"
                 "[Orphan]\nParent = \"Missing\"\n");
    PlainButeMgr mgr;
    ASSERT_TRUE(mgr.Init("Attributes\\Parents.txt"));

    const std::string cycle = "Max recursion level reached for [A]:X.  Circular reference in Parent?";
    struct Case {
        const char* tag;
        const char* key;
        int expectedInt;
        bool found;
        std::vector<std::string> printed;
    };
    // The nearest tag wins: Grandchild has no Volume, so Child gives 9 before the 7 of Base is
    // reached, while Whole is found two steps up. A tag that is its own parent and a parent that
    // does not exist end the search quietly. A and B point at each other, so only the depth limit
    // stops them, with one message naming the tag first asked for.
    const Case cases[] = {
        {"Grandchild", "Volume", 9, true, {}},
        {"Grandchild", "Whole", 3, true, {}},
        {"Base", "Volume", 7, true, {}},
        {"Self", "X", -1, false, {}},
        {"Orphan", "X", -1, false, {}},
        {"A", "X", -1, false, {cycle}},
        {"", "X", -1, false, {}},
        {nullptr, "X", -1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag ? c.tag : "(null)") + ":" + c.key);
        engine.printed.clear();
        EXPECT_EQ(mgr.GetInt(c.tag, c.key, -1), c.expectedInt);
        EXPECT_EQ(mgr.Found(), c.found);
        EXPECT_EQ(engine.printed, c.printed);
    }

    EXPECT_STREQ(mgr.GetString("Grandchild", "Name", "none"), "Base"); // the pool keeps the tag's case
    EXPECT_TRUE(mgr.Found());
    EXPECT_FLOAT_EQ(mgr.GetFloat("Grandchild", "Ratio", 0.f), 2.5f);
    // Whole is stored as an int, and the conversion to float works through inheritance too.
    EXPECT_FLOAT_EQ(mgr.GetFloat("Grandchild", "Whole", 0.f), 3.f);
    EXPECT_STREQ(mgr.GetString("A", "X", "none"), "none");
    EXPECT_FALSE(mgr.Found());

    // The depth counters come back to zero: a later lookup reaches the full depth again.
    engine.debugLevel = 4.0f;
    // Drops messages of the lookups above, so that the list shows only what the next one prints.
    engine.printed.clear();
    EXPECT_EQ(mgr.GetInt("A", "X", -1), -1);
    EXPECT_TRUE(engine.printed.empty()); // DebugLevel below 5 prints nothing
    EXPECT_EQ(mgr.GetInt("Grandchild", "Volume", -1), 9);
}

TEST(CGameButeMgrLoad, ResourceAndDiskModes) {
    TempClientFolder folder;
    folder.Write("Attributes/Res.txt", "[T]\nK = 1\nK = 2\n");
    folder.Write("Game/Attributes/Disk.txt", "[T]\nK = 3\n");

    {
        PlainButeMgr mgr; // no engine: the disk file under "Game"
        // Res.txt lies outside Game, so the disk path cannot find it.
        EXPECT_FALSE(mgr.Init("Attributes\\Res.txt"));
        EXPECT_FALSE(mgr.Init(nullptr));
        // Slashes and letter case differ from the file written above, and the name still resolves.
        ASSERT_TRUE(mgr.Init("attributes/DISK.txt"));
        EXPECT_EQ(mgr.Parser().GetInt("T", "K"), 3);
        EXPECT_EQ(mgr.GetButeMgr(), nullptr); // only InitFromResource sets it
    }
    FakeEngineAccess engine;
    {
        PlainButeMgr mgr;
        ASSERT_TRUE(mgr.Init("Attributes\\Res.txt"));
        EXPECT_EQ(mgr.FileName(), "Attributes\\Res.txt");
        // The message carries a Game prefix even though the engine read the file and FileName
        // shows none.
        EXPECT_EQ(mgr.Parser().LastError(),
                  "ButeMgr (Game\\Attributes\\Res.txt, 3):  duplicate symbol encountered - K");
        EXPECT_TRUE(engine.stops.empty());

        // A missing file is both printed and sent to the engine as a stop message, with the same
        // text.
        EXPECT_FALSE(mgr.Init("Attributes\\Missing.txt"));
        const std::string text = "ERROR CGameButeMgr couldn't open file Attributes\\Missing.txt!";
        EXPECT_EQ(engine.stops, std::vector<std::string>{text});
        EXPECT_EQ(engine.printed, std::vector<std::string>{text});
    }
    // The engine outlives the block above, so its stop message has to go before the next checks.
    engine.stops.clear();
    {
        PlainButeMgr mgr;
        // Unlike Init, a failed InitFromResource does not stop the engine, and GetButeMgr stays
        // null until a load succeeds.
        EXPECT_FALSE(mgr.InitFromResource(nullptr, nullptr, ".\\"));
        EXPECT_FALSE(mgr.InitFromResource("hud\\fx.ini", nullptr, ".\\"));
        EXPECT_EQ(mgr.GetButeMgr(), nullptr);
        ASSERT_TRUE(mgr.InitFromResource("Attributes\\Res.txt", nullptr, ".\\"));
        ASSERT_NE(mgr.GetButeMgr(), nullptr);
        EXPECT_EQ(mgr.GetButeMgr()->GetInt("T", "K"), 1);
        // The third argument is put in front of the name.
        EXPECT_EQ(mgr.FileName(), ".\\Attributes\\Res.txt");
        EXPECT_TRUE(engine.stops.empty());
    }
}

TEST(CGameButeMgrLoad, EncipheredFilesNeedTheirKey) {
    TempClientFolder folder;
    const char* key = "attribute key";
    const std::string plain = "[Sound]\nPath0 = \"a.wav\"\n";
    // The same enciphered text goes to both places, so the disk and engine rows each find a file.
    folder.Write("Game/Attributes/Enc.txt", EncipherAttributeFile(plain, key));
    folder.Write("Attributes/Enc.txt", EncipherAttributeFile(plain, key));
    folder.Write("Game/Attributes/Plain.txt", plain);

    struct Case {
        const char* name;
        const char* key; // held by the manager
        bool engine;
        bool loads;
        bool encrypted;
    };
    // Without a key the file is refused before deciphering and Encrypted stays false. A wrong key
    // does decipher, into text that does not parse, so the load fails with Encrypted true. A plain
    // file loads even if the manager holds a key.
    const Case cases[] = {
        {"Attributes\\Enc.txt", nullptr, false, false, false},    {"Attributes\\Enc.txt", nullptr, true, false, false},
        {"Attributes\\Enc.txt", key, false, true, true},          {"Attributes\\Enc.txt", key, true, true, true},
        {"Attributes\\Enc.txt", "wrong key", false, false, true}, {"Attributes\\Enc.txt", "", false, false, false},
        {"Attributes\\Plain.txt", key, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key ? c.key : "(no key)") + (c.engine ? " engine" : " disk"));
        // Engine rows need it registered before Init; in disk rows the pointer stays null. It is
        // declared before the manager and so outlives it.
        std::unique_ptr<FakeEngineAccess> engine(c.engine ? new FakeEngineAccess : nullptr);
        KeyedButeMgr mgr(c.key);
        EXPECT_EQ(mgr.Init(c.name), c.loads);
        EXPECT_EQ(mgr.Parser().Encrypted(), c.encrypted);
        if (c.loads) { EXPECT_STREQ(mgr.Parser().GetString("Sound", "Path0"), "a.wav"); }
        // A file that exists but cannot be read for want of a key does not stop the engine, unlike
        // a missing one.
        if (engine) { EXPECT_TRUE(engine->stops.empty()); }
    }

    FakeEngineAccess engine;
    PlainButeMgr mgr;
    // Here the key comes as an argument. The failure without it leaves the manager usable, and the
    // second call on the same object succeeds.
    EXPECT_FALSE(mgr.InitFromResource("Attributes\\Enc.txt", nullptr, ".\\"));
    EXPECT_EQ(mgr.GetButeMgr(), nullptr);
    ASSERT_TRUE(mgr.InitFromResource("Attributes\\Enc.txt", key, ".\\"));
    ASSERT_NE(mgr.GetButeMgr(), nullptr);
    EXPECT_TRUE(mgr.GetButeMgr()->Encrypted());
    EXPECT_STREQ(mgr.GetButeMgr()->GetString("Sound", "Path0"), "a.wav");
}

} // namespace
