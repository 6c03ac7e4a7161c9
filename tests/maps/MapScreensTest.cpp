// The maps in the shell: map changes from the server, the mini map's zoom, rank, double experience, line
// switch and mask shader, the big map's stretching and switching, and the world map's clicks.
#include <gtest/gtest.h>

#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/maps/DlgBigMap.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/maps/PnlBigMapFlagSetting.h"
#include "dialogs/DialogFixture.h"
#include "game/maps/MapManager.h"
#include "game/screens/UIProfiles.h"
#include "game/common/GuiMapPointEvent.h"
#include "host/HostInterfaces.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDManager.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"

namespace shelltest {
namespace {

// The bottom prompts the built-in error texts are shown as.
struct BulletinCatcher {
    std::vector<std::string> texts;
    int OnMessage(std::uint32_t, engine::MessageReader*) {
        texts.emplace_back("prompt");
        return 1;
    }
};

class MapScreensTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        MapManager::Instance().Reset();
        StartInWorld();
        ASSERT_NE(g_pDlgMiniMap, nullptr);
        ASSERT_NE(g_pDlgMiniMap->GetMap(), nullptr) << "the layout binds every control";
        DataLayer_Instance().Subscribe(PromptService::kBottomPromptId,
                                       NewDataLayerMessageHandler(&catcher, &BulletinCatcher::OnMessage));
    }
    void TearDown() override {
        DataLayer_Instance().Unsubscribe(PromptService::kBottomPromptId, &catcher);
        MapManager::Instance().Reset();
        DialogFixture::TearDown();
    }
    // Character 77 on line 1, map 101, at the level and with the double-experience seconds.
    void Login(int level = 20, int doubleSeconds = 0) {
        std::vector<std::string> fields = {"u16:177"};
        for (int i = 0; i < 177; ++i) {
            int v = 0;
            if (i == 0 || i == 89) v = 77;
            if (i == 34) v = level;
            if (i == 42) v = 1;
            if (i == 43) v = 101;
            if (i == 161) v = doubleSeconds;
            fields.push_back("u32:" + std::to_string(v));
        }
        for (const char* text : {"str:Hero", "str:", "str:", "str:"}) fields.push_back(text);
        Game(3, fields);
        Frames(1);
    }
    BulletinCatcher catcher;
};

TEST_F(MapScreensTest, TheSameMapCodeChangesNothingUntilTheWorldIsLeft) {
    Login();
    MapManager& maps = MapManager::Instance();
    Game(370, {"u32:1000101"});
    Frames(1);
    ASSERT_EQ(maps.GetPlayerMapRecord().id, 101);
    EXPECT_EQ(maps.CurrentCode(), 1000101);
    ASSERT_NE(maps.GetSelfSign(false), nullptr);
    MapSign* arrow = maps.GetSelfSign(false);
    Game(370, {"u32:1000101"});
    Frames(1);
    EXPECT_EQ(maps.GetSelfSign(false), arrow) << "a second 370 of the same code keeps the signs";
    // A code without a template is ignored.
    Game(370, {"u32:1000777"});
    Frames(1);
    EXPECT_EQ(maps.CurrentCode(), 1000101);
    // Leaving for the character selection switches to the blank map; the same code then changes the map again.
    Game(27);
    Frames(1);
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 999);
    Game(370, {"u32:1000101"});
    Frames(1);
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 101);
    // Logging the account out keeps the player's map.
    Game(2);
    Frames(1);
    EXPECT_EQ(maps.GetPlayerMapRecord().id, 101);
}

