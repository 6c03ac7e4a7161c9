// The gang building window and its rows: the tier filter, the second row of a building with a sixth
// level, and what a row shows of each level (name, durability, state, construction progress).
#include <gtest/gtest.h>

#include "GuiInterfaces/gang/DlgGangBuilding.h"
#include "GuiInterfaces/gang/PnlGangBuildingItem.h"
#include "gang/GangFixture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"

namespace {

using gangtest::GangFixture;

struct Building {
    std::uint32_t id, level, state, degree, durability;
};

class GangBuildingTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangBuilding, nullptr);
    }
    DlgGangBuilding* Dlg() const { return g_pDlgGangBuilding; }
    void SendBuildings(std::uint32_t gangId, const std::vector<Building>& buildings) {
        Deliver(593, [&](engine::MessageWriter& w) {
            w.PutBits(gangId, 32);
            w.PutBits(static_cast<std::uint32_t>(buildings.size()), 16);
            for (const Building& b : buildings) w.PutBits(b.id, 32), w.PutBits(b.level, 32), w.PutBits(b.state, 32);
            for (const Building& b : buildings) w.PutBits(b.degree, 32), w.PutBits(b.durability, 32);
        });
    }
    void ChooseTier(int tier) {
        CHUDRadioButton* radio = Dlg()->GetTierButton(tier);
        radio->SetCheck(1);
        Check(radio);
    }
    // Each row as {building id, page, row data}.
    std::vector<std::vector<int>> Rows() const {
        std::vector<std::vector<int>> out;
        CHUDListView* view = Dlg()->GetList();
        for (int i = 0; i < view->GetRowCount(); ++i) {
            CHUDListViewItem* cell = view->GetCell(i, 0);
            auto* row = cell ? dynamic_cast<PnlGangBuildingItem*>(cell->GetControl()) : nullptr;
            if (!row) return {{-1}};
            out.push_back({row->GetBuildingId(), row->GetPage(), cell->GetData()});
        }
        return out;
    }
    PnlGangBuildingItem* Row(int index) const {
        CHUDListViewItem* cell = Dlg()->GetList()->GetCell(index, 0);
        return cell ? dynamic_cast<PnlGangBuildingItem*>(cell->GetControl()) : nullptr;
    }
    static std::vector<int> Range(CHUDProgressBar* bar) {
        int low = 0, high = 0;
        bar->GetProgressRange(low, high);
        return {low, high, bar->GetProgress()};
    }
};

TEST_F(GangBuildingTest, TiersFilterAndASixthLevelGivesTwoRows) {
    Dlg()->Show(1);
    Frames(1);
    EXPECT_EQ(Dlg()->GetList()->GetRowCount(), 0); // no gang

    SendGang(1u << 1);
    // 11 and 13 are elementary, 12 (six levels) secondary, 21 advanced.
    SendBuildings(gangtest::kGangId, {{12, 3, 3, 0, 5000}, {11, 2, 3, 0, 4000}, {21, 1, 2, 0, 0}, {13, 1, 1, 0, 0}});
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{11, 0, 20}, {13, 0, 10}}));
    ChooseTier(1);
    EXPECT_EQ(Dlg()->GetTier(), 1);
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{12, 0, 30}, {12, 1, 31}}));
    ChooseTier(2);
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{21, 0, 10}}));

    // Another gang's list changes nothing; leaving the gang empties the list at the next refresh.
    SendBuildings(gangtest::kGangId + 1, {{21, 3, 3, 0, 0}});
    EXPECT_EQ(Rows(), (std::vector<std::vector<int>>{{21, 0, 10}}));
    Deliver(554);
    ChooseTier(0);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(GangBuildingTest, RowsShowLevelsStateAndTheLevelBeingBuilt) {
    SendGang(1u << 1);
    // Level 5 under construction: durability and state on page 0 slot 4, progress on page 1 slot 0.
    SendBuildings(gangtest::kGangId, {{12, 5, 4, 1200, 7000}});
    ChooseTier(1);
    Dlg()->Show(1);
    Frames(1);
    PnlGangBuildingItem* first = Row(0);
    PnlGangBuildingItem* second = Row(1);
    ASSERT_TRUE(first && second);
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(first->GetNameLabel(s)->GetCaption(), L"铁匠铺" + std::to_wstring(s + 1) + L"级");
        EXPECT_EQ(first->GetDurabilityBar(s)->IsVisible(), s == 4);
        EXPECT_EQ(first->GetStateLabel(s)->IsVisible(), s == 4);
        EXPECT_FALSE(first->GetBuildBar(s)->IsEnable());
        EXPECT_FALSE(second->GetDurabilityBar(s)->IsVisible());
    }
    EXPECT_EQ(Range(first->GetDurabilityBar(4)), (std::vector<int>{0, 10000, 7000}));
    EXPECT_EQ(first->GetStateLabel(4)->GetCaption(), L"建设中");
    EXPECT_EQ(first->GetStateLabel(4)->GetColorStyle(), CHUDRes_Instance().GetColorStyle(1280));
    // Level 5's record says what raising it to 6 needs.
    EXPECT_TRUE(second->GetBuildBar(0)->IsEnable());
    EXPECT_EQ(Range(second->GetBuildBar(0)), (std::vector<int>{0, 5000, 1200}));
    // The sample has six levels: page 1 fills one slot and leaves the others empty, with no bar under them.
    EXPECT_EQ(second->GetNameLabel(0)->GetCaption(), L"铁匠铺6级");
    for (int s = 0; s < 5; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(first->GetBuildBar(s)->IsVisible());
        EXPECT_EQ(second->GetBuildBar(s)->IsVisible(), s == 0);
        if (s > 0) {
            EXPECT_EQ(second->GetNameLabel(s)->GetCaption(), L"");
        }
    }

    // States outside 1..4 show no text, in the default colour; a good building shows no progress.
    const struct {
        std::uint32_t state;
        std::wstring text;
        int colour;
    } looks[] = {{1, L"已损毁", 1287}, {2, L"未建造", 1283}, {3, L"完好", 1282}, {7, L"", 10000}};
    for (const auto& look : looks) {
        SCOPED_TRACE(look.state);
        SendBuildings(gangtest::kGangId, {{12, 2, look.state, 300, 100}});
        ASSERT_NE(Row(0), nullptr);
        EXPECT_EQ(Row(0)->GetStateLabel(1)->GetCaption(), look.text);
        EXPECT_EQ(Row(0)->GetStateLabel(1)->GetColorStyle(), CHUDRes_Instance().GetColorStyle(look.colour));
        for (int s = 0; s < 5; ++s) EXPECT_FALSE(Row(0)->GetBuildBar(s)->IsEnable());
    }
}

} // namespace
