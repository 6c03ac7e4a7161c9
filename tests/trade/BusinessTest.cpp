// NPC business: the market's rows and pages from the inventory notice, price refreshes, the buy dialog's
// count and total, selling from the bag, and the price-change answers that ask again at the new price.
#include <string>
#include <vector>

#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "TradeFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "platform/VirtualKeys.h"
#include "scene/PlayerMgr.h"

namespace shelltest {
namespace {

// Both buys and sells go out under this id. The first sent field is 0 for a buy and 1 for a sell,
// the third is the total price, the fourth the market position or bag slot, and the last the
// count.
constexpr std::uint32_t kActionRequest = 544;

class BusinessTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    // Message 543: cash, market, flag, then the market prices {position, unit price} and the sell factors.
    void Notify(std::uint32_t market, std::uint32_t flag, const std::vector<std::pair<int, int>>& prices,
                std::uint32_t cash = 5000) {
        // Each field is written as type:value. The price count comes from the vector's size, so it
        // always agrees with the pairs appended below.
        std::vector<std::string> f = {"u32:" + std::to_string(cash), "u32:" + std::to_string(market),
                                      "u8:" + std::to_string(flag), "u16:" + std::to_string(prices.size())};
        for (const auto& [position, price] : prices) {
            f.push_back("i32:" + std::to_string(position));
            f.push_back("i32:" + std::to_string(price));
        }
        // Sell factors: goods 101 (silk) at 1.5 times its base price.
        f.push_back("u16:1");
        f.push_back("i32:101");
        f.push_back("f32:1.5");
        Game(543, f);
        // A frame passes before the caller looks at the dialog.
        Frames(1);
    }
    // Positions run from 0 to n - 1 and each price is one higher than the last, so a row showing
    // the wrong goods also shows a wrong price. Prices(12) runs from 100 at position 0 to 111 at
    // position 11.
    static std::vector<std::pair<int, int>> Prices(int n, int unit = 100) {
        std::vector<std::pair<int, int>> p;
        for (int i = 0; i < n; ++i) p.emplace_back(i, unit + i);
        return p;
    }
    // In these tests result 2 reports a changed unit price and leads to a new question, while
    // result 1 ends the trade. No frame is run here, so callers follow with Frames(1).
    void Answer(std::uint32_t unitPrice, std::uint32_t result) {
        Game(545, {"u32:" + std::to_string(unitPrice), "u8:" + std::to_string(result)});
    }
    // Empties the box and feeds the text one character at a time through OnChar, so the count
    // arrives as typed input does. Callers open the buy dialog with BuyRow first.
    static void TypeCount(const wchar_t* text) {
        CHUDNumberEditBox* box = g_pDlgBusiness_Buy->GetCountBox();
        box->SetText(CHUDString());
        CHUDKeyMsg key;
        for (const wchar_t* c = text; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            box->OnChar(key);
        }
    }
    std::vector<std::vector<std::int32_t>> Requests(std::size_t from) const { return SentFields(kActionRequest, from); }
};

// Twelve goods at ten rows a page put positions 0 to 9 on page 0 and positions 10 and 11 on page
// 1. The remaining rows of the second page must be blank, with neither an object nor a name.
TEST_F(BusinessTest, TwelveGoodsMarketPages) {
    StartWithBag(8, {});
    Notify(1, 0, Prices(12));
    DlgBusiness* dialog = g_pDlgBusiness;
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetNameLabel(0)->GetCaption(), L"丝绸");
    EXPECT_EQ(dialog->GetNameLabel(9)->GetCaption(), L"食盐");
    // Silk: 100 of its base price 100.
    EXPECT_EQ(dialog->GetPriceLabel(0)->GetCaption(), L"100（100%）");
    EXPECT_EQ(dialog->GetCashLabel()->GetCaption(), L"商会资金：5000");
    dialog->PageDown();
    EXPECT_EQ(dialog->GetPage(), 1);
    EXPECT_EQ(dialog->GetNameLabel(0)->GetCaption(), L"美酒");
    EXPECT_EQ(dialog->GetNameLabel(1)->GetCaption(), L"漆器");
    // Row 1 of page 1 is position 10 + 1 = 11, priced 100 + 11.
    EXPECT_EQ(dialog->GetPriceLabel(1)->GetCaption(), L"111");
    for (int row = 2; row < DlgBusiness::kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dialog->GetSlot(row)->GetObject(), nullptr);
        EXPECT_TRUE(dialog->GetNameLabel(row)->GetCaption().empty());
    }
    dialog->PageDown();
    EXPECT_EQ(dialog->GetPage(), 1) << "no third page";
    dialog->PageUp();
    EXPECT_EQ(dialog->GetNameLabel(9)->GetCaption(), L"食盐");

    // Flag 1: only the prices of the page change.
    Notify(1, 1, {{0, 150}});
    // The new price 150 against the base price 100 gives 150%.
    EXPECT_EQ(dialog->GetPriceLabel(0)->GetCaption(), L"150（150%）");
    EXPECT_EQ(dialog->GetNameLabel(0)->GetCaption(), L"丝绸");
    EXPECT_FALSE(dialog->GetBuyButton(1)->IsEnable()) << "no price for position 1 any more";
}

