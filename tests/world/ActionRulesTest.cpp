// Action rules: entering and leaving, event keys, blocked actions and dialogs, the gift key.
#include <string>
#include <vector>

#include "common/ShellCoreFixture.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "scene/ActionRuleHooks.h"
#include "scene/ActionRules.h"

namespace shellcore {
namespace {

// Each test puts rule entries into the global data template, enters rules by id, and checks the
// answers of the rule functions, the messages in the engine's sent list and the notices collected
// through a hook. The active rules and the hooks are global state: the fixture clears the rules
// before and after a test and resets the hooks afterwards. That reset matters because the notice
// hook captures the fixture object, which is gone after the test.
class ActionRulesTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        if (!g_pDataTemplate) InitDataTemplate(nullptr, g_pLTClient);
        ASSERT_NE(g_pDataTemplate, nullptr);
        ClearActiveRules();
        GetActionRuleHooks().addSystemMessage = [this](const char* text) { notices.push_back(text); };
    }
    void TearDown() override {
        ClearActiveRules();
        GetActionRuleHooks() = ActionRuleHooks{};
        ShellCoreTest::TearDown();
    }
    static RuleEntry Entry(std::int32_t key, std::int32_t p1 = 0, std::int32_t p2 = 0, const char* text = "") {
        RuleEntry e;
        e.actionKey = key;
        e.param1 = p1;
        e.param2 = p2;
        e.text = text;
        return e;
    }
    // Counts over the whole sent list, so tests take the count before an action and compare the
    // difference.
    std::size_t SentOfClass(std::uint32_t engineClass) const {
        std::size_t n = 0;
        for (const auto& m : engine->Sent()) n += m.engineClass == engineClass;
        return n;
    }
    std::vector<std::string> notices;
};

TEST_F(ActionRulesTest, EnteringTwiceRunsTwiceAndListsOnce) {
    g_pDataTemplate->SetRuleEntries(500, {Entry(205)});
    const std::size_t before = SentOfClass(23);
    EnterRule(500);
    EnterRule(500);
    EXPECT_EQ(SentOfClass(23), before + 2);
    EXPECT_EQ(GetActiveRules(), std::vector<std::int32_t>{500});
    LeaveRule(500);
    EXPECT_TRUE(GetActiveRules().empty());
    EnterRule(777); // unknown: nothing runs, still listed
    EXPECT_EQ(GetActiveRules(), std::vector<std::int32_t>{777});
}

TEST_F(ActionRulesTest, BlockingAnswersAndNotices) {
    // For key 150, param1 is the window that may not open, so 42 is blocked and 43 is not.
    g_pDataTemplate->SetRuleEntries(501, {Entry(150, 42, 0, "first"), Entry(101, 0, 0, "no moving")});
    g_pDataTemplate->SetRuleEntries(502, {Entry(101, 0, 0, "second")});
    RuleEntry condition;
    condition.conditionKind = 2000;
    condition.conditionWindow = 99999;
    condition.actionKey = 104;
    g_pDataTemplate->SetActionConditions(104, {condition});

    EXPECT_FALSE(IsActionBlocked(101, true)); // no active rule
    EXPECT_FALSE(IsWindowOpenBlocked(42, true));
    EnterRule(501);
    EnterRule(502);
    EXPECT_TRUE(IsActionBlocked(101, true));
    EXPECT_TRUE(IsWindowOpenBlocked(42, true));
    EXPECT_FALSE(IsWindowOpenBlocked(43, true));
    EXPECT_FALSE(IsActionBlocked(104, true)); // its condition window does not exist
    EXPECT_FALSE(IsActionBlocked(111, false));
    // Only the two blocked calls left a notice. Both rules block 101, but 501 was entered first,
    // so its text appears and "second" does not.
    EXPECT_EQ(notices, (std::vector<std::string>{"no moving", "first"}));
}

TEST_F(ActionRulesTest, EventKeysRunTheFirstMatchingRule) {
    g_pDataTemplate->SetRuleEntries(510, {Entry(101), Entry(301, 520, 1)});
    g_pDataTemplate->SetRuleEntries(511, {Entry(301, 530, 0), Entry(150, 1)});
    g_pDataTemplate->SetRuleEntries(520, {Entry(205)});
    // Two entries make a wrong pick visible: running 520 adds one message of class 23, while 530
    // would add two.
    g_pDataTemplate->SetRuleEntries(530, {Entry(205), Entry(205)});
    EXPECT_FALSE(CheckRule(301));
    EnterRule(520);
    EnterRule(510);
    EnterRule(511);
    // Taken after EnterRule(520), since entering that rule already sends a message of its own.
    const std::size_t before = SentOfClass(23);
    EXPECT_TRUE(CheckRule(301));
    EXPECT_EQ(SentOfClass(23), before + 1); // rule 520's action, not 530's
    EXPECT_EQ(GetActiveRules(), (std::vector<std::int32_t>{510, 511}));
    // Rule 511 is active and has an entry for 150, yet the key is turned down by its range. 302 is
    // in range but no active rule has an entry for it.
    EXPECT_FALSE(CheckRule(150)); // outside 301..304
    EXPECT_FALSE(CheckRule(302));
}

TEST_F(ActionRulesTest, GiftKeyIsAnsweredByTheGiftDialogAlone) {
    g_pDataTemplate->SetRuleEntries(540, {Entry(127)});
    EnterRule(540);
    bool visible = false;
    GetActionRuleHooks().hasGiftDialog = [] { return true; };
    // The lambda captures visible by reference, so the assignment below changes the answer without
    // setting the hook again.
    GetActionRuleHooks().isGiftWindowVisible = [&] { return visible; };
    EXPECT_FALSE(IsActionBlocked(127, true));
    visible = true;
    ClearActiveRules();
    // The two checks are opposites: an active rule for 127 with the window hidden does not block,
    // and a visible window with no active rule does. Without the hasGiftDialog hook the answer is
    // false again, although visible is still true.
    EXPECT_TRUE(IsActionBlocked(127, true));
    GetActionRuleHooks().hasGiftDialog = nullptr;
    EXPECT_FALSE(IsActionBlocked(127, true));
}

} // namespace
} // namespace shellcore
