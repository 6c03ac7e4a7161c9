/*
 * Brings up the scene's managers in one fixed order and takes them down again, with g_token
 * marking that they are up. Create reaches the singletons of first use, installs callbacks through
 * which scene code asks the dialogs for their state, then initialises ClientFXDB before making the
 * two effects managers owned here. SceneSingletons_Destroy clears the token last, after which
 * Create can run in full again.
 */
#include "shelltop/SceneSingletons.h"

#include <memory>

#include "engine/ILTClient.h"
#include "game/common/VendorConfig.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/mall/MallGoodsCache.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraControllerRegistry.h"
#include "GuiInterfaces/character/DlgIntonate.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/social/DlgFriendPresentBtn.h"
#include "scene/ActionRuleHooks.h"
#include "scene/CameraMgr.h"
#include "scene/PlayerMgr.h"
#include "scene/ClientFXDB.h"
#include "scene/DebugLineSet.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXMgr.h"
#include "scene/SceneCameraController.h"
#include "scene/TargetPickingHooks.h"
#include "scene/WorldObjectMgr.h"
#include "services/formula/FormulaCache.h"
#include "shelltop/ConsoleCommands.h"
#include "shell/CursorMgr.h"

namespace {

SceneSingletons* g_token = nullptr;
std::unique_ptr<CClientFXMgr> g_worldEffects;
std::unique_ptr<SFXMgr> g_specialEffects;

} // namespace

SceneSingletons* SceneSingletons_Instance() {
    return g_token;
}

bool SceneSingletons::Create(engine::ILTClient* client) {
    if (g_token) return true;
    CameraMgr_Instance();
    DebugLineSet_Instance();
    CameraControllerRegistry_Instance().Init();
    // The cast gives null both when controller 4 is missing and when it is of another type; the
    // distances and the speed are then not set.
    if (auto* scene = dynamic_cast<SceneCameraController*>(CameraControllerRegistry_Instance().FindController(4)))
        scene->SetVendorParams(GetCameraParam("DistSvrSel", 250), GetCameraParam("DistCharSel", 280),
                               GetCameraParam("DistNormal", 250), GetCameraParam("Speed", 40));
    // This query and the hooks below read their global pointer at each call, so a dialog may
    // appear or go after Create. With no dialog here the stall counts as closed.
    PlayerMgr_Instance().SetStallOpenQuery([] { return g_pDlgStallHost && g_pDlgStallHost->IsState(2) != 0; });
    ActionRuleHooks& rules = GetActionRuleHooks();
    rules.isAutoBattleOn = [] { return g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn(); };
    rules.stopAutoBattle = [] {
        if (g_pDlgProperty) g_pDlgProperty->SetAutoBattle(false);
    };
    rules.cancelChant = [] {
        if (g_pDlgIntonate && g_pDlgIntonate->IsVisible()) g_pDlgIntonate->CancelChant();
    };
    // Unlike cancelChant, this goes ahead even when the dialog is not visible.
    rules.cancelCasting = [] {
        if (g_pDlgIntonate) g_pDlgIntonate->CancelChant();
    };
    rules.addSystemMessage = [](const char* text) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessageA(text, -1);
    };
    rules.hasGiftDialog = [] { return g_pDlgFriendPresentBtn != nullptr; };
    rules.isGiftWindowVisible = [] { return g_pDlgFriendPresentBtn && g_pDlgFriendPresentBtn->IsAnyShown(); };
    TargetPickingHooks& picking = GetTargetPickingHooks();
    picking.isTussleEnabled = [] { return g_pTussleSignTracker && g_pTussleSignTracker->enabled; };
    picking.isTussleHostile = [](std::uint32_t id) {
        return g_pTussleSignTracker && g_pTussleSignTracker->IsHostile(id);
    };
    CursorMgr_Instance();
    MallGoodsCache_Instance();
    FormulaCache_Create();
    ConsoleCommands_Instance();
    if (!g_pWorldObjectMgr) new WorldObjectMgr(); // becomes g_pWorldObjectMgr
    EffectShaderMgr_Instance();
    // A failed ClientFXDB start is remembered rather than returned at once: the effects managers
    // and the token are still made, so SceneSingletons_Destroy does its full work after a false
    // result too.
    bool ok = true;
    if (!ClientFXDB_Instance().Init(client)) {
        ok = false;
        if (client) client->StopEngineWithMessage("Error, Could not init ClientFXDB!");
    }
    g_worldEffects = std::make_unique<CClientFXMgr>(client);
    g_specialEffects = std::make_unique<SFXMgr>(client);
    g_token = new SceneSingletons;
    return ok;
}

void SceneSingletons_Destroy() {
    if (!g_token) return;
    // The singletons of first use live to the end of the module; here they are emptied.
    CameraMgr_Instance().DestroyCameras();
    DebugLineSet_Instance().Clear();
    CameraControllerRegistry_Instance().Clear();
    CursorMgr_Destroy();
    MallGoodsCache_Destroy();
    ConsoleCommands_Destroy();
    delete g_pWorldObjectMgr; // withdraws its subscriptions
    // Null again, so that the check in a later Create makes a new manager.
    g_pWorldObjectMgr = nullptr;
    // The effects managers go in the reverse of their creation order, both before ClientFXDB is
    // unloaded.
    g_specialEffects.reset();
    g_worldEffects.reset();
    ClientFXDB_Instance().Unload();
    EffectShaderMgr_Destroy();
    FormulaCache_Destroy();
    delete g_token;
    g_token = nullptr;
}
