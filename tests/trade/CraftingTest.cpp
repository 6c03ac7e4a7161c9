// Crafting: the batch planner's use of stacks and purse (tables of bags, purses and recipes), the
// crafting dialog's states, its intonation bar, Escape, and the bind confirmation before a make.
#include <string>
#include <vector>

#include "GuiInterfaces/trade/DlgMake.h"
#include "GuiInterfaces/trade/DlgMake_Material.h"
#include "TradeFixture.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/RecipeRecord.h"
#include "game/trade/BatchPlanner.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

using Stack = BatchPlanner::Stack;

// The two vectors run in parallel: counts[i] pieces of ids[i] go into one batch. In the tables
// below kind 2 is paid from gold tickets, kind 3 from silver alone, and kind 4 from silver first
// and then silver tickets.
RecipeRecord Recipe(std::vector<std::int32_t> ids, std::vector<std::int32_t> counts, std::int32_t cost, std::int32_t kind) {
    RecipeRecord r;
    r.id = 1;
    r.materialIds = std::move(ids);
    r.materialCounts = std::move(counts);
    r.cost = cost;
    r.currencyKind = kind;
    return r;
}

// All four amounts have the same type, so swapped arguments would still compile. The order is
// gold, gold tickets, silver, silver tickets.
CurrencyBalance Purse(std::int64_t gold, std::int64_t goldTicket, std::int64_t silver, std::int64_t silverTicket) {
    CurrencyBalance b;
    b.gold = gold;
    b.goldTicket = goldTicket;
    b.silver = silver;
    b.silverTicket = silverTicket;
    return b;
}

