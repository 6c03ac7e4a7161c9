// The six alteration pages in the world with sample data: what each shows for the items placed, the
// requests they send with their fields, the server's answers, and the bag slots they lock and free.
#include <gtest/gtest.h>

#include "AlterationFixture.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"

namespace alterationtest {
namespace {

using Dlg = DlgItemAlteration;
using Fields = std::vector<std::vector<std::int32_t>>;

class AlterationPagesTest : public AlterationFixture {
protected:
    void TearDown() override {
        if (g_pMallBuyGui) g_pMallBuyGui->SetPurchasesAllowed(true);
        AlterationFixture::TearDown();
    }
    Dlg& D() { return *g_pDlgItemAlteration; }
    bool Put(int slot) { return PutItemIntoAlterationPage(BagItem(slot)) == 1; }
    static std::wstring Caption(CHUDLabel* label) { return label ? label->GetCaption() : std::wstring(); }
};

TEST_F(AlterationPagesTest, DrillShowsTheItemsSocketsAndAsksForTheNext) {
    PanelItemAlterationDrill* page = D().GetDrillPage();
    Bag(0, {kBlade, 1, 0, 1});
    Bag(1, {kSword, 1, 0, 2, {kGem40up}});
    Bag(2, {kDrillTool, 3});
    Bag(3, {kWoodSword});
    OpenOn(Dlg::kTabDrill);
    // Socket limit 2: sockets 0 and 1 only; the next one shows the rule's rate 0.355 as 35 %.
    ASSERT_TRUE(Put(0));
    EXPECT_TRUE(page->GetSocket(0)->IsVisible() && page->GetSocket(1)->IsVisible());
    EXPECT_FALSE(page->GetSocket(2)->IsVisible() || page->GetSocket(3)->IsVisible());
    EXPECT_EQ(Caption(page->GetSocketCaption(1)), L"35%");
    EXPECT_TRUE(page->GetDrillButton()->IsEnable());
    EXPECT_TRUE(Locked(0) && Locked(2)) << "the item and every tool of the rule";
    // Limit 4: a second item frees the first one's slot.
    ASSERT_TRUE(Put(1));
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1) && Locked(2));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(page->GetSocket(i)->IsVisible()) << i;
    EXPECT_NE(Icon(page->GetSocket(0)), nullptr) << "the inlaid gem";
    EXPECT_FALSE(page->GetSocket(2)->IsEnable()) << "the socket to drill next";
    // Drilling: 428 with the item's slot, the button off until the answer.
    std::size_t from = SentSize();
    ClickOn(page->GetDrillButton());
    EXPECT_EQ(Sent(428, from), (Fields{{1}}));
    EXPECT_FALSE(page->GetDrillButton()->IsEnable());
    Deliver(259, [](engine::MessageWriter&) {}); // an unrelated container notice changes nothing on its own
    Game32(430, {});
    EXPECT_TRUE(page->GetDrillButton()->IsEnable()) << "the failure shows the item again";
    // An item below the rule's levels: the tool greyed, the button off, the tool slots unlocked.
    ASSERT_TRUE(Put(3));
    EXPECT_FALSE(page->GetDrillButton()->IsEnable());
    ASSERT_NE(Icon(page->GetToolSlot()), nullptr);
    EXPECT_TRUE(Icon(page->GetToolSlot())->GetFlags() & SlotObject::kFlagHeld);
    EXPECT_FALSE(Locked(2));
    EXPECT_FALSE(Locked(1));
    // Right-click on the item empties the page.
    RightClickOn(page->GetItemSlot());
    EXPECT_EQ(page->GetItemBagSlot(), -1);
    EXPECT_FALSE(Locked(3));
}

