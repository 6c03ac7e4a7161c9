// Items carried on the cursor across frames while the server's messages go on: each row picks an item
// up with a click, has the server send its container again, puts it down with a later click and answers
// what the drop asks. Rows of the modal-question table, kept in their own file.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/items/DlgPackage_PanelBottom.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/trade/PnlNpcShopGoods.h"
#include "GuiInterfaces/trade/PnlStallHost.h"
#include "game/slots/SlotObject.h"
#include "hudlib/HUDInputBoxNumber.h"
#include "hudlib/HUDNumberEditBox.h"
#include "platform/VirtualKeys.h"
#include "trade/TradeFixture.h"

namespace {

// ---- an item carried on the cursor while the server sends its container again ----

// A click picks the item up and a later click puts it down; between them the server sends the source
// container again with another item in the slot. The drop then refuses and ends the carry, and nothing
// is sent; with the container unchanged the same clicks send the request.
class CarriedItemTest : public shelltest::TradeFixture {
protected:
    struct Row {
        const char* name;
        std::function<void()> setup;              // fills the containers and opens the target's window
        std::function<void()> pickUp;             // the click (or the use) that picks the item up
        std::map<std::uint64_t, std::function<void()>> steps; // frames from the pick-up on
        std::uint32_t request;                    // the request the drop sends
        std::vector<std::int32_t> fields;         // its leading fields when sent
        std::uint64_t dropAt = 4;                 // the frame of the click that puts the item down
    };
    // The second frame of a carry: the server sends the container again.
    static constexpr std::uint64_t kMeanwhile = 2;

    // Runs the row twice: with another item in the slot (nothing goes out, no question is asked and the
    // carry ends at the drop), then with the container sent again unchanged (the request goes out, and
    // the slot can be picked up again after a carry the server's message ran through).
    void Play(const Row& r, const std::function<void()>& sameAgain, const std::function<void()>& otherAgain) {
        for (const bool changed : {true, false}) {
            SCOPED_TRACE(changed ? "another item in the slot" : "the same again");
            r.setup();
            Frames(1);
            auto steps = r.steps;
            steps[kMeanwhile] = changed ? otherAgain : sameAgain;
            const std::uint64_t start = engine_->FrameCount();
            const std::size_t mark = SentSize();
            asked = 0;
            Script(steps);
            r.pickUp();
            engine_->SetFrameHook({});
            const auto sent = SentFields(r.request, mark);
            if (changed) {
                EXPECT_TRUE(sent.empty()) << "request " << r.request << " sent for another item";
                EXPECT_EQ(asked, 0) << "a question about another item";
                EXPECT_FALSE(CHUDInput_Instance().IsDragging());
                EXPECT_LE(engine_->FrameCount() - start, r.dropAt + 1) << "the carry went on after the drop";
            } else {
                ASSERT_EQ(sent.size(), 1u) << "request " << r.request << " after " << engine_->FrameCount() - start
                                           << " frames, " << asked << " questions";
                if (!r.fields.empty()) {
                    EXPECT_EQ(std::vector<std::int32_t>(sent[0].begin(), sent[0].begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(sent[0].size(), r.fields.size()))),
                              r.fields);
                }
            }
            Frames(1);
        }
    }
    // Answers the message box on top, when one is open (the drop's question).
    std::function<void()> Answer(std::uint32_t key) {
        return [this, key] {
            if (TopBox()) {
                ++asked;
                Press(key);
            }
        };
    }
    void HideAll() {
        for (CHUDWindow* w : std::initializer_list<CHUDWindow*>{g_pDlgP2PTrade, g_pDlgNpcShop, g_pDlgStorage,
                                                                 g_pDlgProperty, g_pDlgStallHost})
            if (w && w->IsVisible()) w->Show(0);
        g_pDlgPackage->Show(1);
    }
    int asked = 0;
};

const std::vector<std::string> kFivePills = {"id=20001,count=5"};
const std::vector<std::string> kTwelveOthers = {"id=20001,count=12"};

