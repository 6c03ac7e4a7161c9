// What the features ask of the client shell object. The shell object implements it and registers
// itself while it lives; features reach it through GetClientShellServices(), null when no shell exists.
#pragma once

#include <cstdint>
#include <string>

#include "engine/LTTypes.h"

class IClientShellServices {
public:
    virtual void AddScreenEffect(std::int32_t effect) = 0;
    virtual void RemoveScreenEffect(std::int32_t effect) = 0;
    virtual void ClearScreenEffects() = 0;
    // The account and player session marks the login road relays.
    virtual void MarkPlayerMoving() {}
    virtual void StopPlayerIfMoving() {}
    virtual void MarkInGameSession() {}
    virtual void LeaveGameSession() {}
    // The name of the world the engine last reported (empty before one).
    virtual std::string CurrentWorldName() const { return std::string(); }
    // Selects the world object as the player's target, as a click on it in the world does.
    virtual void SelectTargetObject(engine::HOBJECT) {}
    // Runs the mouse-move handling again at the last cursor position.
    virtual void ReplayLastMouseMove() {}

protected:
    ~IClientShellServices() = default;
};

IClientShellServices* GetClientShellServices();
void SetClientShellServices(IClientShellServices* services);

// Hover state and guides follow a window that has just appeared: the shell's mouse-move handling runs
// again at the last cursor position (nothing without a shell).
void ReplayLastMouseMove();
