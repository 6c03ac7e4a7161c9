// The gang inquiry's, clan quick join's and guild battle opponent list's readers of web answers: which rows
// they take, what a missing or odd attribute reads as, and the totals of the "query" element.
#include <gtest/gtest.h>

#include <string>

#include "services/web/ClanRow.h"
#include "services/web/GangInquireRow.h"
#include "services/web/GuildChoiceRow.h"
#include "services/web/WebAnswerInt.h"
#include "services/web/WebQueryAnswer.h"

namespace {

// Returns the parsed answer by value. gtest's ASSERT macros need a void function, so a failed
// parse is reported with its body but does not stop the caller, which goes on to read the answer
// it got.
WebQueryAnswer Parsed(const std::string& body) {
    WebQueryAnswer answer;
    EXPECT_TRUE(answer.Parse(body)) << body;
    return answer;
}

TEST(GangWebRowsTest, IntegerAttributesReadAsTheXmlReaderReadsThem) {
    // value is what the variable must hold after the call, so the rows that don't read expect the
    // seed 99. Leading blanks, a plus sign and trailing text are accepted, so "45abc" gives 45,
    // while text without a leading number fails. Numbers out of range still read, held at the
    // nearest 32-bit limit: 2147483648 gives 2147483647. The lowest value is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const struct {
        const char* text;
        bool reads;
        std::int32_t value;
    } cases[] = {
        {"12", true, 12},          {" -7", true, -7},   {"+3", true, 3},       {"45abc", true, 45},
        {"", false, 99},           {"abc", false, 99},  {"-", false, 99},      {" ", false, 99},
        {"2147483647", true, 2147483647},               {"2147483648", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},         {"-99999999999999", true, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text goes into the attribute unescaped, so a new case must not contain a double
        // quote, an ampersand or a less-than sign.
        const WebQueryAnswer answer = Parsed(std::string("<query><row v=\"") + c.text + "\"/></query>");
        // Seeded anew for each case, so a failed read that wrote anything, even 0, would show.
        std::int32_t value = 99;
        EXPECT_EQ(ReadWebAnswerInt(answer.Rows()[0], "v", value), c.reads);
        EXPECT_EQ(value, c.value);
    }
    std::int32_t untouched = 5;
    // An absent attribute behaves like an unreadable one. The temporary answer lives until the end
    // of the full expression, so its row stays valid during the call.
    EXPECT_FALSE(ReadWebAnswerInt(Parsed("<query><row/></query>").Rows()[0], "v", untouched));
    EXPECT_EQ(untouched, 5);
}

TEST(GangWebRowsTest, GangPageRowsAndTotals) {
    const WebQueryAnswer answer = Parsed(
        "<query amount=\"45\" count=\"45\" page=\"2\" limit=\"20\">"
        "<row guild_id=\"101\" level=\"5\" man_num=\"40\" name=\"天下会\" leader_name=\"雄霸\" demesne_name=\"天下城\"/>"
        "<row level=\"3\" name=\"无号\"/>"
        "<row guild_id=\"x\" name=\"坏号\"/>"
        "<row guild_id=\"102\" name=\"青龙帮\"/>"
        "</query>");
    // The second row has no guild_id and the third has one without digits, so rows[1] below is the
    // fourth row of the body.
    const std::vector<GangInquireRow> rows = ReadGangInquireRows(answer);
    ASSERT_EQ(rows.size(), 2u) << "rows without a readable guild_id are skipped";
    EXPECT_EQ(rows[0].guildId, 101);
    EXPECT_EQ(rows[0].name, "天下会");
    EXPECT_EQ(rows[0].leaderName, "雄霸");
    EXPECT_EQ(rows[0].level, 5);
    EXPECT_EQ(rows[0].memberCount, 40);
    EXPECT_EQ(rows[0].demesneName, "天下城");
    EXPECT_EQ(rows[1].guildId, 102);
    EXPECT_EQ(rows[1].level, 0);
    EXPECT_EQ(rows[1].memberCount, 0);
    EXPECT_EQ(rows[1].leaderName, "");
    EXPECT_EQ(rows[1].demesneName, "");
    // The totals come from the attributes of the query element, not from counting rows: 45 here,
    // with two rows accepted.
    const GangInquireTotals totals = ReadGangInquireTotals(answer);
    EXPECT_EQ(totals.amount, 45);
    EXPECT_EQ(totals.count, 45);
    EXPECT_EQ(totals.page, 2);
    EXPECT_EQ(totals.limit, 20);
    const GangInquireTotals none = ReadGangInquireTotals(Parsed("<query/>"));
    EXPECT_EQ(none.amount + none.count + none.page + none.limit, 0);
}

TEST(GangWebRowsTest, ClanPageRowsAndPages) {
    const WebQueryAnswer answer = Parsed(
        "<query page=\"1\" amount=\"3\" order=\"2\">"
        "<row clan_id=\"7\" level=\"2\" man_num=\"12\" name=\"逍遥\" guild_name=\"天下会\" leader_name=\"李逍遥\"/>"
        "<row level=\"1\" name=\"无号家族\"/>"
        "<row clan_id=\"8\"/>"
        "</query>");
    // Only clan_id decides whether a row is taken: the third row has nothing else and is kept, the
    // second has a name but no id and is dropped.
    const std::vector<ClanRow> rows = ReadClanRows(answer);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].clanId, 7);
    EXPECT_EQ(rows[0].clanName, "逍遥");
    EXPECT_EQ(rows[0].guildName, "天下会");
    EXPECT_EQ(rows[0].leaderName, "李逍遥");
    EXPECT_EQ(rows[0].level, 2);
    EXPECT_EQ(rows[0].memberCount, 12);
    EXPECT_EQ(rows[1].clanId, 8);
    EXPECT_EQ(rows[1].clanName, "") << "a clan without a name still shows";
    EXPECT_EQ(ReadClanPages(answer).page, 1);
    EXPECT_EQ(ReadClanPages(answer).amount, 3);
}

TEST(GangWebRowsTest, OpponentRowsAreNumberedAmongTheAcceptedOnes) {
    const WebQueryAnswer answer = Parsed(
        "<query><row guild_id=\"30\" level=\"4\" name=\"白虎堂\"/><row name=\"无号\" level=\"9\"/>"
        "<row guild_id=\"31\" name=\"朱雀门\"/></query>");
    // Numbering starts at 1 and advances only on accepted rows, so guild 31, third in the body,
    // gets 2.
    const std::vector<GuildChoiceRow> rows = ReadGuildChoiceRows(answer);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].order, 1);
    EXPECT_EQ(rows[0].level, 4);
    EXPECT_EQ(rows[1].guildId, 31);
    EXPECT_EQ(rows[1].order, 2) << "the row without an id gets no number";
    EXPECT_EQ(rows[1].level, 0) << "a row without a level reads 0";
    EXPECT_EQ(rows[1].name, "朱雀门");
}

} // namespace