TEST_F(AlterationPagesTest, InlayChecksGemsAndAsksBeforeBindingEquipment) {
    PanelItemAlterationInlay* page = D().GetInlayPage();
    Bag(0, {kSword60, 1, 0, 3});
    Bag(1, {kSword61, 1, 0, 3});
    Bag(2, {kGem40to60, 1});
    Bag(3, {kGem40up, 1, 0, 0, {}, ItemInstanceRecord::kFlagBound});
    Bag(4, {kGem40up, 1});
    OpenOn(Dlg::kTabInlay);
    // Three of four sockets open: socket 3 disabled, every button off until a gem is placed.
    ASSERT_TRUE(Put(0));
    EXPECT_FALSE(page->GetSocket(3)->IsEnable());
    EXPECT_EQ(Caption(page->GetSocketCaption(3)), GetHUDString("IDS_DLG_ITEMALTERATION_INLAY_UNUSED"));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(page->GetInlayButton(i)->IsEnable()) << i;
    // A gem for 40-60 fits level 60, not 61; one without upper bound fits 61.
    EXPECT_TRUE(page->CanInlayGem(BagItem(2)));
    ASSERT_TRUE(Put(1));
    const std::size_t lines = SystemLines();
    EXPECT_FALSE(page->CanInlayGem(BagItem(2)));
    EXPECT_GT(SystemLines(), lines);
    EXPECT_TRUE(page->CanInlayGem(BagItem(3)));
    // A bound gem on unbound equipment asks twice; No to the second sends nothing and keeps the gem.
    ASSERT_TRUE(Put(3));
    ASSERT_TRUE(Put(4));
    EXPECT_EQ(page->GetGemBagSlot(0), 3);
    EXPECT_EQ(page->GetGemBagSlot(1), 4);
    std::size_t from = SentSize();
    AnswerBoxes({'Y', platform::VK_ESCAPE});
    page->Inlay(0);
    EXPECT_EQ(boxTexts.size(), 2u);
    EXPECT_TRUE(Sent(431, from).empty());
    EXPECT_EQ(page->GetGemBagSlot(0), 3);
    AnswerBoxes({'Y', 'Y'});
    page->Inlay(0);
    EXPECT_EQ(Sent(431, from), (Fields{{1, 3, 0}}));
    EXPECT_FALSE(page->GetInlayButton(0)->IsEnable());
    // 432 shows the equipment again and frees every placed gem, also those not inlaid.
    Game32(432, {});
    EXPECT_FALSE(Locked(3));
    EXPECT_FALSE(Locked(4));
    EXPECT_TRUE(Locked(1));
    EXPECT_EQ(page->GetGemBagSlot(1), -1);
}

TEST_F(AlterationPagesTest, GemMakingShowsRatesPredictsBindingAndEmptiesAfterTheResult) {
    PanelItemAlterationStoneMake* page = D().GetStoneMakePage();
    Bag(0, {kGem40to60, 3});
    Bag(1, {kGem40to60, 4, 0, 0, {}, ItemInstanceRecord::kFlagBound});
    Bag(2, {kCharm, 1});
    OpenOn(Dlg::kTabStoneMake);
    ASSERT_TRUE(Put(0));
    // Needs 5: 3 unbound and 4 bound in the bag, so bound gems are used and the product is bound.
    EXPECT_EQ(Caption(page->GetNeedLabel()), L"5");
    EXPECT_EQ(Caption(page->GetHaveLabel()), L"7");
    EXPECT_TRUE(page->WillBeBound());
    ASSERT_NE(Icon(page->GetProduceSlot()), nullptr);
    EXPECT_TRUE(Icon(page->GetProduceSlot())->IsCornerMarkShown());
    EXPECT_TRUE(page->GetMakeButton()->IsEnable());
    // Making asks first; Cancel sends nothing, OK sends the material and 140 for no charm.
    std::size_t from = SentSize();
    AnswerBoxes({platform::VK_ESCAPE});
    page->Make();
    EXPECT_EQ(boxTexts.size(), 1u);
    EXPECT_TRUE(Sent(696, from).empty());
    AnswerBoxes({'Y'});
    page->Make();
    EXPECT_EQ(Sent(696, from), (Fields{{0, 140}}));
    // A charm of +30 on a base rate of 80: 100 (80 + 30).
    ASSERT_TRUE(Put(2));
    EXPECT_EQ(Caption(page->GetRateLabel()),
              platform::FormatWide(GetHUDString("IDS_DLG_ITEMALTERATION_STONEMAKE_RATE"), 100u, 80u, 30u));
    // The result: the sprite at once, the page empty 1.5 s later.
    Game32(697, {});
    EXPECT_TRUE(page->IsResetPending());
    EXPECT_EQ(page->GetMaterialBagSlot(), 0);
    engine_->StepClock(1600);
    Frames(2);
    EXPECT_EQ(page->GetMaterialBagSlot(), PanelItemAlterationStoneMake::kNoSlot);
    EXPECT_EQ(page->GetCharmBagSlot(), PanelItemAlterationStoneMake::kNoSlot);
    EXPECT_FALSE(Locked(0) || Locked(2));
    // With 5 unbound gems nothing will be bound and making asks nothing.
    Bag(0, {kGem40to60, 5});
    EmptyBagSlot(1);
    ASSERT_TRUE(Put(0));
    EXPECT_FALSE(page->WillBeBound());
    AnswerBoxes({});
    from = SentSize();
    page->Make();
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(Sent(696, from).size(), 1u);
}

