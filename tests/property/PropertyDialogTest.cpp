// The property window: its pages and radio buttons, opening on an equipment swap, the VIP title pictures,
// auto-battle ended by a map change or by death, and the assistant's tick.
#include <gtest/gtest.h>

#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "property/PropertyFixture.h"

namespace {

class PropertyDialogTest : public proptest::PropertyFixture {};

TEST_F(PropertyDialogTest, ShowPageChecksItsRadioAndShowsOnlyThatPage) {
    DlgProperty& dlg = *g_pDlgProperty;
    for (int i = 0; i < DlgProperty::kPageCount; ++i) ASSERT_NE(dlg.GetPage(i), nullptr) << i;
    EXPECT_EQ(dlg.GetPage(-1), nullptr);
    EXPECT_EQ(dlg.GetPage(8), nullptr);
    EXPECT_FALSE(dlg.IsPageVisible(8));

    dlg.ShowPage(DlgProperty::kPageTussle);
    EXPECT_TRUE(dlg.IsVisible());
    for (int i = 0; i < DlgProperty::kPageCount; ++i)
        EXPECT_EQ(dlg.IsPageVisible(i), i == DlgProperty::kPageTussle) << i;

    dlg.Show(0);
    dlg.ShowPage(9); // no such page: the window shows on the page it had
    EXPECT_TRUE(dlg.IsVisible());
    EXPECT_TRUE(dlg.IsPageVisible(DlgProperty::kPageTussle));
    EXPECT_EQ(dlg.GetPageRadio(DlgProperty::kPageTussle)->GetCheck(), 1);

    // A radio button's check switches the pages; a new login resets the window to the equipment page.
    dlg.GetPageRadio(DlgProperty::kPageAttributes)->SetCheck(1);
    Check(dlg.GetPageRadio(DlgProperty::kPageAttributes));
    EXPECT_TRUE(dlg.IsPageVisible(DlgProperty::kPageAttributes));
    EXPECT_FALSE(dlg.IsPageVisible(DlgProperty::kPageTussle));
    Login();
    EXPECT_FALSE(dlg.IsVisible());
    EXPECT_EQ(dlg.GetPageRadio(DlgProperty::kPageEquipment)->GetCheck(), 1);
    for (int i = 0; i < DlgProperty::kPageCount; ++i)
        EXPECT_EQ(dlg.IsPageVisible(i), i == DlgProperty::kPageEquipment) << i;
}

TEST_F(PropertyDialogTest, OpensOnTheEquipmentPageOnlyForWornEquipment) {
    struct Case {
        const char* what;
        std::int32_t templateId; // put on equipment slot 4 first (0: left empty)
        std::uint32_t container;
        bool opens;
    };
    const Case cases[] = {
        {"armour put on", 10203, 1, true},
        {"fashion (part 19) put on", 10104, 1, false},
        {"a swap reported for the bag", 10203, 2, false},
        {"an empty equipment slot", 0, 1, false},
    };
    for (const Case& c : cases) {
        g_pDlgProperty->ShowPage(DlgProperty::kPageNoble);
        g_pDlgProperty->Show(0);
        Equip(1, 4, c.templateId);
        EquipSwap(1, "guid-a", 3, c.container, 4);
        EXPECT_EQ(g_pDlgProperty->IsVisible(), c.opens) << c.what;
        EXPECT_EQ(g_pDlgProperty->IsPageVisible(DlgProperty::kPageEquipment), c.opens) << c.what;
    }
}

TEST_F(PropertyDialogTest, VipPicturesStartAtTheAnchorAndFollowEachOther) {
    DlgProperty& dlg = *g_pDlgProperty;
    CHUDPicture* harrier = dlg.GetHarrierVipPicture();
    CHUDPicture* game = dlg.GetGameVipPicture();
    const int anchor = dlg.FindWindowByName("DlgProperty_VipPosFlag")->GetPos().x;

    SetAttr(PlayerRecord::kIconTitleB, 21); // the game title only: at the anchor
    EXPECT_FALSE(harrier->IsVisible());
    ASSERT_TRUE(game->IsVisible());
    EXPECT_EQ(game->GetPos().x, anchor);
    EXPECT_EQ(TipOf(game), L"游戏会员");

    SetAttr(PlayerRecord::kIconTitleA, 21); // both: the game title after the partner title
    ASSERT_TRUE(harrier->IsVisible());
    EXPECT_EQ(harrier->GetPos().x, anchor);
    EXPECT_EQ(game->GetPos().x, anchor + harrier->GetSize().width);

    SetAttr(PlayerRecord::kIconTitleA, 12345); // an unknown title takes no room
    EXPECT_FALSE(harrier->IsVisible());
    EXPECT_EQ(game->GetPos().x, anchor);

    EXPECT_EQ(dlg.GetCaption(), L"本人（" + GetProfessionName(0) + L"）");
}

TEST_F(PropertyDialogTest, MapChangeAndDeathEndAutoBattleWithTheirMessage) {
    struct Case {
        std::uint32_t message;
        bool autoBattle;
        std::vector<std::string> prompts;
    };
    const Case cases[] = {
        {43, true, {"切换地图中断自动战斗"}},
        {71, true, {"死亡中断自动战斗"}},
        {43, false, {}},
        {71, false, {}},
    };
    for (const Case& c : cases) {
        // Auto-battle starts when the server answers the request (63 with 0).
        g_pDlgProperty->SetAutoBattle(c.autoBattle);
        if (c.autoBattle) Deliver(63, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
        prompts.clear();
        Deliver(c.message);
        EXPECT_FALSE(g_pDlgProperty->IsAutoBattleOn()) << c.message;
        EXPECT_EQ(PromptsAfter(2), c.prompts) << c.message << " with auto-battle " << c.autoBattle;
    }
}

TEST_F(PropertyDialogTest, AssistantPageTakesTheForwardedCallsAndRunsWhileTheWindowIsHidden) {
    ASSERT_FALSE(g_pDlgProperty->IsVisible());
    PanelPropertyAssistant* assistant = g_pDlgProperty->GetAssistantPage();
    ASSERT_NE(assistant, nullptr);

    // Switching on asks the server; the answer switches on, and the page's remaining-time line runs on
    // the hidden window's frames.
    g_pDlgProperty->SetAutoBattle(true);
    EXPECT_FALSE(g_pDlgProperty->IsAutoBattleOn());
    Deliver(63, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_TRUE(assistant->IsAutoBattleOn());
    g_pDlgProperty->AutoBattleCastSpell(501);
    EXPECT_EQ(g_pDlgProperty->GetAutoBattleSpell(), 501);
    g_pDlgProperty->SetAutoBattle(false);
    EXPECT_FALSE(g_pDlgProperty->IsAutoBattleOn()) << "a local stop needs no answer";

    // Spell slots are numbers 2..4; slot 5 does nothing.
    g_pDlgProperty->SetAssistantSlot(nullptr, 5);
    EXPECT_EQ(g_pDlgProperty->GetAssistantSlot(5), nullptr);
}

} // namespace
