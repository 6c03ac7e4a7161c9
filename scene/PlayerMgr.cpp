/*
 * Controls the local player's object and turns input into requests to the server. Data-layer
 * messages arrive in OnMessage, which sets the object, its start point, jump and fly states,
 * flight text and arrows. UpdateKeyboardMove polls the keys and sends movement requests, while
 * AutoMoveTo and StartFollow ask for longer movements; fresh key input cancels automatic actions.
 * UpdateFlightText and UpdateArrows carry on, call by call, what messages started. Most methods do
 * nothing, or use a neutral value, while the object or an engine interface is null.
 */
#include "scene/PlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "datalayer/CGameStatusManage.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ObjectCreateRecord.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "scene/ActionRuleHooks.h"
#include "scene/ActionRules.h"
#include "scene/AutoPathRoute.h"
#include "scene/CClientFXMgr.h"
#include "scene/CameraMgr.h"
#include "scene/PlayInterfaceFXAt.h"
#include "scene/QuatMath.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

// Every id listed here needs a case in OnMessage, which answers 0 for others.
constexpr std::uint32_t kMessages[] = {735, 752, 767, 763, 766, 765, 764};
// Bit 16 is left out, so command 9 held alone doesn't count as movement.
constexpr std::uint32_t kMovementBits = 1 | 2 | 4 | 8;

float Length(const engine::LTVector& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector comes back unchanged, which avoids a division by zero when opposite keys cancel
// out.
engine::LTVector Normalised(const engine::LTVector& v) {
    const float length = Length(v);
    return length > 0 ? engine::LTVector{v.x / length, v.y / length, v.z / length} : v;
}

void CopyName(char* field, const char* name) {
    std::strncpy(field, name, engine::ObjectCreateRecord::kNameLength - 1);
    // strncpy writes no terminator when the name fills the field, so the last byte is set by hand.
    field[engine::ObjectCreateRecord::kNameLength - 1] = '\0';
}

engine::LTVector TakeVector(engine::MessageReader* message) {
    float xyz[3] = {0, 0, 0};
    // The length is in bits: three floats of 32.
    message->TakeData(xyz, 96);
    return {xyz[0], xyz[1], xyz[2]};
}

} // namespace

PlayerMgr::PlayerMgr() : input_(std::make_unique<MoveInputState>()) {
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, new DataLayerMemberHandler<PlayerMgr>(this, &PlayerMgr::OnMessage));
}

PlayerMgr::~PlayerMgr() = default;

PlayerMgr& PlayerMgr_Instance() {
    static PlayerMgr manager;
    return manager;
}

void PlayerMgr::SetPlayerObject(engine::HOBJECT object) {
    object_ = object;
    if (object != engine::kNullObject) {
        // A new object starts out not jumping, and rule 1036 is left whether or not SetJumping had
        // entered it. A null object changes neither.
        jumping_ = false;
        LeaveRule(1036);
    }
}

void PlayerMgr::GetPosition(engine::LTVector& out) const {
    // Cleared first, so a caller gets the origin when there is no object to ask.
    out = engine::LTVector{};
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->QueryObjectPosition(object_, &out);
}

void PlayerMgr::MoveTo(const engine::LTVector& position) {
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->MoveObjectTo(object_, position, 1);
}

void PlayerMgr::GetRotation(engine::LTRotation& out) const {
    // The fallback is the identity, which is a valid rotation, unlike four zeros.
    out = engine::LTRotation{0, 0, 0, 1};
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->QueryObjectRotation(object_, &out);
}

void PlayerMgr::SetRotation(const engine::LTRotation& rotation) {
    if (object_ != engine::kNullObject && g_pLTClient) g_pLTClient->TurnObjectTo(object_, rotation);
}

// The rule is entered and left only when the state changes, so a repeated message doesn't enter it
// twice.
void PlayerMgr::SetJumping(bool jumping) {
    if (jumping && !jumping_) EnterRule(1036);
    if (!jumping && jumping_) LeaveRule(1036);
    jumping_ = jumping;
}

// Arrows and held keys aren't touched here; ClearArrows and ResetMoveInput deal with those.
void PlayerMgr::Reset() {
    object_ = engine::kNullObject;
    flightTextId_ = -1;
    flightTextFrames_ = 0;
}

