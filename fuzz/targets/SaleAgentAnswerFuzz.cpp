// Consignment pages: the input as the body of a sale agent answer, its rows read into offers, and every
// attribute of every row decoded as a blob into a record's room. Whatever the bytes, an offer id stays
// within its field and no blob writes past its room.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/trade/SaleAgentRows.h"
#include "services/web/WebQueryAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    WebQueryHeader header;
    std::vector<ConsignmentGoodsRecord> rows;
    if (saleagent::ReadSaleAgentAnswer(body, header, rows)) {
        for (const ConsignmentGoodsRecord& offer : rows)
            if (offer.saleId.size() > ConsignmentGoodsRecord::kSaleIdRoom) std::abort();
        (void)saleagent::PagePositionsOf(header);
    }
    WebQueryAnswer answer;
    if (!answer.Parse(body)) return 0;
    for (const WebQueryRow& row : answer.Rows())
        for (const auto& [name, value] : row.Attributes()) {
            std::uint8_t room[130];
            room[129] = 0xA5;
            (void)saleagent::DecodeBlob(value, room, 129);
            if (room[129] != 0xA5) std::abort();
        }
    return 0;
}
