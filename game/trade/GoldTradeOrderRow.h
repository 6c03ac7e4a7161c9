// One of the player's own gold trade orders, read from a "row" of the own sale or buy page: its trade id,
// state, price and hands. The dialogs that withdraw or collect an order keep a copy of it and work out
// what was traded and what comes back from these figures, so they are kept as the page gives them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WebQueryAnswer;
class WebQueryRow;

struct GoldTradeOrderRow {
    static constexpr std::size_t kUuidChars = 36;
    enum State : std::int32_t { kOpen = 0, kCompleted = 1, kTimedOut = 2 };

    std::string tradeUuid; // the first 36 bytes of trade_uuid
    std::int32_t tradeState = kOpen;
    std::int32_t unitPrice = 0; // silver per hand
    std::int32_t remaining = 0; // hands not yet traded
    std::int32_t total = 0;     // hands of the order, as the page gives it

    static GoldTradeOrderRow FromRow(const WebQueryRow& row);
    static std::vector<GoldTradeOrderRow> FromAnswer(const WebQueryAnswer& answer);
};