// Message 100 starts with a 32-bit mode and three floats. Mode 2 carries a walking direction and
// mode 3 the direction for command 9; AutoMoveTo writes modes 6 and 7 itself because they have
// further fields.
engine::LTRESULT PlayerMgr::SendMoveRequest(std::uint32_t mode, const engine::LTVector& point) {
    MessageWriterHolder message = NewEngineMessage(100);
    if (!message) return engine::LT_ERROR;
    message->PutBits(mode, 32);
    const float xyz[3] = {point.x, point.y, point.z};
    message->PutData(xyz, 96);
    return SendToServer(message, 0);
}

void PlayerMgr::StopMoving() {
    // A zero direction in the walking mode is the request to stand still.
    SendMoveRequest(2, engine::LTVector{0, 0, 0});
}

int PlayerMgr::AutoMoveTo(std::uint32_t mapId, const engine::LTVector& target, std::uint32_t flag) {
    // Tested before anything is cancelled, so a refused request leaves auto battle running. The
    // answer 1 means the request was handed over for sending, not that the target can be reached.
    if (IsActionBlocked(101, true) || IsStallOpen()) return 0;
    CheckRule(301);
    StopAutoBattle();
    std::uint32_t mode = 6;
    if (g_pLTClient) {
        const engine::HCONSOLEVAR flyPath = g_pLTClient->FindConsoleVariable("FlyPath");
        // A missing or non-positive console variable keeps mode 6.
        if (flyPath && g_pLTClient->ConsoleVariableFloat(flyPath) > 0) mode = 7;
    }
    MessageWriterHolder message = NewEngineMessage(100);
    if (!message) return 0;
    message->PutBits(mode, 32);
    const float xyz[3] = {target.x, target.y, target.z};
    message->PutData(xyz, 96);
    // Map id and flag follow the point in this order, which is what sets this layout apart from
    // SendMoveRequest.
    message->PutBits(mapId, 32);
    message->PutBits(flag, 32);
    SendToServer(message, 0);
    return 1;
}

int PlayerMgr::StartFollow(std::uint64_t id) {
    if (IsActionBlocked(123, true)) return 0;
    // The lookups take the id in halves. The local player's id has a zero high half, so
    // 0x100000005 (low 5, high 1) isn't the player even if the local id is 5.
    const std::uint32_t low = std::uint32_t(id), high = std::uint32_t(id >> 32);
    int error = 0;
    if (g_pServerObjectMgr && high == 0 && low == g_pServerObjectMgr->GetLocalPlayerId())
        error = 16502;
    else if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetPlayerRecord(low, high))
        error = 16704;
    else if (IsStallOpen())
        error = 16705;
    // The first failing test decides the message: following oneself, then an unknown player, then
    // an open stall. followTarget_ keeps its old value in all three cases.
    if (error) {
        PromptService_Instance().ShowErrorMessage(error);
        return 0;
    }
    CheckRule(301);
    if (MessageWriterHolder message = NewGameMessage(6, 74)) { // INLMSG_PLAYER_FOLLOWSTART
        message->PutBits64(id, 64);
        SendToServer(message, 0);
    }
    followTarget_ = id;
    return 1;
}

// Shows its message and sends the stop without looking at followTarget_, so callers check first
// that a follow is under way, as CancelAutoActions does.
void PlayerMgr::StopFollow() {
    PromptService_Instance().ShowErrorMessage(16703);
    SendToServer(NewGameMessage(6, 75), 0); // INLMSG_PLAYER_FOLLOWSTOP
    followTarget_ = 0;
}

// Sends a request to the server and leaves the object's flag alone. Nothing is sent when the flag
// already agrees; without an object the player counts as hidden, so only showing sends a request.
void PlayerMgr::SetPlayerVisible(bool show) {
    std::uint32_t flags = 0;
    if (object_ != engine::kNullObject && g_pLTCommon) g_pLTCommon->QueryObjectFlags(object_, 0, &flags);
    const bool visible = object_ != engine::kNullObject && (flags & 1) != 0;
    if (show == visible) return;
    MessageWriterHolder message = NewEngineMessage(18);
    if (!message) return;
    message->PutBits(show ? 1u : 0u, 32);
    SendToServer(message, 1);
}

