// The sale agent's (consignment's) web pages and orders: offers read from "row"s (blobs of the item and
// its trump or partner record as "N,Base64"), the answer with its header, the fee of an offer, the page
// texts of the market, the page addresses and the orders sent to the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ConsignmentGoodsRecord.h"
#include "services/web/WebQueryHeader.h"

class WebQueryAnswer;
class WebQueryRow;
struct WebQueryResult;

namespace engine {
class MessageReader;
}

namespace saleagent {

constexpr std::uint32_t kMsgBuy = 399;         // INLMSG_SALEAGENT_BUY
constexpr std::uint32_t kMsgSale = 400;        // INLMSG_SALEAGENT_SALE
constexpr std::uint32_t kMsgGetBack = 401;     // INLMSG_SALEAGENT_SALE_GETBACK
constexpr std::uint32_t kMsgSaleResult = 402;  // INLMSG_SALEAGENT_SALE_RESULT
constexpr std::uint32_t kMsgUpdateState = 403; // INLMSG_SALEAGENT_UPDATE_STATE
constexpr std::int32_t kErrorBase = 16200;
constexpr std::int32_t kPerPage = 50;

// Decodes a blob "N,DATA" into room bytes of out (zeroed first, at most N bytes written). False when the
// text has not exactly two pieces, N is negative or above the room.
bool DecodeBlob(const std::string& text, std::uint8_t* out, std::size_t room);
// One offer; false when it is dropped (a blob that cannot be read, no item template).
bool ReadSaleAgentRow(const WebQueryRow& row, ConsignmentGoodsRecord& offer);
// Without a parsed "query" answer false and the list untouched; else the list holds the offers read.
bool ReadSaleAgentRows(const WebQueryAnswer& answer, std::vector<ConsignmentGoodsRecord>& rows);
bool ReadSaleAgentAnswer(const WebQueryResult& result, WebQueryHeader& header, std::vector<ConsignmentGoodsRecord>& rows);
bool ReadSaleAgentAnswer(const std::string& text, WebQueryHeader& header, std::vector<ConsignmentGoodsRecord>& rows);

// hours x 0.0041666669 (single precision) x sell price x count, + 0.5, truncated; at least 1.
std::int64_t SaleFee(std::int32_t hours, std::int32_t sellPrice, std::int32_t count);

// The market's page texts: the first and last position of the page and the page count. Without offers,
// or with a limit of 0 or below, every position is 0.
struct PagePositions {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::int32_t pages = 0;
};
PagePositions PagePositionsOf(const WebQueryHeader& header);

// "&o=" orders of the market's columns: the first click's order, the second's.
const char* SortOrder(int column, bool first);

// Page paths after the web root.
std::string MarketPath(std::int32_t it, std::int32_t et, std::int32_t yl, std::int32_t yh, std::int32_t page,
                       std::int32_t r, std::int32_t qt, const std::string& order);
std::string OwnOffersPath(std::int32_t characterId);

// [u32 operation][u32 result][u32 code][u64][u32][text offer id]
struct OrderResult {
    std::uint32_t operation = 0; // 0 sell, 1 buy, 2 take back
    std::uint32_t result = 0;    // 1 success
    std::uint32_t code = 0;
    std::string saleId;
};
// Reads every field; a message cut short leaves the reader overrun, and the handler refuses it then.
OrderResult ReadOrderResult(engine::MessageReader& reader);

void SendBuy(const std::string& saleId);
void SendSale(std::int32_t bagSlot, std::int32_t hours, std::int64_t price);
void SendGetBack(const std::string& saleId);

} // namespace saleagent
