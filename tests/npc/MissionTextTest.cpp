// The mission texts against a small data fixture and a string table whose texts echo their keys: the
// player's fields, the award section's heading rule, the boom lines, sequential and counted conditions,
// tracker lines, progress announcements and the quit awards' balanced markup.
#include <gtest/gtest.h>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "game/npc/MissionAwardWriters.h"
#include "game/npc/MissionDocuments.h"
#include "game/npc/MissionTextFields.h"
#include "game/npc/QuitAwardText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hints/ItemWorldFixture.h"

namespace {

std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) ++n;
    return n;
}

class MissionTextTest : public ItemWorldFixture {
protected:
    MissionTextTest() : ItemWorldFixture({"/tests/npc/fixture"}, {"/tests/npc/fixture/MissionStrings.xml"}) {}

    void Player(const std::string& name, int sex, int level = 30) {
        PlayerRecord p = Tester(level);
        p.name = name;
        p.SetAttr(PlayerRecord::kSex, sex);
        LogIn(p);
    }
    const MissionTemplate* Mission(int id) const { return g_pDataTemplate->GetMissionTemplate(id); }
    static PlayerMissionRecord Record(const MissionTemplate* m, int state = 0) {
        PlayerMissionRecord r;
        r.missionId = m ? m->id : 0;
        r.state = state;
        r.missionTemplate = m;
        return r;
    }
    // A markup document lays out whole: it parses and keeps every paragraph it opened.
    static void ExpectWhole(const std::string& markup) {
        RichDocument document(nullptr, -1, HUD_RECT(0, 0, 200, 100));
        EXPECT_EQ(document.AppendMarkup(markup), 1) << markup;
        EXPECT_EQ(document.GetParagraphs().size(), Count(markup, "<Paragraph>")) << markup;
        EXPECT_EQ(Count(markup, "<Paragraph>"), Count(markup, "</Paragraph>")) << markup;
    }
};

TEST_F(MissionTextTest, PlayerFieldsAreReplacedAndTheNameEscaped) {
    EXPECT_EQ(ReplaceMissionFields("#name#"), "") << "no local player";
    const std::string text = Mission(908)->description;
    struct Case {
        const char* name;
        int sex;
        const char* expected;
    } cases[] = {
        {"A<b>", 1, "Hello A&lt;b&gt;, MALE of level 30"},
        {"Eve", 2, "Hello Eve, FEMALE of level 30"},
        {"Kim", 0, "Hello Kim, MALE of level 30"},
        {"Tom&Co", 3, "Hello Tom&amp;Co, MALE of level 30"},
    };
    for (const Case& c : cases) {
        Player(c.name, c.sex);
        EXPECT_EQ(ReplaceMissionFields(text), c.expected) << c.name;
    }
    Player("A<b>", 1);
    std::string page;
    BuildNpcMissionPage(908, false, page);
    ExpectWhole(page);
}

TEST_F(MissionTextTest, TheAwardHeadingFollowsTheGuildBoomRule) {
    Player("Tester", 1);
    struct Case {
        int mission;
        std::size_t headings;
        std::size_t paragraphs;
    } cases[] = {
        {901, 1, 1}, // guild boom 0: the heading and nothing under it
        {902, 0, 0}, // guild boom absent (-1): no section
        {903, 0, 0}, // reputation only (its icon line needs an amount and a record: written below)
        {904, 1, 1}, // reputation and guild boom 0
        {905, 1, 3}, // clan and guild boom 1: heading and two lines
    };
    for (const Case& c : cases) {
        std::string out;
        AppendMissionAwards(Mission(c.mission), out);
        EXPECT_EQ(Count(out, ">AWARD<"), c.headings) << c.mission;
        const std::size_t reputation = Count(out, "REWARD") + Count(out, "Guild(+50)");
        EXPECT_EQ(Count(out, "<Paragraph>"), c.paragraphs + (reputation ? 1 : 0)) << c.mission << out;
    }
    std::string booms;
    AppendMissionAwards(Mission(905), booms);
    EXPECT_NE(booms.find(" CLANBOOM:1<"), std::string::npos) << booms;
    EXPECT_NE(booms.find(" GUILDBOOM:1<"), std::string::npos) << booms;
    std::string fame;
    AppendMissionAwards(Mission(903), fame);
    EXPECT_EQ(fame.find(">AWARD<"), std::string::npos);
    EXPECT_NE(fame.find("Guild(+50)"), std::string::npos) << fame;
}