// A plan has one entry for each batch that can be made, 1 if the batch comes out bound and 0 if
// not. With 3 free and 3 bound pieces at 2 a batch, the first batch takes 2 free, the second 1
// free and 1 bound, the third 2 bound, which gives {0, 1, 1}.
TEST(BatchPlannerTest, PlansFromStacksAndPurse) {
    const std::uint8_t noTickets[2] = {0, 0};
    const struct Case {
        const char* name;
        RecipeRecord recipe;
        // Each stack is {item id, count, bound}. Stacks of other items may stand between the ones
        // a recipe needs.
        std::vector<Stack> stacks;
        // One batch is not paid partly in silver and partly in tickets. With 5 silver and 25
        // tickets at a cost of 10, the tickets pay two batches, and the 5 + 5 left over do not
        // make a third.
        CurrencyBalance purse;
        // An empty plan means that not even one batch can be made. A long one stops at 99 entries,
        // whatever the materials would allow.
        std::vector<std::int32_t> plans;
    } cases[] = {
        // 3 a batch from stacks of 2 and 5: the first takes 2 + 1, the second 3 of the 4 left.
        {"two stacks", Recipe({7}, {3}, 0, 3), {{7, 2, false}, {7, 5, false}}, Purse(0, 0, 0, 0), {0, 0}},
        {"only a bound stack", Recipe({7}, {2}, 0, 3), {{8, 9, false}, {7, 4, true}}, Purse(0, 0, 0, 0), {1, 1}},
        {"bound stack used by the second batch only", Recipe({7}, {2}, 0, 3), {{7, 3, false}, {7, 3, true}},
         Purse(0, 0, 0, 0), {0, 1, 1}},
        // The cost payable only from the silver tickets binds every batch.
        {"silver tickets pay", Recipe({7}, {1}, 10, 4), {{7, 5, false}}, Purse(0, 0, 5, 25), {1, 1}},
        {"gold tickets pay", Recipe({7}, {1}, 10, 2), {{7, 5, false}}, Purse(0, 30, 0, 0), {1, 1, 1}},
        {"silver pays", Recipe({7}, {1}, 10, 3), {{7, 5, false}}, Purse(0, 0, 30, 99), {0, 0, 0}},
        {"a ticket balance binds the batches it pays", Recipe({7}, {1}, 10, 4), {{7, 5, false}}, Purse(0, 0, 20, 15),
         {0, 0, 1}},
        {"free with tickets", Recipe({7}, {1}, 0, 4), {{7, 2, false}}, Purse(0, 0, 0, 0), {0, 0}},
        {"a currency that cannot pay", Recipe({7}, {1}, 10, 7), {{7, 5, false}}, Purse(99, 99, 99, 99), {}},
        {"two materials", Recipe({7, 8}, {1, 2}, 0, 3), {{8, 3, false}, {7, 9, false}, {8, 2, false}},
         Purse(0, 0, 0, 0), {0, 0}},
        {"materials for 150 batches give 99", Recipe({7}, {1}, 1, 3), {{7, 150, false}}, Purse(0, 0, 1000, 0),
         std::vector<std::int32_t>(99, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BatchPlanner::Plan(c.recipe, c.stacks, c.purse, noTickets), c.plans);
    }
}

// TryOneBatch works on the caller's stacks and purse, so a batch that fails halfway must leave
// both as they were. Otherwise the next attempt would start from materials or money already spent.
TEST(BatchPlannerTest, FailedBatchCommitsNothing) {
    const std::uint8_t noTickets[2] = {0, 0};
    const RecipeRecord recipe = Recipe({7, 8}, {2, 1}, 10, 3);
    std::vector<Stack> stacks = {{7, 5, false}};
    CurrencyBalance purse = Purse(0, 0, 100, 0);
    std::int32_t bind = 0;
    // Item 7 is there in sufficient number and item 8 is missing, so taking the 7s before looking
    // for the 8 would show up as a count of 3.
    EXPECT_FALSE(BatchPlanner::TryOneBatch(recipe, stacks, purse, noTickets, bind)) << "no 8 at hand";
    EXPECT_EQ(stacks[0].count, 5);
    EXPECT_EQ(purse.silver, 100);
    stacks.push_back({8, 1, false});
    // Now both materials suffice and only the money falls short, 9 against a cost of 10.
    purse.silver = 9;
    EXPECT_FALSE(BatchPlanner::TryOneBatch(recipe, stacks, purse, noTickets, bind)) << "cannot pay";
    EXPECT_EQ(stacks[0].count, 5);
    EXPECT_EQ(stacks[1].count, 1);
}

// Counts the ones among the first n plans: the first three of {0, 1, 1, 0, 1} hold two. An n
// beyond the end, such as 9, counts the whole list.
TEST(BatchPlannerTest, CountsBoundBatchesAmongTheFirst) {
    const std::vector<std::int32_t> plans = {0, 1, 1, 0, 1};
    EXPECT_EQ(BatchPlanner::CountBoundBatches(plans, 3), 2);
    EXPECT_EQ(BatchPlanner::CountBoundBatches(plans, 9), 3);
    EXPECT_EQ(BatchPlanner::CountBoundBatches(plans, 0), 0);
}

// The upper level is the end of the ten-level band: 37 gives 40 and 95 gives 100. Level 0 gives
// 10, not 0, so the range is not empty at the bottom.
TEST(BatchPlannerTest, LevelRange) {
    EXPECT_EQ(DlgMake_Material::HighLevelFor(37), 40);
    EXPECT_EQ(DlgMake_Material::HighLevelFor(95), 100);
    EXPECT_EQ(DlgMake_Material::HighLevelFor(0), 10);
}

class CraftingTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    // In the world as a level-20 character, with the bag, the silver and a crafting state that knows the
    // three sample recipes and categories 1 and 2.
    void OpenMake(const std::vector<std::string>& bag) {
        // The character and bag come first; the messages below then add to a world that is already
        // running.
        StartWithBag(8, bag);
        Game(776, {"u16:1", "u16:34", "u32:20"});
        // The order is gold, gold tickets, silver, silver tickets. Silver is plentiful, so the
        // cost alone does not bind a batch.
        Game(322, {"i64:0", "i64:0", "i64:100000", "i64:100000"});
        // Each u16 is the length of the list after it: three recipe ids, then two categories. A
        // recipe or category added here needs its count raised too.
        Game(496, {"u32:1", "u8:1", "u16:3", "u32:901", "u32:902", "u32:903", "u16:2", "u32:1", "u32:2", "u32:5001",
                   "u32:120"});
        Frames(2);
        // The ASSERT macros return without a value, so this helper has to stay void.
        ASSERT_NE(g_pDlgMake, nullptr);
        ASSERT_TRUE(g_pDlgMake->IsVisible());
        ASSERT_TRUE(g_pDlgMake->IsMaterialTabSelected());
    }
    static DlgMake_Material* Panel() { return g_pDlgMake->GetPanel(); }
};

