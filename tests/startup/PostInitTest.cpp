#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "common/ShellFixture.h"
#include "datalayer/GameData.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "GuiInterfaces/npc/NpcTalkManager.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/guides/LearnerGuiProxy.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDebugLog.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDTextureService.h"
#include "shell/DataLayer.h"

namespace shelltest {
namespace {

class PostInitTest : public ShellFixture {
protected:
    // The copied client folder may hold the HUD log of an earlier run.
    void ForgetOldHUDLog() { std::filesystem::remove(client_ + "/HudDebugMsg.log"); }
};

int ActiveScreenId() {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen ? screen->GetScreenId() : 0;
}

// Should the script state outlive a start in this process, the marker is cleared first.
void ClearLayoutMarker() {
    lua_State* state = CHUDScriptHost_Instance().GetState();
    if (!state) return;
    lua_pushnil(state);
    lua_setglobal(state, "LayoutLoaded");
}

bool LayoutMarkerSet() {
    lua_State* state = CHUDScriptHost_Instance().GetState();
    if (!state) return false;
    lua_getglobal(state, "LayoutLoaded");
    const bool set = lua_toboolean(state, -1) != 0;
    lua_pop(state, 1);
    return set;
}

std::string HUDLogText() {
    std::ifstream in(HUDDebugLogPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool SubscribedAnyList(std::uint32_t messageId, const void* target) {
    const DataLayer& bus = DataLayer_Instance();
    return bus.IsSubscribed(DataLayer::List::Active, messageId, target) ||
           bus.IsSubscribed(DataLayer::List::PendingAdd, messageId, target);
}

TEST_F(PostInitTest, FirstScreenIsTheLoginScreenWithTheServerListInTheFrontEndView) {
    const struct {
        const char* name;
        const char* connect; // "0": play without a server, straight into the world (view mode 1)
        bool serverList;
        int screen;
    } cases[] = {
        {"front end, server list exists", "1", true, 1},
        {"offline play", "0", true, 2},
        // A login screen without its server list never passes for the world: no screen (the empty one).
        {"front end, no server list", "1", false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.serverList) std::filesystem::remove(client_ + "/HUD/DlgServerList.xml");
        Attach();
        engine_->Console().Set("connect_to_server", c.connect);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        EXPECT_EQ(ActiveScreenId(), c.screen);
        ASSERT_EQ(g_pDlgServerList != nullptr, c.serverList);
        if (g_pDlgServerList) {
            const bool login = c.screen == 1;
            EXPECT_EQ(g_pDlgServerList->IsVisible(), login);
            EXPECT_EQ(g_pDlgServerList->IsListFetchRunning(), login) << "the list is fetched for the front end only";
        }
        TearDown();
        MakeClientFolder();
    }
}

TEST_F(PostInitTest, StartsTheFeatureManagersAndRunsLayoutLua) {
    ForgetOldHUDLog();
    ClearLayoutMarker();
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);

    EXPECT_TRUE(ChatManager::Instance().IsInitialised());
    EXPECT_TRUE(MapManager::Instance().IsRegistered());
    EXPECT_TRUE(LearnerGuiProxy_Instance().IsInitialised());
    EXPECT_TRUE(DlgTransportBee::IsStarted());
    for (std::uint32_t id : {3u, 4u, 190u, 191u}) EXPECT_TRUE(SubscribedAnyList(id, &InviteManager_Instance())) << id;
    for (std::uint32_t id : {48u, 49u}) EXPECT_TRUE(SubscribedAnyList(id, &NpcTalkManager_Instance())) << id;

    EXPECT_TRUE(LayoutMarkerSet());
    EXPECT_EQ(HUDLogText().find("Layout.lua"), std::string::npos) << HUDLogText();
}

// The module's end forgets the account's profiles: a module started again in the same process (the tests, a
// host that reloads it) begins with none loaded, not with the last account's settings.
TEST_F(PostInitTest, AModuleStartedAgainHasNoAccountProfileLoaded) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    ASSERT_TRUE(g_ProfileCharacter.Create(root_.File("character.xml")));
    ASSERT_TRUE(g_ProfileAccount.SetSetting("LastPlayer", 33));
    TearDown();
    MakeClientFolder();
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    int last = 0;
    EXPECT_FALSE(g_ProfileAccount.IsLoaded());
    EXPECT_FALSE(g_ProfileAccount.GetSetting("LastPlayer", last));
    EXPECT_FALSE(g_ProfileCharacter.IsLoaded());
}

// A style handed out between two runs of the module (a window made while no engine device is bound) loads
// its image on the stand-in memory device; the next start must not leave it drawing with that device's texture
// id, which names another texture or none on the engine's.
TEST_F(PostInitTest, AStyleHandedOutBetweenRunsDrawsTheEnginesTextureAfterTheNextStart) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    auto firstTexture = [] {
        const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(10000);
        return style ? style->items[0][0].texture : HUDTexture(0);
    };
    std::string engineFile;
    ASSERT_NE(firstTexture(), HUDTexture(0)) << "the default background has an image";
    ASSERT_TRUE(HUDTextureService::Device().QueryTextureFileName(firstTexture(), engineFile));
    TearDown();
    MakeClientFolder();