TEST_F(CarriedItemTest, TheBagsItemIsThrownAwayOnlyWhileTheSlotHoldsIt) {
    StartWithBag(8, kFivePills);
    const Row discard = {"discard",
                         [this] {
                             HideAll();
                             Container(2, 8, kFivePills);
                         },
                         [] { ClickOn(BagSlot(0)); },
                         {{4, [] { ClickAt(EmptySpot()); }}, {8, Answer('Y')}},
                         263,
                         {2, 0, 5}};
    Play(discard, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
    // Another kind of item, and the slot emptied.
    Play(discard, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, {"id=10001,count=1"}); });
    Play(discard, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, {}); });
    // A keyed item: the same key with another count is another stack.
    const std::vector<std::string> keyed = {"id=10001,count=1,guid=SWORD-A"};
    const Row keyedDiscard = {"keyed discard",
                              [this, keyed] {
                                  HideAll();
                                  Container(2, 8, keyed);
                              },
                              [] { ClickOn(BagSlot(0)); },
                              {{4, [] { ClickAt(EmptySpot()); }}, {8, Answer('Y')}},
                              263,
                              {2, 0, 1}};
    Play(keyedDiscard, [this, keyed] { Container(2, 8, keyed); },
         [this] { Container(2, 8, {"id=10001,count=1,guid=SWORD-B"}); });
    // Moved within the bag.
    const Row move = {"bag to bag",
                      [this] {
                          HideAll();
                          Container(2, 8, kFivePills);
                      },
                      [] { ClickOn(BagSlot(0)); },
                      {{4, [] { ClickOn(BagSlot(6)); }}},
                      261,
                      {2, 0, 2, 6, 5}};
    Play(move, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
}