// Walks one dialog through idle, ready, requested, intoning and cancelling, then back to ready.
// Each step relies on the state left by the one before, so the order of the blocks cannot be
// changed.
TEST_F(CraftingTest, StatesFollowTheBatchCycle) {
    OpenMake({"id=28001,count=7", "id=20001,count=3"});
    DlgMake* dialog = g_pDlgMake;
    EXPECT_EQ(dialog->GetState(), DlgMake::kIdle) << "showing sets the idle state";
    Panel()->SetCategory(1);
    ASSERT_EQ(Panel()->GetRecipeList()->GetItemCount(), 2);
    Panel()->SelectRecipe(g_pDataTemplate->GetMakeRecipeTemplate(901));
    // 7 ore make two batches of 3 (with one pill each).
    EXPECT_EQ(Panel()->GetPlans().size(), 2u);
    EXPECT_EQ(dialog->GetState(), DlgMake::kReady);
    EXPECT_FALSE(Panel()->GetDownButton()->IsEnable());
    // A count above the number of plans is cut down to it, here from 5 to 2, and at that maximum
    // the up button is disabled.
    Panel()->SetBatchCount(5);
    EXPECT_EQ(Panel()->GetBatchCount(), 2);
    EXPECT_FALSE(Panel()->GetUpButton()->IsEnable());
    EXPECT_EQ(Panel()->GetChanceLabel(0)->GetCaption(), L"80%");

    // The silver pays: nothing binds, nothing is asked.
    std::size_t mark = SentSize();
    dialog->GetStartButton()->Click();
    // The request carries the recipe id and the number of batches.
    EXPECT_EQ(SentFields(DlgMake_Material::kMsgMakeRequest, mark), (std::vector<std::vector<std::int32_t>>{{901, 2}}));
    EXPECT_EQ(dialog->GetState(), DlgMake::kRequested);

    // The click only leads to the requested state; the intonation starts when this message arrives
    // from the server.
    Game(506);
    Frames(1);
    EXPECT_EQ(dialog->GetState(), DlgMake::kIntoning);
    EXPECT_EQ(dialog->GetStartButton()->GetCaption(), GetHUDString("IDS_CANCEL"));
    engine_->StepClock(750);
    Frames(1);
    EXPECT_NEAR(dialog->GetBar()->GetProgress(), 500, 25) << "0.75 s after the start";

    // Escape during the intonation cancels and keeps the dialog; a second Escape hides it.
    mark = SentSize();
    Key(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetState(), DlgMake::kCancelling);
    EXPECT_EQ(SentFields(DlgMake_Material::kMsgCancelRequest, mark), (std::vector<std::vector<std::int32_t>>{{901}}));
    Game(508);
    Frames(1);
    EXPECT_EQ(dialog->GetState(), DlgMake::kReady) << "cancelled, then the count applied again";
    // Puts the dialog back into the cancelling state without a second make. Escape pressed there
    // must hide the dialog.
    dialog->SetState(DlgMake::kCancelling);
    Key(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
}

// A start message that arrives during an intonation sets the bar back to its beginning. Without
// that, the 900 ms already stepped would still count and the progress would not be below 100.
TEST_F(CraftingTest, SecondStartRestartsTheBar) {
    OpenMake({"id=28001,count=7", "id=20001,count=3"});
    g_pDlgMake->SetState(DlgMake::kIntoning);
    // Read after the state is set, so it is the caption shown while intoning, which the second
    // start must leave alone.
    const CHUDString caption = g_pDlgMake->GetStartButton()->GetCaption();
    engine_->StepClock(900);
    Frames(1);
    Game(506);
    Frames(1);
    EXPECT_LT(g_pDlgMake->GetBar()->GetProgress(), 100);
    EXPECT_EQ(g_pDlgMake->GetStartButton()->GetCaption(), caption);
}

TEST_F(CraftingTest, BoundMaterialsAskBeforeMaking) {
    // flags=2: the ore is bound.
    OpenMake({"id=28001,count=6,flags=2", "id=20001,count=3"});
    Panel()->SetCategory(1);
    Panel()->SelectRecipe(g_pDataTemplate->GetMakeRecipeTemplate(901));
    Panel()->SetBatchCount(2);
    // Six bound ores at 3 a batch give two batches, both bound. The question below depends on
    // this.
    ASSERT_EQ(Panel()->GetPlans(), (std::vector<std::int32_t>{1, 1}));
    std::size_t mark = SentSize();
    Script({{2, [&] { Key(platform::VK_ESCAPE); }}});
    Panel()->RequestMake();
    EXPECT_TRUE(SentFields(DlgMake_Material::kMsgMakeRequest, mark).empty()) << "declined";
    Script({{2, [&] { Key(platform::VK_RETURN); }}});
    Panel()->RequestMake();
    // The mark dates from before the declined attempt, so the single request also shows that
    // declining sent nothing.
    EXPECT_EQ(SentFields(DlgMake_Material::kMsgMakeRequest, mark), (std::vector<std::vector<std::int32_t>>{{901, 2}}));
}

// The second field is 0 here and 1 in OpenMake, and both lists are empty. The dialog still opens,
// but its tab is disabled and the material panel stays hidden.
TEST_F(CraftingTest, ShowWithoutMaterialMakingLeavesTheTabOff) {
    StartWithBag(8, {});
    Game(496, {"u32:1", "u8:0", "u16:0", "u16:0", "u32:0", "u32:0"});
    Frames(2);
    EXPECT_TRUE(g_pDlgMake->IsVisible());
    EXPECT_FALSE(g_pDlgMake->GetTab()->IsEnable());
    EXPECT_FALSE(Panel()->IsVisible());
}

} // namespace
} // namespace shelltest
