// The noble page: the level table and its privilege icons, the experience lines, titles and score, the
// privilege slots' layout and state, the level-up flashing, the mini button and the slots' right click.
#include <gtest/gtest.h>


#include <algorithm>
#include <fstream>
#include <sstream>

#include "GuiInterfaces/character/DlgVip_MiniBtn.h"
#include "GuiInterfaces/character/PnlPropNoble.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "property/PropertyFixture.h"

namespace {

constexpr int kAttrNobleLevel = 179;
constexpr int kAttrNobleExp = 330;

class NoblePageTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        noble = g_pDlgProperty->GetNoblePage();
        ASSERT_NE(noble, nullptr);
        ASSERT_NE(g_pDlgVip_MiniBtn, nullptr);
        // Open on this page: the page builds its table only while it is on screen.
        g_pDlgProperty->OpenNoblePage();
        ASSERT_TRUE(noble->IsVisible());
    }
    // The noble level through its own message (955, [u32 level]).
    void SetNobleLevel(std::int32_t level) {
        local.attr[kAttrNobleLevel] = level;
        Deliver(955, [&](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(level), 32); });
    }
    // A login closes the property window: it is opened on this page again.
    void LoginOnThePage() {
        Login();
        g_pDlgProperty->OpenNoblePage();
    }
    void LevelUp(std::uint32_t from, std::uint32_t to) {
        Deliver(466, [&](engine::MessageWriter& w) {
            w.PutBits(from, 32);
            w.PutBits(to, 32);
        });
    }
    static bool Flashing(const CHUDWindow* window) {
        const CHUDSprite* sprite = window ? window->GetSprite() : nullptr;
        return sprite && sprite->IsVisible() && sprite->IsLoop();
    }
    void RightClick(HUDSlot* slot) {
        CHUDEventArgs args(slot, slot->GetID(), HUDSlot::kEventRightClick);
        slot->FireEvent(HUDSlot::kEventRightClick, args);
    }
    PnlPropNoble* noble = nullptr;
};

TEST_F(NoblePageTest, RowsLightThePrivilegesTheLevelReaches) {
    // The sample levels: 1 grants privilege 1 for good; 2 privilege 1 for good and 6 only at level 2;
    // 3 privilege 6 for good; 4 privilege 2 for good and 3 only at 4; 7 three privileges only at 7.
    struct Case {
        std::int32_t level;
        std::vector<std::pair<int, int>> lit; // (row, entry)
    };
    const Case cases[] = {
        {3, {{1, 0}, {2, 0}, {3, 0}}},
        {2, {{1, 0}, {2, 0}, {2, 1}}},
        {7, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {7, 1}, {7, 2}}},
        {0, {}},
        {9, {}},
    };
    for (const Case& c : cases) {
        SetNobleLevel(c.level);
        for (int k = 1; k <= PnlPropNoble::kLevels; ++k) {
            EXPECT_EQ(noble->GetRowLabel(k)->IsEnable(), k == c.level) << "level " << c.level << " row " << k;
            for (int j = 0; j < PnlPropNoble::kPrivileges; ++j) {
                const bool lit = std::find(c.lit.begin(), c.lit.end(), std::make_pair(k, j)) != c.lit.end();
                EXPECT_EQ(noble->GetRowIcon(k, j)->IsEnable(), lit) << "level " << c.level << " icon " << k << "," << j;
            }
        }
    }

    SetNobleLevel(3);
    EXPECT_EQ(noble->GetTitleLabel()->GetCaption(), L"卿");
    EXPECT_EQ(TipOf(noble->GetRowIcon(1, 0)), L"贵族标识（本级及以上）：已拥有");
    EXPECT_EQ(TipOf(noble->GetRowIcon(2, 1)), L"免费传送（本级专享）：未拥有") << "mode 1 of a lower level stays dark";
    EXPECT_EQ(noble->GetRowIcon(1, 0)->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000363));
    EXPECT_EQ(noble->GetRowIcon(2, 1)->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000369));
    EXPECT_EQ(TipOf(noble->GetRowIcon(1, 4)), L"<none>") << "an empty tip text installs none";
}

