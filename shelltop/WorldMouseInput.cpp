/*
 * Turns mouse events into hover feedback, movement, target and spell requests, and camera motion.
 * Each world action starts from PickWorldPoint, which casts rays from the camera through the
 * screen point, and then branches on the type of object hit. The button handlers leave their
 * traces in g_hover and g_hudTookInput; ProcessHeldInput reads these later to decide whether the
 * camera turns, the cursor returns or the character may walk. A press must therefore have gone
 * through its handler before ProcessHeldInput can treat it correctly.
 */
#include "shelltop/WorldMouseInput.h"

#include <cmath>
#include <cstdlib>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/character/DlgIntonate.h"
#include "GuiInterfaces/players/DlgPlayerHint.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSpellSpec.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "hudlib/HUDEntry.h"
#include "scene/ActionRules.h"
#include "scene/AutoPathRoute.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/NavMeshPathTool.h"
#include "scene/PlayerMgr.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "shell/ConsoleVariables.h"
#include "shell/CursorMgr.h"
#include "shell/EngineInterfaces.h"
#include "scene/Geometry.h"
#include "shell/KeyStates.h"
#include "shelltop/MainWindowHook.h"
#include "shell/PromptService.h"
#include "scene/SegmentTraces.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "scene/WorldObjectTests.h"

std::int32_t g_bForceInputOnLevel = 0;
std::int32_t g_hoverCursor = 1;

namespace {

// Length of the pick rays in world units, measured from the camera.
constexpr float kPickDistance = 1000000.0f;
constexpr float kPi = 3.1415927f;
constexpr float kNearPlayerDistance = 250.0f;
constexpr std::int32_t kDefaultCursor = 1;
constexpr std::int32_t kHudActionCursor = 4;
constexpr std::int32_t kCreatureCursor = 20;
constexpr std::int32_t kNearObjectCursor = 21;
constexpr std::int32_t kCharacterCursor = 23;
constexpr std::int32_t kAutoBattleStopped = 17504;
// Event number of all mouse reports to the guide. The second argument tells them apart: 1 left
// button released, 2 left held, 3 right released, 4 right held.
constexpr int kGuideMouseEvent = 22;

// One shared state for the whole window. The hover fields are rewritten only by a move that hits
// something in the world, so they can describe an earlier mouse position while the mouse is over
// the HUD or over nothing.
struct HoverState {
    bool overObject = false;
    // The id given to the player hint: the object's own for type 2, the owner's for type 8,
    // otherwise 0.
    std::uint64_t hoverId = 0;
    // Kept so that the next hover can undo the highlight on the object that had it.
    engine::HOBJECT highlighted = engine::kNullObject;
    // Where the right button went down; the cursor is put back here in each frame of camera
    // turning.
    int rightDownX = 0;
    int rightDownY = 0;
    bool cursorHidden = false;
} g_hover;

// The force flag opens world input without a game status. IsGameStatusInWorld ignores that flag,
// so forced input sends no guide reports.
bool IsWorldInputAccepted() {
    return g_bForceInputOnLevel != 0 || (g_pGameStatusSpec && g_pGameStatusSpec->IsInWorld());
}

bool IsGameStatusInWorld() {
    return g_pGameStatusSpec && g_pGameStatusSpec->GetGameStatus() == CGameStatusManage::kInWorld;
}

// Cursor changes in this file go through here so that cursorHidden agrees with the last request;
// ProcessHeldInput relies on it to bring the cursor back.
void ShowCursor(bool show) {
    g_hover.cursorHidden = !show;
    CursorMgr_Instance().ShowCursor(show);
}

const WorldObjectRecord* RecordOf(engine::HOBJECT object) {
    if (!g_pServerObjectMgr) return nullptr;
    return g_pServerObjectMgr->GetWorldObject((g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0));
}

// The scene object record (NPC template, contest point) of a type-32 object.
const ObjectTemplateRecord* SceneRecordOf(engine::HOBJECT object) {
    if (!g_pServerObjectMgr) return nullptr;
    const std::uint64_t id = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
    // Only ids that fit in 32 bits are looked up. An id such as 0x100000005 yields null instead of
    // being cut down to 5 and finding another object's record.
    return (id >> 32) == 0 ? g_pServerObjectMgr->GetObjectTemplateRecord(static_cast<std::uint32_t>(id)) : nullptr;
}

// The limit itself counts as near: at 250 units the test for 250 is true. If the player or either
// position can't be had, the answer is false. A null client leaves player null, so the
// short-circuit keeps the queries from running.
bool IsWithinDistanceOfPlayer(engine::HOBJECT object, float distance) {
    engine::HOBJECT player = g_pLTClient ? g_pLTClient->GetLocalPlayerObject() : engine::kNullObject;
    engine::LTVector a, b;
    if (!player || g_pLTClient->QueryObjectPosition(object, &a) != engine::LT_OK ||
        g_pLTClient->QueryObjectPosition(player, &b) != engine::LT_OK)
        return false;
    return Vec3Distance(a, b) <= distance;
}

bool IsAutoBattleOn() {
    return g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn();
}

// The cursor number written in an NPC template ("" or a number outside the cursor set: none).
std::int32_t TemplateCursor(const ObjectTemplateRecord* record) {
    if (!g_pDataTemplate || !record) return 0;
    const NpcTemplate* npc = g_pDataTemplate->GetNpcTemplate(record->npcTemplateId);
    if (!npc) return 0;
    // Text that doesn't start with a number, the empty one included, becomes 0.
    return std::atoi(npc->cursor.c_str());
}

bool IsNavMeshOn() {
    // An unusable variable and a value of 0 both mean off.
    return g_cvNavMesh.IsUsable() && g_cvNavMesh.GetFloat(0.0f) != 0.0f;
}

} // namespace

