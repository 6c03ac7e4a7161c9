/*
 * Checks how a command line is split into words, how options are looked up in them, and how
 * command files are merged in. ParseCommandLine fills the fixture's line_, which the tests read
 * back as a word list or by option. Message boxes are caught as strings in boxes_, so a failed
 * parse can be checked by its text. Within one test line_ lives on from call to call, which the
 * failure test relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/SystemSinks.h"
#include "services/cmdline/CommandLine.h"
#include "services/cmdline/ParseCommandLine.h"

namespace {

using Words = std::vector<std::string>;

Words WordsOf(const CommandLine& line) {
    Words words;
    for (int i = 0; i < line.Count(); ++i) words.emplace_back(line.Word(i));
    return words;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMessageBoxSink([this](const std::string& text, const std::string& caption, unsigned) {
            boxes_.push_back(caption + ": " + text);
            return 1;
        });
    }
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::SetMessageBoxSink(nullptr); }
    std::string Write(const std::string& name, const std::string& contents) { return folder_.Write(name, contents); }

    TempFolder folder_;
    std::vector<std::string> boxes_;
    CommandLine line_;
};

TEST_F(CommandLineTest, WordsFollowTheQuoteAndBackslashRules) {
    struct Case {
        const char* text;
        Words words;
    };
    // Quotes group text without ending a word, so ab"c d"e is one word, and an empty pair makes an
    // empty word. Blanks at either end add none, and an empty line parses successfully to no
    // words.
    const Case cases[] = {
        {"game.exe -acc \"my name\" -token abc", {"game.exe", "-acc", "my name", "-token", "abc"}},
        {R"(a \\\"b c)", {"a", R"(\"b)", "c"}},    // three backslashes + quote: \ and a literal quote
        {R"(a \\"b c" d)", {"a", R"(\b c)", "d"}}, // two backslashes + quote: \ and a quoted stretch
        {R"(a\b\\c d\)", {R"(a\b\\c)", R"(d\)"}},  // backslashes without a quote stay as they are
        {"  x\t\"\"  y  ", {"x", "", "y"}},
        {"ab\"c d\"e", {"abc de"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ParseCommandLine(c.text, line_)) << c.text;
        EXPECT_EQ(WordsOf(line_), c.words) << c.text;
    }
}

TEST_F(CommandLineTest, OptionLookups) {
    ASSERT_TRUE(ParseCommandLine("game.exe -acc \"my name\" -token abc -v", line_));
    struct Case {
        const char* name;
        const char* value; // null: absent
    };
    // An option without a value gives an empty string, an absent one null. Names match in any
    // letter case.
    const Case cases[] = {{"acc", "my name"}, {"ACC", "my name"}, {"token", "abc"},
                          {"v", ""},          {"x", nullptr},     {nullptr, nullptr}};
    for (const Case& c : cases) {
        const char* value = line_.GetOptionValue(c.name);
        if (c.value == nullptr) {
            EXPECT_EQ(value, nullptr) << (c.name ? c.name : "(null)");
        } else {
            ASSERT_NE(value, nullptr) << c.name;
            EXPECT_STREQ(value, c.value);
        }
    }
    // FindOption takes the name with its dash, GetOptionValue without it.
    EXPECT_STREQ(line_.FindOption("-TOKEN"), "abc");

    CommandLine empty;
    EXPECT_EQ(empty.GetOptionValue("acc"), nullptr);
}

TEST_F(CommandLineTest, CommandFilesAreSplicedInPlace) {
    const std::string inner = Write("inner.txt", "-g \"partner text\"\n");
    // Line breaks in a command file separate words as blanks do. The inner path is unquoted, so a
    // blank in the folder's path would split it.
    const std::string opts = Write("opts.txt", "-acc\r\nx\n-cmdfile " + inner + "\n");
    ASSERT_TRUE(ParseCommandLine(("game.exe -w 1 -cmdfile " + opts + " -v 1").c_str(), line_));
    EXPECT_EQ(WordsOf(line_), (Words{"game.exe", "-w", "1", "-acc", "x", "-g", "partner text", "-v", "1"}));
    EXPECT_TRUE(boxes_.empty());

    ASSERT_TRUE(ParseCommandLine("game.exe -v 2 -cmdfile", line_)); // a trailing -cmdfile is a word
    EXPECT_EQ(WordsOf(line_), (Words{"game.exe", "-v", "2", "-cmdfile"}));
    EXPECT_STREQ(line_.GetOptionValue("cmdfile"), "");
}

TEST_F(CommandLineTest, UnreadableOrRepeatedCommandFileFailsAndKeepsTheWords) {
    ASSERT_TRUE(ParseCommandLine("game.exe -acc kept", line_));
    // The paths are needed before the files exist, because the files name themselves or each
    // other.
    const std::string self = folder_.File("self.txt");
    Write("self.txt", "-a -cmdfile " + self);
    const std::string a = folder_.File("a.txt"), b = folder_.File("b.txt");
    Write("a.txt", "-cmdfile " + b);
    Write("b.txt", "-cmdfile " + a);

    struct Case {
        std::string text;
        std::string reported;
    };
    const Case cases[] = {
        {"game.exe -cmdfile " + folder_.File("missing.txt"), folder_.File("missing.txt")},
        {"game.exe -cmdfile " + self, self}, // names itself
        {"game.exe -cmdfile " + a, a},       // a cycle of two files
    };
    for (const Case& c : cases) {
        boxes_.clear();
        EXPECT_FALSE(ParseCommandLine(c.text.c_str(), line_)) << c.text;
        ASSERT_EQ(boxes_.size(), 1u) << c.text;
        EXPECT_EQ(boxes_[0], "Error: Error opening the command file " + c.reported + " for reading");
        // The words from the successful parse at the top must outlast every failed one.
        EXPECT_STREQ(line_.GetOptionValue("acc"), "kept");
    }
}

TEST_F(CommandLineTest, SetWordsCopiesOrEmpties) {
    const char* words[] = {"p", "-x", "1"};
    line_.SetWords(3, words);
    EXPECT_STREQ(line_.GetOptionValue("x"), "1");
    line_.SetWords(0, words);
    EXPECT_EQ(line_.Count(), 0);
    // A null array empties the list even with a count of 2.
    line_.SetWords(2, nullptr);
    EXPECT_EQ(line_.GetOptionValue("x"), nullptr);
}

} // namespace
