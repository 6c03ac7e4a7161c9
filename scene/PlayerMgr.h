// The local player manager: the local player's engine object and its position.
#pragma once

#include "engine/LTTypes.h"

class PlayerMgr {
public:
    void SetEngineObject(engine::HOBJECT object) { object_ = object; }
    engine::HOBJECT GetEngineObject() const { return object_; }
    // The world position of the local player's object (the zero vector without one).
    void GetPosition(engine::LTVector& out) const;
    // Moves the local player's object (flag 1).
    void MoveTo(const engine::LTVector& position);

private:
    engine::HOBJECT object_ = engine::kNullObject;
};

PlayerMgr& PlayerMgr_Instance();
