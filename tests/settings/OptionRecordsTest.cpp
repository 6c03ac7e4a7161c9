// The game options records and the system settings readers, on profile files of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/TempFolder.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/GameOptions.h"
#include "game/settings/GuideOptions.h"
#include "game/settings/SystemSettings.h"

namespace {

// Tests bind the global records to profiles that are locals of the test body and are gone when
// TearDown runs. Resetting the records and the system profile pointer there keeps one test's
// bindings out of the next.
class OptionRecordsTest : public ::testing::Test {
protected:
    void TearDown() override {
        g_GameOptions = GameOptions();
        g_DefaultGameOptions = GameOptions();
        g_GuideOptions = GuideOptions();
        g_ProfileSystem = savedSystem_;
    }

    // A profile file with the settings (an XML fragment for the "Settings" section) and the rest.
    std::string Write(const std::string& name, const std::string& settings, const std::string& rest = "") {
        // Whatever is in uiStates_ at the time of the call goes into the file, so a test sets it
        // before calling Write.
        const std::string path = folder_.File(name);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before a caller loads it.
        std::ofstream(path) << "<Profile><Positions/><Sizes/><Settings>" << settings
                            << "</Settings><StrSettings/><StringLists>" << rest << "</StringLists><UIStates>"
                            << uiStates_ << "</UIStates></Profile>";
        return path;
    }
    static std::string Setting(const char* name, int value) {
        return std::string("<Setting name=\"") + name + "\" value=\"" + std::to_string(value) + "\"/>";
    }
    // Gives the raw file content, for checks on what is on disk rather than what a profile holds
    // in memory.
    static std::string Text(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder folder_;
    std::string uiStates_;
    // Taken when the fixture is built, before a test body can point the global at a profile of its
    // own.
    UIProfile* const savedSystem_ = g_ProfileSystem;
};

TEST_F(OptionRecordsTest, LoadReadsEveryKeyAndLeavesMissingOnesAtTheirDefaults) {
    UIProfile profile;
    ASSERT_TRUE(profile.Load(Write("a.xml", Setting("ShowHpHUD", 5) + Setting("LastServerThread", 3) +
                                                Setting("RejectTrade", 1) + Setting("ShowOtherPlayerHUD", 0) +
                                                Setting("LockShortcut", 1) + Setting("AutoActiveXP", 0))));
    GameOptions options;
    EXPECT_FALSE(options.Load()); // no profile yet
    // Binding reads the settings itself; no Load call follows before the values are checked.
    options.Bind(&profile);
    EXPECT_EQ(options.lastServerThread, 3);
    EXPECT_EQ(options.rejectTrade, 1);
    EXPECT_EQ(options.showOtherPlayers, 0);
    EXPECT_EQ(options.lockShortcut, 1);
    EXPECT_EQ(options.autoActiveXP, 0);
    // "ShowHpHUD" 5: bars on, players' bars off, NPCs' bars on.
    EXPECT_TRUE(options.ShowHpBars());
    EXPECT_FALSE(options.ShowPlayerHp());
    EXPECT_TRUE(options.ShowNpcHp());
    // Missing keys keep the record's defaults; "AutoAcceptTeam" was not there.
    EXPECT_EQ(options.showItem, 1);
    EXPECT_EQ(options.showChatBubble, 1);
    EXPECT_EQ(options.rejectTeam, 0);
    EXPECT_EQ(options.autoAcceptPresent, 0);
    EXPECT_EQ(options.autoAcceptTeam, 1);

    UIProfile other;
    ASSERT_TRUE(other.Load(Write("b.xml", Setting("AutoAcceptTeam", 0))));
    GameOptions withKey;
    withKey.Bind(&other);
    // Whether the key was present is kept apart from its value, so a stored 0 is not taken for a
    // missing key: present is 1 here while the value is 0.
    EXPECT_EQ(withKey.autoAcceptPresent, 1);
    EXPECT_EQ(withKey.autoAcceptTeam, 0);
}

TEST_F(OptionRecordsTest, AMissingAutoActiveXPTakesTheDefaultsRecordsValueWrittenButNotSaved) {
    UIProfile defaults;
    ASSERT_TRUE(defaults.Load(Write("def.xml", Setting("AutoActiveXP", 0))));
    // Has to come before the account is bound, because that binding looks here for the missing
    // value.
    g_DefaultGameOptions.Bind(&defaults);
    const std::string path = Write("account.xml", Setting("ShowNpcHUD", 0));
    UIProfile account;
    ASSERT_TRUE(account.Load(path));
    g_GameOptions.Bind(&account);
    EXPECT_EQ(g_GameOptions.autoActiveXP, 0);
    // Starts at a value the setting never has here, so a getter that left it untouched would fail
    // the next check.
    int written = -1;
    EXPECT_TRUE(account.GetSetting("AutoActiveXP", written));
    EXPECT_EQ(written, 0);
    // The profile in memory has the key by now, so the file's own text is searched.
    EXPECT_EQ(Text(path).find("AutoActiveXP"), std::string::npos); // not saved at binding
}

TEST_F(OptionRecordsTest, SaveWritesEverySwitchButTheLastServerLine) {
    const std::string path = Write("account.xml", Setting("LastServerThread", 4));
    UIProfile account;
    ASSERT_TRUE(account.Load(path));
    GameOptions options;
    // With no profile bound there is nowhere to write, and Save says so.
    EXPECT_FALSE(options.Save());
    options.Bind(&account);
    // Changed in memory only. The file must still say 4 after the save; 9 would mean that Save had
    // written this key.
    options.lastServerThread = 9;
    options.SetShowHpBars(false);
    options.SetRejectTeam(1);
    ASSERT_TRUE(options.Save());
    // A second profile loaded from the file shows what was really saved, not what the first one
    // holds in memory.
    UIProfile saved;
    ASSERT_TRUE(saved.Load(path));
    int value = -1;
    EXPECT_TRUE(saved.GetSetting("LastServerThread", value));
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(saved.GetSetting("ShowHpHUD", value));
    // 6 is 2 + 4: turning the bars off clears bit 1 only and leaves the players' and NPCs' choices
    // for when they are turned on again.
    EXPECT_EQ(value, 6);
    EXPECT_TRUE(saved.GetSetting("RejectTeam", value));
    EXPECT_EQ(value, 1);
    // None of these keys was in the file at the start, so finding them shows that Save writes
    // untouched switches as well.
    for (const char* key : {"ShowItemHUD", "ShowNpcHUD", "ShowOtherPlayerHUD", "ShowSelfHUD", "RejectTrade",
                            "AutoAcceptTeam", "ShowChatBubble", "ShowTeamBubble", "ShowHP_MP", "LockShortcut",
                            "ShowPower", "AutoActiveXP"})
        EXPECT_TRUE(saved.GetSetting(key, value)) << key;
}

TEST_F(OptionRecordsTest, GuideOptionsReadTheSwitchAndTheUIStatesByResolutionAndName) {
    // The same name stands under two resolutions with different values, so a lookup by name alone
    // would give a wrong answer. The "DlgMap" entry has no value attribute and must read as not
    // found.
    uiStates_ = "<UIState PPI=\"1\" name=\"DlgBag\" value=\"10,20,\"/><UIState PPI=\"2\" name=\"DlgBag\" value=\"30,\"/>"
                "<UIState PPI=\"1\" name=\"DlgMap\"/>";
    const std::string path = Write("char.xml", Setting("ShowGuide", 0));
    UIProfile character;
    ASSERT_TRUE(character.Load(path));
    std::string value;
    EXPECT_FALSE(g_GuideOptions.GetUIState(1, "DlgBag", value)); // nothing bound
    g_GuideOptions.Bind(&character);
    EXPECT_EQ(g_GuideOptions.GetShowGuide(), 0);
    EXPECT_TRUE(g_GuideOptions.GetUIState(2, "DlgBag", value));
    EXPECT_EQ(value, "30,");
    EXPECT_TRUE(g_GuideOptions.GetUIState(1, "DlgBag", value));
    EXPECT_EQ(value, "10,20,");
    EXPECT_FALSE(g_GuideOptions.GetUIState(1, "DlgMap", value)); // no value
    EXPECT_FALSE(g_GuideOptions.GetUIState(3, "DlgBag", value));

    // A state stored writes the switch too and saves.
    g_GuideOptions.SetShowGuide(1);
    // Resolution 3 had no entry a moment ago, so storing adds one. The file still held 0 for the
    // switch, so reading 1 from it below shows that this one call saved both.
    EXPECT_TRUE(g_GuideOptions.SetUIState(3, "DlgBag", "5,"));
    UIProfile saved;
    ASSERT_TRUE(saved.Load(path));
    int guide = -1;
    EXPECT_TRUE(saved.GetSetting("ShowGuide", guide));
    EXPECT_EQ(guide, 1);
    EXPECT_TRUE(saved.GetUIState(3, "DlgBag", value));
    EXPECT_EQ(value, "5,");

    // The next character without the key starts from the default again.
    UIProfile fresh;
    ASSERT_TRUE(fresh.Load(Write("fresh.xml", "")));
    // Leaves a value of the earlier character in the record; binding a profile without the key
    // must replace it rather than keep it.
    g_GuideOptions.SetShowGuide(0);
    g_GuideOptions.Bind(&fresh);
    EXPECT_EQ(g_GuideOptions.GetShowGuide(), GuideOptions::kDefaultShowGuide);
}

TEST_F(OptionRecordsTest, SystemSettingsReadTheDisplayChoices) {
    const std::string lists =
        "<StringList name=\"PPI\"><ListItem value=\"800*600\"/><ListItem value=\"1024*768\"/></StringList>"
        "<StringList name=\"ScreenDepth\"><ListItem value=\"16\"/><ListItem value=\"24\"/><ListItem value=\"32\"/>"
        "</StringList><StringList name=\"Antialiasing\"><ListItem value=\"0x\"/><ListItem value=\"2x\"/>"
        "<ListItem value=\"4x\"/></StringList>";
    // Each bool says whether the getter is expected to succeed, and the numbers after it are
    // compared only then. The window mode and view range have no such flag because they give a
    // value in every case.
    struct Case {
        const char* name;
        std::string settings;
        bool resolution;
        int width, height;
        bool depth;
        int bits;
        bool antialiasing;
        int samples;
        bool model;
        int size;
        int windowed;
        int viewRange;
    };
    // The first three settings are list positions counted from 0: "PPI" 1 is "1024*768",
    // "ScreenDepth" 1 is "24" and "Antialiasing" 2 is "4x", read as 4. "DrawModel" is no list
    // position: 0, 1 and 2 give 512, 1024 and 2048. Without their keys the window mode is 1 and
    // the view range is the caller's fallback, 7. "PPI" 2 and "ScreenDepth" 3 are the first
    // positions past their lists.
    const Case cases[] = {
        {"all set", Setting("PPI", 1) + Setting("ScreenDepth", 1) + Setting("Antialiasing", 2) +
                        Setting("DrawModel", 1) + Setting("Window", 0) + Setting("ViewRange", 0),
         true, 1024, 768, true, 24, true, 4, true, 1024, 0, 0},
        {"model 2", Setting("DrawModel", 2), false, 0, 0, false, 0, false, 0, true, 2048, 1, 7},
        {"model 0", Setting("DrawModel", 0), false, 0, 0, false, 0, false, 0, true, 512, 1, 7},
        // Indexes past the lists: no resolution, depth or samples to ask the display for.
        {"past the lists", Setting("PPI", 2) + Setting("ScreenDepth", 3) + Setting("Antialiasing", 9), false, 0, 0,
         false, 0, false, 0, false, 0, 1, 7},
        {"negative index", Setting("PPI", -1) + Setting("ScreenDepth", -1), false, 0, 0, false, 0, false, 0, false, 0,
         1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIProfile profile;
        ASSERT_TRUE(profile.Load(Write(std::string(c.name) + ".xml", c.settings, lists)));
        // Valid for this turn only, as the profile ends with it. The next turn, or the null after
        // the loop, replaces the pointer before another getter runs.
        g_ProfileSystem = &profile;
        int width = 0, height = 0, bits = 0, samples = 0, size = 0;
        EXPECT_EQ(SystemSettings::GetResolution(width, height), c.resolution);
        if (c.resolution) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        EXPECT_EQ(SystemSettings::GetScreenDepth(bits), c.depth);
        if (c.depth) {
            EXPECT_EQ(bits, c.bits);
        }
        EXPECT_EQ(SystemSettings::GetAntialiasing(samples), c.antialiasing);
        if (c.antialiasing) {
            EXPECT_EQ(samples, c.samples);
        }
        EXPECT_EQ(SystemSettings::GetModelDetail(size), c.model);
        if (c.model) {
            EXPECT_EQ(size, c.size);
        }
        EXPECT_EQ(SystemSettings::GetWindowed(), c.windowed);
        EXPECT_EQ(SystemSettings::GetViewRange(7), c.viewRange);
    }
    // Having no profile differs from having one without the key: the window mode is then 0, not 1.
    // The view range still comes back as the fallback passed in.
    g_ProfileSystem = nullptr;
    int value = 0;
    EXPECT_EQ(SystemSettings::GetWindowed(), 0);
    EXPECT_FALSE(SystemSettings::GetModelDetail(value));
    EXPECT_EQ(SystemSettings::GetViewRange(1), 1);
}

} // namespace
