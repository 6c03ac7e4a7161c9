/*
 * Keeps one process-wide record of the hang-up item. Start replaces the whole record, Stop resets
 * it, and the two queries only read it, so an item whose time has run out stays current until Stop
 * or another Start.
 */
#include "game/items/AutoHangUp.h"

#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"

namespace {

struct HangUpState {
    bool running = false;
    std::string itemKey;
    std::int64_t start = 0;
    std::int64_t duration = 0;
};

HangUpState& State() {
    static HangUpState state;
    return state;
}

} // namespace

bool AutoHangUp::IsCurrentItem(const std::string& itemKey) {
    return State().running && State().itemKey == itemKey;
}

std::int64_t AutoHangUp::RemainingSeconds() {
    const HangUpState& s = State();
    if (!s.running) return 0;
    // Server time is divided by 1000 to match the seconds in start.
    const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
    const std::int64_t left = s.start + s.duration - now;
    return left < 0 ? 0 : left;
}

void AutoHangUp::Start(const std::string& itemKey, std::int64_t startSeconds, std::int64_t durationSeconds) {
    State() = {true, itemKey, startSeconds, durationSeconds};
}

void AutoHangUp::Stop() {
    State() = {};
}
