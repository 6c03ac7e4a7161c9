#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/HudFixture.h"
#include "common/ShellFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "GuiInterfaces/trumps/HUDTrumpCardReader.h"
#include "GuiInterfaces/trumps/HUDTrumpItemReader.h"
#include "GuiInterfaces/maps/HUDMapReader.h"
#include "game/maps/MapPackWatcher.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/richtext/HUDRichEditBoxReader.h"
#include "game/richtext/HUDRichLabelReader.h"
#include "game/screens/CHUDModelPictureReader.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "screens/ScreenBigMap.h"
#include "screens/ScreenLoading.h"
#include "screens/ScreenLogin.h"
#include "screens/ScreenWorld.h"
#include "GuiInterfaces/screens/SideWindowRegistry.h"
#include "GuiInterfaces/slots/HUDSlotReader.h"
#include "GuiInterfaces/maps/DlgBigMap.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/login/DlgHarrierLogin.h"
#include "GuiInterfaces/screens/DlgLevelLoading.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "GuiInterfaces/login/DlgLogo.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "GuiInterfaces/login/DlgVemuLogin.h"
#include "GuiInterfaces/login/DlgVerifyCode.h"
#include "GuiInterfaces/team/TeamGuiProxy.h"
#include "game/richtext/RichDocument.h"
#include "host/Scenario.h"
#include "hudlib/HUDWidgetFactory.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "shell/ConsoleVariables.h"
#include "shelltop/HotkeyActions.h"