TEST_F(MissionTextTest, SequentialAndCountedConditions) {
    Player("Tester", 1);
    const MissionTemplate* steps = Mission(906);
    PlayerMissionRecord r = Record(steps);
    std::string text;
    BuildTakenMissionText(&r, text);
    EXPECT_NE(text.find(" First"), std::string::npos);
    EXPECT_EQ(text.find(" Second"), std::string::npos) << "condition 1 waits for condition 0";
    r.conditions[0].state = 1;
    text.clear();
    BuildTakenMissionText(&r, text);
    // The tag is a String element of its own: bare text between elements is dropped by the rich text.
    EXPECT_NE(text.find(" First</String><String"), std::string::npos) << text;
    EXPECT_NE(text.find(">[COMPLETE]</String>"), std::string::npos) << text;
    EXPECT_NE(text.find(" Second"), std::string::npos);
    ExpectWhole(text);

    // A counted kind with a required count of 0 shows "(n/0)" in the log but no count in the tracker.
    const MissionTemplate* round = Mission(907);
    PlayerMissionRecord c = Record(round);
    c.circleIndex = 3;
    c.conditions[1].count = 2;
    std::string log;
    AppendConditionLine(3, "Scrolls", 2, 0, 1, 0, 0, log);
    EXPECT_NE(log.find(" Scrolls(2/0)"), std::string::npos) << log;
    std::vector<MissionTrackLine> lines;
    BuildTrackerLines(&c, lines);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].markup.find("Round[3/10]"), std::string::npos) << lines[0].markup;
    EXPECT_NE(lines[1].markup.find("Bandits(0/4)"), std::string::npos) << lines[1].markup;
    EXPECT_NE(lines[2].markup.find(">Scrolls<"), std::string::npos) << lines[2].markup;
    EXPECT_EQ(lines[1].id, 21);
    for (const MissionTrackLine& line : lines) ExpectWhole(line.markup);
    c.conditions[0].state = 2;
    lines.clear();
    BuildTrackerLines(&c, lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].markup.find(">[FAILED]</String>"), std::string::npos) << lines[1].markup;
}

TEST_F(MissionTextTest, TrackerPathButtonsNeedARunningNonSequentialMission) {
    Player("Tester", 1);
    const auto pathButtons = [](const std::vector<MissionTrackLine>& lines) {
        std::size_t n = 0;
        for (const MissionTrackLine& line : lines) n += Count(line.markup, "type=\"1\"");
        return n;
    };
    PlayerMissionRecord round = Record(Mission(907));
    std::vector<MissionTrackLine> lines;
    BuildTrackerLines(&round, lines);
    EXPECT_EQ(pathButtons(lines), 1u) << "the condition with a target";
    PlayerMissionRecord steps = Record(Mission(906));
    lines.clear();
    BuildTrackerLines(&steps, lines);
    EXPECT_EQ(pathButtons(lines), 0u) << "sequential";
    steps.state = PlayerMissionRecord::kComplete;
    lines.clear();
    BuildTrackerLines(&steps, lines);
    EXPECT_EQ(pathButtons(lines), 1u) << "the hand-in button of a complete mission";
    EXPECT_EQ(GetMissionPathTarget(&steps), 77);
    steps.state = 0;
    EXPECT_EQ(GetMissionPathTarget(&steps), 11);
}

TEST_F(MissionTextTest, ProgressIsAnnouncedByStateOrCountByKind) {
    Player("Tester", 1);
    const MissionTemplate* steps = Mission(906); // kind 1 conditions: progress is a change of state
    PlayerMissionRecord before = Record(steps), after = Record(steps), current = Record(steps);
    int changed = 0;
    current.conditions[0].count = after.conditions[0].count = 1;
    AnnounceConditionProgress(&current, &changed, after, before);
    EXPECT_EQ(changed, 0) << "a count change of a kind-1 condition";
    current.conditions[0].state = after.conditions[0].state = 1;
    AnnounceConditionProgress(&current, &changed, after, before);
    EXPECT_EQ(changed, 1);
}

TEST_F(MissionTextTest, QuitAwardsKeepTheirMarkupBalanced) {
    Player("Tester", 1);
    for (int id : {1, 2}) {
        const GuideTemplate* guide = g_pDataTemplate->GetGuideTemplate(id);
        ASSERT_NE(guide, nullptr);
        std::string common, first;
        BuildCommonQuitAwardText(guide, common);
        BuildFirstQuitAwardText(guide, first);
        SCOPED_TRACE(id);
        ExpectWhole(RichMarkup_Open(1) + common + RichMarkup_Close(1));
        ExpectWhole(RichMarkup_Open(1) + first + RichMarkup_Close(1));
        EXPECT_NE(common.find("COMMON_QUIT_AWARD"), std::string::npos);
    }
    std::string common;
    BuildCommonQuitAwardText(g_pDataTemplate->GetGuideTemplate(1), common);
    // Rows 2 and 4: each its own paragraph with the award's item name (not its record's number).
    EXPECT_NE(common.find("Life Pill"), std::string::npos) << common;
    EXPECT_NE(common.find("Mana Tea"), std::string::npos) << common;
    EXPECT_EQ(Count(common, "<Paragraph>"), 4u) << common;
}

} // namespace
