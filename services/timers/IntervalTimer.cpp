/*
 * Measures time from a stored tick and runs the callback from Tick, so nothing fires unless Tick
 * is called.
 */
#include "services/timers/IntervalTimer.h"

#include "platform/Clock.h"

namespace {

// now - then when `then` is not ahead of `now` (modulo 2^32), else 0.
std::uint32_t Behind(std::uint32_t now, std::uint32_t then) {
    const std::uint32_t difference = now - then;
    // A difference in the upper half means `then` is ahead: now 5 and then 10 give 0, while now 5
    // and then 0xFFFFFFFB give 10 across the wrap.
    return difference < 0x80000000u ? difference : 0;
}

} // namespace

IntervalTimer::IntervalTimer(std::unique_ptr<TimerCallback> callback, std::uint32_t period)
    : periodMs(period), callback_(std::move(callback)) {}

IntervalTimer::~IntervalTimer() = default;

void IntervalTimer::Start(bool resetClock) {
    if (resetClock) lastTick = platform::GetTickCountMs();
    active = true;
}

void IntervalTimer::Stop() {
    active = false;
}

void IntervalTimer::SetPeriod(std::uint32_t ms) {
    periodMs = ms;
    lastTick = platform::GetTickCountMs();
}

std::uint32_t IntervalTimer::Elapsed() const {
    return Behind(platform::GetTickCountMs(), lastTick);
}

void IntervalTimer::Tick() {
    if (!active || firing_) return;
    const std::uint32_t passed = Behind(platform::GetTickCountMs(), lastTick);
    if (passed == 0 || passed <= periodMs) return;
    // Cleared before the callback, so that a Start made inside it stays in force.
    if (oneShot) active = false;
    if (callback_) {
        firing_ = true;
        callback_->OnTimer(this);
        firing_ = false;
    }
    // Stepping by the period keeps the lag: with period 100 and lastTick 1000, firing at 1250
    // leaves 1100, so a repeating timer is due again at once.
    lastTick += periodMs;
}
