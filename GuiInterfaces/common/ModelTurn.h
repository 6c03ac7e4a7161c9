// Turning a model picture's model while one of its turn buttons is held down: from the press the speed
// starts at 1 and grows by 1 a second up to 6 (radians a second of yaw), measured on the engine's clock.
#pragma once

#include <algorithm>

struct ModelTurn {
    static constexpr float kStartSpeed = 1.0f;
    static constexpr float kTopSpeed = 6.0f;
    static constexpr float kAcceleration = 1.0f; // per second

    float speed = kStartSpeed;
    float lastTime = 0.0f;
    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;

    void Press(float now) {
        speed = kStartSpeed;
        lastTime = now;
    }
    // One step with the buttons held (left turns positive); nothing with neither held.
    void Step(bool left, bool right, float now) {
        if (!left && !right) return;
        const float dt = now - lastTime;
        lastTime = now;
        speed = std::min(speed + dt * kAcceleration, kTopSpeed);
        if (left) yaw += dt * speed;
        if (right) yaw -= dt * speed;
    }
    void Reset() { pitch = yaw = roll = 0.0f; }
};
