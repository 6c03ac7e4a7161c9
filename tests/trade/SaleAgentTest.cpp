// Consignment: offers read from the web rows with their blobs, the answer, the fee, the market's page texts
// and addresses, the orders' bytes and the error of a failed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "TradeFixture.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "game/trade/SaleAgentRows.h"
#include "services/crypto/Base64.h"

using namespace shelltest;

namespace {

constexpr long kActualSize = -1000;

template <class Record>
std::string Blob(const Record& record, long declared = kActualSize) {
    const auto bytes = record.ToBytes();
    std::string data;
    Base64Encode(bytes.data(), bytes.size(), data);
    return std::to_string(declared == kActualSize ? static_cast<long>(bytes.size()) : declared) + "," + data;
}

std::string ItemBlob(std::int32_t templateId, std::int32_t count, long declared = kActualSize) {
    ItemInstanceRecord item;
    item.templateId = templateId;
    item.count = count;
    return Blob(item, declared);
}

class SaleAgentTest : public TradeFixture {
protected:
    // Rows of an answer ("<query ...>" + rows), read with the sample's item templates.
    std::vector<ConsignmentGoodsRecord> Read(const std::string& rows, bool* ok = nullptr) {
        WebQueryHeader header;
        std::vector<ConsignmentGoodsRecord> list;
        const bool read = saleagent::ReadSaleAgentAnswer("<query page=\"0\" limit=\"50\" amount=\"3\">" + rows + "</query>",
                                                         header, list);
        if (ok) *ok = read;
        return list;
    }
};

} // namespace

TEST_F(SaleAgentTest, OffersWithUnreadableBlobsAreDropped) {
    StartWithBag(4, {});
    TrumpRecord trump;
    trump.templateId = 21101;
    const std::string longId(300, 'x');
    const struct {
        std::string attributes;
        bool kept;
    } cases[] = {
        {"item_instance=\"" + ItemBlob(10001, 1) + "\" price1=\"5000\" req_year=\"65546\"", true},
        {"item_instance=\"" + ItemBlob(10001, 1, 300) + "\"", false},                     // more than 236 bytes
        {"item_instance=\"" + ItemBlob(10001, 1) + ",AAAA\"", false},                     // three pieces
        {"item_instance=\"" + ItemBlob(10001, 1, -5) + "\"", false},
        {"item_instance=\"" + ItemBlob(99999, 1) + "\"", false},                          // no template
        {"item_instance=\"" + ItemBlob(21101, 1) + "\"", false},                          // a trump without its record
        {"item_instance=\"" + ItemBlob(21101, 1) + "\" pet_instance=\"" + Blob(trump) + "\"", true},
        {"item_instance=\"" + ItemBlob(20001, 3) + "\" pet_instance=\"1,2,3\"", true},    // ignored for a potion
        {"price1=\"5\"", false},                                                          // no item at all
    };
    for (const auto& c : cases) {
        const auto list = Read("<row sale_id=\"" + longId + "\" " + c.attributes + "/>");
        ASSERT_EQ(list.size(), c.kept ? 1u : 0u) << c.attributes;
        if (!c.kept) continue;
        EXPECT_EQ(list[0].saleId, std::string(249, 'x')) << "the id ends inside its 250 bytes";
    }
    const auto offers = Read("<row sale_id=\"A-1\" item_instance=\"" + ItemBlob(10001, 2) +
                             "\" price1=\"-1\" req_year=\"65546\" sale_state=\"257\" creat_time=\"100\" life_time=\"86400\"/>"
                             "<row sale_id=\"T-1\" item_instance=\"" + ItemBlob(21101, 1) + "\" pet_instance=\"" +
                             Blob(trump) + "\"/>");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].itemTemplateId, 10001);
    EXPECT_EQ(offers[0].count, 2);
    EXPECT_EQ(offers[0].price, -1) << "prices are 32-bit values sign-extended";
    EXPECT_EQ(offers[0].reqYear, 10) << "the low 16 bits";
    EXPECT_EQ(offers[0].saleState, 1) << "the low 8 bits";
    EXPECT_EQ(offers[0].lifeTime, 86400);
    EXPECT_EQ(offers[1].hasTrump, 1);
    EXPECT_EQ(offers[1].trump.templateId, 21101);

    // An answer without "query" reports failure and leaves the rows as they were.
    WebQueryHeader header;
    std::vector<ConsignmentGoodsRecord> kept(1);
    EXPECT_FALSE(saleagent::ReadSaleAgentAnswer("<answer/>", header, kept));
    EXPECT_FALSE(saleagent::ReadSaleAgentAnswer("", header, kept));
    EXPECT_EQ(kept.size(), 1u);
}

