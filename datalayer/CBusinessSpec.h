// NPC business: the current market's prices by goods position and the sell factors by goods id, from the
// business inventory notice (which also marks the local character's business trade, status bit
// 0x1000000).
#pragma once

#include <cstdint>
#include <vector>

namespace datalayer {
class DataIntake;
}

class CBusinessSpec {
public:
    struct MarketPrice {
        std::int32_t position = 0;
        std::int32_t unitPrice = 0;
    };
    struct SellFactor {
        std::int32_t goodsId = 0;
        float factor = 0;
    };

    const std::vector<MarketPrice>& GetMarketPrices() const { return marketPrices; }
    const std::vector<SellFactor>& GetSellFactors() const { return sellFactors; }
    // The price of the goods at that market position; null without one.
    const MarketPrice* FindMarketPrice(std::int32_t position) const {
        for (const MarketPrice& p : marketPrices)
            if (p.position == position) return &p;
        return nullptr;
    }

    void RegisterIntake(datalayer::DataIntake& intake);

    std::vector<MarketPrice> marketPrices;
    std::vector<SellFactor> sellFactors;
};