TEST_F(MapScreensTest, ZoomLevelLoadsClampedFromTheAccountProfile) {
    struct Case {
        bool stored;
        int value;
        int level;
    };
    ASSERT_TRUE(g_ProfileAccount.IsLoaded() || g_ProfileAccount.Create("..\\Profiles\\MapsTestAccount.xml"));
    for (const Case& c : {Case{false, 0, -2}, Case{true, 5, 2}, Case{true, -7, -2}, Case{true, 1, 1}}) {
        SCOPED_TRACE(c.value);
        if (c.stored) g_ProfileAccount.SetSetting("LastZoomLevel", c.value);
        g_pDlgMiniMap->LoadZoomLevel();
        EXPECT_EQ(g_pDlgMiniMap->GetZoomLevel(), c.level);
        EXPECT_NEAR(g_pDlgMiniMap->GetMap()->GetScale(), DlgMiniMap::ZoomScale(c.level), 1e-5);
        EXPECT_EQ(g_pDlgMiniMap->GetZoomInButton()->IsEnable(), c.level < 2);
        EXPECT_EQ(g_pDlgMiniMap->GetZoomOutButton()->IsEnable(), c.level > -2);
    }
}

TEST_F(MapScreensTest, RankNeedsALevelAbove15) {
    Login(15);
    g_pDlgMiniMap->GetRankButton()->Click();
    Frames(2);
    EXPECT_EQ(catcher.texts.size(), 1u) << "error 17710";
    catcher.texts.clear();
    Login(16);
    g_pDlgMiniMap->GetRankButton()->Click();
    Frames(2);
    EXPECT_TRUE(catcher.texts.empty());
}

TEST_F(MapScreensTest, DoubleExperienceWarnsAt600SecondsLeft) {
    for (int seconds : {601, 600}) {
        SCOPED_TRACE(seconds);
        catcher.texts.clear();
        Login(20, seconds);
        Game(630, {"u32:0"});
        Frames(2);
        EXPECT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 0);
        EXPECT_EQ(catcher.texts.size(), seconds <= 600 ? 1u : 0u);
    }
    // The button freezes and tells the server.
    const std::size_t from = SentSize();
    g_pDlgMiniMap->GetDoubleButton()->Click();
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{631});
    EXPECT_EQ(g_pDlgMiniMap->IsDoubleFrozen(), 1);
}

TEST_F(MapScreensTest, LineSwitchWaitRunsTheCountDownAndItsButtonResumes) {
    Login();
    Game(35, {"u32:1", "u16:2", "u32:1", "u32:2", "u8:1", "u32:2", "u32:2", "u8:1"});
    Frames(1);
    g_pDlgMiniMap->OnBranchChosen(1);
    ASSERT_NE(g_pDlgMiniMap->GetSwitchConfirmBox(), nullptr);
    // A result other than 2 shows no box.
    Game(36, {"u32:5000", "u8:1"});
    Frames(2);
    EXPECT_EQ(g_pDlgMiniMap->GetSwitchWaitBox(), nullptr);
    std::size_t from = 0;
    bool seen = false;
    Script({{2, [&] {
                 CDlgTickMessageBox* box = g_pDlgMiniMap->GetSwitchWaitBox();
                 seen = box != nullptr;
                 from = SentSize();
                 if (box && box->GetButton()) box->GetButton()->Click();
             }}});
    Game(36, {"u32:5000", "u8:2"});
    Frames(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(g_pDlgMiniMap->GetSwitchWaitBox(), nullptr);
    const std::vector<std::uint32_t> ids = SentIds(from);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 34u);
}

TEST_F(MapScreensTest, TheMaskShaderIsSetOnlyWhileTheMiniMapDraws) {
    Login();
    Game(370, {"u32:1000101"});
    g_pDlgMiniMap->Show(1);
    Frames(1);
    auto& prim = engine_->Interfaces().drawPrim;
    prim.effectSubmissions.clear();
    Frames(1);
    ASSERT_FALSE(prim.effectSubmissions.empty());
    for (std::int32_t shader : prim.effectSubmissions) EXPECT_EQ(shader, DlgMiniMap::kMaskShader);
    EXPECT_EQ(g_pDlgMiniMap->GetMap()->GetMaskShader(), -1);
}

