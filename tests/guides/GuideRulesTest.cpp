// The guide book's rules without the HUD: who a guide is for and whether it pays, the history's range,
// which guides take the hint buttons and the surprise button, the surprise states, dates and the order a
// surprise tab opens in, VIP card days, the stacking of prompts and the bounded bulletin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "GuiInterfaces/guides/PnlPlacard.h"
#include "datalayer/GuideHistorySet.h"
#include "datalayer/GuideProgressEntry.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
#include "game/guides/GuideRules.h"
#include "hudlib/HelpCatalogFile.h"
#include "host/BitMessage.h"

namespace {

GuideTemplate Guide(std::int32_t id, std::int32_t kind, std::int32_t hint = 1, std::int32_t day = 0) {
    GuideTemplate t;
    t.id = id;
    t.kind = kind;
    t.showInHintList = hint;
    t.surpriseDay = day;
    return t;
}

GuideProgressEntry Entry(std::uint32_t id, std::int32_t finished, std::int32_t operated, std::int32_t taken) {
    GuideProgressEntry e;
    e.guideId = id;
    e.finished = finished;
    e.operated = operated;
    e.prizeTaken = taken;
    return e;
}

// The lookup captures `this`, so it must not outlive the object. Map nodes do not move, so a
// returned pointer survives later insertions.
struct Guides {
    std::map<std::uint32_t, GuideTemplate> templates;
    GuideTemplateLookup Lookup() const {
        return [this](std::uint32_t id) -> const GuideTemplate* {
            auto it = templates.find(id);
            return it == templates.end() ? nullptr : &it->second;
        };
    }
};

TEST(GuideRulesTest, RaceAndPrizeTests) {
    GuideTemplate t;
    t.raceFlags = {0, 1, 0, 0, 0, 1};
    // Races count from 1, the flags from 0: race 2 reads flag 1, race 6 flag 5. Races 0 and 7 fall
    // outside the six flags.
    for (auto [race, expected] : std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {6, true}, {7, false}})
        EXPECT_EQ(IsGuideForRace(&t, race), expected) << "race " << race;
    EXPECT_FALSE(IsGuideForRace(nullptr, 2));

    // Each field is set alone on a fresh template; -1 shows that these count as a reward even
    // below 0.
    const std::vector<std::pair<const char*, std::int32_t GuideTemplate::*>> fields = {
        {"gold", &GuideTemplate::gold},         {"gold ticket", &GuideTemplate::goldTicket},
        {"silver", &GuideTemplate::silver},     {"silver ticket", &GuideTemplate::silverTicket},
        {"experience", &GuideTemplate::experience}, {"honour", &GuideTemplate::honour},
        {"reputation id", &GuideTemplate::reputationId}, {"reputation", &GuideTemplate::reputationAmount}};
    EXPECT_FALSE(GuideHasRewards(&t));
    EXPECT_FALSE(GuideHasRewards(nullptr));
    for (const auto& [name, field] : fields) {
        GuideTemplate g;
        g.*field = -1;
        EXPECT_TRUE(GuideHasRewards(&g)) << name;
    }
    GuideTemplate item;
    // Only the last place is filled, so a check that stops at the first empty item would miss the
    // prize.
    item.prizeItemIds = {0, 0, 0, 20001};
    EXPECT_TRUE(GuideHasRewards(&item)) << "the fourth prize item";
    GuideTemplate title;
    title.title = -5;
    EXPECT_FALSE(GuideHasRewards(&title)) << "a title pays only above 0";
    title.title = 3;
    EXPECT_TRUE(GuideHasRewards(&title));
}

TEST(GuideRulesTest, HistoryHoldsIdsBelow2048Only) {
    GuideHistorySet history;
    // Ids 63 and 64 straddle a multiple of 64 and 65 stays unset, which shows up a misplaced bit.
    // 2048 must not wrap round to 0, which is set.
    for (std::uint32_t id : {0u, 63u, 64u, 2047u, 2048u, 5000u}) history.Set(id);
    for (auto [id, in] : std::vector<std::pair<std::uint32_t, bool>>{
             {0, true}, {63, true}, {64, true}, {65, false}, {2047, true}, {2048, false}, {5000, false}})
        EXPECT_EQ(IsGuideInHistory(history, id), in) << id;
}

