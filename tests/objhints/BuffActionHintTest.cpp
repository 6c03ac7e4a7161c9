// Buff and action tooltips.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "datalayer/BuffInstance.h"
#include "game/hints/ActionHint.h"
#include "game/hints/BuffHint.h"
#include "game/richtext/RichTooltip.h"

namespace {

// Checks the markup that buff and action hints build, and that a missing record, or a buff without
// an effect, shows no tooltip. The two helpers give a record to a fresh hint and return its text,
// which the tests split into labels or search for single values. Action text also depends on the
// character currently logged in, so that test sets the login state before it builds each text.
class BuffActionHintTest : public ObjectHintFixture {
protected:
    static std::string BuffText(const BuffInstance& buff) {
        BuffHint hint;
        hint.SetBuff(&buff);
        std::string out;
        // The text is copied into the return value before the local string and the hint go out of
        // scope.
        return *hint.GetText(&out);
    }
    static std::string ActionText(const ActionSlotRecord& action) {
        ActionHint hint;
        hint.SetAction(&action);
        std::string out;
        return *hint.GetText(&out);
    }
};

TEST_F(BuffActionHintTest, BuffShowsNameDescriptionAndTimeLeftUnlessEndless) {
    BuffInstance might;
    might.effect = Effect(501);
    might.remainingSeconds = 25;
    // The value -0.15 is shown as 15%, without its minus sign. The 30 s in the description is not
    // the time left: that is the 25 set above, which is looked for separately.
    might.values[1] = -0.15f;
    const std::string text = BuffText(might);
    EXPECT_EQ(Labels(text), (std::vector<std::string>{"Might", "Attack +15% for 30 s", "timer"}));
    EXPECT_TRUE(Contains(text, "25")) << text;

    BuffInstance blessing;
    blessing.effect = Effect(503);
    EXPECT_EQ(Labels(BuffText(blessing)), (std::vector<std::string>{"Blessing", "Blessed forever"}));

    BuffInstance bare;
    EXPECT_EQ(BuffText(bare), "");
    EXPECT_EQ(ShowBuffHint(nullptr), nullptr);
    EXPECT_EQ(ShowBuffHint(&bare), nullptr);
    RichTooltip* tooltip = ShowBuffHint(&might);
    ASSERT_NE(tooltip, nullptr);
    tooltip->AddRef();
    tooltip->Release();
}

TEST_F(BuffActionHintTest, StackingDescriptionShowsTheStackedValueThroughTheCheckedFormatter) {
    // 1.5 x 3 stacks = 4.5, shown truncated.
    BuffInstance rage;
    rage.effect = Effect(502);
    rage.stackCount = 3;
    EXPECT_EQ(Labels(BuffText(rage))[1], "Gains 4 rage");
    // The brief text describes the effect alone: no stacked value, no time.
    BuffHint brief;
    brief.SetTemplate(Effect(502));
    std::string out;
    EXPECT_EQ(Labels(*brief.GetBriefText(&out)), (std::vector<std::string>{"Rage", "Gains %d rage"}));

    // A description with conversions that have no argument prints nothing for them and reads nothing.
    SpellEffectTemplate hostile = *Effect(502);
    hostile.description = "%d %s%n%x end";
    BuffInstance odd;
    // The buff points at this local copy, so each later change to the copy shows in the next text
    // while template 502 itself stays as it was.
    odd.effect = &hostile;
    odd.stackCount = 2;
    // 1.5 x 2 stacks = 3 goes to "%d". The other three conversions yield nothing, so the spaces on
    // either side of them meet and two remain.
    EXPECT_EQ(Labels(BuffText(odd))[1], "3  end");
    // The percent signs that placeholders write are not read as conversions.
    hostile.description = "+$b.a.p. for %d stacks";
    odd.values[1] = 0.2f;
    // 0.2 becomes "20%", and the "% f" that follows from it would itself be a valid conversion if
    // the expanded text were scanned as a format. The 3 must still reach the "%d" after it.
    EXPECT_EQ(Labels(BuffText(odd))[1], "+20% for 3 stacks");
    // Without the stacking flag the "%d" stays as written.
    hostile.stacking = 0;
    hostile.description = "%d %s%n%x end";
    EXPECT_EQ(Labels(BuffText(odd))[1], "%d %s%n%x end");
}

TEST_F(BuffActionHintTest, ActionLinesByKindAndNoblePrivilege) {
    struct Row {
        int kind;
        int nobleLevel; // -1: no local character
        int level;
        std::vector<std::string> labels;
    };
    const Row rows[] = {
        {0, 1, 50, {"Act", "Does it"}},
        {1, 1, 50, {"Act", "HINT_ACTION_BASE", "Does it"}},
        {2, 1, 50, {"Act", "HINT_ACTION_INVITE", "Does it"}},
        {3, 1, 50, {"Act", "HINT_ACTION_FACE", "Does it"}},
        {5, 1, 50, {"Act", "Does it"}},
        {4, 1, 50, {"Act", "HINT_ACTION_NOBLE", "Does it"}},                               // granted
        {4, 0, 50, {"Act", "HINT_NOBLE_LV_INVALID", "HINT_ACTION_NOBLE", "Does it"}},      // no noble level
        {4, 1, 20, {"Act", "HINT_NOBLE_PLAYERLV_INVALID", "HINT_ACTION_NOBLE", "Does it"}}, // below level 40
        {4, -1, 0, {"Act", "HINT_ACTION_NOBLE", "Does it"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << row.kind << " noble " << row.nobleLevel);
        // Login state carries over from row to row, so each row sets its own. The -1 row has to
        // log out because the rows before it entered a character.
        if (row.nobleLevel >= 0)
            Enter(row.level, 0, row.nobleLevel);
        else
            Apply(datalayer::msg::kPlayerLogout, [](engine::MessageWriter&) {});
        ActionSlotRecord action;
        action.kind = row.kind;
        action.name = "Act";
        action.description = "Does it";
        action.privilegeType = 6;
        const std::string text = ActionText(action);
        EXPECT_EQ(Labels(text), row.labels);
        // Only the two refused noble rows have four labels. The reason for the refusal comes
        // straight after the name and must be red.
        if (row.labels.size() == 4) {
            EXPECT_TRUE(IsRed(ParagraphOf(text, row.labels[1])));
        }
    }
    EXPECT_EQ(ShowActionHint(nullptr), nullptr);
    const ActionSlotRecord& slot = g_pDataTemplate->GetNobleSlotList().at(1);
    EXPECT_EQ(slot.name, "Free Ride");
    RichTooltip* tooltip = ShowActionHint(&slot);
    ASSERT_NE(tooltip, nullptr);
    tooltip->AddRef();
    tooltip->Release();
}

} // namespace
