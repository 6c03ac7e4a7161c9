// The map rules the player is inside (entered and left by engine messages and the console).
#pragma once

#include <cstdint>
#include <vector>

// Adds the rule to the active-rule list when it is not there yet; answers 1.
int EnterRule(std::int32_t ruleId);
// Removes the rule from the active-rule list; answers 1.
int LeaveRule(std::int32_t ruleId);
void ClearActiveRules();
// Checks the action key against the entered rules (true when a rule reacts to it).
bool CheckRule(std::int32_t actionKey);
// Runs the entry actions of the rule (the rule's action list in the game data).
void RunRuleActions(std::int32_t ruleId);
const std::vector<std::int32_t>& GetActiveRules();
// True when one of the entered rules blocks the action (notify shows the rule's message).
bool IsActionBlocked(std::int32_t action, bool notify);
// True when one of the entered rules bars opening the window id (notify shows the rule's message).
bool IsWindowOpenBlocked(int windowId, bool notify);
