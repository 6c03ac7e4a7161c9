// Spell tooltips: the line table, the special spell groups, requirement colours, cool-down, next level and
// digging time.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CSpellSpec.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/hints/SpellHint.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTooltip.h"

namespace {

// Checks spell tooltips at two depths: the markup that AppendSpellLines writes, read as labels,
// colours and values, and the finished tooltips of ShowSpellHint and ShowLearnedSpellHint,
// measured by their paragraph count. The tests first log a character in with Enter, then change
// the global spell data (learned levels, cool-downs, digging times) or send a buff message, and
// build the text to see the effect. The spell book's tab ranges are checked last, without that
// world.
class SpellHintTest : public ObjectHintFixture {
protected:
    static std::string Second() { return hints::Utf8(GetHUDString("IDS_TIME_SECOND")); }
    // The string table shows values in brackets after the key, so the expected label is the text
    // before the first bracket. Without a bracket, find returns npos and substr keeps the whole
    // text.
    static std::string RaceLabel() {
        const std::string text = hints::Utf8(GetHUDString("IDS_HINT_SPELL_RACE") + GetProfessionName(1));
        return text.substr(0, text.find('('));
    }
    static std::string Lines(std::int32_t id, int markUnstudied = 0) {
        std::string out;
        AppendSpellLines(out, Spell(id), markUnstudied);
        return out;
    }
};

TEST_F(SpellHintTest, EveryLineOfAFullSpellInOrder) {
    Enter(30);
    const std::string text = Lines(7001, 1);
    // Comparing whole vectors fixes the order and the number of lines, so an extra or missing line
    // fails as well. The unstudied line is there because markUnstudied is 1 and the spell has not
    // been learned.
    EXPECT_EQ(Labels(text), (std::vector<std::string>{
                                "Fire Bolt", "HINT_SPELL_UNSTUDIED", Numeral(2) + "HINT_SPELL_LEVEL", "HINT_SPELL_POSE_LIMIT",
                                RaceLabel(),
                                "HINT_SPELL_REQ_LEVEL", "HINT_SPELL_REQ_ITEM", "HINT_SPELL_REQ_REPUT",
                                "HINT_SPELL_MAG_HURT", "HINT_SPELL_DEFAULT", "HINT_SPELL_MP",
                                "HINT_SPELL_CONSUME_NIMBUS", "HINT_SPELL_OP_DIST", "HINT_SPELL_TIGGER_TIME",
                                "8" + Second() + "HINT_SSPELL_COOLTIME", "HINT_SPELL_INTERRUPT_RATE",
                                "Deals 120 damage, burns 12.5%"}));
    EXPECT_TRUE(Contains(text, "HINT_SPELL_REQ_ITEM(Life Pill 2)")) << text;
    EXPECT_TRUE(Contains(text, "HINT_SPELL_CONSUME_NIMBUS(50%)")) << text;
    EXPECT_TRUE(Contains(text, "HINT_SPELL_OP_DIST(1)")) << text;
    EXPECT_TRUE(Contains(text, "HINT_SPELL_TIGGER_TIME(1.5 " + Second() + ")")) << text;
    // The stance is not taken: its line is red; a player level at the requirement keeps the others white.
    EXPECT_TRUE(IsRed(ParagraphOf(text, "HINT_SPELL_POSE_LIMIT")));
    EXPECT_FALSE(IsRed(ParagraphOf(text, "HINT_SPELL_REQ_LEVEL")));
    EXPECT_FALSE(IsRed(ParagraphOf(text, "HINT_SPELL_CONSUME_NIMBUS")));
}

TEST_F(SpellHintTest, BelowTheRequiredLevelLevelItemAndNimbusLinesAreRed) {
    Enter(10);
    const std::string text = Lines(7001);
    for (const char* label : {"HINT_SPELL_REQ_LEVEL", "HINT_SPELL_REQ_ITEM", "HINT_SPELL_REQ_REPUT",
                              "HINT_SPELL_CONSUME_NIMBUS"})
        EXPECT_TRUE(IsRed(ParagraphOf(text, label))) << label;
    EXPECT_FALSE(IsRed(ParagraphOf(text, "HINT_SPELL_MP")));
}

TEST_F(SpellHintTest, SpecialGroupsDropTheirLines) {
    Enter(30);
    struct Row {
        std::int32_t spell;
        std::vector<std::string> labels;
    };
    const Row rows[] = {
        // kind 6500: damage type stays; no mana fraction, trigger or cool-down
        {7010, {"Herb Lore", "HINT_SPELL_PHY_HURT", "Gathers herbs"}},
        // kind 7200: no damage type, trigger, cool-down or interrupt
        {7011, {"Smithing", "Makes tools"}},
        // mana 0 of an ordinary spell shows the fraction 0; distance 99 shows no line; no cool-down
        {7012, {"Poke", "HINT_SPELL_NOT_HURT", "HINT_SPELL_MPF", "HINT_SPELL_TIGGER_INSTANT",
                "HINT_SPELL_NO_COOLTIME", "Pokes"}},
        // the recorded place replaces the first marker only
        {7013, {"Homing", "HINT_SPELL_NOT_HURT", "HINT_SPELL_MPF", "HINT_SPELL_TIGGER_PASV", "HINT_SPELL_NO_COOLTIME",
                "Returns to Jade Town, not #PLACE#"}},
    };
    for (const Row& row : rows) EXPECT_EQ(Labels(Lines(row.spell)), row.labels) << row.spell;
    EXPECT_TRUE(Contains(Lines(7012), "HINT_SPELL_MPF(0)"));
    EXPECT_EQ(Lines(4242), "");
}

TEST_F(SpellHintTest, CoolingSpellShowsATimerEvenWithoutItsOwnCooldown) {
    Enter(30);
    // 12.7 seconds must show a timer with 12 in its paragraph, although the data of 7012 give no
    // cool-down, as the test of the special groups shows.
    g_pSpellSpec->SetSpellCooling(7012, 12.7f); // a shared cool-down
    const std::string text = Lines(7012);
    EXPECT_TRUE(Contains(ParagraphOf(text, "timer"), "12")) << text;
    EXPECT_TRUE(Contains(text, "HINT_SPELL_COOLTIME_FMT(")) << text;
    g_pSpellSpec->SetSpellCooling(7012, 0);
    EXPECT_TRUE(Contains(Lines(7012), "HINT_SPELL_NO_COOLTIME"));
}

TEST_F(SpellHintTest, PoseLineTurnsWhiteWithTheStanceBuff) {
    Enter(30);
    Apply(datalayer::msg::kCharBuffs, [](engine::MessageWriter& w) {
        // 77 is the id Enter logs in with, so the buff belongs to the local character. Fields
        // carry no names, so their order and bit widths must match what the reader expects.
        w.PutBits64(77, 64);
        w.PutBits(1, 16);
        w.PutBits(602, 32); // buff id
        w.PutBits(0, 32);   // remaining s
        w.PutBits(0, 8);
        w.PutBits(1, 32);
        for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
    });
    EXPECT_FALSE(IsRed(ParagraphOf(Lines(7001), "HINT_SPELL_POSE_LIMIT")));
}

TEST_F(SpellHintTest, NextLevelBlockOnlyForALearnedSpellOfTheSameKind) {
    Enter(30);
    // Returns the number of paragraphs in the tooltip's document, or -1 for null. The count is
    // copied out before Release, after which the tooltip must not be used.
    auto separators = [](RichTooltip* tooltip) {
        EXPECT_NE(tooltip, nullptr);
        if (!tooltip) return -1;
        tooltip->AddRef();
        const int n = static_cast<int>(tooltip->GetDocument()->GetParagraphs().size());
        tooltip->Release();
        return n;
    };
    const int alone = separators(ShowSpellHint(Spell(7001), 1, 0)); // not learned: no next level
    g_pSpellSpec->LearnSpell(7001, 2);
    const int withNext = separators(ShowSpellHint(Spell(7001), 1, 0));
    EXPECT_GT(withNext, alone);
    g_pSpellSpec->LearnSpell(7002, 3);
    // 7002's next level is of another kind: no block.
    const int nextAlone = separators(ShowSpellHint(Spell(7002), 1, 0));
    // The same spell with the flag off gives the count to compare with, so no fixed number of
    // lines is needed here.
    const int nextNoFlag = separators(ShowSpellHint(Spell(7002), 0, 0));
    EXPECT_EQ(nextAlone, nextNoFlag);
    EXPECT_EQ(ShowSpellHint(nullptr, 1, 1), nullptr);
}

TEST_F(SpellHintTest, LearnedLevelShowsDiggingTimeForBusinessAndLifeGroups) {
    Enter(30);
    struct Row {
        std::int32_t spell;
        bool digging;
    };
    for (const Row& row : {Row{7010, true}, Row{7015, true}, Row{7011, false}, Row{7012, false}}) {
        g_pSpellSpec->LearnSpell(row.spell, 1);
        // All four spells get the same 45, so a difference in the paragraph count can only come
        // from the spell's group.
        g_pSpellSpec->SetDiggingTime(row.spell, 1, 45);
        RichTooltip* tooltip = ShowLearnedSpellHint(g_pSpellSpec->GetSpellLevelInfo(row.spell, 1), 0, 0);
        ASSERT_NE(tooltip, nullptr);
        tooltip->AddRef();
        const std::string lines = Lines(row.spell);
        // Starts at 1 when a digging line is due and adds the paragraphs of the plain spell lines.
        // ++at steps past the tag just found; without it find would return the same place for
        // ever.
        std::size_t expected = row.digging ? 1 : 0;
        for (std::size_t at = 0; (at = lines.find("<Paragraph>", at)) != std::string::npos; ++at) ++expected;
        EXPECT_EQ(tooltip->GetDocument()->GetParagraphs().size(), expected) << row.spell;
        tooltip->Release();
    }
    const SpellLevelInfo unknown{4242, 1, 0};
    EXPECT_EQ(ShowLearnedSpellHint(&unknown, 0, 0), nullptr);
    EXPECT_EQ(ShowLearnedSpellHint(nullptr, 0, 0), nullptr);
}

} // namespace

namespace {

TEST(SpellBookTabTest, PositionsAndKindsByTabRange) {
    struct Row {
        std::int32_t tab;
        std::int32_t position;
        bool inside;
    };
    // A tab number is the start of its range, and the width depends on the tab: 200 is already
    // outside tab 100 and 299 is inside tab 200, while tab 5000 still holds 5799 but not 5800. Tab
    // -1 holds -1 but not 0, and 50 and 9000 do not hold even their own position.
    const Row rows[] = {
        {-1, -1, true},     {-1, 0, false},     {0, 99, true},      {100, 200, false},  {200, 299, true},
        {5000, 5799, true}, {5000, 5800, false}, {6000, 6500, true}, {7000, 8000, false}, {8000, 8999, true},
        {9000, 9000, false}, {50, 50, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DlgSpell::IsPositionInTab(row.tab, row.position), row.inside) << row.tab << " " << row.position;
}

} // namespace
