// The gang challenge dialog and its panels: the request once per login, the group tree and its bars, the
// recent list (newest first, ten achievements at most), a recent row opening its group, the rows' layout
// when expanded, expansion kept across refreshes of one kind, surplus rows going back to the pool, and the
// progress records taken in from message 681.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "GuiInterfaces/gang/DlgGangAchievement_Item.h"
#include "GuiInterfaces/gang/DlgGangAchievement_Lately.h"
#include "GuiInterfaces/gang/DlgGangAchievement_View.h"
#include "GuiInterfaces/gang/DlgGuildChallenge.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuildChallengeSpec.h"
#include "game/common/utlCurrency.h"
#include "game/gang/GuildChallengeRules.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"

namespace {

using gangtest::GangFixture;
using gangtest::ToServer;

// One entry of message 681 as PutRecords writes it. In this sample kind 1 marks the daily
// challenges and kind 5 the achievements; state 1 is done and 0 open, while state 2 keeps an entry
// out of the bars' counts.
struct Record {
    std::int32_t id;
    std::uint32_t time;
    std::uint8_t kind;
    std::uint8_t state;
    // Pairs of a done flag and the progress value. There may be fewer than four, and PutRecords
    // fills up the rest.
    std::vector<std::pair<std::uint8_t, std::int32_t>> checkPoints;
};

// Writes a 16-bit count and then records of one fixed size: 32 + 32 + 8 + 8 bits and four check
// points of 40 bits, 240 bits in all.
void PutRecords(engine::MessageWriter& w, const std::vector<Record>& records) {
    w.PutBits(static_cast<std::uint32_t>(records.size()), 16);
    for (const Record& r : records) {
        w.PutBits(static_cast<std::uint32_t>(r.id), 32);
        w.PutBits(r.time, 32);
        w.PutBits(r.kind, 8);
        w.PutBits(r.state, 8);
        for (std::size_t k = 0; k < 4; ++k) {
            // Missing check points go out as zero pairs. Without them a record would be shorter
            // than the rest, and the fields of the next one would be read from the wrong place.
            const auto c = k < r.checkPoints.size() ? r.checkPoints[k] : std::make_pair(std::uint8_t{0}, 0);
            w.PutBits(c.first, 8);
            w.PutBits(static_cast<std::uint32_t>(c.second), 32);
        }
    }
}

constexpr std::uint32_t kDec13Noon = 1797163200; // 2026-12-13 12:00 UTC
// 09:30 UTC on the same day, so 102 sorts behind 201 although both were done on one date.
constexpr std::uint32_t kDec13Morning = 1797154200;
constexpr std::uint32_t kDec12Noon = 1797076800;

// The sample's daily challenges: three done, three open, one not counted.
const std::vector<Record> kDaily = {{201, kDec13Noon, 1, 1, {{1, 60}, {1, 100}}},
                                    {102, kDec13Morning, 1, 1, {{1, 20}}},
                                    {401, kDec12Noon, 1, 1, {{1, 50}}},
                                    {301, 0, 1, 0, {{1, 100}, {0, 150}, {0, 4}}},
                                    {601, 0, 1, 0, {{0, 6500}}},
                                    {602, 0, 1, 2, {}},
                                    {203, 0, 1, 0, {{0, 3}}},
                                    {101, 1796126400, 5, 1, {}},
                                    {302, 1796904000, 5, 1, {}},
                                    {901, 1795176000, 5, 1, {}}};

// Drives the dialog and its two panels through their global pointers, feeds them messages 552 and
// 681, and reads the results back from the widgets.
class GuildChallengeTest : public GangFixture {
protected:
    void SetUp() override {
        // The expected completion date is a local date, so the zone is fixed before the fixture
        // starts; tzset makes the C library take the new value.
        setenv("TZ", "UTC", 1);
        tzset();
        GangFixture::SetUp();
        // A fatal failure in SetUp skips the test body, so the tests may use the three pointers
        // unchecked.
        ASSERT_NE(g_pDlgGuildChallenge, nullptr);
        ASSERT_NE(g_pDlgGangAchievement_Lately, nullptr);
        ASSERT_NE(g_pDlgGangAchievement_View, nullptr);
    }
    static DlgGuildChallenge* Dlg() { return g_pDlgGuildChallenge; }
    static DlgGangAchievement_Lately* Lately() { return g_pDlgGangAchievement_Lately; }
    static DlgGangAchievement_View* View() { return g_pDlgGangAchievement_View; }

