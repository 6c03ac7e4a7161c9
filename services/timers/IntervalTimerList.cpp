/*
 * Keeps one shared list of timer pointers, which it does not own, and ticks them in the order they
 * were added. Add refuses null and duplicates, so erasing the first match removes a timer
 * entirely. While a pass runs, Remove only notes the timer; the pass skips it from then on, and
 * the outermost pass erases it at its end.
 */
#include "services/timers/IntervalTimerList.h"

#include <algorithm>

#include "services/timers/IntervalTimer.h"

namespace {

void EraseFirst(std::vector<IntervalTimer*>& list, const IntervalTimer* timer) {
    const auto it = std::find(list.begin(), list.end(), timer);
    if (it != list.end()) list.erase(it);
}

} // namespace

IntervalTimerList& IntervalTimerList::Instance() {
    static IntervalTimerList list;
    return list;
}

void IntervalTimerList::Add(IntervalTimer* timer) {
    if (timer == nullptr) return;
    if (Contains(timer)) {
        // Re-added during the pass that removes it: it stays.
        EraseFirst(pendingRemovals_, timer);
        return;
    }
    timers_.push_back(timer);
}

void IntervalTimerList::Remove(IntervalTimer* timer) {
    if (!Contains(timer)) return;
    // Erasing here would move the later timers down one position, and the running loop would miss
    // one of them.
    if (passDepth_ > 0) {
        if (!IsPendingRemoval(timer)) pendingRemovals_.push_back(timer);
        return;
    }
    EraseFirst(timers_, timer);
}

void IntervalTimerList::TickAll() {
    if (passDepth_ == 0) pendingRemovals_.clear();
    ++passDepth_;
    // By position, re-reading the size: timers added by a callback are reached in this pass.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        IntervalTimer* timer = timers_[i];
        if (!IsPendingRemoval(timer)) timer->Tick();
    }
    --passDepth_;
    // A callback may call TickAll again; the inner pass leaves the erasing to the outer one, whose
    // position must stay valid.
    if (passDepth_ == 0) {
        // Pending timers are matched by address alone and not dereferenced here.
        for (IntervalTimer* timer : pendingRemovals_) EraseFirst(timers_, timer);
        pendingRemovals_.clear();
    }
}

void IntervalTimerList::Clear() {
    timers_.clear();
    timers_.shrink_to_fit();
    pendingRemovals_.clear();
}

bool IntervalTimerList::Contains(const IntervalTimer* timer) const {
    return std::find(timers_.begin(), timers_.end(), timer) != timers_.end();
}

bool IntervalTimerList::IsPendingRemoval(const IntervalTimer* timer) const {
    return std::find(pendingRemovals_.begin(), pendingRemovals_.end(), timer) != pendingRemovals_.end();
}
