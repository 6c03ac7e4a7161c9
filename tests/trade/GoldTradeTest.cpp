// The gold trade: the row readers of the market and own-order pages, the fees, the market panel against a
// local web server (rows, refresh, the fetch's end, hiding, the server's start and submit results) and the
// ten order and withdraw dialogs (purse checks, the bytes of the orders and withdrawals they send).
#include <chrono>
#include <cmath>
#include <limits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemand.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandTimeout.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleTimeout.h"
#include "GuiInterfaces/trade/GoldTradeWithdrawDialog.h"
#include "GuiInterfaces/trade/PnlMallGoldTrade.h"
#include "TradeFixture.h"
#include "common/LocalWebServer.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/trade/GoldTradeFee.h"
#include "game/trade/GoldTradeMarketRow.h"
#include "game/trade/GoldTradeOrderRow.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "services/web/WebQueryAnswer.h"

namespace shelltest {
namespace {

// One WebQueryAnswer is parsed again for each case, so the rows of a case are read and checked
// before the next Parse. The two readers treat numbers differently: the market reader caps the
// stock at 9999, while the order reader keeps the hands as given, because the traded count is
// worked out from them.
TEST(GoldTradeRowsTest, ReadersCapAndCut) {
    WebQueryAnswer answer;
    ASSERT_TRUE(
        answer.Parse("<query><row remain_num_sum=\"12000\" unit_price=\"52000\"/><row remain_num_sum=\"9999\"/>"
                     "<row/></query>"));
    const auto market = GoldTradeMarketRow::FromAnswer(answer);
    ASSERT_EQ(market.size(), 3u);
    // 12000 comes back as 9999, while the second row's 9999 is already at the cap and passes
    // unchanged, so the two rows together pin the boundary.
    EXPECT_EQ(market[0].stock, 9999);
    EXPECT_EQ(market[0].unitPrice, 52000);
    EXPECT_EQ(market[1].stock, 9999);
    EXPECT_EQ(market[2].stock, 0) << "a missing attribute reads as 0";

    // Forty characters, four more than the 36 of a dashed uuid. The reader has to drop the last
    // "4567", since the withdraw request later carries the id as text.
    const std::string uuid40 = "0123456789abcdef0123456789abcdef01234567";
    ASSERT_TRUE(
        answer.Parse("<query><row trade_uuid=\"" + uuid40 +
                     "\" trade_state=\"2\" unit_price=\"51000\" remain_num=\"5000\" total_num=\"20000\"/></query>"));
    const auto own = GoldTradeOrderRow::FromAnswer(answer);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].tradeUuid, uuid40.substr(0, 36));
    // The page's trade_state "2" maps to kTimedOut, the state that decides which withdraw dialog
    // an order's row opens.
    EXPECT_EQ(own[0].tradeState, GoldTradeOrderRow::kTimedOut);
    EXPECT_EQ(own[0].total, 20000) << "an order's hands are kept as the page gives them";
    EXPECT_EQ(own[0].remaining, 5000);

    // A body that is not well-formed keeps the reader's description; one without "query" has none.
    EXPECT_FALSE(answer.Parse("<query><row"));
    EXPECT_FALSE(answer.Error().empty());
    EXPECT_FALSE(answer.Parse("<nothing/>"));
    EXPECT_TRUE(answer.Error().empty());
}

// The rate is a plain factor on the amount, so 0.05 means five percent of a silver sum and 150
// means 150 gold for a hand. Results are held within plus and minus 2 to the 53rd, and a rate that
// is not a number gives a fee of 0.
TEST(GoldTradeFeeTest, SinglePrecisionAndBounds) {
    const struct {
        std::int64_t amount;
        float rate;
        std::int64_t fee;
    } cases[] = {
        {520000, 0.05f, 26000}, // a buy order of 10 hands at 5 ding 20 liang
        {3, 150.0f, 450},       // a sale order of 3 hands
        {4000, 0.05f, 200},     // the return fee of 4 hands at 1000
        {0, 100.0f, 0},
        {7, std::numeric_limits<float>::quiet_NaN(), 0},
        {2000000000, 1e30f, std::int64_t{1} << 53},
        {2000000000, -1e30f, -(std::int64_t{1} << 53)},
    };
    // The two large cases multiply 2,000,000,000 by 1e30, which is 2e39 and above the largest
    // float of about 3.4e38. The fee has to be bounded before it becomes an integer, because
    // converting an out-of-range floating value is undefined in C++.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(GoldTradeFee(c.amount, c.rate), c.fee);
    }
}

