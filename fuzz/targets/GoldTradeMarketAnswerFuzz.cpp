// Gold trade market pages: the input as the body of a market sale or buy page, read into market rows.
// Whatever the bytes, a stock never shows above 9999.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/trade/GoldTradeMarketRow.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    for (const GoldTradeMarketRow& row : GoldTradeMarketRow::FromAnswer(answer))
        if (row.stock > GoldTradeMarketRow::kMaxShown) std::abort();
    return 0;
}
