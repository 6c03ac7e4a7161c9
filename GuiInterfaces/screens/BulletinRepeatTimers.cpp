/*
 * Keeps a set of owned interval timers in step with the chat spec. Each rebuild drops the old
 * timers and makes one per listed bulletin with a positive interval; a firing passes the bulletin
 * id, kept in the timer's reserved field, to the owner's callback.
 */
#include "GuiInterfaces/screens/BulletinRepeatTimers.h"

#include <algorithm>

#include "datalayer/GameData.h"
#include "datalayer/CChatSpec.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"

BulletinRepeatTimers::BulletinRepeatTimers(std::int32_t kind, FireFunction fire)
    : kind_(kind), fire_(std::move(fire)) {}

BulletinRepeatTimers::~BulletinRepeatTimers() {
    Drop();
}

void BulletinRepeatTimers::Drop() {
    std::vector<IntervalTimer*> timers;
    // The swap empties the member list first, so it holds no pointer to a timer being deleted.
    timers.swap(timers_);
    for (IntervalTimer* timer : timers) {
        IntervalTimerList::Instance().Remove(timer);
        delete timer;
    }
}

void BulletinRepeatTimers::Restart() {
    Drop();
    if (!g_pChatSpec) return;
    for (const BulletinRecord* record : g_pChatSpec->GetPromptList(kind_)) {
        if (record->interval <= 0) continue;
        // Multiplied in 64 bits and capped: 30 gives 30000, while 5000000 would give 5000000000
        // and is held at 4294967295 instead of wrapping.
        const std::uint64_t periodMs =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(record->interval) * 1000u, UINT32_MAX);
        auto* timer = new IntervalTimer(MakeTimerCallback(this, &BulletinRepeatTimers::OnTimer),
                                        static_cast<std::uint32_t>(periodMs));
        timer->oneShot = false;
        timer->reserved = record->id;
        timer->Start(true);
        IntervalTimerList::Instance().Add(timer);
        timers_.push_back(timer);
    }
}

void BulletinRepeatTimers::OnTimer(IntervalTimer* timer) {
    if (timer && fire_) fire_(timer->reserved);
}
