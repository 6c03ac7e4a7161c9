// Which trump a synthesis card takes: the checks every card makes (in their order), then the table of
// synthesis kind x card role x the item's synthesis use, with the text of each refusal.
#include <gtest/gtest.h>

#include <string>

#include "game/trumps/TrumpCardRules.h"
#include "game/trumps/TrumpSynthesisRules.h"

namespace {

using namespace trumpsynth;

// Each test starts from a candidate that passes the common checks, changes the fields it is about,
// runs CheckCardDrop and compares the verdict as a string. The synthesis use and the template's
// card role are parameters because the two tables vary them. The time limit keeps its default, so
// only the test that sets it meets that refusal.
CardCandidate Ordinary(std::int32_t use = 0, std::int32_t cardRole = 0) {
    CardCandidate c;
    c.hasItemTemplate = true;
    c.itemKind = 11;
    c.hasTrumpTemplate = true;
    c.composeLeft = 3;
    c.synthesisUse = use;
    c.cardRole = cardRole;
    return c;
}

// Folds a verdict into one comparable string: acceptance wins, then the text key, and a refusal
// with a null key becomes "silent".
std::string Verdict(const CardVerdict& v) {
    return v.accept ? "accept" : (v.key ? v.key : "silent");
}

TEST(TrumpCardRules, CommonChecksComeFirstInOrder) {
    CardCandidate c = Ordinary();
    c.hasItemTemplate = false;
    EXPECT_EQ(Verdict(CheckCardDrop(kInnate, kRoleMain, c)), "silent");
    c = Ordinary();
    // Two faults at once prove the order: the wrong item kind is reported, not the used-up count.
    c.itemKind = 1;
    c.composeLeft = 0;
    EXPECT_EQ(Verdict(CheckCardDrop(kInnate, kRoleMain, c)), "IDS_TRUMPSYNTHESIZE_INVALID_TRUMP");
    c = Ordinary();
    c.hasTrumpTemplate = false;
    EXPECT_EQ(Verdict(CheckCardDrop(kInnate, kRoleMain, c)), "silent");
    // Use 3 on the avatar main slot would be refused by the table too, so this places the time
    // limit before both the count and the table.
    c = Ordinary(3);
    c.timeLimit = 60;
    c.composeLeft = 0;
    EXPECT_EQ(Verdict(CheckCardDrop(kAvatar, kRoleMain, c)), "IDS_TRUMPSYNTHESIZE_TIME_LIMIT_ITEM");
    // The remaining count is checked before any kind rule.
    for (int kind : {kInnate, kSpell, kAvatar}) {
        // Use 3 in the main slot is refused by the table for all three kinds, so getting the
        // count's text shows that the count is checked first.
        c = Ordinary(3, 2);
        c.composeLeft = 0;
        EXPECT_EQ(Verdict(CheckCardDrop(kind, kRoleMain, c)), "IDS_TRUMPSYNTHESIZE_MIXCOUNT") << kind;
    }
}

TEST(TrumpCardRules, KindRoleAndUseTable) {
    const char* A = "accept";
    const char* R = "role"; // the role check decides: accepted here (template role 0)
    const char* innate = "IDS_SYNTH_ISNOT_INNATE_SLT";
    const char* spell = "IDS_SYNTH_ISNOT_SPELL_SLT";
    const char* avatar = "IDS_SYNTH_ISNOT_AVATAR_SLT";
    const char* normal = "IDS_AVATAR_SYNTH_ISNOT_NORMAL";
    const char* notAvatar = "IDS_AVATAR_SYNTH_ISNOT_AVATAR";
    struct Row {
        int kind, role;
        // The columns must stay in the same order as the uses array below.
        const char* byUse[5]; // use 0, 1, 2, 3, 7 (any other)
    };
    const Row rows[] = {
        {kInnate, kRoleMain, {R, R, spell, avatar, R}},
        {kInnate, kRoleMaterial, {R, R, spell, avatar, R}},
        {kSpell, kRoleMain, {R, innate, spell, avatar, R}},
        {kSpell, kRoleMaterial, {R, innate, R, avatar, R}},
        {kAvatar, kRoleMain, {A, innate, spell, avatar, normal}},
        {kAvatar, kRoleMaterial, {notAvatar, innate, spell, A, notAvatar}},
        {kAvatar, kRoleNone, {A, innate, spell, A, A}},
        {5, kRoleMain, {A, A, A, A, A}},
    };
    const std::int32_t uses[5] = {0, 1, 2, 3, 7};
    for (const Row& row : rows) {
        for (int i = 0; i < 5; ++i) {
            std::string expected = row.byUse[i];
            // R marks cells where the template role still matters; with role 0 they come out as
            // accepted. For example, kSpell, kRoleMaterial, use 2 expects "accept" here, while
            // template role 1 is refused in the next test.
            if (expected == R) expected = A;
            EXPECT_EQ(Verdict(CheckCardDrop(row.kind, row.role, Ordinary(uses[i]))), expected)
                << "kind " << row.kind << " role " << row.role << " use " << uses[i];
        }
    }
}

TEST(TrumpCardRules, TemplateRoleOnlyMattersWhereTheTableChecksIt) {
    struct Case {
        int kind, role;
        std::int32_t use, templateRole;
        const char* expected;
    };
    // Template role 2 is refused as main and role 1 as material, but only in cells marked R above.
    // The avatar rows sit in A cells, so the same mismatches are accepted.
    const Case cases[] = {
        {kInnate, kRoleMain, 0, 2, "IDS_TRUMPSYNTHESIZE_DENY_MAIN"},
        {kInnate, kRoleMaterial, 0, 1, "IDS_TRUMPSYNTHESIZE_DENY_VICE"},
        {kInnate, kRoleMain, 0, 1, "accept"},
        {kInnate, kRoleMaterial, 1, 2, "accept"},
        {kSpell, kRoleMaterial, 2, 1, "IDS_TRUMPSYNTHESIZE_DENY_VICE"},
        {kSpell, kRoleMain, 0, 2, "IDS_TRUMPSYNTHESIZE_DENY_MAIN"},
        {kAvatar, kRoleMain, 0, 2, "accept"}, // the avatar page's main card takes it anyway
        {kAvatar, kRoleMaterial, 3, 1, "accept"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Verdict(CheckCardDrop(c.kind, c.role, Ordinary(c.use, c.templateRole))), c.expected)
            << "kind " << c.kind << " role " << c.role << " template role " << c.templateRole;
}

// Covers the overload taking two record pointers: with both null it must return a refusal without
// a text key.
TEST(TrumpCardRules, NullRecordsAreRefusedSilently) {
    EXPECT_EQ(Verdict(CheckCardDrop(kInnate, kRoleMain, nullptr, nullptr)), "silent");
}

} // namespace
