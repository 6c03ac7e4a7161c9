/*
 * Turns the rows of a web answer into orders, one for each row, in the answer's order and with
 * nothing filtered out.
 */
#include "game/trade/GoldTradeOrderRow.h"

#include "services/web/WebQueryAnswer.h"

GoldTradeOrderRow GoldTradeOrderRow::FromRow(const WebQueryRow& row) {
    GoldTradeOrderRow r;
    // An id shorter than kUuidChars is kept whole, and an empty one stays empty.
    r.tradeUuid = row.Get("trade_uuid").substr(0, kUuidChars);
    r.unitPrice = row.GetInt("unit_price");
    r.remaining = row.GetInt("remain_num");
    r.total = row.GetInt("total_num");
    r.tradeState = row.GetInt("trade_state");
    return r;
}

std::vector<GoldTradeOrderRow> GoldTradeOrderRow::FromAnswer(const WebQueryAnswer& answer) {
    std::vector<GoldTradeOrderRow> rows;
    rows.reserve(answer.Rows().size());
    for (const WebQueryRow& row : answer.Rows()) rows.push_back(FromRow(row));
    return rows;
}
