// The currency charge (gain at the rate, shortage, the purse's limit, the request on Yes, the control state
// on show and hide, the server's answers) and the currency exchange (both halves, the requests through
// the layout's scripts, the limits).
#include <string>
#include <vector>

#include <lua.hpp>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/trade/DlgCurrencyCharge.h"
#include "GuiInterfaces/trade/DlgCurrencyExchange.h"
#include "TradeFixture.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

// Amounts are in the smallest unit: 100 wen make one liang and 10,000 make one ding. The three
// edits of an exchange half take ding, liang and wen in that order, so 1 and 5 in the first two
// stand for 10,500.
class CurrencyTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    // In the world with the purse (wen) and the rates: 100 gold per game point, 100 silver per gold, 80 silver
    // tickets per gold ticket.
    void StartWithPurse(std::int64_t gold, std::int64_t silver = 2000000, std::int64_t goldTicket = 500000,
                        std::int64_t silverTicket = 300000) {
        // The bag brings the character into the world; the purse and the rates are then delivered
        // as server messages.
        StartWithBag(4, {});
        Purse(gold, silver, goldTicket, silverTicket);
        Game(324, {"i32:100", "i32:100", "i32:80"});
        Frames(1);
    }
    // The parameters run gold, silver, gold tickets, silver tickets, but message 322 carries the
    // gold tickets before the silver. The reordering happens in the field list, so callers keep to
    // the parameter order.
    void Purse(std::int64_t gold, std::int64_t silver, std::int64_t goldTicket, std::int64_t silverTicket) {
        Game(322, {"i64:" + std::to_string(gold), "i64:" + std::to_string(goldTicket), "i64:" + std::to_string(silver),
                   "i64:" + std::to_string(silverTicket)});
        Frames(1);
    }
    DlgCurrencyCharge* OpenCharge(std::int64_t points) {
        DlgCurrencyCharge* charge = g_pDlgCurrencyCharge;
        // An EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_NE(charge, nullptr);
        // Showing the dialog sends the query for the game points, and message 321 then plays the
        // server's reply with the balance.
        charge->Show(1);
        Game(321, {"i64:" + std::to_string(points)});
        Frames(1);
        return charge;
    }
    // Clears the edit and feeds the text key by key, so the digits pass through the edit's own
    // input handling as they would from a keyboard.
    static void Type(CHUDEditBox* edit, const wchar_t* text) {
        edit->SetText(CHUDString());
        CHUDKeyMsg key;
        for (const wchar_t* c = text; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            edit->OnChar(key);
        }
        // For an empty text the loop above feeds no key at all. Typing a digit and erasing it ends
        // in an empty edit too, but by way of real input.
        if (!*text) { // a digit typed and erased
            key.character = L'7';
            edit->OnChar(key);
            key.character = platform::VK_BACK;
            edit->OnChar(key);
        }
    }
    // Expected captions are built with FormatMoney itself, so the tests check the amounts and not
    // how money is spelled.
    static CHUDString Money(std::int64_t amount) {
        CHUDString text;
        return FormatMoney(text, amount, false, kCurrencyUnknown);
    }
    std::vector<std::vector<std::int32_t>> Exchanges(std::size_t mark) const {
        return SentFields(DlgCurrencyCharge::kMsgExchangeRequest, mark);
    }
    // The states of control 8192 sent (213: 64-bit control id, 8-bit state) from the index on.
    std::vector<int> ControlStates(std::size_t mark) const {
        std::vector<int> states;
        const auto& sent = engine_->Sent();
        for (std::size_t i = mark; i < sent.size(); ++i) {
            // The size test has to come before the reads below, since the state is the byte at
            // index 16 and needs at least 17 bytes.
            if (sent[i].engineClass != 6 || sent[i].gameId != 213 || sent[i].bytes.size() < 17) continue;
            // Reads the low two bytes of the id, lowest first: 0 and 32 give 32 x 256 = 8192.
            EXPECT_EQ(sent[i].bytes[8] | sent[i].bytes[9] << 8, 8192);
            states.push_back(sent[i].bytes[16]);
        }
        return states;
    }
    // The error box shown exclusively on the active screen, or null.
    static TZorMessageBox* ErrorBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        // Gives null both without an active screen and when the top dialog is of another type, so
        // callers check the result before using it.
        return screen ? dynamic_cast<TZorMessageBox*>(screen->GetTopExclusiveDialog()) : nullptr;
    }
    // Answers the box that the next step shows with the key.
    void AnswerWith(std::uint32_t key) {
        // The key is captured by value because the step runs after this function has returned,
        // when a reference to the parameter would no longer be valid.
        Script({{2, [this, key] { Key(key); }}});
    }
    // Returns an empty string on success and the Lua error otherwise, so a failed assert in the
    // chunk shows its message in the test output.
    static std::string RunLua(const std::string& code) {
        lua_State* l = CHUDScriptHost_Instance().GetState();
        // The call is skipped if the chunk does not compile. Either failure leaves one error value
        // on the stack, so both share the same clean-up.
        if (luaL_loadstring(l, code.c_str()) != 0 || lua_pcall(l, 0, 0, 0) != 0) {
            // An error value need not be a string. lua_tostring then gives null, from which no
            // std::string may be built. The text is copied before the pop because it belongs to
            // the Lua stack.
            std::string error = lua_tostring(l, -1) ? lua_tostring(l, -1) : "?";
            lua_pop(l, 1);
            return error;
        }
        return std::string();
    }
};

