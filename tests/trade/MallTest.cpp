// The mall over the sample goods pages served by the test web server: pages and the hot goods, buying
// with its money and bag checks, buy results, closing, the fitting view and a stalled server.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/mall/DlgDirectMall.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/mall/MallGoodsView.h"
#include "hudlib/HUDLabel.h"
#include "GuiInterfaces/mall/PnlMallHot.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/mall/DlgInsufGold.h"
#include "TradeFixture.h"
#include "common/LocalWebServer.h"
#include "datalayer/CMallFittingSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "game/screens/CHUDModelPicture.h"
#include "shell/EngineInterfaces.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "game/mall/MallGoodsCache.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPageNavigator.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"

using namespace shelltest;

namespace {

class MallTest : public TradeFixture {
protected:
    void TearDown() override {
        server.ClearAnswers();
        TradeFixture::TearDown();
    }
    // In the world as character 77, the purse (wen of gold, gold tickets, silver) and the web root.
    void Start(std::int64_t gold = 1000000, std::int64_t goldTickets = 0, int bagSlots = 4) {
        StartWithBag(bagSlots, {});
        Game(322, {"i64:" + std::to_string(gold), "i64:" + std::to_string(goldTickets), "i64:2000000", "i64:0"});
        Game(397, {"str:" + server.Root()});
        Frames(1);
        ASSERT_NE(g_pMallGuiProxy, nullptr);
        ASSERT_NE(g_pMallGuiProxy->GetHotPanel(), nullptr) << "the mall's layout loads whole";
        ASSERT_NE(g_pMallBuyGui, nullptr);
        ASSERT_NE(g_pDlgInsufGold, nullptr);
    }
    // Runs frames until no mall fetch is pending: each answer is waited for while the frames stand still and
    // collected by the next frame, which may start the next fetch. A fetch of a hidden window stays pending
    // (it is collected when the window is drawn), so the frames stop once nothing is fetching.
    void Settle() {
        for (int i = 0; i < 20 && Busy(); ++i) {
            const bool answered = engine_->WaitForWebAnswers(10000);
            Frames(1);
            if (!answered || WebQueryService::Instance().FetchingCount() == 0) break;
        }
        Frames(2);
    }
    static bool Busy() {
        MallGoodsCache* cache = MallGoodsCache_Existing();
        for (unsigned c = 0; cache && c < MallGoodsCache::kCatalogues; ++c)
            for (unsigned s = 0; s < MallGoodsCache::kSubCatalogues; ++s)
                if (cache->GetPage(c, s).IsBusy()) return true;
        return g_pMallGuiProxy->GetHotPanel()->IsFetching();
    }
    void OpenMall() {
        g_pMallGuiProxy->Show(1);
        Frames(1);
        Settle();
    }
    static std::vector<std::int32_t> CellIds() {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < MallGuiProxy::kCells; ++i) ids.push_back(g_pMallGuiProxy->GetCell(i).goodsId);
        return ids;
    }
    static std::vector<std::int32_t> HotIds() {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < PnlMallHot::kCells; ++i) ids.push_back(g_pMallGuiProxy->GetHotPanel()->GetCell(i).goodsId);
        return ids;
    }
    static int CellOf(std::int32_t goodsId) {
        for (int i = 0; i < MallGuiProxy::kCells; ++i)
            if (g_pMallGuiProxy->GetCell(i).goodsId == goodsId) return i;
        return -1;
    }
    void BuyFromCell(std::int32_t goodsId) {
        const int cell = CellOf(goodsId);
        ASSERT_GE(cell, 0) << goodsId;
        g_pMallGuiProxy->GetCell(cell).m_pBtnBuy->Click();
        ASSERT_TRUE(g_pMallBuyGui->IsVisible());
    }
    static void Count(const wchar_t* text) {
        CHUDEditBox* box = g_pMallBuyGui->GetCountBox();
        box->SetText(CHUDString());
        CHUDKeyMsg key;
        for (const wchar_t* c = text; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            box->OnChar(key);
        }
    }
    static const CHUDColorStyle* Colour(int id) { return CHUDRes_Instance().GetColorStyle(id); }

    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
};

} // namespace