TEST_F(NoblePageTest, ExperienceLinesFollowTheLevelThresholds) {
    struct Case {
        std::int32_t level;
        float experience;
        const wchar_t* bar;
        int maximum, progress, remaining;
        const wchar_t* persist;
        const wchar_t* next;
    };
    const Case cases[] = {
        // Level 3 runs from 5,000 (level 2's threshold) to 20,000, kept 1 day per 60 points.
        {3, 12000.5f, L"贵族经验 7000/15000", 15000, 7000, 8000, L"当前贵族等级可保持116天",
         L"距下一贵族等级还需8000点贵族经验"},
        {3, 20000.0f, L"贵族经验 15000/15000", 15000, 15000, 0, L"当前贵族等级可保持250天",
         L"距下一贵族等级还需0点贵族经验"},
        // The top level's threshold is 0: full, and no divisor keeps it for good.
        {8, 900000.0f, L"已达最高贵族等级", 100, 100, 0, L"当前贵族等级永久保持", L"距下一贵族等级还需0点贵族经验"},
    };
    for (const Case& c : cases) {
        local.attr[kAttrNobleLevel] = c.level;
        local.attr[kAttrNobleExp] = FloatBits(c.experience);
        LoginOnThePage();
        Deliver(1106);
        CHUDProgressBar* bar = noble->GetExpBar();
        int minimum = -1, maximum = -1;
        bar->GetProgressRange(minimum, maximum);
        EXPECT_EQ(bar->GetCaption(), c.bar) << c.level << " " << c.experience;
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(bar->GetProgress(), c.progress);
        EXPECT_EQ(noble->GetRemaining(), c.remaining);
        EXPECT_EQ(noble->GetPersistLabel()->GetCaption(), c.persist);
        EXPECT_EQ(noble->GetNextLevelLabel()->GetCaption(), c.next);
    }

    // A level without a template changes nothing.
    local.attr[kAttrNobleLevel] = 9;
    LoginOnThePage();
    Deliver(1106);
    EXPECT_EQ(noble->GetExpBar()->GetCaption(), L"已达最高贵族等级");
}

TEST_F(NoblePageTest, ValuesArriveThroughTheirMessages) {
    // 1107 [u32 highest level]: its template's name; a level without one leaves the label.
    Deliver(1107, [](engine::MessageWriter& w) { w.PutBits(4, 32); });
    EXPECT_EQ(noble->GetHighestTitleLabel()->GetCaption(), L"侯");
    Deliver(1107, [](engine::MessageWriter& w) { w.PutBits(99, 32); });
    EXPECT_EQ(noble->GetHighestTitleLabel()->GetCaption(), L"侯");

    // 944 [u32 low][u32 high]: the score as one 64-bit value.
    Deliver(944, [](engine::MessageWriter& w) {
        w.PutBits(8800, 32);
        w.PutBits(1, 32);
    });
    EXPECT_EQ(noble->GetScoreLabel()->GetCaption(), L"4294976096");
    // A cut payload changes nothing.
    Deliver(944, [](engine::MessageWriter& w) { w.PutBits(5, 32); });
    EXPECT_EQ(noble->GetScoreLabel()->GetCaption(), L"4294976096");

    // 1106 [u32 float bits]: the experience.
    local.attr[kAttrNobleLevel] = 3;
    LoginOnThePage();
    Deliver(1106, [](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(FloatBits(6000.0f)), 32); });
    EXPECT_EQ(noble->GetExpBar()->GetCaption(), L"贵族经验 1000/15000");

    // Without the local character's record the page is left as it was.
    Deliver(4);
    Deliver(955, [](engine::MessageWriter& w) { w.PutBits(5, 32); });
    EXPECT_TRUE(noble->GetRowLabel(3)->IsEnable());
}

