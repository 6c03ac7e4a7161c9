// A HUD with the rich-text resources (fonts 10000, 1008, 1013, the quality colours, split styles 10000 and
// 1010, the item-link format and the time units) and the data templates of tests/richtext/fixture, one world
// screen and a controllable engine clock.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "datalayer/FolderDataHost.h"
#include "datalayer/GameData.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDScriptThread.h"

// Records the script functions a window calls.
class RecordingScriptThread : public IHUDScriptThread {
public:
    explicit RecordingScriptThread(std::vector<std::string>* calls) : calls_(calls) {}
    int CallFunction(const std::string& name, const std::vector<HUDScriptArg>&) override {
        calls_->push_back(name);
        return 1;
    }
    int SetGlobalObject(void*, const char*, const char*) override { return 1; }
    int RunFile(const char*) override { return 1; }

private:
    std::vector<std::string>* calls_;
};

class RichTextFixture : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CopyFixture();
        std::filesystem::copy(
            std::string(ZOR_SOURCE_DIR) + "/tests/richtext/fixture", PathOf(""),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        if (!CHUDRes_Instance().IsInitialised()) {
            ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
            ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        }
        CHUDEngineHooks hooks;
        hooks.isQuitRequested = [this] { return NextFrame(); };
        hooks.isKeyDown = [this](int key) { return key >= 0 && key < 256 && held[key]; };
        hooks.engineTime = [this] { return now; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(PathOf("")));
    }
    void TearDown() override {
        FreeDataTemplate();
        HudFixture::TearDown();
    }

    // Holds or lets go of a key for the HUD (16 Shift, 17 Ctrl).
    void Hold(int key, bool on) {
        held[key] = on;
        if (on)
            HUDOnKeyDown(key, 1);
        else
            HUDOnKeyUp(key, 0);
    }

    static std::string Doc(const std::string& paragraphs) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Content>" + paragraphs + "</Content>";
    }

    float now = 100.0f;
};