    // The own gang with its achievement count and points; without `inGang` the gang is lost.
    void SendGang(bool inGang = true) {
        Deliver(552, [&](engine::MessageWriter& w) {
            // The first byte tells whether there is a gang. For a lost gang the message ends right
            // after it.
            w.PutBits(inGang ? 1 : 0, 8);
            if (!inGang) return;
            w.PutBits(gangtest::kGangId, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {4u, 2500000u, 860u, 12u}) w.PutBits(v, 32);
            w.PutText("");
            // The last two values are the ones the labels show later: 7 achievements and 1260
            // points.
            for (std::uint32_t v : {3u, 7u, 1260u}) w.PutBits(v, 32);
        });
    }
    // Each call replaces the whole list: a record left out of the next call is gone from the bars
    // and rows, which several tests use to take a challenge away.
    void SendChallenges(const std::vector<Record>& records) {
        Deliver(681, [&](engine::MessageWriter& w) { PutRecords(w, records); });
    }
    // Counts the messages sent since position `from` that equal a bare 682 byte for byte, so a 682
    // with a payload would not count.
    std::size_t Requests(std::size_t from) const {
        std::size_t n = 0;
        for (const auto& bytes : SentBytes(from)) n += bytes == ToServer(682) ? 1 : 0;
        return n;
    }
    void ChooseKind(int kind) {
        CHUDRadioButton* radio = Dlg()->GetKindRadio(kind);
        // The radio is set before the event goes out, so a handler that looks at the radio finds
        // the new choice.
        radio->SetCheck(1);
        Check(radio);
    }
    // Acts as a press on a row: selects its first cell, then fires RowPressed with that cell as
    // the item. A missing row ends only this helper, not the calling test.
    static void PressRow(CHUDListView* list, int row) {
        CHUDListViewItem* head = list->GetCell(row, 0);
        ASSERT_NE(head, nullptr);
        list->SetSelectedRow(head);
        CHUDItemEventArgs args(list, list->GetID(), HUDEvent::RowPressed);
        args.item = head;
        list->FireEvent(HUDEvent::RowPressed, args);
    }
    // The titles of the rows that show (a row shrunk to nothing is left out).
    static std::vector<std::wstring> Titles(const GangAchievementRowPool& pool) {
        std::vector<std::wstring> out;
        // Keeps the pool's order, which the tests compare as the order on screen. Height decides,
        // because a recent row without a challenge stays among the used ones at size zero.
        for (const DlgGangAchievement_Item* row : pool.GetUsed())
            if (row->GetSize().height > 0) out.push_back(row->GetTitleLabel()->GetCaption());
        return out;
    }
    // One "done/counted" text for each bar, in the order of the root groups.
    std::vector<std::wstring> BarCaptions() const {
        std::vector<std::wstring> out;
        for (int i = 0; i < DlgGuildChallenge::kBarCount; ++i) out.push_back(Dlg()->GetBar(i)->GetCaption());
        return out;
    }
    // Expected amounts are formatted by FormatMoney itself, so the checks cover the amount and the
    // text around it and do not depend on how money is written.
    static CHUDString Money(std::int64_t amount) {
        CHUDString text;
        return FormatMoney(text, amount, false, kCurrencyUnknown);
    }
    // A row panel of its own on the dialog, for the layout checks.
    DlgGangAchievement_Item* NewRow() {
        DlgGangAchievement_Item* row = CreateGangAchievementItemPanel("DlgGangAchievement_Item.xml", Dlg());
        // ASSERT cannot be used in a function that returns a value, so callers must check the
        // pointer themselves before using it.
        EXPECT_NE(row, nullptr);
        return row;
    }
};

// The request count runs on from one mark: 1 after showing twice, 2 after a new login, 3 after the
// gang was lost and regained. Both the login and the loss allow the next request.
TEST_F(GuildChallengeTest, TheRequestGoesOutOncePerLoginAndLosingTheGangHidesTheDialog) {
    SendGang();
    const std::size_t from = SentSize();
    Dlg()->Show(1);
    Dlg()->Show(0);
    Dlg()->Show(1);
    EXPECT_EQ(Requests(from), 1u);
    Login();
    // Hidden first, so that the following Show is a real change from hidden to shown.
    Dlg()->Show(0);
    Dlg()->Show(1);
    EXPECT_EQ(Requests(from), 2u);
    SendChallenges(kDaily);
    // The list must hold something here, or the check that it is empty after the loss would prove
    // nothing.
    ASSERT_FALSE(g_pGuildChallengeSpec->GetChallengeList().empty());
    SendGang(false);
    EXPECT_FALSE(Dlg()->IsVisible());
    EXPECT_TRUE(g_pGuildChallengeSpec->GetChallengeList().empty());
    SendGang();
    Dlg()->Show(1);
    EXPECT_EQ(Requests(from), 3u);
}

TEST_F(GuildChallengeTest, TheGangPagesAchievementButtonShowsAndHidesTheDialog) {
    SendGang();
    CHUDWindow* button = g_pDlgSociality->FindWindowByName("DlgSocial_Gang_BtnAchievement");
    ASSERT_NE(button, nullptr);
    Click(button);
    EXPECT_TRUE(Dlg()->IsVisible());
    Click(button);
    EXPECT_FALSE(Dlg()->IsVisible());
}

// The tree and the bar labels are checked before this test delivers any message, so they cannot
// depend on the gang or its records.
TEST_F(GuildChallengeTest, TheTreeTakesTheGroupsAndTheBarsCountTheChosenKind) {
    CHUDTreeView* tree = Dlg()->GetTree();
    ASSERT_EQ(tree->GetItemCount(), 6);
    EXPECT_EQ(tree->GetChildItemCount(tree->GetItem(0)), 2);
    // Item data is the group id: the second child of the second root is group 22.
    EXPECT_EQ(tree->GetChildItem(tree->GetItem(1), 1)->GetData(), 22);
    const std::vector<std::wstring> names = {L"综合", L"任务", L"战斗", L"副本", L"声望", L"商业"};
    for (int i = 0; i < DlgGuildChallenge::kBarCount; ++i) {
        EXPECT_EQ(Dlg()->GetBarLabel(i)->GetCaption(), names[static_cast<std::size_t>(i)]);
        // Each bar carries the id of its root group, here 1 to 6 in tree order.
        EXPECT_EQ(Dlg()->GetBar(i)->GetWindowData(), i + 1);
    }

    SendGang();
    SendChallenges(kDaily);
    Dlg()->Show(1);
    // Traced by bar: 102 gives 1/1; 201 done and 203 open give 1/2; 301 gives 0/1; 401 gives 1/1;
    // the fifth has no record; 601 gives 0/1, as 602 with state 2 is left out.
    EXPECT_EQ(BarCaptions(), (std::vector<std::wstring>{L"1/1", L"1/2", L"0/1", L"1/1", L"0/0", L"0/1"}));
    int low = 0, high = 0;
    // The bar's range and progress must agree with its caption 1/2.
    Dlg()->GetBar(1)->GetProgressRange(low, high);
    EXPECT_EQ(high, 2);
    EXPECT_EQ(Dlg()->GetBar(1)->GetProgress(), 1);
    EXPECT_EQ(Dlg()->GetPointLabel()->GetCaption(), L"成就点数：1260");
    EXPECT_EQ(Dlg()->GetCountLabel()->GetCaption(), L"已获成就：7");

    ChooseKind(5);
    EXPECT_EQ(Dlg()->GetKind(), 5);
    // Only the kind 5 records count now: 302 fills the third bar, 101 and 901 share the first.
    EXPECT_EQ(BarCaptions(), (std::vector<std::wstring>{L"2/2", L"0/0", L"1/1", L"0/0", L"0/0", L"0/0"}));
    // A record without a template counts nowhere.
    SendChallenges({{9999, 1, 5, 1, {}}, {101, 1, 5, 1, {}}});
    // Only 101 remains: 9999 adds to neither number, and 302 and 901 went with the old list.
    EXPECT_EQ(BarCaptions(), (std::vector<std::wstring>{L"1/1", L"0/0", L"0/0", L"0/0", L"0/0", L"0/0"}));
}

// Checks PlanChallengeTree alone, without dialogs. `roots` has one flag per group in list order;
// `barGroups` has one entry per bar, with 0 for a bar that stays unused.
TEST(GuildChallengeTreePlan, RootsAreGroupsWithoutAnEarlierParentAndTheBarsTakeTheFirstSix) {
    auto group = [](std::int32_t id, std::int32_t parent) { return GuildChallengeGroup{id, parent, ""}; };
    const struct {
        // In the second case 11 comes before its parent 1 and so becomes a root, while 12 comes
        // after it and does not. In the third both parents are absent, so both are roots, but id 0
        // is passed over and 3 takes the first bar.
        const char* name;
        std::vector<GuildChallengeGroup> groups;
        std::vector<bool> roots;
        std::vector<std::int32_t> bars;
    } cases[] = {
        {"fewer than six roots", {group(1, 0), group(11, 1), group(2, 0)}, {true, false, true}, {1, 2, 0, 0, 0, 0}},
        {"a child before its parent is a root", {group(11, 1), group(1, 0), group(12, 1)}, {true, true, false},
         {11, 1, 0, 0, 0, 0}},
        {"a root with id 0 takes no bar", {group(0, 5), group(3, 9)}, {true, true}, {3, 0, 0, 0, 0, 0}},
        {"the seventh root gets none",
         {group(1, 0), group(2, 0), group(3, 0), group(4, 0), group(5, 0), group(6, 0), group(7, 0)},
         {true, true, true, true, true, true, true},
         {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases) {
        std::vector<const GuildChallengeGroup*> list;
        // The plan takes pointers, which lead into the case table and stay valid for the whole
        // loop.
        for (const GuildChallengeGroup& g : c.groups) list.push_back(&g);
        const ChallengeTreePlan plan = PlanChallengeTree(list, 6);
        EXPECT_EQ(plan.roots, c.roots) << c.name;
        EXPECT_EQ(plan.barGroups, c.bars) << c.name;
    }
}

TEST_F(GuildChallengeTest, TheRecentListShowsTheDoneOnesNewestFirstAndTenAchievementsAtMost) {
    SendGang();
    SendChallenges(kDaily);
    Dlg()->Show(1);
    EXPECT_TRUE(Lately()->IsVisible());
    EXPECT_FALSE(View()->IsVisible());
    // 201 at noon, 102 at 09:30 and 401 from the day before; the open and state 2 records do not
    // appear.
    EXPECT_EQ(Titles(Lately()->GetPool()), (std::vector<std::wstring>{L"勤勉之师", L"人丁兴旺", L"破阵而出"}));

    // Twelve achievements done and a newer one without a template: the ten newest with a template.
    std::vector<Record> achievements = {{9999, 5000, 5, 1, {}}};
    const std::int32_t ids[] = {101, 302, 901};
    // Times run from 100 to 111 in rising order, so newest first needs real sorting. The three ids
    // repeat, and every record still gets its own row; 9999 at time 5000 would lead if it were not
    // dropped.
    for (std::uint32_t i = 0; i < 12; ++i) achievements.push_back({ids[i % 3], 100 + i, 5, 1, {}});
    SendChallenges(achievements);
    ChooseKind(5);
    const std::vector<std::wstring> shown = Titles(Lately()->GetPool());
    // Fatal, because front() on an empty vector would be undefined.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), L"初露锋芒"); // time 111: id 901
    ChooseKind(2);
    EXPECT_TRUE(Titles(Lately()->GetPool()).empty());
    // A change of kind leaves no rows at all in the list, not even shrunk ones.
    EXPECT_EQ(Lately()->GetList()->GetRowCount(), 0);
}

TEST_F(GuildChallengeTest, ARowLaysOutItsCheckPointsPrizesAndDate) {
    const CDataTemplate& data = *g_pDataTemplate;
    // Template 301: three check points, three prize items, four personal prizes; 901 has none of them.
    const struct {
        std::int32_t id;
        // For 301 this is 66 + 66 + 22 + 40 + 88 = 282. 901 adds just the one 22 line to the
        // collapsed height, which makes 88.
        int expanded;
    } heights[] = {{301, 66 + 3 * 22 + 22 + 40 + 4 * 22}, {901, 66 + 22}};
    for (const auto& h : heights) {
        DlgGangAchievement_Item* row = NewRow();
        ASSERT_NE(row, nullptr);
        GuildChallengeProgress open;
        // Only the id is set, so the challenge counts as open: the cover shows and the date does
        // not.
        open.challengeId = h.id;
        row->SetChallenge(*data.GetGuildChallengeTemplate(h.id), open, false);
        EXPECT_EQ(row->GetSize().height, 66) << h.id;
        EXPECT_FALSE(row->IsExpanded());
        // The expanded height is already known while the row is collapsed.
        EXPECT_EQ(row->GetExpandedHeight(), h.expanded) << h.id;
        row->ToggleExpanded();
        EXPECT_EQ(row->GetSize(), HUD_SIZE(456, h.expanded)) << h.id;
        EXPECT_TRUE(row->GetCover()->IsVisible());
        EXPECT_FALSE(row->GetDateLabel()->IsVisible());
    }

    DlgGangAchievement_Item* row = NewRow();
    ASSERT_NE(row, nullptr);
    GuildChallengeProgress done;
    done.challengeId = 301;
    done.state = 1;
    done.completionTime = kDec13Noon;
    done.checkPoints[0] = {1, 100};
    // Left open at 150 although the challenge is done: the box follows the check point's own flag,
    // not the challenge's state.
    done.checkPoints[1] = {0, 150};
    row->SetChallenge(*data.GetGuildChallengeTemplate(301), done, false);
    EXPECT_EQ(row->GetDateLabel()->GetCaption(), L"2026年12月13日完成");
    EXPECT_FALSE(row->GetCover()->IsVisible());
    EXPECT_EQ(row->GetDevotionLabel()->GetCaption(), L"贡献+60");
    EXPECT_EQ(row->GetMoneyLabel()->GetCaption(), L"资金+" + Money(300000));
    EXPECT_EQ(row->GetCheckPointBar(1)->GetCaption(), L"击败敌人150/200");
    EXPECT_EQ(row->GetCheckPointBox(0)->GetCheck(), 1);
    EXPECT_EQ(row->GetCheckPointBox(1)->GetCheck(), 0);
    EXPECT_FALSE(row->GetCheckPointBar(3)->IsVisible());
    // Check points lie 22 apart below the collapsed part, so the third starts at 110.
    EXPECT_EQ(row->GetCheckPointBar(2)->GetPos().y, 66 + 2 * 22);
    EXPECT_EQ(row->GetPrizeSlot(0)->GetPos().y, 66 + 3 * 22 + 22);
    EXPECT_TRUE(row->GetPrizeSlot(2)->IsVisible());
    EXPECT_FALSE(row->GetPrizeSlot(3)->IsVisible());
    // The last prize line starts at 260 and is 22 high, which ends exactly at the expanded height
    // of 282.
    EXPECT_EQ(row->GetPersonalPrizeLabel(3)->GetPos(), HUD_POSITION(24, 66 + 3 * 22 + 22 + 40 + 3 * 22));

    // Money check points show amounts of money.
    GuildChallengeProgress trade;
    trade.challengeId = 601;
    trade.checkPoints[0] = {0, 6500};
    // The same panel takes another challenge, so whatever 301 made visible and 601 does not need
    // has to be hidden again, such as the prize slots.
    row->SetChallenge(*data.GetGuildChallengeTemplate(601), trade, false);
    EXPECT_EQ(row->GetCheckPointBar(0)->GetCaption(), L"跑商获利" + Money(6500) + L"/" + Money(10000));
    EXPECT_FALSE(row->GetPrizeSlot(0)->IsVisible());
}

TEST_F(GuildChallengeTest, ARecentRowOpensItsGroupWithTheSameChallengeExpanded) {
    SendGang();
    SendChallenges(kDaily);
    Dlg()->Show(1);
    PressRow(Lately()->GetList(), 0); // 勤勉之师, group 21
    EXPECT_EQ(Dlg()->GetSelectedGroup(), 21);
    EXPECT_TRUE(View()->IsVisible());
    EXPECT_FALSE(Lately()->IsVisible());
    ASSERT_NE(Dlg()->GetTree()->GetSelectedItem(), nullptr);
    // The tree's selection has to follow the group although the press came from the recent list.
    EXPECT_EQ(Dlg()->GetTree()->GetSelectedItem()->GetData(), 21);
    // Done ones first, then the open ones.
    EXPECT_EQ(Titles(View()->GetPool()), (std::vector<std::wstring>{L"勤勉之师", L"日行一善"}));
    EXPECT_TRUE(View()->GetPool().GetUsed()[0]->IsExpanded());
    EXPECT_FALSE(View()->GetPool().GetUsed()[1]->IsExpanded());

    // In the group view a press on a row toggles it, so the row opened from the recent list
    // closes.
    PressRow(View()->GetList(), 0);
    EXPECT_FALSE(View()->GetPool().GetUsed()[0]->IsExpanded());
    ChooseKind(1);
    // Choosing a kind resets the group to 0 even when that kind was already the one shown.
    EXPECT_EQ(Dlg()->GetSelectedGroup(), 0);
    EXPECT_TRUE(Lately()->IsVisible());

    // A group the tree does not show leaves the page as it is.
    Dlg()->SelectGroup(77);
    EXPECT_EQ(Dlg()->GetSelectedGroup(), 0);
}

TEST_F(GuildChallengeTest, RefreshingOneKindKeepsExpandedRowsAndSurplusRowsGoBackToThePool) {
    SendGang();
    SendChallenges(kDaily);
    Dlg()->Show(1);
    Dlg()->SelectGroup(21);
    // A reference to the live pool, so the later checks see its state after every message.
    const GangAchievementRowPool& pool = View()->GetPool();
    ASSERT_EQ(pool.GetUsed().size(), 2u);
    PressRow(View()->GetList(), 1);
    ASSERT_TRUE(pool.GetUsed()[1]->IsExpanded());
    // The same records again count as a refresh, and the row opened above must stay open.
    SendChallenges(kDaily);
    EXPECT_TRUE(pool.GetUsed()[1]->IsExpanded());

    // One challenge of the group left: the other row leaves the list and its panel is free again.
    std::vector<Record> fewer = kDaily;
    // Erased by position, so a change in the order of kDaily has to be followed here.
    fewer.erase(fewer.begin() + 6); // 203
    SendChallenges(fewer);
    EXPECT_EQ(pool.GetUsed().size(), 1u);
    EXPECT_EQ(pool.GetFree().size(), 1u);
    EXPECT_EQ(View()->GetList()->GetRowCount(), 1);
    // It comes back as a new row at its full width, collapsed.
    SendChallenges(kDaily);
    ASSERT_EQ(pool.GetUsed().size(), 2u);
    // Still two panels created in all: the returning row uses the free one.
    EXPECT_EQ(pool.GetCreatedCount(), 2u);
    EXPECT_EQ(View()->GetList()->GetRowCount(), 2);
    // The panel was expanded when it left the list, so both its collapsed height and its width
    // must be set anew.
    EXPECT_EQ(pool.GetUsed()[1]->GetSize(), HUD_SIZE(456, 66));

    // Choosing a kind goes back to the recent list and collapses every row.
    PressRow(View()->GetList(), 0);
    ASSERT_TRUE(pool.GetUsed()[0]->IsExpanded());
    ChooseKind(1);
    // Choosing the kind left the group, so it has to be selected again before its rows can be
    // looked at.
    Dlg()->SelectGroup(21);
    ASSERT_EQ(pool.GetUsed().size(), 2u);
    for (const DlgGangAchievement_Item* row : pool.GetUsed()) EXPECT_FALSE(row->IsExpanded());
}

TEST_F(GuildChallengeTest, ARecentRowShrunkAwayShowsAgainWhenItsChallengeComesBack) {
    SendGang();
    SendChallenges(kDaily);
    Dlg()->Show(1);
    std::vector<Record> fewer = kDaily;
    fewer.erase(fewer.begin()); // 201 no longer done today
    SendChallenges(fewer);
    EXPECT_EQ(Titles(Lately()->GetPool()), (std::vector<std::wstring>{L"人丁兴旺", L"破阵而出"}));
    // Unlike the group view, the recent list keeps its third row in use at size zero; the other
    // two challenges have moved up.
    EXPECT_EQ(Lately()->GetPool().GetUsed()[2]->GetSize(), HUD_SIZE(0, 0));
    SendChallenges(kDaily);
    EXPECT_EQ(Titles(Lately()->GetPool()), (std::vector<std::wstring>{L"勤勉之师", L"人丁兴旺", L"破阵而出"}));
    // Every row is back at its collapsed height, including the one that had been shrunk.
    for (const DlgGangAchievement_Item* row : Lately()->GetPool().GetUsed()) EXPECT_EQ(row->GetSize().height, 66);
}

TEST_F(GuildChallengeTest, TheNoticeWhileHiddenWaitsForTheNextShowing) {
    Dlg()->Show(1); // no gang yet: no points, no count
    EXPECT_EQ(Dlg()->GetPointLabel()->GetCaption(), L"");
    EXPECT_EQ(Dlg()->GetCountLabel()->GetCaption(), L"");
    Dlg()->Show(0);
    SendGang();
    SendChallenges(kDaily);
    // The records have arrived, but the hidden dialog's widgets still show the old state until
    // Show(1) brings them up to date.
    EXPECT_TRUE(Titles(Lately()->GetPool()).empty());
    EXPECT_EQ(Dlg()->GetPointLabel()->GetCaption(), L"");
    Dlg()->Show(1);
    EXPECT_EQ(Titles(Lately()->GetPool()).size(), 3u);
    EXPECT_EQ(Dlg()->GetPointLabel()->GetCaption(), L"成就点数：1260");
}

} // namespace