TEST_F(AlterationPagesTest, UpgradeRunsThroughItsStatesAndSendsItsRequest) {
    using U = PanelItemAlterationUpgrade;
    U* page = D().GetUpgradePage();
    Bag(0, {kSword, 1, kStar});
    Bag(1, {kUpgradeTool, 6});
    Bag(2, {kGuarantee, 1});
    Bag(3, {kTopTool, 1});
    OpenOn(Dlg::kTabUpgrade);
    ASSERT_TRUE(Put(0));
    EXPECT_EQ(page->GetState(), U::kReady);
    EXPECT_EQ(page->GetTargetList()->GetItemCount(), 10) << "12 levels ahead, 10 targets";
    EXPECT_EQ(page->GetPreview().starBonusId, kStar + 1);
    EXPECT_TRUE(Locked(0) && Locked(1));
    // A tool above 75110 is refused.
    PromptsAfter();
    EXPECT_FALSE(Put(3));
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"请放入更高级的升星工具"});
    // 446: tool, item slot, count, target star, automatic, guarantee, guarantee slot.
    std::size_t from = SentSize();
    page->Upgrade();
    EXPECT_EQ(Sent(446, from), (Fields{{kUpgradeTool, 0, 4, 1, 0, 0, -1}}));
    EXPECT_EQ(page->GetState(), U::kRequested);
    Deliver(444);
    EXPECT_EQ(page->GetState(), U::kChanting);
    EXPECT_TRUE(page->GetProgressBar()->IsVisible());
    // The bar follows the clock of the frame it is drawn in: 500 per second of chant.
    const float start = CHUDManager_Instance().GetTime();
    for (int step = 0; step < 2; ++step) {
        engine_->StepClock(500);
        Frames(1);
        const int shown = static_cast<int>((CHUDManager_Instance().GetTime() - start) * 500.0f);
        EXPECT_GE(shown, 250 * (step + 1));
        EXPECT_NEAR(page->GetProgressBar()->GetProgress(), shown, 1) << "truncated float seconds";
    }
    Deliver(445);
    EXPECT_EQ(page->GetState(), U::kChanting);
    EXPECT_FALSE(page->GetProgressBar()->IsVisible());
    Deliver(448);
    Deliver(442);
    EXPECT_EQ(page->GetState(), U::kReady) << "shown again, tools enough";
    // The cancel path: 447, state 4, then 441.
    page->Upgrade();
    Deliver(444);
    from = SentSize();
    page->Upgrade();
    EXPECT_EQ(Sent(447, from).size(), 1u);
    EXPECT_EQ(page->GetState(), U::kCancelling);
    Deliver(441);
    EXPECT_EQ(page->GetState(), U::kReady);
    // Two tools of one in the bag: state 0 and the tool greyed.
    Bag(1, {kUpgradeTool, 1});
    ASSERT_TRUE(Put(0));
    EXPECT_EQ(page->GetState(), U::kIdle);
    ASSERT_NE(Icon(page->GetToolSlot()), nullptr);
    EXPECT_TRUE(Icon(page->GetToolSlot())->GetFlags() & SlotObject::kFlagUnusable);
    page->SelectToolCount(0);
    EXPECT_EQ(page->GetState(), U::kReady) << "one tool to consume";
    // A chant starting while the page is hidden is cancelled at once.
    D().SelectTab(Dlg::kTabDrill, false);
    from = SentSize();
    Deliver(444);
    EXPECT_EQ(Sent(447, from).size(), 1u);
}

TEST_F(AlterationPagesTest, UpgradeGuaranteeNeedsEnoughCharmsWhenTicked) {
    using U = PanelItemAlterationUpgrade;
    U* page = D().GetUpgradePage();
    Bag(0, {kSword, 1, kStar + 7});
    Bag(1, {kUpgradeTool, 6});
    Bag(2, {kGuarantee, 1});
    OpenOn(Dlg::kTabUpgrade);
    ASSERT_TRUE(Put(0));
    EXPECT_EQ(page->GetGuaranteeBagSlot(), 2) << "picked from the bag";
    EXPECT_TRUE(Locked(2));
    EXPECT_NE(Caption(page->GetPayLabel()).find(GetCurrencyName(kCurrencySilver)), std::wstring::npos)
        << "above star 6 the fee is in currency 3";
    page->SetGuaranteeTicked(true);
    std::size_t from = SentSize();
    PromptsAfter();
    page->Upgrade();
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"已勾选保底但保底符数量不足"});
    EXPECT_TRUE(Sent(446, from).empty());
    page->SetGuaranteeTicked(false);
    page->Upgrade();
    EXPECT_EQ(Sent(446, from), (Fields{{kUpgradeTool, 0, 4, 8, 0, 0, 2}}));
    // Ticking the box during a chant cancels it.
    Deliver(444);
    from = SentSize();
    page->SetGuaranteeTicked(true);
    EXPECT_EQ(Sent(447, from).size(), 1u);
    EXPECT_EQ(page->GetState(), U::kCancelling);
}

