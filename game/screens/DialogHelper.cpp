/*
 * Keeps the reset routines in a function-local list, made on first use, so registering works even
 * during static initialisation.
 */
#include "game/screens/DialogHelper.h"

namespace {

std::vector<std::function<void()>>& Helpers() {
    static std::vector<std::function<void()>> helpers;
    return helpers;
}

} // namespace

void DialogHelper::Register(std::function<void()> reset) {
    if (reset) Helpers().push_back(std::move(reset));
}

void DialogHelper::Reset() {
    // The copy lets a routine register another one while the loop runs.
    const auto helpers = Helpers();
    for (const auto& reset : helpers) reset();
}
