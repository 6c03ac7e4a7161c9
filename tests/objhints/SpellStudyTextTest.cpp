// Spell study and upgrade texts: id lists, costs, prerequisites and the level-up line.
#include <gtest/gtest.h>

#include "ObjectHintFixture.h"
#include "datalayer/CSpellSpec.h"
#include "game/hints/SpellStudyText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichTooltip.h"

namespace {

// Checks the texts built from a spell's study data: a comma separated id list is parsed, its ids
// become cost lines, and these combine with a prerequisite, a heading or a required level. Enter
// gives the character a level and a pool of trump experience, and LearnSpell fulfils
// prerequisites; both must come before the text is built, since red or white is decided from that
// state.
class SpellStudyTextTest : public ObjectHintFixture {};

TEST(ParseIdListTest, PiecesReadAsIntegersNegativesDropped) {
    struct Row {
        const char* text;
        std::vector<std::int32_t> ids;
    };
    // An empty piece between commas reads as 0, but one after the last comma adds nothing. Text
    // that is no number, such as x, also reads as 0 and is kept; only negative numbers are
    // dropped.
    const Row rows[] = {
        {"3,5", {3, 5}}, {"3,,5", {3, 0, 5}}, {"3,-1,5", {3, 5}}, {"3,", {3}},
        {"", {}},        {"x,7y", {0, 7}},    {"12", {12}},
    };
    for (const Row& row : rows) EXPECT_EQ(ParseIdList(row.text), row.ids) << row.text;
}

TEST_F(SpellStudyTextTest, CostsAndPrerequisiteAreRedUntilMet) {
    Enter(30, 500); // trump experience 500: pays cost 1 (100) and 3 (50), not cost 2 (1000000)
    // Five ids give three lines in list order: 0 and 99 yield none.
    const std::string costs = BuildStudyCostText("1,2,0,99,3");
    EXPECT_EQ(Labels(costs), (std::vector<std::string>{"UTLCURRENCY_CST_TRUMP_EXP", "UTLCURRENCY_CST_TRUMP_EXP",
                                                       "UTLCURRENCY_CST_TRUMP_EXP"}));
    const std::vector<std::string> lines = Paragraphs(costs);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(IsRed(lines[0]));
    EXPECT_TRUE(IsRed(lines[1]) && Contains(lines[1], "(1000000)")) << lines[1];
    EXPECT_FALSE(IsRed(lines[2]));

    // Prerequisite 7100 ("Spark", level 1): red until learned.
    std::string pre = BuildPrerequisiteText(Spell(7001));
    EXPECT_EQ(Labels(pre), (std::vector<std::string>{"Spark"}));
    EXPECT_TRUE(IsRed(pre));
    g_pSpellSpec->LearnSpell(7100, 1);
    pre = BuildPrerequisiteText(Spell(7001));
    EXPECT_FALSE(IsRed(pre));
    EXPECT_TRUE(Contains(pre, Numeral(1) + "HINT_SPELL_LEVEL")) << pre;
    // A spell without a prerequisite and a null spell both give an empty text, so appending the
    // result adds nothing.
    EXPECT_EQ(BuildPrerequisiteText(Spell(7012)), "");
    EXPECT_EQ(BuildPrerequisiteText(nullptr), "");
}

TEST_F(SpellStudyTextTest, UpgradeAndStudyTextsDifferOnlyInTheirFirstKey) {
    Enter(30, 500);
    g_pSpellSpec->LearnSpell(7100, 1);
    const std::string study = BuildSpellUpgradeText(Spell(7002), 0);
    const std::string upgrade = BuildSpellUpgradeText(Spell(7002), 0x101);
    EXPECT_EQ(Labels(study), (std::vector<std::string>{"PANELSPELLSTUDY_BTN_STUDY_TIPS", "UTLCURRENCY_CST_TRUMP_EXP"}));
    EXPECT_EQ(Labels(upgrade).at(0), "PANELSPELLSTUDY_MSGBOX_UPGRADE");
    // Both texts are cut at the end of their first paragraph, which removes the heading, the one
    // part allowed to differ.
    EXPECT_EQ(study.substr(study.find("</Paragraph>")), upgrade.substr(upgrade.find("</Paragraph>")));
    // Only white lines when everything is met.
    EXPECT_FALSE(IsRed(study));
    EXPECT_EQ(BuildSpellUpgradeText(Spell(7012), 0), ""); // nothing to study
    EXPECT_EQ(BuildSpellUpgradeText(nullptr, 0), "");
}

TEST_F(SpellStudyTextTest, LevelUpTextNamesBothLevelsOrTheLastLevel) {
    Enter(30, 500);
    struct Row {
        std::int32_t spell;
        std::vector<std::string> labels;
    };
    const Row rows[] = {
        {7001, {"UTLCURRENCY_CST_FROM_TO_LEVEL", "UTLCURRENCY_CST_TRUMP_EXP"}}, // next level 7002 costs 3
        {7002, {"UTLCURRENCY_CST_MAX_LEVEL"}}, // next level of another kind
        {7003, {"UTLCURRENCY_CST_MAX_LEVEL"}}, // no next level
        {7004, {}},                            // next level without costs: nothing at all
    };
    for (const Row& row : rows) EXPECT_EQ(Labels(BuildSpellLevelUpText(Spell(row.spell))), row.labels) << row.spell;
    // 7001 is level 2 and its next spell 7002 is level 3.
    EXPECT_TRUE(Contains(BuildSpellLevelUpText(Spell(7001)), "CST_FROM_TO_LEVEL(2 3)"));
    EXPECT_EQ(BuildSpellLevelUpText(nullptr), "");
}

TEST_F(SpellStudyTextTest, StudyTooltipAddsTheLevelRequirement) {
    // Level 10 and the unlearned spell 7100 leave the level requirement and the prerequisite
    // unmet, but unmet lines are coloured, not dropped, so they count among the five.
    Enter(10, 500);
    RichTooltip* tooltip = ShowSpellStudyHint(Spell(7001));
    ASSERT_NE(tooltip, nullptr);
    tooltip->AddRef();
    // heading, prerequisite, two costs, required level
    EXPECT_EQ(tooltip->GetDocument()->GetParagraphs().size(), 5u);
    tooltip->Release();
    EXPECT_EQ(ShowSpellStudyHint(Spell(7012)), nullptr);
    EXPECT_EQ(ShowSpellStudyHint(nullptr), nullptr);
}

} // namespace
