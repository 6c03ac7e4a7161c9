/*
 * Moves a highlight round a ring as a state machine that Advance steps once a frame: accelerating,
 * coasting, stopping, idle. Each phase hands over by changing state_ and restamping phaseStart_.
 * The whole positions covered in the run-up are kept in runUp_ and used again as the braking
 * distance, since the brake mirrors the run-up.
 */
#include "game/trade/AppraisalWheel.h"

void AppraisalWheel::Start(float now) {
    // Speed and position need no reset, as the run-up computes both from the time since
    // phaseStart_.
    state_ = kAccelerating;
    phaseStart_ = now;
}

void AppraisalWheel::Stop() {
    state_ = kIdle;
    runUp_ = 0;
    position_ = 0;
    speed_ = 0;
}

AppraisalWheel::Step AppraisalWheel::Advance(float now, float dt) {
    Step step;
    switch (state_) {
        case kAccelerating: {
            const float t = now - phaseStart_;
            // Computed from the start time rather than summed per frame, so rounding does not
            // build up: after 2 seconds the speed is 10 and the position 10, ring slot 2.
            speed_ = kAcceleration * t;
            position_ = speed_ * t / 2;
            step.show = Ring(position_);
            if (speed_ > kTopSpeed) {
                runUp_ = static_cast<int>(position_);
                speed_ = kTopSpeed;
                state_ = kCoasting;
                // A very long frame in the run-up shortens the coast.
                coastEnd_ = now + (now - phaseStart_ < 3 ? 2.0f : 1.0f);
                phaseStart_ = now;
            }
            break;
        }
        case kCoasting:
            phaseStart_ = now;
            position_ += dt * speed_;
            // Drops a finished lap; exactly 8 may remain, which Ring shows as 0.
            if (position_ > kPositions) position_ -= kPositions;
            step.show = Ring(position_);
            if (now >= coastEnd_) {
                state_ = kStopping;
                phaseStart_ = now;
            }
            break;
        case kStopping: {
            // Braking waits until the run-up distance ahead ends on the target: with a run-up of
            // 10 and target 5, position 3 qualifies, as 13 % 8 = 5. From then on position_ stays
            // fixed, so the test keeps passing and phaseStart_ marks the start of the brake.
            if (Ring(static_cast<float>(runUp_) + position_) != target_) {
                // The brake point is still ahead.
                phaseStart_ = now;
                position_ += dt * speed_;
                step.show = Ring(position_);
                break;
            }
            const float t = now - phaseStart_;
            const float p = position_ + kTopSpeed * t - kAcceleration * t * t / 2;
            step.show = Ring(p);
            if (p > position_ + static_cast<float>(runUp_)) {
                step.show = target_;
                speed_ = 0;
            } else {
                const float v = kTopSpeed - kAcceleration * t;
                // A speed of zero or less is accepted only while the target is shown, so this
                // branch cannot end the motion on another slot.
                if (v > 0 || step.show == target_) speed_ = v;
            }
            if (speed_ <= 0) {
                state_ = kIdle;
                phaseStart_ = now;
                runUp_ = 0;
                position_ = 0;
                step.stopped = true;
            }
            break;
        }
        case kIdle:
            break;
    }
    return step;
}