// A percentage would divide by the base price, so goods with a base price of 0 show the bare
// price, here 40.
TEST_F(BusinessTest, BasePriceZeroShowsNoPercentage) {
    StartWithBag(8, {});
    Notify(3, 0, {{0, 40}});
    EXPECT_EQ(g_pDlgBusiness->GetNameLabel(0)->GetCaption(), L"旧货");
    EXPECT_EQ(g_pDlgBusiness->GetPriceLabel(0)->GetCaption(), L"40");
}

TEST_F(BusinessTest, BuyAsksAgainAtTheNewPrice) {
    StartWithBag(8, {});
    Notify(1, 0, Prices(12));
    g_pDlgBusiness->BuyRow(0);
    DlgBusiness_Buy* buy = g_pDlgBusiness_Buy;
    ASSERT_TRUE(buy->IsVisible());
    struct Case {
        const wchar_t* text;
        bool ok;
    } cases[] = {{L"100", false}, {L"0", false}, {L"99", true}, {L"3", true}};
    // The cases touch both edges: 0 and 100 disable OK, 99 enables it. The order matters, because
    // the 3 typed last stays in the box for the click below.
    for (const Case& c : cases) {
        TypeCount(c.text);
        EXPECT_EQ(buy->GetOkButton()->IsEnable() != 0, c.ok);
    }
    std::size_t mark = SentSize();
    buy->GetOkButton()->Click();
    // Three units at the listed price of 100 make the total 300.
    EXPECT_EQ(Requests(mark), (std::vector<std::vector<std::int32_t>>{{0, 10, 300, 0, 3}}));
    EXPECT_TRUE(buy->IsBuying()) << "until the server answers";
    g_pDlgBusiness->BuyRow(1);
    EXPECT_EQ(buy->GetPosition(), 0) << "one buy at a time";

    mark = SentSize();
    // The key has to be scripted before the answer is delivered, because the question it answers
    // runs frames of its own.
    Script({{2, [&] { Key('Y'); }}});
    Answer(120, 2);
    Frames(1);
    // The count is kept and only the total follows the new price: 3 x 120 = 360.
    EXPECT_EQ(Requests(mark), (std::vector<std::vector<std::int32_t>>{{0, 10, 360, 0, 3}}));
    Answer(0, 1);
    Frames(1);
    EXPECT_FALSE(buy->IsBuying());
}