TEST_F(MallTest, PagesComeFromTheCatalogueAndTheHotGoodsFromTheirOwnPage) {
    Start();
    OpenMall();
    EXPECT_EQ(server.LastTarget("goodsshopquery.php"), "//goodsshopquery.php?gt=0&bt=0&p=0");
    EXPECT_EQ(CellIds(), (std::vector<std::int32_t>{101, 102, 103, 104, 105, 106, 107, 108, 109, 110}));
    EXPECT_EQ(g_pMallGuiProxy->GetCell(0).m_pLblName->GetCaption(), L"青锋剑");
    EXPECT_TRUE(g_pMallGuiProxy->GetCell(0).m_pBtnTry->IsVisible()) << "a sword can be tried on";
    EXPECT_FALSE(g_pMallGuiProxy->GetCell(1).m_pBtnTry->IsVisible()) << "a potion cannot";
    EXPECT_EQ(g_pMallGuiProxy->GetCell(3).m_pBtnBuy->GetWindowData(), 104);
    auto* navigator = dynamic_cast<CHUDPageNavigator*>(g_pMallGuiProxy->FindWindowByName("DlgMall_Ngr"));
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->GetPageCount(), 3) << "21 goods at 10 a page";
    EXPECT_EQ(g_pMallGuiProxy->FindCellControl(104, "BUY"), g_pMallGuiProxy->GetCell(3).m_pBtnBuy);
    EXPECT_EQ(g_pMallGuiProxy->FindCellControl(104, "name"), nullptr);

    // The hot goods: five of seven, the first of two pages.
    EXPECT_EQ(server.LastTarget("goodsshopsort.php"), "//goodsshopsort.php?p=0");
    EXPECT_EQ(HotIds(), (std::vector<std::int32_t>{101, 104, 102, 108, 110}));
    PnlMallHot* hot = g_pMallGuiProxy->GetHotPanel();
    EXPECT_EQ(hot->GetPageLabel()->GetCaption(), L"1/2");
    EXPECT_TRUE(hot->GetNextButton()->IsEnable());
    EXPECT_FALSE(hot->GetPreviousButton()->IsEnable());
    hot->NextPage();
    Settle();
    EXPECT_EQ(HotIds(), (std::vector<std::int32_t>{105, 103, 0, 0, 0}));
    EXPECT_EQ(hot->GetPageLabel()->GetCaption(), L"2/2");
    EXPECT_FALSE(hot->GetNextButton()->IsEnable());
    EXPECT_TRUE(hot->GetPreviousButton()->IsEnable());

    // Page down while the amount reaches the next page: p=1, p=2, then nothing more.
    const struct {
        int page;
        const wchar_t* label;
        std::int32_t first;
        int requests;
    } turns[] = {{1, L"2", 111, 1}, {2, L"3", 121, 1}, {2, L"3", 121, 0}};
    auto* pageLabel = dynamic_cast<CHUDLabel*>(g_pMallGuiProxy->FindWindowByName("DlgMall_LblPage"));
    ASSERT_NE(pageLabel, nullptr);
    for (const auto& t : turns) {
        const int hits = server.Hits("goodsshopquery.php");
        g_pMallGuiProxy->PageDown();
        Settle();
        EXPECT_EQ(g_pMallGuiProxy->GetPageIndex(), t.page);
        EXPECT_EQ(pageLabel->GetCaption(), t.label);
        EXPECT_EQ(CellIds().front(), t.first);
        EXPECT_EQ(server.Hits("goodsshopquery.php"), hits + t.requests) << "page " << t.page;
    }
    EXPECT_EQ(server.LastTarget("goodsshopquery.php"), "//goodsshopquery.php?gt=0&bt=0&p=2");
    g_pMallGuiProxy->PageUp();
    Settle();
    EXPECT_EQ(CellIds().front(), 111);

    // Requests outside the catalogue do nothing.
    const int hits = server.Hits("goodsshopquery.php");
    MallGoodsCache_Existing()->RequestPage(6, 0, 0);
    MallGoodsCache_Existing()->RequestPage(0, 5, 0);
    Settle();
    EXPECT_EQ(server.Hits("goodsshopquery.php"), hits);
}

