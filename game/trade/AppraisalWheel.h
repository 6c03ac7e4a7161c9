// The appraisal wheel's motion over a ring of eight positions: a run-up at constant acceleration up to the
// top speed, a coast, and a brake timed so that the wheel comes to rest on the target position. The
// dialog calls Advance once a frame with the engine time and highlights the position it answers.
#pragma once

#include <cstdint>

class AppraisalWheel {
public:
    enum State : int { kIdle = 0, kAccelerating = 1, kCoasting = 2, kStopping = 3 };
    static constexpr float kTopSpeed = 10.0f;    // ring positions a second
    static constexpr float kAcceleration = 5.0f; // ring positions a second squared
    static constexpr int kPositions = 8;
    static constexpr int kCentre = 8; // the highlighted position before any ring slot

    struct Step {
        int show = -1;        // the ring position to highlight; -1 none
        bool stopped = false; // the wheel came to rest in this step
    };

    // Starts the run-up at `now` (seconds).
    void Start(float now);
    // The server's roll position (1 to 8) as the target; masked to the ring.
    void SetRoll(std::uint32_t roll) { target_ = static_cast<int>((roll - 1) & 7); }
    // One frame: `now` the engine time, `dt` the last frame's duration.
    Step Advance(float now, float dt);
    // Idle, no run-up (the highlighted position stays).
    void Stop();

    State GetState() const { return state_; }
    bool IsIdle() const { return state_ == kIdle; }
    int GetTarget() const { return target_; }
    float GetSpeed() const { return speed_; }
    float GetPosition() const { return position_; }
    float GetCoastEnd() const { return coastEnd_; }
    int GetRunUp() const { return runUp_; }
    void SetCoastEnd(float end) { coastEnd_ = end; }

private:
    static int Ring(float position) { return static_cast<int>(position) % kPositions; }

    State state_ = kIdle;
    float speed_ = 0;
    float position_ = 0;
    float phaseStart_ = 0;
    float coastEnd_ = 0;
    int runUp_ = 0;
    int target_ = 5;
};
