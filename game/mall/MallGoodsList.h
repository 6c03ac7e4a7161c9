// Mall goods as the operator's goods pages deliver them: one "row" read into a goods record, a whole answer
// appended to a list, the query that fetches a list, and the lookups and price rule every goods page uses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/MallGoodsRecord.h"

class WebQuery;
class WebQueryRow;
class WebQueryAnswer;
struct WebQueryHeader;
struct WebQueryResult;

// The header of a goods answer: the "query" element's attributes (missing ones 0 or empty).
struct MallPageQuery {
    std::int32_t date = 0;
    std::int32_t page = 0;
    std::int32_t limit = 0;
    std::int32_t count = 0;
    std::int32_t amount = 0;
    std::string order;
};

// Reads the row's attributes into a fresh record; a missing attribute reads 0 (texts empty), over-long
// name and description are cut at the record's room.
void ParseMallGoodsRow(const WebQueryRow& row, MallGoodsRecord& goods);
void ParseMallQueryHeader(const WebQueryAnswer& answer, MallPageQuery& header);

// Appends one record per row of a parsed goods answer. False (the list untouched) when the fetch brought
// no "query"/"row" answer; true also when it had no row.
bool ParseGoodsList(const WebQueryResult& result, std::vector<MallGoodsRecord>& list);
// The same from the answer's text.
bool ParseGoodsList(const std::string& answerText, std::vector<MallGoodsRecord>& list);

// Starts the goods-list query on the address (built on the engine thread). False when the query still
// runs or the address is empty; the owner polls the query and reads the rows with ParseGoodsList.
bool FetchGoodsListThread(WebQuery& query, const std::string& url);

// The first record of the list with that goods id, or null.
const MallGoodsRecord* FindGoodsById(const std::vector<MallGoodsRecord>& list, std::int32_t goodsId);
MallGoodsRecord* FindGoodsById(std::vector<MallGoodsRecord>& list, std::int32_t goodsId);

// The price paid per unit: price x discount_price / 100 in whole numbers when the goods are discounted
// (a discount of 0 or below costs 0), else the price.
std::uint64_t GetGoodsEffectivePrice(const MallGoodsRecord& goods);

// Whether goods with this preview item can be put on the fitting model: equipment of the wearable
// sub-kinds, trumps whose try-on value is 0 or below, and kind 29. False for an unknown template.
bool IsTryOnItem(std::int32_t itemTemplateId);
