// The browser content module's pages: the page reader (PageText) on a table of pages, and the module
// itself fetching from a local web server: a page that comes, one that cannot be fetched, the sample
// layouts' site served from elsewhere, an address left while its page is on its way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "HudCtlFixture.h"
#include "common/LocalWebServer.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDDialog.h"
#include "modules/widget/PageText.h"
#include "platform/Encoding.h"

namespace {

// The blocks as one text: "H:" a heading, "L:" a list item, "P:" a paragraph, one block a line ("|").
std::wstring Blocks(const std::string& html) {
    std::wstring out;
    for (const PageText::Block& block : PageText::Read(html)) {
        if (!out.empty()) out += L'|';
        out += block.kind == PageText::Block::kHeading ? L"H:" : block.kind == PageText::Block::kListItem ? L"L:" : L"P:";
        out += block.text;
    }
    return out;
}

TEST(PageText, ReadsTheTextAPersonSees) {
    struct Case {
        const char* what;
        std::string html;
        std::wstring blocks;
    };
    const std::vector<Case> cases = {
        {"blocks", "<h1>开服庆典</h1><p>活动时间</p><ul><li>一</li><li>二</ul><div>尾</div>",
         L"H:开服庆典|P:活动时间|L:一|L:二|P:尾"},
        {"the head, scripts and styles show nothing",
         "<html><head><title>标题</title><style>p{color:red}</style><script>document.write('<p>x</p>')</script>"
         "</head><body><SCRIPT type=x>if (a</b) {}</SCRIPT ><p>正文</p></body></html>",
         L"P:正文"},
        {"comments and declarations", "<!DOCTYPE html><!-- <p>不</p> --><?xml x?><p>是</p>", L"P:是"},
        {"white space collapses, a line end between wide characters joins them",
         "<p>  各位\n  少侠：\n welcome\tto   the   game  </p>", L"P:各位少侠： welcome to the game"},
        {"line breaks, two in a row at most", "<p>一<br>二<br/><br><br><br>三<br></p>", L"P:一\n二\n\n三"},
        {"pre keeps its lines", "<pre>a  b\n c\n</pre>", L"P:a  b\n c"},
        {"character references",
         "<p>&lt;a&gt; &amp; &quot;q&quot; &#20013;&#x6587; &ldquo;引&rdquo;&hellip; &amp x&nbsp;&nbsp;y &bogus; &#;</p>",
         L"P:<a> & \"q\" 中文 “引”… & x  y &bogus; &#;"},
        {"references that name no character", "<p>&#0;&#xD800;&#99999999999;&#x110000;</p>",
         L"P:\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"attributes may hold '>'", "<p title=\"a>b\" data-x='<p>'>值</p>", L"P:值"},
        {"a stray '<' is text", "<p>1 < 2 <3 </ p></p>", L"P:1 < 2 <3"},
        {"a tag left open ends the page", "<p>开头</p><p>更多 <b class=\"x", L"P:开头|P:更多"},
        {"a skipped element left open ends the page", "<p>前</p><script>var a = '<p>后</p>'", L"P:前"},
        {"table cells apart", "<table><tr><td>名称</td><td>数量</td></tr><tr><td>a</td><td>1</td></tr></table>",
         L"P:名称 数量|P:a 1"},
        {"bytes that are no UTF-8", "<p>\xe4\xb8\xad\xff\xc0\x80\xed\xa0\x80\xe6\x96\x87</p>",
         L"P:中\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD文"},
        {"control characters draw nothing", std::string("<p>a\x01\x7f" "b\0c</p>", 13), L"P:abc"},
        {"nothing to read", "", L""},
        {"plain text", "just text", L"P:just text"},
    };
    for (const Case& c : cases) EXPECT_EQ(Blocks(c.html), c.blocks) << c.what;
}

TEST(PageText, KeepsWithinItsLimits) {
    std::string many;
    for (std::size_t i = 0; i < PageText::kMaxBlocks + 50; ++i) many += "<p>x</p>";
    EXPECT_EQ(PageText::Read(many).size(), PageText::kMaxBlocks);
    const std::vector<PageText::Block> long_ = PageText::Read("<p>" + std::string(PageText::kMaxBlockChars * 2, 'a'));
    ASSERT_EQ(long_.size(), 1u);
    EXPECT_EQ(long_[0].text.size(), PageText::kMaxBlockChars);
    // Past kMaxBytes the page is not read.
    const std::vector<PageText::Block> big =
        PageText::Read("<p>a</p>" + std::string(PageText::kMaxBytes, ' ') + "<p>after the limit</p>");
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].text, L"a");
}

