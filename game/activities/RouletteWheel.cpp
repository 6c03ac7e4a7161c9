/*
 * Runs a wheel's pointer through acceleration, full speed and braking until it rests on a target
 * slot. Reset sets the limits, Begin starts the clock, and each Tick works out the position from
 * the time passed. Stop plans the braking from the slot the last Tick showed, while Snap ends the
 * turn at once. An event lasts only until the next Tick.
 */
#include "game/activities/RouletteWheel.h"

#include <cmath>

namespace {
// The engine time of the last braking tick at which the wheel still slowed down; one value for every wheel.
float g_lastMovingTime = 0.0f;
} // namespace

void RouletteWheel::Reset(std::int32_t start, std::int32_t target, std::int32_t slots, float secondsToFullSpeed,
                          float slotsPerSecond) {
    event = kEventNone;
    state = kIdle;
    previousState = kIdle;
    stepBudget = 0;
    currentSlot = start;
    startSlot = start;
    targetSlot = target;
    count = slots;
    accelerationTime = secondsToFullSpeed;
    maximumSpeed = slotsPerSecond;
    speed = 0.0f;
    position = 0.0f;
    acceleration = secondsToFullSpeed > 0.0f ? slotsPerSecond / secondsToFullSpeed : 0.0f;
    timeStamp = 0.0f;
    shownPosition = 0.0f;
}

void RouletteWheel::Begin(float now) {
    state = kAccelerating;
    timeStamp = now;
}

// A prize behind the pointer is reached by wrapping over 17 slots: from 15 to 3 gives -12 + 17 =
// 5.
std::int32_t RouletteWheel::DistanceToPrize(std::int32_t current, std::int32_t prize) {
    std::int32_t d = prize - current;
    if (current > prize) d += 17;
    return d;
}

// Near prizes get the longer extra run: a distance of 8 brakes over 39 slots, 9 over 24.
std::int32_t RouletteWheel::BrakingBudget(std::int32_t distance) {
    return distance > 8 ? distance + 15 : distance + 31;
}

// The deceleration is speed squared over twice the distance: 10 slots per second and a budget of
// 25 give 2, a halt after 5 seconds. Tick brakes from maximumSpeed, so the halt fits the budget
// when this is called at full speed.
void RouletteWheel::Stop(std::int32_t prizeIndex) {
    stepBudget = BrakingBudget(DistanceToPrize(currentSlot, prizeIndex));
    if (prizeIndex >= 0 && prizeIndex < count) targetSlot = prizeIndex;
    // The budget is at least 15 slots, so the braking deceleration is always defined.
    acceleration = speed * speed / (2.0f * static_cast<float>(stepBudget));
    state = kBraking;
}

void RouletteWheel::Snap(std::int32_t prizeIndex) {
    if (prizeIndex >= 0 && prizeIndex <= count) targetSlot = prizeIndex;
    // Stop replaces the acceleration with its braking rate; this restores the run-up rate for the
    // next Begin.
    acceleration = accelerationTime > 0.0f ? maximumSpeed / accelerationTime : 0.0f;
    state = kIdle;
    previousState = kIdle;
    stepBudget = 0;
    speed = 0.0f;
    position = 0.0f;
    timeStamp = 0.0f;
    // The pointer stays drawn on the prize until the next turn.
    shownPosition = static_cast<float>(targetSlot);
    currentSlot = targetSlot;
}

void RouletteWheel::Tick(float t) {
    event = kEventNone;
    switch (state) {
    case kAccelerating: {
        if (previousState == kIdle) event = kEventStarted;
        const float dt = t - timeStamp;
        speed = dt * acceleration;
        position = 0.5f * dt * speed;
        if (speed >= maximumSpeed) {
            stepBudget = static_cast<std::int32_t>(position);
            speed = maximumSpeed;
            timeStamp = t;
            state = kFullSpeed;
            event = kEventFullSpeed;
        }
        shownPosition = position;
        break;
    }
    case kFullSpeed:
        position += (t - timeStamp) * speed;
        // At most one turn comes off per tick; the remainder taken at the end still yields a valid
        // slot after a long gap.
        if (position > static_cast<float>(count)) position -= static_cast<float>(count);
        timeStamp = t;
        shownPosition = position;
        break;
    case kBraking: {
        if (previousState == kFullSpeed) event = kEventBraking;
        // While braking, timeStamp and position stay at their last full-speed values, so each tick
        // recomputes the whole distance instead of adding to it.
        const float dt = t - timeStamp;
        const float v = maximumSpeed - acceleration * dt;
        float distance;
        if (v > 0.0f) {
            g_lastMovingTime = t;
            distance = maximumSpeed * dt - 0.5f * acceleration * dt * dt;
        } else {
            // Past the computed halt the wheel creeps on at its last speed until it reaches the budget.
            const float dm = g_lastMovingTime - timeStamp;
            distance = maximumSpeed * dm - 0.5f * acceleration * dm * dm + (t - g_lastMovingTime) * speed;
        }
        shownPosition = position + distance;
        // Keeps the last positive speed, which the creep above needs to reach the budget.
        if (v > 0.0f) speed = v;
        // Compared in whole slots: from position 5.6 with a budget of 25, the wheel stops once it
        // reaches 30. The pointer is then set on the target wherever the run ended.
        if (static_cast<std::int32_t>(shownPosition) >= static_cast<std::int32_t>(position) + stepBudget) {
            speed = 0.0f;
            state = kIdle;
            event = kEventStopped;
            timeStamp = t;
            stepBudget = 0;
            position = 0.0f;
            shownPosition = static_cast<float>(targetSlot);
        }
        break;
    }
    default:
        break;
    }
    // A wheel without slots has no slot under the pointer.
    currentSlot = count > 0 ? static_cast<std::int32_t>(shownPosition) % count : 0;
    // The remainder keeps the sign of a negative position: with 12 slots, -3 becomes 9.
    if (currentSlot < 0) currentSlot += count;
    // Stored last, so the next Tick can tell that a phase has just begun and raise its event once.
    previousState = state;
}
