// Player-to-player trade: the lock and trade steps with the partner's lock, the finish and its result
// texts, unlocking, the money offer cut to the player's silver, and taking items back only along a bag
// link.
#include <string>
#include <vector>

#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "TradeFixture.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "game/common/utlCurrency.h"
#include "host/BitMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kItemMove = 261;

class P2PTradeTest : public TradeFixture {
protected:
    void StartTrade(const std::vector<std::string>& bag = {}) {
        StartWithBag(8, bag);
        Game(381, {"estr:对手", "estr:"});
        Frames(1);
        ASSERT_NE(g_pDlgP2PTrade, nullptr);
        ASSERT_TRUE(g_pDlgP2PTrade->IsVisible());
    }
    // The player's item of `id` goes into own trade slot `slot` from bag slot `bag` (0xFFFF: none).
    void SelfAdd(int slot, int bag, int id = 20001) {
        Game(390, {"u16:" + std::to_string(slot), "u16:" + std::to_string(bag), "item:id=" + std::to_string(id) + ",count=2"});
        Frames(1);
    }
    static CHUDButton* Lock() { return g_pDlgP2PTrade->GetLockButton(); }
};

TEST_F(P2PTradeTest, LockThenPartnerLockThenTrade) {
    StartTrade();
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerName()->GetCaption(), L"对手");
    std::size_t mark = SentSize();
    Lock()->Click();
    EXPECT_TRUE(g_pDlgP2PTrade->IsOwnLocked());
    EXPECT_FALSE(Lock()->IsEnable()) << "waits for the partner";
    EXPECT_FALSE(g_pDlgP2PTrade->GetMoneyButton()->IsEnable());
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgP2PTrade::kMsgConfirm}));

    Game(388);
    Frames(1);
    EXPECT_TRUE(Lock()->IsEnable());
    EXPECT_EQ(Lock()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE"));
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerState()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_LOCK"));

    mark = SentSize();
    Lock()->Click();
    EXPECT_FALSE(Lock()->IsEnable());
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgP2PTrade::kMsgSubmit}));
    Game(389);
    Frames(1);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerState()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_WAITFORTRADE"));

    // The finish: roll back, the result's text, then the hide's finish.
    mark = SentSize();
    const std::size_t lines = SystemLines();
    Game(386, {"u32:3"});
    Frames(1);
    EXPECT_FALSE(g_pDlgP2PTrade->IsVisible());
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgP2PTrade::kMsgRollback, DlgP2PTrade::kMsgTradeFinish}));
    EXPECT_EQ(SystemLines(), lines + 1) << "IDS_DLG_P2PTRADE_FAILED_03";
}

// Every finish rolls back, sends the finish and gives the bag slots of its links back; only codes 1 to 8
// have a text (0 closes silently).
TEST_F(P2PTradeTest, AFinishReleasesTheLinkedBagSlotsAndOnlyKnownCodesSaySo) {
    const struct {
        std::uint32_t code;
        std::size_t lines;
    } cases[] = {{0, 0}, {3, 1}, {8, 1}, {9, 0}};
    StartTrade();
    ASSERT_NE(g_pDlgPackage, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The next trade with the same partner.
        Game(381, {"estr:对手", "estr:"});
        Frames(1);
        ASSERT_TRUE(g_pDlgP2PTrade->IsVisible());
        SelfAdd(0, 3);
        SelfAdd(1, 5);
        for (int bag : {3, 5}) g_pDlgPackage->DisableSlot(bag);
        const std::size_t mark = SentSize();
        const std::size_t lines = SystemLines();
        Game(386, {"u32:" + std::to_string(c.code)});
        Frames(1);
        EXPECT_FALSE(g_pDlgP2PTrade->IsVisible());
        EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgP2PTrade::kMsgRollback, DlgP2PTrade::kMsgTradeFinish}));
        EXPECT_EQ(SystemLines(), lines + c.lines);
        EXPECT_TRUE(g_pDlgP2PTrade->GetBagLinks().empty());
        for (int bag : {3, 5}) EXPECT_NE(g_pDlgPackage->FindSlotByIndex(bag)->IsSlotEnabled(), 0) << bag;
    }
}

