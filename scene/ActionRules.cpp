/*
 * Keeps a list of active rule ids and answers whether one of them blocks an action or a window.
 * The list holds ids alone; what a rule means is looked up in the data template on each query.
 * Entering a rule runs its entries as immediate actions before the id joins the list, and the
 * blocking checks later scan the same entries for a matching key. Dialogs are reached through
 * optional hooks, tested before use, and windows by id on the active screen.
 */
#include "scene/ActionRules.h"

#include <algorithm>

#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDWindow.h"
#include "scene/ActionRuleHooks.h"
#include "scene/PlayerMgr.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

std::vector<std::int32_t>& Rules() {
    static std::vector<std::int32_t> rules;
    return rules;
}

// The shared empty list gives callers a valid reference to loop over when there is no data
// template, so they need no null check.
const std::vector<RuleEntry>& EntriesOf(std::int32_t ruleId) {
    static const std::vector<RuleEntry> kNone;
    return g_pDataTemplate ? g_pDataTemplate->GetRuleEntries(ruleId) : kNone;
}

CHUDWindow* FindWindow(std::int32_t id) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen ? screen->FindWindowByID(id) : nullptr;
}

} // namespace

ActionRuleHooks& GetActionRuleHooks() {
    static ActionRuleHooks hooks;
    return hooks;
}

// The actions run on each call, also when the rule is already active. The search keeps an id in
// the list once, so a single LeaveRule ends it however often it was entered.
int EnterRule(std::int32_t ruleId) {
    RunRuleActions(ruleId);
    auto& rules = Rules();
    if (std::find(rules.begin(), rules.end(), ruleId) == rules.end()) rules.push_back(ruleId);
    return 1;
}

int LeaveRule(std::int32_t ruleId) {
    auto& rules = Rules();
    const auto it = std::find(rules.begin(), rules.end(), ruleId);
    if (it != rules.end()) rules.erase(it);
    return 1;
}

void ClearActiveRules() {
    Rules().clear();
}

const std::vector<std::int32_t>& GetActiveRules() {
    return Rules();
}

void RunRuleActions(std::int32_t ruleId) {
    // A copy: an action may change the data (a rule of a rule).
    const std::vector<RuleEntry> entries = EntriesOf(ruleId);
    for (const RuleEntry& entry : entries) RunRuleAction(entry.actionKey, entry.param1, entry.param2);
}

int RunRuleAction(std::int32_t key, std::int32_t param1, std::int32_t param2) {
    const ActionRuleHooks& hooks = GetActionRuleHooks();
    switch (key) {
        case 101:
            if (hooks.isAutoBattleOn && hooks.isAutoBattleOn()) {
                if (hooks.stopAutoBattle) hooks.stopAutoBattle();
                PromptService_Instance().ShowErrorMessage(17505);
            }
            return 1;
        case 119:
            if (hooks.isTradeDialogVisible && hooks.isTradeDialogVisible() && hooks.finishTrade) hooks.finishTrade();
            return 1;
        case 201:
            // A window that is not found is passed over and the answer is still 1: the result
            // tells that the key is known, not that something changed.
            if (CHUDWindow* window = FindWindow(param1)) window->Show(param2);
            return 1;
        case 202:
            if (CHUDWindow* window = FindWindow(param1)) window->Enable(param2);
            return 1;
        case 203:
            PlayerMgr_Instance().StopMoving();
            return 1;
        case 204:
            if (hooks.cancelChant) hooks.cancelChant();
            return 1;
        case 205:
            SendToServer(NewEngineMessage(23), 0);
            return 1;
        case 206:
            if (PlayerMgr_Instance().GetFollowTarget() != 0) PlayerMgr_Instance().StopFollow();
            return 1;
        case 207:
            SendToServer(NewGameMessage(6, 604), 0); // INLMSG_STOP_EMOTION
            return 1;
        default:
            return 0;
    }
}

// With an entry of key 301, parameter 1 = 12 and parameter 2 = 1, event 301 runs the entries of
// rule 12 and then takes 12 off the active list; the event itself does not enter rule 12. The scan
// uses a copy, because LeaveRule edits the live list.
bool CheckRule(std::int32_t eventKey) {
    const std::vector<std::int32_t> rules = Rules();
    for (std::int32_t ruleId : rules) {
        for (const RuleEntry& entry : EntriesOf(ruleId)) {
            if (entry.actionKey != eventKey) continue;
            if (eventKey < 301 || eventKey > 304) return false;
            // Both values are read before the actions run, since those may change the data the
            // entry refers to.
            const std::int32_t target = entry.param1;
            const bool leave = entry.param2 == 1;
            RunRuleActions(target);
            if (leave) LeaveRule(target);
            return true;
        }
    }
    return false;
}

bool IsActionBlocked(std::int32_t action, bool notify) {
    const ActionRuleHooks& hooks = GetActionRuleHooks();
    // While the gift dialog exists, its present windows alone decide key 127; the rules and
    // conditions below are not asked.
    if (action == 127 && hooks.hasGiftDialog && hooks.hasGiftDialog())
        return hooks.isGiftWindowVisible && hooks.isGiftWindowVisible();
    if (Rules().empty()) return false;
    for (std::int32_t ruleId : Rules()) {
        for (const RuleEntry& entry : EntriesOf(ruleId)) {
            if (entry.actionKey != action) continue;
            if (notify) ShowRuleNotice(entry);
            return true;
        }
    }
    if (!g_pDataTemplate) return false;
    for (const RuleEntry& condition : g_pDataTemplate->GetActionConditions(action)) {
        CHUDWindow* window = FindWindow(condition.conditionWindow);
        // A window that is not found does not block, even under kind 2000, which blocks while an
        // existing window is hidden. Kind 2001 blocks while it is visible.
        if (!window) continue;
        const bool blocks = (condition.conditionKind == 2000 && !window->IsVisible()) ||
                            (condition.conditionKind == 2001 && window->IsVisible());
        if (!blocks) continue;
        if (notify) ShowRuleNotice(condition);
        return true;
    }
    return false;
}

bool IsWindowOpenBlocked(int windowId, bool notify) {
    for (std::int32_t ruleId : Rules()) {
        for (const RuleEntry& entry : EntriesOf(ruleId)) {
            if (entry.actionKey != 150 || entry.param1 != windowId) continue;
            if (notify) ShowRuleNotice(entry);
            return true;
        }
    }
    return false;
}

void ShowRuleNotice(const RuleEntry& entry) {
    if (entry.errorId != 0) PromptService_Instance().ShowErrorMessage(entry.errorId);
    const ActionRuleHooks& hooks = GetActionRuleHooks();
    if (!entry.text.empty() && hooks.addSystemMessage) hooks.addSystemMessage(entry.text.c_str());
}
