// The mall fitting model: the goods' preview items the player tries on, in the order tried. It only keeps
// them (the server dresses the model it names in INLMSG_S2C_GUI_FITTINGVIEW) and answers what changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

class CMallFittingSpec {
public:
    static constexpr int kUnchanged = 0;
    static constexpr int kChanged = 1;
    static constexpr int kChangedFixedCamera = 2;

    // Undresses the model.
    void ResetFitting() { tried_.clear(); }
    // Dresses the model in the item: 0 for no item or one already worn; 2 for the first item on an
    // undressed model (the view then holds its camera still); 1 for every further item.
    int TryOnGoods(std::int32_t itemTemplateId) {
        if (itemTemplateId <= 0 || std::find(tried_.begin(), tried_.end(), itemTemplateId) != tried_.end())
            return kUnchanged;
        tried_.push_back(itemTemplateId);
        return tried_.size() == 1 ? kChangedFixedCamera : kChanged;
    }
    const std::vector<std::int32_t>& GetTriedItems() const { return tried_; }

private:
    std::vector<std::int32_t> tried_;
};
