// The material-making panel of the crafting dialog ("DlgMake_Material.xml"): the crafting categories the
// player has, the learned recipes of the chosen category (filtered by level range, product quality and,
// optionally, materials at hand), the chosen recipe's products with their chances, its materials with the
// counts owned and needed, its cost, and how many batches to make in a row (at most as many as can be
// made, worked out on copies of the bag and the purse).
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDList;
class CHUDNumberEditBox;
class CHUDProgressBar;
class HUDSlot;
struct RecipeRecord;

namespace engine {
class MessageReader;
}

class DlgMake_Material : public CHUDPanel {
public:
    static constexpr int kRows = 4;
    static constexpr std::uint32_t kMsgMakeRequest = 511;   // INLMSG_MAKEMATERIAL_REQUEST
    static constexpr std::uint32_t kMsgCancelRequest = 512; // INLMSG_MAKEMATERIAL_REQUEST_CANCEL

    explicit DlgMake_Material(CHUDWindow* parent);
    ~DlgMake_Material() override;

    bool OnLayoutLoaded() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // When the dialog shows the material tab.
    void Refresh();
    // At login, when the tab is clicked on and when the dialog hides.
    void Reset();
    void RefreshRecipeList();
    void SelectRecipe(const RecipeRecord* recipe);
    void BuildBatchPlans();
    void SetBatchCount(int count);
    void RequestMake();
    void RequestCancel();
    // The level range for a player of that level: 0 to (level / 10) * 10 + 10, at most 100.
    static int HighLevelFor(int playerLevel);

    int GetBatchCount() const { return batchCount_; }
    const std::vector<std::int32_t>& GetPlans() const { return plans_; }
    const RecipeRecord* GetRecipe() const { return recipe_; }
    int GetLowLevel() const { return low_; }
    int GetHighLevel() const { return high_; }
    void SetQuality(int quality);
    void SetCategory(std::int32_t category);
    CHUDList* GetRecipeList() const { return recipes_; }
    CHUDList* GetCategoryList() const { return categories_; }
    CHUDButton* GetUpButton() const { return up_; }
    CHUDButton* GetDownButton() const { return down_; }
    CHUDButton* GetMaxButton() const { return max_; }
    CHUDLabel* GetChanceLabel(int i) const { return i >= 0 && i < kRows ? chance_[i] : nullptr; }
    CHUDLabel* GetOwnedLabel(int i) const { return i >= 0 && i < kRows ? owned_[i] : nullptr; }

private:
    // Plans the batches again, shows the products and materials and sets the batch count.
    void Replan(int count);
    void ShowProducts();
    void ShowMaterials();
    void ShowSkill();
    void RebuildCategories();
    void RebuildLevelCombos();
    void FillLowCombo();
    void FillHighCombo(int from);
    void ApplyLevelRange();

    void OnQuality(CHUDEventArgs*);
    void OnLowLevel(CHUDEventArgs*);
    void OnHighLevel(CHUDEventArgs*);
    void OnCategory(CHUDEventArgs*);
    void OnShowValid(CHUDEventArgs*);
    void OnRecipe(CHUDEventArgs*);
    void OnMax(CHUDEventArgs*);
    void OnUp(CHUDEventArgs*);
    void OnDown(CHUDEventArgs*);
    void OnCountEntered(CHUDEventArgs*);

    CHUDComboBox* lowCombo_ = nullptr;
    CHUDComboBox* highCombo_ = nullptr;
    CHUDComboBox* qualityCombo_ = nullptr;
    CHUDCheckBox* showValid_ = nullptr;
    HUDSlot* skillSlot_ = nullptr;
    CHUDProgressBar* skillBar_ = nullptr;
    CHUDButton* max_ = nullptr;
    CHUDList* categories_ = nullptr;
    CHUDList* recipes_ = nullptr;
    CHUDLabel* productName_ = nullptr;
    CHUDLabel* pay_ = nullptr;
    CHUDNumberEditBox* count_ = nullptr;
    CHUDButton* down_ = nullptr;
    CHUDButton* up_ = nullptr;
    HUDSlot* productSlot_[kRows] = {};
    CHUDLabel* chance_[kRows] = {};
    CHUDLabel* productCount_[kRows] = {};
    HUDSlot* materialSlot_[kRows] = {};
    CHUDLabel* materialName_[kRows] = {};
    CHUDLabel* owned_[kRows] = {};
    CHUDLabel* needed_[kRows] = {};

    int low_ = 0;
    int high_ = 0;
    int quality_ = 1;
    std::int32_t category_ = 0;
    int batchCount_ = 0;
    const RecipeRecord* recipe_ = nullptr;
    std::vector<std::int32_t> plans_;
};
