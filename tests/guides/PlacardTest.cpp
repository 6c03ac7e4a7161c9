// The operation placard: formula markers without the shell; in the shell the campaign notices (the first
// after login opens the placard, later ones the mini button), the campaign page of the chosen server, the
// goods (rows of the list, placard texts, buy and try-on), a failing goods page fetched again at most six
// times, a late answer to an older request dropped, and the mini button dragged and put back at logout.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/guides/DlgOperatePlacardMini.h"
#include "GuiInterfaces/guides/DlgOperationPlacard.h"
#include "GuiInterfaces/guides/PnlPlacardMall.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "game/slots/HUDSlot.h"
#include "common/LocalWebServer.h"
#include "dialogs/BagFixture.h"
#include "game/guides/ReplaceFormulaMarker.h"
#include "game/login/ServerListEntry.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDResizeButton.h"

namespace shelltest {
namespace {

TEST(ReplaceFormulaMarkerTest, TheFirstMarkerBecomesTheFormulasWholeValueOrGoes) {
    const FormulaEvaluator formulas = [](std::int32_t id, double& value) {
        if (id == 12) value = 41.9;
        else if (id == 13) value = -1.0;
        else if (id == 14) value = -7.6;
        else return false;
        return true;
    };
    // A marker runs from its prefix to the next '#'. The value is cut towards zero: 41.9 gives 41
    // and -7.6 gives -7. The unknown formula 99 and formula 13, whose value is -1, both lose their
    // marker with nothing in its place. Without the closing '#', or with another prefix, the text
    // stays as it is.
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"gain #CHAREXP_FMID#12# exp", "gain 41 exp"},
        {"gain #CHAREXP_FMID#99# exp", "gain  exp"},
        {"gain #CHAREXP_FMID#13#!", "gain !"},
        {"x#CHAREXP_FMID#14#", "x-7"},
        {"#CHAREXP_FMID#12# and #CHAREXP_FMID#12#", "41 and #CHAREXP_FMID#12#"},
        {"no closing #CHAREXP_FMID#12", "no closing #CHAREXP_FMID#12"},
        {"no marker 12#", "no marker 12#"},
        {"#TRUMPEXP_FMID#12#", "#TRUMPEXP_FMID#12#"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceFormulaMarker(text, "#CHAREXP_FMID#", formulas);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// Holds the web server and the two dialogs that share one campaign. Start comes first, as it finds
// the dialogs; answers a test needs go to the server before the notice or Show(1) that fetches
// them.
class PlacardTest : public BagFixture {
protected:
    void TearDown() override {
        server.ClearAnswers();
        BagFixture::TearDown();
    }
    void Start() {
        StartWithBag(4, {});
        placard = g_pDlgOperationPlacard;
        mini = dynamic_cast<DlgOperatePlacardMini*>(FindWorldScreenDialog("DlgOperationPlacard_MiniBtn"));
        ASSERT_NE(placard, nullptr);
        ASSERT_NE(mini, nullptr);
        ASSERT_TRUE(placard->IsLoaded()) << "the layout binds every control";
        ASSERT_TRUE(mini->IsLoaded());
        // Gives the shell the local server's root, so the goods are asked from `server` and its
        // hits can be counted.
        Game(397, {"str:" + server.Root()});
        Frames(1);
    }
    // Message 81 with a leading 9 is a campaign notice, and a title of 0 means no campaign. The
    // frame lets the dialogs act on it before the test looks.
    void Campaign(int title) {
        Game(81, {"u8:9", "u32:" + std::to_string(title)});
        Frames(1);
    }
    // Goods are fetched on a thread and polled for here, with up to 500 * 10 ms = 5 s of sleep.
    // Running out of time is no failure in itself; the test's next expectations have to show it.
    void Settle() {
        for (int i = 0; i < 500 && placard->IsFetching(); ++i) {
            placard->PollGoodsThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        placard->PollGoodsThread();
    }
    // The buy and try-on buttons act on the press, unlike the mini button, which reopens the
    // placard on a click.
    static void Press(CHUDWindow* button) {
        CHUDEventArgs press(button, button->GetID(), HUDEvent::LeftPressed);
        button->FireEvent(HUDEvent::LeftPressed, press);
    }
    // Seven is no multiple of the three columns, so one row stays incomplete. Only the first goods
    // have a preview item, so only their panel offers the try-on button.
    std::string SevenGoods() const {
        std::string rows;
        const int ids[] = {101, 102, 103, 104, 105, 106, 107};
        const int templates[] = {10001, 20001, 10002, 30001, 10103, 20002, 10003};
        for (int i = 0; i < 7; ++i)
            rows += "<row goods_id=\"" + std::to_string(ids[i]) + "\" template_oid=\"" + std::to_string(templates[i]) +
                    "\" preview_item_id=\"" + std::to_string(i == 0 ? 10001 : 0) + "\" price=\"10\" coin_type=\"1\"/>";
        return "<query>" + rows + "</query>";
    }

    testweb::LocalWebServer server{std::string(ZOR_SOURCE_DIR) + "/sample/web"};
    DlgOperationPlacard* placard = nullptr;
    DlgOperatePlacardMini* mini = nullptr;
};

TEST_F(PlacardTest, TheFirstNoticeOpensThePlacardAndLaterOnesTheMiniButton) {
    Start();
    Campaign(3);
    EXPECT_TRUE(placard->IsVisible());
    EXPECT_FALSE(mini->IsVisible());
    EXPECT_EQ(mini->GetButton()->GetCaption(), L"踏青寻宝") << "captioned already";
    placard->Show(0);
    EXPECT_TRUE(mini->IsVisible()) << "closing leaves the mini button";
    // A later notice folds the open placard into the mini button and gives it the new title.
    placard->Show(1);
    Campaign(4);
    EXPECT_FALSE(placard->IsVisible());
    EXPECT_TRUE(mini->IsVisible());
    EXPECT_EQ(mini->GetButton()->GetCaption(), L"端午龙舟");
    // Title 0 under kind 8: were the kind not checked, this would end the campaign and hide the
    // mini button.
    Game(81, {"u8:8", "u32:0"});
    Frames(1);
    EXPECT_TRUE(mini->IsVisible()) << "other kinds change nothing";
    Campaign(0);
    EXPECT_FALSE(mini->IsVisible());
    placard->Show(1);
    placard->Show(0);
    EXPECT_FALSE(mini->IsVisible()) << "without a campaign closing leaves nothing";

    // The mini button reopens the placard; after logout the next notice opens the placard again.
    Campaign(2);
    CHUDEventArgs click(mini->GetButton(), mini->GetButton()->GetID(), HUDEvent::Click);
    mini->GetButton()->FireEvent(HUDEvent::Click, click);
    EXPECT_TRUE(placard->IsVisible());
    EXPECT_FALSE(mini->IsVisible());
    placard->Show(0);
    // The logout sets the title back to 0 and makes the next notice a first one again, which is
    // why Campaign(5) opens the placard and not the mini button.
    Game(4);
    Frames(1);
    EXPECT_EQ(placard->GetTitle(), 0);
    EXPECT_TRUE(placard->IsFirstNotice());
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Campaign(5);
    EXPECT_TRUE(placard->IsVisible());
}

TEST_F(PlacardTest, TheCampaignPageOfTheChosenServerReachesTheBrowser) {
    Start();
    CHUDListView* servers = g_pDlgServerList->m_ui.m_pLstvList;
    g_pDlgServerList->StartFetching();
    // The server list also comes from a thread and is polled for up to 250 * 20 ms = 5 s. The
    // page's address needs a chosen row, whose id becomes its sid.
    for (int i = 0; i < 250 && servers->GetRowCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        g_pDlgServerList->PollServerListThread();
    }
    ASSERT_GT(servers->GetRowCount(), 0);
    servers->SetSelectedRow(servers->GetCell(0, 0));
    ServerListEntry chosen;
    ASSERT_TRUE(g_pDlgServerList->GetSelectedServer(chosen));
    CHUDBrowser* browser = placard->GetBrowser();
    const int count = browser->GetNavigationCount();
    Campaign(1);
    EXPECT_EQ(browser->GetNavigationCount(), count + 1);
    EXPECT_EQ(browser->GetURL(), L"http://127.0.0.1:8088/campaign.html?sid=" + std::to_wstring(chosen.id));
    EXPECT_NE(browser->GetAttachedWindow(), 0);
    placard->Show(0);
    // With the selection cleared there is no id for the address, so opening the placard again must
    // leave the count alone.
    servers->SetSelectedRow(nullptr);
    placard->Show(1);
    EXPECT_EQ(browser->GetNavigationCount(), count + 1) << "no server chosen: no page";
}

TEST_F(PlacardTest, SevenGoodsInThreeColumnsFillTwoRowsWithTheirTextsAndButtons) {
    testweb::LocalWebServer::Answer goods;
    goods.body = SevenGoods();
    // Set before Start, since the first notice opens the placard and fetches the goods at once.
    server.SetAnswer("directmall.php", goods);
    Start();
    Campaign(1);
    Settle();
    EXPECT_EQ(server.LastTarget("directmall.php").rfind("//directmall.php?gid=OperationPlacardMall&rc=", 0), 0u);
    ASSERT_EQ(placard->GetGoods().size(), 7u);
    // Only full rows are built: 7 / 3 = 2 rows make 6 panels, and goods 107 get none.
    ASSERT_EQ(placard->GetPanels().size(), 6u) << "7 goods in 3 columns: two rows";
    EXPECT_TRUE(placard->GetList()->IsVisible());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(placard->GetPanels()[i]->GetView().goodsId, placard->GetGoods()[i].goodsId);
    const CHUDListView* list = placard->GetList();
    EXPECT_EQ(placard->GetSize().height, list->GetPos().y + list->GetSize().height + 10) << "the dialog fits the list";
    EXPECT_EQ(DlgOperationPlacard::PlacardMarkup(102),
              RichMarkup_Open(1) + "<Paragraph><String color=\"0xffffffff\" fontstyle=\"10000\">活动期间购买立得双倍</String></Paragraph>" +
                  RichMarkup_Close(1));
    EXPECT_EQ(DlgOperationPlacard::PlacardMarkup(105).find("#TRUMPEXP_FMID#"), std::string::npos)
        << "an unknown formula's marker goes";
    // Goods without a text give an empty string, not an empty frame of markup.
    EXPECT_EQ(DlgOperationPlacard::PlacardMarkup(103), "");

    PnlPlacardMall* first = placard->GetPanels()[0];
    EXPECT_TRUE(first->GetView().m_pBtnTry->IsVisible());
    ASSERT_NE(g_pDlgMallView, nullptr);
    Press(first->GetView().m_pBtnTry);
    EXPECT_EQ(g_pDlgMallView->GetLastAsked(), 10001) << "the goods' preview item goes to the fitting view";
    EXPECT_FALSE(placard->GetPanels()[1]->GetView().m_pBtnTry->IsVisible());
    Press(first->GetView().m_pBtnBuy);
    ASSERT_NE(g_pMallBuyGui, nullptr);
    EXPECT_TRUE(g_pMallBuyGui->IsVisible());
    EXPECT_EQ(g_pMallBuyGui->GetOrigin(), DlgOperationPlacard::kBuyOrigin);
    EXPECT_EQ(g_pMallBuyGui->GetGoods().goodsId, 101);
    placard->Show(0);
    EXPECT_FALSE(g_pMallBuyGui->IsVisible()) << "the placard's buy dialog closes with it";

    // Message 810 works the texts out again on the same panels.
    placard->Show(1);
    // Opening fetches again, so the panels must be back before message 810 works on them.
    Settle();
    Game(810);
    Frames(1);
    EXPECT_EQ(placard->GetPanels()[2]->GetView().goodsId, 103);
}

TEST_F(PlacardTest, FewerGoodsThanColumnsBuildNoPanelAndAFailingPageIsFetchedSixTimesAtMost) {
    testweb::LocalWebServer::Answer two;
    two.body = "<query><row goods_id=\"1\" template_oid=\"10001\"/><row goods_id=\"2\" template_oid=\"20001\"/></query>";
    server.SetAnswer("directmall.php", two);
    Start();
    Campaign(1);
    Settle();
    // 2 / 3 = 0 full rows: the goods are kept but no panel is built.
    EXPECT_EQ(placard->GetGoods().size(), 2u);
    EXPECT_TRUE(placard->GetPanels().empty());

    testweb::LocalWebServer::Answer broken;
    broken.body = "<html>";
    server.SetAnswer("directmall.php", broken);
    const int before = server.Hits("directmall.php");
    // The retry count is not set back on opening. Round one makes 1 + 6 fetches and round two just
    // 1, so 8 in all.
    for (int round = 0; round < 2; ++round) {
        placard->Show(0);
        placard->Show(1);
        // Between a failed fetch and the next try IsFetching may be false, so the wait goes on
        // until the retries are used up too, or 1000 turns have passed.
        for (int i = 0; i < 1000 && (placard->IsFetching() || placard->GetRetries() < 6); ++i) {
            placard->PollGoodsThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!placard->IsFetching() && placard->GetRetries() >= 6) break;
        }
        Settle();
    }
    EXPECT_EQ(placard->GetRetries(), 6);
    EXPECT_EQ(server.Hits("directmall.php") - before, 2 + 6) << "two openings and six retries in the dialog's life";
    EXPECT_FALSE(placard->GetList()->IsVisible());
}

TEST_F(PlacardTest, TheNewestRequestWinsAndALateAnswerIsDropped) {
    testweb::LocalWebServer::Answer slow;
    slow.delayMs = 800;
    slow.body = "<query><row goods_id=\"9\" template_oid=\"10001\"/><row goods_id=\"8\" template_oid=\"10001\"/>"
                "<row goods_id=\"7\" template_oid=\"10001\"/></query>";
    server.SetAnswer("directmall.php", slow);
    Start();
    Campaign(1);
    // The first request must still be waiting, or there would be no late answer to drop.
    ASSERT_TRUE(placard->IsFetching());
    testweb::LocalWebServer::Answer fast;
    fast.body = SevenGoods();
    server.SetAnswer("directmall.php", fast);
    placard->Show(0);
    placard->Show(1);
    Settle();
    // 900 ms outlasts the 800 ms delay, so the older answer has had time to come in. The frames
    // and Settle then give it a chance to replace the goods: 3 rows beginning with 9 instead of 7
    // beginning with 101.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    Frames(2);
    Settle();
    ASSERT_EQ(placard->GetGoods().size(), 7u);
    EXPECT_EQ(placard->GetGoods()[0].goodsId, 101) << "the older answer never shows";
}

TEST_F(PlacardTest, TheMiniButtonFollowsItsDragAndGoesBackAtLogout) {
    Start();
    const HUD_POSITION home = mini->GetPos();
    CHUDResizeButton* button = mini->GetButton();
    CHUDEventArgs press(button, button->GetID(), HUDEvent::LeftPressed);
    // The press fixes the point both offsets are measured from. Added up, the two moves would give
    // -80 and 32; measured from the press, the second gives -50 and 20.
    button->FireEvent(HUDEvent::LeftPressed, press);
    button->FireResize(HUD_POSITION(-30, 12));
    EXPECT_EQ(mini->GetPos().x, home.x - 30);
    EXPECT_EQ(mini->GetPos().y, home.y + 12);
    button->FireResize(HUD_POSITION(-50, 20));
    EXPECT_EQ(mini->GetPos().x, home.x - 50) << "from the press point, not from the last move";
    Game(4);
    Frames(1);
    EXPECT_EQ(mini->GetPos().x, home.x);
    EXPECT_EQ(mini->GetPos().y, home.y);
}

} // namespace
} // namespace shelltest