// A page whose amount nears the int limit still gives a page count (computed in 64 bits).
// The price text of each coin type of a goods cell: honour, camp, gang and family contributions write the
// amount after their name (also where the name's text has no place for it), a token price names the item
// and the count, and type 10 and unknown ones leave the label as it was.
TEST_F(MallTest, GoodsCellPricesOfTheOtherCoinTypes) {
    const struct {
        std::int32_t coinType;
        std::uint32_t price;
        std::int32_t tokens;
        const wchar_t* text;
    } cases[] = {{5, 150, 0, L"荣誉 150"},          {6, 150, 0, L"阵营贡献 150"}, {7, 150, 0, L"帮派贡献 150"},
                 {8, 150, 0, L"家族贡献 150"},      {9, 20201, 4, L"续命丹 X 4"}, {10, 150, 0, L"earlier"},
                 {0, 150, 0, L"earlier"},           {12, 150, 0, L"earlier"}};
    Start();
    CHUDLabel label(nullptr, 1, HUD_RECT(0, 0, 200, 20));
    for (const auto& c : cases) {
        label.SetCaption(CHUDString(L"earlier"));
        MallGoodsRecord goods;
        goods.coinType = c.coinType;
        goods.price = c.price;
        goods.priceTokenNum = c.tokens;
        SetGoodsPriceText(&label, goods);
        EXPECT_EQ(std::wstring(label.GetCaption()), std::wstring(c.text)) << c.coinType;
    }
}

TEST_F(MallTest, AnAmountNearTheIntLimitGivesItsPageCount) {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/sample/web/goodsshopquery.php@gt=0&bt=0&p=0");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "amount=\"21\"";
    ASSERT_NE(body.find(from), std::string::npos);
    body.replace(body.find(from), from.size(), "amount=\"2147483647\"");
    server.SetAnswer("goodsshopquery.php", {200, body});
    Start();
    OpenMall();
    auto* navigator = dynamic_cast<CHUDPageNavigator*>(g_pMallGuiProxy->FindWindowByName("DlgMall_Ngr"));
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(CellIds().front(), 101);
    EXPECT_EQ(navigator->GetPageCount(), 214748365);
}

// A guide label's mall reference, "name&goods id", names a control of the cell that shows those goods, the
// name in any case; an anchor on it points at the control's centre while the control shows.
TEST_F(MallTest, GuideReferencesFindTheControlsOfTheShownGoods) {
    Start();
    OpenMall();
    const MallGoodsView& sword = g_pMallGuiProxy->GetCell(CellOf(101));
    const MallGoodsView& potion = g_pMallGuiProxy->GetCell(CellOf(102));
    ASSERT_TRUE(sword.m_pBtnTry->IsVisible());
    ASSERT_FALSE(potion.m_pBtnTry->IsVisible());
    const struct {
        const char* reference;
        CHUDWindow* control;
    } cases[] = {{"BUY&101", sword.m_pBtnBuy}, {"x&buy&101", nullptr},       {"Try&101", sword.m_pBtnTry},
                 {"slot&101", sword.m_pSlot},  {"FRAME&102", potion.m_pRad}, {"sell&101", nullptr},
                 {"buy&999", nullptr},         {"buy&", nullptr},            {"buy", nullptr}};
    for (const auto& c : cases) EXPECT_EQ(FindMallControl(c.reference), c.control) << c.reference;

    GuideLabelTemplate label;
    label.anchorKind = guide_anchor::kMallControl;
    label.anchorText = "buy&101";
    const HUD_RECT buy = sword.m_pBtnBuy->GetScreenRect();
    const HUD_POSITION at = ResolveLabelAnchor(label);
    EXPECT_EQ(at.x, buy.pos.x + buy.size.width / 2);
    EXPECT_EQ(at.y, buy.pos.y + buy.size.height / 2);
    label.anchorText = "try&102"; // the potion's try-on button is hidden
    EXPECT_EQ(ResolveLabelAnchor(label).y, GuideLabelOffscreenPoint.y);
}