TEST_F(NoblePageTest, OffScreenOnlyTheSlotsFollowTheMessagesAndThePageCatchesUpWhenShown) {
    SetNobleLevel(3);
    ASSERT_TRUE(noble->GetRowLabel(3)->IsEnable());
    ASSERT_EQ(noble->GetTitleLabel()->GetCaption(), L"卿");
    const std::wstring experience = noble->GetExpBar()->GetCaption();
    // Off screen in either way: the window closed, or the window open on another page.
    for (int way = 0; way < proptest::kOffScreenWays; ++way) {
        SetNobleLevel(3);
        proptest::TakeOffScreen(way, DlgProperty::kPageNoble);
        Frames(1);
        SetNobleLevel(4);
        Deliver(1106, [](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(FloatBits(6000.0f)), 32); });
        EXPECT_TRUE(noble->IsStale()) << way;
        // The shortcut bar reads the privilege slots: they follow at once (level 4 grants privilege 2).
        EXPECT_TRUE(noble->FindSlotOfType(2)->IsDraggable()) << way;
        // The table, title and experience line wait.
        EXPECT_TRUE(noble->GetRowLabel(3)->IsEnable()) << way;
        EXPECT_FALSE(noble->GetRowLabel(4)->IsEnable()) << way;
        EXPECT_EQ(noble->GetTitleLabel()->GetCaption(), L"卿") << way;

        proptest::BringOnScreen(way, DlgProperty::kPageNoble);
        EXPECT_FALSE(noble->IsStale()) << way;
        EXPECT_FALSE(noble->GetRowLabel(3)->IsEnable()) << way;
        EXPECT_TRUE(noble->GetRowLabel(4)->IsEnable()) << way;
        EXPECT_TRUE(noble->GetRowIcon(4, 0)->IsEnable()) << way;
        EXPECT_NE(noble->GetTitleLabel()->GetCaption(), L"卿") << way;
        EXPECT_NE(noble->GetExpBar()->GetCaption(), experience) << way;
    }
}

TEST_F(NoblePageTest, PrivilegeSlotsFollowThePlaceholderAndTheGrants) {
    const std::vector<HUDSlot*>& slots = noble->GetSlots();
    ASSERT_EQ(slots.size(), 6u) << "the sample's kind-4 records";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::ostringstream name;
        name << "NobleSlot0" << i;
        EXPECT_EQ(slots[i]->GetWindowName(), name.str());
        EXPECT_EQ(slots[i]->slotTag, PnlPropNoble::kSlotContainer);
        EXPECT_EQ(slots[i]->GetPos().x, 12 + static_cast<int>(i) * (32 + 10)) << "columns step by VSpace";
        EXPECT_EQ(slots[i]->GetPos().y, 424);
    }
    EXPECT_EQ(slots[0]->slotIndex, 301);

    // Level 3 at player level 40 grants privileges 1 and 6, not 2 to 5.
    SetNobleLevel(3);
    for (std::int32_t type = 1; type <= 6; ++type) {
        HUDSlot* slot = noble->FindSlotOfType(type);
        ASSERT_NE(slot, nullptr) << type;
        const bool granted = type == 1 || type == 6;
        EXPECT_EQ(slot->IsDraggable(), granted) << type;
        EXPECT_EQ((slot->GetObjectFlags() & SlotObject::kFlagNotLearned) != 0, !granted) << type;
    }

    // A layout of three a row and rows 6 apart: slots 3 and 4 start the second row.
    std::ifstream in(client_ + "/HUD/DlgProperty_PanelVip.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string layout = text.str();
    const std::string from = "name=\"MaxSlotPerRow\" datatype=\"2\" datavalue=\"9\"";
    ASSERT_NE(layout.find(from), std::string::npos);
    layout.replace(layout.find(from), from.size(), "name=\"MaxSlotPerRow\" datatype=\"2\" datavalue=\"3\"");
    std::ofstream(client_ + "/HUD/NobleThreeARow.xml") << layout;
    CHUDDialog host(nullptr, -1, HUD_RECT());
    PnlPropNoble* three = CreatePanelFromLayout<PnlPropNoble>("NobleThreeARow.xml", &host);
    ASSERT_NE(three, nullptr);
    ASSERT_EQ(three->GetSlots().size(), 6u);
    EXPECT_EQ(three->GetSlots()[2]->GetPos().x, 12 + 2 * 42);
    EXPECT_EQ(three->GetSlots()[3]->GetPos().x, 12);
    EXPECT_EQ(three->GetSlots()[3]->GetPos().y, 424 + 32 + 4) << "rows step by HSpace";
    EXPECT_EQ(three->GetSlots()[4]->GetPos().x, 12 + 42);
    host.RemoveChild(three);
}

