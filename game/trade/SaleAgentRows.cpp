/*
 * Turns the consignment pages into offer records and talks to the server about orders. An answer
 * enters through ReadSaleAgentAnswer, which copies its header and passes the rows to
 * ReadSaleAgentRows; there ReadSaleAgentRow decodes the blobs, and offers that fail drop out. The
 * header is also what PagePositionsOf works from, while SortOrder supplies orders that MarketPath
 * can put in an address. Orders leave through the Send functions, and ReadOrderResult takes a
 * result message apart.
 */
#include "game/trade/SaleAgentRows.h"

#include <cstdlib>
#include <cstring>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "services/crypto/Base64.h"
#include "services/web/WebQueryAnswer.h"
#include "services/web/WebQueryParams.h"
#include "shell/ShellMessages.h"

namespace saleagent {

namespace {

// Text that does not start with a number reads 0. A wider number keeps its low 32 bits, so
// 4294967295 becomes -1.
std::int32_t Int(const WebQueryRow& row, const char* name) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::strtoll(row.Get(name).c_str(), nullptr, 10)));
}

constexpr std::int32_t kTrumpKind = 11;
constexpr std::int32_t kPartnerKind = 47;

} // namespace

bool DecodeBlob(const std::string& text, std::uint8_t* out, std::size_t room) {
    // Zeroing comes before the checks, so every failure below leaves the output all zero.
    std::memset(out, 0, room);
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) return false;
    const std::string count = text.substr(0, comma);
    char* end = nullptr;
    const long long n = std::strtoll(count.c_str(), &end, 10);
    if (n < 0 || static_cast<unsigned long long>(n) > room) return false;
    const std::string data = text.substr(comma + 1);
    // Four Base64 characters carry three bytes, and the extra three cover a last incomplete group:
    // 10 characters give 10 / 4 * 3 + 3 = 9 bytes of room.
    std::vector<std::uint8_t> decoded(data.size() / 4 * 3 + 3);
    std::size_t length = decoded.size();
    if (!Base64Decode(data.c_str(), decoded.data(), length)) return false;
    // The smaller of the decoded length and the announced count is copied. The count was checked
    // against the room above, so the copy stays inside the output, and bytes not reached remain
    // zero.
    std::memcpy(out, decoded.data(), std::min<std::size_t>(length, static_cast<std::size_t>(n)));
    return true;
}

// On false the offer may be partly filled, so callers must not use it. The item blob has to be
// decoded first, because its template id leads to the kind that decides how "pet_instance" is
// read.
bool ReadSaleAgentRow(const WebQueryRow& row, ConsignmentGoodsRecord& offer) {
    offer = ConsignmentGoodsRecord();
    const std::string& saleId = row.Get("sale_id");
    // The id ends at the first NUL or at kSaleIdRoom bytes, whichever comes first. Without a NUL,
    // find gives npos, the largest value, and the room wins.
    offer.saleId = saleId.substr(0, std::min(saleId.find('\0'), ConsignmentGoodsRecord::kSaleIdRoom));
    ItemInstanceRecord::Bytes item{};
    if (!DecodeBlob(row.Get("item_instance"), item.data(), item.size())) return false;
    offer.item = ItemInstanceRecord::FromBytes(item.data(), item.size());
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(offer.item.templateId) : nullptr;
    if (!t) return false;
    // One column, "pet_instance", holds either record, so the item's kind picks the layout and the
    // flag to set. For other kinds the column is not read at all.
    if (t->kind == kTrumpKind) {
        TrumpRecord::Bytes trump{};
        if (!DecodeBlob(row.Get("pet_instance"), trump.data(), trump.size())) return false;
        offer.trump = TrumpRecord::FromBytes(trump.data(), trump.size());
        offer.hasTrump = 1;
    } else if (t->kind == kPartnerKind) {
        PartnerRecord::Bytes partner{};
        if (!DecodeBlob(row.Get("pet_instance"), partner.data(), partner.size())) return false;
        offer.partner = PartnerRecord::FromBytes(partner.data(), partner.size());
        offer.hasPartner = 1;
    }
    // Template id and count come from the decoded item and not from columns of the row.
    offer.itemTemplateId = offer.item.templateId;
    offer.count = offer.item.count;
    // The narrow fields keep only their low bits: an "item_type" of 257 would be stored as 1.
    offer.itemType = static_cast<std::uint8_t>(Int(row, "item_type"));
    offer.extType = static_cast<std::uint8_t>(Int(row, "ext_type"));
    offer.saleState = static_cast<std::uint8_t>(Int(row, "sale_state"));
    offer.price = Int(row, "price1");
    offer.price2 = Int(row, "price2");
    offer.reqYear = static_cast<std::uint16_t>(Int(row, "req_year"));
    offer.createTime = Int(row, "creat_time");
    offer.lifeTime = Int(row, "life_time");
    offer.bargainorOid = Int(row, "bargainor_oid");
    return true;
}

bool ReadSaleAgentRows(const WebQueryAnswer& answer, std::vector<ConsignmentGoodsRecord>& rows) {
    rows.clear();
    for (const WebQueryRow& row : answer.Rows()) {
        ConsignmentGoodsRecord offer;
        // Each row gets a fresh record, so a failed row leaves nothing behind. The list can
        // therefore be shorter than the page's row count.
        if (ReadSaleAgentRow(row, offer)) rows.push_back(std::move(offer));
    }
    return true;
}

