// The maps in the shell: map changes from the server, the mini map's zoom, rank, double experience, line
// switch, mask shader, map-instance and tussle buttons and the buttons that open other dialogs, the big
// map's stretching, switching and help, and the world map's clicks.
#include <gtest/gtest.h>

#include <ctime>

#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/maps/DlgBigMap.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/maps/PnlBigMapFlagSetting.h"
#include "dialogs/DialogFixture.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/screens/UIProfiles.h"
#include "game/common/GuiMapPointEvent.h"
#include "game/richtext/RichTooltip.h"
#include "datalayer/CMapInstanceDAO.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "host/HostInterfaces.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMessageBox.h"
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
    // Chooses the menu's first item as a click on it would.
    static void Choose(CHUDMenu* menu) {
        CHUDMenuEventArgs args(menu, menu->GetID(), HUDEvent::MenuItem);
        args.itemId = 1;
        menu->FireEvent(HUDEvent::MenuItem, args);
    }
    static CHUDMessageBox* TopBox() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty()
                   ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                   : nullptr;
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

TEST_F(MapScreensTest, ASignsNameIsWrittenInTheMapsOwnFontAndColours) {
    HUDMap* map = g_pDlgMiniMap->GetMap();
    MapSign* member = map->AddSign(HUD_POSITION(40, 40), 2);
    ASSERT_NE(member, nullptr);
    map->SetSignLabel(member, L"阿青");
    ASSERT_NE(member->label, nullptr);
    ASSERT_NE(map->GetFontStyle(), nullptr);
    EXPECT_EQ(member->label->GetFontStyle(), map->GetFontStyle());
    EXPECT_EQ(member->label->GetColorStyle(), map->GetColorStyle());
    EXPECT_NE(map->GetFontStyle()->outline, 0) << "the sample's mini map outlines names over the signs below them";
    map->RemoveSign(member);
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

TEST_F(MapScreensTest, InsideAMapInstanceTheButtonLeavesItAfterAConfirmation) {
    Login();
    CHUDButton* button = g_pDlgMiniMap->GetMapInstButton();
    // Inside an instance of 青石镇 adapted to level 30: the name label and a rich tip counting the time down.
    Game(605, {"u8:1", "u32:101", "u32:600", "i32:30"});
    Frames(1);
    EXPECT_EQ(std::wstring(g_pDlgMiniMap->GetNameLabel()->GetCaption()), L"30级 青石镇");
    auto* tip = dynamic_cast<RichTooltip*>(button->GetTipsText());
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(tip->GetDocument(), nullptr);
    button->Click();
    EXPECT_TRUE(Active()->IsPopup(g_pDlgMiniMap->GetMapInstMenu()));
    // Leaving asks first: Cancel sends nothing, OK sends 606 [1][0].
    CHUDMenu* menu = g_pDlgMiniMap->GetMapInstMenu();
    const std::size_t from = SentSize();
    for (int answer : {2, 0}) {
        Script({{1, [answer] {
                     if (CHUDMessageBox* box = TopBox()) box->GetButton(answer)->Click();
                 }}});
        Choose(menu);
    }
    ASSERT_EQ(SentIds(from), std::vector<std::uint32_t>{606});
    const host::SentMessage& sent = engine_->Sent().back();
    ASSERT_EQ(sent.bits, 128u);
    EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin() + 8, sent.bytes.begin() + 16),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    // An instance whose time ran out is dropped and the button says the player is in none.
    Game(605, {"u8:1", "u32:101", "u32:0", "i32:-1"});
    Frames(1);
    EXPECT_EQ(g_pMapInstanceDao->GetInstanceList(), nullptr);
    EXPECT_EQ(dynamic_cast<RichTooltip*>(button->GetTipsText()), nullptr);
}