// Returns null and leaves point untouched when there is no camera, no client or no usable ray.
// Otherwise point belongs to the same trace as the returned object, so callers can use the two
// together.
engine::HOBJECT PickWorldPoint(int x, int y, engine::LTVector& point) {
    engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (!camera || !g_pLTClient) return engine::kNullObject;
    const engine::LTVector from = CameraMgr_Instance().GetActiveCameraPosition();
    engine::LTVector onRay;
    if (!CameraMgr_Instance().ScreenToWorld(x, y, onRay)) return engine::kNullObject;
    engine::LTVector direction{onRay.x - from.x, onRay.y - from.y, onRay.z - from.z};
    // Normalising a zero-length direction would divide by zero, so such a ray is given up first.
    if (Vec3Length(direction) <= 0.0f) return engine::kNullObject;
    Vec3Normalize(direction);
    const engine::LTVector to{from.x + direction.x * kPickDistance, from.y + direction.y * kPickDistance,
                              from.z + direction.z * kPickDistance};
    engine::LTVector targetPoint, pickupPoint;
    const engine::HOBJECT target = TraceForTarget(from, to, targetPoint);
    const engine::HOBJECT pickup = TraceForPickup(from, to, pickupPoint);
    // The pickup hit loses to the target hit when it is of kind 17 or physical type 2. The latter
    // is what WorldLeftClick treats as a place to walk to, so the pickup ray alone can't turn a
    // click on a target into a move.
    if (pickup && !IsServerObjectKind17(pickup) && !IsPhysicalType2(pickup)) {
        point = pickupPoint;
        return pickup;
    }
    point = targetPoint;
    return target;
}

// The old highlight is taken off before the new one is set, even when both are the same object, so
// at most one object is recorded as highlighted. Without the model client the hover object is
// cleared and nothing new is set.
void HighlightHoverObject(engine::HOBJECT object, bool overObject) {
    if (g_hover.highlighted && g_pLTModelClient) g_pLTModelClient->ReleaseHandle(g_hover.highlighted, 0);
    g_hover.highlighted = engine::kNullObject;
    HeadGUIMgr_Instance().SetHoverObject(engine::kNullObject);
    if (!g_pLTModelClient) return;
    if (overObject) {
        g_hover.highlighted = object;
        HeadGUIMgr_Instance().SetHoverObject(object);
        g_pLTModelClient->ReleaseHandle(object, 1);
    } else if (object) {
        g_pLTModelClient->ReleaseHandle(object, 0);
    }
}

