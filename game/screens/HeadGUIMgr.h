// The head labels over characters.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"

class HeadGUIMgr {
public:
    bool Init() { return initialised_ = true; }
    // Moves the labels' fade timers by the frame time.
    void UpdateBubbles() { ++updates_; }
    // Draws the head labels over the world screen.
    void Render() { ++renders_; }
    void Term() { initialised_ = false; }
    engine::HOBJECT hoverObject = engine::kNullObject;
    float viewDistance = 0.0f;
    std::uint32_t Updates() const { return updates_; }
    std::uint32_t Renders() const { return renders_; }

private:
    bool initialised_ = false;
    std::uint32_t updates_ = 0;
    std::uint32_t renders_ = 0;
};

HeadGUIMgr& HeadGUIMgr_Instance();