TEST_F(MallTest, BuyingChecksTheCountTheMoneyAndTheBagThenSendsTheOrder) {
    const struct {
        std::int32_t goods;     // 101: gold 1000 at 85 %, 104: gold tickets 3000 at 80 %, 106: score 300
        const wchar_t* count;
        std::int64_t gold;
        std::int64_t goldTickets;
        int bagSlots;
        bool sent;
        int prompt;             // the short-money prompt's mode; 0 none
        const char* error;      // the prompt line of an error; null none
    } cases[] = {
        {101, L"2", 1700, 0, 4, true, 0, nullptr},
        {101, L"3", 1700, 0, 4, false, DlgInsufGold::kCharge, nullptr},
        {101, L"5", 1000000, 0, 4, false, 0, "背包空间不足，无法购买"},
        {101, L"4", 1000000, 0, 4, true, 0, nullptr},
        {104, L"1", 2400, 0, 4, true, 0, nullptr}, // gold pays for gold tickets
        {106, L"1", 0, 0, 4, true, DlgInsufGold::kScore, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "goods " << c.goods << " count " << c.count);
        Start(c.gold, c.goldTickets, c.bagSlots);
        OpenMall();
        BuyFromCell(c.goods);
        Count(c.count);
        const std::size_t mark = SentSize();
        PromptsAfter();
        g_pMallBuyGui->GetOkButton()->Click();
        const std::vector<std::string> prompts = PromptsAfter();
        const auto orders = SentFields(MallBuyGui::kMsgMallBuy, mark);
        if (c.sent) {
            ASSERT_EQ(orders.size(), 1u);
            EXPECT_EQ(orders[0], (std::vector<std::int32_t>{c.goods, std::stoi(std::wstring(c.count))}));
            EXPECT_FALSE(g_pMallBuyGui->IsVisible());
        } else {
            EXPECT_TRUE(orders.empty());
        }
        EXPECT_EQ(g_pDlgInsufGold->IsVisible(), c.prompt != 0);
        if (c.prompt) {
            EXPECT_EQ(g_pDlgInsufGold->GetMode(), c.prompt);
        }
        EXPECT_EQ(prompts, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        TearDown();
        SetUp();
    }
}

TEST_F(MallTest, TheCountBoxAcceptsOneToNinetyNine) {
    Start(1000000, 0);
    OpenMall();
    BuyFromCell(104);
    EXPECT_EQ(g_pMallBuyGui->GetMoneyLabel()->GetColorStyle(), Colour(10000))
        << "too few gold tickets, but the gold is enough";
    for (const auto& c : {std::make_pair(L"100", false), std::make_pair(L"99", true), std::make_pair(L"0", false)}) {
        Count(c.first);
        EXPECT_EQ(g_pMallBuyGui->GetOkButton()->IsEnable(), c.second) << c.first;
        EXPECT_EQ(g_pMallBuyGui->GetCountBox()->GetColorStyle(), Colour(c.second ? 10000 : 1107)) << c.first;
    }
    // A page turned under the open dialog leaves its goods as they were.
    g_pMallGuiProxy->PageDown();
    Settle();
    EXPECT_EQ(g_pMallBuyGui->GetGoods().goodsId, 104);
    EXPECT_EQ(g_pMallBuyGui->GetGoods().price, 3000u);
}

TEST_F(MallTest, BuyResultsUpdateTheShownGoodsAndTellFailures) {
    Start();
    OpenMall();
    BuyFromCell(101); // selects the goods
    g_pMallBuyGui->Show(0);
    EXPECT_EQ(g_pMallGuiProxy->GetSelectedGoodsId(), 101);
    PromptsAfter();
    Game(278, {"u32:0", "u32:101", "u32:7"});
    EXPECT_TRUE(PromptsAfter(2).empty()) << "result 0 tells nothing";
    {
        MallPageQueryTask& page = MallGoodsCache_Existing()->GetPage(0, 0);
        EXPECT_EQ(page.FindGoods(101)->count, 7);
    }
    auto countText = [](HUDSlot* slot) { return slot->GetWindowData(); };
    EXPECT_EQ(countText(g_pMallGuiProxy->GetCell(0).m_pSlot), 101) << "the cell still shows the goods";
    Game(278, {"u32:12", "u32:999", "u32:3"});
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"商城购买失败"})) << "error 3942";
    Game(278, {"u32:17", "u32:101", "u32:3"});
    EXPECT_TRUE(PromptsAfter(2).empty()) << "results above 16 tell nothing";
    EXPECT_EQ(MallGoodsCache_Existing()->GetPage(0, 0).FindGoods(101)->count, 3);
}

