/*
 * Parses short attribute texts held in memory and checks the values, error messages and query
 * results that ButeMgr gives. Every test builds Parsed objects, which parse in their constructor
 * and gather the reports of the manager through its callback. Later queries report into the same
 * list, so a test can compare both what a getter returned and what it complained about. Expected
 * messages come from Msg, which repeats the file name that Parsed hands to the parser.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "services/attributes/ButeMgr.h"

namespace {

// The callback keeps the address of this object, so a copied or moved Parsed would go on reporting
// into the errors of the old one. Build it in place and leave it there.
struct Parsed {
    ButeMgr mgr;
    std::vector<std::string> errors;
    bool ok = false;
    explicit Parsed(const std::string& text) {
        // Set before Parse, otherwise the errors of the parse itself would not be collected.
        mgr.SetErrorCallback([this](const char* e) { errors.push_back(e); });
        ok = mgr.Parse(text.data(), text.size(), "test.txt");
    }
};

// Two blanks follow the colon and the comparison is exact: Msg(3, "x") gives "ButeMgr (test.txt,
// 3):  x".
std::string Msg(int line, const std::string& text) {
    return "ButeMgr (test.txt, " + std::to_string(line) + "):  " + text;
}

TEST(ButeMgrParse, AcceptsOneLineValuesOfEveryType) {
    struct Case {
        const char* value;
        std::function<void(ButeMgr&)> check;
    };
    // The spelling selects the type: a decimal point makes a double, a trailing f or a cast a
    // float, four numbers in parentheses a rect and two a point. Casts ignore case and inner
    // blanks. An int that is too large is held at INT_MAX, while a byte keeps its low eight bits:
    // 300 - 256 = 44. In strings a doubled quote becomes one quote, and a backslash stays an
    // ordinary character, so \n remains two characters.
    const Case cases[] = {
        {"5.5f", [](ButeMgr& m) { EXPECT_FLOAT_EQ(m.GetFloat("T", "K", 0.f), 5.5f); }},
        {"( Float )2.5", [](ButeMgr& m) { EXPECT_FLOAT_EQ(m.GetFloat("T", "K", 0.f), 2.5f); }},
        {"5.5", [](ButeMgr& m) { EXPECT_DOUBLE_EQ(m.GetDouble("T", "K", 0.0), 5.5); }},
        {"-1.5e2", [](ButeMgr& m) { EXPECT_DOUBLE_EQ(m.GetDouble("T", "K", 0.0), -150.0); }},
        {"5",
         [](ButeMgr& m) {
             EXPECT_EQ(m.GetInt("T", "K"), 5);
             EXPECT_FLOAT_EQ(m.GetFloat("T", "K", 0.f), 5.f); // an Int reads as a float too
             EXPECT_DOUBLE_EQ(m.GetDouble("T", "K"), 5.0);
         }},
        {"+007", [](ButeMgr& m) { EXPECT_EQ(m.GetInt("T", "K"), 7); }},
        {"-12", [](ButeMgr& m) { EXPECT_EQ(m.GetInt("T", "K"), -12); }},
        {"99999999999", [](ButeMgr& m) { EXPECT_EQ(m.GetInt("T", "K"), INT_MAX); }},
        {"(DWORD)4000000000", [](ButeMgr& m) { EXPECT_EQ(m.GetDword("T", "K"), 4000000000u); }},
        {"( dword )7", [](ButeMgr& m) { EXPECT_EQ(m.GetDword("T", "K"), 7u); }},
        {"(BYTE)300", [](ButeMgr& m) { EXPECT_EQ(m.GetByte("T", "K"), 44); }},
        {"true", [](ButeMgr& m) { EXPECT_TRUE(m.GetBool("T", "K")); }},
        {"FaLsE",
         [](ButeMgr& m) {
             EXPECT_FALSE(m.GetBool("T", "K"));
             // False alone would not show that the key was found, so Success is checked as well.
             EXPECT_TRUE(m.Success());
         }},
        {"\"say \"\"hi\"\" \\n \xB0\xA1\"",
         [](ButeMgr& m) { EXPECT_STREQ(m.GetString("T", "K"), "say \"hi\" \\n \xB0\xA1"); }},
        {"(1, -2, +3, 4)",
         [](ButeMgr& m) {
             ButeRect r = m.GetRect("T", "K");
             EXPECT_EQ(r.left, 1);
             EXPECT_EQ(r.top, -2);
             EXPECT_EQ(r.right, 3);
             EXPECT_EQ(r.bottom, 4);
         }},
        {"(1, 2)",
         [](ButeMgr& m) {
             ButePoint p = m.GetPoint("T", "K");
             EXPECT_EQ(p.x, 1);
             EXPECT_EQ(p.y, 2);
         }},
        {"<1, 2.5 ,-3>",
         [](ButeMgr& m) {
             ButeVector v = m.GetVector("T", "K");
             EXPECT_DOUBLE_EQ(v.x, 1);
             EXPECT_DOUBLE_EQ(v.y, 2.5);
             EXPECT_DOUBLE_EQ(v.z, -3);
         }},
        {"[0.5, 2]",
         [](ButeMgr& m) {
             ButeRange r = m.GetRange("T", "K");
             EXPECT_DOUBLE_EQ(r.min, 0.5);
             EXPECT_DOUBLE_EQ(r.max, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Parsed p(std::string("[T]\nK = ") + c.value + "\n");
        ASSERT_TRUE(p.ok) << p.mgr.LastError();
        c.check(p.mgr);
        // Success speaks of the latest lookup, so it has to be read after the check has run its
        // getters.
        EXPECT_TRUE(p.mgr.Success());
        EXPECT_TRUE(p.errors.empty());
    }
}

TEST(ButeMgrParse, RejectsBadLinesWithTheLineOfTheOffendingCharacter) {
    struct Case {
        const char* text;
        int line; // 0: the parse fails without a message
        const char* message;
    };
    const Case cases[] = {
        {"[T]\nK = (FLOAT)1\n", 2, "Bad symbol encountered."},
        {"[T]\nK = (FLOAT)1.5f\n", 2, "Bad symbol encountered."},
        {"[T]\nK = (1, 2, 3)\n", 2, "Bad symbol encountered."},
        {"[T]\nK = (1.5, 2)\n", 2, "Bad symbol encountered."},
        {"[T]\nK = (DWORD)-1\n", 2, "Bad symbol encountered."},
        {"[T]\nK = 1e5\n", 2, "Invalid token encountered."},
        {"[T]\nK = 5f\n", 2, "Invalid token encountered."},
        {"[T]\nK =\n[U]\n", 3, "Invalid token encountered."},
        {"[T]\nK = 5.\n", 2, "Bad symbol encountered."},
        {"[T]\n\n// note\nK = \"open\n", 4, "Bad symbol encountered."},
        {"[T]\nK = 5 $\n", 2, "Bad symbol encountered."},
        {"[T]\nK = \x01\n", 2, "Bad symbol encountered."},
        {"[T]\nK = \xB0\xA1\n", 2, "Bad symbol encountered."},
        {"[T]\n/* never closed\n", 2, "Bad symbol encountered."},
        {"[T]\nK 5\n", 2, "A formatting error in the attribute file was encountered"},
        {"[T]\nTRUE = 5\n", 2, "A formatting error in the attribute file was encountered"},
        {"[ T]\n", 1, "A formatting error in the attribute file was encountered"},
        {"[1T]\n", 1, "A formatting error in the attribute file was encountered"},
        {"[T\nK = 1\n", 2, "A formatting error in the attribute file was encountered"},
        {"[T]\nK = 1\n\n[t]\n", 4, "Duplicate tag encountered - t"},
        {"K = 5\n", 0, ""},
        {"Rar!Bute\x13\x99", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Parsed p(c.text);
        EXPECT_FALSE(p.ok);
        // A key ahead of any tag and a text with the cipher header both fail silently, so the
        // return value is the only sign of failure.
        if (c.line == 0) {
            EXPECT_TRUE(p.errors.empty());
        } else {
            // A failed parse gives exactly one message. The ASSERT also protects the errors[0]
            // below from an empty list.
            ASSERT_EQ(p.errors.size(), 1u);
            EXPECT_EQ(p.errors[0], Msg(c.line, c.message));
            EXPECT_EQ(p.mgr.LastError(), p.errors[0]);
        }
    }
}

TEST(ButeMgrParse, EmptyFilesCommentsAndDuplicateKeys) {
    // A text without any tag is still a valid file; it just holds nothing.
    for (const char* text : {"", "  \r\n", "// only a comment", "/* block\n over lines */\n// and more\n"}) {
        Parsed p(text);
        EXPECT_TRUE(p.ok) << text;
        EXPECT_EQ(p.mgr.TagCount(), 0u);
    }

    Parsed p("[T] // \xB0\xA1 high bytes in comments\n/* Key = 1 */ Key = 5\nKey = 6\n[U]Other=1 [V]\n");
    ASSERT_TRUE(p.ok) << p.mgr.LastError();
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_EQ(p.errors[0], Msg(3, "duplicate symbol encountered - Key"));
    // Tags and keys are found whatever their letter case.
    EXPECT_EQ(p.mgr.GetInt("T", "key"), 5);
    EXPECT_EQ(p.mgr.GetInt("u", "OTHER"), 1);
    // V has no keys, yet the tag itself exists.
    EXPECT_TRUE(p.mgr.Exist("V"));
    EXPECT_FALSE(p.mgr.Exist("V", "Other"));
    EXPECT_TRUE(p.mgr.Exist("t", "KEY"));
    EXPECT_FALSE(p.mgr.Exist(nullptr));
}