void WorldMouseMove(int x, int y) {
    engine::LTVector point;
    const engine::HOBJECT object = PickWorldPoint(x, y, point);
    // A ray that hits nothing keeps the previous hover, highlight and cursor.
    if (!object) return;
    // Reset first, because the branches below set only what differs from a plain hover.
    g_hover.overObject = false;
    g_hoverCursor = kDefaultCursor;
    g_hover.hoverId = 0;
    // The first matching type decides, so the order of these tests matters for an object that
    // answers to several. Physical type 2 skips them all and stays without highlight, with cursor
    // 1.
    if (!IsPhysicalType2(object)) {
        if (IsLocalPlayerObject(object)) {
            g_hover.overObject = true;
        } else if (IsWorldObjectType2(object)) {
            g_hover.overObject = true;
            g_hover.hoverId = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
        } else if (IsWorldObjectType4(object)) {
            if (const WorldObjectRecord* record = RecordOf(object)) {
                g_hover.overObject = true;
                // Kind 1 gets cursor 20 and kinds 3 to 5 get 23; kind 2, for instance, keeps the
                // default but is still highlighted.
                if (record->kind == 1)
                    g_hoverCursor = kCreatureCursor;
                else if (record->kind >= 3 && record->kind <= 5)
                    g_hoverCursor = kCharacterCursor;
            }
        } else if (IsWorldObjectType32(object)) {
            const ObjectTemplateRecord* record = SceneRecordOf(object);
            // The template must exist too, since the cursor number is read from it; otherwise the
            // object counts as not hovered.
            if (record && IsObjectInteractable(record) && g_pDataTemplate &&
                g_pDataTemplate->GetNpcTemplate(record->npcTemplateId)) {
                g_hover.overObject = true;
                g_hoverCursor = TemplateCursor(record);
            }
        } else if (IsWorldObjectType16(object)) {
            g_hover.overObject = true;
            // Highlighted at any distance, but the cursor changes only within 250 units of the
            // player.
            if (IsWithinDistanceOfPlayer(object, kNearPlayerDistance)) g_hoverCursor = kNearObjectCursor;
        } else if (IsWorldObjectType8(object)) {
            const std::uint64_t serverId = (g_pWorldObjectMgr ? g_pWorldObjectMgr->GetServerId(object) : 0);
            const std::uint32_t owner =
                g_pServerObjectMgr ? g_pServerObjectMgr->GetOwnerId(static_cast<std::uint32_t>(serverId)) : 0;
            if (owner != 0) {
                g_hover.overObject = true;
                // The hint is about the owner, not the object itself; without an owner the object
                // is not highlighted.
                g_hover.hoverId = owner;
            }
        }
    }
    HighlightHoverObject(object, g_hover.overObject);
    CursorMgr_Instance().SetCursor(g_hoverCursor);
    if (g_pDlgPlayerHint) g_pDlgPlayerHint->SetTarget(g_hover.hoverId);
}

int OnMainMouseMove(int x, int y) {
    // Cleared before the HUD sees the move, so that a request left from an earlier move can't
    // choose the cursor for this one.
    g_hudCursorRequest = 0;
    if (GuideLabelSystem_OnMouseMove(x, y)) return 1;
    if (HUDOnMouseMove(x, y)) {
        if (g_hudCursorRequest == 1)
            CursorMgr_Instance().SetCursor(kHudActionCursor);
        else
            CursorMgr_Instance().SetDefaultCursor();
        return 1;
    }
    if (IsWorldInputAccepted()) WorldMouseMove(x, y);
    return 0;
}

void RefreshHoverAtLastPoint() {
    const HUD_POSITION point = HUDGetCursorPos();
    // Takes the full route, so guide labels and the HUD still come before the world.
    OnMainMouseMove(point.x, point.y);
}

// A blocked move returns before anything is changed: the running route, auto battle and chant all
// go on. Once allowed, the route and auto battle are stopped before the request goes out, so that
// they don't compete with the player's own order.
void MoveToPoint(const engine::LTVector& point) {
    if (IsActionBlocked(101, true) || (g_pDlgStallHost && g_pDlgStallHost->IsState(2))) return;
    AutoPathRoute_Instance().Cancel();
    CheckRule(301);
    if (IsAutoBattleOn()) {
        g_pDlgProperty->SetAutoBattle(false);
        PromptService_Instance().ShowErrorMessage(kAutoBattleStopped);
    }
    PlayerMgr_Instance().SendMoveRequest(1, point);
    if (g_pDlgIntonate) g_pDlgIntonate->CancelChant();
}

int WorldLeftClick(int x, int y) {
    PlayerMgr& player = PlayerMgr_Instance();
    // Done before the pick, so a click that hits nothing also ends following.
    if (player.GetFollowTarget() != 0) player.StopFollow();
    engine::LTVector point;
    const engine::HOBJECT object = PickWorldPoint(x, y, point);
    if (!object) return 0;
    if (IsPhysicalType2(object)) {
        if (g_pClientFXMgr) {
            ClientFXCreateRecord fx;
            fx.SetName("SpecialPoint");
            fx.position = point;
            fx.rotation = RotationFromForwardUp(engine::LTVector{0, 0, 1}, engine::LTVector{0, 1, 0});
            g_pClientFXMgr->CreateFx(fx, 1, 0);
        }
        MoveToPoint(point);
        // The path tool gets the point even if MoveToPoint refused the move. While inactive it
        // takes the click as its start, while active as a further point.
        if (IsNavMeshOn()) {
            NavMeshPathTool& tool = NavMeshPathTool_Instance();
            if (tool.IsActive())
                tool.AddPoint(point);
            else
                tool.SetStart(point);
        }
    }
    SelectTarget(object);
    return 1;
}

