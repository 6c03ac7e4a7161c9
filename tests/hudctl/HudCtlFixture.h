// A client folder with the HUD resources and the layout fixtures, one world screen on a 1024 x 768
// HUD, the script host open, and helpers to run Lua text and write layout files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "common/TempFolder.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMemoryTextureDevice.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDTextureService.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/PathResolver.h"

// Gives a test suite one temporary client folder and gives each test a new 1024 x 768 world
// screen. The suite setup copies the fixture files, points the path resolver at the copy and only
// then loads the resources by their HUD path. Before each test the manager is initialised, the
// script host opened and the screen registered. The helpers work on that shared state: layouts are
// written into the copy, loaded onto the screen and checked through Lua globals. Folder and
// singletons outlive a single test, so files and globals left by one test can be seen by the next.
class HudCtlFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp_ = std::make_unique<TempFolder>();
        folder_ = temp_->Path();
        ASSERT_FALSE(folder_.empty());
        // The tests write layouts of their own, so they work on a copy and leave the source tree
        // as it is.
        std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/tests/hudctl/fixture", folder_,
                              std::filesystem::copy_options::recursive);
        platform::PathResolver::Instance().SetClientFolder(folder_);
        // The service is given the address of a static member, which stays valid between suites.
        HUDTextureService::SetDevice(&device_);
        ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml")) << folder_;
        ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
    }
    static void TearDownTestSuite() {
        temp_.reset();
    }

    void SetUp() override {
        // Every frame the HUD would not walk is walked and compared with the last one.
        CHUDChangeStamp::SetVerify(true);
        CHUDChangeStamp::ResetMissedMarks();
        CHUDManager_Instance().Init(1024, 768, "");
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        CHUDScriptHost_Instance().Open();
        screen = new CHUDDesktop(2, "ScreenWorld");
        ASSERT_EQ(CHUDInput_Instance().AddScreen(screen), 1);
    }
    void TearDown() override {
        // Checked before the screens go, so a missed mark anywhere in the test fails that test.
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0)
            << "HUD frame changed without a change mark: " << CHUDChangeStamp::GetLastMiss();
        CHUDInput_Instance().DeleteScreens();
        // Default hooks replace whatever a test installed, so none of them reach the next test.
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
    }

    static lua_State* L() { return CHUDScriptHost_Instance().GetState(); }

    // Runs Lua text in the main state; the error text, empty on success.
    static std::string Run(const std::string& code) {
        lua_State* l = L();
        const int top = lua_gettop(l);
        std::string error;
        // A load error skips the call; either way the error value is on top of the stack.
        if (luaL_loadstring(l, code.c_str()) != 0 || lua_pcall(l, 0, 0, 0) != 0) {
            const char* text = lua_tostring(l, -1);
            // An error value that is no string gives null here; "?" keeps such a failure from
            // looking like success.
            error = text ? text : "?";
            if (error.empty()) error = "?";
        }
        lua_settop(l, top);
        return error;
    }
    static double Number(const char* global) {
        // Lua converts nil and non-numeric values to 0, so an expected 0 also matches a global
        // that was never set.
        lua_getglobal(L(), global);
        const double v = lua_tonumber(L(), -1);
        lua_pop(L(), 1);
        return v;
    }
    static std::string Text(const std::string& expression) {
        // tostring makes the text "nil" of an unset value, which lets tests compare against "nil".
        Run("__text = tostring(" + expression + ")");
        lua_getglobal(L(), "__text");
        const char* t = lua_tostring(L(), -1);
        std::string out = t ? t : "";
        lua_pop(L(), 1);
        return out;
    }

    static void WriteHUDFile(const std::string& name, const std::string& text) {
        // Binary mode keeps line ends as given, and the temporary stream is closed at the end of
        // the statement, before any load.
        std::ofstream(folder_ + "/HUD/" + name, std::ios::binary) << text;
    }

    // A layout element with the common properties filled in.
    static std::string Element(const std::string& tag, int id, const std::string& name, const std::string& inner = "") {
        return "<" + tag + " id=\"" + std::to_string(id) + "\" name=\"" + name +
               "\"><Rect x=\"0\" y=\"0\" width=\"50\" height=\"20\"/>"
               "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/>" +
               inner + "</" + tag + ">";
    }
    static std::string DialogFile(const std::string& name, const std::string& children, const std::string& inner = "") {
        return "<HUDDialog id=\"-1\" name=\"" + name +
               "\"><Rect x=\"0\" y=\"0\" width=\"300\" height=\"200\"/>"
               "<Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/>" +
               inner + "<Children>" + children + "</Children></HUDDialog>";
    }

    // Loads a dialog layout file onto the screen; null when the load fails.
    CHUDDialog* Load(const char* file) {
        auto* dialog = new CHUDDialog(nullptr, -1, HUD_RECT());
        // The dialog reaches the screen only after a successful load; until then it belongs to
        // this method.
        if (!CHUDWidgetFactory_Instance().LoadUi(dialog, file)) {
            delete dialog;
            return nullptr;
        }
        EXPECT_EQ(screen->AddDialog(dialog), 1);
        return dialog;
    }

    CHUDDesktop* screen = nullptr;
    static inline std::unique_ptr<TempFolder> temp_;
    static inline std::string folder_;
    static inline HUDMemoryTextureDevice device_;
};
