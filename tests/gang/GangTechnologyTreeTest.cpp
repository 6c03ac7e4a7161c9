// The gang technology tree in the technology window: slots on the grid and arrows laid out once, the
// gang's technologies marked, the scroll bar and wheel, and a click: the confirmation of the costs, then
// every requirement in order before 570 goes out.
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiInterfaces/gang/DlgGangTechnology.h"
#include "GuiInterfaces/gang/PnlGangTechnologyTree.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PayloadCodec.h"
#include "game/slots/HUDSlot.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"

namespace {

using gangtest::Answer;
using gangtest::GangFixture;
using gangtest::ToServer;

struct Technology {
    std::uint32_t id, state;
};

class GangTechnologyTreeTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangTechnology, nullptr);
        ASSERT_NE(Tree(), nullptr);
    }
    PnlGangTechnologyTree* Tree() const { return g_pDlgGangTechnology->GetTree(); }
    // 566: points, the list with its states, and the points per tier.
    void SendTechnologies(std::uint32_t points, const std::vector<Technology>& list,
                          const std::vector<std::pair<std::uint32_t, std::uint32_t>>& tiers = {}) {
        Deliver(566, [&](engine::MessageWriter& w) {
            w.PutBits(points, 32);
            w.PutBits(static_cast<std::uint32_t>(list.size()), 16);
            for (const Technology& t : list) w.PutBits(t.id, 32), w.PutBits(1, 32);
            w.PutBits(1500, 32), w.PutBits(7, 32);
            for (const Technology& t : list) w.PutBits(t.state, 32);
            w.PutBits(static_cast<std::uint32_t>(tiers.size()), 16);
            for (const auto& tier : tiers) w.PutBits(tier.first, 32), w.PutBits(tier.second, 32);
        });
    }
    void SendBuilding(std::uint32_t level, std::uint32_t state) {
        Deliver(593, [&](engine::MessageWriter& w) {
            w.PutBits(gangtest::kGangId, 32), w.PutBits(1, 16);
            w.PutBits(12, 32), w.PutBits(level, 32), w.PutBits(state, 32);
        });
    }
    // 552: the gang at this level, funds and prosperity.
    void SendGangFigures(std::uint32_t level, std::uint32_t funds, std::uint32_t prosperity) {
        Deliver(552, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8), w.PutBits(gangtest::kGangId, 32), w.PutText("天下会");
            for (std::uint32_t v : {level, funds, prosperity}) w.PutBits(v, 32);
        });
    }
    // The bag holds `count` of the item template in its first slot (none for 0).
    void SendBag(std::int32_t templateId, std::int32_t count) {
        Deliver(259, [&](engine::MessageWriter& w) {
            ItemInstanceRecord item;
            item.templateId = count > 0 ? templateId : 0;
            item.count = count;
            w.PutBits(static_cast<std::uint32_t>(CItemDAO::kBag), 32), w.PutBits(1, 16);
            datalayer::PayloadCodec::WriteItem(w, item);
        });
    }
    void ClickTechnology(std::int32_t id) {
        HUDSlot* slot = Tree()->GetSlot(id);
        ASSERT_NE(slot, nullptr);
        CHUDEventArgs args(slot, slot->GetID(), HUDEvent::LeftReleased);
        slot->FireEvent(HUDEvent::LeftReleased, args);
    }
    static HUD_POSITION CentreOf(const CHUDWindow* w) {
        return HUD_POSITION(w->GetPos().x + w->GetSize().width / 2, w->GetPos().y + w->GetSize().height / 2);
    }
};