// Rule 111 guards every selection, and types 4, 16 and 32 have a further rule of their own: 113,
// 112 and 114. An object of none of the listed types sends nothing, so the current target is kept.
void SelectTarget(engine::HOBJECT object) {
    if (IsActionBlocked(111, true)) return;
    bool select = false;
    if (IsLocalPlayerObject(object) || IsWorldObjectType2(object)) {
        select = true;
    } else if (IsWorldObjectType4(object)) {
        // The kind tests come first, so rule 113 is asked only for objects that could be selected.
        select = !IsServerObjectKind14(object) && !IsServerObjectSpecialKind(object) && !IsServerObjectKind17(object) &&
                 !IsActionBlocked(113, true);
    } else if (IsWorldObjectType16(object)) {
        select = !IsActionBlocked(112, true);
    } else if (IsWorldObjectType32(object)) {
        const ObjectTemplateRecord* record = SceneRecordOf(object);
        select = !IsActionBlocked(114, true) && record && IsObjectInteractable(record);
    } else if (IsWorldObjectType8(object)) {
        select = true;
    }
    if (select) SendTargetRequest(object, 2);
}

void ClearTarget() {
    // Not subject to the rules in SelectTarget; a null object with 0 goes out where a selection
    // sends 2.
    SendTargetRequest(engine::kNullObject, 0);
}

int OnMainLeftButtonDown(int x, int y) {
    // Set before the handlers run, so that it already reads 1 inside them, and taken back only
    // when neither wanted the press. ProcessHeldInput acts on the value left here.
    g_hudTookInput = 1;
    if (GuideLabelSystem_OnLButtonDown(x, y) || HUDOnLeftButtonDown(x, y)) return 1;
    g_hudTookInput = 0;
    if (!IsWorldInputAccepted()) return 0;
    return WorldLeftClick(x, y) ? 0 : 1;
}

int OnMainLeftButtonUp(int x, int y) {
    // Reported before the labels and the HUD are asked, so a release they take counts as well.
    if (IsGameStatusInWorld()) ReportGuideEvent(kGuideMouseEvent, 1);
    if (GuideLabelSystem_OnLButtonUp(x, y)) return 1;
    return HUDOnLeftButtonUp(x, y);
}

// The cost test applies only if the pose-1 spell names an attribute and the local record is there.
// With a cost of 50, a character having 30 gets pose 0, while one having exactly 50 keeps pose 1.
// The cost of the pose-0 spell is not compared, so the result may still be unaffordable.
std::int32_t ChooseDefaultSpell() {
    if (!g_pSpellSpec) return -1;
    const SpellTemplate* spell = g_pSpellSpec->GetPoseSpell(1);
    if (spell && spell->costAttribute >= 0 && g_pServerObjectMgr) {
        const PlayerRecord* local = g_pServerObjectMgr->GetLocalPlayerRecord();
        if (local && local->Attr(spell->costAttribute) < spell->cost) spell = g_pSpellSpec->GetPoseSpell(0);
    }
    if (!spell) spell = g_pSpellSpec->GetPoseSpell(0);
    return spell ? spell->id : -1;
}

// Casting has narrower conditions than selecting: type 4 must also be a character, and a type-2
// player must not be flagged. Types other than these two do nothing here.
void WorldDoubleClick(int x, int y) {
    engine::LTVector point;
    const engine::HOBJECT object = PickWorldPoint(x, y, point);
    if (!object) return;
    bool cast = false;
    if (IsWorldObjectType4(object))
        cast = !IsServerObjectKind14(object) && !IsWorldObjectType8(object) && !IsActionBlocked(111, true) &&
               !IsActionBlocked(113, true) && IsServerObjectCharacter(object);
    else if (IsWorldObjectType2(object))
        cast = !IsActionBlocked(111, true) && !IsActionBlocked(113, true) && !IsPlayerRecordFlagged(object);
    if (IsServerObjectSpecialKind(object) || !cast) return;
    // The target request must precede the spell, which is chosen without naming a target.
    SelectTarget(object);
    const std::int32_t spell = ChooseDefaultSpell();
    // During auto battle the spell is handed to that mode instead of being requested directly.
    if (IsAutoBattleOn()) {
        g_pDlgProperty->AutoBattleCastSpell(spell);
        return;
    }
    // The entry is activated only after the request was accepted and only for spells carrying the
    // mark.
    if (RequestCastSpell(spell) && g_pDataTemplate && g_pDlgSpell) {
        const SpellTemplate* templ = g_pDataTemplate->GetSpellTemplate(spell);
        if (templ && templ->activationMark) g_pDlgSpell->ActivateEntry(spell);
    }
}

