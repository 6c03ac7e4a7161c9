// Material making: whether it is available, the learned recipes, the crafting categories the player has
// and the crafting skill, from the crafting messages.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace datalayer {
class DataIntake;
}

class CMakeMaterialSpec {
public:
    struct MakeState {
        std::vector<std::int32_t> learned; // recipe ids, in the server's order
        std::int32_t available = 0;        // non-zero: material making is available
    };
    struct MakeSkill {
        std::int32_t spellId = 0;
        std::int32_t points = 0;
    };

    bool IsRecipeLearned(std::int32_t recipeId) const { return learned_.count(recipeId) != 0; }
    void LearnRecipe(std::int32_t recipeId);
    void Clear();

    const MakeState* GetMakeState() const { return &state_; }
    void SetAvailable(bool available) { state_.available = available ? 1 : 0; }
    // Whether the player has the category.
    bool GetMakeCategory(std::int32_t categoryId) const { return categories_.count(categoryId) != 0; }
    void AddCategory(std::int32_t categoryId) { categories_.insert(categoryId); }
    // Null without a crafting skill.
    const MakeSkill* GetMakeSkill() const { return hasSkill_ ? &skill_ : nullptr; }
    void SetMakeSkill(std::int32_t spellId, std::int32_t points);

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::set<std::int32_t> learned_;
    std::set<std::int32_t> categories_;
    MakeState state_;
    MakeSkill skill_;
    bool hasSkill_ = false;
};
