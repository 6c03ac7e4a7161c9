// One HUD for a test: a scratch client folder the path resolver points at, HUD textures on an in-memory
// device, a 1024 x 768 HUD manager whose engine hooks read the `held` keys, run the `script` frames and count
// posted quits, and an empty clipboard. Screens added with AddScreen are deleted at the end.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "common/TempFolder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/CHUDTextureRegistry.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDTextureService.h"
#include "platform/Clipboard.h"
#include "platform/PathResolver.h"

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousFolder_ = platform::PathResolver::Instance().ClientFolder();
        platform::PathResolver::Instance().SetClientFolder(folder_.Path());
        HUDTextureService::SetDevice(&device_);
        CHUDTextureRegistry_Instance().Reset();
        CHUDManager_Instance().Init(1024, 768, "");
        // Styles and fonts kept from an earlier test of the process take their textures from this test's device.
        if (CHUDRes_Instance().IsInitialised()) CHUDRes_Instance().AttachTextures();
        CHUDEngineHooks hooks;
        hooks.isQuitRequested = [this] { return NextFrame(); };
        hooks.isKeyDown = [this](int key) { return key >= 0 && key < 256 && held[key]; };
        hooks.postQuit = [this] { ++quitsPosted; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        platform::Clipboard::Instance().Empty();
        // Every frame the HUD would not walk is walked and compared with the last one.
        CHUDChangeStamp::SetVerify(true);
        CHUDChangeStamp::ResetMissedMarks();
    }

    void TearDown() override {
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0)
            << "HUD frame changed without a change mark: " << CHUDChangeStamp::GetLastMiss();
        CHUDInput_Instance().DeleteScreens();
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
        CHUDManager_Instance().AttachDrawPrim(nullptr);
        CHUDManager_Instance().SetDrawTexture(0);
        for (int i = 0; i < kHUDKeyCount; ++i) HUDSwallowInput(i, 0, 0);
        platform::Clipboard::Instance().Empty();
        // The glyph pages and style textures go with this test's device: a handle kept for the next test
        // would name another texture of its device.
        if (CHUDRes_Instance().IsInitialised()) {
            CHUDRes_Instance().ReleaseFontPages();
            CHUDRes_Instance().DetachTextures();
        }
        CHUDTextureRegistry_Instance().Reset();
        HUDTextureService::SetDevice(nullptr);
        platform::PathResolver::Instance().SetClientFolder(previousFolder_);
    }

    // Registers a screen with the input front end.
    CHUDDesktop* AddScreen(int id = 2, const std::string& name = "ScreenWorld") {
        auto* screen = new CHUDDesktop(id, name.c_str());
        EXPECT_EQ(CHUDInput_Instance().AddScreen(screen), 1);
        return screen;
    }

    // Runs the next scripted frame (answer 0: go on). With no step left, or an empty step, the engine
    // reports a quit (answer 1), so no loop can hang.
    int NextFrame() {
        ++frames;
        if (script.empty()) return 1;
        std::function<void()> step = std::move(script.front());
        script.pop_front();
        if (!step) return 1;
        step();
        return 0;
    }

    std::string PathOf(const std::string& relative) const { return folder_.File(relative); }
    void WriteFile(const std::string& relative, const std::string& bytes) const { folder_.Write(relative, bytes); }
    std::string ReadFile(const std::string& relative) const { return folder_.Read(relative); }

    // Copies the HUD resource tree tests/hudres/fixture into the client folder; the textures its styles
    // name get their sizes on the memory device.
    void CopyFixture() {
        std::filesystem::copy(
            std::string(ZOR_SOURCE_DIR) + "/tests/hudres/fixture", folder_.Path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        device_.SetFileSize("Tex\\Common.tga", 128, 64);
        device_.SetFileSize("Tex\\Frame.tga", 64, 64);
        device_.SetFileSize("Tex\\Big0.tga", 1024, 512);
        device_.SetFileSize("Tex\\Big1.tga", 256, 256);
    }

    TempFolder folder_;
    std::string previousFolder_;
    HUDMemoryTextureDevice device_;
    std::deque<std::function<void()>> script;
    bool held[256] = {};
    int frames = 0;
    int quitsPosted = 0;
};
