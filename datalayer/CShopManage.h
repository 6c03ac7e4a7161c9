// The current NPC shop visit: the shop's goods from the server's shop messages. A visit also sets the
// local character's shop status bit (32).
#pragma once

#include <cstdint>
#include <memory>

#include "datalayer/ShopRecord.h"

namespace datalayer {
class DataIntake;
}

class CShopManage {
public:
    static constexpr std::uint16_t kMaxGoods = 0xFFFF; // the count travels in 16 bits

    // Null outside a visit.
    const ShopRecord* GetCurrentShop() const { return shop_.get(); }
    const ShopGoodsRecord* GetShopGoods(std::uint32_t index) const {
        return shop_ ? shop_->GetGoodsAt(index) : nullptr;
    }
    void ClearShop() { shop_.reset(); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::unique_ptr<ShopRecord> shop_;
};
