/*
 * Converts the rows of a web answer into market rows, in the same order, reading stock and unit
 * price by column name.
 */
#include "game/trade/GoldTradeMarketRow.h"

#include <algorithm>

#include "services/web/WebQueryAnswer.h"

GoldTradeMarketRow GoldTradeMarketRow::FromRow(const WebQueryRow& row) {
    GoldTradeMarketRow r;
    // The stock is capped at kMaxShown; the price is taken as it comes.
    r.stock = std::min(row.GetInt("remain_num_sum"), kMaxShown);
    r.unitPrice = row.GetInt("unit_price");
    return r;
}

std::vector<GoldTradeMarketRow> GoldTradeMarketRow::FromAnswer(const WebQueryAnswer& answer) {
    std::vector<GoldTradeMarketRow> rows;
    rows.reserve(answer.Rows().size());
    for (const WebQueryRow& row : answer.Rows()) rows.push_back(FromRow(row));
    return rows;
}
