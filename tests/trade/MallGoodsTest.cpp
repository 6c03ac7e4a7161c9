// The mall's goods rows: reading a row and a whole answer, the lookup, the effective price and which goods
// may be tried on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "game/mall/MallGoodsList.h"
#include "services/web/WebQueryAnswer.h"

namespace {

// Parses into a fresh list and returns it even when parsing fails, so a caller that passes no ok
// sees a refusal only through the size or contents of the list.
std::vector<MallGoodsRecord> Rows(const std::string& body, bool* ok = nullptr) {
    std::vector<MallGoodsRecord> list;
    const bool parsed = ParseGoodsList(body, list);
    if (ok) *ok = parsed;
    return list;
}

} // namespace

TEST(MallGoodsRowsTest, RowAttributesAndMissingOnes) {
    // 200 characters are more than a record keeps of a name, so the check below sees the cut at
    // 127.
    const std::string longName(200, 'n');
    // Three child elements give two records: the one named "other" is skipped although it has a
    // goods_id, and the empty row still counts.
    const std::vector<MallGoodsRecord> list = Rows(
        "<query page=\"1\" limit=\"10\" amount=\"21\"><row goods_id=\"7\" price=\"4294967295\" price_token_num=\"3\" "
        "coin_type=\"9\" is_discount=\"7\" discount_price=\"80\" limit_max=\"2\" template_oid=\"20001\" stack=\"5\" "
        "life_time_type=\"258\" item2_oid=\"30\" item2_stack=\"4\" cur_amount=\"12\" goods_name=\"" +
        longName + "\" goods_desc=\"d\"/><other goods_id=\"8\"/><row/></query>");
    // Stops the test here on a wrong size, since list[0] and list[1] are indexed below.
    ASSERT_EQ(list.size(), 2u);
    const MallGoodsRecord& g = list[0];
    EXPECT_EQ(g.goodsId, 7);
    // The largest 32-bit unsigned value; a signed 32-bit price could not hold it.
    EXPECT_EQ(g.price, 4294967295u);
    EXPECT_EQ(g.priceTokenNum, 3);
    EXPECT_EQ(g.coinType, 9);
    // The attribute is 7, not 1: a value other than zero can count as true.
    EXPECT_TRUE(g.isDiscount);
    EXPECT_EQ(g.discountPrice, 80);
    EXPECT_EQ(g.bundle, 2);
    EXPECT_EQ(g.itemTemplateId, 20001);
    EXPECT_EQ(g.stack, 5);
    // 258 is 256 + 2, so 2 remains.
    EXPECT_EQ(g.lifeTimeType, 2); // the low byte
    // The row names only item2 attributes. They land at index 1, and the slot before it stays zero
    // instead of being filled up from the front.
    EXPECT_EQ(g.items[0].oid, 0);
    EXPECT_EQ(g.items[1].oid, 30);
    EXPECT_EQ(g.items[1].stack, 4);
    EXPECT_EQ(g.count, 12);
    EXPECT_EQ(g.previewItemId, 0);
    EXPECT_EQ(g.goodsName, std::string(127, 'n'));
    EXPECT_EQ(g.goodsDesc, "d");
    // A row without attributes reads zeros and empty texts.
    EXPECT_EQ(list[1].goodsId, 0);
    EXPECT_FALSE(list[1].isDiscount);
    EXPECT_TRUE(list[1].goodsName.empty());

    // The paging attributes are read from the parsed answer's root element, which here has no rows
    // at all.
    WebQueryAnswer answer;
    ASSERT_TRUE(answer.Parse("<query page=\"1\" limit=\"10\" count=\"3\" amount=\"21\" order=\"x\" date=\"5\"/>"));
    MallPageQuery header;
    ParseMallQueryHeader(answer, header);
    EXPECT_EQ(header.page, 1);
    EXPECT_EQ(header.limit, 10);
    EXPECT_EQ(header.count, 3);
    EXPECT_EQ(header.amount, 21);
    EXPECT_EQ(header.date, 5);
    EXPECT_EQ(header.order, "x");
}

