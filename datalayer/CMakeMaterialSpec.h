// Crafting categories, learned material recipes and the crafting skill.
#pragma once

#include <cstdint>
#include <set>

class CMakeMaterialSpec {
public:
    bool IsRecipeLearned(std::int32_t recipeId) const { return learned_.count(recipeId) != 0; }
    void LearnRecipe(std::int32_t recipeId) { learned_.insert(recipeId); }
    void Clear() { learned_.clear(); }

private:
    std::set<std::int32_t> learned_;
};