TEST_F(P2PTradeTest, PartnerLockFirstAndOnlyOnce) {
    StartTrade();
    Game(388);
    Frames(1);
    EXPECT_TRUE(g_pDlgP2PTrade->IsPartnerLocked());
    EXPECT_EQ(Lock()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_LOCK")) << "own side still open";
    Lock()->Click();
    EXPECT_TRUE(Lock()->IsEnable()) << "locking after the partner gives the trade button at once";
    EXPECT_EQ(Lock()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE"));
    Game(389);
    Frames(1);
    Game(388);
    Frames(1);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerState()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_WAITFORTRADE"))
        << "a second partner lock changes nothing";
}

TEST_F(P2PTradeTest, UnlockReopensTheOwnSide) {
    StartTrade();
    SelfAdd(0, 3);
    Lock()->Click();
    ASSERT_NE(g_pDlgP2PTrade->GetOwnSlot(0)->GetObject(), nullptr);
    EXPECT_NE(g_pDlgP2PTrade->GetOwnSlot(0)->GetObjectFlags() & DlgP2PTrade::kGreyFlag, 0u);
    Game(396, {"bits1:0"});
    Frames(1);
    EXPECT_TRUE(g_pDlgP2PTrade->IsOwnLocked()) << "0 changes nothing";
    Game(396, {"bits1:1"});
    Frames(1);
    EXPECT_FALSE(g_pDlgP2PTrade->IsOwnLocked());
    EXPECT_EQ(g_pDlgP2PTrade->GetOwnSlot(0)->GetObjectFlags() & DlgP2PTrade::kGreyFlag, 0u);
    EXPECT_TRUE(g_pDlgP2PTrade->GetMoneyButton()->IsEnable());
}

TEST_F(P2PTradeTest, TakesBackOnlyAlongABagLink) {
    StartTrade();
    SelfAdd(0, 3);
    SelfAdd(1, 0xFFFF);
    ASSERT_EQ(g_pDlgP2PTrade->GetBagLinks().size(), 1u);
    EXPECT_EQ(g_pDlgP2PTrade->FindFreeSlot(), 2);
    const std::size_t mark = SentSize();
    RightClickOn(g_pDlgP2PTrade->GetOwnSlot(1));
    RightClickOn(g_pDlgP2PTrade->GetOwnSlot(0));
    Frames(1);
    EXPECT_EQ(SentFields(kItemMove, mark), (std::vector<std::vector<std::int32_t>>{{5, 0, 2, 3, 2}}));
    Game(391, {"u16:0"});
    Frames(1);
    EXPECT_TRUE(g_pDlgP2PTrade->GetBagLinks().empty());
    EXPECT_EQ(g_pDlgP2PTrade->GetOwnSlot(0)->GetObject(), nullptr);
    EXPECT_EQ(g_pDlgP2PTrade->FindFreeSlot(), 0);
}

TEST_F(P2PTradeTest, OfferIsCutToTheSilver) {
    StartTrade();
    Game(322, {"i64:0", "i64:0", "i64:250000", "i64:0"});
    Frames(1);
    const std::size_t mark = SentSize();
    Script({{2, [&] {
                 auto* box = TopBox<DlgMoneyInputBox>();
                 ASSERT_NE(box, nullptr);
                 box->GetField(2)->SetText(CHUDString(L"1000000"));
                 box->GetOkButton()->Click();
             }}});
    g_pDlgP2PTrade->OnMoneyClick(nullptr);
    EXPECT_EQ(SentFields(DlgP2PTrade::kMsgOfferGold, mark), (std::vector<std::vector<std::int32_t>>{{250000}}));
}

// A trade start while a trade is open (even during the money box of the old one) begins the new trade
// empty: no old offers under the new name, the old money box closed and its amount never offered.
TEST_F(P2PTradeTest, ANewTradeStartsEmptyAndClosesTheOldTradesMoneyBox) {
    StartTrade();
    Game(322, {"i64:0", "i64:0", "i64:250000", "i64:0"});
    SelfAdd(0, 0xFFFF);
    Game(382, {"u32:2", "u32:1500"});
    Game(383, {"u16:1", "item:id=20001,count=1"});
    Frames(1);
    Game(388);
    Frames(1);
    ASSERT_NE(g_pDlgP2PTrade->GetOwnSlot(0)->GetObject(), nullptr);
    ASSERT_TRUE(g_pDlgP2PTrade->IsPartnerLocked());
    const std::size_t mark = SentSize();
    bool boxOpen = false, stillOpen = false;
    Script({{2,
             [&] {
                 auto* box = TopBox<DlgMoneyInputBox>();
                 boxOpen = box != nullptr;
                 if (box) box->GetField(2)->SetText(CHUDString(L"500"));
                 Game(381, {"estr:新对手", "estr:"});
             }},
            {6, [&] {
                 // Still asking in the new trade: the player confirms the old amount.
                 auto* box = TopBox<DlgMoneyInputBox>();
                 stillOpen = box != nullptr;
                 if (box) box->GetOkButton()->Click();
             }}});
    g_pDlgP2PTrade->OnMoneyClick(nullptr);
    engine_->SetFrameHook(nullptr);
    EXPECT_TRUE(boxOpen);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(SentFields(DlgP2PTrade::kMsgOfferGold, mark).empty());
    ASSERT_TRUE(g_pDlgP2PTrade->IsVisible());
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerName()->GetCaption(), L"新对手");
    EXPECT_EQ(g_pDlgP2PTrade->GetOwnSlot(0)->GetObject(), nullptr);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerSlot(0)->GetObject(), nullptr);
    EXPECT_FALSE(g_pDlgP2PTrade->IsPartnerLocked());
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerState()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_UNLOCK"));
    EXPECT_EQ(g_pDlgP2PTrade->GetMoneyButton()->GetCaption(), GetHUDString("IDS_DLG_P2PTRADE_INPUTMONEY"));
    CHUDString none;
    FormatMoney(none, 0, false, kCurrencyUnknown);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerMoney()->GetCaption(), none);
}