// The price question runs frames in which the server goes on: Yes buys only the goods it asked about, in the
// market it was asked in, once, at the last price asked about.
TEST_F(BusinessTest, ThePriceQuestionBuysOnlyTheGoodsItAskedAbout) {
    StartWithBag(8, {});
    const struct {
        const char* name;
        std::uint32_t id; // a message at the question's second frame (0: none)
        std::vector<std::string> fields;
        // The requests expected after the price answer. The total tells which price was used: 3 x
        // 120 = 360, or 3 x 130 = 390 when the price moved a second time.
        std::vector<std::vector<std::int32_t>> sent;
        // Whether a buy is still waiting for the server once the question has closed. The switch
        // to another market drops it, so nothing is sent either.
        bool buying;
    } rows[] = {
        {"nothing meanwhile", 0, {}, {{0, 10, 360, 0, 3}}, true},
        {"another market's goods list: position 0 holds other goods",
         543,
         {"u32:5000", "u32:2", "u8:0", "u16:1", "i32:0", "i32:90", "u16:0"},
         {},
         false},
        {"the price moves again: asked again, bought once at the last price",
         545,
         {"u32:130", "u8:2"},
         {{0, 10, 390, 0, 3}},
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Notify(1, 0, Prices(12));
        g_pDlgBusiness->BuyRow(0);
        TypeCount(L"3");
        g_pDlgBusiness_Buy->GetOkButton()->Click();
        const std::size_t mark = SentSize();
        // The message arrives at frame 2, while the question is open. Yes is pressed only at frame
        // 6, which leaves time for a changed price to be asked about again.
        Script({{2, [&] { if (r.id) Game(r.id, r.fields); }}, {6, [&] { Key('Y'); }}});
        Answer(120, 2);
        Frames(1);
        // With an empty hook, no hooked step can reach into the checks below or into the next row.
        engine_->SetFrameHook({});
        EXPECT_EQ(Requests(mark), r.sent);
        EXPECT_EQ(g_pDlgBusiness_Buy->IsBuying(), r.buying);
        EXPECT_TRUE(Active()->GetModalStack().empty()) << "no question left open";
        Answer(0, 1); // the server's answer ends the buy
        Frames(1);
    }
}

// At 50,000,000 a unit, 86 units cost 4,300,000,000, which is above the unsigned 32-bit maximum of
// 4,294,967,295. Wrapped, it would pass as 5,032,704, so OK must be disabled instead.
TEST_F(BusinessTest, TotalBeyondItsFieldDisablesOk) {
    StartWithBag(8, {});
    Notify(1, 0, {{0, 50000000}});
    g_pDlgBusiness->BuyRow(0);
    TypeCount(L"85");
    EXPECT_TRUE(g_pDlgBusiness_Buy->GetOkButton()->IsEnable()) << "4,250,000,000 fits 32 bits";
    TypeCount(L"86");
    EXPECT_FALSE(g_pDlgBusiness_Buy->GetOkButton()->IsEnable());
}

TEST_F(BusinessTest, SellingAsksAndResendsAtTheNewUnitPrice) {
    // Slot 0 holds goods the market does not buy and slot 1 holds four silk. SellItem takes the
    // slot number.
    StartWithBag(8, {"id=20001,count=2", "id=28101,count=4"});
    Notify(1, 0, Prices(12));
    PromptsAfter();
    std::size_t mark = SentSize();
    g_pDlgBusiness->SellItem(0);
    EXPECT_EQ(PromptsAfter(3), (std::vector<std::string>{"商会不收购该物品"}));
    EXPECT_TRUE(Requests(mark).empty());

    // Silk: base 100 x factor 1.5 = 150 expected a unit.
    Script({{2, [&] { Key(platform::VK_RETURN); }}});
    // The sell question is asked and answered inside this call, so the request can be read
    // straight afterwards.
    g_pDlgBusiness->SellItem(1);
    // Four units at the expected 150 make 600. The fourth field is the bag slot.
    EXPECT_EQ(Requests(mark), (std::vector<std::vector<std::int32_t>>{{1, 2, 600, 1, 4}}));
    EXPECT_TRUE(g_pDlgBusiness->IsSelling());
    // The mark has not moved, so a second request would raise the size to 2.
    g_pDlgBusiness->SellItem(1);
    EXPECT_EQ(Requests(mark).size(), 1u) << "one sell at a time";

    mark = SentSize();
    Script({{2, [&] { Key('Y'); }}});
    Answer(130, 2);
    Frames(1);
    // Yes resends the same slot and count at the new unit price: 4 x 130 = 520.
    EXPECT_EQ(Requests(mark), (std::vector<std::vector<std::int32_t>>{{1, 2, 520, 1, 4}}));

    mark = SentSize();
    Script({{2, [&] { Key('N'); }}});
    Answer(125, 2);
    Frames(1);
    EXPECT_TRUE(Requests(mark).empty());
    EXPECT_FALSE(g_pDlgBusiness->IsSelling()) << "No ends the sell";
}

// Escape already hides the dialog, and the Show(0) after it meets a dialog that is hidden. The
// finish message must still go out exactly once, and the business status must be gone.
TEST_F(BusinessTest, HidingFinishesTheTrade) {
    StartWithBag(8, {});
    Notify(1, 0, Prices(2));
    EXPECT_TRUE(HasGameStatus(DlgBusiness::kBusinessStatus));
    const std::size_t mark = SentSize();
    Press(platform::VK_ESCAPE);
    g_pDlgBusiness->Show(0);
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgBusiness::kMsgTradeFinish}));
    EXPECT_FALSE(HasGameStatus(DlgBusiness::kBusinessStatus));
}

} // namespace
} // namespace shelltest