// A buy result cut short (read past its end, the amount left would be 0) changes no goods, in the mall's page
// nor in the hot goods, and tells nothing.
TEST_F(MallTest, BuyResultsCutShortChangeNoGoods) {
    Start();
    OpenMall();
    Game(278, {"u32:0", "u32:101", "u32:7"});
    PromptsAfter();
    for (const std::vector<std::string>& cut : std::vector<std::vector<std::string>>{
             {}, {"u32:12"}, {"u32:0", "u32:101"}, {"u32:12", "u32:101", "u16:3"}}) {
        SCOPED_TRACE(std::to_string(cut.size()) + " fields");
        Game(278, cut);
        EXPECT_TRUE(PromptsAfter(2).empty());
        EXPECT_EQ(MallGoodsCache_Existing()->GetPage(0, 0).FindGoods(101)->count, 7);
    }
    // The hot goods' own record, as the buy dialog takes it.
    PnlMallHot* hot = g_pMallGuiProxy->GetHotPanel();
    int cell = -1;
    for (int i = 0; i < PnlMallHot::kCells; ++i)
        if (hot->GetCell(i).goodsId == 101) cell = i;
    ASSERT_GE(cell, 0);
    hot->GetCell(cell).m_pBtnBuy->Click();
    ASSERT_TRUE(g_pMallBuyGui->IsVisible());
    EXPECT_EQ(g_pMallBuyGui->GetGoods().count, 7);
    EXPECT_TRUE(Logged("MallGuiProxy: message 278 cut short was refused"));
    EXPECT_TRUE(Logged("PnlMallHot: message 278 cut short was refused"));
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=278"))
        << "whole or refused, taken as handled";

    // The page's own notice without its bit would read "not fetched" and leave one page under the goods shown.
    auto* navigator = dynamic_cast<CHUDPageNavigator*>(g_pMallGuiProxy->FindWindowByName("DlgMall_Ngr"));
    ASSERT_NE(navigator, nullptr);
    ASSERT_EQ(navigator->GetPageCount(), 3);
    Game(277, {});
    Frames(2);
    EXPECT_EQ(navigator->GetPageCount(), 3);
    EXPECT_EQ(CellIds().front(), 101);
    EXPECT_TRUE(Logged("MallGuiProxy: message 277 cut short was refused"));
}

