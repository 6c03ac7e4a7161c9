// The goods of the shop the player visits, in the server's order.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/ShopGoodsRecord.h"

class ShopRecord {
public:
    // Null past the end.
    const ShopGoodsRecord* GetGoodsAt(std::uint32_t index) const {
        return index < goods_.size() ? &goods_[index] : nullptr;
    }
    std::uint16_t GetGoodsCount() const { return static_cast<std::uint16_t>(goods_.size()); }

    std::int32_t shopId = 0;

private:
    friend class CShopManage;
    std::vector<ShopGoodsRecord> goods_;
};
