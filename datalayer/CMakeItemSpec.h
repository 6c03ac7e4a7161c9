// Learned item recipes.
#pragma once

#include <cstdint>
#include <map>

class CMakeItemSpec {
public:
    // The product of a learned item recipe; 0 while the recipe is not learned.
    std::int32_t GetRecipeProduct(std::int32_t recipeId) const {
        const auto it = learned_.find(recipeId);
        return it == learned_.end() ? 0 : it->second;
    }
    void LearnRecipe(std::int32_t recipeId, std::int32_t productItemId) { learned_[recipeId] = productItemId; }
    void Clear() { learned_.clear(); }

private:
    std::map<std::int32_t, std::int32_t> learned_;
};