TEST_F(MallTest, ClosingHidesOnlyTheMallsOwnBuyDialogAndTheFittingView) {
    Start();
    OpenMall();
    for (int origin : {0, 3}) {
        BuyFromCell(101);
        const MallGoodsRecord goods = g_pMallBuyGui->GetGoods();
        g_pMallBuyGui->Open(&goods, origin);
        g_pMallGuiProxy->Show(0);
        Frames(1);
        EXPECT_EQ(g_pMallBuyGui->IsVisible(), origin != 0) << origin;
        g_pMallBuyGui->Show(0);
        OpenMall();
    }
    // The fitting view: a potion cannot be tried on; a sword opens the view, which 706 follows on hiding.
    ASSERT_NE(g_pDlgMallView, nullptr);
    EXPECT_EQ(g_pDlgMallView->TryOn(20001), 0);
    EXPECT_FALSE(g_pDlgMallView->IsVisible());
    CHUDModelPicture* picture = g_pDlgMallView->GetModelPicture();
    ASSERT_NE(picture, nullptr);
    picture->SetTrackSocket(0);
    EXPECT_EQ(g_pDlgMallView->TryOn(10001), CMallFittingSpec::kChangedFixedCamera);
    EXPECT_TRUE(g_pDlgMallView->IsVisible());
    EXPECT_EQ(picture->GetTrackSocket(), 1) << "the sword asks for the fixed camera";
    EXPECT_EQ(g_pDlgMallView->TryOn(10102), CMallFittingSpec::kChanged);
    EXPECT_EQ(picture->GetTrackSocket(), 0);
    EXPECT_EQ(g_pMallFittingSpec->GetTriedItems(), (std::vector<std::int32_t>{10001, 10102}));
    const std::size_t mark = SentSize();
    g_pMallGuiProxy->Show(0);
    Frames(1);
    EXPECT_FALSE(g_pDlgMallView->IsVisible());
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{213, DlgMallView::kMsgRemoveFitFx}));
    EXPECT_EQ(picture->GetTrackSocket(), 1) << "hiding fixes the camera again";
}

TEST_F(MallTest, HeldTurnButtonsSpeedUpToSixRadiansASecond) {
    Start();
    ASSERT_NE(g_pDlgMallView, nullptr);
    ASSERT_EQ(g_pDlgMallView->TryOn(10001), CMallFittingSpec::kChangedFixedCamera);
    // The server names the fitting model (495); the picture shows it with the fixed camera.
    engine::ObjectCreateRecord record;
    const engine::HOBJECT model = g_pLTClient->SpawnClientObject(record);
    ASSERT_NE(model, engine::kNullObject);
    Game(495, {"obj:" + std::to_string(model)});
    Frames(1);
    CHUDModelPicture* picture = g_pDlgMallView->GetModelPicture();
    EXPECT_EQ(picture->GetModel(), model);
    EXPECT_EQ(picture->GetTrackSocket(), 1);
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=495")) << "taken as handled";
    CHUDButton* left = g_pDlgMallView->GetTurnButton(true);
    const HUD_RECT r = left->GetScreenRect();
    const int x = r.pos.x + r.size.width / 2, y = r.pos.y + r.size.height / 2;
    engine_->Mouse(0x200, x, y);
    engine_->Mouse(0x201, x, y);
    Frames(1);
    EXPECT_EQ(picture->GetTrackSocket(), 0) << "a turn lets the camera go";
    for (int step = 1; step <= 10; ++step) {
        engine_->StepClock(1000);
        Frames(1);
        // Each frame also moves the engine clock a little.
        EXPECT_NEAR(g_pDlgMallView->GetTurn().speed, std::min(1.0f + step, 6.0f), 0.25f) << step << " s";
    }
    EXPECT_EQ(g_pDlgMallView->GetTurn().speed, 6.0f) << "and stays at the top";
    EXPECT_GT(g_pDlgMallView->GetTurn().yaw, 0.0f);
    // The model itself stands at the kept angles.
    engine::LTRotation expected, shown;
    const ModelTurn& turn = g_pDlgMallView->GetTurn();
    g_pLTCommon->RotationFromEuler(expected, turn.pitch, turn.yaw, turn.roll);
    ASSERT_EQ(g_pLTClient->QueryObjectRotation(model, &shown), engine::LT_OK);
    EXPECT_NEAR(shown.x, expected.x, 1e-5f);
    EXPECT_NEAR(shown.y, expected.y, 1e-5f);
    EXPECT_NEAR(shown.z, expected.z, 1e-5f);
    EXPECT_NEAR(shown.w, expected.w, 1e-5f);
    EXPECT_GT(std::abs(shown.y), 0.01f) << "turned about the upright axis";
    engine_->Mouse(0x202, x, y);
    engine_->Mouse(0x201, x, y);
    Frames(1);
    EXPECT_NEAR(g_pDlgMallView->GetTurn().speed, 1.0f, 0.25f) << "a new press starts again";
    engine_->Mouse(0x202, x, y);
}