// Both offers are written as amounts alone, without the currency's name, the liang and wen always shown.
TEST_F(P2PTradeTest, OffersShowTheAmountWithoutACurrencyName) {
    StartTrade();
    const CHUDString plain = L"15两00文";
    for (std::uint32_t side : {1u, 2u}) {
        Game(382, {"u32:" + std::to_string(side), "u32:1500"});
        Frames(1);
    }
    EXPECT_EQ(g_pDlgP2PTrade->GetMoneyButton()->GetCaption(), plain);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerMoney()->GetCaption(), plain);
}

TEST_F(P2PTradeTest, ContainerUpdateRefreshesThePartnerSide) {
    StartTrade();
    Game(383, {"u16:2", "item:id=20001,count=1", "item:id=10001,count=1"});
    Frames(1);
    Game(259, {"u32:9"});
    Frames(1);
    EXPECT_NE(g_pDlgP2PTrade->GetPartnerSlot(0)->GetObject(), nullptr);
    EXPECT_NE(g_pDlgP2PTrade->GetPartnerSlot(1)->GetObject(), nullptr);
    EXPECT_EQ(g_pDlgP2PTrade->GetPartnerSlot(2)->GetObject(), nullptr);
    EXPECT_FALSE(g_pDlgP2PTrade->GetPartnerSlot(0)->IsSlotEnabled());
}

// 419 names a partner item by its GUID: a partner slot that holds an object shows the item again and stays
// disabled; an emptied slot stays empty, and an unknown GUID changes nothing.
TEST_F(P2PTradeTest, APartnerTrumpUpdateShowsItsItemAgainOnlyInAHeldSlot) {
    StartTrade();
    Game(383, {"u16:2", "item:id=20001,count=1,guid=G-A", "item:id=10001,count=1,guid=G-B"});
    Frames(1);
    HUDSlot* held = g_pDlgP2PTrade->GetPartnerSlot(0);
    HUDSlot* emptied = g_pDlgP2PTrade->GetPartnerSlot(1);
    ASSERT_NE(held->GetObject(), nullptr);
    emptied->SetObject(nullptr);
    const struct {
        const char* guid;
        bool heldEnabled;
    } cases[] = {{"G-X", true}, {"", true}, {"G-B", true}, {"G-A", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guid);
        held->SetSlotEnabled(1);
        Game(419, {std::string("str:") + c.guid});
        Frames(1);
        ASSERT_NE(held->GetObject(), nullptr);
        EXPECT_EQ(held->IsSlotEnabled() != 0, c.heldEnabled);
        EXPECT_EQ(emptied->GetObject(), nullptr);
    }
}

TEST_F(P2PTradeTest, RuleActionLeavesTheVisibleTrade) {
    StartTrade();
    const std::size_t mark = SentSize();
    RunRuleAction(DlgP2PTrade::kTradeAction, 0, 0);
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgP2PTrade::kMsgTradeFinish}));
    g_pDlgP2PTrade->Show(0);
    const std::size_t hidden = SentSize();
    RunRuleAction(DlgP2PTrade::kTradeAction, 0, 0);
    EXPECT_EQ(SentSize(), hidden);
}

// A dialog whose layout failed part-way (here: none at all) takes every message without touching the
// controls it lacks.
TEST(P2PTradeLayout, APartlyLoadedDialogIgnoresItsMessages) {
    DlgP2PTrade bare;
    const struct {
        std::uint32_t id;
        std::vector<std::uint8_t> payload;
    } messages[] = {{382, {2, 0, 0, 0, 0xDC, 5, 0, 0}}, {390, {0, 0, 1, 0}}, {391, {0, 0}}, {396, {}},
                    {386, {0, 0, 0, 0}},                 {389, {}},           {388, {}},     {383, {}},
                    {4, {}}};
    for (const auto& m : messages) {
        engine::MessageReader* reader = host::NewMessageReader(m.payload.data(), m.payload.size() * 8);
        EXPECT_EQ(bare.OnMessage(m.id, reader), 1) << m.id;
        reader->Release();
    }
}

} // namespace
} // namespace shelltest
