// The partner window's rules that do not need a screen: talent spell values, talent slot numbers, the
// furnace's slot actions and requests, the commit of a talent arrangement, the experience bar, the log's
// goods and the friends list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "datalayer/PartnerTemplate.h"
#include "datalayer/TalentLevelTemplate.h"
#include "datalayer/TalentRecord.h"
#include "game/common/ListRowComparators.h"
#include "game/partner/FurnaceActions.h"
#include "game/partner/PartnerExpBar.h"
#include "game/partner/PartnerLogGoods.h"
#include "game/partner/TalentArrangement.h"
#include "game/partner/TalentSlotNumbers.h"
#include "game/partner/TalentSpellTable.h"

namespace {

// Tests the partner rules as plain functions on hand-made records, without a window or game data.
// Small builders make the inputs, and tables of cases hold the expected numbers. The talent part
// covers the sum of spell bonuses, the numbering of slots and the changes that a commit produces;
// the furnace part goes from slot state to action, cursor and request. TalentSpellTable keeps its
// result between calls, so its tests also depend on the order of calls.
constexpr std::uint32_t kLocal = 1234;
constexpr std::uint32_t kOther = 77;
constexpr std::int32_t kSpellKey = 6100;

// The spell key stands at index 1 of the kinds and the effect at index 0, so the index of a
// matching key is not the index of the effect. The 99s belong to parameter 0 and would show up in
// a sum that mixed the entries.
TalentLevelTemplate Level(std::int32_t talent, std::int32_t spellKey, int param, float add, float mul) {
    TalentLevelTemplate t;
    t.talentId = talent;
    t.level = 1;
    t.spellKinds = {0, spellKey, 0, 0, 0};
    t.effectParams = {param, 0, 0, 0, 0};
    t.effectAdds = {add, 99, 0, 0, 0};
    t.effectFactors = {mul, 99, 0, 0, 0};
    return t;
}

TalentRecord Talent(std::uint32_t owner, std::int32_t id, std::int32_t slot, std::int32_t bank = 0) {
    TalentRecord r;
    r.ownerId = owner;
    r.talentId = id;
    r.level = 1;
    r.slot = slot;
    r.bank = bank;
    return r;
}

class TalentSpellTableTest : public ::testing::Test {
protected:
    TalentSpellTable::LevelLookup Lookup() {
        // Counts its calls so that a test can tell a kept table from a rebuilt one. The result
        // points into the levels map, so it is valid only while the fixture lives.
        return [this](std::int32_t talent, std::int32_t level) -> const TalentLevelTemplate* {
            ++lookups;
            const auto it = levels.find(talent);
            return it != levels.end() && level == 1 ? &it->second : nullptr;
        };
    }
    std::map<std::int32_t, TalentLevelTemplate> levels{
        {1, Level(1, kSpellKey, 2, 10, 0.1f)},
        {2, Level(2, kSpellKey, 2, 5, 0.2f)},
        {3, Level(3, kSpellKey + 1, 2, 1000, 5)},
    };
    int lookups = 0;
};

TEST_F(TalentSpellTableTest, SumsPlacedTalentsOfTheLocalPlayerNamingTheKey) {
    struct Case {
        const char* what;
        std::vector<TalentRecord> talents;
        float expected;
    };
    // Adds and factors are summed apart, and the factors apply to the base value: talents 1 and 2
    // give 10 + 5 + 100 * (1 + 0.1 + 0.2) = 145. Slots 0, 12 and 26 count as placed, 27 and -1 do
    // not.
    const Case cases[] = {
        {"two talents on parameter 2", {Talent(kLocal, 1, 0), Talent(kLocal, 2, 12, 1)}, 145.0f},
        {"no talents", {}, 100.0f},
        {"a talent of another spell", {Talent(kLocal, 3, 0)}, 100.0f},
        {"not placed (slot 27, -1)", {Talent(kLocal, 1, 27), Talent(kLocal, 2, -1)}, 100.0f},
        {"another character's", {Talent(kOther, 1, 0), Talent(kLocal, 2, 26, 2)}, 5 + 100 * 1.2f},
        {"missing level template", {Talent(kLocal, 9, 0)}, 100.0f},
    };
    for (const Case& c : cases) {
        // Each case needs a new table, because a table is kept for its key and would carry over
        // the talents of the case before.
        TalentSpellTable table;
        EXPECT_FLOAT_EQ(table.Value(kSpellKey, 2, 100.0f, kLocal, c.talents, Lookup()), c.expected) << c.what;
        EXPECT_FLOAT_EQ(table.Value(kSpellKey, 3, 100.0f, kLocal, c.talents, Lookup()), 100.0f) << c.what;
    }
}

TEST_F(TalentSpellTableTest, RebuildsOnlyForAnotherKeyOrAfterInvalidate) {
    TalentSpellTable table;
    std::vector<TalentRecord> talents{Talent(kLocal, 1, 0)};
    EXPECT_FLOAT_EQ(table.Value(kSpellKey, 2, 100, kLocal, talents, Lookup()), 120);
    talents.push_back(Talent(kLocal, 2, 1));
    const int before = lookups;
    EXPECT_FLOAT_EQ(table.Value(kSpellKey, 2, 100, kLocal, talents, Lookup()), 120) << "same key: table kept";
    EXPECT_EQ(lookups, before);
    table.Invalidate();
    EXPECT_EQ(table.BuiltFor(), -1);
    EXPECT_FLOAT_EQ(table.Value(kSpellKey, 2, 100, kLocal, talents, Lookup()), 145);
    EXPECT_FLOAT_EQ(table.Value(kSpellKey + 1, 2, 100, kLocal, talents, Lookup()), 100) << "other key: rebuilt";
}

PartnerTemplate Maxima(int a, int b, int c) {
    PartnerTemplate t;
    t.maxSlotsA = a;
    t.maxSlotsB = b;
    t.maxSlotsC = c;
    return t;
}

TEST(TalentSlotNumbersTest, FollowTheTemplatesMaxima) {
    const PartnerTemplate full = Maxima(9, 12, 6), small = Maxima(3, 3, 2);
    // Widgets have fixed starts, 0, 9 and 21 for the three banks, while data numbers are packed by
    // the template's maxima. With maxima 3, 3 and 2, widget 11 is the third of bank 1 and gives 3
    // + 2 = 5, and widget 21 gives 3 + 3 + 0 = 6. With 9, 12 and 6 both numberings agree.
    const struct {
        const PartnerTemplate* tmpl;
        int widget, bank, data;
    } cases[] = {
        {&full, 0, 0, 0}, {&full, 8, 0, 8}, {&full, 9, 1, 9}, {&full, 20, 1, 20}, {&full, 21, 2, 21},
        {&full, 26, 2, 26}, {&small, 2, 0, 2}, {&small, 9, 1, 3}, {&small, 11, 1, 5}, {&small, 21, 2, 6},
        {&small, 22, 2, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TalentSlotNumbers::BankOfWidget(c.widget), c.bank) << c.widget;
        EXPECT_EQ(TalentSlotNumbers::WidgetToData(c.tmpl, c.widget), c.data) << c.widget;
        EXPECT_EQ(TalentSlotNumbers::DataToWidget(c.tmpl, c.bank, c.data), c.widget) << c.widget;
    }
    EXPECT_EQ(TalentSlotNumbers::WidgetToData(nullptr, 3), -1) << "no partner";
    EXPECT_EQ(TalentSlotNumbers::DataToWidget(nullptr, 0, 3), -1) << "no partner";
    EXPECT_EQ(TalentSlotNumbers::WidgetToData(&full, 27), -1);
    EXPECT_EQ(TalentSlotNumbers::WidgetToData(&full, -1), -1);
    EXPECT_EQ(TalentSlotNumbers::DataToWidget(&full, 1, -2), -1);
}

FurnaceSlot Slot(int slot, int state, int flags = 0) {
    return FurnaceSlot{slot, 20001, state, flags};
}

TEST(FurnaceActionsTest, SlotActionByStateAndFlags) {
    // Slot 1 has flags 6, that is 2 and 4, and gives action 3, while flag 4 alone on slot 3 gives
    // 4, so bit 2 goes first. Slots 5 and 6 have no flags and get their action from the state
    // alone.
    const std::vector<FurnaceSlot> furnace{Slot(0, 0),    Slot(1, 2, 6), Slot(2, 2, 1), Slot(3, 1, 4),
                                           Slot(4, 3, 0), Slot(5, 4),    Slot(6, 5),    Slot(7, 4)};
    const struct {
        int slot, opened, action;
    } cases[] = {
        {0, 8, 5}, {1, 8, 3}, {2, 8, 2}, {3, 8, 4}, {4, 8, 5}, {5, 8, 0}, {6, 8, 1},
        {7, 7, 5}, // not below the opened count
        {9, 12, 5}, // no entry
    };
    for (const auto& c : cases)
        EXPECT_EQ(FurnaceActions::SlotAction(&furnace, c.slot, c.opened), c.action) << c.slot;
    EXPECT_EQ(FurnaceActions::SlotAction(nullptr, 0, 8), 5);
    // The default matches the lowest action among the open slots: with 8 open, slot 5 gives 0;
    // with 5 open the actions are 5, 3, 2, 4 and 5, so 2 remains; with none open it is 5.
    EXPECT_EQ(FurnaceActions::DefaultAction(&furnace, 8), 0);
    EXPECT_EQ(FurnaceActions::DefaultAction(&furnace, 5), 2) << "the finished slot 5 is not open";
    EXPECT_EQ(FurnaceActions::DefaultAction(&furnace, 0), 5);
}

TEST(FurnaceActionsTest, ClickSendsTheCurrentCursorsOperation) {
    using R = FurnaceActions::Request;
    // Cursor 27 depends on the owner: operation 3 for one's own furnace, 6 for a friend's. Cursors
    // 29 to 31 share operation 4 and differ in the argument, and -1 stands for a cursor with no
    // request.
    const struct {
        int cursor;
        bool own;
        R expected;
    } cases[] = {
        {27, true, {3, 0}}, {27, false, {6, 0}}, {28, true, {2, 0}}, {29, true, {4, 0}},
        {30, false, {4, 1}}, {31, true, {4, 2}}, {1, true, {-1, 0}}, {32, true, {-1, 0}},
    };
    for (const auto& c : cases) {
        const R r = FurnaceActions::RequestForCursor(c.cursor, c.own);
        EXPECT_EQ(std::make_pair(r.operation, r.argument), std::make_pair(c.expected.operation, c.expected.argument))
            << c.cursor << (c.own ? " own" : " friend");
    }
    for (int a = 0; a <= 4; ++a) EXPECT_EQ(FurnaceActions::CursorOf(a), 27 + a);
    EXPECT_EQ(FurnaceActions::CursorOf(5), 1);
}

TEST(FurnaceActionsTest, RefiningStateForTheFriendsList) {
    // The furnace named both holds a state 4 slot and a flagged one and gives 1, not 2, so the
    // flagged slot goes first. It does so even with false as the second argument, which turns the
    // result for a state 4 slot alone into 0.
    const std::vector<FurnaceSlot> finished{Slot(0, 4)}, careful{Slot(0, 2, 2)}, both{Slot(0, 4), Slot(1, 1, 1)},
        calm{Slot(0, 2, 0), Slot(1, 5)};
    EXPECT_EQ(FurnaceActions::RefiningState(nullptr, true), 0);
    EXPECT_EQ(FurnaceActions::RefiningState(&finished, true), 2);
    EXPECT_EQ(FurnaceActions::RefiningState(&finished, false), 0) << "a friend's furnace not marked";
    EXPECT_EQ(FurnaceActions::RefiningState(&careful, true), 1);
    EXPECT_EQ(FurnaceActions::RefiningState(&both, false), 1);
    EXPECT_EQ(FurnaceActions::RefiningState(&calm, true), 0);
}

TEST(TalentArrangementTest, ChangesForRemovalMoveAndOtherBanks) {
    const PartnerTemplate tmpl = Maxima(9, 12, 6);
    TalentArrangement::Widget widgets[27];
    for (int i = 0; i < 27; ++i) widgets[i] = {true, true, 0};
    // Records: talent 5 in bank C widget 22 (data 22), talent 7 in bank B widget 9, talent 8 in data slot 3
    // but of bank C (another bank's record), an unplaced one and another character's.
    const std::vector<TalentRecord> talents{Talent(kLocal, 5, 22, 2), Talent(kLocal, 7, 9, 1),
                                            Talent(kLocal, 8, 3, 2), Talent(kLocal, 11, -1, 0),
                                            Talent(kOther, 12, 4, 0)};
    widgets[9].shownTalent = 0;  // talent 7 moved ...
    widgets[10].shownTalent = 7; // ... from widget 9 to widget 10
    widgets[22].shownTalent = 0; // talent 5 removed
    widgets[3].shownTalent = 6;  // the bank C record on slot 3 is not this bank's: kept
    widgets[4].shownTalent = 12; // another character's record does not count: a new placement
    widgets[5] = {false, true, 9}; // hidden
    widgets[6] = {true, false, 9}; // not open
    // Bank, slot and talent, in widget order, with talent 0 for a removal. A move has no form of
    // its own: talent 7 appears as a removal on 9 and a placement on 10.
    const std::vector<TalentChange> expected{{0, 4, 12}, {1, 9, 0}, {1, 10, 7}, {2, 22, 0}};
    EXPECT_EQ(TalentArrangement::Changes(widgets, &tmpl, kLocal, talents), expected);
    EXPECT_TRUE(TalentArrangement::Changes(widgets, nullptr, kLocal, talents).empty());
}

TEST(TalentArrangementTest, BuffsRefuseTheCommitInOrder) {
    // The pairs show the order of the checks: 10 wins over 112, 109 over 111 and 114 over 112,
    // although the winner comes later in the list. 7 and 113 do not block.
    const struct {
        std::vector<std::int32_t> kinds;
        int error;
    } cases[] = {
        {{}, 0},         {{114}, 17334},     {{10}, 17329},      {{109}, 17331},  {{110}, 17332},
        {{111}, 17330},  {{112}, 17333},     {{112, 10}, 17329}, {{111, 109}, 17331}, {{112, 114}, 17334},
        {{7, 113}, 0},
    };
    for (const auto& c : cases) {
        const auto has = [&](std::int32_t k) { return std::count(c.kinds.begin(), c.kinds.end(), k) > 0; };
        EXPECT_EQ(TalentArrangement::BlockingBuffError(has), c.error) << c.kinds.size();
    }
}

TEST(PartnerExpBarTest, SpanOfTheLevel) {
    // range is cur - prev and pos is exp - prev: 150 - 100 = 50 out of 200 - 100 = 100, or 50%.
    // The third row needs 64 bits, as 4000000000 does not fit a signed 32-bit number. When cur is
    // not above prev, all three results are 0, so nothing is divided by zero.
    const struct {
        std::int64_t exp, cur, prev, range, pos;
        double percent;
    } cases[] = {
        {150, 200, 100, 100, 50, 50.0},
        {30, 120, 0, 120, 30, 25.0},                    // level 0: prev 0
        {5000000000LL, 8000000000LL, 4000000000LL, 4000000000LL, 1000000000LL, 25.0},
        {150, 100, 100, 0, 0, 0.0},                     // a level row not above the previous: empty
        {150, 90, 100, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        const PartnerExpBar bar = PartnerExpBar::Make(c.exp, c.cur, c.prev);
        EXPECT_EQ(bar.range, c.range);
        EXPECT_EQ(bar.position, c.pos);
        EXPECT_DOUBLE_EQ(bar.percent, c.percent);
    }
}

TEST(PartnerLogGoodsTest, EntriesOfSevenFieldsOnly) {
    // The third entry has seven pieces, counting the empty ones after the last commas: 9, 10, an
    // empty one, 1 and three more empty. Product, naza and experience come first, then the counts.
    const auto entries = PartnerLogGoods::Parse("5,0,0,2,0,0,0;1,2,3,4,5,6;9,10,,1,,,;x");
    ASSERT_EQ(entries.size(), 2u) << "the 6-field entry and the single field are skipped";
    EXPECT_EQ(entries[0].productId, 5);
    EXPECT_EQ(entries[0].naza, 0);
    EXPECT_EQ(entries[0].counts[0], 2);
    EXPECT_EQ(entries[1].productId, 9);
    EXPECT_EQ(entries[1].naza, 10);
    EXPECT_EQ(entries[1].experience, 0) << "empty pieces are kept and read as 0";
    EXPECT_EQ(entries[1].counts[0], 1);
    EXPECT_TRUE(PartnerLogGoods::Parse("").empty());
}

TEST(PartnerLogGoodsTest, SeparatorOnlyBetweenNeighbouringPieces) {
    // A separator is written only if two pieces next to each other both have text. N10 and I1 have
    // an empty piece between them and run together, while I3 and I4 are neighbours and get a
    // comma.
    const struct {
        std::vector<std::string> pieces;
        const char* joined;
    } cases[] = {
        {{"N10", "", "I1", "", "", ""}, "N10I1"},
        {{"N10", "E5", "I1", "", "", ""}, "N10,E5,I1"},
        {{"", "", "I1", "", "", ""}, "I1"},
        {{"", "", "", "", "", ""}, ""},
        {{"N", "E", "", "", "I3", "I4"}, "N,EI3,I4"},
    };
    for (const auto& c : cases) EXPECT_EQ(PartnerLogGoods::Join(c.pieces, ","), c.joined);
}

TEST(PartnerFriendOrderTest, LevelDescendingThenNameUnknownLast) {
    // "李" sorts before "张" by GBK bytes (pinyin); level 0x80000000 is high when unsigned.
    std::vector<PartnerFriendSortKey> keys{
        {true, 10, "张三"}, {false, 50, "无伙伴"}, {true, 20, "张三"}, {true, 10, "李四"},
        {true, 0x80000000u, "高"}, {true, 99, ""}, {true, 10, "阿明"},
    };
    std::stable_sort(keys.begin(), keys.end(), PartnerFriendBefore);
    std::vector<std::string> names;
    for (const auto& k : keys) names.push_back(k.name);
    // The key with level 99 and an empty name ends up among the unknown ones, so an empty name
    // counts as unknown too. Those two compare equal, and stable_sort keeps them in input order.
    EXPECT_EQ(names, (std::vector<std::string>{"高", "张三", "阿明", "李四", "张三", "无伙伴", ""}));
    EXPECT_FALSE(PartnerFriendBefore(keys[5], keys[6]));
    EXPECT_FALSE(PartnerFriendBefore(keys[6], keys[5])) << "unknown entries are equal among themselves";
}

} // namespace