TEST(GuideRulesTest, HintButtonsTakeAttentionSeekingGuidesOfTheirKinds) {
    Guides g;
    for (std::uint32_t id = 1; id <= 6; ++id) g.templates[id] = Guide(id, static_cast<std::int32_t>(id % 3));
    g.templates[7] = Guide(7, 3);
    g.templates[8] = Guide(8, 4);
    g.templates[9] = Guide(9, 0, 0); // not for the hint list
    std::vector<GuideProgressEntry> six;
    for (std::uint32_t id = 1; id <= 6; ++id) six.push_back(Entry(id, 0, 0, 0));
    auto none = [](std::uint32_t) { return false; };
    EXPECT_EQ(SelectHintGuides(six, g.Lookup(), none), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}))
        << "six qualify: the first five";

    struct Case {
        const char* name;
        GuideProgressEntry entry;
        bool finished;
        bool taken;
    };
    // An unfinished guide is taken while it is on the hint list and not yet viewed. A finished one
    // with its prize waiting is taken even when viewed or off the list. Once the prize is taken,
    // only an unviewed guide still qualifies. Surprises stay out even when unclaimed.
    const std::vector<Case> cases = {
        {"label guide", Entry(7, 0, 0, 0), false, false},
        {"surprise", Entry(8, 1, 0, 0), true, false},
        {"not for the hint list", Entry(9, 0, 0, 0), false, false},
        {"viewed, unfinished", Entry(1, 0, 1, 0), false, false},
        {"viewed, prize taken", Entry(1, 1, 1, 1), true, false},
        {"prize taken, not viewed", Entry(1, 1, 0, 1), true, true},
        {"finished, prize waits, viewed", Entry(1, 1, 1, 0), true, true},
        {"finished guide not for the hint list", Entry(9, 1, 0, 0), true, true},
        {"no template", Entry(77, 0, 0, 0), false, false},
    };
    for (const Case& c : cases) {
        const bool finished = c.finished;
        const auto taken = SelectHintGuides({c.entry}, g.Lookup(), [finished](std::uint32_t) { return finished; });
        EXPECT_EQ(!taken.empty(), c.taken) << c.name;
    }
}

TEST(GuideRulesTest, SurpriseButtonPrefersAFinishedUnclaimedSurprise) {
    Guides g;
    g.templates[41] = Guide(41, 4, 1, 1);
    g.templates[42] = Guide(42, 4, 1, 2);
    g.templates[43] = Guide(43, 4, 1, 2);
    g.templates[44] = Guide(44, 4, 0, 2); // not for the hint list
    g.templates[45] = Guide(45, 0, 1, 2); // not a surprise
    // Guides 44 and 45 come after 43 and share its day. As the last match wins, dropping either
    // filter would return one of them.
    const std::vector<GuideProgressEntry> today = {Entry(42, 0, 0, 0), Entry(43, 0, 0, 0), Entry(44, 0, 0, 0),
                                                   Entry(45, 0, 0, 0)};
    EXPECT_EQ(SelectSurpriseHint(today, g.Lookup(), 2), 43u) << "the last unfinished one of the day";
    EXPECT_EQ(SelectSurpriseHint(today, g.Lookup(), 3), 0u);
    std::vector<GuideProgressEntry> withClaimable = today;
    // Guide 41 is of day 1 while day 2 is asked for: a waiting prize counts past its own day.
    withClaimable.push_back(Entry(41, 1, 1, 0));
    EXPECT_EQ(SelectSurpriseHint(withClaimable, g.Lookup(), 2), 41u) << "a finished, unclaimed surprise wins";
    withClaimable.back().prizeTaken = 1;
    EXPECT_EQ(SelectSurpriseHint(withClaimable, g.Lookup(), 2), 43u) << "once claimed it no longer does";
}