TEST(ButeMgrQuery, DefaultsMismatchesAndReports) {
    Parsed p("[T]\nI = 3\nF = 1.5f\nD = 2.5\nS = \"text\"\n");
    ASSERT_TRUE(p.ok);
    ButeMgr& m = p.mgr;
    const std::string mismatch = Msg(6, "Type mismatch - [T]:S");
    const std::string missing = Msg(6, "Symbol not found - [T]:X");

    struct Case {
        std::function<void()> call;
        std::vector<std::string> reports;
    };
    // With a default, a missing key is silent and a wrong type gives one mismatch report. Without
    // one, a missing key is reported and a fixed value comes back, such as INT_MIN; a wrong type
    // then gives two reports, the mismatch and "Symbol not found". Float and double do not stand
    // in for each other, nor does an int for a dword.
    const Case cases[] = {
        {[&] { EXPECT_EQ(m.GetInt("T", "X", 9), 9); }, {}},
        {[&] { EXPECT_EQ(m.GetInt("T", "S", 9), 9); }, {mismatch}},
        {[&] { EXPECT_EQ(m.GetInt("T", "X"), INT_MIN); }, {missing}},
        {[&] { EXPECT_EQ(m.GetInt("T", "S"), INT_MIN); }, {mismatch, Msg(6, "Symbol not found - [T]:S")}},
        {[&] { EXPECT_EQ(m.GetInt("Nope", "I", 4), 4); }, {}},
        {[&] { EXPECT_EQ(m.GetFloat("T", "X"), FLT_MIN); }, {missing}},
        {[&] { EXPECT_EQ(m.GetFloat("T", "D", 7.f), 7.f); }, {Msg(6, "Type mismatch - [T]:D")}},
        {[&] { EXPECT_EQ(m.GetDouble("T", "X"), DBL_MIN); }, {missing}},
        {[&] { EXPECT_EQ(m.GetDouble("T", "F", 7.0), 7.0); }, {Msg(6, "Type mismatch - [T]:F")}},
        {[&] { EXPECT_STREQ(m.GetString("T", "X"), ""); }, {missing}},
        {[&] { EXPECT_STREQ(m.GetString("T", "X", "dflt"), "dflt"); }, {}},
        {[&] { EXPECT_EQ(m.GetDword("T", "I"), 0u); },
         {Msg(6, "Type mismatch - [T]:I"), Msg(6, "Symbol not found - [T]:I")}},
        {[&] {
             ButeVector v = m.GetVector("T", "X", ButeVector{1, 2, 3});
             EXPECT_EQ(v.z, 3);
         },
         {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // Reports pile up across calls, so the list is emptied to compare those of this call
        // alone.
        p.errors.clear();
        cases[i].call();
        // Getting the default back counts as a failure too; this is how a caller tells it from a
        // stored value.
        EXPECT_FALSE(m.Success());
        EXPECT_EQ(p.errors, cases[i].reports);
    }
}

TEST(ButeMgrQuery, StringBufferCopyIsAlwaysTerminated) {
    Parsed p("[T]\nS = \"abcdef\"\n");
    char buf[8];
    struct Case {
        const char* key;
        const char* dflt;
        std::size_t size;
        const char* expected;
    };
    // The size includes the terminator: "abcdef" needs 7, size 6 leaves "abcde" and size 1 leaves
    // only the terminator. A default is cut the same way, and a null default gives an empty
    // string.
    const Case cases[] = {
        {"S", "", 8, "abcdef"}, {"S", "", 7, "abcdef"},     {"S", "", 6, "abcde"},
        {"S", "", 1, ""},       {"X", "default", 4, "def"}, {"X", nullptr, 4, ""},
    };
    for (const Case& c : cases) {
        // The fill keeps zeros left by an earlier case from passing as the terminator.
        std::memset(buf, 'z', sizeof buf);
        p.mgr.GetString("T", c.key, c.dflt, buf, c.size);
        EXPECT_STREQ(buf, c.expected);
    }
    std::memset(buf, 'z', sizeof buf);
    // Size 0 has no room even for a terminator, so the buffer must stay untouched.
    p.mgr.GetString("T", "S", "", buf, 0);
    EXPECT_EQ(buf[0], 'z');
    EXPECT_EQ(p.mgr.GetString("T", "S", "", nullptr, 5), nullptr);
}

TEST(ButeMgrQuery, StringPoolKeepsTheFirstLetterCase) {
    // Strings that differ only in case share one pool entry, spelled as it was first met. Tag
    // [Sound] comes before the value "SOUND", so the value reads back as "Sound"; likewise "name"
    // returns as "Name" after the key.
    Parsed p("[Sound]\nName = \"SOUND\"\nOther = \"name\"\n[Files]\nA = \"files\"\n");
    ASSERT_TRUE(p.ok);
    EXPECT_STREQ(p.mgr.GetString("sound", "Name"), "Sound");
    EXPECT_STREQ(p.mgr.GetString("sound", "Other"), "Name");
    EXPECT_STREQ(p.mgr.GetString("files", "a"), "Files");

    std::vector<std::string> seen;
    // The callback is a plain function pointer and cannot capture, so the vector travels through
    // the user argument. Tags arrive in file order.
    p.mgr.EnumerateTags(
        [](const char* name, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(name);
            return true;
        },
        &seen);
    EXPECT_EQ(seen, (std::vector<std::string>{"Sound", "Files"}));
    seen.clear();
    p.mgr.EnumerateTags(
        [](const char* name, void* user) {
            static_cast<std::vector<std::string>*>(user)->push_back(name);
            // Returning false ends the enumeration, so one name is seen instead of two.
            return false;
        },
        &seen);
    EXPECT_EQ(seen.size(), 1u);

    p.mgr.Term();
    EXPECT_EQ(p.mgr.TagCount(), 0u);
    EXPECT_FALSE(p.mgr.Exist("Sound"));
}

} // namespace