TEST(MallGoodsRowsTest, AnswersThatAreNotGoodsLeaveTheListAlone) {
    // The rows column counts the record already in the list before the call, so 1 means nothing
    // was added and 3 means two rows were appended. A query without rows is still a success,
    // unlike an empty, cut or differently named document.
    const struct {
        const char* body;
        bool ok;
        std::size_t rows;
    } cases[] = {
        {"", false, 1},
        {"<query><row goods_id=\"1\"", false, 1},
        {"<answer><row goods_id=\"1\"/></answer>", false, 1},
        {"<query limit=\"10\"/>", true, 1},
        {"<query><row goods_id=\"2\"/><row goods_id=\"2\"/></query>", true, 3},
    };
    for (const auto& c : cases) {
        // Starting with one marked record shows that parsing appends behind existing goods and
        // that a refused answer does not clear them.
        std::vector<MallGoodsRecord> list(1);
        list[0].goodsId = 99;
        EXPECT_EQ(ParseGoodsList(std::string(c.body), list), c.ok) << c.body;
        EXPECT_EQ(list.size(), c.rows) << c.body;
        EXPECT_EQ(list[0].goodsId, 99) << c.body;
    }
    // Two rows with one goods id are both kept; the lookup finds the first.
    std::vector<MallGoodsRecord> list = Rows("<query><row goods_id=\"2\" price=\"1\"/><row goods_id=\"2\" price=\"2\"/></query>");
    ASSERT_NE(FindGoodsById(list, 2), nullptr);
    EXPECT_EQ(FindGoodsById(list, 2)->price, 1u);
    EXPECT_EQ(FindGoodsById(list, 3), nullptr);

    // A thousand rows are all read.
    std::string many = "<query amount=\"1000\" limit=\"1000\">";
    for (int i = 0; i < 1000; ++i) many += "<row goods_id=\"" + std::to_string(i + 1) + "\"/>";
    many += "</query>";
    EXPECT_EQ(Rows(many).size(), 1000u);
}

TEST(MallGoodsRowsTest, EffectivePriceInWholeNumbers) {
    // Worked cases: 1000 at 85 is 1000 * 85 / 100 = 850. 100 at 29 must give 29, where multiplying
    // by a floating 0.29 and truncating would give 28. The maximum price at 200 percent is
    // 8589934590, which needs a 64-bit result. A negative percent gives 0, and without the
    // discount flag the percent is ignored.
    const struct {
        std::uint32_t price;
        bool discount;
        std::int32_t percent;
        std::uint64_t paid;
    } cases[] = {
        {1000, true, 85, 850}, {1000, true, 0, 0}, {100, true, 29, 29}, {100, false, 29, 100},
        {4294967295u, true, 100, 4294967295u}, {4294967295u, true, 200, 8589934590u}, {50, true, -5, 0},
    };
    for (const auto& c : cases) {
        MallGoodsRecord goods;
        goods.price = c.price;
        goods.isDiscount = c.discount;
        goods.discountPrice = c.percent;
        EXPECT_EQ(GetGoodsEffectivePrice(goods), c.paid) << c.price << " at " << c.percent;
    }
}

// Goods may be tried on by their preview item's template: weapons, armour and rings of the wearable
// sub-kinds, magic treasures whose value at the try-on field is not above zero, and mounts; nothing else,
// and no unknown template.
TEST(MallGoodsRowsTest, WhichGoodsMayBeTriedOn) {
    // The sub-kinds of kind 1 are probed on both sides of a limit, such as 5 against 6 and 8
    // against 9. Kind 11 passes at 0 and -3 but not at 1, while kind 29 passes with 50, so the
    // value limit does not apply to it.
    const struct {
        std::int32_t id, kind, subKind, value;
        bool tryOn;
    } cases[] = {{1, 1, 0, 0, true},   {2, 1, 5, 0, true},   {3, 1, 8, 0, true},    {4, 1, 19, 0, true},
                 {5, 1, 6, 0, false},  {6, 1, 9, 0, false},  {7, 1, 20, 0, false},  {8, 11, 0, 0, true},
                 {9, 11, 0, -3, true}, {10, 11, 0, 1, false}, {11, 29, 4, 50, true}, {12, 2, 0, 0, false},
                 {13, 20, 0, 0, false}};
    std::string rows;
    // One template row per case; the value column is written as appraisalCost, the field that
    // decides for kind 11.
    for (const auto& c : cases)
        rows += "<row id=\"" + std::to_string(c.id) + "\" name=\"n\" kind=\"" + std::to_string(c.kind) +
                "\" subKind=\"" + std::to_string(c.subKind) + "\" appraisalCost=\"" + std::to_string(c.value) +
                "\"/>\n";
    TempFolder folder;
    folder.Write("Data/Item.xds", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Item\">\n" + rows + "</xds>\n");
    // Must succeed before the loop: an unknown template cannot be tried on, so the expected
    // refusals would pass without any data loaded.
    ASSERT_TRUE(InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path())));
    for (const auto& c : cases)
        EXPECT_EQ(IsTryOnItem(c.id), c.tryOn) << "kind " << c.kind << ", sub-kind " << c.subKind << ", value " << c.value;
    EXPECT_FALSE(IsTryOnItem(99)) << "no such template";
    // Clears the shared templates and sets up the last check: id 1 could be tried on a moment ago,
    // so its refusal now comes from the missing data.
    FreeDataTemplate();
    EXPECT_FALSE(IsTryOnItem(1)) << "no templates at all";
}
