// The stall's remembered prices, the parts of a price and the clamp of the shown totals.
#include <gtest/gtest.h>

#include "game/trade/StallPrices.h"

namespace {

TEST(StallPricesTest, RememberingPutsTheTemplateFirstOnceAndKeepsTheNewestThirty) {
    std::vector<std::string> list = stall::RememberPrice({}, 101, 500);
    list = stall::RememberPrice(list, 102, 700);
    list = stall::RememberPrice(list, 101, 650);
    EXPECT_EQ(list, (std::vector<std::string>{"101-650", "102-700"}));

    list.clear();
    for (int i = 1; i <= 31; ++i) list = stall::RememberPrice(list, 1000 + i, i);
    ASSERT_EQ(list.size(), stall::kMaxRememberedPrices);
    EXPECT_EQ(list.front(), "1031-31");
    EXPECT_EQ(list.back(), "1002-2"); // the oldest, 1001, dropped
}

TEST(StallPricesTest, LookingUpSkipsBadEntriesAndZeroPrices) {
    const std::vector<std::string> list = {"-101-5", "101-", "101", "1x1-9", "101-9x", "101-99999999999",
                                           "101-0", "101-250", "101-300"};
    EXPECT_EQ(stall::LookUpPrice(list, 101), 250);
    EXPECT_EQ(stall::LookUpPrice(list, 102), 0);
    EXPECT_EQ(stall::LookUpPrice({}, 101), 0);
    // A bad entry of the template is not taken for it when remembering either.
    EXPECT_EQ(stall::RememberPrice({"101-", "7-1"}, 101, 5), (std::vector<std::string>{"101-5", "101-", "7-1"}));
}

TEST(StallPricesTest, PricesSplitIntoDingLiangWenAndJoinWithinThirtyOneBits) {
    const stall::PriceParts parts = stall::SplitPrice(123456);
    EXPECT_EQ(parts.ding, 12u);
    EXPECT_EQ(parts.liang, 34u);
    EXPECT_EQ(parts.wen, 56u);
    std::int32_t wen = 0;
    ASSERT_TRUE(stall::JoinPrice(parts, wen));
    EXPECT_EQ(wen, 123456);
    // A sum beyond what a price holds is refused instead of wrapping.
    EXPECT_FALSE(stall::JoinPrice({429497u, 0, 0}, wen));
    EXPECT_FALSE(stall::JoinPrice({4294967295u, 4294967295u, 4294967295u}, wen));
    EXPECT_EQ(wen, 123456);
}

TEST(StallPricesTest, ShownTotalsClampAtNinetyNineMillion) {
    struct Case {
        std::uint64_t total;
        std::uint32_t shown;
    };
    for (const Case& c : {Case{0, 0}, Case{99999998, 99999998}, Case{99999999, 99999999}, Case{150000000, 99999999},
                          Case{std::uint64_t{1} << 40, 99999999}})
        EXPECT_EQ(stall::ClampShownTotal(c.total), c.shown) << c.total;
}

} // namespace
