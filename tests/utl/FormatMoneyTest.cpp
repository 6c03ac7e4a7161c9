// Display texts of game values, money and currencies, distributor settings and event payloads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/FolderDataHost.h"
#include "datalayer/GameDataAll.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "game/common/VendorConfig.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/richtext/GuiTripleIntEvent1016.h"
#include "hudlib/HUDStringTable.h"
#include "platform/SystemSinks.h"
#include "tests/common/TempFolder.h"

namespace {

// The string-table texts these tests read (the table keeps the first text of a key).
void LoadTexts() {
    // The static runs the parse once per process. Later calls only look at the stored result, so a
    // failed load fails every test of the fixture, not just the first. The lambda returns a bool
    // because gtest's ASSERT macros need a function returning void.
    static const bool loaded = [] {
        const char* xml =
            u8R"(<StringTable>
<String id="IDS_NUM_0" data="零"/><String id="IDS_NUM_1" data="一"/><String id="IDS_NUM_2" data="二"/>
<String id="IDS_NUM_3" data="三"/><String id="IDS_NUM_4" data="四"/><String id="IDS_NUM_5" data="五"/>
<String id="IDS_NUM_6" data="六"/><String id="IDS_NUM_7" data="七"/><String id="IDS_NUM_8" data="八"/>
<String id="IDS_NUM_9" data="九"/><String id="IDS_NUM_TEN" data="十"/><String id="IDS_NUM_HUNDRED" data="百"/>
<String id="IDS_NUM_THOUSAND" data="千"/><String id="IDS_NUM_TENTHOUSAND" data="万"/>
<String id="IDS_EMPTY" data="empty"/><String id="IDS_GANG_TITLE_17" data="elder"/>
<String id="IDS_DLG_GANGBATTLE_WEEK_TUSDAY" data="Tue"/>
<String id="IDS_DATE_YMDHMS_FMT" data="%d-%02d-%02d %02d:%02d:%02d"/>
<String id="IDS_DATE_MDHM_FMT" data="%d/%d %d:%02d"/>
<String id="IDS_DATE_HM_FMT" data="%d:%02d"/>
<String id="IDS_DLG_GANGBATTLE_DISPLAY_BATTLETIME" data="%s %d:%02d"/>
<String id="IDS_DLG_PROPERTY_REPUTATION_LEVEL_2" data="friendly"/>
<String id="IDS_DLG_CURRENCY_UNIT_FROMAT_DING" data="%I64dD"/>
<String id="IDS_DLG_CURRENCY_UNIT_FROMAT_LIANG" data="%I64dL"/>
<String id="IDS_DLG_CURRENCY_UNIT_FROMAT_WEN" data="%I64dW"/>
<String id="IDS_DLG_CURRENCY_ZERO" data="zero"/><String id="IDS_CURRENCY_SILVER" data=" silver"/>
<String id="IDS_CURRENCY_GLORY" data=" glory"/><String id="IDS_CURRENCY_POINT_SCORE" data="%I64d pts"/>
<String id="IDS_UTLCURRENCY_CST_ITEM" data="%s x%d"/>
<String id="IDS_URL_CHARGE" data="https://pay.example/"/>
<String id="IDS_URL_ACCOUNT_CENTER" data="https://account.example/"/>
<String id="IDS_URL_OFFICIAL" data="file:///etc/passwd"/>
<String id="IDS_MARK_ARG" data="[%s]"/>
</StringTable>)";
        return HUDStringTable::Instance().LoadFromText(xml) == 1;
    }();
    // A fatal failure here leaves only this function, but as it is raised during SetUp, gtest then
    // skips the test body.
    ASSERT_TRUE(loaded);
}

// Widens a UTF-8 literal to compare with the wide display texts. Each lead byte from 0x80 up must
// be followed by its two continuation bytes, since the loop reads and steps over three bytes
// without checking for the terminator.
std::wstring W(const char* utf8) {
    std::wstring out;
    for (const char* p = utf8; *p;) { // the test texts: ASCII and three-byte UTF-8 only
        // Plain char may be signed. Without the cast a lead byte such as 0xE5 would be negative
        // and pass the ASCII test below.
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++p;
        } else {
            // The lead byte gives 4 bits and the other two give 6 each: 十 is E5 8D 81, so 0x5000 |
            // 0x340 | 0x01 = 0x5341.
            out += static_cast<wchar_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        }
    }
    return out;
}

