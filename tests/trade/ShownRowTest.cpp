// The dialogs that show one row of a list the server (or a web page) sends again while they are open: the
// NPC shop's buy dialog, the business buy dialog, the stall's buy dialog on both lists, the mall's buy
// dialog, the gold trade's buy dialog and the consignment market. The list comes again in another order,
// or without the row; OK then sends the row the dialog shows, or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/PnlMallGoldTrade.h"
#include "GuiInterfaces/trade/PnlNpcShopGoods.h"
#include "GuiInterfaces/trade/PnlSaleAgentMine.h"
#include "GuiInterfaces/trade/PnlSaleAgentOther.h"
#include "GuiInterfaces/trade/PnlStallGuest.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "TradeFixture.h"
#include "common/LocalWebServer.h"
#include "datalayer/MallGoodsRecord.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTree.h"
#include "platform/VirtualKeys.h"

namespace shownrow {

using shelltest::TradeFixture;

// 32-bit fields as the messages carry them (low byte first).
std::string Words(std::initializer_list<std::int32_t> fields) {
    std::string out;
    for (std::int32_t f : fields)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(static_cast<std::uint32_t>(f) >> (8 * i)));
    return out;
}

class ShownRowTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }

protected:
    static constexpr std::uint32_t kOwner = 1001;

    void TearDown() override {
        server.ClearAnswers();
        TradeFixture::TearDown();
    }
    // In the world with a bag of eight slots (pills in slot 1), money and the web root.
    void Start() {
        StartWithBag(8, {"", "id=20201,count=4"});
        Game(322, {"i64:1000000", "i64:0", "i64:2000000", "i64:0"});
        Game(397, {"str:" + server.Root()});
        Frames(1);
    }

    // ---- the NPC shop: goods 105, 106 and 107 of three items, in the order given; goods 105 paid in
    // [商会令牌] when tokens are given, in bundles of that size
    void Shop(const std::vector<int>& ids, std::uint32_t message, int tokens = 0, int bundle = 1) {
        std::vector<Goods> goods;
        for (int id : ids) {
            Goods g;
            g.id = id;
            g.templateId = id == 105 ? 20001 : id == 106 ? 10001 : 28001;
            if (id == 105 && tokens > 0) {
                g.priceKind = 9;
                g.priceAmount = tokens;
                g.tokenTemplate = 28002;
            }
            if (id == 105) g.bundle = bundle;
            goods.push_back(g);
        }
        SendShop(goods, message);
        Frames(1);
    }
    void OpenShopOnFirstGoods(int tokens = 0) {
        Shop({105, 106, 107}, 284, tokens);
        ASSERT_TRUE(g_pDlgNpcShop->IsVisible());
        RightClickOn(g_pDlgNpcShop->GetGoodsPanel()->GetSlot(0));
        Frames(1);
        ASSERT_TRUE(g_pShopBuyGuiProxy->IsVisible());
    }

    // ---- the business market: message 543 for a market, its twelve prices (100 + position)
    void Market(int market) {
        std::vector<std::string> f = {"u32:5000", "u32:" + std::to_string(market), "u8:0", "u16:12"};
        for (int i = 0; i < 12; ++i) {
            f.push_back("i32:" + std::to_string(i));
            f.push_back("i32:" + std::to_string(100 + i));
        }
        f.push_back("u16:0");
        Game(543, f);
        Frames(1);
    }
    void OpenBusinessOnRow(int row) {
        Market(1);
        g_pDlgBusiness->BuyRow(row);
        ASSERT_TRUE(g_pDlgBusiness_Buy->IsVisible());
    }

    // ---- a stall of another player: its sale list {slot, price, item} and buy list {entry, slot, item,
    // price, count}
    struct Sale {
        int slot, price;
        std::string item;
    };
    struct Buy {
        int entry, slot, templateId, price, count;
    };
    void SaleList(const std::vector<Sale>& sale) {
        std::vector<std::string> s = {"u32:" + std::to_string(kOwner), "u16:" + std::to_string(sale.size())};
        for (const Sale& g : sale) {
            s.push_back("i32:" + std::to_string(g.slot));
            s.push_back("i32:" + std::to_string(g.price));
            s.push_back("item:" + g.item);
            s.push_back("u8:0");
        }
        Game(664, s);
        Frames(1);
    }
    void BuyList(const std::vector<Buy>& buy) {
        std::vector<std::string> b = {"u32:" + std::to_string(kOwner), "u16:" + std::to_string(buy.size())};
        for (const Buy& g : buy)
            for (int v : {g.entry, g.slot, g.templateId, g.price, g.count}) b.push_back("i32:" + std::to_string(v));
        Game(663, b);
        Frames(1);
    }
    void OpenStall(const std::vector<Sale>& sale, const std::vector<Buy>& buy, int slot) {
        SaleList(sale);
        BuyList(buy);
        Game(518, {"u32:1", "u32:" + std::to_string(kOwner)});
        Frames(1);
        ASSERT_TRUE(g_pDlgStallHost->GetGuestPage()->IsVisible());
        ClickOn(g_pDlgStallHost->GetGuestPage()->GetSlot(slot));
        g_pDlgStallHost->GetGuestPage()->OnAction();
        ASSERT_TRUE(g_pStallBuyDialog->IsVisible());
    }

    // ---- the gold trade market over the sample pages
    void OpenGoldTradeOnRow(int row) {
        g_pDlgGoldTrade->Show(1);
        Frames(1);
        g_pDlgGoldTrade->GetPanel()->GetHomePageButton()->Click();
        SettleGoldTrade();
        g_pDlgGoldTrade->GetPanel()->GetLeftRow(row).pBtn->Click();
        ASSERT_TRUE(g_pDlgGoldTradeBuy->IsVisible());
    }
    // The market's refresh, with the sale orders' page answering as given.
    void RefreshGoldTrade(const std::string& page) {
        server.SetAnswer("gold_trade_sell.php", {200, page});
        engine_->StepClock(5100);
        Frames(1);
        SettleGoldTrade();
    }
    void SettleGoldTrade() {
        PnlMallGoldTrade* panel = g_pDlgGoldTrade->GetPanel();
        for (int i = 0; i < 500 && (panel->IsMarketFetchHeld() || panel->IsOwnFetchHeld()); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(1);
    }
    // OK of the order dialog, then OK of its confirmation.
    void ConfirmGoldTrade() {
        g_pDlgGoldTradeBuy->OnOk();
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        if (screen && dynamic_cast<TZorMessageBox*>(screen->GetTopExclusiveDialog())) {
            Key(platform::VK_RETURN);
            Frames(1);
        }
    }

    // ---- the consignment market over the sample page of weapons (SA-1001 to SA-1004)
    static std::string WeaponsPage() {
        std::ifstream file(std::string(ZOR_SOURCE_DIR) +
                           "/sample/web/sa_useable.php@it=1&YL=0&YH=150&pg=0&r=0&qt=0&st=0&o=req_year&per=50");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The page's rows in the order of the ids given (those not given left out).
    static std::string WeaponsPageWith(const std::vector<std::string>& ids) {
        const std::string page = WeaponsPage();
        const std::size_t first = page.find("  <row ");
        const std::size_t end = page.find("</query>");
        std::string rows;
        for (const std::string& id : ids) {
            const std::size_t at = page.find("  <row sale_id=\"" + id + "\"");
            rows += page.substr(at, page.find('\n', at) + 1 - at);
        }
        return page.substr(0, first) + rows + page.substr(end);
    }
    // What the shop's buy dialog shows: the tokens to pay, and the count of items on the goods' icon.
    static std::string ShopPay() {
        std::wstring text;
        for (RichParagraph* p : g_pShopBuyGuiProxy->GetControls().pRichPay->GetParagraphs())
            for (RichElement* e : p->GetElements()) text += e->GetText();
        return hints::Utf8(text);
    }
    static std::wstring ShopIconCount() {
        const SlotObject* object = g_pShopBuyGuiProxy->GetControls().pSlot->GetObject();
        return object && object->GetCountTextBlock() ? object->GetCountTextBlock()->GetText() : L"";
    }

    PnlSaleAgentOther* Consignment() const { return g_pDlgSaleAgent->GetOtherPanel(); }
    void SettleConsignment() {
        for (int i = 0; i < 500 && (Consignment()->IsFetching() || g_pDlgSaleAgent->GetMinePanel()->IsFetching());
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(2);
    }
    // Shows the weapons and buys the third offer (SA-1003).
    void OpenConsignmentOnThirdOffer() {
        Game(398, {"u32:1"});
        Frames(2);
        ASSERT_TRUE(g_pDlgSaleAgent->IsVisible());
        const PnlSaleAgentOther::Controls& ui = Consignment()->GetControls();
        ui.m_pTreeCtlg->SelectItem(ui.m_pTreeCtlg->GetItem(0));
        Consignment()->OnSearch();
        SettleConsignment();
        ASSERT_EQ(ui.m_pLstvItems->GetRowCount(), 4);
        ui.m_pLstvItems->SetSelectedRow(ui.m_pLstvItems->GetCell(2, 0));
        const std::size_t mark = SentSize();
        Consignment()->OnBuy();
        ASSERT_EQ(Payloads(399, mark), std::vector<std::string>{std::string("SA-1003", 8)});
    }
    // The buy's result (failed: the offer was taken meanwhile) fetches the page again, answered as given.
    void ConsignmentPageAgain(const std::string& page) {
        server.SetAnswer("sa_useable.php", {200, page});
        const int hits = server.Hits("sa_useable.php");
        Game(402, {"u32:1", "u32:0", "u32:15", "u64:0", "u32:0", "str:SA-1003"});
        // The fetch starts in a frame: the page is asked for, answered and collected.
        for (int i = 0; i < 500 && (server.Hits("sa_useable.php") == hits || Consignment()->IsFetching()); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Frames(2);
        ASSERT_EQ(server.Hits("sa_useable.php"), hits + 1);
    }

    // The payloads of the game messages of that id sent from the index on.
    std::vector<std::string> Payloads(std::uint32_t id, std::size_t from) const {
        std::vector<std::string> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == id)
                out.emplace_back(sent[i].bytes.begin() + 8, sent[i].bytes.end());
        return out;
    }

    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
};

TEST_F(ShownRowTest, OkSendsTheRowShownOrNothing) {
    // The shop's buy request: action 1, container 10, the goods id, the count, a zero bit.
    const auto shopBuy = [](int goods) { return Words({1, 10, goods, 1}) + std::string(1, '\0'); };
    // The stall's trade: operation 8, the owner (64 bits), the count, the side, the slot or entry.
    const auto trade = [](int side, int ref) { return Words({8, static_cast<std::int32_t>(kOwner), 0, 1, side, ref}); };
    // The gold trade's order: action 4 (buy from sale orders), the hands, the unit price in 64 bits.
    const auto goldBuy = [](std::int32_t price) {
        std::string b(1, '\4');
        b += Words({1});
        b += Words({price, 0});
        return b;
    };
    const std::string goldPage = "<query><row remain_num_sum=\"2\" unit_price=\"55000\"/>"
                                 "<row remain_num_sum=\"3\" unit_price=\"52500\"/>"
                                 "<row remain_num_sum=\"12000\" unit_price=\"52000\"/></query>";
    MallGoodsRecord mallGoods;
    mallGoods.goodsId = 104;
    mallGoods.itemTemplateId = 20001;
    mallGoods.coinType = 1;
    mallGoods.price = 3000;

    const struct Row {
        const char* dialog;
        const char* again; // how the list comes again
        std::function<void()> open;
        std::function<void()> listAgain;
        std::function<void()> ok;
        std::uint32_t request;
        std::vector<std::string> sent;
    } rows[] = {
        {"NPC shop, goods 105 of 105, 106, 107", "284 in the order 107, 106, 105",
         [&] { OpenShopOnFirstGoods(); }, [&] { Shop({107, 106, 105}, 284); },
         [] { g_pShopBuyGuiProxy->GetControls().pBtnOK->Click(); }, 287, {shopBuy(105)}},
        // The list again with the goods at another price or bundle: the dialog shows it, and OK buys that.
        {"NPC shop, goods 105 at 2 tokens", "284 with goods 105 at 5 tokens",
         [&] {
             OpenShopOnFirstGoods(2);
             ASSERT_EQ(ShopPay(), "共需2个[商会令牌]");
         },
         [&] {
             Shop({105, 106, 107}, 284, 5);
             EXPECT_EQ(ShopPay(), "共需5个[商会令牌]");
         },
         [] { g_pShopBuyGuiProxy->GetControls().pBtnOK->Click(); }, 287, {shopBuy(105)}},
        {"NPC shop, goods 105 at 2 tokens", "285 with goods 105 in bundles of 5",
         [&] {
             OpenShopOnFirstGoods(2);
             ASSERT_EQ(ShopIconCount(), L"");
         },
         [&] {
             Shop({105, 106, 107}, 285, 2, 5);
             EXPECT_EQ(ShopIconCount(), L"5");
             EXPECT_EQ(ShopPay(), "共需2个[商会令牌]");
         },
         [] { g_pShopBuyGuiProxy->GetControls().pBtnOK->Click(); }, 287, {shopBuy(105)}},
        {"NPC shop, goods 105 of 105, 106, 107", "285 without goods 105 (sold out)",
         [&] { OpenShopOnFirstGoods(); }, [&] { Shop({106, 107}, 285); },
         [] { g_pShopBuyGuiProxy->GetControls().pBtnOK->Click(); }, 287, {}},
        {"business, the first goods of market 1", "market 1 again",
         [&] { OpenBusinessOnRow(0); }, [&] { Market(1); },
         [] { g_pDlgBusiness_Buy->GetOkButton()->Click(); }, 544, {Words({0, 10, 100, 0, 1})}},
        {"business, the first goods of market 1", "market 2: other goods at that place",
         [&] { OpenBusinessOnRow(0); }, [&] { Market(2); },
         [] { g_pDlgBusiness_Buy->GetOkButton()->Click(); }, 544, {}},
        {"business, the second goods of market 1", "market 3: nothing at that place",
         [&] { OpenBusinessOnRow(1); }, [&] { Market(3); },
         [] { g_pDlgBusiness_Buy->GetOkButton()->Click(); }, 544, {}},
        {"stall sale list, the goods of slot 4", "the goods moved to slot 9",
         [&] {
             OpenStall({{2, 10, "id=10002,count=1,guid=G-2"}, {4, 150, "id=10001,count=5,guid=G-4"}}, {}, 4);
         },
         [&] { SaleList({{4, 10, "id=10002,count=1,guid=G-2"}, {9, 150, "id=10001,count=5,guid=G-4"}}); },
         [] { g_pStallBuyDialog->OnOkClick(); }, DlgStallHost::kMsgOperation, {trade(1, 9)}},
        {"stall sale list, the goods of slot 4", "the goods sold out",
         [&] {
             OpenStall({{2, 10, "id=10002,count=1,guid=G-2"}, {4, 150, "id=10001,count=5,guid=G-4"}}, {}, 4);
         },
         [&] { SaleList({{2, 10, "id=10002,count=1,guid=G-2"}}); }, [] { g_pStallBuyDialog->OnOkClick(); },
         DlgStallHost::kMsgOperation, {}},
        {"stall buy list, entry 55 in slot 3", "the entries in another order",
         [&] { OpenStall({}, {{55, 3, 20201, 40, 10}, {56, 5, 10001, 30, 2}}, 3); },
         [&] { BuyList({{56, 3, 10001, 30, 2}, {55, 7, 20201, 40, 10}}); }, [] { g_pStallBuyDialog->OnOkClick(); },
         DlgStallHost::kMsgOperation, {trade(0, 55)}},
        {"stall buy list, entry 55 in slot 3", "entry 55 at another price",
         [&] { OpenStall({}, {{55, 3, 20201, 40, 10}}, 3); }, [&] { BuyList({{55, 3, 20201, 25, 10}}); },
         [] { g_pStallBuyDialog->OnOkClick(); }, DlgStallHost::kMsgOperation, {}},
        {"stall buy list, entry 55 in slot 3", "without entry 55",
         [&] { OpenStall({}, {{55, 3, 20201, 40, 10}, {56, 5, 10001, 30, 2}}, 3); },
         [&] { BuyList({{56, 3, 10001, 30, 2}}); }, [] { g_pStallBuyDialog->OnOkClick(); },
         DlgStallHost::kMsgOperation, {}},
        {"mall, goods 104", "the record it was opened from overwritten by the next page's goods",
         [&] {
             g_pMallBuyGui->Open(&mallGoods, 3);
             ASSERT_TRUE(g_pMallBuyGui->IsVisible());
         },
         [&] {
             mallGoods.goodsId = 105;
             mallGoods.itemTemplateId = 10001;
         },
         [] { g_pMallBuyGui->GetOkButton()->Click(); }, MallBuyGui::kMsgMallBuy, {Words({104, 1})}},
        {"gold trade, the sale orders at 52500", "the market's page in another order, 52500 second",
         [&] { OpenGoldTradeOnRow(2); }, [&] { RefreshGoldTrade(goldPage); }, [&] { ConfirmGoldTrade(); }, 479,
         {goldBuy(52500)}},
        {"consignment market, offer SA-1003 bought, the page fetched again", "SA-1003 first",
         [&] { OpenConsignmentOnThirdOffer(); },
         [&] { ConsignmentPageAgain(WeaponsPageWith({"SA-1003", "SA-1004", "SA-1001", "SA-1002"})); },
         [&] { Consignment()->OnBuy(); }, 399, {std::string("SA-1003", 8)}},
        {"consignment market, offer SA-1003 bought, the page fetched again", "without SA-1003",
         [&] { OpenConsignmentOnThirdOffer(); },
         [&] { ConsignmentPageAgain(WeaponsPageWith({"SA-1001", "SA-1002", "SA-1004"})); },
         [&] { Consignment()->OnBuy(); }, 399, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.dialog) + "; " + r.again);
        Start();
        r.open();
        r.listAgain();
        const std::size_t mark = SentSize();
        r.ok();
        Frames(1);
        EXPECT_EQ(Payloads(r.request, mark), r.sent);
        TearDown();
        SetUp();
    }
}

} // namespace shownrow