TEST_F(NoblePageTest, LevelUpFlashesTheNewGrantsAndTheRowUntilStopped) {
    SetNobleLevel(4);
    LevelUp(1, 4);
    // From 1 to 4 privileges 2, 3 and 6 are new; 1 was held already.
    for (std::int32_t type = 1; type <= 6; ++type)
        EXPECT_EQ(Flashing(noble->FindSlotOfType(type)), type == 2 || type == 3 || type == 6) << type;
    for (int k = 1; k <= PnlPropNoble::kLevels; ++k) EXPECT_EQ(Flashing(noble->GetRowFrame(k)), k == 4) << k;
    EXPECT_TRUE(g_pDlgVip_MiniBtn->IsVisible());
    EXPECT_EQ(g_pDlgVip_MiniBtn->GetTip(), DlgVip_MiniBtn::kTipLevelUp);

    // A right click uses the privilege and stops only that slot's flash.
    const std::size_t before = SentSize();
    RightClick(noble->FindSlotOfType(2));
    EXPECT_EQ(SentIds(before), std::vector<std::uint32_t>{722});
    EXPECT_FALSE(Flashing(noble->FindSlotOfType(2)));
    EXPECT_TRUE(Flashing(noble->FindSlotOfType(3)));

    // While dead: nothing is used and the flash stays.
    SetAttr(PlayerRecord::kLifeState, PlayerRecord::kLifeDead);
    const std::size_t dead = SentSize();
    RightClick(noble->FindSlotOfType(3));
    EXPECT_TRUE(SentIds(dead).empty());
    EXPECT_TRUE(Flashing(noble->FindSlotOfType(3)));
    SetAttr(PlayerRecord::kLifeState, 0);

    // A level-down to 0: no row frame flashes; 465 gives the mini button's down tip.
    LevelUp(4, 0);
    for (int k = 1; k <= PnlPropNoble::kLevels; ++k) EXPECT_FALSE(Flashing(noble->GetRowFrame(k))) << k;
    Deliver(465);
    EXPECT_EQ(g_pDlgVip_MiniBtn->GetTip(), DlgVip_MiniBtn::kTipLevelDown);

    // Hiding the window on this page stops the flashing.
    LevelUp(1, 4);
    ASSERT_TRUE(Flashing(noble->FindSlotOfType(6)));
    g_pDlgProperty->OpenNoblePage();
    ASSERT_TRUE(noble->IsVisible());
    g_pDlgProperty->Show(0);
    Frames(1);
    EXPECT_FALSE(Flashing(noble->FindSlotOfType(6)));
    EXPECT_FALSE(Flashing(noble->GetRowFrame(4)));

    // So does logout.
    Login();
    LevelUp(1, 4);
    ASSERT_TRUE(Flashing(noble->GetRowFrame(4)));
    Deliver(4);
    EXPECT_FALSE(Flashing(noble->FindSlotOfType(3)));
    EXPECT_FALSE(Flashing(noble->GetRowFrame(4)));
}

} // namespace