// A page dropped while it is read (its browser released, another address asked) is read no further: the
// reader asks along the way, stops at the first "dropped" and says it stopped; a page still wanted reads
// as it would unasked.
TEST(PageText, StopsReadingOnceThePageIsDropped) {
    std::string html = "<p>first</p>";
    while (html.size() < PageText::kMaxBytes - 64) html += "<span><b><i>x</i></b></span><a href='#'>y</a> ";
    html += "<p>last</p>";
    const std::vector<PageText::Block> whole = PageText::Read(html);
    ASSERT_GT(whole.size(), 2u);
    ASSERT_EQ(whole.back().text, L"last");

    std::size_t asks = 0;
    const PageText::Reading wanted = PageText::Read(html, [&asks] {
        ++asks;
        return false;
    });
    EXPECT_FALSE(wanted.stopped);
    ASSERT_EQ(wanted.blocks.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) EXPECT_EQ(wanted.blocks[i].text, whole[i].text) << i;
    ASSERT_GT(asks, 4u) << "asked along the way, not only at the start";

    // Dropped before anything is read, midway (the decoding), and near the end (the tags): no ask after the
    // one that said so, and nothing read past it.
    for (const std::size_t dropAt : {std::size_t(1), asks / 2, asks - 1}) {
        std::size_t asked = 0;
        const PageText::Reading dropped = PageText::Read(html, [&asked, dropAt] { return ++asked >= dropAt; });
        EXPECT_TRUE(dropped.stopped) << dropAt;
        EXPECT_EQ(asked, dropAt);
        EXPECT_LT(dropped.blocks.size(), whole.size()) << dropAt;
        for (const PageText::Block& block : dropped.blocks) EXPECT_NE(block.text, L"last") << dropAt;
    }
}

#ifdef ZOR_WIDGET_MODULE

class BrowserPageTest : public HudCtlFixture {
protected:
    void SetUp() override {
        HudCtlFixture::SetUp();
        CHUDInput_Instance().SetActiveScreen(2);
        dialog = new CHUDDialog(nullptr, 1, HUD_RECT(0, 0, 600, 400));
        ASSERT_EQ(screen->AddDialog(dialog), 1);
        CHUDBrowser::SetModulePath(ZOR_WIDGET_MODULE);
        unsetenv("ZOR_WIDGET_ALIAS");
    }
    void TearDown() override {
        CHUDBrowser::SetModulePath("");
        unsetenv("ZOR_WIDGET_ALIAS");
        HudCtlFixture::TearDown();
    }

    CHUDBrowser* NewBrowser(int width = 300, int height = 160) {
        auto* browser = new CHUDBrowser(dialog, ++ids, HUD_RECT(10, 10, width, height));
        EXPECT_EQ(browser->Create(1), 1);
        EXPECT_TRUE(browser->HasContent());
        return browser;
    }
    // Until the page has come (at most 20 s), then the frame's update.
    static bool WaitForPage(CHUDBrowser* browser) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (browser->IsLoading() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !browser->IsLoading() && browser->UpdateFrame();
    }

    CHUDDialog* dialog = nullptr;
    int ids = 10;
};