// The charm stack put in as the guarantee grows or shrinks (a charm bought, one spent by the last upgrade,
// the server's 258 after 442): it is still the charm put in, and the upgrade goes out with it while the
// bag holds the two charms the level needs; with fewer the player is told and nothing goes out. A stack
// with a key and one without alike.
TEST_F(AlterationPagesTest, TheGuaranteeCharmStaysPutInWhenItsCountChanges) {
    using U = PanelItemAlterationUpgrade;
    U* page = D().GetUpgradePage();
    const std::vector<std::int32_t> withGuarantee = {kUpgradeTool, 0, 4, 6, 0, 1, 2};
    const struct Case {
        const char* name;
        bool spentByAnUpgrade; // the count comes as the 258 after an upgrade's 442
        std::int32_t countNow;
        bool sent;
    } cases[] = {
        {"a charm bought", false, 4, true},
        {"one spent by the last upgrade", true, 2, true},
        {"down to one, fewer than needed", true, 1, false},
    };
    for (const char* guid : {"CHARM-A", ""}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (*guid ? ", a keyed stack" : ", a stack without a key"));
            D().Show(0);
            Bag(0, {kSword, 1, kStar + 5});
            Bag(1, {kUpgradeTool, 6});
            ItemInstanceRecord charm;
            charm.slot = 2;
            charm.templateId = kGuarantee;
            charm.guid = guid;
            charm.count = 3;
            PutItem(2, charm);
            OpenOn(Dlg::kTabUpgrade);
            ASSERT_TRUE(Put(0));
            ASSERT_TRUE(Put(2));
            ASSERT_NE(page->GetGuaranteeBox()->GetCheck(), 0);
            if (c.spentByAnUpgrade) {
                const std::size_t from = SentSize();
                page->Upgrade();
                ASSERT_EQ(Sent(446, from), Fields{withGuarantee});
                Deliver(444);
                Deliver(442);
                ASSERT_EQ(page->GetState(), U::kReady);
            }
            charm.count = c.countNow;
            PutItem(2, charm);
            const std::size_t from = SentSize();
            PromptsAfter();
            page->Upgrade();
            EXPECT_EQ(Sent(446, from), c.sent ? Fields{withGuarantee} : Fields{});
            EXPECT_EQ(PromptsAfter(), c.sent ? std::vector<std::string>{}
                                             : std::vector<std::string>{"已勾选保底但保底符数量不足"});
            EXPECT_EQ(page->GetGuaranteeBagSlot(), 2) << "the charm put in is still held";
        }
    }
}

TEST_F(AlterationPagesTest, RemovalChoosesTheGemThenTheToolOfItsGrade) {
    PanelItemAlterationStoneGetDown* page = D().GetStoneGetDownPage();
    Bag(0, {kSword, 1, 0, 2, {kGem40to60, kGem40up}});
    Bag(1, {kPincers, 1});
    OpenOn(Dlg::kTabStoneGetDown);
    ASSERT_TRUE(Put(0));
    PromptsAfter();
    EXPECT_FALSE(Put(1));
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"请先选择要摘除的宝石"});
    page->SelectSocket(1); // grade 4: the grade-3 pincers do not reach it
    EXPECT_FALSE(Put(1));
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"请放入相应的摘除工具"});
    page->SelectSocket(0); // grade 3
    ASSERT_TRUE(Put(1));
    EXPECT_TRUE(page->GetButton()->IsEnable());
    std::size_t from = SentSize();
    page->TakeOff();
    EXPECT_EQ(Sent(438, from), (Fields{{0, 1, 0}}));
    // A full bag refuses.
    for (std::uint8_t s = 2; s < 20; ++s) Bag(s, {kPotion});
    from = SentSize();
    page->TakeOff();
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"背包已满"});
    EXPECT_TRUE(Sent(438, from).empty());
    // After the take-off the equipment shows one gem less, nothing selected, the tool gone.
    Bag(0, {kSword, 1, 0, 2, {0, kGem40up}});
    Game32(439, {});
    EXPECT_EQ(page->GetSelectedSocket(), -1);
    EXPECT_EQ(page->GetToolBagSlot(), -1);
    EXPECT_FALSE(Locked(1));
    EXPECT_FALSE(page->GetButton()->IsEnable());
    EXPECT_EQ(Icon(page->GetSocket(0)), nullptr);
    EXPECT_NE(Icon(page->GetSocket(1)), nullptr);
}

