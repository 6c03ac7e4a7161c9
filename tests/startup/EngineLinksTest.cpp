// What the libraries of the module reach through the engine once the shell has started: attribute files
// from the engine's resource tree, HUD textures from its texture interface, the HUD manager's frames,
// console and time, and the main window.
#include <filesystem>

#include "common/ShellFixture.h"
#include "host/HostWindow.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDManager.h"
#include "scene/CSoundAttributeMgr.h"
#include "services/attributes/ButeEngineAccess.h"

namespace shelltest {
namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using EngineLinksTest = ShellFixture;

TEST_F(EngineLinksTest, AttributeFilesAreReadFromTheEngineResourceTree) {
    const struct {
        const char* name;
        const char* removed;     // file of the client folder taken away first, or null
        const char* stopMessage; // the engine's stop message, "" when it runs on
    } cases[] = {
        {"all files", nullptr, ""},
        {"surface types missing", "Attributes/Surface.txt",
         "ERROR CGameButeMgr couldn't open file Attributes\\Surface.txt!"},
        {"sound sets missing", "Attributes/SoundButes.txt",
         "ERROR CGameButeMgr couldn't open file Attributes//SoundButes.txt!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removed) std::filesystem::remove(client_ + "/" + c.removed);
        Attach();
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        const auto& opened = Client().openedResources;
        const std::vector<std::string> expected = {"Attributes\\Surface.txt", "Attributes//SoundButes.txt",
                                                   "Attributes\\ClientSnd.txt"};
        const auto first = std::find(opened.begin(), opened.end(), expected[0]);
        ASSERT_GE(std::distance(first, opened.end()), 3);
        EXPECT_EQ(std::vector<std::string>(first, first + 3), expected);
        EXPECT_EQ(engine_->StopMessage(), c.stopMessage);
        EXPECT_EQ(engine_->QuitRequested(), c.stopMessage[0] != '\0');
        if (!c.removed) {
            ASSERT_NE(CSoundAttributeMgr::Instance(), nullptr);
            EXPECT_EQ(CSoundAttributeMgr::Instance()->GetSetCount(), 2);
        }
        EXPECT_NE(GetButeEngineAccess(), nullptr);
        engine_->Shutdown();
        EXPECT_EQ(GetButeEngineAccess(), nullptr); // gone before the client interface
        TearDown();
        MakeClientFolder();
    }
}

TEST_F(EngineLinksTest, GlyphPagesLiveInTheEngineUntilTheHudIsGone) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CHUDFont* font = CHUDRes_Instance().GetFontFace(kFontFile, 14, false, false, 0);
    ASSERT_NE(font, nullptr);
    const std::size_t before = engine_->Textures().Count();
    ASSERT_NE(font->GetGlyph(L'A'), nullptr);
    ASSERT_EQ(font->GetPageCount(), 1);
    const auto page = font->GetPages()[0];
    EXPECT_EQ(engine_->Textures().Count(), before + 1); // the page: glyphs above, their outlines below
    const auto* texture = engine_->Textures().Get(page);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, std::uint32_t(CHUDFont::kPageSize));
    EXPECT_EQ(texture->height, std::uint32_t(CHUDFont::kPageHeight));
    font->ReleaseGlyph(L'A');

    // The shell's shut-down keeps the HUD's textures; the module's tear-down gives them back.
    engine_->Shutdown();
    EXPECT_NE(engine_->Textures().Get(page), nullptr);
    shell::ModuleGlobals::Term();
    EXPECT_EQ(engine_->Textures().Get(page), nullptr);
    EXPECT_EQ(font->GetPageCount(), 0);
    // The pages of the fonts laid out at start-up (tooltips) go with them.
    EXPECT_LE(engine_->Textures().Count(), before);
    engine_.reset();
}

TEST_F(EngineLinksTest, HudManagerRunsNestedFramesAndPrintsThroughTheEngine) {
    Attach();
    static_cast<host::HostWindow&>(engine_->Window()).foreground = false;
    ASSERT_EQ(engine_->Start(), engine::LT_OK);
    EXPECT_TRUE(static_cast<host::HostWindow&>(engine_->Window()).foreground);

    CHUDManager& hud = CHUDManager_Instance();
    EXPECT_TRUE(hud.HasIMEContext());
    EXPECT_FALSE(hud.IsIMEEnabled());

    const std::uint64_t frames = engine_->FrameCount();
    EXPECT_EQ(hud.RunFrame(), 1);
    EXPECT_EQ(engine_->FrameCount(), frames + 1);
    engine_->StepClock(1500);
    EXPECT_FLOAT_EQ(hud.GetTime(), Client().GetEngineTime());
    hud.DebugPrintf("HUD line %d", 7);
    EXPECT_TRUE(Logged("HUD line 7"));

    engine_->RequestQuit("");
    EXPECT_EQ(hud.RunFrame(), 0);

    // After the shut-down the HUD asks the engine nothing.
    engine_->Shutdown();
    const std::uint64_t last = engine_->FrameCount();
    EXPECT_EQ(hud.RunFrame(), 0);
    EXPECT_EQ(engine_->FrameCount(), last);
}

} // namespace
} // namespace shelltest
