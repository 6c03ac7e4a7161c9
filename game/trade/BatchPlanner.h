// How many batches of a material recipe can be made in a row, and whether each would bind its product:
// the batches are tried one after another on copies of the bag's stacks and of the purse, and a batch is
// committed only when its materials and its cost are all found.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/CCurrencyManageSpec.h"

struct RecipeRecord;

class BatchPlanner {
public:
    static constexpr int kMaxBatches = 99;

    struct Stack {
        std::int32_t templateId = 0;
        std::int32_t count = 0;
        bool bound = false;
    };

    // The bind flags (1 binds) of the batches that can be made in a row, at most 99.
    static std::vector<std::int32_t> Plan(const RecipeRecord& recipe, std::vector<Stack> stacks, CurrencyBalance purse,
                                          const std::uint8_t preferences[2]);
    // One batch on the stacks and the purse: true (and both updated, `bind` set) when it can be made;
    // false leaves both as they were.
    static bool TryOneBatch(const RecipeRecord& recipe, std::vector<Stack>& stacks, CurrencyBalance& purse,
                            const std::uint8_t preferences[2], std::int32_t& bind);
    // The binding batches among the first `count` plans.
    static int CountBoundBatches(const std::vector<std::int32_t>& plans, int count);
    // The bag's stacks in slot order.
    static std::vector<Stack> BagStacks();
};
