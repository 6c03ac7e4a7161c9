// The repeat timers of one prompt place's bulletins: one repeating frame timer per listed bulletin of the
// chat spec whose interval is above 0, carrying the bulletin id; each firing hands the id to the owner.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class IntervalTimer;

class BulletinRepeatTimers {
public:
    using FireFunction = std::function<void(std::int32_t bulletinId)>;

    BulletinRepeatTimers(std::int32_t kind, FireFunction fire);
    ~BulletinRepeatTimers();
    BulletinRepeatTimers(const BulletinRepeatTimers&) = delete;
    BulletinRepeatTimers& operator=(const BulletinRepeatTimers&) = delete;

    // Takes every timer out of the frame timer list and deletes it.
    void Drop();
    // Drops the timers, then starts one for each repeated bulletin of the place (none without the chat spec).
    void Restart();
    const std::vector<IntervalTimer*>& Timers() const { return timers_; }

private:
    void OnTimer(IntervalTimer* timer);

    std::int32_t kind_;
    FireFunction fire_;
    std::vector<IntervalTimer*> timers_;
};