bool ReadSaleAgentAnswer(const WebQueryResult& result, WebQueryHeader& header, std::vector<ConsignmentGoodsRecord>& rows) {
    if (!result.parsed) return false;
    // The header is copied before the rows are read, so it is available even if every offer is
    // dropped.
    header = result.answer.Header();
    return ReadSaleAgentRows(result.answer, rows);
}

bool ReadSaleAgentAnswer(const std::string& text, WebQueryHeader& header, std::vector<ConsignmentGoodsRecord>& rows) {
    WebQueryAnswer answer;
    if (!answer.Parse(text)) return false;
    header = answer.Header();
    return ReadSaleAgentRows(answer, rows);
}

std::int64_t SaleFee(std::int32_t hours, std::int32_t sellPrice, std::int32_t count) {
    const float perHour = 0.0041666669f; // single precision, about 1/240
    // The price is widened to 64 bits before it is multiplied by the count, which keeps the
    // product from overflowing 32 bits. For 24 hours, price 1000 and count 1 the value is about
    // 100.000006, and adding 0.5 and truncating gives 100.
    const long double value = static_cast<long double>(hours) * static_cast<long double>(perHour) *
                              static_cast<long double>(static_cast<std::int64_t>(sellPrice) * count);
    const auto fee = static_cast<std::int64_t>(value + 0.5L);
    // One hour at price 10 comes to about 0.04, which rounds to 0 and is raised to a fee of 1.
    return fee < 1 ? 1 : fee;
}

// Pages count from 0 in the header. With limit 50, page 1 and amount 70, pages is 119 / 50 = 2,
// first is 51 and last starts as 100; as this is the final page and 70 % 50 is 20, last becomes
// 70.
PagePositions PagePositionsOf(const WebQueryHeader& header) {
    PagePositions p;
    if (header.limit <= 0) return p;
    const std::int64_t limit = header.limit, page = header.page, amount = header.amount;
    p.pages = static_cast<std::int32_t>((amount + limit - 1) / limit);
    if (amount >= 1) {
        p.first = static_cast<std::int32_t>(limit * page + 1);
        p.last = static_cast<std::int32_t>(limit * page + limit);
        // When the amount is an exact multiple of the limit, the final page is full and the value
        // above already holds.
        if (p.pages == page + 1 && amount % limit > 0) p.last = static_cast<std::int32_t>(limit * page + amount % limit);
    }
    return p;
}

// The space before "desc" is written as %20 because the text goes into an address as it stands. An
// unlisted column gives an empty order.
const char* SortOrder(int column, bool first) {
    switch (column) {
        case 1: return first ? "item_name" : "item_name%20desc";
        case 2: return first ? "req_year" : "req_year%20desc";
        case 3: return first ? "price1" : "price1%20desc";
        default: return "";
    }
}

std::string MarketPath(std::int32_t it, std::int32_t et, std::int32_t yl, std::int32_t yh, std::int32_t page,
                       std::int32_t r, std::int32_t qt, const std::string& order) {
    std::string path = "/sa_useable.php?it=" + std::to_string(it) + "&YL=" + std::to_string(yl) +
                       "&YH=" + std::to_string(yh) + "&pg=" + std::to_string(page) + "&r=" + std::to_string(r) +
                       "&qt=" + std::to_string(qt) + "&st=0";
    // A value of 0 or below leaves the parameter out of the address entirely.
    if (et > 0) path += "&et=" + std::to_string(et);
    path += "&o=" + order + "&per=" + std::to_string(kPerPage);
    return path;
}

std::string OwnOffersPath(std::int32_t characterId) {
    return "/sa_itemlist.php?n=" + std::to_string(characterId) + "&l=50&p=0";
}

// The reads must follow the wire order. The 64-bit and 32-bit fields in the middle are taken and
// discarded only to bring the reader to the offer id.
OrderResult ReadOrderResult(engine::MessageReader& reader) {
    OrderResult r;
    r.operation = reader.TakeBits(32);
    r.result = reader.TakeBits(32);
    r.code = reader.TakeBits(32);
    reader.TakeBits64(64);
    reader.TakeBits(32);
    // One byte more than the longest id leaves room for the terminator.
    char id[ConsignmentGoodsRecord::kSaleIdRoom + 1] = {};
    reader.TakeText(id, sizeof(id));
    r.saleId = id;
    return r;
}

void SendBuy(const std::string& saleId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgBuy);
    if (!message) return;
    message->PutText(saleId.c_str());
    SendToServer(message, 0);
}

void SendSale(std::int32_t bagSlot, std::int32_t hours, std::int64_t price) {
    MessageWriterHolder message = NewGameMessage(6, kMsgSale);
    if (!message) return;
    // Only the low 16 bits of the slot are sent.
    message->PutBits(static_cast<std::uint32_t>(bagSlot) & 0xFFFFu, 16);
    // The duration travels in seconds: 24 hours become 86400.
    message->PutBits(static_cast<std::uint32_t>(hours * 3600), 32);
    message->PutBits64(static_cast<std::uint64_t>(price), 64);
    SendToServer(message, 0);
}

void SendGetBack(const std::string& saleId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgGetBack);
    if (!message) return;
    message->PutText(saleId.c_str());
    SendToServer(message, 0);
}

} // namespace saleagent
