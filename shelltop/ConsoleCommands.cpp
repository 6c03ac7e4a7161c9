/*
 * Adds a set of debugging commands to the engine console and reads console variables back as text.
 * A table pairs command names with handlers, and RegisterConsoleCommands passes the pairs to the
 * engine client. The single ConsoleCommands object registers them in its constructor when
 * ConsoleCommands_Instance first builds it, so the engine client has to exist by then. The
 * handlers share one signature and act on global managers; when arguments or a needed object are
 * missing, they do nothing or print a usage line.
 */
#include "shelltop/ConsoleCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "datalayer/GameData.h"
#include "datalayer/CMiscSpec.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDScriptHost.h"
#include "hudlib/HUDWindow.h"
#include "platform/Format.h"
#include "platform/PathResolver.h"
#include "scene/ActionRules.h"
#include "scene/AutoPathRoute.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/SceneCameraController.h"
#include "scene/ClientFXDB.h"
#include "scene/HighlightAmbient.h"
#include "scene/InterfaceFXMgr.h"
#include "scene/PlayerMgr.h"
#include "services/formula/FormulaCache.h"
#include "game/maps/MapPackWatcher.h"
#include "services/msgnames/GameMessageNames.h"
#include "shelltop/CZorClientShell.h"
#include "shell/EngineInterfaces.h"
#include "shell/EngineMessageClass.h"
#include "shell/PromptService.h"
#include "shelltop/WorldMouseInput.h"

