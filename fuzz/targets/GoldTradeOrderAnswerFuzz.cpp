// Gold trade own-order pages: the input as the body of an own sale or buy page, read into order rows.
// Whatever the bytes, a trade id keeps at most 36 bytes, a prefix of the attribute, and the hands are
// the page's own figures.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/trade/GoldTradeOrderRow.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    const auto rows = GoldTradeOrderRow::FromAnswer(answer);
    if (rows.size() != answer.Rows().size()) std::abort();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& uuid = answer.Rows()[i].Get("trade_uuid");
        if (rows[i].tradeUuid.size() > GoldTradeOrderRow::kUuidChars ||
            uuid.compare(0, rows[i].tradeUuid.size(), rows[i].tradeUuid) != 0)
            std::abort();
        if (rows[i].total != answer.Rows()[i].GetInt("total_num") ||
            rows[i].remaining != answer.Rows()[i].GetInt("remain_num"))
            std::abort();
    }
    return 0;
}
