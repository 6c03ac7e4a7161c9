// Dialog helpers that return to their initial state when a game session ends.
#pragma once

#include <functional>
#include <vector>

class DialogHelper {
public:
    // Registers a reset routine.
    static void Register(std::function<void()> reset);
    // Every registered helper returns to its initial state.
    static void Reset();
};
