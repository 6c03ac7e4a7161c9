// The treasure box's wheel of fortune, moved by the engine time: it accelerates to full speed, turns, and
// after Stop brakes over a distance chosen so that it comes to rest near the slot the server named, then
// snaps onto that slot. The prize is the server's: the wheel only shows it.
#pragma once

#include <cstdint>

struct RouletteWheel {
    // What the last Tick did.
    static constexpr std::int32_t kEventNone = 0, kEventStarted = 1, kEventFullSpeed = 2, kEventBraking = 3,
                                  kEventStopped = 4;
    static constexpr std::int32_t kIdle = 0, kAccelerating = 1, kBraking = 2, kFullSpeed = 3;

    std::int32_t event = kEventNone;
    std::int32_t state = kIdle;
    std::int32_t previousState = kIdle;
    std::int32_t stepBudget = 0; // slots covered while accelerating; after Stop the braking distance
    std::int32_t currentSlot = 0;
    std::int32_t startSlot = 0;
    std::int32_t targetSlot = 0;
    std::int32_t count = 0;
    float accelerationTime = 0.0f; // seconds from rest to full speed
    float maximumSpeed = 0.0f;     // slots per second
    float speed = 0.0f;
    float position = 0.0f; // distance turned, in slots
    float acceleration = 0.0f;
    float timeStamp = 0.0f;
    float shownPosition = 0.0f; // where the pointer is drawn (the record's last, spare field)

    void Reset(std::int32_t start, std::int32_t target, std::int32_t slots, float secondsToFullSpeed, float slotsPerSecond);
    // Starts accelerating at the engine time `now`.
    void Begin(float now);
    // Starts braking towards the prize slot (0 to count-1; others keep the target).
    void Stop(std::int32_t prizeIndex);
    // Ends any turn at once with the pointer on the prize slot (0 to count).
    void Snap(std::int32_t prizeIndex);
    void Tick(float now);
    bool IsTurning() const { return state != kIdle; }

    // The slots from the pointer to the prize, as Stop counts them, and the braking budget they give.
    static std::int32_t DistanceToPrize(std::int32_t current, std::int32_t prize);
    static std::int32_t BrakingBudget(std::int32_t distance);
};
