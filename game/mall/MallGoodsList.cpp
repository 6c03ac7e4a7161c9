/*
 * Reads the mall's goods pages into records and answers questions about those records. Both
 * ParseGoodsList forms end in AppendRows, which turns each row into a record through
 * ParseMallGoodsRow; one takes an answer already parsed, the other parses the text first. The
 * remaining functions find a record by id, work out its price and decide whether an item can be
 * tried on.
 */
#include "game/mall/MallGoodsList.h"

#include <cstdlib>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "services/web/WebQuery.h"
#include "services/web/WebQueryAnswer.h"
#include "services/web/WebQueryParams.h"

namespace {

// A decimal number in 32 bits, as the pages write them (leading digits; 0 when none).
std::int32_t Int(const WebQueryRow& row, const char* name) {
    // Parsed in 64 bits and then cut to the low 32, so "4294967295" becomes -1 and turns back into
    // the full value when cast to unsigned, as the price is. Where long has 32 bits, strtol would
    // clamp it to 2147483647 instead.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoll(row.Get(name).c_str(), nullptr, 10)));
}

std::string Cut(const std::string& text, std::size_t room) {
    return text.size() <= room ? text : text.substr(0, room);
}

} // namespace

void ParseMallGoodsRow(const WebQueryRow& row, MallGoodsRecord& goods) {
    // Starts from a fresh record so that nothing from a reused one remains.
    goods = MallGoodsRecord();
    goods.goodsId = Int(row, "goods_id");
    goods.price = static_cast<std::uint32_t>(Int(row, "price"));
    goods.priceTokenNum = Int(row, "price_token_num");
    goods.coinType = Int(row, "coin_type");
    goods.isDiscount = Int(row, "is_discount") != 0;
    goods.discountPrice = Int(row, "discount_price");
    // Attribute and field names differ in places: limit_max fills bundle here, template_oid fills
    // itemTemplateId and cur_amount fills count.
    goods.bundle = Int(row, "limit_max");
    goods.itemTemplateId = Int(row, "template_oid");
    goods.stack = Int(row, "stack");
    goods.lifeTimeType = static_cast<std::uint8_t>(Int(row, "life_time_type"));
    goods.lifeTime = Int(row, "life_time");
    for (int i = 0; i < MallGoodsRecord::kIncludedItems; ++i) {
        // The attribute names count from one, so items[0] is read from "item1_oid" and its
        // companions.
        const std::string n = std::to_string(i + 1);
        MallGoodsIncludedItem& item = goods.items[i];
        item.oid = Int(row, ("item" + n + "_oid").c_str());
        item.stack = Int(row, ("item" + n + "_stack").c_str());
        item.lifeTimeType = static_cast<std::uint8_t>(Int(row, ("item" + n + "_life_time_type").c_str()));
        item.lifeTime = Int(row, ("item" + n + "_life_time").c_str());
    }
    goods.goodsType = Int(row, "goods_type");
    goods.goodsSubType = Int(row, "goods_sub_type");
    goods.slotNo = Int(row, "slot_no");
    goods.goodsState = Int(row, "goods_state");
    goods.refreshType = Int(row, "refresh_type");
    goods.refreshTime = Int(row, "refresh_time");
    goods.isSvrStartupRefresh = Int(row, "is_svr_startup_refresh");
    goods.discountOperateFlag = Int(row, "discount_operate_flag");
    goods.operateFlag = Int(row, "operate_flag");
    goods.count = Int(row, "cur_amount");
    goods.lastRefreshTime = Int(row, "last_refresh_time");
    goods.previewItemId = Int(row, "preview_item_id");
    goods.goodsName = Cut(row.Get("goods_name"), MallGoodsRecord::kNameRoom);
    goods.goodsDesc = Cut(row.Get("goods_desc"), MallGoodsRecord::kDescRoom);
}

void ParseMallQueryHeader(const WebQueryAnswer& answer, MallPageQuery& header) {
    const WebQueryRow& query = answer.QueryAttributes();
    // Resets the header, so a caller's old values do not survive.
    header = MallPageQuery();
    header.date = Int(query, "date");
    header.page = Int(query, "page");
    header.limit = Int(query, "limit");
    header.count = Int(query, "count");
    header.amount = Int(query, "amount");
    header.order = query.Get("order");
}

namespace {
void AppendRows(const WebQueryAnswer& answer, std::vector<MallGoodsRecord>& list) {
    // Rows are added behind what the list already holds; a caller that wants only the new page
    // must clear the list first.
    list.reserve(list.size() + answer.Rows().size());
    for (const WebQueryRow& row : answer.Rows()) {
        MallGoodsRecord goods;
        ParseMallGoodsRow(row, goods);
        list.push_back(std::move(goods));
    }
}
} // namespace

bool ParseGoodsList(const WebQueryResult& result, std::vector<MallGoodsRecord>& list) {
    // On failure the list is left as it was, in both forms.
    if (!result.parsed) return false;
    AppendRows(result.answer, list);
    return true;
}

bool ParseGoodsList(const std::string& answerText, std::vector<MallGoodsRecord>& list) {
    WebQueryAnswer answer;
    if (!answer.Parse(answerText)) return false;
    AppendRows(answer, list);
    return true;
}

// Only starts the query and returns what Start reports. No list is filled here; the rows are added
// once a result is passed to ParseGoodsList.
bool FetchGoodsListThread(WebQuery& query, const std::string& url) {
    WebQueryOptions options;
    options.timeoutSeconds = -1;
    options.parseAnswer = true;
    return query.Start(url, options);
}

// Searches in list order and returns the first match, or null. The pointer refers into the vector,
// so adding or removing records can invalidate it.
const MallGoodsRecord* FindGoodsById(const std::vector<MallGoodsRecord>& list, std::int32_t goodsId) {
    for (const MallGoodsRecord& goods : list)
        if (goods.goodsId == goodsId) return &goods;
    return nullptr;
}

// The same search for callers that change the record in place; the same limit on the pointer's
// life applies.
MallGoodsRecord* FindGoodsById(std::vector<MallGoodsRecord>& list, std::int32_t goodsId) {
    for (MallGoodsRecord& goods : list)
        if (goods.goodsId == goodsId) return &goods;
    return nullptr;
}

std::uint64_t GetGoodsEffectivePrice(const MallGoodsRecord& goods) {
    if (!goods.isDiscount) return goods.price;
    // Zero or less makes the goods cost nothing, and a negative value never reaches the unsigned
    // conversion below, where it would become huge.
    if (goods.discountPrice <= 0) return 0;
    // discountPrice is the percentage still to be paid: 250 at 80 costs 200. The product is formed
    // in 64 bits because a large price times the percentage would not fit in 32, and the division
    // rounds down, so 99 at 85 costs 84.
    return static_cast<std::uint64_t>(goods.price) * static_cast<std::uint64_t>(goods.discountPrice) / 100u;
}

bool IsTryOnItem(std::int32_t itemTemplateId) {
    // Without the template data or a matching template the answer is no.
    const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(itemTemplateId) : nullptr;
    if (!item) return false;
    switch (item->kind) {
    case 1:
        switch (item->subKind) {
        // Within kind 1 only these sub-kinds qualify; 6 and 9 to 18, for example, do not.
        case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 8: case 19: return true;
        default: return false;
        }
    // An item of this kind that still has an appraisal cost in its template cannot be tried on.
    case 11: return item->appraisalCost <= 0;
    case 29: return true;
    default: return false;
    }
}