// Base of the tests that read the string table; gtest calls SetUp before each of them, so none
// depends on another having loaded the texts.
class UtlTest : public ::testing::Test {
protected:
    void SetUp() override { LoadTexts(); }
};

TEST_F(UtlTest, NamesByKeyAndTheirFixedFallbacks) {
    EXPECT_EQ(GetGangTitleName(17), L"elder");
    // The table has no title 18, and a missing key reads as an empty text, not as the key itself.
    EXPECT_EQ(GetGangTitleName(18), L"");
    EXPECT_EQ(GetItemQualityName(0), L"empty");
    // This text is in no table entry: it is a fixed fallback, compared letter by letter with its
    // spelling.
    EXPECT_EQ(GetPkModeName(4), L"PKMODE UNKOWN");
    EXPECT_EQ(GetWeekdayName(2), L"Tue");
    // Tuesday is 2, counting from Sunday as 0, so 7 lies past the last day and gives an empty
    // text.
    EXPECT_EQ(GetWeekdayName(7), L"");
    CHUDString out;
    EXPECT_EQ(FormatHUDStringArg(out, "IDS_MARK_ARG", L"x"), L"[x]");
}

// The supported range is 0 to 99999. From 10 to 19 the leading 一 is dropped (十一), but after a
// higher digit it stays: in 10010 the empty thousands and hundreds share a single 零, then the tens
// read 一十, and the zero units add nothing.
TEST_F(UtlTest, ChineseNumerals) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, u8"零"},
        {10, u8"十"},
        {11, u8"十一"},
        {15, u8"十五"},
        {20, u8"二十"},
        {105, u8"一百零五"},
        {1001, u8"一千零一"},
        {10010, u8"一万零一十"},
        {99999, u8"九万九千九百九十九"},
        {100000, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        // The old content shows that 100000 and -1 empty the buffer instead of leaving it
        // untouched.
        CHUDString out = L"stale";
        EXPECT_EQ(FormatChineseNumeral(out, c.n), W(c.text)) << c.n;
    }
}

