/*
 * Simulates making batches one after another. Plan owns its copies of the stacks and the purse and
 * lets TryOneBatch use them up, so each batch sees what the earlier ones left, and the length of
 * the result is the number of batches possible. BagStacks provides the usual input, and
 * CountBoundBatches sums up the flags for a chosen number of batches.
 */
#include "game/trade/BatchPlanner.h"

#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/RecipeRecord.h"
#include "game/common/utlCurrency.h"

std::vector<std::int32_t> BatchPlanner::Plan(const RecipeRecord& recipe, std::vector<Stack> stacks,
                                             CurrencyBalance purse, const std::uint8_t preferences[2]) {
    std::vector<std::int32_t> plans;
    // The cap also ends the loop for a recipe without materials or cost, which has nothing to run
    // out of.
    for (int i = 0; i < kMaxBatches; ++i) {
        std::int32_t bind = 0;
        if (!TryOneBatch(recipe, stacks, purse, preferences, bind)) break;
        plans.push_back(bind);
    }
    return plans;
}

bool BatchPlanner::TryOneBatch(const RecipeRecord& recipe, std::vector<Stack>& stacks, CurrencyBalance& purse,
                               const std::uint8_t preferences[2], std::int32_t& bind) {
    // What each recipe slot still lacks; `left` is the sum of these and must be lowered together
    // with them.
    std::int32_t needs[RecipeRecord::kSlots];
    std::int64_t left = 0;
    for (int i = 0; i < RecipeRecord::kSlots; ++i) {
        // A material of template 0 needs nothing.
        needs[i] = recipe.MaterialId(i) != 0 && recipe.MaterialCount(i) > 0 ? recipe.MaterialCount(i) : 0;
        left += needs[i];
    }
    std::int32_t batchBind = 0;
    // Materials are taken from a copy, so a batch that fails halfway leaves the caller's stacks
    // whole.
    std::vector<Stack> copies = stacks;
    for (std::size_t s = 0; s < copies.size() && left > 0; ++s) {
        Stack& stack = copies[s];
        int material = -1;
        for (int i = 0; i < RecipeRecord::kSlots && material < 0; ++i)
            if (recipe.MaterialId(i) == stack.templateId && needs[i] > 0) material = i;
        if (material < 0 || stack.count <= 0) continue;
        // Takes no more than the stack holds or the slot lacks: a need of 5 against stacks of 3
        // and 4 takes 3, then 2, and leaves 2 in the second.
        const std::int32_t taken = stack.count < needs[material] ? stack.count : needs[material];
        stack.count -= taken;
        needs[material] -= taken;
        left -= taken;
        // One bound stack is enough to bind the whole batch. Stacks are used in the order given,
        // so that order can decide the flag.
        if (stack.bound) batchBind = 1;
    }
    // Running out of stacks with needs left fails.
    if (left > 0) return false;
    CurrencyBalance paid = purse;
    const std::int64_t cost = recipe.cost;
    switch (ChoosePaymentCurrency(cost, recipe.currencyKind, paid, preferences)) {
        case 1: paid.gold -= cost; break;
        case 3: paid.silver -= cost; break;
        case 2:
            paid.goldTicket -= cost;
            // Paying with tickets binds the product, but a cost of 0 takes no tickets and so adds
            // no binding.
            if (cost > 0) batchBind = 1;
            break;
        case 4:
            paid.silverTicket -= cost;
            if (cost > 0) batchBind = 1;
            break;
        default: return false; // the purse cannot pay: nothing is committed
    }
    // Materials and payment are both settled by now and nothing after this can fail, so stacks,
    // purse and flag change together.
    stacks = std::move(copies);
    purse = paid;
    bind = batchBind;
    return true;
}

int BatchPlanner::CountBoundBatches(const std::vector<std::int32_t>& plans, int count) {
    int bound = 0;
    // A count beyond the plans stops at their end; zero or a negative count gives 0.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < plans.size(); ++i)
        if (plans[static_cast<std::size_t>(i)]) ++bound;
    return bound;
}

std::vector<BatchPlanner::Stack> BatchPlanner::BagStacks() {
    std::vector<Stack> stacks;
    // With no item data the list is empty, and a recipe that needs materials then gets no batch.
    if (!g_pItemDAO) return stacks;
    for (const ItemInstanceRecord& item : g_pItemDAO->GetContainer(CItemDAO::kBag))
        if (!item.IsEmpty()) stacks.push_back(Stack{item.templateId, item.count, item.IsBound()});
    return stacks;
}