// The tests run in order and the first hit decides. Several ask the HUD, so typing or an open
// modal window keeps the character from walking.
bool PlayerMgr::IsMoveInputBlocked() const {
    if (CHUDManager_Instance().IsIMEEnabled()) return true; // an edit control has the keyboard
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen())
        if (screen->HasModal()) return true;
    if (IsHUDKeyDown(17)) return true;
    if (IsActionBlocked(101, true)) return true;
    if (CameraMgr_Instance().IsFreeCameraActive()) return true;
    return IsStallOpen();
}

bool PlayerMgr::IsBlockedAhead(const engine::LTVector& direction) const {
    if (Length(direction) <= 0 || !g_pLTClient) return false;
    // Only the horizontal part counts; a purely vertical direction is never blocked.
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (flat <= 0) return false;
    engine::LTVector from;
    GetPosition(from);
    engine::RayQuery query;
    query.from = from;
    // The ray runs 20 units at the player's own height. Direction (3, 5, 4) has a flat length of
    // 5, so the end lies at +12 in x and +16 in z.
    query.to = {from.x + direction.x / flat * 20.0f, from.y, from.z + direction.z / flat * 20.0f};
    query.flags = 6;
    engine::RayHit hit;
    return g_pLTClient->TraceRay(query, &hit);
}

void PlayerMgr::CancelAutoActions() {
    StopAutoBattle();
    CheckRule(301);
    // Tested because StopFollow would otherwise show its message with nobody being followed.
    if (followTarget_ != 0) StopFollow();
    const ActionRuleHooks& hooks = GetActionRuleHooks();
    if (hooks.cancelCasting) hooks.cancelCasting();
}

void PlayerMgr::StopAutoBattle() {
    const ActionRuleHooks& hooks = GetActionRuleHooks();
    // A missing hook counts as auto battle being off, and then no message appears.
    if (!hooks.isAutoBattleOn || !hooks.isAutoBattleOn()) return;
    if (hooks.stopAutoBattle) hooks.stopAutoBattle();
    PromptService_Instance().ShowErrorMessage(kErrorMoveStopsAutoBattle);
}

void PlayerMgr::UpdateKeyboardMove() {
    // A blocked poll returns before the keys are shifted, so the last state stays and nothing is
    // sent; ResetMoveInput is the call that clears it.
    if (IsMoveInputBlocked() || !g_pLTClient) return;
    MoveInputState& in = *input_;
    // The previous poll is kept because the requests below depend on changes between two polls.
    in.keysBefore = in.keysNow;
    in.keysNow = 0;
    in.direction = {0, 0, 0};
    const engine::LTRotation heading = CameraMgr_Instance().GetHeadingRotation();
    const engine::LTVector forward = QuatForward(heading), right = QuatRight(heading);
    // Each row ties a command to its bit and a signed camera axis. Command 9 has no axis: it sets
    // its bit but adds nothing to the direction.
    const struct {
        std::uint32_t command, bit;
        const engine::LTVector* axis;
        float sign;
    } keys[] = {{5, 1, &forward, 1}, {6, 2, &forward, -1}, {8, 4, &right, 1}, {7, 8, &right, -1}, {9, 16, nullptr, 0}};
    for (const auto& key : keys) {
        if (!g_pLTClient->IsCommandActive(key.command)) continue;
        in.keysNow |= key.bit;
        if (!key.axis) continue;
        in.direction.x += key.axis->x * key.sign;
        in.direction.y += key.axis->y * key.sign;
        in.direction.z += key.axis->z * key.sign;
    }
    // Forward with right gives about 2 and is normalised before sending; forward with backward
    // gives 0 and fails the 0.01 test, so it counts as standing.
    const float squared =
        in.direction.x * in.direction.x + in.direction.y * in.direction.y + in.direction.z * in.direction.z;
    // Acts only on the poll in which command 9 goes down. While it stays held, the walking branch
    // below takes over again.
    if ((in.keysNow & 16) && !(in.keysBefore & 16)) {
        SendMoveRequest(3, Normalised(in.direction));
        CancelAutoActions();
    } else if ((in.keysNow & kMovementBits) && squared > 0.01f && !IsBlockedAhead(in.direction)) {
        // Requests go out only when the set of keys changes, not on every poll, so turning the
        // camera with the same keys held sends none.
        if (in.keysNow != in.keysBefore) {
            SendMoveRequest(2, Normalised(in.direction));
            CancelAutoActions();
            AutoPathRoute_Instance().Cancel();
        }
    } else if (in.keysBefore & kMovementBits) {
        // Reached when a movement key was down at the last poll but there is no way to go now:
        // keys released, keys cancelling each other, or an obstacle ahead. After a release this
        // happens once, since the next poll finds keysBefore empty.
        StopMoving();
    }
    if (g_pMiscSpec) {
        g_pMiscSpec->SetMoveKeys(in.keysNow);
        // The direction is stored as summed, not normalised, so two keys give a length of about
        // 1.41.
        const float xyz[3] = {in.direction.x, in.direction.y, in.direction.z};
        g_pMiscSpec->SetMoveDirection(xyz);
    }
}

