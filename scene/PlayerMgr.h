// The local player manager: the local player's engine object, movement requests from the keys, the
// auto-move, follow and visibility requests, direction arrows and the one-shot flight text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "scene/ArrowMarker.h"
#include "scene/MoveInputState.h"

class PlayerMgr {
public:
    PlayerMgr();
    ~PlayerMgr();
    PlayerMgr(const PlayerMgr&) = delete;
    PlayerMgr& operator=(const PlayerMgr&) = delete;

    engine::HOBJECT GetPlayerObject() const { return object_; }
    // Stores the object; a non-null object clears the jumping flag and leaves rule 1036.
    void SetPlayerObject(engine::HOBJECT object);
    // The world position of the local player's object (the zero vector without one).
    void GetPosition(engine::LTVector& out) const;
    // Moves the local player's object (flag 1).
    void MoveTo(const engine::LTVector& position);
    // The object's rotation (0, 0, 0, 1 without one).
    void GetRotation(engine::LTRotation& out) const;
    void SetRotation(const engine::LTRotation& rotation);
    // Jumping enters rule 1036, landing leaves it.
    void SetJumping(bool jumping);
    bool IsJumping() const { return jumping_; }

    // One move request (engine class 100, send flag 0): the mode and a point or direction.
    engine::LTRESULT SendMoveRequest(std::uint32_t mode, const engine::LTVector& point);
    // A direction request of the zero vector.
    void StopMoving();
    // Auto-move to a point of a map (mode 6, or 7 while "FlyPath" is above 0); 0 when refused.
    int AutoMoveTo(std::uint32_t mapId, const engine::LTVector& target, std::uint32_t flag);
    // Starts following the character (INLMSG_PLAYER_FOLLOWSTART); 0 when refused.
    int StartFollow(std::uint64_t id);
    // Shows error 16703, tells the server (INLMSG_PLAYER_FOLLOWSTOP) and forgets the follow target.
    void StopFollow();
    std::uint64_t GetFollowTarget() const { return followTarget_; }
    void SetFollowTarget(std::uint64_t id) { followTarget_ = id; }
    // Following has ended on the server's word: the target is forgotten, nothing is sent.
    void ClearFollowTarget() { followTarget_ = 0; }

    // Shows or hides the character; tells the server (class 18, flags 1) only when the object's
    // visibility (kind-0 flag value 1) differs.
    void SetPlayerVisible(bool show);

    // The per-frame keyboard movement step.
    void UpdateKeyboardMove();
    // The mouse-driven mode's replacement of the keyboard step: a stop when keys were stored, then
    // no keys.
    void ResetMoveInput();
    // Whether a wall is within 20 units ahead along the direction (in the horizontal plane).
    bool IsBlockedAhead(const engine::LTVector& direction) const;

    // Shows a pending flight text on the second frame after it was announced.
    void UpdateFlightText();
    // Direction arrows toward their targets.
    void UpdateArrows();
    void ClearArrows();
    const std::vector<ArrowMarker>& GetArrows() const { return arrows_; }
    // End of a game session: the player object is forgotten.
    void Reset();

    // The local player's stall state (open: moving and following are refused); set by the shell.
    void SetStallOpenQuery(bool (*query)()) { stallOpen_ = query; }
    bool IsStallOpen() const { return stallOpen_ && stallOpen_(); }

    // Sets or clears a status bit of the local character; nothing while the data layer's status or object
    // manager is missing.
    static void SetGameStatus(std::uint32_t bit, bool on);

    // The data-layer bus callback: 735, 752, 763, 764, 765, 766 and 767 answer 1, others 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* message);

private:
    static constexpr std::int32_t kErrorMoveStopsAutoBattle = 17504;

    bool IsMoveInputBlocked() const;
    // After every manual move and follow: auto-battle off, rule event 301, no following, no casting.
    void CancelAutoActions();
    // Switches auto-battle off (with error 17504) when it is on.
    void StopAutoBattle();
    void AddArrow(std::uint64_t id, const engine::LTVector& target);
    void RemoveArrow(std::uint64_t id);
    void ApplyFlyState(std::uint32_t statusBit, bool on);

    std::unique_ptr<MoveInputState> input_;
    std::vector<ArrowMarker> arrows_;
    engine::HOBJECT object_ = engine::kNullObject;
    std::uint64_t followTarget_ = 0;
    bool jumping_ = false;
    std::int32_t flightTextId_ = -1;
    std::uint32_t flightTextFrames_ = 0;
    bool (*stallOpen_)() = nullptr;
};

PlayerMgr& PlayerMgr_Instance();

// Whether the local character has any status bit of the mask; false while the data layer lacks the
// status or object manager.
bool HasGameStatus(std::uint32_t mask);