TEST_F(GangTechnologyTreeTest, SlotsSitOnTheGridOnceWithArrowsAndAScrollBar) {
    // The login laid the tree out: the small template's centre is (50, 34), one grid step (82, 62).
    const struct {
        std::int32_t id;
        int x, y, width;
    } placed[] = {{601, 50, 34, 36}, {602, 50, 96, 36}, {604, 296, 96, 36}, {605, 132, 158, 68}, {607, 296, 220, 36}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.id);
        HUDSlot* slot = Tree()->GetSlot(p.id);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(CentreOf(slot).x, p.x);
        EXPECT_EQ(CentreOf(slot).y, p.y);
        EXPECT_EQ(slot->GetSize().width, p.width); // the wide icon takes the big template
    }
    EXPECT_EQ(Tree()->GetArrowCount(), 5);
    EXPECT_EQ(Tree()->GetTreeSize().width, 314);
    EXPECT_EQ(Tree()->GetTreeSize().height, 238);
    // Laid out once: opening, refreshing and logging in again make no second set.
    const int children = Tree()->GetChildCount();
    g_pDlgGangTechnology->Show(1);
    Tree()->ResetSlots();
    Login();
    EXPECT_EQ(Tree()->GetChildCount(), children);

    // Taller than its 200-pixel view: the bar shows at the tree's right edge and the wheel scrolls it.
    CHUDScrollBar* bar = g_pDlgGangTechnology->GetScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_EQ(bar->GetRangeMax(), 238);
    EXPECT_EQ(bar->GetPageSize(), 200);
    EXPECT_EQ(bar->GetRect().pos.x + bar->GetSize().width, Tree()->GetPos().x + Tree()->GetSize().width);
    // The thumb runs in a groove as long as the bar, drawn over the tree and under the bar.
    CHUDWindow* track = g_pDlgGangTechnology->GetScrollTrack();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsVisible());
    EXPECT_EQ(track->GetRect(), bar->GetRect());
    const auto order = [](const CHUDWindow* w) {
        const auto& children = g_pDlgGangTechnology->GetChildren(); // drawn first to last
        return std::find(children.begin(), children.end(), w) - children.begin();
    };
    EXPECT_LT(order(Tree()), order(track));
    EXPECT_LT(order(track), order(bar));
    CHUDMouseMsg wheel;
    wheel.wheelDelta = -20;
    g_pDlgGangTechnology->OnMouseWheel(wheel);
    EXPECT_EQ(bar->GetPos(), 20);
    EXPECT_EQ(Tree()->GetClientOffset().y, -20);
    wheel.wheelDelta = -500;
    g_pDlgGangTechnology->OnMouseWheel(wheel);
    EXPECT_EQ(Tree()->GetClientOffset().y, -bar->GetPos());
    EXPECT_LE(bar->GetPos(), 38);
    Login(); // back to the top
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_EQ(Tree()->GetClientOffset().y, 0);
}

TEST_F(GangTechnologyTreeTest, TheGangsTechnologiesAreLitAndMasteredOnesMarked) {
    SendGang(1u << 1);
    SendTechnologies(42, {{601, 2}, {603, 1}});
    EXPECT_EQ(Tree()->GetSlot(601)->GetObjectFlags() & 5u, 4u);
    EXPECT_EQ(Tree()->GetSlot(603)->GetObjectFlags() & 5u, 0u);
    EXPECT_EQ(Tree()->GetSlot(602)->GetObjectFlags() & 5u, 1u);
    // Leaving the gang: the next list greys them all again.
    Deliver(554);
    SendTechnologies(0, {});
    EXPECT_EQ(Tree()->GetSlot(601)->GetObjectFlags() & 5u, 1u);
}

