// The profile store: the file skeleton, sections added on load, entry look-up, lists, UI states and
// the safe account file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/UIProfiles.h"
#include "platform/Log.h"
#include "tests/common/TempFolder.h"

namespace {

TEST(UIProfileTest, CreateWritesTheSixSectionsInOrder) {
    TempFolder folder;
    UIProfile profile;
    int v = 0;
    EXPECT_FALSE(profile.GetSetting("a", v)); // never loaded
    EXPECT_FALSE(profile.SetSetting("a", 1));
    EXPECT_FALSE(profile.Save());
    EXPECT_FALSE(profile.Create(""));
    ASSERT_TRUE(profile.Create(folder.File("p.xml")));
    const std::string text = folder.Read("p.xml");
    std::size_t at = text.find("<Profile>");
    ASSERT_NE(at, std::string::npos);
    for (const char* section :
         {"<Positions />", "<Sizes />", "<Settings />", "<StrSettings />", "<StringLists />", "<UIStates />"}) {
        const std::size_t next = text.find(section, at);
        ASSERT_NE(next, std::string::npos) << section << " in " << text;
        at = next;
    }
}

TEST(UIProfileTest, LoadAddsMissingSectionsAtTheEndAndTheFirstDuplicateWins) {
    TempFolder folder;
    folder.Write("p.xml",
                 "<Profile><Settings><Setting name=\"a\" value=\"1\"/><Setting name=\"a\" value=\"2\"/>"
                 "</Settings><Custom/></Profile>");
    UIProfile profile;
    EXPECT_FALSE(profile.Load(folder.File("missing.xml")));
    EXPECT_FALSE(profile.IsLoaded());
    ASSERT_TRUE(profile.Load(folder.File("p.xml")));
    int v = 0;
    ASSERT_TRUE(profile.GetSetting("a", v));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(profile.SetSetting("a", 5));
    ASSERT_TRUE(profile.Save());
    const std::string text = folder.Read("p.xml");
    EXPECT_NE(text.find("value=\"5\""), std::string::npos);
    EXPECT_NE(text.find("value=\"2\""), std::string::npos); // the second entry is never touched
    const std::size_t custom = text.find("<Custom />");
    ASSERT_NE(custom, std::string::npos);
    EXPECT_GT(text.find("<Positions />"), custom);
    EXPECT_GT(text.find("<UIStates />"), text.find("<Positions />"));
}

TEST(UIProfileTest, PositionsSizesListsAndUIStates) {
    TempFolder folder;
    folder.Write("p.xml",
                 "<Profile><Positions><Position name=\"half\" pos_X=\"10\" pos_Y=\"x\"/></Positions>"
                 "<StringLists><StringList name=\"l\"><ListItem value=\"a\"/><ListItem/>"
                 "<ListItem value=\"b\"/></StringList></StringLists></Profile>");
    UIProfile profile;
    ASSERT_TRUE(profile.Load(folder.File("p.xml")));
    int x = -1, y = -1;
    EXPECT_FALSE(profile.GetPosition("half", x, y));
    EXPECT_EQ(x, 10); // the value that reads is kept
    EXPECT_EQ(y, -1);
    ASSERT_TRUE(profile.SetSize("dlg", 300, 200));
    int w = 0, h = 0;
    ASSERT_TRUE(profile.GetSize("dlg", w, h));
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 200);

    std::vector<std::string> list{"kept"};
    ASSERT_TRUE(profile.GetStringList("l", list));
    ASSERT_TRUE(profile.GetStringList("l", list));
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "a", "b", "a", "b"}));
    ASSERT_TRUE(profile.SetStringList("l", {}));
    list.clear();
    EXPECT_TRUE(profile.GetStringList("l", list));
    EXPECT_TRUE(list.empty());

    ASSERT_TRUE(profile.SetUIState(1, "DlgA", "one"));
    ASSERT_TRUE(profile.SetUIState(2, "DlgA", "two"));
    ASSERT_TRUE(profile.SetUIState(1, "DlgA", "uno"));
    ASSERT_TRUE(profile.Save());
    UIProfile reread;
    ASSERT_TRUE(reread.Load(folder.File("p.xml")));
    std::string value;
    ASSERT_TRUE(reread.GetUIState(1, "DlgA", value));
    EXPECT_EQ(value, "uno");
    ASSERT_TRUE(reread.GetUIState(2, "DlgA", value));
    EXPECT_EQ(value, "two");
    EXPECT_FALSE(reread.GetUIState(3, "DlgA", value));
    const std::string text = folder.Read("p.xml");
    EXPECT_EQ(text.find("PPI=\"1\""), text.rfind("PPI=\"1\"")); // one entry per (PPI, name)
    EXPECT_NE(text.find("<UIState PPI=\"2\" name=\"DlgA\" value=\"two\""), std::string::npos);
}