void PlayerMgr::ResetMoveInput() {
    *input_ = MoveInputState{};
    if (!g_pMiscSpec) return;
    // Asks the data layer's copy of the keys because input_ has just been cleared. Zeroing that
    // copy afterwards keeps a second reset from sending another stop.
    if (g_pMiscSpec->GetMoveKeys() & kMovementBits) StopMoving();
    g_pMiscSpec->SetMoveKeys(0);
    g_pMiscSpec->SetMoveDirection(nullptr);
}

void PlayerMgr::UpdateFlightText() {
    if (flightTextId_ == -1) return;
    // The first call after the message only counts; the text starts on the second. A newer message
    // replaces a waiting id and starts the count again.
    if (++flightTextFrames_ < 2) return;
    // An id the data has no template for drops the text.
    const WorldObjectTemplate* text =
        g_pDataTemplate ? g_pDataTemplate->GetWorldObjectTemplate(flightTextId_) : nullptr;
    if (text && !text->name.empty()) PlayInterfaceFXAt(text->name.c_str(), 0, 600.0f);
    flightTextId_ = -1;
    flightTextFrames_ = 0;
}

void PlayerMgr::AddArrow(std::uint64_t id, const engine::LTVector& target) {
    // An id already shown keeps its first arrow and target.
    for (const ArrowMarker& arrow : arrows_)
        if (arrow.id == id) return;
    if (!g_pLTClient) return;
    engine::ObjectCreateRecord record;
    record.objectType = 1;
    GetPosition(record.position);
    CopyName(record.fileNames[0], "Models\\Other\\Arrow.ltb");
    CopyName(record.textureNames[0], "Models\\Other\\Arrow00_00.dtx");
    CopyName(record.renderStyleNames[0], "RS\\SkinMesh.ltb");
    const engine::HOBJECT object = g_pLTClient->SpawnClientObject(record);
    // A failed spawn isn't recorded, so a later message with the same id can try again.
    if (object != engine::kNullObject) arrows_.push_back({object, target, id});
}

void PlayerMgr::RemoveArrow(std::uint64_t id) {
    auto it = std::find_if(arrows_.begin(), arrows_.end(), [id](const ArrowMarker& a) { return a.id == id; });
    if (it == arrows_.end()) return;
    // The engine object is deleted before the entry, which holds its only handle here.
    if (g_pLTClient) g_pLTClient->DeleteClientObject(it->object);
    arrows_.erase(it);
}

void PlayerMgr::UpdateArrows() {
    if (!g_pLTClient) return;
    for (const ArrowMarker& arrow : arrows_) {
        // An arrow whose world object isn't known stays in the list but is hidden, and reappears
        // once the object is found.
        const bool known = g_pServerObjectMgr && g_pServerObjectMgr->GetWorldObject(arrow.id);
        if (known) {
            engine::LTVector at;
            GetPosition(at);
            g_pLTClient->MoveObjectTo(arrow.object, at, 1);
            // The height difference is dropped so that the arrow stays level. When the player
            // stands exactly at the target, the arrow keeps its last rotation.
            engine::LTVector toward{arrow.target.x - at.x, 0, arrow.target.z - at.z};
            if (Length(toward) > 0)
                g_pLTClient->TurnObjectTo(arrow.object, QuatLookAlong(Normalised(toward), {0, 1, 0}));
        }
        // The final argument limits the change to bit 1, the same bit SetPlayerVisible reads.
        if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(arrow.object, 0, known ? 1u : 0u, 1u);
    }
}