TEST_F(AlterationPagesTest, InheritanceChecksLevelsAndStarsAndHoldsMallPurchases) {
    PnlStarLevelInherit* page = D().GetStarInheritPage();
    ASSERT_NE(g_pMallBuyGui, nullptr);
    Bag(0, {kHelm40});
    Bag(1, {kHelm65});
    Bag(2, {kHelm50, 1, kStar + 7});
    Bag(3, {kHelm71, 1, kStar + 7});
    Bag(4, {kHelm65, 1, kStar + 5});
    Bag(5, {kHelm65, 1, kStar + 7});
    Bag(6, {kInheritStone, 5});
    OpenOn(Dlg::kTabStarInherit);
    struct Refusal {
        int slot;
        const char* prompt;
    };
    PromptsAfter();
    EXPECT_FALSE(Put(0));
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"请放入41级或以上的装备"});
    ASSERT_TRUE(Put(1));
    for (const Refusal& r : {Refusal{2, "副装备等级须在51到70级之间"}, Refusal{3, "副装备等级须在51到70级之间"},
                             Refusal{4, "副装备须为6星或以上"}}) {
        SCOPED_TRACE(r.slot);
        EXPECT_FALSE(Put(r.slot));
        EXPECT_EQ(PromptsAfter(), std::vector<std::string>{r.prompt});
    }
    ASSERT_TRUE(Put(5));
    EXPECT_TRUE(page->GetButton()->IsEnable());
    EXPECT_TRUE(Locked(1) && Locked(5));
    // Cancelling the countdown sends nothing and allows purchases again.
    AnswerBoxes({'Y'});
    page->Submit();
    ASSERT_TRUE(page->IsCountingDown());
    EXPECT_FALSE(g_pMallBuyGui->ArePurchasesAllowed());
    EXPECT_FALSE(Put(5)) << "no placing during the countdown";
    std::size_t from = SentSize();
    page->Submit();
    EXPECT_FALSE(page->IsCountingDown());
    EXPECT_TRUE(g_pMallBuyGui->ArePurchasesAllowed());
    // 1.5 s after OK the request goes out; 427 of kind 5 with a failure re-enables the button.
    AnswerBoxes({'Y'});
    page->Submit();
    engine_->StepClock(1600);
    Frames(2);
    EXPECT_EQ(Sent(453, from), (Fields{{1, 5}}));
    EXPECT_FALSE(page->GetButton()->IsEnable());
    EXPECT_FALSE(g_pMallBuyGui->ArePurchasesAllowed());
    Game32(427, {3, 0});
    EXPECT_FALSE(g_pMallBuyGui->ArePurchasesAllowed()) << "another kind leaves the lock";
    Game32(427, {5, 0});
    EXPECT_TRUE(g_pMallBuyGui->ArePurchasesAllowed());
    EXPECT_TRUE(page->GetButton()->IsEnable());
    // Logout and hiding during a countdown stop it and allow purchases again.
    for (const char* exit : {"hide", "logout"}) { // logout last: it empties the bag
        SCOPED_TRACE(exit);
        D().Show(0);
        OpenOn(Dlg::kTabStarInherit);
        ASSERT_TRUE(Put(1));
        ASSERT_TRUE(Put(5));
        AnswerBoxes({'Y'});
        page->Submit();
        ASSERT_TRUE(page->IsCountingDown());
        from = SentSize();
        if (std::string(exit) == "logout")
            Deliver(4);
        else
            D().Show(0);
        EXPECT_FALSE(page->IsCountingDown());
        EXPECT_TRUE(g_pMallBuyGui->ArePurchasesAllowed());
        EXPECT_FALSE(page->HasMain());
        EXPECT_FALSE(Locked(1) || Locked(5));
        engine_->StepClock(1600);
        Frames(2);
        EXPECT_TRUE(Sent(453, from).empty());
    }
}

} // namespace
} // namespace alterationtest