// Each window that takes a bag item is a test of its own: a fresh bag slot for each.
TEST_F(CarriedItemTest, TheTradeOffersOnlyTheItemPickedUp) {
    StartWithBag(8, kFivePills);
    const Row offer = {"trade offer",
                       [this] {
                           HideAll();
                           Container(2, 8, kFivePills);
                           g_pDlgP2PTrade->Show(1);
                       },
                       [] { ClickOn(BagSlot(0)); },
                       {{4, [] { ClickOn(g_pDlgP2PTrade->GetOwnSlot(2)); }}},
                       261,
                       {2, 0, 5, 2, 5}};
    Play(offer, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
}

TEST_F(CarriedItemTest, TheShopBuysOnlyTheItemPickedUp) {
    StartWithBag(8, kFivePills);
    const Row sale = {"shop",
                      [this] {
                          HideAll();
                          Container(2, 8, kFivePills);
                          SendShop({Goods{}});
                          Frames(1);
                          ASSERT_TRUE(g_pDlgNpcShop->IsVisible());
                      },
                      [] { ClickOn(BagSlot(0)); },
                      {{4, [] { ClickOn(g_pDlgNpcShop->GetGoodsPanel()->GetSlot(3)); }}},
                      287,
                      {}};
    Play(sale, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
}

// The own stall asks the price of what is dropped on it.
TEST_F(CarriedItemTest, TheStallPricesOnlyTheItemPickedUp) {
    StartWithBag(8, kFivePills);
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    const Row stall = {"stall price",
                       [this] {
                           HideAll();
                           Container(2, 8, kFivePills);
                           Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
                           Game(660, {"u32:0"});
                           Frames(1);
                           ASSERT_TRUE(g_pDlgStallHost->IsVisible());
                       },
                       [] { ClickOn(BagSlot(0)); },
                       {{4, [] { ClickOn(g_pDlgStallHost->GetHostPage()->GetSlot(0)); }},
                        {8, [this] {
                             DlgStall_SetUniPrice* price = g_pDlgStall_SetUniPrice;
                             if (!price || !price->IsVisible()) return;
                             ++asked;
                             price->GetWen()->SetNumber(9);
                             price->OnOkClick();
                         }}},
                       672,
                       {}};
    Play(stall, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
}

// The price box runs frames too: a stack without a key that shrank while it was open is not put up
// with the price typed for the stack the box asked about.
TEST_F(CarriedItemTest, TheStallPricesOnlyTheStackItAskedAbout) {
    StartWithBag(8, kFivePills);
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    for (const bool shrank : {true, false}) {
        SCOPED_TRACE(shrank ? "the stack shrank" : "the bag sent again unchanged");
        HideAll();
        Container(2, 8, kFivePills);
        Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
        Game(660, {"u32:0"});
        Frames(1);
        ASSERT_TRUE(g_pDlgStallHost->IsVisible());
        const std::size_t mark = SentSize();
        asked = 0;
        Script({{4, [] { ClickOn(g_pDlgStallHost->GetHostPage()->GetSlot(0)); }},
                {6, [this, shrank] { Container(2, 8, shrank ? std::vector<std::string>{"id=20001,count=3"} : kFivePills); }},
                {8, [this] {
                     DlgStall_SetUniPrice* price = g_pDlgStall_SetUniPrice;
                     if (!price || !price->IsVisible()) return;
                     ++asked;
                     price->GetWen()->SetNumber(9);
                     price->OnOkClick();
                 }}});
        ClickOn(BagSlot(0));
        engine_->SetFrameHook({});
        EXPECT_EQ(asked, 1) << "the price box showed";
        EXPECT_EQ(SentFields(672, mark).size(), shrank ? 0u : 1u);
        Frames(1);
    }
}

TEST_F(CarriedItemTest, StorageAndEquipmentMoveOnlyTheItemPickedUp) {
    StartWithBag(8, {}, 4, kFivePills);
    const Row bagToStorage = {"bag to storage",
                              [this] {
                                  HideAll();
                                  Container(2, 8, kFivePills);
                                  Container(4, 4, {});
                                  g_pDlgStorage->Show(1);
                              },
                              [] { ClickOn(BagSlot(0)); },
                              {{4, [] { ClickOn(g_pDlgStorage->GetSlot(2)); }}},
                              261,
                              {2, 0, 4, 2, 5}};
    Play(bagToStorage, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
    const Row storageToBag = {"storage to bag",
                              [this] {
                                  HideAll();
                                  Container(2, 8, {});
                                  Container(4, 4, kFivePills);
                                  g_pDlgStorage->Show(1);
                              },
                              [] { ClickOn(g_pDlgStorage->GetSlot(0)); },
                              {{4, [] { ClickOn(BagSlot(3)); }}},
                              261,
                              {4, 0, 2, 3, 5}};
    Play(storageToBag, [this] { Container(4, 4, kFivePills); }, [this] { Container(4, 4, kTwelveOthers); });
    const std::vector<std::string> sword = {"id=10001,count=1,guid=SWORD-A"};
    const Row unequip = {"equipment to bag",
                         [this, sword] {
                             HideAll();
                             Container(2, 8, {});
                             Container(1, 20, sword);
                             g_pDlgProperty->Show(1);
                             Frames(1);
                         },
                         [] { ClickOn(g_pPanelPropertyEquipment->GetSlot(0)); },
                         {{4, [] { ClickOn(BagSlot(7)); }}},
                         261,
                         {1, 0, 2, 7, 1}};
    Play(unequip, [this, sword] { Container(1, 20, sword); },
         [this] { Container(1, 20, {"id=10001,count=1,guid=SWORD-B"}); });
}

TEST_F(CarriedItemTest, CursorModesAndTheSplitUseOnlyTheItemTheyStartedWith) {
    StartWithBag(8, {});
    // The appraisal glass has no key: the slot's stack is all the cursor mode goes by.
    const std::vector<std::string> glass = {"id=97005,count=1", "", "", "", "", "id=10001,count=1"};
    const std::vector<std::string> otherGlass = {"id=97005,count=2", "", "", "", "", "id=10001,count=1"};
    const Row appraisal = {"appraisal",
                           [this, glass] {
                               HideAll();
                               Container(2, 8, glass);
                           },
                           [] { RightClickOn(BagSlot(0)); },
                           {{4, [] { ClickOn(BagSlot(5)); }}, {8, Answer(platform::VK_RETURN)}},
                           262,
                           {2, 0, 2, 5}};
    Play(appraisal, [this, glass] { Container(2, 8, glass); }, [this, otherGlass] { Container(2, 8, otherGlass); });
    // The split: the count box, then the part carried to its place.
    const Row split = {"split",
                       [this] {
                           HideAll();
                           Container(2, 8, kFivePills);
                       },
                       [] { g_pDlgPackage->GetBottomPanel()->SplitRequest(BagSlot(0)); },
                       {{1,
                         [] {
                             auto* box = TopBox<CHUDInputBoxNumber>();
                             ASSERT_NE(box, nullptr);
                             box->GetNumberEdit()->SetNumber(2);
                             box->GetOKButton()->Click();
                         }},
                        {4, [] { ClickOn(BagSlot(6)); }}},
                       261,
                       {2, 0, 2, 6, 2}};
    Play(split, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
    // The split count asked while the bag changes: no part is carried off another stack.
    const Row asked = {"split count box",
                       [this] {
                           HideAll();
                           Container(2, 8, kFivePills);
                       },
                       [] { g_pDlgPackage->GetBottomPanel()->SplitRequest(BagSlot(0)); },
                       {{4,
                         [] {
                             auto* box = TopBox<CHUDInputBoxNumber>();
                             ASSERT_NE(box, nullptr);
                             box->GetNumberEdit()->SetNumber(2);
                             box->GetOKButton()->Click();
                         }},
                        {6, [] { ClickOn(BagSlot(6)); }}},
                       261,
                       {2, 0, 2, 6, 2},
                       6};
    Play(asked, [this] { Container(2, 8, kFivePills); }, [this] { Container(2, 8, kTwelveOthers); });
}

} // namespace