void PlayerMgr::ClearArrows() {
    for (const ArrowMarker& arrow : arrows_)
        if (g_pLTClient) g_pLTClient->DeleteClientObject(arrow.object);
    arrows_.clear();
}

void PlayerMgr::ApplyFlyState(std::uint32_t statusBit, bool on) {
    if (g_pGameStatusSpec && g_pServerObjectMgr)
        g_pGameStatusSpec->SetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0, statusBit, on);
    // Switching off undoes the two steps in reverse order: the distance level is restored first,
    // then the rule is left.
    if (on) {
        EnterRule(1034);
        if (g_pClientFXMgr) g_pClientFXMgr->ApplyDistanceLevel(2);
    } else {
        if (g_pClientFXMgr) g_pClientFXMgr->RestoreDistanceLevel();
        LeaveRule(1034);
    }
}

int PlayerMgr::OnMessage(std::uint32_t messageId, engine::MessageReader* message) {
    if (!message) return 0;
    // Each message has a fixed layout (the start point's rotation aside): one its reader ran past is refused.
    const auto refused = [message, messageId] {
        // The reader reports an overrun only after the fact, so each case takes all its fixed
        // fields first, then calls this, and only then changes any state.
        if (!message->Overrun()) return false;
        CHUDManager_Instance().ConsolePrint(
            ("PlayerMgr: message " + std::to_string(messageId) + " cut short was refused").c_str());
        return true;
    };
    // A known id answers 1 even when its message was refused; 0 is left for ids without a case and
    // for a null message.
    switch (messageId) {
        case 735: { // INLMSG_JUMP_STATE
            const bool jumping = message->TakeBits(1) != 0;
            if (!refused()) SetJumping(jumping);
            return 1;
        }
        case 752: { // INLMSG_NOTIFY_FLIGHT_TEXT_SPRITE
            const auto id = std::int32_t(message->TakeBits(32));
            if (refused()) return 1;
            flightTextId_ = id;
            // Restarts the wait of UpdateFlightText for the new id.
            flightTextFrames_ = 0;
            return 1;
        }
        case 763: { // INLMSG_FLYSTATE
            const std::uint32_t bit = message->TakeBits(32);
            const bool on = message->TakeBits(1) != 0;
            if (!refused()) ApplyFlyState(bit, on);
            return 1;
        }
        case 764: { // INLMSG_SET_CAMERA_BIND_OBJECT
            const engine::HOBJECT object = message->TakeObject();
            if (!refused()) SetPlayerObject(object);
            return 1;
        }
        case 765: { // INLMSG_START_POINT
            const engine::LTVector position = TakeVector(message);
            if (refused()) return 1;
            // The rotation may be left out: the player then faces the identity, never the zero quaternion a
            // read past the end would give.
            engine::LTRotation rotation{0, 0, 0, 1};
            // Four floats need 128 more bits: with 96 bits read so far, the message must hold at
            // least 224.
            if (message->BitSize() >= message->Tell() + 128) {
                float q[4] = {0, 0, 0, 1};
                message->TakeData(q, 128);
                rotation = {q[0], q[1], q[2], q[3]};
            }
            // A start point that arrives before the player has an object is dropped, not kept for
            // later.
            if (object_ != engine::kNullObject) {
                MoveTo(position);
                SetRotation(rotation);
            }
            return 1;
        }
        case 766: { // INLMSG_S2C_ADDARROW
            const std::uint64_t id = message->TakeBits64(64);
            const engine::LTVector target = TakeVector(message);
            if (!refused()) AddArrow(id, target);
            return 1;
        }
        case 767: { // INLMSG_DELARROW
            const std::uint64_t id = message->TakeBits64(64);
            if (!refused()) RemoveArrow(id);
            return 1;
        }
        default:
            return 0;
    }
}

void PlayerMgr::SetGameStatus(std::uint32_t bit, bool on) {
    // The 0 is the high half of the player's id, as in StartFollow.
    if (g_pGameStatusSpec && g_pServerObjectMgr)
        g_pGameStatusSpec->SetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0, bit, on);
}

bool HasGameStatus(std::uint32_t mask) {
    // With either manager missing, every status counts as not set.
    if (!g_pGameStatusSpec || !g_pServerObjectMgr) return false;
    return g_pGameStatusSpec->GetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0, mask);
}