TEST_F(BrowserPageTest, ShowsTheServedPageAndANoticeForOneThatCannotBeFetched) {
    testweb::LocalWebServer web(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    ASSERT_TRUE(web.Ready());
    testweb::LocalWebServer::Answer page;
    page.body = "<html><head><title>不显示</title></head><body><h2>今日公告</h2><p>本服将于今晚维护。<br>"
                "敬请谅解。</p><script>alert(1)</script></body></html>";
    web.SetAnswer("notice.html", page);
    testweb::LocalWebServer::Answer missing;
    missing.status = 404;
    missing.body = "<p>not here</p>";
    web.SetAnswer("gone.html", missing);
    // A port of 127.0.0.1 that nothing listens on: one whose server was made and is gone.
    std::string closedRoot;
    {
        testweb::LocalWebServer gone(std::string(ZOR_SOURCE_DIR) + "/sample/web");
        closedRoot = gone.Root();
    }

    struct Case {
        std::wstring address;
        std::wstring text;
    };
    const std::wstring root = platform::Utf8ToWide(web.Root());
    const std::vector<Case> cases = {
        {root + L"notice.html", L"今日公告\n本服将于今晚维护。\n敬请谅解。"},
        // The notice names the address and why: the answer's status, the transfer's failure.
        {root + L"gone.html", L"无法打开此页\n" + root + L"gone.html\nHTTP status 404"},
        {platform::Utf8ToWide(closedRoot) + L"page.html",
         L"无法打开此页\n" + platform::Utf8ToWide(closedRoot) + L"page.html\nCouldn't connect to server"},
        {L"ftp://127.0.0.1/page.html", L"无法打开此页\nftp://127.0.0.1/page.html\nUnsupported protocol"},
    };
    for (const Case& c : cases) {
        CHUDBrowser* browser = NewBrowser();
        browser->SetURL(c.address);
        ASSERT_TRUE(WaitForPage(browser)) << platform::WideToUtf8(c.address);
        EXPECT_EQ(browser->GetPageText(), c.text) << platform::WideToUtf8(c.address);
        EXPECT_NE(browser->GetTexture(), 0u);
        browser->Destroy();
    }
    EXPECT_EQ(web.LastTarget("notice.html"), "/notice.html");
}

TEST_F(BrowserPageTest, TheSampleSiteComesFromTheAliasAndALongPageIsCutAtTheBottom) {
    testweb::LocalWebServer web(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    ASSERT_TRUE(web.Ready());
    setenv("ZOR_WIDGET_ALIAS", ("http://other.invalid/=http://127.0.0.1:1/ http://127.0.0.1:8088/=" + web.Root()).c_str(), 1);
    CHUDBrowser* browser = NewBrowser(560, 250);
    browser->SetURL(L"http://127.0.0.1:8088/campaign.html?sid=7");
    ASSERT_TRUE(WaitForPage(browser));
    EXPECT_EQ(web.LastTarget("campaign.html"), "/campaign.html?sid=7");
    const std::wstring text = browser->GetPageText();
    EXPECT_EQ(text.rfind(L"开服七日庆典 · 火热进行中\n", 0), 0u) << platform::WideToUtf8(text);
    EXPECT_NE(text.find(L"每日登录即可领取“庆典礼包”一份"), std::wstring::npos) << platform::WideToUtf8(text);
    EXPECT_EQ(browser->GetURL(), L"http://127.0.0.1:8088/campaign.html?sid=7") << "the control keeps its address";

    // In a low control only the lines that fit are drawn, and only those are its text.
    CHUDBrowser* low = NewBrowser(200, 60);
    low->SetURL(L"http://127.0.0.1:8088/campaign.html");
    ASSERT_TRUE(WaitForPage(low));
    const std::wstring cut = low->GetPageText();
    EXPECT_FALSE(cut.empty());
    EXPECT_LT(cut.size(), text.size() / 3) << platform::WideToUtf8(cut);
    EXPECT_EQ(text.rfind(cut.substr(0, 4), 0), 0u);
}

TEST_F(BrowserPageTest, AnAddressLeftWhileItsPageComesNeverShows) {
    testweb::LocalWebServer slow(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    testweb::LocalWebServer quick(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    ASSERT_TRUE(slow.Ready() && quick.Ready());
    testweb::LocalWebServer::Answer late;
    late.body = "<p>迟到的页面</p>";
    late.delayMs = 1500;
    slow.SetAnswer("late.html", late);
    testweb::LocalWebServer::Answer now;
    now.body = "<p>现在的页面</p>";
    quick.SetAnswer("now.html", now);

    CHUDBrowser* browser = NewBrowser();
    browser->SetURL(platform::Utf8ToWide(slow.Root() + "late.html"));
    EXPECT_TRUE(browser->UpdateFrame()) << "the plain page while it loads";
    EXPECT_TRUE(browser->IsLoading());
    EXPECT_EQ(browser->GetPageText(), L"");
    browser->SetURL(platform::Utf8ToWide(quick.Root() + "now.html"));
    ASSERT_TRUE(WaitForPage(browser));
    EXPECT_EQ(browser->GetPageText(), L"现在的页面");
    std::this_thread::sleep_for(std::chrono::milliseconds(1700)); // the late page's answer would be in now
    EXPECT_FALSE(browser->UpdateFrame());
    EXPECT_EQ(browser->GetPageText(), L"现在的页面");

    // Destroyed while a page is on its way: the fetch ends with it.
    browser->SetURL(platform::Utf8ToWide(slow.Root() + "late.html"));
    EXPECT_TRUE(browser->IsLoading());
    EXPECT_EQ(CHUDBrowser::LoadingCount(), 1);
    browser->Destroy();
    EXPECT_EQ(CHUDBrowser::LoadingCount(), 0);
}

#endif

} // namespace