TEST(GuideRulesTest, SurpriseStatesBucketsAndDates) {
    struct Case {
        bool finished, taken;
        std::int32_t day, current;
        int state;
    };
    // A waiting prize gives 0 on a past day too. Otherwise a past day gives 4, and the current day
    // 1 if claimed or 2 if unfinished. A prize taken from an unfinished guide contradicts itself
    // and yields -1, which is no bucket index.
    const std::vector<Case> cases = {
        {true, false, 1, 5, 0},  // claimable never expires
        {true, true, 5, 5, 1},   {true, true, 4, 5, 4}, // claimed on a past day: expired
        {false, false, 5, 5, 2}, // the current day is not past
        {false, false, 4, 5, 4}, {false, true, 5, 5, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurpriseTaskState(c.finished, c.taken, c.day, c.current), c.state)
            << c.finished << c.taken << " day " << c.day << " of " << c.current;

    const std::int64_t now = 1700481600000; // ms
    // The result is in seconds though `now` is in milliseconds. Day 1 lies two days before day 3:
    // 1700481600 - 172800 = 1700308800.
    EXPECT_EQ(SurpriseActiveTime(now, 3, 3), 1700481600);
    EXPECT_EQ(SurpriseActiveTime(now, 3, 1), 1700481600 - 2 * 86400);
    EXPECT_EQ(SurpriseActiveTime(now, 3, 0), SurpriseActiveTime(now, 3, 1)) << "day 0 counts as day 1";

    std::vector<std::vector<std::uint32_t>> buckets(5);
    EXPECT_EQ(FirstSurpriseToOpen(buckets), 0u);
    // Buckets are filled from the last choice to the first and never emptied, so each new one must
    // beat those before it: 40, 10, 30, 20, 1. The second id shows that the front of a bucket is
    // opened.
    for (auto [state, id] : std::vector<std::pair<int, std::uint32_t>>{{4, 40}, {1, 10}, {3, 30}, {2, 20}, {0, 1}}) {
        buckets[state] = {id, id + 1};
        EXPECT_EQ(FirstSurpriseToOpen(buckets), id) << "order 0, 2, 3, 1, 4: state " << state;
    }
}

TEST(GuideRulesTest, VipCardDaysCountFromTheStartDaysMidnight) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer. UTC puts midnight at the same second
    // on every machine.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    tzset();
    const std::int32_t day = 1700006400; // 2023-11-15 00:00 UTC
    struct Case {
        std::int32_t start, reference, term, days;
    };
    // Whole days count from midnight of the start day, and the current day counts as used. 23:00
    // to 01:00 is two hours but one day on: 30 - 1 - 1 = 28. After 40 days it is 30 - 40 - 1 =
    // -11, not held at 0.
    const std::vector<Case> cases = {
        {day + 23 * 3600, day + 25 * 3600, 30, 28}, // 23:00 to 01:00 the next day
        {day + 1 * 3600, day + 23 * 3600, 30, 29},  // the same day
        {day, day + 40 * 86400, 30, -11},           // past the term
    };
    for (const Case& c : cases) EXPECT_EQ(VipCardDaysLeft(c.start, c.reference, c.term), c.days) << c.reference;
    // A TZ that was not set is removed, not set empty, so later tests in the process do not stay
    // on UTC.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(GuideRulesTest, PromptsStackUpAndCloseGaps) {
    // Letters are prompts, upper case shown; index 0 is the lowest place.
    auto shown = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::vector<char> stack = {'A', 'B', 'C'};
    // With every prompt shown the lowest moves to the end and its new index, 2, is returned.
    EXPECT_EQ(TakeFreePromptSlot(stack, shown), 2u);
    EXPECT_EQ(stack, (std::vector<char>{'B', 'C', 'A'})) << "the oldest is reused at the top";
    stack = {'A', 'b', 'C'};
    EXPECT_EQ(TakeFreePromptSlot(stack, shown), 1u) << "a hidden prompt first";
    CompactPromptSlots(stack, shown);
    EXPECT_EQ(stack, (std::vector<char>{'A', 'C', 'b'})) << "the lowest stays, the highest moves down";
    stack = {'a', 'B', 'C'};
    CompactPromptSlots(stack, shown);
    EXPECT_EQ(stack, (std::vector<char>{'B', 'C', 'a'}));
    std::vector<char> empty;
    // An empty stack gives the largest size_t, which must be tested for before use as an index.
    EXPECT_EQ(TakeFreePromptSlot(empty, shown), static_cast<std::size_t>(-1));
}

TEST(GuideRulesTest, HelpTreeSkipsBadCatalogues) {
    // Kept are a, and d with its negative id. A non-numeric or too large id, a missing name or
    // another element drops that entry without ending the read.
    const auto catalogs = ReadHelpCatalogs(
        "<Root><Catalog name=\"a\" id=\"1\"/><Catalog name=\"b\" id=\"x\"/><Catalog id=\"3\"/>"
        "<Other name=\"o\" id=\"4\"/><Catalog name=\"c\" id=\"99999999999\"/><Catalog name=\"d\" id=\"-2\"/></Root>");
    ASSERT_EQ(catalogs.size(), 2u);
    EXPECT_EQ(catalogs[0].name, "a");
    EXPECT_EQ(catalogs[1].id, -2);
    for (const char* bad : {"", "<Root", "<Other><Catalog name=\"a\" id=\"1\"/></Other>"})
        EXPECT_TRUE(ReadHelpCatalogs(bad).empty()) << bad;
}

TEST(GuideRulesTest, BulletinIsBoundedOnACharacterBoundary) {
    struct Case {
        std::string text;
        std::size_t length;
    };
    const std::string han = "\xE5\x85\xAC"; // one three-byte character
    std::string cut(4095, 'a');
    cut += han; // the character would end past byte 4096
    // 4095 + 3 = 4098 is over the limit of 4096, and a plain cut would keep a lone lead byte, so
    // the whole character goes. 4093 + 3 = 4096 fits and just the z is lost.
    const std::vector<Case> cases = {
        {"short", 5},
        {std::string(5000, 'b'), 4096},
        {cut, 4095},
        {std::string(4093, 'a') + han + "z", 4096}, // ends exactly on a boundary
    };
    for (const Case& c : cases) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutText(c.text.c_str());
        engine::MessageReader* r = w->ToReader();
        const std::string read = PnlPlacard::ReadBulletin(*r);
        EXPECT_EQ(read.size(), c.length);
        EXPECT_EQ(read, c.text.substr(0, c.length));
        r->Release();
        w->Release();
    }
}

} // namespace