    const HUDTexture stray = firstTexture(); // loaded again, on the memory device
    std::string strayFile;
    ASSERT_NE(stray, HUDTexture(0));
    ASSERT_TRUE(HUDTextureService::Device().QueryTextureFileName(stray, strayFile));

    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    std::string file;
    EXPECT_TRUE(HUDTextureService::Device().QueryTextureFileName(firstTexture(), file));
    EXPECT_EQ(file, engineFile) << "the style's texture is its own image on the engine's device";
}

TEST_F(PostInitTest, UnreadableOrFailingLayoutLuaIsLoggedAndStartUpGoesOn) {
    const struct {
        const char* name;
        const char* script; // null: no file
        const char* logged;
    } cases[] = {
        {"does not compile", "LayoutLoaded = (", "Error, Run Script Failed HUD\\Layout.lua: [string"},
        {"fails while running", "LayoutLoaded = true\nerror('no layout today')",
         "Error, Run Script Failed HUD\\Layout.lua: [string \"LayoutLoaded = true...\"]:2: no layout today"},
        {"missing", nullptr, "Error, Open File Failed HUD\\Layout.lua"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = client_ + "/HUD/Layout.lua";
        if (c.script)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << c.script;
        else
            std::filesystem::remove(path);
        ForgetOldHUDLog();
        ClearLayoutMarker();
        Attach();
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        EXPECT_NE(HUDLogText().find(c.logged), std::string::npos) << HUDLogText();
        EXPECT_EQ(ActiveScreenId(), 1); // the screen is chosen before the script runs
        EXPECT_GE(LineIndex("OnEngineInitialized done in ("), 0);
        TearDown();
        MakeClientFolder();
    }
}

// Half a server list: the layout reader names the file, the line the parser stopped at and its reason, the
// host counts the failure, and the shell stays at no screen instead of showing the world.
TEST_F(PostInitTest, ALoginLayoutCutInHalfIsReportedAndLeavesNoScreen) {
    const std::string path = client_ + "/HUD/DlgServerList.xml";
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(text.size(), 100u);
    text.resize(text.size() / 2);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    const int lastLine = int(std::count(text.begin(), text.end(), '\n')) + 1;
    ForgetOldHUDLog();
    Attach();
    ASSERT_EQ(engine_->Start(), engine::LT_OK);
    const std::string reported = "Error, Layout DlgServerList.xml line " + std::to_string(lastLine) + ": Error reading";
    EXPECT_NE(HUDLogText().find(reported), std::string::npos) << HUDLogText();
    EXPECT_GE(LineIndex(reported), 0) << "the report goes to the engine console too";
    EXPECT_GE(LineIndex("LoadUi DlgServerList.xml failed"), 0);
    EXPECT_EQ(ActiveScreenId(), 5);
    EXPECT_GT(engine_->FailedLayoutsAndScripts(), 0u);
}

TEST(PostInitChainTest, FirstFailingInitialiserEndsTheStepBeforeTheScreenChoice) {
    std::vector<int> ran;
    bool chose = false;
    CHUDPostInitSteps steps;
    for (int i = 1; i <= 3; ++i)
        steps.initialisers.push_back([&ran, i] {
            ran.push_back(i);
            return i == 2 ? 0 : 1;
        });
    steps.showServerList = [&chose] { return chose = true; };
    CHUDInterface_Instance().SetPostInitSteps(std::move(steps));

    EXPECT_EQ(CHUDInterface_Instance().PostInitHUD(), 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_FALSE(chose);
    CHUDInterface_Instance().SetPostInitSteps({});
}

} // namespace
} // namespace shelltest
