// The item split dialog in the world: what it accepts, the bag space and money it needs, the intonation
// and the one request it sends, the server's counts and the score, and the intonation ending with the
// dialog, the player or the item.
#include <gtest/gtest.h>

#include "AlterationFixture.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/items/PnlRollerPicture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"

namespace alterationtest {
namespace {

using Fields = std::vector<std::vector<std::int32_t>>;
constexpr std::int32_t kSplitStar = kStar + 6;   // a star bonus id with a split record
constexpr std::int32_t kSplitBonus = 8501;       // a magic bonus id with a split record

class ItemSplitTest : public AlterationFixture {
protected:
    void SetUp() override {
        AlterationFixture::SetUp();
        Game32(520, {1});
        ASSERT_TRUE(S().IsVisible());
    }
    void TearDown() override {
        if (g_pDlgItemSplit) g_pDlgItemSplit->Show(0);
        AlterationFixture::TearDown();
    }
    DlgItemSplit& S() { return *g_pDlgItemSplit; }
    // Places the item of the bag slot and starts the split, agreeing to the box.
    void StartSplit(int slot) {
        S().SplitPlaceItem(slot);
        AnswerBoxes({platform::VK_RETURN});
        S().Split();
        ASSERT_TRUE(S().IsSplitting());
    }
    void Intone(std::uint32_t ms) {
        engine_->StepClock(ms);
        Frames(1);
    }
};

TEST_F(ItemSplitTest, TakesOnlyEquipmentWithASplitRecordAndNoTimeLimit) {
    struct Case {
        const char* name;
        Item item;
        bool taken;
    };
    const Case cases[] = {
        {"equipment with a split record", {kSword}, true},
        {"equipment without one", {kBlade}, false},
        {"a potion", {kPotion}, false},
        {"time-limited", {kSword, 1, 0, 0, {}, 0, 3600}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        S().Show(0);
        Game32(520, {1});
        Bag(0, c.item);
        const std::size_t lines = SystemLines();
        S().SplitPlaceItem(0);
        EXPECT_EQ(S().GetBagIndex(), c.taken ? 0 : -1);
        EXPECT_EQ(Locked(0), c.taken);
        EXPECT_EQ(S().IsSplitEnabled(), c.taken);
        EXPECT_EQ(SystemLines() > lines, !c.taken) << "the refusal text";
    }
}

TEST_F(ItemSplitTest, NeedsThreeFreeSlotsPerSplitRecord) {
    struct Case {
        const char* name;
        Item item;
        int free;
        bool asked;
    };
    const Case cases[] = {
        {"materials only, 3 free", {kSword}, 3, true},
        {"materials only, 2 free", {kSword}, 2, false},
        {"all three records, 9 free", {kSword, 1, kSplitStar, 0, {}, 0, 0, kSplitBonus}, 9, true},
        {"all three records, 8 free", {kSword, 1, kSplitStar, 0, {}, 0, 0, kSplitBonus}, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::uint8_t s = 0; s < 20; ++s) {
            if (s == 0)
                Bag(s, c.item);
            else if (s <= 19 - c.free)
                Bag(s, {kPotion});
            else
                EmptyBagSlot(s);
        }
        S().SplitPlaceItem(0);
        PromptsAfter();
        AnswerBoxes({platform::VK_ESCAPE});
        S().Split();
        EXPECT_EQ(boxTexts.size(), c.asked ? 1u : 0u);
        EXPECT_FALSE(S().IsSplitting()) << "Cancel starts nothing";
        const std::vector<std::string> prompts = PromptsAfter();
        EXPECT_EQ(prompts, c.asked ? std::vector<std::string>{} : std::vector<std::string>{"背包空间不足，无法分解"});
    }
}

TEST_F(ItemSplitTest, SendsTheRequestOnlyAfterIntoningAndShowsCountsAndScore) {
    Bag(0, {kSword});
    const std::size_t from = SentSize();
    // A box ended from outside counts as a refusal.
    S().SplitPlaceItem(0);
    AnswerBoxes({0});
    S().Split();
    EXPECT_FALSE(S().IsSplitting());
    // Cancelling during the intonation sends nothing and keeps the item.
    StartSplit(0);
    Intone(2000);
    S().Split();
    EXPECT_FALSE(S().IsSplitting());
    EXPECT_EQ(S().GetBagIndex(), 0);
    Intone(6000);
    EXPECT_TRUE(Sent(449, from).empty());
    // Intoning five seconds sends [2][slot] once.
    StartSplit(0);
    Intone(4000);
    EXPECT_TRUE(Sent(449, from).empty());
    EXPECT_GT(S().GetIntonateBar()->GetProgress(), 70);
    Intone(1200);
    EXPECT_EQ(Sent(449, from), (Fields{{2, 0}}));
    EXPECT_FALSE(S().IsSplitting());
    // Gains 2 and 0 of maxima 4 and 2, weights 1 and 3: score 20.
    Game32(450, {3, 2, 0, 0});
    EXPECT_FALSE(S().GetScoreBar()->IsVisible());
    EXPECT_EQ(S().GetScoreBar()->GetProgress(), 20);
    EXPECT_EQ(S().GetScoreRoller()->GetTarget(), 20);
    Game32(451, {});
    EXPECT_TRUE(S().GetScoreBar()->IsVisible());
    EXPECT_TRUE(S().GetScoreRoller()->IsVisible());
    EXPECT_EQ(S().GetBagIndex(), -1);
    EXPECT_FALSE(Locked(0));
    EXPECT_EQ(S().GetCountLabel(0)->GetCaption(), L"×2");
    EXPECT_EQ(S().GetCountLabel(1)->GetCaption(), L"×0");
    EXPECT_EQ(S().GetCountLabel(2)->GetCaption(), L"") << "an output of item 0 shows no count";
    EXPECT_EQ(S().GetResultSlot(2)->GetObject(), nullptr);
}

TEST_F(ItemSplitTest, AGainCountBeyondTheMessageStopsTheHandler) {
    Bag(0, {kSword});
    S().SplitPlaceItem(0);
    Game32(450, {5, 2, 1}); // five counts announced, two present
    EXPECT_EQ(S().GetGainedCount(0), 0);
    EXPECT_EQ(S().GetGainedCount(1), 0);
    Game32(450, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); // at most nine are kept
    EXPECT_EQ(S().GetGainedCount(0), 1);
    EXPECT_EQ(S().GetGainedCount(8), 9);
    // The next split starts from empty counts: a shorter answer leaves no number of the last one behind.
    Game32(451, {});
    Bag(0, {kSword});
    S().SplitPlaceItem(0);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(S().GetGainedCount(i), 0) << "cell " << i << " after a new item";
    Game32(450, {2, 4, 1});
    Game32(451, {});
    EXPECT_EQ(S().GetGainedCount(0), 4);
    EXPECT_EQ(S().GetGainedCount(1), 1);
    for (int i = 2; i < 9; ++i) EXPECT_EQ(S().GetGainedCount(i), 0) << "cell " << i;
}

// Hiding, logging out or losing the item ends the intonation; no request goes out for an item the dialog
// no longer shows.
TEST_F(ItemSplitTest, TheIntonationEndsWithTheDialogThePlayerOrTheItem) {
    const char* const exits[] = {"hidden", "Escape", "another item in the bag slot", "logout"};
    for (const std::string exit : exits) {
        SCOPED_TRACE(exit);
        S().Show(0);
        Game32(520, {1});
        Bag(0, {kSword});
        StartSplit(0);
        Intone(1000);
        const std::size_t from = SentSize();
        if (exit == "hidden")
            S().Show(0);
        else if (exit == "Escape") {
            CHUDKeyMsg key;
            key.virtualKey = platform::VK_ESCAPE;
            S().OnKeyDown(key);
            EXPECT_EQ(key.handledBy, &S());
        }
        else if (exit == "logout")
            Deliver(4);
        else
            Bag(0, {kHelm});
        Intone(6000);
        Intone(100);
        EXPECT_TRUE(Sent(449, from).empty());
        if (exit != "another item in the bag slot") {
            EXPECT_FALSE(S().IsSplitting());
            EXPECT_EQ(S().GetIntonateBar()->GetProgress(), 0);
            EXPECT_FALSE(S().IsVisible());
        }
    }
}

} // namespace
} // namespace alterationtest
