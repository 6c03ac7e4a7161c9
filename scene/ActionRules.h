// The action rules: the rules active now (entered by dialogs, the player manager, the server and the
// console) and the questions whether one of them blocks an action or a dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "datalayer/RuleEntry.h"

// Runs the rule's entries, then adds it to the active list when it is not there yet; answers 1.
int EnterRule(std::int32_t ruleId);
// Removes the first occurrence of the rule from the active list; answers 1.
int LeaveRule(std::int32_t ruleId);
void ClearActiveRules();
// Event keys 301..304: the first entry of the key in the active rules runs the rule of parameter 1
// (and leaves it when parameter 2 is 1); true when a rule reacted.
bool CheckRule(std::int32_t eventKey);
// Runs each entry of the rule as an immediate action.
void RunRuleActions(std::int32_t ruleId);
// One immediate action; 1 for a known action key, else 0.
int RunRuleAction(std::int32_t key, std::int32_t param1, std::int32_t param2);
const std::vector<std::int32_t>& GetActiveRules();
// True when an active rule (or, while a rule is active, a condition of the key) blocks the action;
// notify shows the blocking entry's notice.
bool IsActionBlocked(std::int32_t action, bool notify);
// True when an active rule lists the window under key 150 (notify shows the notice).
bool IsWindowOpenBlocked(int windowId, bool notify);
// The entry's error message, then its text in the system message window.
void ShowRuleNotice(const RuleEntry& entry);
