// Profile files a crash, a full disk or a hand damaged: reported, kept aside, replaced by the defaults;
// damaged defaults are never copied.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/UIProfile.h"
#include "game/screens/UIProfileRepair.h"
#include "tests/common/TempFolder.h"

namespace {

// This text and kOwn differ only in the ShowGuide value, 1 here and 0 there, so the number a test
// reads back tells which file was loaded. Each is 99 characters long, and the cuts below count
// from its start: a changed name or indent moves them, and with them the expected parser errors
// and line numbers.
const std::string kDefaults =
    "<Profile>\n    <Settings>\n        <Setting name=\"ShowGuide\" value=\"1\" />\n    </Settings>\n</Profile>\n";
const std::string kOwn =
    "<Profile>\n    <Settings>\n        <Setting name=\"ShowGuide\" value=\"0\" />\n    </Settings>\n</Profile>\n";

TEST(UIProfileRepair, ADamagedProfileIsReportedKeptAsideAndReplacedByTheDefaults) {
    const struct {
        const char* what;
        std::string own;      // the profile's text ("-": no file)
        std::string defaults; // the defaults' text ("-": no file)
        int showGuide;        // the loaded profile's setting, -1: none
        std::string after;    // the profile file afterwards ("*": the six empty sections)
        // The expected messages in order, with the two file paths shortened to P and D.
        std::vector<std::string> told;
    } cases[] = {
        {"sound", kOwn, kDefaults, 0, kOwn, {}},
        {"missing", "-", kDefaults, 1, kDefaults, {}},
        {"missing, no defaults", "-", "-", -1, "*", {}},
        {"cut in half", kOwn.substr(0, kOwn.size() / 2), kDefaults, 1, kDefaults,
         {"Error, Profile P is damaged (not XML: Error parsing Element. at line 3): kept as P.damaged, replaced by "
          "the defaults"}},
        {"not XML", "settings: none", kDefaults, 1, kDefaults,
         {"Error, Profile P is damaged (not XML: Error document empty. at line 0): kept as P.damaged, replaced by "
          "the defaults"}},
        {"empty", "", kDefaults, 1, kDefaults,
         {"Error, Profile P is damaged (not XML: Error document empty. at line 0): kept as P.damaged, replaced by "
          "the defaults"}},
        {"missing, defaults cut", "-", kDefaults.substr(0, 40), -1, "*",
         {"Error, Profile D: the default profile is damaged (not XML: Failed to read Element name at line 3); it is not "
          "copied, the new profile starts empty"}},
        {"both cut", kOwn.substr(0, 30), kDefaults.substr(0, 40), -1, "*",
         {"Error, Profile P is damaged (not XML: Error reading end tag. at line 3): kept as P.damaged, replaced by "
          "the defaults",
          "Error, Profile D: the default profile is damaged (not XML: Failed to read Element name at line 3); it is not "
          "copied, the new profile starts empty"}},
    };
    for (const auto& c : cases) {
        // A new folder for each row, as a .damaged file left by an earlier row would upset the
        // exists check below.
        TempFolder folder;
        const std::string path = folder.File("11.xml"), defaults = folder.File("Def.xml");
        // "-" leaves the file out, while "" writes a file of no bytes, which counts as damaged and
        // not as missing.
        if (c.own != "-") folder.Write("11.xml", c.own);
        if (c.defaults != "-") folder.Write("Def.xml", c.defaults);
        std::vector<std::string> told;
        UIProfile profile;
        // Load returns true in every row, even with both files damaged, because the profile then
        // starts empty. Missing defaults are passed as an empty path.
        EXPECT_TRUE(UIProfileRepair::Load(profile, path, c.defaults == "-" ? std::string() : defaults,
                                          [&](const std::string& line) {
                                              std::string named = line;
                                              // The folder's path is known only at run time, so it
                                              // is replaced before comparing. The path with
                                              // ".damaged" behind it becomes "P.damaged" by the
                                              // same step.
                                              for (auto [from, to] : {std::pair{path, "P"}, std::pair{defaults, "D"}})
                                                  for (std::size_t at; (at = named.find(from)) != std::string::npos;)
                                                      named.replace(at, from.size(), to);
                                              told.push_back(named);
                                          }))
            << c.what;
        EXPECT_EQ(told, c.told) << c.what;
        // The result of GetSetting is not checked, as some rows have no such setting; -1 must then
        // still stand.
        int showGuide = -1;
        profile.GetSetting("ShowGuide", showGuide);
        EXPECT_EQ(showGuide, c.showGuide) << c.what;
        const std::string after = folder.Read("11.xml");
        if (c.after == "*") {
            // Looks only for the last of the six sections, in its empty form.
            EXPECT_NE(after.find("<UIStates />"), std::string::npos) << c.what << ": " << after;
        } else {
            EXPECT_EQ(after, c.after) << c.what;
        }
        // The damaged file is kept as it was; the defaults are never touched.
        const bool damaged = !c.told.empty() && c.told[0].find("Profile P is damaged") != std::string::npos;
        // Checked both ways: a sound or missing profile must leave no .damaged file. The first
        // message decides, since a damaged profile is told before damaged defaults.
        EXPECT_EQ(std::filesystem::exists(path + ".damaged"), damaged) << c.what;
        if (damaged) {
            EXPECT_EQ(folder.Read("11.xml.damaged"), c.own) << c.what;
        }
        if (c.defaults != "-") {
            EXPECT_EQ(folder.Read("Def.xml"), c.defaults) << c.what;
        }
    }
}

TEST(UIProfileRepair, ASecondDamageIsKeptBesideTheFirst) {
    TempFolder folder;
    const std::string path = folder.File("SystemSetting.xml");
    std::vector<std::string> told;
    const auto tell = [&](const std::string& line) { told.push_back(line); };
    // Both rounds use the same path, so the second finds SystemSetting.xml.damaged already there
    // and must pick another name instead of overwriting it.
    for (const char* damage : {"<Profile>", "<Profile><Settings>"}) {
        folder.Write("SystemSetting.xml", damage);
        UIProfile profile;
        // With no defaults path nothing is told about defaults, which leaves one message per
        // round.
        EXPECT_TRUE(UIProfileRepair::Load(profile, path, std::string(), tell));
        EXPECT_TRUE(profile.SetSetting("LastServer", 7)); // a fresh, usable profile
    }
    EXPECT_EQ(folder.Read("SystemSetting.xml.damaged"), "<Profile>");
    EXPECT_EQ(folder.Read("SystemSetting.xml.damaged2"), "<Profile><Settings>");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].find("kept as " + path + ".damaged2"), std::string::npos) << told[1];
}

TEST(UIProfileRepair, DamagedDefaultsAreReportedAndNotUsed) {
    TempFolder folder;
    folder.Write("DefAccountSetting.xml", kDefaults.substr(0, 50));
    std::vector<std::string> told;
    UIProfile profile;
    // Unlike Load, this returns false on damage and leaves the profile unloaded.
    EXPECT_FALSE(UIProfileRepair::LoadDefaults(profile, folder.File("DefAccountSetting.xml"),
                                               [&](const std::string& line) { told.push_back(line); }));
    EXPECT_FALSE(profile.IsLoaded());
    ASSERT_EQ(told.size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix test; the parser's
    // reason after "not XML" is left open.
    EXPECT_EQ(told[0].rfind("Error, Profile " + folder.File("DefAccountSetting.xml") +
                                ": the default profile is damaged (not XML",
                            0),
              0u)
        << told[0];
    // Damaged defaults stay in place unchanged.
    EXPECT_EQ(folder.Read("DefAccountSetting.xml"), kDefaults.substr(0, 50));
}

} // namespace
