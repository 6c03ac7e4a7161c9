// Dialogs drawn by the shell's frame in the host: the frame of split style 1000, the caption centred in
// its band, a child's sprite and another child's highlight, and a second dialog covering the first.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GuiInterfaces/login/DlgServerList.h"
#include "common/PictureReferences.h"
#include "common/ShellFixture.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRenderer.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextBlock.h"

namespace shelltest {
namespace {

class DialogDrawTest : public ShellFixture {
protected:
    host::Rgba At(int x, int y) { return engine_->Framebuffer().Pixel(x, y); }
};

bool Bright(const host::Rgba& p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

TEST_F(DialogDrawTest, DialogsDrawFrameCaptionSpriteAndHighlightAndCoverEachOther) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    ASSERT_NE(screen, nullptr);

    auto* first = new CHUDDialog(nullptr, 9001, HUD_RECT(200, 150, 320, 200));
    first->Show(0); // as a layout leaves it
    ASSERT_EQ(screen->AddDialog(first), 1);
    const std::wstring caption = GetHUDString("IDS_DLG_SAMPLE_CAPTION");
    ASSERT_EQ(caption, L"系统设置");
    first->SetCaption(caption);
    auto* spriteWindow = new CHUDWindow(0, first, -1, HUD_RECT(20, 40, 48, 48));
    ASSERT_EQ(spriteWindow->SetSprite("HUD\\Sprite\\Star.spr"), 1);
    auto* marked = new CHUDWindow(0, first, -1, HUD_RECT(100, 40, 200, 80));
    marked->SetHighlight(1);
    marked->SetHighlightColor(0x8000FF00);
    first->Show(1);

    auto* second = new CHUDDialog(nullptr, 9002, HUD_RECT(420, 250, 200, 150));
    second->Show(0);
    ASSERT_EQ(screen->AddDialog(second), 1);
    second->SetCaption(caption);
    second->Show(1); // on top, focused

    // The login screen's server list behind them fills from a web fetch: the picture waits for its rows
    // (5 s at most), else it would depend on how fast the fetch came back.
    for (int i = 0; i < 250 && g_pDlgServerList &&
                    (g_pDlgServerList->IsListFetchRunning() || g_pDlgServerList->IsLevelFetchRunning());
         ++i) {
        engine_->RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    engine_->RunFrame();
    const std::string shots = std::string(ZOR_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(shots);
    ASSERT_TRUE(engine_->Framebuffer().SavePng(shots + "/dialog-caption.png"));
    ExpectPicturesMatchReferences("frame/dialog-caption", shots, {"dialog-caption.png"});

    // The frame: the "Normal" border at the first dialog's corners, the "Focus" border on the second.
    const host::Rgba corner = At(200, 150);
    EXPECT_EQ(corner.r, 200);
    EXPECT_EQ(corner.g, 160);
    EXPECT_EQ(At(200, 349).r, 200);
    EXPECT_EQ(At(420, 300).r, 250); // the second dialog's left edge lies over the first one's body

    // The caption: bright glyph pixels inside the top-middle band only, centred on the dialog.
    const HUD_RECT band = first->GetBackground().GetPieceRect(0, 1);
    EXPECT_EQ(band, HUD_RECT(12, 0, 296, 28));
    int left = 1024, right = -1, top = 768, bottom = -1;
    for (int y = 150; y < 150 + 40; ++y)
        for (int x = 200; x < 520; ++x)
            if (Bright(At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    EXPECT_GT(right - left, 30); // four characters
    EXPECT_NEAR((left + right) / 2, 360, 3);
    EXPECT_GE(top, 152);
    EXPECT_LT(bottom, 150 + 25);

    // The sprite: 24 x 24, centred in its 48 x 48 window at (220, 190).
    const host::Rgba star = At(244, 214);
    EXPECT_GT(star.r, 200);
    EXPECT_GT(star.g, 150);
    EXPECT_LT(star.b, 150);
    EXPECT_EQ(spriteWindow->GetSprite()->GetSize(), HUD_SIZE(24, 24));

    // The highlight tints the first dialog's body green, but not where the second dialog covers it.
    const host::Rgba tinted = At(360, 230);
    EXPECT_GT(tinted.g, 100);
    EXPECT_GT(tinted.g, tinted.r + 60);
    const host::Rgba covered = At(470, 262);
    EXPECT_GT(covered.b, covered.g);

    // The frame's HUD pass flushed everything and left the depth at 1.0.
    CHUDRenderer& renderer = CHUDRenderer_Instance();
    for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(renderer.GetPendingCount(layer), 0);
    EXPECT_FLOAT_EQ(renderer.GetDepth(), 1.0f);

    // "DrawFont" other than 1 hides the text (the frame and the sprite stay).
    ASSERT_EQ(Client().ExecuteConsoleLine("DrawFont 0"), engine::LT_OK);
    engine_->RunFrame();
    int bright = 0;
    for (int y = 150; y < 178; ++y)
        for (int x = 212; x < 508; ++x) bright += Bright(At(x, y)) ? 1 : 0;
    EXPECT_EQ(bright, 0);
    EXPECT_GT(At(244, 214).r, 200);
    ASSERT_EQ(Client().ExecuteConsoleLine("DrawFont 1"), engine::LT_OK);

    // Caption drags start only in the band (in the screen's coordinates).
    EXPECT_TRUE(first->HitTestCaption(HUD_POSITION(300, 160)));
    EXPECT_FALSE(first->HitTestCaption(HUD_POSITION(205, 160)));
    EXPECT_FALSE(first->HitTestCaption(HUD_POSITION(300, 185)));
}

} // namespace
} // namespace shelltest