TEST_F(MallTest, AStalledServerHoldsNoFrame) {
    testweb::LocalWebServer::Answer stall;
    stall.delayMs = 60000;
    stall.body = "<query/>";
    server.SetAnswer("goodsshopquery.php", stall);
    Start();
    g_pMallGuiProxy->Show(1);
    for (int i = 0; i < 3; ++i) {
        g_pMallGuiProxy->PageUp();
        Frames(1);
    }
    g_pMallGuiProxy->Show(0);
    Frames(2);
    EXPECT_FALSE(g_pMallGuiProxy->IsVisible());
    EXPECT_TRUE(MallGoodsCache_Existing()->GetPage(0, 0).IsBusy()) << "the fetch still runs; no frame waited for it";
    // Shut-down cancels and joins the fetch (TearDown ends the shell with the query running).
}

TEST_F(MallTest, TheDirectMallFitsItsGoodsAndShowsOnlyBesideAVisibleHost) {
    Start();
    ASSERT_NE(g_pSideWindowRegistry, nullptr);
    CHUDWindow* host = Active()->FindDialog("DlgSocial");
    ASSERT_NE(host, nullptr);
    for (bool hostShown : {true, false}) {
        SCOPED_TRACE(hostShown ? "host shown" : "host hidden first");
        host->Show(1);
        g_pSideWindowRegistry->ShowFor(host);
        DlgDirectMall* side = g_pSideWindowRegistry->Find("DlgSocial");
        ASSERT_NE(side, nullptr);
        if (!hostShown) host->Show(0);
        // The answer comes while the frames stand still; the next frame collects it.
        ASSERT_TRUE(engine_->WaitForWebAnswers(10000));
        Frames(2);
        EXPECT_FALSE(side->IsFetching());
        EXPECT_EQ(server.LastTarget("directmall.php").rfind("//directmall.php?gid=DlgSocial&rc=", 0), 0u);
        EXPECT_EQ(side->GetCell(2).goodsId, 105);
        EXPECT_EQ(side->GetCell(3).goodsId, 0);
        EXPECT_EQ(side->IsVisible(), hostShown);
        if (!hostShown) continue;
        EXPECT_FALSE(side->GetCell(3).m_pRad->IsVisible()) << "cells past the goods are hidden";
        const CHUDWindow* rad = side->GetCell(2).m_pRad;
        const int bottom = rad->GetPos().y + rad->GetSize().height + side->GetMoreButton()->GetSize().height;
        EXPECT_EQ(side->GetSize().height, 12 + bottom) << "the layout's margin below the last radio";
        EXPECT_EQ(side->GetSize().height - side->GetMoreButton()->GetPos().y, 28) << "the button keeps its distance";
        EXPECT_EQ(side->GetMoreButton()->GetPos().y, rad->GetPos().y + rad->GetSize().height + 6)
            << "the button follows the last cell, no empty strip between them";

        // Buying opens the buy dialog as this window's own; hiding the window hides it.
        CHUDEventArgs press;
        press.sender = side->GetCell(0).m_pBtnBuy;
        press.eventId = HUDEvent::LeftPressed;
        side->GetCell(0).m_pBtnBuy->FireEvent(HUDEvent::LeftPressed, press);
        ASSERT_TRUE(g_pMallBuyGui->IsVisible());
        EXPECT_EQ(g_pMallBuyGui->GetOrigin(), side->GetSequence() + 2);
        EXPECT_TRUE(side->HighlightItem(10103));
        EXPECT_FALSE(side->HighlightItem(20002));
        // A buy result of one of its goods, whole or cut, is the window's own message.
        Game(278, {"u32:0", "u32:" + std::to_string(side->GetCell(0).goodsId), "u32:5"});
        Game(278, {"u32:0"});
        Frames(1);
        EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=278"))
            << "taken as handled";
        side->Show(0);
        EXPECT_FALSE(g_pMallBuyGui->IsVisible());

        // "More" opens the mall on the catalogue and sub-catalogue the group's configuration names.
        g_pMallBuyGui->Show(0);
        side->GetMoreButton()->Click();
        EXPECT_TRUE(g_pMallGuiProxy->IsVisible());
        EXPECT_EQ(g_pMallGuiProxy->GetCatalogue(), 1);
        EXPECT_EQ(g_pMallGuiProxy->GetSubCatalogue(), 0);
        g_pMallGuiProxy->Show(0);
        Settle();
    }
}

