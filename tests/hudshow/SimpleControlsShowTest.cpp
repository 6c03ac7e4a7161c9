// The simple controls on the sample client's resources, drawn in process through the host's primitives
// and textures: a fixture dialog with every control, a menu with an open child menu, a tooltip and the
// browser's page, saved as "simple-controls.png".
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "common/LocalWebServer.h"
#include "common/PictureReferences.h"
#include "common/PictureFixture.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDArrow.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDBlank.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDCircularBar.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTicker.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDWidgetFactory.h"

namespace {

namespace fs = std::filesystem;

class SimpleControlsShow : public PictureFixture {
protected:
    SimpleControlsShow() : PictureFixture({"hudshow", {"HUD"}, "tests/hudshow/fixture"}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PictureFixture::SetUp());
#ifdef ZOR_WIDGET_MODULE
        fs::copy_file(ZOR_WIDGET_MODULE, client / "Widget.dll");
#endif
        CHUDEngineHooks hooks;
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        AddWorldScreen();
    }
    void TearDown() override {
        delete menu;
        PictureFixture::TearDown();
    }

    template <class T>
    T* Find(const char* name) {
        auto* w = dynamic_cast<T*>(dialog->FindWindowByName(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    float now = 10.0f;
    CHUDDialog* dialog = nullptr;
    CHUDMenu* menu = nullptr;
};

TEST_F(SimpleControlsShow, EveryControlAMenuATipAndTheBrowser) {
    dialog = CHUDWidgetFactory_Instance().LoadDialog("DlgSimpleControls.xml", nullptr);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(screen->AddDialog(dialog), 1);
    Find<CHUDLabel>("Caption")->SetCaption(L"简单控件");
    Find<CHUDTimerLabel>("Timer")->SetTimeFormat(L"距离活动开始：%s");
    Find<CHUDTimerLabel>("Timer")->SetTime(5400);
    auto* bar = Find<CHUDProgressBar>("Bar");
    bar->SetProgress(55);
    bar->SetCursorProgess(70);
    bar->SetCaption(L"经验 55%");
    Find<CHUDCircularBar>("Circle")->SetProgress(62);
    auto* picture = Find<CHUDPicture>("Picture");
    picture->SetEffectShader(7);
    Find<CHUDResizeButton>("Resize")->SetCaption(L"拖动调整");
    ASSERT_EQ(Find<CHUDBlank>("Blank")->SetTips(L"这里什么也不画，但有提示"), 1);
    Find<CHUDTicker>("Ticker")->SetText(L"公告：服务器将于今晚维护");
    auto* roller = Find<CHUDRoller>("Roller");
    roller->AddMessage(L"获得经验 120", 0xFFFFE080);
    roller->AddMessage(L"获得银两 35", 0xFFFFFFFF);
    roller->AddMessage(L"任务完成", 0xFF80FF80);

    // An image with a texture made here: a gradient.
    std::vector<std::uint32_t> texels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            texels[y * 64 + x] = 0xFF000000u | (static_cast<std::uint32_t>(x * 4) << 16) | (y * 4 << 8) | 0x60;
    HUDTextureDesc desc;
    desc.width = desc.height = 64;
    desc.kind = 1;
    Find<CHUDImage>("Image")->SetTexture(CHUDManager_Instance().CreateTexture(desc, texels.data()));

    // Code-built controls: scroll bars, a bit label and an arrow between the two frames.
    auto* vbar = new CHUDScrollBar(dialog, 20, HUD_RECT(300, 216, 16, 120), true);
    vbar->SetRange(0, 100, 20, 1);
    vbar->SetPos(40);
    // The horizontal bar above the roller: the roller's lines are centred in the dialog's width, under it.
    auto* hbar = new CHUDScrollBar(dialog, 21, HUD_RECT(320, 350, 360, 16), false);
    hbar->SetPos(70);
    auto* bit = new CHUDBitLabel(dialog, 22, HUD_RECT(124, 196, 160, 40));
    const CHUDBGStyle* swordIcon = CHUDRes_Instance().GetBGStyle(3001); // the sample's sword item icon
    ASSERT_NE(swordIcon, nullptr);
    bit->SetImage(swordIcon->items[0]);
    bit->SetText(L"图标与文字");
    auto* arrow = new CHUDArrow(dialog, 23, HUD_RECT());
    EXPECT_EQ(arrow->Connect(Find<CHUDWindow>("FrameA"), Find<CHUDWindow>("FrameB")), 1);

    // The browser's page ("http://127.0.0.1/notice/今日公告.html" in the layout) from a local web server.
    testweb::LocalWebServer web(std::string(ZOR_SOURCE_DIR) + "/sample/web");
    ASSERT_TRUE(web.Ready());
    testweb::LocalWebServer::Answer page;
    page.body = "<h2>今日公告</h2><p>服务器将于今晚 23:00 维护一小时，维护期间无法登录。</p>"
                "<ul><li>维护后开放新副本。</li><li>修正了部分已知问题。</li></ul>";
    web.SetAnswer("notice/%E4%BB%8A%E6%97%A5%E5%85%AC%E5%91%8A.html", page);
    setenv("ZOR_WIDGET_ALIAS", ("http://127.0.0.1/=" + web.Root()).c_str(), 1);
    auto* browser = Find<CHUDBrowser>("Browser");
    ASSERT_EQ(browser->Create(1), 1);
#ifdef ZOR_WIDGET_MODULE
    EXPECT_TRUE(browser->HasContent());
#endif
    browser->SetURL(browser->GetURL()); // the layout's address, now that there is content
    for (int i = 0; i < 2000 && browser->IsLoading(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    unsetenv("ZOR_WIDGET_ALIAS");

    // A menu with its child open, and the cursor on the child's first item, whose tooltip shows.
    menu = CHUDWidgetFactory_Instance().LoadMenu("MenuSimpleControls.xml");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->PopupAt(HUD_POSITION(560, 250), nullptr), 1);
    CHUDMenuItem* item = menu->GetItem(1);
    const HUD_POSITION itemAt = menu->GetPos() + menu->GetItemPos(item) + HUD_POSITION(10, 6);
    HUDOnMouseMove(itemAt.x, itemAt.y);
    CHUDMenu* child = item->GetChildMenu();
    ASSERT_TRUE(screen->IsPopup(child));
    const HUD_POSITION childAt = child->GetPos() + child->GetItemPos(child->GetItem(0)) + HUD_POSITION(20, 6);
    HUDOnMouseMove(childAt.x, childAt.y);
    ASSERT_TRUE(screen->IsPopup(child)); // moving into the child keeps it open
    ASSERT_EQ(child->GetHoveredItem(), child->GetItem(0));

    browser->UpdateFrame(); // the frame's update takes the page's picture
    engine->Framebuffer().Clear(host::Rgba{28, 36, 52, 255}, true, true);
    CHUDInput_Instance().Render();
    ASSERT_TRUE(engine->SaveScreenshot("simple-controls.png"));
    EXPECT_TRUE(fs::exists(out / "simple-controls.png"));
    ExpectPicturesMatchReferences("hudshow/simple-controls", out.string(), {"simple-controls.png"});

    // No control lies over the roller's rows, which span the dialog's width.
    EXPECT_LE(hbar->GetScreenPos().y + hbar->GetSize().height, roller->GetScreenPos().y);
    // The pending segment after the fill (55 to 75 of 100) reads as a faint amber: more of the fill to come,
    // not a grey box that looks like the end of the bar's track.
    const HUD_POSITION barAt = bar->GetScreenPos();
    const int inner = bar->GetSize().width - 8; // the track inside the frame's 4-pixel sides
    const host::Rgba pending = engine->Framebuffer().Pixel(barAt.x + 4 + inner * 65 / 100, barAt.y + 6);
    EXPECT_GE(pending.r, 100);
    EXPECT_GE(pending.r - pending.b, 40);

    // The picture's one quad went through its effect shader; the host drew it plainly.
    EXPECT_EQ(engine->Interfaces().drawPrim.effectSubmissions, std::vector<std::int32_t>{7});
#ifdef ZOR_WIDGET_MODULE
    EXPECT_EQ(browser->GetPageText(), L"今日公告\n服务器将于今晚 23:00 维护一小时，维护期间无法登录。\n维护后开放新副本。\n"
                                      L"修正了部分已知问题。");
    // The page's frame colour (0x6D5A3C) at the browser's top-left corner.
    const HUD_POSITION b = browser->GetScreenPos();
    const host::Rgba corner = engine->Framebuffer().Pixel(b.x, b.y);
    EXPECT_EQ(corner.r, 0x6D);
    EXPECT_EQ(corner.g, 0x5A);
    EXPECT_EQ(corner.b, 0x3C);
#endif
}

} // namespace
