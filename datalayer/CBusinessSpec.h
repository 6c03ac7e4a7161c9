// NPC business market prices and sell factors, read as two plain lists.
#pragma once

#include <cstdint>
#include <vector>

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

    std::vector<MarketPrice> marketPrices;
    std::vector<SellFactor> sellFactors;
};
