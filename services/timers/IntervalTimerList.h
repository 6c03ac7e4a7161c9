// The list of timers ticked once per frame, before anything else of the frame. It does not own the
// timers. A timer removed while a pass runs (from a callback, or from a nested frame's pass) is not
// ticked again and leaves the list when the outermost pass ends.
#pragma once

#include <vector>

class IntervalTimer;

class IntervalTimerList {
public:
    // The process-wide list the frame ticks.
    static IntervalTimerList& Instance();

    // Appends the timer unless it is already listed.
    void Add(IntervalTimer* timer);
    // Takes the first occurrence out (the others keep their order); nothing when absent.
    void Remove(IntervalTimer* timer);
    // One pass: every timer in list order, including timers added during the pass.
    void TickAll();
    // Forgets every timer (the timers themselves are untouched).
    void Clear();

    bool Contains(const IntervalTimer* timer) const;
    std::size_t Size() const { return timers_.size(); }

private:
    bool IsPendingRemoval(const IntervalTimer* timer) const;

    std::vector<IntervalTimer*> timers_;
    std::vector<IntervalTimer*> pendingRemovals_;
    int passDepth_ = 0;
};
