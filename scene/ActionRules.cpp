#include "scene/ActionRules.h"

#include <algorithm>

namespace {

std::vector<std::int32_t>& Rules() {
    static std::vector<std::int32_t> rules;
    return rules;
}

} // namespace

int EnterRule(std::int32_t ruleId) {
    auto& rules = Rules();
    if (std::find(rules.begin(), rules.end(), ruleId) == rules.end()) rules.push_back(ruleId);
    return 1;
}

int LeaveRule(std::int32_t ruleId) {
    auto& rules = Rules();
    rules.erase(std::remove(rules.begin(), rules.end(), ruleId), rules.end());
    return 1;
}

void ClearActiveRules() {
    Rules().clear();
}

const std::vector<std::int32_t>& GetActiveRules() {
    return Rules();
}

bool CheckRule(std::int32_t) {
    return false;
}

void RunRuleActions(std::int32_t) {}

bool IsActionBlocked(std::int32_t, bool) {
    return false; // the rules hold no action lists: nothing is blocked
}

bool IsWindowOpenBlocked(int, bool) {
    return false; // the rules' action lists come with the world scene
}