TEST(SaleAgentRulesTest, FeesPagesAndAddresses) {
    const struct {
        int hours, price, count;
        std::int64_t fee;
    } fees[] = {{24, 100, 3, 30}, {12, 100, 3, 15}, {48, 100, 3, 60}, {24, 0, 3, 1}, {48, 2000000000, 99, 39600002065LL}};
    for (const auto& f : fees)
        EXPECT_EQ(saleagent::SaleFee(f.hours, f.price, f.count), f.fee) << f.hours << " h, " << f.price;

    const struct {
        int page, limit, amount;
        int first, last, pages;
    } pages[] = {{0, 50, 120, 1, 50, 3}, {2, 50, 120, 101, 120, 3}, {0, 50, 0, 0, 0, 0}, {0, 0, 120, 0, 0, 0},
                 {1, 50, 100, 51, 100, 2}};
    for (const auto& p : pages) {
        WebQueryHeader header;
        header.page = p.page;
        header.limit = p.limit;
        header.amount = p.amount;
        const saleagent::PagePositions got = saleagent::PagePositionsOf(header);
        EXPECT_EQ(got.first, p.first) << p.page << "/" << p.amount;
        EXPECT_EQ(got.last, p.last) << p.page << "/" << p.amount;
        EXPECT_EQ(got.pages, p.pages) << p.page << "/" << p.amount;
    }

    EXPECT_EQ(saleagent::MarketPath(3, 0, 10, 150, 0, 0, 2, saleagent::SortOrder(3, false)),
              "/sa_useable.php?it=3&YL=10&YH=150&pg=0&r=0&qt=2&st=0&o=price1%20desc&per=50");
    EXPECT_EQ(saleagent::MarketPath(3, 12, 0, 60, 1, 4, 0, saleagent::SortOrder(1, true)),
              "/sa_useable.php?it=3&YL=0&YH=60&pg=1&r=4&qt=0&st=0&et=12&o=item_name&per=50");
    EXPECT_EQ(saleagent::OwnOffersPath(77), "/sa_itemlist.php?n=77&l=50&p=0");
}

TEST_F(SaleAgentTest, OrdersAndTheirResults) {
    StartWithBag(4, {});
    ASSERT_NE(g_pDlgSaleAgent, nullptr);
    const std::size_t mark = SentSize();
    saleagent::SendSale(5, 24, 0x123456789LL);
    saleagent::SendGetBack("S-9");
    saleagent::SendBuy("S-8");
    const auto& sent = engine_->Sent();
    ASSERT_EQ(sent.size(), mark + 3);
    const std::vector<std::uint8_t> sale(sent[mark].bytes.begin() + 8, sent[mark].bytes.end());
    EXPECT_EQ(sale, (std::vector<std::uint8_t>{5, 0, 0x80, 0x51, 0x01, 0x00, 0x89, 0x67, 0x45, 0x23, 0x01, 0, 0, 0}))
        << "16-bit slot, 86400 s, 64-bit price";
    const std::vector<std::uint8_t> getBack(sent[mark + 1].bytes.begin() + 8, sent[mark + 1].bytes.end());
    EXPECT_EQ(getBack, (std::vector<std::uint8_t>{'S', '-', '9', 0}));
    EXPECT_EQ(sent[mark + 2].gameId, saleagent::kMsgBuy);

    // A failed order tells its error; a success tells nothing here; the server shows the dialog.
    PromptsAfter();
    Game(402, {"u32:1", "u32:0", "u32:8", "u64:0", "u32:0", "str:S-8"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"寄售失败：物品已售出或已过期"})) << "error 16208";
    Game(402, {"u32:1", "u32:1", "u32:0", "u64:0", "u32:0", "str:S-8"});
    EXPECT_TRUE(PromptsAfter(2).empty());
    Game(398, {"u32:1"});
    Frames(1);
    EXPECT_TRUE(g_pDlgSaleAgent->IsVisible());
}