TEST_F(GangTechnologyTreeTest, AClickConfirmsTheCostsThenChecksEveryRequirementInOrder) {
    const auto request = [](std::uint32_t id) {
        return ToServer(570, [id](engine::MessageWriter& w) { w.PutBits(id, 32); });
    };
    // 603 costs 30000 wen of the gang's 100000; the box lists it.
    SendGang(1u << 1);
    std::size_t before = SentSize();
    AnswerModals({Answer('Y')});
    ClickTechnology(603);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0].rfind(L"消耗帮会资金：", 0), 0u);
    EXPECT_EQ(SentBytes(before), (std::vector<std::vector<std::uint8_t>>{request(603)}));
    // Cancel sends nothing; a technology the gang has asks nothing.
    before = SentSize();
    AnswerModals({Answer(0)}); // the box's run ends without OK
    ClickTechnology(603);
    SendTechnologies(0, {{603, 2}});
    AnswerModals({Answer('Y')});
    ClickTechnology(603);
    EXPECT_EQ(boxTexts.size(), 0u);
    EXPECT_TRUE(SentFrom(before).empty());

    // Each step refuses with its error, in order; the earlier ones are met case by case.
    struct Case {
        const char* what;
        std::int32_t technology;
        std::function<void()> setUp;
        std::string error; // empty: sent
    };
    const Case cases[] = {
        {"a deputy", 604, [&] { SendGang(1u << 2); }, "只有帮主才能研究帮会科技"},
        {"prerequisite missing", 604, [&] { SendGang(1u << 1), SendTechnologies(0, {}); }, "尚未掌握前置科技"},
        {"tier points", 605, [&] { SendGang(1u << 1), SendTechnologies(0, {{602, 2}}, {{1, 9}}); }, "该系科技点数不足"},
        {"building not good", 606, [&] { SendGang(1u << 1), SendTechnologies(0, {{602, 2}}), SendBuilding(3, 1); },
         "所需建筑不在完好状态"},
        {"building good", 606, [&] { SendGang(1u << 1), SendTechnologies(0, {{602, 2}}), SendBuilding(3, 3); }, ""},
        {"funds", 605, [&] { SendGang(1u << 1), SendTechnologies(0, {{602, 2}}, {{1, 10}}); }, "帮会资金不足"},
        {"gang level", 602, [&] { SendGang(1u << 1), SendTechnologies(0, {}), Deliver(552, [](engine::MessageWriter& w) {
                                      w.PutBits(1, 8), w.PutBits(gangtest::kGangId, 32), w.PutText("天下会");
                                      for (std::uint32_t v : {1u, 100000u, 50u}) w.PutBits(v, 32);
                                  }); },
         "帮会等级不足，无法研究此科技"},
        // 602 asks for 120 points in all, building 12 at level 2, 500000 funds, prosperity 800 and three of
        // item 30101 in the bag, checked in that order.
        {"total points", 602, [&] { SendGang(1u << 1), SendTechnologies(119, {{601, 2}}), SendBuilding(2, 3); },
         "帮会科技总点数不足"},
        {"building level", 602, [&] { SendGang(1u << 1), SendTechnologies(120, {{601, 2}}), SendBuilding(1, 3); },
         "前置建筑等级不足"},
        {"funds for 602", 602, [&] { SendGang(1u << 1), SendTechnologies(120, {{601, 2}}), SendBuilding(2, 3); },
         "帮会资金不足"},
        {"prosperity", 602,
         [&] {
             SendGang(1u << 1), SendTechnologies(120, {{601, 2}}), SendBuilding(2, 3);
             SendGangFigures(2, 500000, 799);
         },
         "帮会繁荣度不足"},
        {"items", 602,
         [&] {
             SendGang(1u << 1), SendTechnologies(120, {{601, 2}}), SendBuilding(2, 3);
             SendGangFigures(2, 500000, 800), SendBag(30101, 2);
         },
         "背包中缺少所需物品"},
        {"everything met", 602,
         [&] {
             SendGang(1u << 1), SendTechnologies(120, {{601, 2}}), SendBuilding(2, 3);
             SendGangFigures(2, 500000, 800), SendBag(30101, 3);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        PromptsAfter();
        before = SentSize();
        AnswerModals({Answer('Y')});
        ClickTechnology(c.technology);
        EXPECT_EQ(boxTexts.size(), 1u);
        const std::vector<std::string> prompts = PromptsAfter(2);
        if (c.error.empty()) {
            EXPECT_TRUE(prompts.empty());
            EXPECT_EQ(SentBytes(before), (std::vector<std::vector<std::uint8_t>>{request(c.technology)}));
        } else {
            EXPECT_EQ(prompts, std::vector<std::string>{c.error});
            EXPECT_TRUE(SentFrom(before).empty());
        }
    }
}

} // namespace