TEST_F(UtlTest, DatesInLocalTime) {
    const char* old = std::getenv("TZ");
    // The value is copied because the setenv below may invalidate the pointer getenv returned.
    // Afterwards the pointer serves only to tell whether the variable was set at all.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "UTC-8", 1); // eight hours east of UTC
    ::tzset();
    CHUDString out;
    // 1700000000 is 2023-11-14 22:13:20 UTC, a Tuesday: Wednesday 06:13:20 eight hours east.
    EXPECT_EQ(FormatDateYMDHMS(out, 1700000000), L"2023-11-15 06:13:20");
    EXPECT_EQ(FormatDateMDHM(out, 1700000000), L"11/15 6:13");
    // Eight hours before Wednesday 06:13 local time is Tuesday 22:13, the one weekday the test
    // table has a text for.
    EXPECT_EQ(FormatGangBattleTime(out, 1700000000 - 8 * 3600), L"Tue 22:13");
    // The time of day: the fixed clock and the keyed one with the table's text read alike, the hour without
    // a leading zero and the minutes always with two digits; a time before 1970 is still a time of day.
    const std::int32_t midnight = 1699977600; // 2023-11-15 00:00 eight hours east
    // Seconds are cut, not rounded: 12:00:59 reads 12:00. 86340 is one minute short of a day, and
    // 86400 wraps to the next midnight. -1 is 23:59:59 UTC on the last day of 1969, hence 7:59
    // eight hours east.
    const struct {
        std::int32_t time;
        const char* text;
    } clocks[] = {
        {midnight, "0:00"}, {midnight + 9 * 3600 + 5 * 60, "9:05"}, {midnight + 12 * 3600 + 59, "12:00"},
        {midnight + 86340, "23:59"}, {midnight + 86400, "0:00"}, {-1, "7:59"},
    };
    for (const auto& c : clocks) {
        std::string clock = "stale";
        CHUDString keyed;
        EXPECT_EQ(FormatClockA(clock, c.time), c.text) << c.time;
        EXPECT_EQ(FormatDateHM(keyed, c.time), W(c.text)) << c.time;
    }
    // An unset TZ and an empty one mean different zones, so the unset case is restored by removal.
    // The checks above are EXPECTs, which do not return early, so this restoration is reached even
    // when one fails.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// A value equal to a threshold still belongs to that level: 100 is level 0 and 101 is level 1.
// Level 0 is also the answer above the last threshold and for a null template, so it does not by
// itself mean a low value.
TEST_F(UtlTest, ReputationLevelIsTheFirstThresholdNotExceeded) {
    ReputationTemplate rep;
    rep.thresholds = {100, 200, 300, 400, 500, 600, 700, 800};
    EXPECT_EQ(GetReputationLevel(&rep, 100), 0);
    EXPECT_EQ(GetReputationLevel(&rep, 101), 1);
    EXPECT_EQ(GetReputationLevel(&rep, 800), 7);
    EXPECT_EQ(GetReputationLevel(&rep, 801), 0);
    EXPECT_EQ(GetReputationLevel(nullptr, 5), 0);
    // 150 first fits under 200, which is level 1; the name's key counts from 1, so the text comes
    // from LEVEL_2.
    EXPECT_EQ(GetReputationLevelName(&rep, 150), L"friendly");
}

// The result is a fragment to be placed inside an open String element: each mark closes that
// element, adds its own, and opens a new String in the caller's colour for the rest. Text without
// a complete pair of braces comes back unchanged.
TEST_F(UtlTest, LinkMarkup) {
    std::string out;
    EXPECT_EQ(BuildLinkMarkup(out, "plain", 0xFF112233, 1), "plain");
    EXPECT_EQ(BuildLinkMarkup(out, "open {only", 0xFF112233, 1), "open {only");
    // A mark without a colon is no link: it gets a fixed green, while the caller's colour applies
    // only to the text after it.
    EXPECT_EQ(BuildLinkMarkup(out, "a{b}c", 0xFF112233, 1),
              "a</String><String color = \"0xff00ff00\" fontstyle= \"1\">b</String>"
              "<String color = \"0xff112233\" fontstyle= \"1\">c");
    // The number after the colon names a Location row. With no such row loaded, the link falls
    // back to id 0 and the caller's colour.
    EXPECT_EQ(BuildLinkMarkup(out, "go {x:7}", 0xFF112233, 2),
              "go </String><Link id = \"0\" color = \"0xff112233\" fontstyle= \"2\">x</Link>"
              "<String color = \"0xff112233\" fontstyle= \"2\">");
    // The later of two opening braces starts the mark; the earlier stays as text.
    EXPECT_EQ(BuildLinkMarkup(out, "{a{b}", 0, 0),
              "{a</String><String color = \"0xff00ff00\" fontstyle= \"0\">b</String>"
              "<String color = \"0x00000000\" fontstyle= \"0\">");

    TempFolder folder;
    folder.Write("Data/Location.xds", R"(<xds kind="Location"><row id="7" name="town" linkColor="0xFF0000FF"/></xds>)");
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    // Now row 7 exists, so the link takes its id and its linkColor. That colour appears as the
    // table spells it, in capitals, while the caller's is formatted in lower case.
    EXPECT_EQ(BuildLinkMarkup(out, "{x:7}", 0xFF112233, 2),
              "</String><Link id = \"7\" color = \"0xFF0000FF\" fontstyle= \"2\">x</Link>"
              "<String color = \"0xff112233\" fontstyle= \"2\">");
    FreeDataTemplate();
}

// One table for the money text: zero, amounts under one liang, the carries between the units, amounts past 32
// bits and negative amounts (no units shown, with or without the flag); then the form with every unit.
TEST_F(UtlTest, MoneyTexts) {
    // One ding is 100 liang and one liang 100 wen: 300000 * 10000 + 12 * 100 + 34. The result is
    // past the signed 32-bit range, so the product must be formed in 64 bits.
    EXPECT_EQ(MoneyFromUnits(300000, 12, 34), 3000001234LL);
    const struct {
        std::int64_t amount;
        bool showAll;
        CurrencyType type;
        const wchar_t* text;
    } cases[] = {
        {0, false, 0, L"zero"},
        {0, true, 3, L"zero silver"},
        {1, false, 0, L"1W"},
        {99, true, 0, L"0D0L99W"},
        {100, false, 0, L"1L"},
        {9999, false, 0, L"99L99W"},
        {10000, false, 0, L"1D"},
        {10001, false, 0, L"1D1W"},
        {1234567, false, 0, L"123D45L67W"},
        {1000000, false, 0, L"100D"},
        {1000000, true, 3, L"100D0L0W silver"},
        {12000, true, 0, L"1D20L0W"},
        {30000000000LL, false, 0, L"3000000D"},
        {-5, false, 3, L" silver"},
        {-5, true, 0, L""},
        {-1234567, true, 0, L""},
        {42, false, 5, L"42 pts"},
    };
    // 1234567 splits into 123 ding with 4567 left, that is 45 liang and 67 wen. Without the flag a
    // zero part is skipped, so 10001 reads 1D1W; with it 12000 keeps its 0W.
    for (const auto& c : cases) {
        CHUDString out = L"stale";
        EXPECT_EQ(FormatMoney(out, c.amount, c.showAll, c.type), c.text) << c.amount << " all " << c.showAll;
    }
    // The trade, stall and mail form: from one liang up the liang and wen always, a zero one as "0" before its
    // part, whatever the flag; below that, and for points, the plain form.
    const struct {
        std::int64_t amount;
        bool showAll;
        CurrencyType type;
        const wchar_t* text;
    } cached[] = {
        {0, false, 0, L"zero"},
        {99, false, 0, L"99W"},
        {99, true, 0, L"0D0L99W"},
        {-5, false, 3, L" silver"},
        {100, false, 0, L"1L00W"},
        {10001, false, 0, L"1D00L1W"},
        {12000, false, 3, L"1D20L00W silver"},
        {1000000, false, 0, L"100D00L00W"},
        {1000000, true, 0, L"100D00L00W"},
        {1234567, false, 0, L"123D45L67W"},
        {30000000000LL, false, 0, L"3000000D00L00W"},
        {12000, false, 5, L"12000 pts"},
    };
    // Only a zero part gets the extra "0": 10001 is 1D00L1W, with one wen written 1W and not 01W.
    // The first unit shown is never padded, as 100 gives 1L00W.
    for (const auto& c : cached) {
        CHUDString out = L"stale";
        EXPECT_EQ(FormatMoneyCached(out, c.amount, c.showAll, c.type), c.text) << c.amount << " all " << c.showAll;
    }
    CHUDString out;
    EXPECT_EQ(FormatCurrencyCached(out, 3, 12000, 0), L"1D20L00W silver");
    EXPECT_EQ(FormatCurrencyCached(out, 3, 99, 0), L"99W silver");
    // The numbering here is not FormatMoney's: 5 is glory in this call, but points in the table
    // above. Number 12 has no text and yields an empty string.
    EXPECT_EQ(FormatCurrency(out, 5, 12, 0), L"12 glory");
    EXPECT_EQ(FormatCurrency(out, 12, 12, 0), L"");
    EXPECT_EQ(GetCurrencyNameAnsi(5), "");
    EXPECT_EQ(GetCurrencyNameAnsi(3), " silver");
}

TEST_F(UtlTest, BalancesAndPaymentChoice) {
    TempFolder folder;
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    // The folder holds no data files, yet the currency manager must exist after the
    // initialisation, because it is dereferenced below.
    ASSERT_NE(g_pCurrencyManageSpec, nullptr);
    CurrencyBalance b;
    b.gold = 100;
    b.goldTicket = 50;
    b.silver = 5000000000LL; // beyond 32 bits
    b.silverTicket = 0;
    g_pCurrencyManageSpec->SetCurrencyBalance(b);
    EXPECT_TRUE(HasEnoughCurrency(2, 80)); // gold alone covers it
    EXPECT_FALSE(HasEnoughCurrency(1, 101));
    // The comparison is inclusive: a price equal to the balance can be paid.
    EXPECT_TRUE(HasEnoughCurrency(2, 100));
    EXPECT_TRUE(HasEnoughCurrency(3, 4000000000LL));
    // Types 6 and 10 are refused even at a price of zero, so the answer depends on the type before
    // the amount.
    EXPECT_FALSE(HasEnoughCurrency(6, 0));
    EXPECT_FALSE(HasEnoughCurrency(10, 0));
    EXPECT_EQ(GetSilver(), 5000000000LL);
    FreeDataTemplate();
    EXPECT_FALSE(HasEnoughCurrency(1, 0)); // no data layer: nothing is affordable

    const std::uint8_t none[2] = {0, 0}, tickets[2] = {1, 1};
    const struct {
        std::int64_t amount;
        CurrencyType type;
        const std::uint8_t* prefs;
        int expected;
    } cases[] = {
        {40, 2, none, 1}, {40, 2, tickets, 2}, {80, 2, tickets, 1}, {150, 2, none, 0}, {40, 1, tickets, 1},
        {40, 4, none, 4}, {40, 4, tickets, 4}, {10, 3, none, 0},    {10, 7, none, 0},
    };
    // The choice works from the balance passed in, so it needs no data layer, which is already
    // released here. Of type 2, 40 goes to the tickets when preferred, 80 exceeds the 50 tickets
    // and falls back to gold, and 150 gives 0: gold and tickets are not added together. Type 1
    // ignores the ticket preference.
    CurrencyBalance pay;
    pay.gold = 100;
    pay.goldTicket = 50;
    pay.silverTicket = 60;
    for (const auto& c : cases)
        EXPECT_EQ(ChoosePaymentCurrency(c.amount, c.type, pay, c.prefs), c.expected)
            << c.amount << " type " << c.type << " prefs " << int(c.prefs[0]);
}

TEST_F(UtlTest, VendorSettingsAreReadAtEachUse) {
    TempFolder folder;
    SetVendorModuleFolder(folder.Path() + "/client/bin/");
    std::vector<std::string> opened;
    // The sink records addresses instead of opening a browser. It holds a reference to the local
    // vector, so it must be removed before this test returns.
    platform::SetShellOpenSink([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_EQ(GetCameraParam("DistSvrSel", 250), 250);
    EXPECT_EQ(GetCameraParam("DistCharSel", 280), 280);
    EXPECT_EQ(GetCameraParam("DistNormal", 250), 250);
    EXPECT_EQ(GetCameraParam("Speed", 40), 40);
    std::string update;
    // The update folder is the sibling of the module's bin folder, given without a trailing slash.
    EXPECT_EQ(GetUpdateFolder(update), folder.Path() + "/client/update");

    folder.Write("client/bin/OperatorSet.ini",
                 "[VendorSetting]\nChargeUrl=https://vendor.example/pay\nUseCstmGoldRateFMT=1\n"
                 "[Game_Camera_Param]\nSpeed=55\n");
    folder.Write("client/update/UseVendorCfg.ini", "[VendorSet]\nUseVendorCfg=0\n");
    // The camera value is taken from the operator's file although UseVendorCfg is 0; that switch
    // governs the gold rate format and the pages, as the next checks show.
    EXPECT_EQ(GetCameraParam("Speed", 40), 55);
    EXPECT_FALSE(UseCustomGoldRateFormat());
    OpenChargePage();
    // Only the file changes, with no reload call between, so a value cached from the first read
    // would fail the checks below.
    folder.Write("client/update/UseVendorCfg.ini", "[VendorSet]\nUseVendorCfg=1\n");
    EXPECT_TRUE(UseCustomGoldRateFormat());
    OpenChargePage();
    // The operator's file has no address for the account centre, so its charge page is opened,
    // ahead of the string table's own account address.
    OpenAccountCenterPage();
    OpenOfficialPage(); // no operator page: the table's, which is not a web address and is refused
    EXPECT_EQ(opened, (std::vector<std::string>{"https://pay.example/", "https://vendor.example/pay",
                                                "https://vendor.example/pay"}));

    // Both settings outlive the test: the sink would refer to a destroyed vector, and the module
    // folder to a temporary folder that is gone.
    platform::SetShellOpenSink(nullptr);
    SetVendorModuleFolder("");
}

// The constructor takes the sender before the event id, and the last argument moves to the front:
// 1, 2, 3 is held as 3, 1, 2. Code reading the fields must not assume the order of the call.
TEST(GuiEventTest, TripleIntEvent1016HoldsItsArgumentsRotated) {
    GuiTripleIntEvent1016 e(5, 1016, 1, 2, 3);
    EXPECT_EQ(e.eventId, 1016);
    EXPECT_EQ(e.senderId, 5);
    EXPECT_EQ(e.first, 3);
    EXPECT_EQ(e.second, 1);
    EXPECT_EQ(e.third, 2);
}

} // namespace