// The gain is the points times the rate of 100, so 25 points give 2,500. One point more than the
// balance of 5,000 replaces the gain with the shortage text, while the whole balance may still be
// spent.
TEST_F(CurrencyTest, ChargeGainFollowsTheEdit) {
    StartWithPurse(0);
    DlgCurrencyCharge* charge = OpenCharge(5000);
    ASSERT_NE(charge->GetPointsEdit(), nullptr);
    EXPECT_EQ(charge->GetRemainLabel()->GetCaption(), platform::FormatWide(GetHUDString("IDS_REMAIN_POINT"),
                                                                          std::int64_t{5000}));
    const CHUDString shortage = GetHUDString("IDS_DLG_CURRENCY_INSUFFICIENT_GAME_POINT");
    const struct {
        const wchar_t* text;
        CHUDString gain;
        bool enabled;
    } cases[] = {
        {L"25", Money(2500), true},
        {L"0", Money(0), false},
        {L"", Money(0), false},
        {L"5001", shortage, false},
        {L"5000", Money(500000), true},
        // The field takes digits only: a sign and letters typed with them are dropped.
        {L"-5", Money(500), true},
        {L"12ab", Money(1200), true},
    };
    for (const auto& c : cases) {
        // Narrows each wide character for the trace; the texts are plain ASCII, so nothing is
        // lost.
        SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
        Type(charge->GetPointsEdit(), c.text);
        EXPECT_EQ(charge->GetGainLabel()->GetCaption(), c.gain);
        EXPECT_EQ(charge->GetChargeButton()->IsEnable(), c.enabled);
    }
}

