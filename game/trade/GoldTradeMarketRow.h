// One price level of the gold trade market, read from a "row" of the market sale or buy page: the hands
// still on offer at that price and the price in silver per hand. The stock shows at most 9999.
#pragma once

#include <cstdint>
#include <vector>

class WebQueryAnswer;
class WebQueryRow;

struct GoldTradeMarketRow {
    static constexpr std::int32_t kMaxShown = 9999;

    std::int32_t stock = 0;     // remain_num_sum, at most kMaxShown
    std::int32_t unitPrice = 0; // unit_price: silver per hand

    static GoldTradeMarketRow FromRow(const WebQueryRow& row);
    static std::vector<GoldTradeMarketRow> FromAnswer(const WebQueryAnswer& answer);
};
