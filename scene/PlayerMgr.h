// The local player manager: the local player's engine object and its position.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

class PlayerMgr {
public:
    void SetEngineObject(engine::HOBJECT object) { object_ = object; }
    engine::HOBJECT GetEngineObject() const { return object_; }
    // The world position of the local player's object (the zero vector without one).
    void GetPosition(engine::LTVector& out) const;
    // Moves the local player's object (flag 1).
    void MoveTo(const engine::LTVector& position);

    // Stores the object; a non-null object clears the pending state and leaves rule 1036.
    void SetPlayerObject(engine::HOBJECT object);
    // Shows a pending head text one frame after it was asked for.
    void UpdateFlightText();
    // Direction arrows toward their targets.
    void UpdateArrows();
    void StopMoving() { ++stops_; }
    // End of a game session.
    void Reset();
    // Shows (non-zero) or hides the character; tells the server (class 18, flags 1) only on a change.
    engine::LTRESULT SetPlayerVisible(int visible);
    int GetPlayerVisible() const { return visible_; }
    std::uint32_t GetStopCount() const { return stops_; }

    // One move request (engine class 100, send flag 0): the mode and a point or direction.
    engine::LTRESULT SendMoveRequest(std::uint32_t mode, const engine::LTVector& point);
    // Shows error 16703, tells the server (INLMSG_PLAYER_FOLLOWSTOP) and forgets the follow target.
    void StopFollow();
    std::uint64_t GetFollowTarget() const { return followTarget_; }
    void SetFollowTarget(std::uint64_t id) { followTarget_ = id; }
    // Following has ended on the server's word: the target is forgotten, nothing is sent.
    void ClearFollowTarget() { followTarget_ = 0; }
    // The per-frame keyboard movement step.
    void UpdateKeyboardMove() { ++keyboardSteps_; }
    std::uint32_t GetKeyboardSteps() const { return keyboardSteps_; }

private:
    std::uint64_t followTarget_ = 0;
    std::uint32_t keyboardSteps_ = 0;
    engine::HOBJECT object_ = engine::kNullObject;
    bool pendingText_ = false;
    int visible_ = -1;
    std::uint32_t stops_ = 0;
};

PlayerMgr& PlayerMgr_Instance();