TEST_F(CurrencyTest, ChargeSendsOnYesAndRefusesAboveTheLimit) {
    StartWithPurse(1000000);
    DlgCurrencyCharge* charge = OpenCharge(100000000);
    Type(charge->GetPointsEdit(), L"25");
    const struct {
        const char* name;
        std::uint32_t key;
        bool sent;
    } answers[] = {{"Yes", 'Y', true}, {"No", 'N', false}, {"Escape", platform::VK_ESCAPE, false}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        const std::size_t mark = SentSize();
        // Scripted before the click, because the confirmation is answered while the click is still
        // being handled.
        AnswerWith(a.key);
        charge->GetChargeButton()->Click();
        // The fields are the source currency, the target currency and the amount given: 25 points,
        // not the 2,500 gold they bring.
        const std::vector<std::vector<std::int32_t>> expected =
            a.sent ? std::vector<std::vector<std::int32_t>>{{10, 1, 25}} : std::vector<std::vector<std::int32_t>>{};
        EXPECT_EQ(Exchanges(mark), expected);
    }

    // 30,000,000 points at 100 are 3,000,000,000 gold: in 32 bits the product wraps below the limit.
    for (const wchar_t* points : {L"30000000", L"19990001"}) {
        // The second value tests the sum with the purse: 19,990,001 x 100 = 1,999,000,100, and the
        // 1,000,000 gold already held lifts it to 2,000,000,100.
        Type(charge->GetPointsEdit(), points);
        const std::size_t mark = SentSize();
        // No key is scripted here. The overflow box is still open when the call returns, so its
        // text can be read before Return closes it.
        charge->OnCharge(nullptr);
        EXPECT_TRUE(Exchanges(mark).empty());
        TZorMessageBox* box = ErrorBox();
        ASSERT_NE(box, nullptr) << "the overflow box";
        ASSERT_NE(box->GetLabel(), nullptr);
        EXPECT_EQ(box->GetLabel()->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_GOLD_OVERFLOW"));
        Key(platform::VK_RETURN);
        Frames(1);
        EXPECT_TRUE(charge->GetPointsEdit()->GetText().empty()) << "the input is reset";
        EXPECT_FALSE(charge->GetChargeButton()->IsEnable());
    }
}

TEST_F(CurrencyTest, ChargeControlStateAndAnswers) {
    StartWithPurse(0);
    DlgCurrencyCharge* charge = g_pDlgCurrencyCharge;
    std::size_t mark = SentSize();
    charge->Show(1);
    // The points are asked for before the control state is reported.
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgCurrencyCharge::kMsgQueryGamePoint, 213}));
    Key(platform::VK_ESCAPE);
    EXPECT_FALSE(charge->IsVisible());
    // State 1 is sent on showing and 2 on hiding.
    EXPECT_EQ(ControlStates(mark), (std::vector<int>{1, 2}));

    // The exchange dialog: shown from the charge dialog, it sends the shown state; hidden, nothing.
    charge->Show(1);
    mark = SentSize();
    ClickOn(charge->GetShowExchangeButton());
    ASSERT_NE(g_pDlgCurrencyExchange, nullptr);
    EXPECT_TRUE(g_pDlgCurrencyExchange->IsVisible());
    EXPECT_FALSE(charge->IsVisible());
    // The charge dialog reports itself hidden before the exchange dialog reports itself shown. In
    // the other order the last state sent would be the hidden one, although a dialog is open.
    EXPECT_EQ(ControlStates(mark), (std::vector<int>{2, 1}));
    mark = SentSize();
    g_pDlgCurrencyExchange->Show(0);
    EXPECT_TRUE(ControlStates(mark).empty());

    // The server's answers: game points name the points as a number, other sources as money.
    PromptsAfter();
    // The fields start with source, target, amount given and amount gained. The 25 points stay a
    // plain number and the 2,500 gained reads as 25 liang; in the next message 10,500 reads as 1
    // ding 5 liang.
    Game(332, {"u16:10", "u16:1", "u32:25", "u32:2500", "u32:0"});
    Game(332, {"u16:1", "u16:3", "u32:10500", "u32:1050000", "u32:0"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"成功用25点数兑换了25两金币", "成功用1锭5两金币兑换了105锭银币"}));
}