TEST(UIProfileTest, ASaveThatCannotWriteIsLoggedAndTheChangeWaitsForTheNextSave) {
    std::vector<std::string> log;
    platform::SetLogSink([&log](const std::string& line) { log.push_back(line); });
    struct Restore {
        ~Restore() { platform::SetLogSink(nullptr); }
    } restore;
    TempFolder folder;
    UIProfile profile;
    ASSERT_TRUE(profile.Create(folder.File("Profiles/p.xml")));
    ASSERT_TRUE(profile.SetSetting("a", 1));
    // The folder becomes a file: nothing can be written under it.
    std::filesystem::remove_all(folder.File("Profiles"));
    folder.Write("Profiles", "not a folder");
    EXPECT_FALSE(profile.Save());
    const std::string said = "Error, profile " + folder.File("Profiles/p.xml") + " could not be saved: ";
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [&](const std::string& line) { return line.rfind(said, 0) == 0; }),
              1);
    EXPECT_EQ(folder.Read("Profiles"), "not a folder");
    int value = 0;
    EXPECT_TRUE(profile.GetSetting("a", value));
    EXPECT_EQ(value, 1);
    // Writable again: the next save writes the change.
    std::filesystem::remove(folder.File("Profiles"));
    EXPECT_TRUE(profile.Save());
    UIProfile again;
    ASSERT_TRUE(again.Load(folder.File("Profiles/p.xml")));
    EXPECT_TRUE(again.GetSetting("a", value));
    EXPECT_EQ(value, 1);
}

// No file yet and a folder that cannot be written (the machine's first start on a read-only install): the
// new profile is a save that failed, told as one, and later saves keep trying and keep being counted;
// they returned false unseen, and the options window took its settings as saved. The log tells a file's
// failure once until a save of it succeeds.
TEST(UIProfileTest, ANewProfileThatCannotBeWrittenIsToldAndLaterSavesTryAgain) {
    std::vector<std::string> log;
    platform::SetLogSink([&log](const std::string& line) { log.push_back(line); });
    struct Restore {
        ~Restore() { platform::SetLogSink(nullptr); }
    } restore;
    TempFolder folder;
    folder.Write("Profiles", "not a folder");
    const std::string path = folder.File("Profiles/SystemSetting.xml");
    const std::string defaults = "<Profile><Settings><Setting name=\"d\" value=\"7\" /></Settings></Profile>";
    for (const std::string& text : {std::string(), defaults}) {
        log.clear();
        UIProfile profile;
        const unsigned failed = UIProfile::FailedWrites();
        EXPECT_FALSE(profile.Create(path, text));
        EXPECT_EQ(UIProfile::FailedWrites(), failed + 1);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind("Error, profile " + path + " could not be saved: ", 0), 0u) << log[0];
        int value = 0;
        EXPECT_EQ(profile.GetSetting("d", value), !text.empty()) << "the defaults hold for this run";
        ASSERT_TRUE(profile.SetSetting("a", 1));
        EXPECT_FALSE(profile.Save());
        EXPECT_EQ(UIProfile::FailedWrites(), failed + 2);
        // The same failure of the same file is told once (a read-only folder fails every save of a run).
        EXPECT_FALSE(profile.Save());
        EXPECT_EQ(log.size(), 1u) << log.back();

        // The folder can be written again: the next save makes the file with the player's setting.
        std::filesystem::remove(folder.File("Profiles"));
        EXPECT_TRUE(profile.Save());
        UIProfile again;
        ASSERT_TRUE(again.Load(path));
        EXPECT_TRUE(again.GetSetting("a", value));
        EXPECT_EQ(value, 1);
        std::filesystem::remove_all(folder.File("Profiles"));
        folder.Write("Profiles", "not a folder");
    }
}

TEST(UIProfileTest, AccountNamesBecomeSafeFileNames) {
    const struct {
        const char* account;
        int character;
        const char* path;
    } cases[] = {
        {"alice", -1, "..\\Profiles\\Server03\\alice.xml"},
        {"alice_01-x", 2, "..\\Profiles\\Server03\\alice_01-x\\2.xml"},
        {"..\\..\\x", -1, "..\\Profiles\\Server03\\%2E%2E%5C%2E%2E%5Cx.xml"},
        {"a/b:c *", 0, "..\\Profiles\\Server03\\a%2Fb%3Ac%20%2A\\0.xml"},
        {"\xD5\xC5\xC8\xFD", -1, "..\\Profiles\\Server03\\\xD5\xC5\xC8\xFD.xml"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetProfileFileName(3, c.account, c.character), c.path) << c.account;
}

} // namespace
