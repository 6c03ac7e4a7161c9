// What the action rules need of the dialogs above the scene: each is optional and set by the shell.
#pragma once

#include <functional>

struct ActionRuleHooks {
    // Auto-battle of the property dialog: whether it is on, and switching it off.
    std::function<bool()> isAutoBattleOn;
    std::function<void()> stopAutoBattle;
    // The person-to-person trade dialog exists and is visible; leaving its trade.
    std::function<bool()> isTradeDialogVisible;
    std::function<void()> finishTrade;
    // Cancels the casting bar when it exists and is visible.
    std::function<void()> cancelChant;
    // Cancels the casting bar when it exists (a manual move).
    std::function<void()> cancelCasting;
    // Key 127: whether the gift dialog exists, and whether one of its present windows is visible.
    std::function<bool()> hasGiftDialog;
    std::function<bool()> isGiftWindowVisible;
    // Appends a notice text to the system message window (colour -1).
    std::function<void(const char* text)> addSystemMessage;
};

ActionRuleHooks& GetActionRuleHooks();