TEST_F(MallTest, SubCatalogueRadiosComeFromTheDataAndLongInformationScrolls) {
    Start();
    OpenMall();
    auto radio = [](int i) {
        return dynamic_cast<CHUDRadioButton*>(g_pMallGuiProxy->FindWindowByID(MallGuiProxy::kFirstSubCatalogueId + i));
    };
    for (int i = 0; i < MallGuiProxy::kSubCatalogues; ++i) ASSERT_TRUE(radio(i) && radio(i)->IsVisible()) << i;
    EXPECT_EQ(radio(2)->GetCaption(), L"折扣");

    // The information's scroll bar shows only while the text is taller than its label; the wheel moves it
    // and a page turn takes it back to the top.
    CHUDScrollBar* bar = g_pMallGuiProxy->GetInfoScrollBar();
    ASSERT_NE(bar, nullptr);
    MallGoodsRecord goods;
    goods.goodsId = 1;
    goods.itemTemplateId = 10001;
    goods.goodsDesc = "短";
    g_pMallGuiProxy->ShowGoodsDetails(goods);
    EXPECT_FALSE(bar->IsVisible());
    goods.goodsDesc.clear();
    for (int i = 0; i < 40; ++i) goods.goodsDesc += "很长的说明文字";
    g_pMallGuiProxy->ShowGoodsDetails(goods);
    EXPECT_TRUE(bar->IsVisible());
    CHUDMouseMsg wheel;
    wheel.code = CHUDMouseMsg::kWheel;
    wheel.wheelDelta = -30;
    g_pMallGuiProxy->OnMouseWheel(wheel);
    EXPECT_EQ(bar->GetPos(), 30);
    CHUDWindow* info = g_pMallGuiProxy->FindWindowByName("DlgMall_RblGoodsInfo");
    EXPECT_EQ(info->GetClientOffset().y, -30);
    g_pMallGuiProxy->PageDown();
    EXPECT_EQ(info->GetClientOffset().y, 0) << "a page turn scrolls to the top";
    Settle();

    // Another catalogue names its own radios; a row not shown and an index without a row hide theirs.
    g_pMallGuiProxy->SelectCatalogue(2, 1);
    Settle();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(radio(0)->GetCaption(), L"武器");
    const std::vector<bool> shown = {radio(0)->IsVisible(), radio(1)->IsVisible(), radio(2)->IsVisible(),
                                     radio(3)->IsVisible(), radio(4)->IsVisible()};
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(radio(1)->GetCheck());
}

TEST_F(MallTest, TheDirectMallRetriesAFailedFetchSixTimesInItsLife) {
    testweb::LocalWebServer::Answer broken;
    broken.body = "<html>";
    server.SetAnswer("directmall.php", broken);
    Start();
    CHUDWindow* host = Active()->FindDialog("DlgSocial");
    ASSERT_NE(host, nullptr);
    host->Show(1);
    g_pSideWindowRegistry->ShowFor(host);
    DlgDirectMall* side = g_pSideWindowRegistry->Find("DlgSocial");
    ASSERT_NE(side, nullptr);
    side->SetGroupName("a b&c");
    side->RequestGoods();
    for (int i = 0; i < 1000 && (side->IsFetching() || side->GetRetries() < DlgDirectMall::kMaxRetries); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Frames(3);
    EXPECT_EQ(side->GetRetries(), DlgDirectMall::kMaxRetries);
    EXPECT_FALSE(side->IsFetching());
    EXPECT_EQ(server.LastTarget("directmall.php").rfind("//directmall.php?gid=a%20b%26c&rc=", 0), 0u)
        << "the group name is encoded";
    EXPECT_FALSE(side->IsVisible());
}
