/*
 * Checks the shell's console commands and console variables by running console lines through the
 * engine's client interface. The effects are read back from module state, from the engine's log
 * and from the console's history. Two tests walk tables whose rows run in order on one engine, so
 * a row may rely on what earlier rows left behind. The last test puts a recording client in place
 * of the global one to see the exact lines that the variables send.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "common/ShellCoreFixture.h"
#include "host/HostClient.h"
#include "datalayer/GameData.h"
#include "datalayer/CMiscSpec.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "scene/ActionRules.h"
#include "scene/CameraControllerRegistry.h"
#include "scene/CameraMgr.h"
#include "scene/SceneCameraController.h"
#include "scene/HighlightAmbient.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/PlayerMgr.h"
#include "shelltop/ConsoleCommands.h"
#include "shell/ConsoleVariables.h"
#include "shell/DataLayer.h"
#include "shelltop/WorldMouseInput.h"

namespace shellcore {
namespace {

// Adds registered commands, initialised camera controllers and three cameras to the running host
// of ShellCoreTest.
class ConsoleTest : public ShellCoreTest {
protected:
    void SetUp() override {
        // The base comes first: it starts the engine and sets g_pLTClient, through which the
        // command lines run.
        ShellCoreTest::SetUp();
        RegisterConsoleCommands();
        CameraControllerRegistry_Instance().Init();
        CameraMgr_Instance().Clear();
        // The cameras have no engine object behind them; the command table needs only their
        // settings. They are numbered from 1.
        for (int i = 0; i < 3; ++i) CameraMgr_Instance().AddCamera(engine::kNullObject);
    }
    void TearDown() override {
        // Cameras go before the base shuts down the engine, as a test may have tied one to an
        // engine object.
        CameraMgr_Instance().Clear();
        ShellCoreTest::TearDown();
    }
    void Run(const std::string& line) { g_pLTClient->ExecuteConsoleLine(line.c_str()); }
    std::size_t LogSize() const { return engine->LogLines().size(); }
    // Returns the lines added since an earlier LogSize. The start is capped at the size, so a mark
    // past the end gives an empty list.
    std::vector<std::string> LogFrom(std::size_t from) const {
        const auto& l = engine->LogLines();
        return std::vector<std::string>(l.begin() + std::min(from, l.size()), l.end());
    }
    std::vector<std::string> HistoryFrom(std::size_t from) const {
        const auto& h = engine->Console().History();
        return std::vector<std::string>(h.begin() + std::min(from, h.size()), h.end());
    }
    // Gives one digit for each camera in order, so "010" means that only camera 2 of three is
    // active.
    std::string ActiveCameras() const {
        std::string s;
        for (int i = 1; i <= CameraMgr_Instance().GetCameraCount(); ++i)
            s += CameraMgr_Instance().GetCamera(i)->IsActive() ? '1' : '0';
        return s;
    }
};

// Commands whose effect is on module state, from a table of argument cases.
TEST_F(ConsoleTest, CommandArgumentCases) {
    CameraMgr& cams = CameraMgr_Instance();
    // Looks the controller up at each call, so a check sees the distance as the command just run
    // left it. Kind 4 is the one cast to SceneCameraController.
    const auto requested = [] {
        return static_cast<SceneCameraController*>(CameraControllerRegistry_Instance().FindController(4))
            ->GetRequestedDistance();
    };
    struct Case {
        const char* line;
        std::function<void()> check;
    };
    // The order of rows matters. SetCameraDist 800 has no effect while camera 1 has controller
    // kind 3, and works once "SetCamera 1 0 4" has changed the kind. Rows with a missing argument
    // or an unknown camera check that the earlier state stands: CameraRS 90 stores 90 degrees as
    // 1.5707964 radians, and a bare CameraRS keeps it. Rows with an empty check only need the
    // command to return.
    const Case cases[] = {
        {"SetCamera 2 1", [&] { EXPECT_EQ(ActiveCameras(), "010"); }},
        {"SetCamera 2 0", [&] { EXPECT_EQ(ActiveCameras(), "000"); }},
        {"SetCamera 9 1", [&] { EXPECT_EQ(ActiveCameras(), "000"); }},
        {"SetCamera 1 5 3", [&] { EXPECT_EQ(cams.GetCamera(1)->GetController()->GetKind(), 3); }},
        {"SetCamera 1", [&] { EXPECT_EQ(ActiveCameras(), "000"); }},
        {"CameraRS 90", [&] { EXPECT_FLOAT_EQ(cams.GetCamera(3)->rotationSpeed, 1.5707964f); }},
        {"CameraRS", [&] { EXPECT_FLOAT_EQ(cams.GetCamera(3)->rotationSpeed, 1.5707964f); }},
        {"SetCamera 1 1", [&] { EXPECT_EQ(ActiveCameras(), "100"); }},
        {"SetCameraDist 800", [&] { EXPECT_NE(requested(), 800); }},
        {"SetCamera 1 0 4", [&] { EXPECT_EQ(cams.GetCamera(1)->GetController()->GetKind(), 4); }},
        {"SetCameraDist 800", [&] { EXPECT_FLOAT_EQ(requested(), 800); }},
        {"SetCameraDist abc", [&] { EXPECT_FLOAT_EQ(requested(), 0); }},
        {"SetCameraMaxDist 2000 extra", [&] { EXPECT_FLOAT_EQ(cams.GetCamera(1)->maxDistance, 2000); }},
        {"SetHighlightAmbient 2", [] { EXPECT_FLOAT_EQ(g_highlightAmbient[0], 1.0f); }},
        {"SetHighlightAmbient -1",
         [] {
             // -1 is limited to 0 just as 2 was limited to 1 in the row before, while the fourth
             // component stays 1.
             EXPECT_FLOAT_EQ(g_highlightAmbient[2], 0.0f);
             EXPECT_FLOAT_EQ(g_highlightAmbient[3], 1.0f);
         }},
        {"SetHighlightAmbient 0.25", [] { EXPECT_FLOAT_EQ(g_highlightAmbient[1], 0.25f); }},
        {"ForceInputOnLevel", [] { EXPECT_EQ(g_bForceInputOnLevel, 1); }},
        {"EnterRule 33", [] { EXPECT_EQ(GetActiveRules().back(), 33); }},
        {"DisableFun 1", [&] { EXPECT_FALSE(shell->IsWorldWorkEnabled()); }},
        {"DisableFun 0", [&] { EXPECT_TRUE(shell->IsWorldWorkEnabled()); }},
        {"DisableFun", [&] { EXPECT_TRUE(shell->IsWorldWorkEnabled()); }},
        {"Play a b c", [] { EXPECT_EQ(g_pMiscSpec->GetMiscSettings(), "c"); }},
        {"Play", [] { EXPECT_EQ(g_pMiscSpec->GetMiscSettings(), "c"); }},
        {"ReloadFx Boss", [] { EXPECT_TRUE(InterfaceFXMgr_Instance().IsInitialised()); }},
        {"TestGuideLabel 12", [] { EXPECT_EQ(GuideLabelSystem_Instance().LastTestLabel(), 12); }},
        {"Transport 5", [] {}},
        {"AllocConsole", [] {}},
        {"AllocConsole x", [] {}},
    };
    // Must precede the loop, because the Play rows read g_pMiscSpec.
    LoadErrors(""); // the data layer's singletons
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Run(c.line);
        c.check();
    }
}

// Commands that print, or run console lines, with their exact texts.
TEST_F(ConsoleTest, CommandOutputs) {
    engine::ObjectCreateRecord record;
    const engine::HOBJECT player = g_pLTClient->SpawnClientObject(record);
    PlayerMgr_Instance().SetPlayerObject(player);
    const engine::HOBJECT camera = g_pLTClient->SpawnClientObject(record);
    CameraMgr_Instance().Clear();
    CameraMgr_Instance().AddCamera(camera);
    CameraMgr_Instance().SetActiveCamera(1, true);
    // With the player later put at the origin, the camera is sqrt(9 + 16) = 5 away, the distance
    // GetCameraDist must print.
    g_pLTClient->MoveObjectTo(camera, engine::LTVector{3, 4, 0}, 0);

    // printed holds the complete log output expected; consoleLines holds the lines the command
    // itself runs in turn.
    struct Case {
        const char* line;
        std::vector<std::string> printed;
        std::vector<std::string> consoleLines; // besides the command itself
    };
    // Colours are packed as opaque ARGB and printed as a signed number: 255 0 0 is 0xFFFF0000, or
    // -65536. A 256 keeps only its low byte, 0, which leaves 0xFF000000, or -16777216. GetPos and
    // GetCameraDist report the position set by the SetPos row before them.
    const Case cases[] = {
        {"SetMaterialDiffuse 255 0 0", {}, {"MaterialDiffuse -65536"}},
        {"SetMaterialDiffuse 256 0 0", {}, {"MaterialDiffuse -16777216"}},
        {"SetMaterialAmbient 1 2 3", {}, {"MaterialAmbient -16711165"}},
        {"SetMaterialDiffuse 1 2", {"[usage:] SetMaterialDiffuse <Red> <Green> <Blue>.(R/G/B:0~255)"}, {}},
        {"SetMaterialAmbient", {"[usage:] SetMaterialAmbient <Red> <Green> <Blue>.(R/G/B:0~255)"}, {}},
        {"EvalFormula", {"[usage:] EvalFormula FormulaId"}, {}},
        {"EvalFormula 99999", {"[usage:] EvalFormula FormulaId"}, {}},
        {"ReloadFx", {"[Usage:ReloadFx section]"}, {}},
        {"SetPos 1 2", {"[Usage:SetPos x y z]"}, {}},
        {"SetPos 1.5 2 -3", {}, {}},
        {"GetPos", {"clientplayer pos.x = 1.50, pos.y = 2.00, pos.z = -3.00"}, {}},
        {"SetPos 0 0 0", {}, {}},
        {"GetCameraDist",
         {"PlayPos X:0.000000, Y:0.000000, Z:0.000000", "CameraDist: 5.000000",
          "CameraPos X:3.000000, Y:4.000000, Z:0.000000"},
         {}},
        {"LowFarZ 5", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Both marks are taken before the run, so the comparisons cover only what this command
        // added, and unexpected output fails as well.
        const std::size_t log = LogSize(), history = engine->Console().History().size();
        Run(c.line);
        EXPECT_EQ(LogFrom(log), c.printed);
        std::vector<std::string> lines{c.line};
        lines.insert(lines.end(), c.consoleLines.begin(), c.consoleLines.end());
        EXPECT_EQ(HistoryFrom(history), lines);
    }
    // The player object belongs to this test's engine, so the manager must let go of it before the
    // engine shuts down.
    PlayerMgr_Instance().SetPlayerObject(engine::kNullObject);
}

// The first two lines run before either dialog exists and only have to return. After that the same
// commands must reach the live objects, and the last PreViewItem sets the id checked.
TEST_F(ConsoleTest, FeatureHooksRunOnlyWhenTheirObjectExists) {
    Run("TestSvrLevel");
    Run("PreViewItem 5");
    DlgServerList servers;
    DlgMallView mall;
    Run("TestSvrLevel");
    Run("PreViewItem");
    Run("PreViewItem 20001");
    EXPECT_TRUE(servers.IsLevelFetchRunning()) << "the level file beside the client is being read";
    EXPECT_EQ(mall.GetLastAsked(), 20001);
}

TEST_F(ConsoleTest, TestBrowserLoopsBackWorldLoaded) {
    struct Seen {
        int count = 0;
        // Answers 1 only for an empty message, so a body with any bits in it is reported as not
        // handled.
        int On(std::uint32_t, engine::MessageReader* r) {
            ++count;
            return r->BitSize() == 0 ? 1 : 0;
        }
    } seen;
    DataLayer_Instance().Subscribe(6, NewDataLayerMessageHandler(&seen, &Seen::On));
    Run("TestBrowser");
    // The command only queues the message; the handler runs during the next frame.
    EXPECT_EQ(seen.count, 0);
    Frame();
    EXPECT_EQ(seen.count, 1);
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=6"));
    // The handler points at the local seen, so it is removed before that goes away; the second run
    // then proves that nothing more arrives.
    DataLayer_Instance().Unsubscribe(6, &seen);
    Run("TestBrowser");
    Frame();
    EXPECT_EQ(seen.count, 1);
}

TEST_F(ConsoleTest, PrintInlMsgWritesTheNameTable) {
    Run("PrintInlMsg");
    const std::string text = folder.Read("InlMsg.txt");
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // Cuts off only the newline, since the expected texts include the trailing spaces.
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // Asserted, not just expected, because lines[777] is read below. The ids have gaps: 778 names
    // reach up to id 1776, which is 0x6f0.
    ASSERT_EQ(lines.size(), 778u);
    EXPECT_EQ(lines[0], "MsgName: INLMSG_NULL                              \t\tMsgId: 0 \t 0x00000000 ");
    EXPECT_EQ(lines[777], "MsgName: INLMSG_LAST                              \t\tMsgId: 1776 \t 0x000006f0 ");
}

TEST_F(ConsoleTest, RegistrarRegistersOnceAndReadsVariableText) {
    // Drops any registrar left from before, so that the next call has to create one and register
    // its commands.
    ConsoleCommands_Destroy();
    ConsoleCommands* first = ConsoleCommands_Instance();
    EXPECT_EQ(ConsoleCommands_Instance(), first);
    EXPECT_TRUE(engine->Console().HasCommand("OpenAllSlot"));
    // The quotes keep the space inside a single value. A variable that is empty by name or unknown
    // reads as empty text.
    Run("runworld \"worlds\\a b\"");
    EXPECT_EQ(ConsoleCommands::GetVariableText("runworld"), "worlds\\a b");
    EXPECT_EQ(ConsoleCommands::GetVariableText(""), "");
    EXPECT_EQ(ConsoleCommands::GetVariableText("missing"), "");
    ConsoleCommands_Destroy();
}

// The host's client interface, recording the console lines exactly and optionally refusing to make
// variables.
class RecordingClient : public host::HostClient {
public:
    using host::HostClient::HostClient;
    // Records the line before passing it on. When refusing, it still answers LT_OK, so the caller
    // learns of the failure only by not finding the variable.
    engine::LTRESULT ExecuteConsoleLine(const char* line) override {
        lines.push_back(line);
        return refuse ? engine::LT_OK : host::HostClient::ExecuteConsoleLine(line);
    }
    engine::HCONSOLEVAR FindConsoleVariable(const char* name) override {
        return refuse ? 0 : host::HostClient::FindConsoleVariable(name);
    }
    std::vector<std::string> lines;
    bool refuse = false;
};

TEST_F(ShellCoreTest, ConsoleVariablesRegisterWithDefaultsAndKeepSetValues) {
    RecordingClient client(*engine);
    // Kept so that the global can be put back before the local client is destroyed.
    engine::ILTClient* hostClient = g_pLTClient;
    g_pLTClient = &client;
    // Sets FarZ ahead of registration, which must then leave it alone; clearing the list keeps
    // this line out of the count.
    client.ExecuteConsoleLine("FarZ 20000");
    client.lines.clear();
    RegisterConsoleVariables();
    ASSERT_EQ(client.lines.size(), 41u); // every variable but the one already set
    EXPECT_EQ(client.lines[0], "\"connect_to_server\" \"1.000000\"");
    EXPECT_EQ(client.lines[3], "\"HeightMapGridSize\" \"512.000000\"");
    EXPECT_EQ(client.lines.back(), "\"DefaultFont\" \"Simsun.ttc\"");
    // The argument is only a fallback, so 20000 shows that the value set earlier survived.
    EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(11000.0f), 20000.0f);
    EXPECT_FLOAT_EQ(g_cvHighFogFarZ.GetFloat(0), 50000.0f);
    EXPECT_STREQ(g_cvDefaultFont.GetText(), "Simsun.ttc");
    EXPECT_FALSE(IsRenderAStarEnabled());
    client.ExecuteConsoleLine("RenderAStar 1");
    EXPECT_TRUE(IsRenderAStarEnabled());
    client.lines.clear();
    // Setting a value also goes through a console line, here without the quotes that registration
    // uses.
    EXPECT_EQ(g_cvFarZ.SetFloat(1.5f), engine::LT_OK);
    EXPECT_EQ(client.lines, (std::vector<std::string>{"FarZ 1.500000"}));

    // An engine that refuses new variables: every record stays unusable and answers its fallback.
    client.refuse = true;
    // Registering again replaces the working records: FarZ no longer answers 1.5 but the caller's
    // fallback, switches read as off and text as null.
    RegisterConsoleVariables();
    EXPECT_FALSE(g_cvFarZ.IsUsable());
    EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(11000.0f), 11000.0f);
    EXPECT_FALSE(IsRenderAStarEnabled());
    EXPECT_FALSE(IsShowHeightMapEnabled());
    EXPECT_FALSE(IsFlyPathEnabled());
    EXPECT_EQ(g_cvDefaultFont.GetText(), nullptr);
    g_pLTClient = hostClient;
    RegisterConsoleVariables(); // leave the records pointing at a live client
}

} // namespace
} // namespace shellcore
