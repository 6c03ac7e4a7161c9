// A millisecond timer ticked once per frame by the timer list. It fires when strictly more than its
// period has passed since lastTick, then moves lastTick on by one period (so a timer that fell behind
// fires once per frame until it has caught up). Times are the platform's 32-bit millisecond clock and are
// compared modulo 2^32, so timers keep firing across the clock's wrap.
#pragma once

#include <cstdint>
#include <memory>

#include "services/timers/TimerCallback.h"

class IntervalTimer {
public:
    // Inactive and one-shot; owns the callback (which may be null).
    IntervalTimer(std::unique_ptr<TimerCallback> callback, std::uint32_t periodMs);
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // Activates the timer; with resetClock, lastTick := now. A fresh timer is started with resetClock.
    void Start(bool resetClock);
    void Stop();
    // periodMs := ms and lastTick := now; `active` is unchanged.
    void SetPeriod(std::uint32_t ms);
    // Milliseconds since lastTick (0 when lastTick is not behind the clock).
    std::uint32_t Elapsed() const;
    // Fires when due (see above). A one-shot timer goes inactive before its callback runs.
    void Tick();

    TimerCallback* Callback() const { return callback_.get(); }

    bool active = false;
    bool oneShot = true; // owners clear it for a repeating timer
    std::uint32_t periodMs = 0;
    std::uint32_t lastTick = 0;
    std::int32_t reserved = 0; // free for the owner

private:
    std::unique_ptr<TimerCallback> callback_;
    bool firing_ = false; // inside its callback (a nested frame does not fire it again)
};