// Drives the real panel and dialogs from both ends: Game feeds them server messages, the local web
// server feeds them pages, and Payloads reads back what they sent. A test calls Start first, takes
// SentSize as a mark before an action and then compares the payloads sent after that mark with
// bytes built by Submit or GetBack.
class GoldTradeTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    void TearDown() override {
        // Answers set by a test replace the sample pages, so they are dropped before the base
        // class takes the rest down.
        server.ClearAnswers();
        TradeFixture::TearDown();
    }
    // In the world as character 77 with the purse (wen) and the web root of the local server.
    void Start(std::int64_t gold = 1000000, std::int64_t silver = 2000000) {
        StartWithBag(4, {});
        Purse(gold, silver);
        // Message 397 hands over the web root, from which the panel builds its page addresses. It
        // has to come before the first click on a page button, or the fetch has no local server to
        // go to.
        Game(397, {"str:" + server.Root()});
        Frames(1);
        ASSERT_NE(g_pDlgGoldTrade, nullptr);
        ASSERT_NE(g_pDlgGoldTrade->GetPanel(), nullptr);
    }
    void Purse(std::int64_t gold, std::int64_t silver) {
        // Message 322 carries four 64-bit numbers; the gold is the first and the silver the third,
        // and the other two stay 0 here. The frame after it lets the new purse arrive before a
        // dialog checks it.
        Game(322, {"i64:" + std::to_string(gold), "i64:0", "i64:" + std::to_string(silver), "i64:0"});
        Frames(1);
    }
    static PnlMallGoldTrade* Panel() { return g_pDlgGoldTrade->GetPanel(); }
    // Runs frames until neither fetch of the panel is held (at most about ten seconds).
    void Settle() {
        // The fetches run beside the frames, so the loop alternates: a frame lets the panel take a
        // finished answer, and the 20 ms sleep gives the fetch real time to finish. 500 rounds of
        // 20 ms make the ten seconds. Running out of rounds is no failure by itself; the caller's
        // own checks then show it.
        for (int i = 0; i < 500 && (Panel()->IsMarketFetchHeld() || Panel()->IsOwnFetchHeld()); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One more frame after the release, so that the rows are drawn from the new lists before a
        // test reads their captions.
        Frames(1);
    }
    void OpenMarket() {
        g_pDlgGoldTrade->Show(1);
        Frames(1);
        // The click starts the market fetch for the sale and buy pages; Settle then waits until
        // the rows can be read.
        Panel()->GetHomePageButton()->Click();
        Settle();
    }
    // Gives kRows entries for one side, with "-" where the row's button is hidden or disabled. A
    // single comparison therefore checks the captions, their order and which rows are empty.
    static std::vector<std::wstring> Counts(bool left) {
        std::vector<std::wstring> out;
        for (int i = 0; i < PnlMallGoldTrade::kRows; ++i) {
            const auto& row = left ? Panel()->GetLeftRow(i) : Panel()->GetRightRow(i);
            out.push_back(row.pBtn->IsVisible() && row.pBtn->IsEnable() ? row.pLblStockCount->GetCaption() : L"-");
        }
        return out;
    }
    // Expected amounts go through the game's own formatter, so the tests compare which amount and
    // currency are shown and do not depend on how money is spelled.
    static CHUDString Money(std::int64_t amount, CurrencyType type) {
        CHUDString text;
        return FormatMoney(text, amount, false, type);
    }
    static TZorMessageBox* Box() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        // Null stands for three cases: no active screen, no exclusive dialog on top, or a top
        // dialog of another class, for which the cast gives null.
        return screen ? dynamic_cast<TZorMessageBox*>(screen->GetTopExclusiveDialog()) : nullptr;
    }
    // The text of the box on top (empty without one); the box is answered with Enter (its OK).
    std::wstring TakeBox() {
        TZorMessageBox* box = Box();
        if (!box || !box->GetLabel()) return std::wstring();
        // The caption is copied before Enter is pressed, because answering the box may end its
        // life. On a confirmation box the same Enter is the consent, so calling TakeBox there also
        // sends the order.
        const std::wstring text = box->GetLabel()->GetCaption();
        Key(platform::VK_RETURN);
        Frames(1);
        return text;
    }
    // A key as the dialog gets it while it has the focus.
    static void KeyTo(CHUDDialog* dialog, std::uint32_t key) {
        // The message goes straight to OnKeyDown, so the result does not depend on which dialog
        // the desktop has given the focus to.
        CHUDKeyMsg msg;
        msg.virtualKey = static_cast<std::int32_t>(key);
        dialog->OnKeyDown(msg);
    }
    static void Type(CHUDEditBox* edit, const wchar_t* text) {
        // Earlier text is replaced, not extended. The new characters go through OnChar one by one,
        // so that the field's own filter and change handling run as they do for a player; a "\b"
        // in the text works as the backspace key.
        edit->SetText(CHUDString());
        CHUDKeyMsg key;
        for (const wchar_t* c = text; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            edit->OnChar(key);
        }
    }
    // The payload bytes of the messages of that id sent from the index on (after the 8 header bytes).
    std::vector<std::vector<std::uint8_t>> Payloads(std::uint32_t id, std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        const auto& sent = engine_->Sent();
        // Messages of another class or id are passed over, so unrelated traffic after the mark
        // does not disturb the comparison. Since the first 8 bytes are skipped, a matching message
        // must be at least that long.
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == id)
                out.emplace_back(sent[i].bytes.begin() + 8, sent[i].bytes.end());
        return out;
    }
    static std::vector<std::uint8_t> Submit(std::uint8_t action, std::int32_t hands, std::int32_t price) {
        // The expected order request is 13 bytes: the action, the hands in 4 bytes and the price
        // in 8, both with the low byte first. Submit(4, 1, 52000) gives 04, then 01 00 00 00, then
        // 20 CB followed by six zero bytes, as 52000 is CB20 in hex.
        std::vector<std::uint8_t> b{action};
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(hands) >> (8 * i)));
        // Widening while still signed copies the sign into the upper half: a price of -2 becomes
        // FE followed by seven FF bytes. Going to unsigned 32 bits first would leave the upper
        // four bytes 0.
        const auto wide = static_cast<std::uint64_t>(static_cast<std::int64_t>(price));
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<std::uint8_t>(wide >> (8 * i)));
        return b;
    }
    static std::vector<std::uint8_t> GetBack(std::uint8_t action, const std::string& uuid, std::int32_t remaining) {
        // The expected withdrawal is the action, the id's characters, a closing 0 byte and the
        // remaining hands in 4 bytes with the low byte first. With an id of 36 characters that
        // makes 42 bytes.
        std::vector<std::uint8_t> b{action};
        b.insert(b.end(), uuid.begin(), uuid.end());
        b.push_back(0);
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(remaining) >> (8 * i)));
        return b;
    }
    static std::wstring LastSystemLine() {
        if (!g_pDlgSystemPrompt || !g_pDlgSystemPrompt->GetView()) return std::wstring();
        const auto& paragraphs = g_pDlgSystemPrompt->GetView()->GetParagraphs();
        if (paragraphs.empty()) return std::wstring();
        std::wstring text;
        // A paragraph may be split into several elements, for example where the formatting
        // changes, so the line is put together from all of them before it is compared.
        for (RichElement* e : paragraphs.back()->GetElements()) text += e->GetText();
        return text;
    }

    // Serves the sample pages from the source tree unless SetAnswer replaces one. As a fixture
    // member it is built anew for each test, and its hit counts show how many fetches really went
    // out.
    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
};