namespace shelltest {
namespace {

std::vector<std::string> Names(const CHUDDesktop* screen) {
    std::vector<std::string> names;
    if (screen)
        for (CHUDWindow* dialog : screen->GetDialogs()) names.push_back(dialog->GetWindowName());
    return names;
}

// The guide book's hint buttons are the guide dialog's own dialogs, not rows of the registry.
bool IsGuideHintButton(const std::string& name) {
    return name == "DlgGuide_MiniBtn" || name == "DlgGuide_SurpriseMiniBtn";
}

std::vector<std::string> RegistryNames(const CHUDDesktop* screen) {
    std::vector<std::string> names = Names(screen);
    names.erase(std::remove_if(names.begin(), names.end(), IsGuideHintButton), names.end());
    return names;
}

CHUDDesktop* Screen(int id) {
    return CHUDInput_Instance().FindScreen(id);
}

int ShownScreenId() {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen ? screen->GetScreenId() : 0;
}

// The world registry's layouts, in its order, as window names (the shortcut bar's for a wide screen).
std::vector<std::string> WorldTable() {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/scripts/gen_screen_layouts.py");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find("WORLD = ["), end = text.find("]\n", start);
    std::vector<std::string> names;
    for (std::size_t at = text.find('"', start); at < end; at = text.find('"', at + 1)) {
        const std::size_t close = text.find('"', at + 1);
        const std::string row = text.substr(at + 1, close - at - 1);
        names.push_back(row.substr(0, row.find(".xml")));
        at = close;
    }
    return names;
}

// The world table as the screen holds it: the chat manager takes the emote picker off the screen.
std::vector<std::string> WorldScreenTable() {
    std::vector<std::string> names = WorldTable();
    names.erase(std::remove(names.begin(), names.end(), "DlgChat_Face"), names.end());
    return names;
}

// The screen's dialogs by id. The screen keeps them in z-order (shown ones rise); a world dialog's id
// is its row in the registry, so this is the creation order.
std::vector<std::string> NamesByRow(const CHUDDesktop* screen) {
    std::vector<CHUDWindow*> dialogs = screen->GetDialogs();
    std::sort(dialogs.begin(), dialogs.end(), [](CHUDWindow* a, CHUDWindow* b) { return a->GetID() < b->GetID(); });
    std::vector<std::string> names;
    // The shortcut bar's stance slots are the bar's own dialog, not a row of the registry.
    for (CHUDWindow* dialog : dialogs)
        if (dialog->GetWindowName() != "DlgTypeSpell" && !IsGuideHintButton(dialog->GetWindowName()))
            names.push_back(dialog->GetWindowName());
    return names;
}

class ScreenRegistryTest : public ShellFixture {
protected:
    void Start(const char* harrier = "0") {
        Attach();
        engine_->Console().Set("HarrierLogin", harrier);
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
    }
    void Restart() {
        TearDown();
        MakeClientFolder();
    }
    void RemoveLayout(const char* layout) { ASSERT_TRUE(std::filesystem::remove(client_ + "/HUD/" + layout)); }

public:
    // A chat line of the normal channel from the server, handled at the next frame.
    void ChatLine() {
        host::Scenario::Action line;
        line.verb = "game";
        line.words = {"299", "u32:0x2", "u32:9001", "u32:96",
                      "str:<Content><Paragraph><String>有人一起去十里坡打怪吗？</String></Paragraph></Content>",
                      "u32:0", "u32:0", "u32:0", "u32:0", "str:林月如", "str:"};
        ASSERT_TRUE(host::Scenario::Run(*engine_, line));
        engine_->RunFrame();
    }
};

TEST_F(ScreenRegistryTest, StartUpRegistersTheFiveScreensAndTheirDialogs) {
    Start();
    ASSERT_NE(dynamic_cast<ScreenLogin*>(Screen(1)), nullptr);
    ASSERT_NE(dynamic_cast<ScreenWorld*>(Screen(2)), nullptr);
    ASSERT_NE(dynamic_cast<ScreenBigMap*>(Screen(3)), nullptr);
    ASSERT_NE(dynamic_cast<ScreenLoading*>(Screen(4)), nullptr);
    ASSERT_NE(Screen(5), nullptr);
    EXPECT_EQ(Screen(5)->GetName(), "ScreenEmpty");
    EXPECT_TRUE(Screen(5)->GetDialogs().empty());
    // Nobody is in the world: the world screen's dialogs wait until they are needed.
    EXPECT_TRUE(Screen(2)->GetDialogs().empty());
    Screen(2)->EnsureDialogs();
    // The item-alteration dialog's drill and upgrade pages carry side windows (DialogConfig.xds): hidden while
    // the dialog loads, each has its side window made and hidden, ahead of the registry's rows.
    std::vector<std::string> world{"DlgDirectMall", "DlgDirectMall"};
    for (const std::string& name : WorldScreenTable()) world.push_back(name);
    EXPECT_EQ(NamesByRow(Screen(2)), world);
    EXPECT_EQ(Names(Screen(3)), std::vector<std::string>{"DlgBigMap"});
    EXPECT_NE(dynamic_cast<DlgBigMap*>(Screen(3)->FindDialog("DlgBigMap")), nullptr);
    EXPECT_NE(dynamic_cast<DlgLevelLoading*>(Screen(4)->FindDialog("DlgLevelLoading")), nullptr);
    // One class made twice; a dialog with a parent argument; a former plain class.
    EXPECT_NE(dynamic_cast<ChatView*>(Screen(2)->FindDialog("DlgChat_Top")), nullptr);
    EXPECT_NE(dynamic_cast<ChatView*>(Screen(2)->FindDialog("DlgChat_Bottom")), nullptr);
    EXPECT_NE(dynamic_cast<DlgTreasurePrize*>(Screen(2)->FindDialog("DlgTreasurePrize")), nullptr);
    EXPECT_EQ(Screen(2)->FindDialog("DlgTeammate"), g_pTeamGuiProxy);
    // The verification code lives twice, once per screen.
    auto* loginCode = dynamic_cast<DlgVerifyCode*>(Screen(1)->FindDialog("DlgVrfyCode"));
    auto* worldCode = dynamic_cast<DlgVerifyCode*>(Screen(2)->FindDialog("DlgVrfyCode"));
    EXPECT_TRUE(loginCode && worldCode && loginCode != worldCode);
    // Nobody is in the world: the login screen, with the server list shown.
    EXPECT_EQ(ShownScreenId(), 1);
    ASSERT_NE(g_pDlgServerList, nullptr);
    EXPECT_TRUE(g_pDlgServerList->IsVisible());
}

std::size_t ChatParagraphs() {
    std::size_t n = 0;
    for (ChatView* view : {ChatManager::Instance().GetTopView(), ChatManager::Instance().GetBottomView()})
        if (view && view->GetLabel()) n += view->GetLabel()->GetParagraphs().size();
    return n;
}

// The login screen starts without the world's dialogs; the first need makes all of them once, with what
// start-up does to them (the chat manager takes its views), and a chat line that came at the login screen
// is in the chat views when the world is entered. Without a server they come with start-up.
TEST_F(ScreenRegistryTest, TheWorldDialogsAreMadeAtTheirFirstNeedWithWhatCameBefore) {
    const struct {
        const char* name;
        void (*need)(ScreenRegistryTest& test);
        bool chatLine;
    } cases[] = {
        {"a message from the server", [](ScreenRegistryTest& test) { test.ChatLine(); }, true},
        {"the world screen made active", [](ScreenRegistryTest&) { CHUDInput_Instance().SetActiveScreen(2); }, false},
        {"a world dialog asked for", [](ScreenRegistryTest&) { EXPECT_NE(FindWorldScreenDialog("DlgRank"), nullptr); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        auto* world = dynamic_cast<ScreenWorld*>(Screen(2));
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(ShownScreenId(), 1);
        EXPECT_FALSE(world->AreDialogsMade());
        EXPECT_TRUE(world->GetDialogs().empty());
        EXPECT_EQ(g_pTeamGuiProxy, nullptr);
        EXPECT_EQ(ChatManager::Instance().GetBottomView(), nullptr);
        EXPECT_TRUE(ChatManager::Instance().IsInitialised());

        c.need(*this);
        EXPECT_TRUE(world->AreDialogsMade());
        EXPECT_EQ(RegistryNames(world).size(), 139u); // with the two pages' side windows
        EXPECT_EQ(world->FindDialog("DlgTeammate"), g_pTeamGuiProxy);
        EXPECT_EQ(ChatManager::Instance().GetBottomView(), world->FindDialog("DlgChat_Bottom"));
        // Made once: entering the world later finds them, with the line that came before.
        CHUDWindow* team = g_pTeamGuiProxy;
        world->EnsureDialogs();
        CHUDInput_Instance().SetActiveScreen(2);
        EXPECT_EQ(RegistryNames(world).size(), 139u);
        EXPECT_EQ(g_pTeamGuiProxy, team);
        EXPECT_EQ(ChatParagraphs() > 0, c.chatLine);
        Restart();
    }

    // Playing without a server goes straight into the world: its dialogs come with start-up.
    Attach();
    engine_->Console().Set("connect_to_server", "0");
    ASSERT_EQ(engine_->Start(), engine::LT_OK);
    auto* world = dynamic_cast<ScreenWorld*>(Screen(2));
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->AreDialogsMade());
    EXPECT_EQ(ShownScreenId(), 2);
    EXPECT_EQ(ChatManager::Instance().GetBottomView(), world->FindDialog("DlgChat_Bottom"));
}

TEST_F(ScreenRegistryTest, HarrierLoginChoosesTheLoginDialogs) {
    const struct {
        const char* value;
        std::size_t dialogs;
        bool logo;
    } cases[] = {{"0", 9, false}, {"1", 10, true}, {"2", 9, false}, {"0.5", 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Start(c.value);
        CHUDDesktop* login = Screen(1);
        EXPECT_EQ(login->GetDialogs().size(), c.dialogs);
        CHUDWindow* first = login->GetDialogs().empty() ? nullptr : login->GetDialogs().front();
        if (std::string(c.value) == "0") {
            EXPECT_TRUE(dynamic_cast<DlgLogin*>(first) && !dynamic_cast<DlgHarrierLogin*>(first));
        } else if (std::string(c.value) == "2") {
            EXPECT_NE(dynamic_cast<DlgVemuLogin*>(first), nullptr);
        } else {
            EXPECT_NE(dynamic_cast<DlgHarrierLogin*>(first), nullptr);
        }
        EXPECT_EQ(dynamic_cast<DlgLogo*>(login->FindDialog("DlgLogo")) != nullptr, c.logo);
        EXPECT_NE(dynamic_cast<DlgServerList*>(login->FindDialog("DlgServerList")), nullptr);
        EXPECT_NE(dynamic_cast<DlgCharSel*>(login->FindDialog("DlgChar_Sel")), nullptr);
        EXPECT_EQ(g_pDlgCharSel, login->FindDialog("DlgChar_Sel"));
        Restart();
    }
}

TEST_F(ScreenRegistryTest, AMissingServerListStopsTheLoginRegistryOnly) {
    RemoveLayout("DlgServerList.xml");
    Start();
    EXPECT_EQ(Names(Screen(1)), std::vector<std::string>{"DlgLogin"});
    Screen(2)->EnsureDialogs();
    EXPECT_EQ(RegistryNames(Screen(2)).size(), 139u); // with the two pages' side windows
    EXPECT_TRUE(Logged("LoadUi DlgServerList.xml failed"));
    EXPECT_EQ(ShownScreenId(), 5); // no server list to show: no screen, never the world
}

TEST_F(ScreenRegistryTest, AMissingWorldLayoutLeavesTheOthersInOrder) {
    RemoveLayout("DlgSpell.xml");
    Start();
    Screen(2)->EnsureDialogs();
    std::vector<std::string> expected = WorldScreenTable();
    expected.erase(std::find(expected.begin(), expected.end(), "DlgSpell"));
    EXPECT_EQ(expected.size(), 136u);
    expected.insert(expected.begin(), 2, "DlgDirectMall"); // the two alteration pages' side windows
    EXPECT_EQ(NamesByRow(Screen(2)), expected);
    EXPECT_TRUE(Logged("LoadUi DlgSpell.xml failed"));
}

// The world registry alone, on a HUD of a chosen size with the sample's HUD folder.
class WorldRegistryTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::copy(std::string(ZOR_SOURCE_DIR) + "/sample/client/HUD", folder_.File("HUD"),
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(CHUDRes_Instance().LoadResFile("HUD\\HUDRes.xml"));
        ASSERT_EQ(CHUDRes_Instance().InitRes(), 1);
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        // The shell's rich label, which the play-time notice's, the system menu's and the rebirth
        // dialog's layouts hold.
        static const bool kRichLabelReader = CHUDWidgetFactory_Instance().AddReader(new HUDRichLabelReader()) != 0 &&
                                             CHUDWidgetFactory_Instance().AddReader(new HUDRichEditBoxReader()) != 0;
        (void)kRichLabelReader;
        // The item slots of the bag's and the storage's layouts.
        static const bool kSlotReader = CHUDWidgetFactory_Instance().AddReader(new HUDSlotReader()) != 0;
        (void)kSlotReader;
        // The model pictures of the player view's equipment page and of the portrait.
        static const bool kModelPictureReader =
            CHUDWidgetFactory_Instance().AddReader(new CHUDModelPictureReader()) != 0;
        (void)kModelPictureReader;
        // The map controls of the mini map's and the world map's layouts.
        static const bool kMapReader = CHUDWidgetFactory_Instance().AddReader(new HUDMapReader()) != 0;
        (void)kMapReader;
        // The trump cards and list rows of the trump synthesis window.
        static const bool kTrumpReaders = CHUDWidgetFactory_Instance().AddReader(new HUDTrumpCardReader()) != 0 &&
                                          CHUDWidgetFactory_Instance().AddReader(new HUDTrumpItemReader()) != 0;
        (void)kTrumpReaders;
    }
};

TEST_F(WorldRegistryTest, TheScreenWidthChoosesTheShortcutBarLayout) {
    for (int width : {1023, 1024}) {
        SCOPED_TRACE(width);
        CHUDManager_Instance().Init(width, 768, "");
        CHUDManager_Instance().SetHUDFolder("HUD\\");
        ScreenWorld world;
        EXPECT_TRUE(world.CreateDialogs());
        const char* mine = width < 1024 ? "DlgShortcutBar_8X6" : "DlgShortcutBar";
        const char* other = width < 1024 ? "DlgShortcutBar" : "DlgShortcutBar_8X6";
        EXPECT_NE(dynamic_cast<DlgShortcutBar*>(world.FindDialog(mine)), nullptr);
        EXPECT_EQ(world.FindDialog(other), nullptr);
        EXPECT_EQ(world.GetDialogs().size(), 138u);
        EXPECT_NE(g_pSideWindowRegistry, nullptr);
        EXPECT_NE(g_pTussleSignTracker, nullptr);
        EXPECT_NE(g_pMapPackWatcher, nullptr);
    }
    // The world screen deletes its service objects.
    EXPECT_EQ(g_pSideWindowRegistry, nullptr);
    EXPECT_EQ(g_pTussleSignTracker, nullptr);
    EXPECT_EQ(g_pMapPackWatcher, nullptr);
}

TEST_F(ScreenRegistryTest, OnlyFactoryDialogsGetHooksAndOnlySaveStateGetsAKeeper) {
    // One layout asks for a state keeper.
    const std::string rank = client_ + "/HUD/DlgRank.xml";
    std::ifstream in(rank);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.replace(text.find("</HUDDialog>"), 0, "  <PropDynamic name=\"SaveState\" datatype=\"1\" datavalue=\"1\"/>\n");
    std::ofstream(rank, std::ios::trunc) << text;
    Start();

    CHUDWindow* intro = Screen(1)->FindDialog("DlgChar_CreateIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(dynamic_cast<CHUDDialog*>(intro)->GetTypeID(), CHUDDialog::kTypeId);
    EXPECT_EQ(intro->FindEventHandler(HUDEvent::Show), nullptr);
    EXPECT_EQ(intro->FindEventHandler(HUDEvent::Hide), nullptr);
    CHUDWindow* login = Screen(1)->FindDialog("DlgLogin");
    EXPECT_NE(login->FindEventHandler(HUDEvent::Show), nullptr);
    EXPECT_NE(login->FindEventHandler(HUDEvent::Hide), nullptr);

    // A keeper takes the dialog's rectangle and gives it back.
    auto* ranked = dynamic_cast<CHUDDialog*>(FindWorldScreenDialog("DlgRank"));
    auto* plain = dynamic_cast<CHUDDialog*>(FindWorldScreenDialog("DlgQuiz"));
    ASSERT_TRUE(ranked && plain);
    const int home = ranked->GetPos().x;
    ranked->SaveState();
    ranked->SetPos(HUD_POSITION(home + 300, 200));
    EXPECT_EQ(ranked->LoadState(), 1);
    EXPECT_EQ(ranked->GetPos().x, home);
    EXPECT_EQ(plain->LoadState(), 0);
}

TEST_F(ScreenRegistryTest, ShowAndToggleAnswerByTheDialogAndNotByTheShowing) {
    Start();
    EXPECT_TRUE(ShowWorldScreenDialog("DlgRank", false)); // already hidden
    EXPECT_FALSE(ShowWorldScreenDialog("DlgNoSuch", true));
    EXPECT_FALSE(ToggleWorldScreenDialog("DlgNoSuch"));
    EXPECT_EQ(FindWorldScreenDialog("DlgNoSuch"), nullptr);
    EXPECT_EQ(FindWorldScreenDialog(nullptr), nullptr);
    EXPECT_TRUE(ToggleWorldScreenDialog("DlgRank"));
    EXPECT_TRUE(FindWorldScreenDialog("DlgRank")->IsVisible());
    EXPECT_FALSE(ToggleWorldScreenDialog("DlgRank"));
    EXPECT_TRUE(ShowWorldScreenDialog("DlgRank", true));
    EXPECT_TRUE(FindWorldScreenDialog("DlgRank")->IsVisible());
    // A login-screen dialog is not a world-screen dialog.
    EXPECT_EQ(FindWorldScreenDialog("DlgServerList"), nullptr);
}

TEST_F(ScreenRegistryTest, TheHideInterfaceKeyGoesToTheEmptyScreenAndBack) {
    Start();
    ASSERT_NE(g_pGameStatusSpec, nullptr);
    g_pGameStatusSpec->SetGameStatus(CGameStatusManage::kInWorld); // the key works in the world only
    engine_->Command(114, {45});
    EXPECT_EQ(ShownScreenId(), 5);
    engine_->Command(114, {45});
    EXPECT_EQ(ShownScreenId(), 1);
    // On the empty screen with nothing remembered the key stays there.
    CHUDInput_Instance().SetActiveScreen(5);
    engine_->Command(114, {45});
    EXPECT_EQ(ShownScreenId(), 5);
    g_pGameStatusSpec->SetGameStatus(CGameStatusManage::kNotLoggedIn);
}

TEST_F(WorldRegistryTest, RegistriesAnswerWhetherTheirDialogsWereMade) {
    g_cvHarrierLogin.Init(nullptr, "HarrierLogin", nullptr, 0.0f); // no engine: the variable counts as 0
    {
        ScreenLogin login;
        EXPECT_TRUE(login.CreateDialogs());
        EXPECT_EQ(login.GetDialogs().size(), 9u); // "HarrierLogin" unset counts as 0
        ScreenBigMap bigMap;
        EXPECT_TRUE(bigMap.CreateDialogs());
        ScreenLoading loading;
        EXPECT_TRUE(loading.CreateDialogs());
    }
    for (const char* layout : {"DlgServerList.xml", "DlgBigMap.xml", "DlgLevelLoading.xml"})
        std::filesystem::remove(folder_.File(std::string("HUD/") + layout));
    ScreenLogin login;
    EXPECT_FALSE(login.CreateDialogs());
    EXPECT_EQ(Names(&login), std::vector<std::string>{"DlgLogin"});
    ScreenBigMap bigMap;
    EXPECT_FALSE(bigMap.CreateDialogs());
    ScreenLoading loading;
    EXPECT_FALSE(loading.CreateDialogs());
}

} // namespace
} // namespace shelltest