TEST_F(MapScreensTest, TussleQuitCountsDownThirtySecondsUnlessCancelled) {
    Login();
    CHUDButton* tussle = g_pDlgMiniMap->GetTussleButton();
    EXPECT_FALSE(tussle->IsVisible());
    Game(709);
    Frames(1);
    EXPECT_TRUE(tussle->IsVisible());
    EXPECT_FALSE(g_pDlgMiniMap->GetMapInstButton()->IsVisible());
    tussle->Click();
    EXPECT_TRUE(Active()->IsPopup(g_pDlgMiniMap->GetTussleMenu()));
    // The box's button stops the count-down.
    const std::size_t from = SentSize();
    Choose(g_pDlgMiniMap->GetTussleMenu());
    TZorMessageBox* box = g_pDlgMiniMap->GetTussleQuitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsVisible());
    box->GetButtonWindow(0)->Click();
    EXPECT_EQ(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    engine_->StepClock(31000);
    Frames(2);
    EXPECT_TRUE(SentIds(from).empty());
    // Left to run out, it sends 712 once and the box goes.
    Choose(g_pDlgMiniMap->GetTussleMenu());
    ASSERT_NE(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    engine_->StepClock(29000);
    Frames(1);
    EXPECT_TRUE(SentIds(from).empty());
    engine_->StepClock(2000);
    Frames(2);
    engine_->StepClock(31000);
    Frames(2);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{712});
    EXPECT_EQ(g_pDlgMiniMap->GetTussleQuitBox(), nullptr);
    // Leaving the arena gives the map-instance button back.
    Game(710);
    Frames(1);
    EXPECT_FALSE(tussle->IsVisible());
    EXPECT_TRUE(g_pDlgMiniMap->GetMapInstButton()->IsVisible());
}

TEST_F(MapScreensTest, ButtonsOpenAndCloseTheirDialogs) {
    Login();
    struct Case {
        const char* button;
        CHUDWindow* dialog;
    } cases[] = {{"DlgMiniMap_BtnHelp", g_pDlgGuideSystem},
                 {"DlgMiniMap_BtnDaily", g_pDlgDaylyAssistant},
                 {"DlgMiniMap_BtnGrowAssist", g_pDlgGrowAssist},
                 {"DlgMiniMap_BtnClosePlayers", g_pDlgClosePlayers},
                 {"DlgMiniMap_BtnAuto", g_pDlgProperty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(c.dialog, nullptr);
        CHUDButton* button = g_pDlgMiniMap->GetButton(c.button);
        ASSERT_NE(button, nullptr);
        c.dialog->Show(0);
        button->Click();
        EXPECT_TRUE(c.dialog->IsVisible());
        button->Click();
        EXPECT_FALSE(c.dialog->IsVisible());
    }
    // The auto button opens the property window on its assistant page, and from another page switches to it.
    g_pDlgProperty->ShowPage(0);
    g_pDlgMiniMap->GetButton("DlgMiniMap_BtnAuto")->Click();
    EXPECT_TRUE(g_pDlgProperty->IsVisible());
    EXPECT_TRUE(g_pDlgProperty->IsPageVisible(DlgProperty::kPageAssistant));
    // The mail button asks the server to open the mail box.
    const std::size_t from = SentSize();
    g_pDlgMiniMap->GetButton("DlgMiniMap_Mail")->Click();
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{213});
}

TEST_F(MapScreensTest, BigMapHelpOpensItsGuidePageOnTheWorldScreen) {
    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    MapManager& maps = MapManager::Instance();
    maps.ShowBigMap(true, nullptr);
    ASSERT_TRUE(maps.IsBigMapScreenActive());
    g_pDlgBigMap->GetHelpButton()->Click();
    EXPECT_FALSE(maps.IsBigMapScreenActive());
    EXPECT_TRUE(g_pDlgGuideSystem->IsVisible());
    EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), 7);
}

TEST_F(MapScreensTest, TheMidnightNoticeGoesOutOnceADayInItsSecond) {
    Login();
    g_pDlgMiniMap->Show(1);
    BulletinCatcher looped;
    DataLayer_Instance().Subscribe(760, NewDataLayerMessageHandler(&looped, &BulletinCatcher::OnMessage));
    // The status tip is rebuilt once a second; the server's clock walks through 00:00:14 to 00:00:32 local
    // time, past the one second (15 to 30) the notice is drawn for, and then through the next minute.
    std::tm day {};
    day.tm_year = 126;
    day.tm_mon = 11;
    day.tm_mday = 15;
    day.tm_isdst = -1;
    const std::int64_t midnight = static_cast<std::int64_t>(std::mktime(&day));
    const std::size_t from = SentSize();
    for (int second = 14; second <= 92; ++second) {
        g_pSystemInfoSpec->SetServerTime((midnight + second % 33) * 1000);
        engine_->StepClock(1100);
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{760});
    EXPECT_EQ(looped.texts.size(), 1u) << "looped back to the client too";
    EXPECT_TRUE(g_pDlgMiniMap->HasSentMidnightNotice());
    // The next midnight brings the next notice.
    for (int second = 14; second <= 32; ++second) {
        g_pSystemInfoSpec->SetServerTime((midnight + 86400 + second) * 1000);
        engine_->StepClock(1100);
        Frames(1);
    }
    DataLayer_Instance().Unsubscribe(760, &looped);
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{760, 760}));
    EXPECT_EQ(looped.texts.size(), 2u);
}

} // namespace
} // namespace shelltest