TEST_F(MapScreensTest, SignsOnTheBorderStayAndOutsideArePinned) {
    HUDMap map(nullptr, 1, HUD_RECT(0, 0, 100, 100));
    MapSign* edge = map.AddSign(HUD_POSITION(100, 50), 2);
    MapSign* out = map.AddSign(HUD_POSITION(101, 50), 2);
    ASSERT_NE(out, nullptr);
    map.SetEdgeArrow(edge, true);
    map.SetEdgeArrow(out, true);
    EXPECT_FALSE(edge->flags & MapSign::kPinned);
    ASSERT_TRUE(out->flags & MapSign::kPinned);
    EXPECT_LE(out->pinnedPoint.x, 100);
    EXPECT_EQ(out->pinnedPoint.y, 50);
}

TEST_F(MapScreensTest, BigMapStretchesToTheScreenAndFiltersSigns) {
    ASSERT_NE(g_pDlgBigMap, nullptr);
    ASSERT_NE(g_pDlgBigMap->GetFlagPanel(), nullptr);
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    EXPECT_EQ(g_pDlgBigMap->GetSize().width, screen.width);
    EXPECT_EQ(g_pDlgBigMap->GetCloseButton()->GetPos().x, 991 + screen.width - 1024);
    // Flag masks: all checked reads all bits; the mission box clears the five quest bits.
    PnlBigMapFlagSetting* flags = g_pDlgBigMap->GetFlagPanel();
    flags->SetFlags(0xFFFFFFFFu);
    EXPECT_EQ(flags->GetFlags(), 0xFFFFFFFFu);
    flags->GetBox(1)->SetCheck(0);
    EXPECT_EQ(flags->GetFlags(), 0xFFFFFFFFu & ~0x1F00u);
    flags->SetFlags(0x200);
    EXPECT_EQ(flags->GetBox(1)->GetCheck(), 0);
    EXPECT_EQ(flags->GetFlags() & 0x1F00u, 0u);
    EXPECT_EQ(flags->GetFlags() & 0x1u, 0x1u) << "the arrow's bit has no box";
}

TEST_F(MapScreensTest, BigMapOpensOnThePlayersMapAndWalksOnlyThere) {
    Login();
    Game(370, {"u32:1000101"});
    Frames(1);
    MapManager& maps = MapManager::Instance();
    maps.ShowBigMap(true, nullptr);
    EXPECT_TRUE(maps.IsBigMapScreenActive());
    EXPECT_EQ(maps.GetShownMapId(), 101);
    EXPECT_NE(maps.GetSelfSign(true), nullptr);
    // The switch button shows the world map; a click there does not walk.
    g_pDlgBigMap->GetSwitchButton()->Click();
    EXPECT_EQ(maps.GetShownMapId(), MapManager::kWorldMapId);
    EXPECT_TRUE(g_pDlgBigMap->GetWorldPanel()->IsVisible());
    std::size_t from = SentSize();
    GuiMapPointEvent click(g_pDlgBigMap->GetMap()->GetID(), true);
    click.SetPoint(10, 10);
    g_pDlgBigMap->GetMap()->FireEvent(GuiMapPointEvent::kClickId, click);
    EXPECT_EQ(SentSize(), from);
    g_pDlgBigMap->GetSwitchButton()->Click();
    EXPECT_EQ(maps.GetShownMapId(), 101);
    // Escape closes it.
    Press(27);
    Frames(1);
    EXPECT_FALSE(maps.IsBigMapScreenActive());
}

TEST_F(MapScreensTest, WorldMapClickOnTheWorldPageWalksNowhere) {
    Login();
    Game(370, {"u32:1000101"});
    Frames(1);
    ASSERT_NE(g_pDlgMissionMap, nullptr);
    ASSERT_NE(g_pDlgMissionMap->GetMap(), nullptr);
    EXPECT_EQ(g_pDlgMissionMap->GetShownMap(), MapManager::kWorldMapId);
    const std::size_t from = SentSize();
    g_pDlgMissionMap->GoToMapPoint(HUD_POSITION(20, 20));
    EXPECT_EQ(SentSize(), from);
    // A map without a picture leaves the shown map.
    g_pDlgMissionMap->SetMap(999);
    EXPECT_EQ(g_pDlgMissionMap->GetShownMap(), MapManager::kWorldMapId);
}

} // namespace
} // namespace shelltest