TEST_F(CurrencyTest, ExchangeHalves) {
    StartWithPurse(1000000, 2000000, 500000);
    DlgCurrencyExchange* exchange = g_pDlgCurrencyExchange;
    ASSERT_NE(exchange, nullptr);
    exchange->Show(1);
    Frames(1);
    ASSERT_NE(exchange->GetGoldEdit(0), nullptr);
    // The purse arrives again while the dialog is open, and the remaining gold is read after that.
    Purse(1000000, 2000000, 500000, 300000);
    EXPECT_EQ(exchange->GetRemainGoldLabel()->GetCaption(), Money(1000000));

    Type(exchange->GetGoldEdit(0), L"1");
    Type(exchange->GetGoldEdit(1), L"5");
    // One ding and five liang: 10,000 + 500. At 100 silver per gold this gains 1,050,000.
    EXPECT_EQ(exchange->GoldAmount(), 10500u);
    EXPECT_EQ(exchange->GetGainSilverLabel()->GetCaption(), Money(1050000));
    EXPECT_TRUE(exchange->GetExchangeGoldButton()->IsEnable());
    EXPECT_FALSE(exchange->GetExchangeGoldTicketButton()->IsEnable()) << "the empty ticket half";

    // With the 5 liang still in place this asks for 2,000,500 gold, more than the 1,000,000 in the
    // purse.
    Type(exchange->GetGoldEdit(0), L"200");
    EXPECT_EQ(exchange->GetGainSilverLabel()->GetCaption(), GetHUDString("IDS_DLG_CURRENCY_INSUFFICIENT_GOLD"));
    EXPECT_FALSE(exchange->GetExchangeGoldButton()->IsEnable());
    Type(exchange->GetGoldEdit(0), L"");
    Type(exchange->GetGoldEdit(1), L"");
    EXPECT_FALSE(exchange->GetExchangeGoldButton()->IsEnable());

    Type(exchange->GetTicketEdit(2), L"3000");
    // The ticket half has its own rate: 3,000 x 80 = 240,000.
    EXPECT_EQ(exchange->GetGainSilverTicketLabel()->GetCaption(), Money(240000));
    EXPECT_TRUE(exchange->GetExchangeGoldTicketButton()->IsEnable());
}

TEST_F(CurrencyTest, ExchangeRequestsThroughTheScripts) {
    StartWithPurse(1000000, 2000000, 500000);
    DlgCurrencyExchange* exchange = g_pDlgCurrencyExchange;
    exchange->Show(1);
    Frames(1);

    // The exchange buttons are wired by the layout's script.
    Type(exchange->GetGoldEdit(0), L"1");
    Type(exchange->GetGoldEdit(1), L"5");
    std::size_t mark = SentSize();
    AnswerWith('Y');
    ClickOn(exchange->GetExchangeGoldButton());
    Type(exchange->GetTicketEdit(2), L"3000");
    AnswerWith('Y');
    ClickOn(exchange->GetExchangeGoldTicketButton());
    AnswerWith('N');
    ClickOn(exchange->GetExchangeGoldTicketButton());
    // Three clicks but two requests, since the last question was answered with No. Gold goes out
    // as 1 to 3 and gold tickets as 2 to 4, each with the amount given.
    EXPECT_EQ(Exchanges(mark), (std::vector<std::vector<std::int32_t>>{{1, 3, 10500}, {2, 4, 3000}}));

    // Empty edits: nothing is sent and no box shows.
    exchange->ResetAll();
    mark = SentSize();
    // Calls the function the layout's scripts use. It must return 0, or the assert inside the
    // chunk fails and RunLua returns its message.
    EXPECT_EQ(RunLua("assert(RequestGoldExchange() == 0)"), "");
    EXPECT_EQ(TopBox(), nullptr);
    EXPECT_TRUE(Exchanges(mark).empty());

    // Above the silver limit, or an amount the request's 32 bits cannot carry: the overflow box, the
    // half emptied.
    Purse(1000000, 1999500000, 500000, 300000);
    // One ding is 10,000 gold and gains 1,000,000 silver, which lifts the 1,999,500,000 held to
    // 2,000,500,000. 500,000 ding are 5,000,000,000, more than the 4,294,967,295 that 32 bits
    // hold.
    for (const wchar_t* ding : {L"1", L"500000"}) {
        Type(exchange->GetGoldEdit(0), ding);
        mark = SentSize();
        // Called directly, because an amount above the gold in the purse, as in the second case,
        // disables the button.
        exchange->ExchangeGold();
        TZorMessageBox* box = ErrorBox();
        ASSERT_NE(box, nullptr) << "the overflow box";
        ASSERT_NE(box->GetLabel(), nullptr);
        EXPECT_EQ(box->GetLabel()->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_SILVER_OVERFLOW"));
        Key(platform::VK_RETURN);
        Frames(1);
        EXPECT_TRUE(Exchanges(mark).empty());
        EXPECT_TRUE(exchange->GetGoldEdit(0)->GetText().empty());
    }
}

} // namespace
} // namespace shelltest