int OnMainLeftButtonDoubleClick(int x, int y) {
    if (HUDOnLeftButtonDblClk(x, y)) return 1;
    if (!IsWorldInputAccepted()) return 0;
    // ProcessHeldInput shows the cursor again as soon as it runs with the right button up.
    ShowCursor(false);
    WorldDoubleClick(x, y);
    return 0;
}

int OnMainRightButtonDown(int x, int y) {
    // Stored before the HUD is asked, so the point is that of the latest press, whoever takes it.
    g_hover.rightDownX = x;
    g_hover.rightDownY = y;
    if (HUDOnRightButtonDown(x, y)) {
        g_hudTookInput = 1;
        return 1;
    }
    if (!IsWorldInputAccepted()) {
        g_hudTookInput = 0;
        return 0;
    }
    ShowCursor(false);
    if (IsNavMeshOn() && NavMeshPathTool_Instance().IsActive()) {
        engine::LTVector point;
        if (PickWorldPoint(x, y, point)) NavMeshPathTool_Instance().SetDebugPoint(point);
    }
    g_hudTookInput = 0;
    return 1;
}

int OnMainRightButtonUp(int x, int y) {
    if (IsGameStatusInWorld()) ReportGuideEvent(kGuideMouseEvent, 3);
    // Shown whoever takes the release, which ends the hiding begun by the press.
    ShowCursor(true);
    return HUDOnRightButtonUp(x, y);
}

int OnMainRightButtonDoubleClick(int x, int y) {
    return HUDOnRightButtonDblClk(x, y);
}

int OnMainMouseWheel(int delta, int x, int y) {
    if (HUDOnMouseWheel(delta, x, y)) return 1;
    if (!IsWorldInputAccepted()) return 0;
    CameraMgr_Instance().Zoom(static_cast<float>(delta));
    return 1;
}

// Once the HUD has the input, the camera part is skipped. The character then stops if
// g_hudTookChar is set and otherwise still follows the movement keys.
void ProcessHeldInput() {
    const bool rightHeld = IsHUDRightButtonDown() != 0;
    CameraMgr::SetMouseTurnMode(rightHeld && !g_hudTookInput);
    // The cursor is hidden only during a right-button drag in the world; in any other case a
    // hidden one comes back here.
    if (g_hudTookInput || (g_hover.cursorHidden && !rightHeld)) ShowCursor(true);
    PlayerMgr& player = PlayerMgr_Instance();
    if (g_hudTookInput) {
        if (g_hudTookChar)
            player.StopMoving();
        else
            player.UpdateKeyboardMove();
        return;
    }
    if (rightHeld) {
        float yaw = 0, pitch = 0;
        if (engine::IEngineWindow* window = GetMainWindow()) {
            window->TakeMouseMovement(&yaw, &pitch);
            // Putting the cursor back after taking the movement keeps it from reaching the screen
            // edge, so a turn can go on as long as the button is held.
            window->SetCursorPos(g_hover.rightDownX, g_hover.rightDownY);
        }
        // A step of pi or more is dropped, not shortened: 0.02 turns the camera, 3.5 does nothing.
        // Without a window both values stay 0 and the camera rests.
        if (yaw != 0.0f && yaw > -kPi && yaw < kPi) CameraMgr_Instance().Yaw(yaw);
        if (pitch != 0.0f && pitch > -kPi && pitch < kPi) CameraMgr_Instance().Pitch(pitch);
        if (IsGameStatusInWorld()) ReportGuideEvent(kGuideMouseEvent, 4);
    } else if (IsHUDLeftButtonDown()) {
        if (IsGameStatusInWorld()) ReportGuideEvent(kGuideMouseEvent, 2);
    }
    // Reached with or without a held button, so the character can walk while the camera turns.
    player.UpdateKeyboardMove();
}

bool IsHoverOverObject() {
    return g_hover.overObject;
}

std::uint64_t GetHoverId() {
    return g_hover.hoverId;
}

engine::HOBJECT GetHighlightedObject() {
    return g_hover.highlighted;
}