// Left rows come from the sale page, where others offer gold, so their buttons buy; right rows
// come from the buy page and sell. The test follows the rows from the page through the refresh to
// the dialogs they open.
TEST_F(GoldTradeTest, MarketRowsFromThePagesAndRefreshWhileShown) {
    Start();
    EXPECT_EQ(Panel()->GetMarketSaleUrl(), server.Root() + "/gold_trade_sell.php");
    EXPECT_EQ(Panel()->GetMarketBuyUrl(), server.Root() + "/gold_trade_buy.php");
    OpenMarket();
    EXPECT_EQ(Counts(true), (std::vector<std::wstring>{L"9999", L"35", L"3", L"120", L"8"}))
        << "seven sale orders: the first five, the stock capped";
    EXPECT_EQ(Counts(false), (std::vector<std::wstring>{L"40", L"6", L"-", L"-", L"-"}));
    EXPECT_EQ(Panel()->GetLeftRow(0).pLblPrice->GetCaption(), Money(52000, kCurrencySilver));
    EXPECT_EQ(Panel()->GetLeftRow(0).pBtn->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_BUY"));
    // A side with fewer orders than rows has to blank the rest: the third buy row has no order
    // behind it, so its price label is disabled and empty.
    EXPECT_FALSE(Panel()->GetRightRow(2).pLblPrice->IsEnable());
    EXPECT_TRUE(Panel()->GetRightRow(2).pLblPrice->GetCaption().empty());

    // The 5 s refresh fetches the shown kind again, only while the window shows.
    const int hits = server.Hits("gold_trade_sell.php");
    // The game's clock is stepped past the 5 s limit instead of waiting for it. The frame lets the
    // panel notice the time, and Settle lets the request reach the server before the hits are
    // counted.
    engine_->StepClock(5100);
    Frames(1);
    Settle();
    EXPECT_EQ(server.Hits("gold_trade_sell.php"), hits + 1);
    g_pDlgGoldTrade->Show(0);
    engine_->StepClock(5100);
    // The same step with the window hidden must leave the count as it was, so a closed window
    // causes no web traffic.
    Frames(2);
    EXPECT_EQ(server.Hits("gold_trade_sell.php"), hits + 1);

    // A market row opens the buy dialog with the row's price and stock (the right side: the sale dialog).
    g_pDlgGoldTrade->Show(1);
    // Hiding the window emptied the rows, so the market is fetched again before a row is clicked.
    Panel()->GetHomePageButton()->Click();
    Settle();
    Panel()->GetLeftRow(2).pBtn->Click();
    ASSERT_TRUE(g_pDlgGoldTradeBuy->IsVisible());
    // Row index 2 is the third sale order, the one counted as 3 above, which ties the clicked row
    // to the price and stock the dialog receives.
    EXPECT_EQ(g_pDlgGoldTradeBuy->GetUnitPrice(), 52500);
    EXPECT_EQ(g_pDlgGoldTradeBuy->GetStock(), 3);
    Panel()->GetRightRow(1).pBtn->Click();
    ASSERT_TRUE(g_pDlgGoldTradeSale->IsVisible());
    EXPECT_EQ(g_pDlgGoldTradeSale->GetUnitPrice(), 51000);
    EXPECT_EQ(g_pDlgGoldTradeSale->GetStock(), 6);
}

// Own orders use the same rows as the market but show traded of total hands, and the state of an
// order picks both the button's caption and the dialog it opens. The dialog works on its own copy,
// so the panel's list may change while the dialog is open.
TEST_F(GoldTradeTest, OwnOrdersOpenTheWithdrawDialogsWithCopies) {
    Start();
    // Message 475 brings the buy rate first and the sale rate second. It comes before the rows are
    // clicked, because a dialog receives its rate when it is opened.
    Game(475, {"f32:0.05", "f32:150"});
    g_pDlgGoldTrade->Show(1);
    Frames(1);
    Panel()->GetHistoryButton()->Click();
    EXPECT_EQ(Panel()->GetMode(), PnlMallGoldTrade::kOwnOrders);
    EXPECT_EQ(Panel()->GetOwnSaleUrl(), server.Root() + "/gold_trade_self_sell.php?n=77");
    Settle();
    // The path begins with two slashes because the server's root already ends in one and the panel
    // adds its own. The n parameter is the id of the character, 77.
    EXPECT_EQ(server.LastTarget("gold_trade_self_buy.php"), "//gold_trade_self_buy.php?n=77");
    // The first figure is the total less what remains. In the second row it equals the total, so
    // that order is complete and is offered for collecting and not for cancelling.
    EXPECT_EQ(Counts(true), (std::vector<std::wstring>{L"6/10", L"20/20", L"-", L"-", L"-"}));
    // 20000 hands are above the market's cap of 9999 and still appear in full, since the cap
    // belongs to the market reader alone.
    EXPECT_EQ(Counts(false), (std::vector<std::wstring>{L"15000/20000", L"6/10", L"-", L"-", L"-"}))
        << "traded of all hands, from the order's own figures";
    const struct {
        bool left;
        int row;
        const char* caption;
    } captions[] = {{true, 0, "IDS_DLG_MALL_GOLDTRADE_CANCEL"},
                    {true, 1, "IDS_DLG_MALL_GOLDTRADE_BACK"},
                    {false, 0, "IDS_DLG_MALL_GOLDTRADE_TIMEOUT"}};
    // Three states give three captions: a partly traded open order can be cancelled, a complete
    // one taken back, and a timed-out one has its own text.
    for (const auto& c : captions) {
        SCOPED_TRACE(c.caption);
        const auto& row = c.left ? Panel()->GetLeftRow(c.row) : Panel()->GetRightRow(c.row);
        EXPECT_EQ(row.pBtn->GetCaption(), GetHUDString(c.caption));
    }

    // Open sale order: the sale fee rate and a copy of the row, its id cut to 36 characters.
    Panel()->GetLeftRow(0).pBtn->Click();
    ASSERT_TRUE(g_pDlgGoldTradeWithdrawSale->IsVisible());
    EXPECT_FLOAT_EQ(g_pDlgGoldTradeWithdrawSale->GetFeeRate(), 150.0f);
    EXPECT_EQ(g_pDlgGoldTradeWithdrawSale->GetOrder().tradeUuid, "6f1c2a9e-0b7d-4c55-9a3e-2d1f00c0ffee");
    Panel()->GetRightRow(0).pBtn->Click();
    ASSERT_TRUE(g_pDlgGoldTradeWithdrawDemandTimeout->IsVisible());
    // The right side holds buy orders, so this dialog gets the buy rate of 0.05 and not the sale
    // rate of 150 seen on the left.
    EXPECT_FLOAT_EQ(g_pDlgGoldTradeWithdrawDemandTimeout->GetFeeRate(), 0.05f);
    EXPECT_EQ(g_pDlgGoldTradeWithdrawDemandTimeout->GetLabel(0)->GetCaption(),
              platform::FormatWide(GetHUDString("IDS_DLG_MALL_GOLDTRADE_STOCK_FMT"), 15000))
        << "the withdraw dialog counts the hands bought of all 20000";
    Panel()->GetLeftRow(1).pBtn->Click();
    EXPECT_TRUE(g_pDlgGoldTradeWithdrawSaleDone->IsVisible());

    // A later answer replaces the panel's list, not the dialog's copy.
    server.SetAnswer("gold_trade_self_sell.php", {200, "<query/>"});
    Panel()->GetHistoryButton()->Click();
    Settle();
    EXPECT_EQ(Counts(true), (std::vector<std::wstring>{L"-", L"-", L"-", L"-", L"-"}));
    // The sale list is empty by now, yet the dialog opened from its first row still knows the 10
    // hands. Without the copy it would refer to a row that is gone.
    EXPECT_EQ(g_pDlgGoldTradeWithdrawSale->GetOrder().total, 10);

    // Hiding returns to the market with empty rows.
    g_pDlgGoldTrade->Show(0);
    // Showing the window again must not bring back the own orders, so both the mode and the rows
    // are checked after hiding.
    EXPECT_EQ(Panel()->GetMode(), PnlMallGoldTrade::kMarket);
    g_pDlgGoldTrade->Show(1);
    Frames(1);
    EXPECT_EQ(Counts(false), (std::vector<std::wstring>{L"-", L"-", L"-", L"-", L"-"}));
}

// A fetch holds its kind of list until it ends, and a held fetch blocks the next one. If an empty,
// malformed or missing page left the hold in place, the market would never refresh again.
TEST_F(GoldTradeTest, AFetchEndsWhateverItsPagesHeld) {
    Start();
    g_pDlgGoldTrade->Show(1);
    Frames(1);
    const struct {
        const char* name;
        std::string body;
        int status;
    } answers[] = {{"empty pages", "", 200}, {"malformed pages", "<query><row", 200}, {"missing pages", "", 404}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        server.SetAnswer("gold_trade_sell.php", {a.status, a.body});
        server.SetAnswer("gold_trade_buy.php", {a.status, a.body});
        const int hits = server.Hits("gold_trade_sell.php");
        // Two rounds per answer: the first must release its hold after the bad page, and the
        // second proves it by reaching the server, which makes two hits more than before.
        Panel()->GetHomePageButton()->Click();
        Settle();
        EXPECT_FALSE(Panel()->IsMarketFetchHeld()) << "the fetch is released";
        Panel()->GetHomePageButton()->Click();
        Settle();
        EXPECT_EQ(server.Hits("gold_trade_sell.php"), hits + 2) << "and the next one runs";
    }

    // A second click while the first fetch runs is refused with the console line.
    server.SetAnswer("gold_trade_sell.php", {200, "<query/>", false, 1500});
    Panel()->GetHomePageButton()->Click();
    // No frame runs between the two clicks, so the second one meets the hold of the first.
    Panel()->GetHomePageButton()->Click();
    EXPECT_TRUE(Logged("ThreadFun_GetOtherGoldSaleList is still running"));
    // The running fetch is waited for, so that it does not reach into the teardown.
    Settle();
}

// Message 476 answers a request to place an order: the first byte is the kind, 1 for a sale order
// and 2 for a buy order, and the second is the result. Result 1 opens the order dialog, and the
// known others show a box with the reason.
TEST_F(GoldTradeTest, StartResultsOpenTheOrderDialogOrTellWhy) {
    Start();
    // Before any fee notice both rates are 100.
    Game(476, {"u8:1", "u8:1"});
    Frames(1);
    ASSERT_TRUE(g_pDlgGoldTradeEntrustSale->IsVisible());
    EXPECT_FLOAT_EQ(g_pDlgGoldTradeEntrustSale->GetFeeRate(), 100.0f);
    // Closed by hand, because the refusals below check that this dialog stays hidden.
    g_pDlgGoldTradeEntrustSale->Show(0);
    // A new fee notice applies from the next opening: the buy dialog below gets 0.05 where the
    // sale dialog above still had the starting 100.
    Game(475, {"f32:0.05", "f32:150"});
    Game(476, {"u8:2", "u8:1"});
    Frames(1);
    ASSERT_TRUE(g_pDlgGoldTradeEntrustBuy->IsVisible());
    EXPECT_FLOAT_EQ(g_pDlgGoldTradeEntrustBuy->GetFeeRate(), 0.05f);
    g_pDlgGoldTradeEntrustBuy->Show(0);

    const struct {
        int result;
        const char* key;
    } refusals[] = {{2, "IDS_DLG_MALL_UPLIMIT"},
                    {3, "IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_GOLD"},
                    {4, "IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_SILVER"},
                    {5, "IDS_DLG_MALL_GOLDTRADE_GOLD_OVERFLOW"},
                    {6, "IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW"},
                    {7, "IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_STOCK"},
                    {9, nullptr}};
    // Result 9 has no text of its own, so no box may appear; TakeBox then gives an empty string,
    // which is what the null key stands for.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.result);
        Game(476, {"u8:1", "u8:" + std::to_string(r.result)});
        Frames(1);
        EXPECT_EQ(TakeBox(), r.key ? GetHUDString(r.key) : std::wstring());
        EXPECT_FALSE(g_pDlgGoldTradeEntrustSale->IsVisible());
    }

    // A changed market: the OK box, then the same text once more in the modal box.
    std::wstring modalText;
    // The modal box waits for its answer while the message below is still being handled, so its
    // text is read and Enter pressed from a scripted step. The step has to be set up before the
    // message is sent. The OK box stays behind and is taken afterwards.
    Script({{2, [this, &modalText] {
                 if (CHUDMessageBox* modal = TopBox()) modalText = modal->GetLabel()->GetCaption();
                 Key(platform::VK_RETURN);
             }}});
    Game(476, {"u8:1", "u8:8"});
    Frames(1);
    EXPECT_EQ(modalText, GetHUDString("IDS_DLG_MALL_GOLDTRADE_ENTRUST_CHANGED"));
    EXPECT_EQ(TakeBox(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_ENTRUST_CHANGED"));

    // The buttons ask for the start: "…BtnEntrustBuy" for a sale order, "…BtnEntrustSale" for a buy order.
    const std::size_t mark = SentSize();
    Panel()->GetEntrustSaleButton()->Click();
    Panel()->GetEntrustBuyButton()->Click();
    // Each request is a single byte with the same kind numbers as the result message: 1 for a sale
    // order, 2 for a buy order.
    EXPECT_EQ(Payloads(478, mark), (std::vector<std::vector<std::uint8_t>>{{1}, {2}}));
    EXPECT_EQ(Panel()->GetEntrustSaleButton()->GetWindowName(), "DlgGoldTradePnl_BtnEntrustBuy");
}

// Message 477 reports a finished action. Actions 5 to 10 close the withdraw dialog that belongs to
// them, actions 0 to 10 add one system line, and every action tried here, even the unknown 11,
// fetches the market again.
TEST_F(GoldTradeTest, SubmitResultsCloseTheirDialogAndAddOneLine) {
    Start();
    g_pDlgGoldTrade->Show(1);
    Frames(1);
    CHUDDialog* const withdraw[] = {g_pDlgGoldTradeWithdrawSale,        g_pDlgGoldTradeWithdrawDemand,
                                    g_pDlgGoldTradeWithdrawSaleDone,    g_pDlgGoldTradeWithdrawDemandDone,
                                    g_pDlgGoldTradeWithdrawSaleTimeout, g_pDlgGoldTradeWithdrawDemandTimeout};
    // These are the amounts of the message sent below. Its 300 is written as gold or as silver
    // depending on the action, which is why it is prepared in both currencies.
    const CHUDString g = Money(300, kCurrencyGold);
    const CHUDString s1 = Money(1000, kCurrencySilver);
    const CHUDString s2 = Money(300, kCurrencySilver);
    const CHUDString s3 = Money(7, kCurrencySilver);
    auto text = [](const char* key, const auto&... args) { return platform::FormatWide(GetHUDString(key), args...); };
    // A null dialog means that none of the six may close, and an empty line means that no system
    // line is added. Actions 5 and 9 share a text, as do 6 and 10, so for those pairs it is the
    // closed dialog that tells them apart.
    const struct {
        int action;
        CHUDDialog* closed;
        std::wstring line;
    } cases[] = {
        {0, nullptr, L"GTAT_UNKNOWN"},
        {1, nullptr, text("IDS_DLG_MALL_GOLDTRADE_ENTRUST_SALESUCCEED", 2, g)},
        {2, nullptr, text("IDS_DLG_MALL_GOLDTRADE_ENTRUST_DEMANDSUCCEED", 2, s1, s2)},
        {3, nullptr, text("IDS_DLG_MALL_GOLDTRADE_SALESUCCEED", 2, s1)},
        {4, nullptr, text("IDS_DLG_MALL_GOLDTRADE_BUYSUCCEED", s1, 2)},
        {5, withdraw[0], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWSALEUNDONE", 2, s1, 5, g)},
        {6, withdraw[1], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWDEMANDUNDONE", 2, s1, 5, s3, s2)},
        {7, withdraw[2], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWSALEDONE", 2, s1)},
        {8, withdraw[3], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWDEMANDDONE", 2, s1)},
        {9, withdraw[4], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWSALEUNDONE", 2, s1, 5, g)},
        {10, withdraw[5], text("IDS_DLG_MALL_GOLDTRADE_WITHDRAWDEMANDUNDONE", 2, s1, 5, s3, s2)},
        {11, nullptr, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // All six are shown again in each round, so the check below catches a result that closes
        // the wrong dialog as well as one that closes none.
        for (CHUDDialog* d : withdraw) d->Show(1);
        const std::size_t lines = SystemLines();
        const int hits = server.Hits("gold_trade_sell.php");
        Game(477, {"u8:" + std::to_string(c.action), "u32:2", "i64:1000", "i64:300", "u32:5", "i64:7"});
        Frames(1);
        for (CHUDDialog* d : withdraw) {
            EXPECT_EQ(d->IsVisible(), d != c.closed);
            if (d == c.closed) {
                // Result 1 marks a close by the server's success; closing with Escape gives 3
                // instead.
                EXPECT_EQ(d->GetResult(), 1);
            }
        }
        EXPECT_EQ(SystemLines(), lines + (c.line.empty() ? 0 : 1));
        if (!c.line.empty()) {
            EXPECT_EQ(LastSystemLine(), c.line);
        }
        // Besides letting the hit arrive, this frees the fetch for the next round, whose refresh
        // would otherwise be refused as still running.
        Settle();
        EXPECT_EQ(server.Hits("gold_trade_sell.php"), hits + 1) << "every result refreshes the market";
    }
}

// Cut payloads of the fee notice, the start result and the submit result change nothing: no rate set to 0,
// no dialog opened, no withdraw dialog closed as if its order went through, no line, no refresh.
TEST_F(GoldTradeTest, CutResultsAreIgnored) {
    Start();
    g_pDlgGoldTrade->Show(1);
    Frames(1);
    Game(475, {"f32:0.05", "f32:150"});
    // The notice stops after the first rate. 0.5 differs from the 0.05 already held, so taking
    // over just the part that arrived would show up in the buy rate.
    Game(475, {"f32:0.5"});
    Frames(1);
    EXPECT_FLOAT_EQ(Panel()->GetBuyFeeRate(), 0.05f);
    EXPECT_FLOAT_EQ(Panel()->GetSaleFeeRate(), 150.0f);
    Game(476, {"u8:1"});
    Frames(1);
    EXPECT_FALSE(g_pDlgGoldTradeEntrustSale->IsVisible());
    EXPECT_FALSE(g_pDlgGoldTradeEntrustBuy->IsVisible());
    g_pDlgGoldTradeWithdrawSale->Show(1);
    // Any fetch still under way ends here, so that it cannot be counted as a refresh caused by the
    // cut message.
    Settle();
    const std::size_t lines = SystemLines();
    const int hits = server.Hits("gold_trade_sell.php");
    // The last 64-bit field is left out. The line for action 5 does not use that field, yet the
    // message must still be dropped whole, since the length is judged before the action.
    Game(477, {"u8:5", "u32:2", "i64:1000", "i64:300", "u32:5"});
    Frames(1);
    Settle();
    EXPECT_TRUE(g_pDlgGoldTradeWithdrawSale->IsVisible());
    EXPECT_EQ(SystemLines(), lines);
    EXPECT_EQ(server.Hits("gold_trade_sell.php"), hits);
}

// A logout closes every order dialog with what was typed into it: the next character finds none open to
// confirm, and one shown again starts empty.
TEST_F(GoldTradeTest, ALogoutClosesEveryOrderDialog) {
    Start();
    // The price and stock are what a clicked market row would hand over; here they are set
    // directly because no page is fetched.
    g_pDlgGoldTradeBuy->SetUnitPrice(52000);
    g_pDlgGoldTradeBuy->SetGoldTradeStock(3);
    GoldTradeOrderDialog* const dialogs[] = {
        g_pDlgGoldTradeBuy,          g_pDlgGoldTradeSale,          g_pDlgGoldTradeEntrustBuy,
        g_pDlgGoldTradeEntrustSale,  g_pDlgGoldTradeWithdrawDemand, g_pDlgGoldTradeWithdrawDemandDone,
        g_pDlgGoldTradeWithdrawDemandTimeout, g_pDlgGoldTradeWithdrawSale, g_pDlgGoldTradeWithdrawSaleDone,
        g_pDlgGoldTradeWithdrawSaleTimeout,
    };
    for (GoldTradeOrderDialog* d : dialogs) {
        ASSERT_NE(d, nullptr);
        d->Show(1);
    }
    // 2 differs from the starting count of 1, so the check after the logout can tell a fresh count
    // from one left over.
    Type(g_pDlgGoldTradeBuy->GetCountEdit(), L"2");
    Game(4);
    Frames(1);
    for (GoldTradeOrderDialog* d : dialogs) EXPECT_FALSE(d->IsVisible()) << d->GetWindowName();
    g_pDlgGoldTradeBuy->Show(1);
    EXPECT_EQ(g_pDlgGoldTradeBuy->GetCountEdit()->GetText(), L"1") << "shown again, the count starts anew";
    g_pDlgGoldTradeBuy->Show(0);
}

// Gold and silver are each limited to 2,000,000,000 in the purse, and one hand is 10,000 gold.
// OnOk checks the purse and stock and then asks; the order goes out when the box is confirmed, so
// a refusal leaves no message 479 behind.
TEST_F(GoldTradeTest, BuyAndSaleDialogsCheckThePurseAndSendTheOrder) {
    Start(1999990000, 2000000);
    DlgGoldTradeBuy* buy = g_pDlgGoldTradeBuy;
    // Even a negative price opens with a count of 1 and OK enabled. The price is then changed
    // while the dialog is open, and the cases below use the new one.
    buy->SetUnitPrice(-1000);
    buy->SetGoldTradeStock(3);
    buy->Show(1);
    EXPECT_EQ(buy->GetCountEdit()->GetText(), L"1");
    EXPECT_TRUE(buy->GetOkButton()->IsEnable());
    buy->SetUnitPrice(52000);
    // One hand on top of 1,999,990,000 gold lands exactly on the limit and passes, while
    // 1,999,995,000 would end 5,000 above it. The 39 hands also exceed the stock of 3, yet the
    // silver box is expected, so the silver is checked before the stock.
    const struct {
        const wchar_t* count;
        std::int64_t gold;
        const char* box; // null: the confirmation
    } buys[] = {
        {L"5", 1000000, "IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_STOCK"},
        {L"39", 1000000, "IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_SILVER"}, // 39 × 52,000 above 2,000,000 silver
        {L"1", 1999995000, "IDS_DLG_MALL_GOLDTRADE_GOLD_OVERFLOW"},
        {L"1", 1999990000, nullptr},
        {L"3", 1000000, nullptr},
    };
    for (const auto& b : buys) {
        SCOPED_TRACE(std::to_string(b.gold));
        Purse(b.gold, 2000000);
        Type(buy->GetCountEdit(), b.count);
        // The mark is taken after the purse and the typing, so the payloads counted below come
        // from this OK and its box alone.
        const std::size_t mark = SentSize();
        buy->OnOk();
        if (b.box) {
            EXPECT_EQ(TakeBox(), GetHUDString(b.box));
            EXPECT_TRUE(Payloads(479, mark).empty());
            continue;
        }
        // The box names the unit price, the gold received and the silver paid: for 3 hands 52,000,
        // 30,000 and 156,000. Reading it through TakeBox also confirms it, which is why the order
        // is looked for afterwards.
        EXPECT_EQ(TakeBox(), platform::FormatWide(GetHUDString("IDS_DLG_MALL_GOLDTRADE_CONFIRMBUY_FMT"),
                                                  Money(52000, kCurrencyUnknown),
                                                  Money(buy->GetCount() * std::int64_t{10000}, kCurrencyUnknown),
                                                  Money(buy->GetCount() * std::int64_t{52000}, kCurrencyUnknown)));
        EXPECT_EQ(Payloads(479, mark), (std::vector<std::vector<std::uint8_t>>{Submit(4, buy->GetCount(), 52000)}));
        EXPECT_TRUE(buy->IsVisible()) << "the dialog stays open";
    }
    // A count erased disables OK; a letter never gets in (the field takes digits only).
    Type(buy->GetCountEdit(), L"3x\b");
    // The 3 is taken, the x refused, and the backspace then removes the 3. Had the x got in, the
    // backspace would have removed it and left "3".
    EXPECT_EQ(buy->GetCountEdit()->GetText(), L"");
    EXPECT_FALSE(buy->GetOkButton()->IsEnable());

    // Selling: the gold in hands, the silver's limit after the sale, the stock; a negative price goes out
    // sign-extended.
    DlgGoldTradeSale* sale = g_pDlgGoldTradeSale;
    sale->SetUnitPrice(-2);
    sale->SetGoldTradeStock(6);
    sale->Show(1);
    // Two hands need 20,000 gold, so 19,999 is one short and 20,000 just enough. Seven hands need
    // 70,000 of the 100,000 in the purse, which leaves the stock of 6 as the reason for the
    // refusal.
    const struct {
        const wchar_t* count;
        std::int64_t gold;
        std::int64_t silver;
        const char* box;
    } sales[] = {
        {L"2", 19999, 0, "IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_GOLD"},
        {L"7", 100000, 0, "IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_STOCK"},
        {L"2", 20000, 0, nullptr},
    };
    for (const auto& s : sales) {
        SCOPED_TRACE(s.gold);
        Purse(s.gold, s.silver);
        Type(sale->GetCountEdit(), s.count);
        const std::size_t mark = SentSize();
        sale->OnOk();
        // Taken before the branch because both outcomes show a box, and in the accepted case its
        // Enter is what sends the order.
        const std::wstring shown = TakeBox();
        if (s.box) {
            EXPECT_EQ(shown, GetHUDString(s.box));
            EXPECT_TRUE(Payloads(479, mark).empty());
        } else {
            EXPECT_EQ(Payloads(479, mark), (std::vector<std::vector<std::uint8_t>>{Submit(3, 2, -2)}));
        }
    }
    sale->SetUnitPrice(1000);
    // Two hands at 1,000 bring 2,000 silver, and 1,999,999,000 plus 2,000 is 1,000 above the
    // limit.
    Purse(100000, 1999999000);
    Type(sale->GetCountEdit(), L"2");
    sale->OnOk();
    EXPECT_EQ(TakeBox(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW"));
}

// The confirmation box leaves the dialog usable under it: OK sends the hands and price the box named, and
// only while the purse still pays for them.
TEST_F(GoldTradeTest, ConfirmationBoxesSendTheOrderTheyNamed) {
    Start(1000000, 2000000);
    using Sent = std::vector<std::vector<std::uint8_t>>;
    DlgGoldTradeBuy* buy = g_pDlgGoldTradeBuy;
    DlgGoldTradeSale* sale = g_pDlgGoldTradeSale;
    DlgGoldTradeEntrustBuy* entrust = g_pDlgGoldTradeEntrustBuy;
    // The rows run in order and build on each other: the second presses OK on the buy dialog as
    // the first left it, with 3 hands at 60,000. An empty list of sent orders means that the purse
    // must refuse after the confirmation.
    const struct {
        const char* name;
        std::function<void()> ask;       // opens the dialog and presses its OK
        std::function<void()> meanwhile; // while the box is open
        Sent sent;
    } rows[] = {
        {"take: more hands typed and another row opened",
         [&] {
             // Show starts the count at 1, so the box names one hand at 52,000. That is what must
             // go out, although 3 hands at 60,000 stand in the dialog by the time the box is
             // answered.
             buy->SetUnitPrice(52000);
             buy->SetGoldTradeStock(3);
             buy->Show(1);
             buy->OnOk();
         },
         [&] {
             Type(buy->GetCountEdit(), L"3");
             buy->SetUnitPrice(60000);
             buy->SetGoldTradeStock(5);
         },
         {Submit(4, 1, 52000)}},
        {"take: the silver spent meanwhile", [&] { buy->OnOk(); }, [&] { Purse(1000000, 0); }, {}},
        {"sell: the gold spent meanwhile",
         [&] {
             // The gold covers the two hands when the box opens and is gone before it is answered,
             // so the purse has to be checked a second time on confirmation.
             Purse(1000000, 0);
             sale->SetUnitPrice(1000);
             sale->SetGoldTradeStock(6);
             sale->Show(1);
             Type(sale->GetCountEdit(), L"2");
             sale->OnOk();
         },
         [&] { Purse(0, 0); },
         {}},
        {"place: other hands and price typed",
         [&] {
             // The row before left the purse empty, so both currencies are filled up again for
             // this order, which needs 546,000 silver with its fee.
             Purse(1000000, 2000000);
             entrust->SetFeeRate(0.05f);
             entrust->Show(1);
             Type(entrust->GetHandsEdit(), L"10");
             Type(entrust->GetDingEdit(), L"5");
             Type(entrust->GetLiangEdit(), L"20");
             entrust->OnOk();
         },
         [&] {
             Type(entrust->GetHandsEdit(), L"2");
             Type(entrust->GetDingEdit(), L"1");
         },
         {Submit(2, 10, 52000)}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const std::size_t mark = SentSize();
        r.ask();
        TZorMessageBox* box = Box();
        ASSERT_NE(box, nullptr);
        r.meanwhile();
        // Compared by pointer: typing and purse changes under the box must neither close it nor
        // put another one on top, or the Enter below would answer the wrong question.
        ASSERT_EQ(Box(), box) << "the box is still open";
        TakeBox();
        EXPECT_EQ(Payloads(479, mark), r.sent);
        if (r.sent.empty()) {
            // The first TakeBox confirmed the order; this second one reads the refusal that
            // followed it.
            EXPECT_FALSE(TakeBox().empty()) << "the purse's box tells why";
        }
    }
}

// A buy order pays its fee in silver as a share of the total, and a sale order pays it in gold by
// the hand. Either way the purse must hold the fee on top of what the order itself takes.
TEST_F(GoldTradeTest, PlacingOrdersShowsTotalsAndFees) {
    Start(1000000, 2000000);
    DlgGoldTradeEntrustBuy* buy = g_pDlgGoldTradeEntrustBuy;
    buy->SetFeeRate(0.05f);
    buy->Show(1);
    EXPECT_EQ(buy->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_BTNBUY"));
    EXPECT_EQ(buy->GetTradeTypeLabel()->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_BUYIN"));
    Type(buy->GetHandsEdit(), L"10");
    std::size_t mark = SentSize();
    KeyTo(buy, platform::VK_RETURN);
    // Hands alone do not make an order, so Enter must neither ask nor send while the price is
    // missing.
    EXPECT_EQ(Box(), nullptr) << "Enter without a price does nothing";
    Type(buy->GetDingEdit(), L"5");
    Type(buy->GetLiangEdit(), L"20");
    // One ding is 10,000 and one liang 100, so 5 ding and 20 liang make 52,000. Ten hands then
    // cost 520,000, and the fee at 0.05 is 26,000.
    EXPECT_EQ(buy->GetUnitPrice(), 52000);
    EXPECT_EQ(buy->GetTotalLabel()->GetCaption(), Money(520000, kCurrencySilver));
    EXPECT_EQ(buy->GetFeeLabel()->GetCaption(), Money(26000, kCurrencySilver));
    EXPECT_TRUE(buy->GetOkButton()->IsEnable());
    buy->OnOk();
    EXPECT_EQ(TakeBox(), platform::FormatWide(GetHUDString("IDS_DLG_MALL_GOLDTRADE_ENTRUST_CONFIRMBUY_FMT"),
                                              Money(52000, kCurrencyUnknown), Money(100000, kCurrencyUnknown),
                                              Money(520000, kCurrencyUnknown)));
    // Action 2 places a buy order. The request carries hands and unit price but not the fee.
    EXPECT_EQ(Payloads(479, mark), (std::vector<std::vector<std::uint8_t>>{Submit(2, 10, 52000)}));
    // 4 hands more need 728,000 silver with the fee: more than the purse.
    Type(buy->GetHandsEdit(), L"40");
    // The hands now read 40, since Type replaces the text: 40 times 52,000 is 2,080,000 silver,
    // and with the fee of 104,000 the order needs 2,184,000 against a purse of 2,000,000.
    mark = SentSize();
    buy->OnOk();
    EXPECT_EQ(TakeBox(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_SILVER"));
    EXPECT_TRUE(Payloads(479, mark).empty());

    // A sale order of 3 hands at 150.0: a fee of 450 gold, 30,450 gold needed; a price beyond the
    // request's 32 bits is refused.
    DlgGoldTradeEntrustSale* sale = g_pDlgGoldTradeEntrustSale;
    sale->SetFeeRate(150.0f);
    sale->Show(1);
    Type(sale->GetHandsEdit(), L"3");
    Type(sale->GetDingEdit(), L"1");
    EXPECT_EQ(sale->GetFeeLabel()->GetCaption(), Money(450, kCurrencyGold));
    // 30,449 gold is one short of the 30,000 for three hands plus the fee of 450. A price of
    // 300,000 ding is 3,000,000,000, above the 2,147,483,647 that a signed 32-bit number holds.
    // The last row types 1 ding again and goes out as 10,000.
    const struct {
        std::int64_t gold;
        const wchar_t* ding;
        const char* box;
    } sales[] = {{30449, L"1", "IDS_DLG_MALL_GOLDTRADE_ENTRUST_INSUFFICIENT_GOLD"},
                 {30450, L"300000", "IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW"},
                 {30450, L"1", nullptr}};
    for (const auto& s : sales) {
        SCOPED_TRACE(s.gold);
        Purse(s.gold, 0);
        Type(sale->GetDingEdit(), s.ding);
        mark = SentSize();
        sale->OnOk();
        const std::wstring shown = TakeBox();
        if (s.box) {
            EXPECT_EQ(shown, GetHUDString(s.box));
            EXPECT_TRUE(Payloads(479, mark).empty());
        } else {
            EXPECT_EQ(Payloads(479, mark), (std::vector<std::vector<std::uint8_t>>{Submit(1, 3, 10000)}));
        }
    }
    sale->Show(0);
    sale->Show(1);
    EXPECT_TRUE(sale->GetHandsEdit()->GetText().empty()) << "showing resets";
    // With the fields cleared there is neither a count nor a price, so OK has to be disabled until
    // both are typed again.
    EXPECT_FALSE(sale->GetOkButton()->IsEnable());
}

// An order of 10 hands with 4 remaining has traded 6, and a withdrawal settles both parts at once:
// what the traded hands brought and what the rest had tied up. One order is put through all six
// dialogs to compare what each pays out.
TEST_F(GoldTradeTest, WithdrawDialogsShowTheOrderAndSendItsWithdrawal) {
    Start(1000000, 1000000);
    GoldTradeOrderRow order;
    order.tradeUuid = "1b2c3d4e-5f60-4718-293a-4b5c6d7e8f90";
    order.total = 10;
    order.remaining = 4;
    order.unitPrice = 1000;
    DlgGoldTradeWithdrawDemand* demand = g_pDlgGoldTradeWithdrawDemand;
    // Before a rate is set, the buy-side dialog starts at 0 and the sale-side one at 100, so
    // SetFeeRate comes before Show for the amounts to be right.
    EXPECT_FLOAT_EQ(demand->GetFeeRate(), 0.0f);
    EXPECT_FLOAT_EQ(g_pDlgGoldTradeWithdrawSale->GetFeeRate(), 100.0f);
    demand->SetFeeRate(0.05f);
    demand->SetOrder(order);
    demand->Show(1);
    const std::wstring stock = GetHUDString("IDS_DLG_MALL_GOLDTRADE_STOCK_FMT");
    // In label order: 6 hands traded, the unit price of 1,000, 6,000 for the traded part, 4 hands
    // left, the 4,000 silver returned for them, and 200 as their fee at 0.05.
    const std::vector<std::wstring> labels = {platform::FormatWide(stock, 6), Money(1000, kCurrencySilver),
                                              Money(6000, kCurrencySilver),   platform::FormatWide(stock, 4),
                                              Money(4000, kCurrencySilver),   Money(200, kCurrencySilver)};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(demand->GetLabel(i)->GetCaption(), labels[static_cast<std::size_t>(i)]) << i;

    // Each of the six: its action, the uuid and the remaining hands; the purse's limits refuse.
    struct Case {
        GoldTradeWithdrawDialog* dialog;
        int action;
        std::int64_t goldOver;   // a purse of gold that the withdrawal takes beyond the limit (0: no check)
        std::int64_t silverOver; // the same for silver
    };
    // Each figure is the smallest purse that must be refused. An unfinished buy order pays out
    // 60,000 gold for 6 hands and 4,200 silver, the 4,000 plus the fee of 200; an unfinished sale
    // order gives back 40,000 gold and 6,000 silver. The finished ones pay a single currency:
    // 100,000 gold or 10,000 silver.
    const Case cases[] = {
        {g_pDlgGoldTradeWithdrawDemand, 6, 2000000000 - 60000 + 1, 2000000000 - 4200 + 1},
        {g_pDlgGoldTradeWithdrawDemandTimeout, 10, 2000000000 - 60000 + 1, 2000000000 - 4200 + 1},
        {g_pDlgGoldTradeWithdrawDemandDone, 8, 2000000000 - 100000 + 1, 0},
        {g_pDlgGoldTradeWithdrawSale, 5, 2000000000 - 40000 + 1, 2000000000 - 6000 + 1},
        {g_pDlgGoldTradeWithdrawSaleTimeout, 9, 2000000000 - 40000 + 1, 2000000000 - 6000 + 1},
        {g_pDlgGoldTradeWithdrawSaleDone, 7, 0, 2000000000 - 10000 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        c.dialog->SetFeeRate(0.05f);
        c.dialog->SetOrder(order);
        c.dialog->Show(1);
        // The first round uses one unit less, so that the payout lands exactly on 2,000,000,000
        // and goes through; the second round is one above and refused. A 0 in the table skips the
        // check for a currency that the dialog does not pay out.
        for (int over = 0; over < 2; ++over) {
            const std::int64_t purse = over ? c.goldOver : c.goldOver - 1;
            if (!c.goldOver) continue;
            // The other currency stays at 0, so its own limit cannot be the cause of a refusal.
            Purse(purse, 0);
            const std::size_t mark = SentSize();
            c.dialog->OnOk();
            // An accepted withdrawal shows no box at all: unlike the order dialogs, these send
            // message 480 straight from OnOk without asking.
            EXPECT_EQ(TakeBox(), over ? GetHUDString("IDS_DLG_MALL_GOLDTRADE_GOLD_OVERFLOW") : std::wstring());
            EXPECT_EQ(Payloads(480, mark).size(), over ? 0u : 1u);
        }
        for (int over = 0; over < 2; ++over) {
            const std::int64_t purse = over ? c.silverOver : c.silverOver - 1;
            if (!c.silverOver) continue;
            // Mirrors the gold rounds, now with the gold at 0.
            Purse(0, purse);
            const std::size_t mark = SentSize();
            c.dialog->OnOk();
            EXPECT_EQ(TakeBox(), over ? GetHUDString("IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW") : std::wstring());
            EXPECT_EQ(Payloads(480, mark).size(), over ? 0u : 1u);
        }
        // An empty purse is enough, since a withdrawal costs nothing. Enter must have the same
        // effect as OK, and the request names the 4 remaining hands, not the total of 10.
        Purse(0, 0);
        const std::size_t mark = SentSize();
        KeyTo(c.dialog, platform::VK_RETURN);
        EXPECT_EQ(
            Payloads(480, mark),
            (std::vector<std::vector<std::uint8_t>>{GetBack(static_cast<std::uint8_t>(c.action), order.tradeUuid, 4)}));
        EXPECT_TRUE(c.dialog->IsVisible()) << "open until the server's result";
        KeyTo(c.dialog, platform::VK_ESCAPE);
        EXPECT_FALSE(c.dialog->IsVisible());
        // Escape closes with result 3, which keeps a player's own closing apart from the 1 set by
        // the server's success.
        EXPECT_EQ(c.dialog->GetResult(), 3);
    }
}

} // namespace
} // namespace shelltest