namespace {

// Owned here: created by ConsoleCommands_Instance and freed by ConsoleCommands_Destroy.
ConsoleCommands* g_consoleCommands = nullptr;

// Formats the text and writes it to the engine's debug output; without an engine client the text
// is dropped.
template <typename... Args>
void Print(std::string_view format, const Args&... args) {
    if (g_pLTClient) g_pLTClient->DebugPrint(platform::FormatNarrow(format, args...).c_str());
}

void RunConsoleLine(const std::string& line) {
    if (g_pLTClient) g_pLTClient->ExecuteConsoleLine(line.c_str());
}

// Null or text that does not start with a number gives 0, so a mistyped argument acts like a typed
// 0.
int Int(const char* text) {
    return text ? std::atoi(text) : 0;
}

float Float(const char* text) {
    return text ? static_cast<float>(std::atof(text)) : 0.0f;
}

// World input is accepted from then on whatever the game status says (the flag lives with the
// world mouse input).
void ForceInputOnLevel(int, char**) {
    // No command in this file sets the flag back to 0.
    g_bForceInputOnLevel = 1;
}

void SetCamera(int argc, char** argv) {
    // The argument count picks the operation. Two arguments select the active camera, the second
    // being an on/off value; three set a controller from the first and third, and the middle one
    // is not read. Other counts do nothing.
    if (argc == 2)
        CameraMgr_Instance().SetActiveCamera(Int(argv[0]), Int(argv[1]) != 0);
    else if (argc == 3)
        CameraMgr_Instance().SetController(Int(argv[0]), Int(argv[2]));
}

void CameraRS(int argc, char** argv) {
    if (argc >= 1) CameraMgr_Instance().SetRotationSpeed(Float(argv[0]));
}

void SetCameraDist(int argc, char** argv) {
    if (argc < 1) return;
    Camera* camera = CameraMgr_Instance().GetActiveCamera();
    CameraController* controller = camera ? camera->GetController() : nullptr;
    // The kind check is what makes the static_cast valid: only a controller reporting kind 4 is
    // treated as a SceneCameraController, and with another kind the command has no effect.
    if (controller && controller->GetKind() == 4)
        static_cast<SceneCameraController*>(controller)->SetCameraDist(Float(argv[0]));
}

void SetCameraMaxDist(int argc, char** argv) {
    if (argc < 1) return;
    // Written straight into the active camera whatever its controller, unlike SetCameraDist, and
    // without a range check.
    if (Camera* camera = CameraMgr_Instance().GetActiveCamera()) camera->maxDistance = Float(argv[0]);
}

void GetCameraDist(int, char**) {
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (camera == engine::kNullObject || !g_pLTClient) return;
    engine::LTVector cameraPos;
    g_pLTClient->QueryObjectPosition(camera, &cameraPos);
    engine::LTVector playerPos;
    PlayerMgr_Instance().GetPosition(playerPos);
    // The differences are taken in double and combined into a straight-line distance, height
    // included: offsets of 3, 4 and 0 print 5.
    const double dx = double(cameraPos.x) - playerPos.x;
    const double dy = double(cameraPos.y) - playerPos.y;
    const double dz = double(cameraPos.z) - playerPos.z;
    Print("PlayPos X:%f, Y:%f, Z:%f", playerPos.x, playerPos.y, playerPos.z);
    Print("CameraDist: %f", std::sqrt(dx * dx + dy * dy + dz * dz));
    Print("CameraPos X:%f, Y:%f, Z:%f", cameraPos.x, cameraPos.y, cameraPos.z);
}

void RunScript(int argc, char** argv) {
    if (argc < 1 || !argv[0]) return;
    // The argument is appended directly to the HUD folder, with no separator put between them.
    const std::string path = CHUDManager_Instance().GetHUDFolder() + argv[0];
    CHUDScriptHost_Instance().RunFile(path.c_str());
}

void ShowDialog(int argc, char** argv) {
    if (argc < 1 || !argv[0]) return;
    // The number of arguments decides, not their values: the name alone shows the window, and a
    // second argument of whatever value, even 1, passes 0 to Show.
    if (CHUDWindow* window = CHUDInput_Instance().FindWindowByName(argv[0])) window->Show(argc == 1 ? 1 : 0);
}

void EnterRuleCommand(int argc, char** argv) {
    // Makes the same EnterRule call as the server's enter-rule message, so a rule can be entered
    // locally.
    if (argc >= 1) EnterRule(Int(argv[0]));
}

// Packs three channels into one opaque colour: alpha 0xFF on top, then red, green and blue.
// Callers must have checked that three arguments exist. Each channel keeps its low 8 bits, so it
// wraps instead of clamping: 300 becomes 44.
std::int32_t MaterialColor(char** argv) {
    const std::uint32_t color = 0xFF000000u | (std::uint32_t(Int(argv[0]) & 0xFF) << 16) |
                                (std::uint32_t(Int(argv[1]) & 0xFF) << 8) | std::uint32_t(Int(argv[2]) & 0xFF);
    // The console line is formatted with %d, so the colour travels as a signed number: 255 128 0
    // packs to 0xFFFF8000 and is sent as -32768.
    return static_cast<std::int32_t>(color);
}

void SetMaterialDiffuse(int argc, char** argv) {
    if (argc < 3) {
        Print("[usage:] SetMaterialDiffuse <Red> <Green> <Blue>.(R/G/B:0~255)");
        return;
    }
    RunConsoleLine(platform::FormatNarrow("MaterialDiffuse %d", MaterialColor(argv)));
}

void SetMaterialAmbient(int argc, char** argv) {
    if (argc < 3) {
        Print("[usage:] SetMaterialAmbient <Red> <Green> <Blue>.(R/G/B:0~255)");
        return;
    }
    RunConsoleLine(platform::FormatNarrow("MaterialAmbient %d", MaterialColor(argv)));
}

void SetHighlightAmbient(int argc, char** argv) {
    if (argc < 1) return;
    // Clamped to 0..1, so 2.5 becomes 1 and text that is not a number becomes 0. The same value
    // fills the first three components, giving a grey, and the fourth stays 1.
    const float v = std::clamp(Float(argv[0]), 0.0f, 1.0f);
    g_highlightAmbient[0] = v;
    g_highlightAmbient[1] = v;
    g_highlightAmbient[2] = v;
    g_highlightAmbient[3] = 1.0f;
}

void EvalFormula(int argc, char** argv) {
    Formula* formula = nullptr;
    const int id = argc >= 1 ? Int(argv[0]) : 0;
    if (argc >= 1 && FormulaCache::Instance()) formula = FormulaCache::Instance()->GetFormula(id);
    // A missing argument, a missing cache and an unknown id all end here with the same usage line.
    if (!formula) {
        Print("[usage:] EvalFormula FormulaId");
        return;
    }
    Print("EvalFormula FormulaId %d return %f", id, formula->Evaluate());
}

void ClientTest(int, char**) {
    CHUDScriptHost_Instance().RunFile("HUD\\\\Layout.lua");
}

void Play(int argc, char** argv) {
    // Takes the last argument, so earlier ones are ignored.
    if (argc >= 1 && g_pMiscSpec) g_pMiscSpec->LoadMiscSettings(argv[argc - 1]);
}

// Lets a name stay registered in the table while running it does nothing.
void NoCommand(int, char**) {}

void BuildError(int argc, char** argv) {
    if (argc >= 1) PromptService_Instance().ExportErrorTableXml(argv[0]);
}

void Transport(int argc, char** argv) {
    if (argc < 2) return;
    AutoPathRoute& route = AutoPathRoute_Instance();
    // The two numbers go to the planner with a zero vector as the position; if no route is found,
    // nothing moves.
    if (!route.PlanRoute(Int(argv[0]), Int(argv[1]), engine::LTVector{})) return;
    // Runs the whole route at once, one leg per pass: with three hops the count should go 3, 2, 1,
    // 0. It must shrink on each pass for the loop to go on.
    while (route.HopCount() > 0) {
        const auto before = route.HopCount();
        route.NextLeg();
        if (route.HopCount() >= before) break; // a leg that did not advance would loop for ever
    }
}

// The shell never opens a process console, so there is none to release.
void AllocConsoleCommand(int, char**) {}

void DisableFun(int argc, char** argv) {
    // A non-zero argument suspends the shell and 0 resumes it.
    if (argc >= 1 && g_pZorClientShell) g_pZorClientShell->SetSuspended(Int(argv[0]) != 0);
}

void ReloadFx(int argc, char** argv) {
    if (argc < 1 || !argv[0]) {
        Print("[Usage:ReloadFx section]");
        return;
    }
    InterfaceFXMgr& fx = InterfaceFXMgr_Instance();
    // The order matters: the old contents are cleared and the manager is initialised again before
    // the named section is loaded into it.
    fx.Clear();
    fx.Init();
    fx.LoadSection(argv[0]);
}

void ReloadFxDB(int, char**) {
    if (!g_pClientFXMgr) return;
    // Read before anything is torn down, because it is handed back to the effect manager after its
    // settings are reset.
    const engine::HOBJECT camera = g_pClientFXMgr->GetCamera();
    // Every effect of both managers, waiting ones too, goes before the module does.
    g_pClientFXMgr->StopEverything();
    InterfaceFXMgr_Instance().StopAll();
    ClientFXDB_Instance().Unload();
    // A failed reload is treated as fatal: the engine is stopped with a message instead of running
    // on without the effect database.
    if (!ClientFXDB_Instance().Init(g_pLTClient) && g_pLTClient)
        g_pLTClient->StopEngineWithMessage("Error, Could not init ClientFXDB!");
    if (g_pClientFXMgr) {
        g_pClientFXMgr->ResetSettings();
        g_pClientFXMgr->SetCamera(camera);
    }
}

void SetPos(int argc, char** argv) {
    if (argc < 3) {
        Print("[Usage:SetPos x y z]");
        return;
    }
    // Coordinates are absolute, and one that is not a number is taken as 0.
    PlayerMgr_Instance().MoveTo(engine::LTVector{Float(argv[0]), Float(argv[1]), Float(argv[2])});
}

void GetPos(int, char**) {
    engine::LTVector pos;
    PlayerMgr_Instance().GetPosition(pos);
    Print("clientplayer pos.x = %.2f, pos.y = %.2f, pos.z = %.2f", pos.x, pos.y, pos.z);
}

void PrintInlMsg(int, char**) {
    // Mode "w" replaces the list from an earlier run; if the file cannot be opened, the command
    // ends without a message.
    std::FILE* f = std::fopen(platform::PathResolver::Instance().Resolve("InlMsg.txt").c_str(), "w");
    if (!f) return;
    const unsigned count = GetGameMessageNameCount();
    for (unsigned i = 0; i < count; ++i) {
        const GameMessageName* entry = GetGameMessageNameEntry(i);
        if (!entry) continue;
        // The name is padded to 40 columns, and the id is written in decimal and in hex: 6 appears
        // as 6 and 0x00000006. The cast makes a negative id print as its 32-bit pattern.
        const std::string line = platform::FormatNarrow("MsgName: %-40s \t\tMsgId: %d \t 0x%08x \n", entry->name,
                                                        entry->id, static_cast<std::uint32_t>(entry->id));
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
}

void TestSvrLevel(int, char**) {
    if (g_pDlgServerList) g_pDlgServerList->RequestLocalServerLevels();
}

void PreViewItem(int argc, char** argv) {
    if (g_pDlgMallView && argc >= 1 && argv[0]) g_pDlgMallView->TryOn(Int(argv[0]));
}

void TestGuideLabel(int argc, char** argv) {
    if (argc >= 1) GuideLabelSystem_Instance().TestLabel(Int(argv[0]));
}

void TestBrowser(int, char**) {
    // INLMSG_C2C_WORLD_LOADED with no payload, back to the module itself.
    LoopBackToClient(NewGameMessage(kEngineMessageGame, 6), 1);
}

void UpdateRes(int, char**) {
    if (g_pMapPackWatcher) g_pMapPackWatcher->Poll();
}

void OpenAllSlot(int, char**) {
    // The cast gives null both when the dialog is not found and when it is of another type, so
    // either case does nothing.
    if (auto* package = dynamic_cast<DlgPackage*>(FindWorldScreenDialog("DlgPackage"))) package->OpenAllSlots();
}

struct CommandEntry {
    const char* name;
    // Called with the arguments alone: argv[0] is the first argument, not the command's name, and
    // argc does not count the name.
    engine::ConsoleProgramFn handler;
};

// The names are handed to the engine exactly as spelled here, including the lower-case start of
// buildError.
const CommandEntry kCommands[] = {
    {"ForceInputOnLevel", ForceInputOnLevel},
    {"SetCamera", SetCamera},
    {"CameraRS", CameraRS},
    {"SetCameraDist", SetCameraDist},
    {"SetCameraMaxDist", SetCameraMaxDist},
    {"GetCameraDist", GetCameraDist},
    {"RunScript", RunScript},
    {"ShowDialog", ShowDialog},
    {"EnterRule", EnterRuleCommand},
    {"SetMaterialDiffuse", SetMaterialDiffuse},
    {"SetMaterialAmbient", SetMaterialAmbient},
    {"SetHighlightAmbient", SetHighlightAmbient},
    {"EvalFormula", EvalFormula},
    {"ClientTest", ClientTest},
    {"Play", Play},
    {"LowFogNearZ", NoCommand},
    {"LowFogFarZ", NoCommand},
    {"LowFarZ", NoCommand},
    {"MidFogNearZ", NoCommand},
    {"MidFogFarZ", NoCommand},
    {"MidFarZ", NoCommand},
    {"HighFogNearZ", NoCommand},
    {"HighFogFarZ", NoCommand},
    {"HighFarZ", NoCommand},
    {"buildError", BuildError},
    {"Transport", Transport},
    {"AllocConsole", AllocConsoleCommand},
    {"DisableFun", DisableFun},
    {"ReloadFx", ReloadFx},
    {"ReloadFxDB", ReloadFxDB},
    {"SetPos", SetPos},
    {"GetPos", GetPos},
    {"PrintInlMsg", PrintInlMsg},
    {"TestSvrLevel", TestSvrLevel},
    {"PreViewItem", PreViewItem},
    {"TestGuideLabel", TestGuideLabel},
    {"TestBrowser", TestBrowser},
    {"UpdateRes", UpdateRes},
    {"OpenAllSlot", OpenAllSlot},
};
// Adding or removing a table entry stops the build until this number is changed with it.
static_assert(sizeof kCommands / sizeof kCommands[0] == 39, "the console has 39 commands");

} // namespace

void RegisterConsoleCommands() {
    // Without an engine client nothing is registered, and ConsoleCommands_Instance does not try
    // again once its object exists; this function then has to be called directly.
    if (!g_pLTClient) return;
    for (const CommandEntry& command : kCommands) g_pLTClient->RegisterConsoleCommand(command.name, command.handler);
}

ConsoleCommands::ConsoleCommands() {
    RegisterConsoleCommands();
}

// Returns a copy the caller owns. An empty result can mean a null or empty name, no engine client,
// an unknown variable or one with no text, so callers cannot tell these apart.
std::string ConsoleCommands::GetVariableText(const char* name) {
    if (!name || !*name || !g_pLTClient) return std::string();
    const engine::HCONSOLEVAR variable = g_pLTClient->FindConsoleVariable(name);
    if (!variable) return std::string();
    const char* text = g_pLTClient->ConsoleVariableText(variable);
    return text ? std::string(text) : std::string();
}

ConsoleCommands* ConsoleCommands_Instance() {
    // Built on first use, which is also when the commands get registered; later calls just return
    // the same object.
    if (!g_consoleCommands) g_consoleCommands = new ConsoleCommands;
    return g_consoleCommands;
}

void ConsoleCommands_Destroy() {
    delete g_consoleCommands;
    // Cleared so that a later ConsoleCommands_Instance builds a new object, and registers the
    // commands again, instead of returning the freed one. Calling this with no object is harmless,
    // since deleting null does nothing.
    g_consoleCommands = nullptr;
}
