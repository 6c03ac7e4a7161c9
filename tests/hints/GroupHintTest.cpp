// The team, mission, gang technology, reward, currency, labour and linked-equipment tooltips over the hint
// fixture: which lines show, in which colours, and a small golden of each builder's markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "HintFixture.h"
#include "common/GoldenMarkup.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/RewardRecord.h"
#include "game/common/utlCurrency.h"
#include "game/common/PooledObjectFactory.h"
#include "game/hints/GangTechnologyText.h"
#include "game/hints/HintText.h"
#include "game/hints/LinkEquipHint.h"
#include "game/hints/ObjectHints.h"
#include "game/hints/ParseIdList.h"
#include "game/hints/RewardHints.h"
#include "game/hints/TeamHints.h"
#include "game/hints/TeamMemberHint.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "game/team/IsTeammateNear.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "shell/EngineInterfaces.h"

namespace {

using namespace goldentest;

namespace msg = datalayer::msg;

// One String element of the markup; color is the number parsed from its hexadecimal attribute.
struct Run {
    std::string text;
    std::uint32_t color;
};

// The String runs of each paragraph: text and colour.
std::vector<std::vector<Run>> Runs(const std::string& markup) {
    // A plain text scan, not a parser: entities such as &lt; stay escaped in the result. A
    // paragraph without String elements still adds an empty entry, so indexes match the paragraph
    // order.
    std::vector<std::vector<Run>> out;
    std::size_t at = 0;
    while ((at = markup.find("<Paragraph>", at)) != std::string::npos) {
        const std::size_t end = markup.find("</Paragraph>", at);
        std::vector<Run> runs;
        // The bound at the paragraph's end keeps the scan from collecting the strings of the next
        // paragraph.
        for (std::size_t s = markup.find("<String", at); s != std::string::npos && s < end;
             s = markup.find("<String", s + 1)) {
            // Nine is the length of the searched attribute text, so c points at the value itself.
            // The ten characters read below fit 0x and eight digits, which stoul accepts in base
            // 16. The tag is expected to carry this attribute.
            const std::size_t c = markup.find("color = \"", s) + 9;
            const std::size_t gt = markup.find('>', s);
            const std::size_t close = markup.find("</String>", gt);
            runs.push_back({markup.substr(gt + 1, close - gt - 1),
                            static_cast<std::uint32_t>(std::stoul(markup.substr(c, 10), nullptr, 16))});
        }
        out.push_back(runs);
        // The next search continues from the closing tag. If that tag was missing, at becomes
        // npos, the next find fails and the loop ends.
        at = end;
    }
    return out;
}

// Looks the expected colour up by style id in the HUD resources, so the tests name styles and
// repeat no colour values.
std::uint32_t Style(int id) {
    return CHUDRes_Instance().GetColor(id);
}

// Adds an engine host and a local player to the hint fixture. The helpers feed state in through
// server messages rather than by setting fields, so a test first sends its messages and then calls
// a builder, which reads the global managers and the records handed to it.
class GroupHintTest : public HintFixture {
protected:
    GroupHintTest() : HintFixture({}, {"/tests/hints/fixture/HUD/GroupHintStrings.xml"}) {}

    void SetUp() override {
        // A fatal failure inside the base SetUp returns from that function alone; this wrapper
        // also stops the present one before the host is built on a failed base.
        ASSERT_NO_FATAL_FAILURE(HintFixture::SetUp());
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        options.clientFolder = PathOf("");
        // The client is built on the engine, so the engine comes first here and is released last
        // in TearDown.
        engine_ = std::make_unique<host::EngineHost>(options);
        client_ = std::make_unique<host::HostClient>(*engine_);
        // The global client pointer is remembered so that TearDown can put it back; otherwise it
        // would point to a destroyed client after this test.
        previousClient_ = g_pLTClient;
        g_pLTClient = client_.get();
        engine_->localPlayer = engine_->CreateObject(engine::ObjectCreateRecord());
        // The player stands where Member places a teammate by default, so the distance is 0 unless
        // a test passes another x or z.
        client_->MoveObjectTo(engine_->localPlayer, {1000.0f, 0.0f, 1000.0f}, 0);
    }
    void TearDown() override {
        g_pLTClient = previousClient_;
        client_.reset();
        engine_.reset();
        // The open count is static and outlives a test. Without this reset, the 3 set by the
        // reward test would lower the remaining count seen by later tests.
        DlgTreasurePrize::SetTodayOpenCount(0);
        HintFixture::TearDown();
    }

    // The local character on that line and map code.
    void Enter(std::uint32_t line, std::uint32_t mapCode) {
        // Character 77 differs from the id 5 that Member uses, so the teammate is not mistaken for
        // the local player.
        PlayerRecord p;
        p.SetAttr(PlayerRecord::kCharacterId, 77);
        p.SetAttr(PlayerRecord::kServerLine, static_cast<std::int32_t>(line));
        p.SetAttr(PlayerRecord::kMapCode, static_cast<std::int32_t>(mapCode));
        Apply(msg::kPlayerLogin, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, p, 60); });
    }

    // A complete teammate record with fixed values; a test changes just the field it is about
    // before passing it to Join.
    static TeamMemberRecord Member(std::uint32_t mapCode, float x = 1000.0f, float z = 1000.0f) {
        TeamMemberRecord m;
        m.id = 5;
        m.hp = 80;
        m.maxHp = 100;
        m.mp = 30;
        m.maxMp = 60;
        m.level = 42;
        m.profession = 2;
        m.mapCode = mapCode;
        m.x = x;
        m.z = z;
        m.name = "Rowan";
        m.attack = 350;
        return m;
    }

    // Puts the member into the team through the team message and answers its record there.
    const TeamMemberRecord* Join(const TeamMemberRecord& m) {
        // The order and bit widths form the message layout: a 16-bit count, then the member's
        // fields with attack last. Inserting or reordering a field shifts everything read after
        // it.
        Apply(msg::kTeamUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(1, 16);
            w.PutBits(m.id, 32);
            for (std::int32_t v : {m.hp, m.maxHp, m.mp, m.maxMp}) w.PutBits(static_cast<std::uint32_t>(v), 32);
            w.PutBits(m.level, 16);
            w.PutBits(m.profession, 16);
            w.PutBits(m.mapCode, 32);
            for (float f : {m.x, m.y, m.z}) {
                std::uint32_t bits;
                // Copies the float's bit pattern. A cast would convert the value instead, so
                // 1000.0f would be sent as the integer 1000.
                std::memcpy(&bits, &f, sizeof bits);
                w.PutBits(bits, 32);
            }
            w.PutText(m.name.c_str());
            w.PutBits(m.offline, 8);
            w.PutBits(static_cast<std::uint32_t>(m.attack), 32);
        });
        // The answer is the team manager's own record, not the argument, so the hints are tested
        // on what came through the message. It is found by the id just sent.
        return g_pTeamManage->GetMember(m.id);
    }

    static std::string MemberText(const TeamMemberRecord* m) {
        TeamMemberHint hint(m);
        std::string out;
        // GetText answers a pointer, so the text is copied into the return value before the hint
        // and the local string are destroyed.
        return *hint.GetText(&out);
    }

    // Compares whole log lines, so a message with any extra text does not count as found.
    bool Logged(const std::string& line) const {
        for (const std::string& l : engine_->LogLines())
            if (l == line) return true;
        return false;
    }

    void Gang(std::int32_t level, std::int32_t funds, std::int32_t prosperity) {
        // Id 900 is used again by the guild building messages and by the cut-message test, which
        // checks that this gang stays in place.
        Apply(msg::kGangDataNotify, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(900, 32);
            w.PutText("Iron Oath");
            w.PutBits(static_cast<std::uint32_t>(level), 32);
            w.PutBits(static_cast<std::uint32_t>(funds), 32);
            w.PutBits(static_cast<std::uint32_t>(prosperity), 32);
        });
    }
    void Technologies(std::int32_t points, const std::vector<std::pair<std::int32_t, std::int32_t>>& known) {
        // The points come before a 16-bit count and the pairs of technology id and level. An empty
        // list is sent as count 0.
        Apply(msg::kGangTechnologyUpdate, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(points), 32);
            w.PutBits(static_cast<std::uint32_t>(known.size()), 16);
            for (const auto& k : known) {
                w.PutBits(static_cast<std::uint32_t>(k.first), 32);
                w.PutBits(static_cast<std::uint32_t>(k.second), 32);
            }
        });
    }
    static std::string GangText(std::int32_t id) {
        std::string out;
        // A failed expectation is recorded but does not stop the helper, so the caller still
        // receives whatever text was built.
        EXPECT_EQ(BuildGangTechnologyText(out, g_pDataTemplate->GetGangTechnologyName(id)), 1);
        return out;
    }
    static std::string RewardText(const RewardRecord& r) {
        std::string out;
        EXPECT_EQ(BuildRewardText(out, &r), 1);
        return out;
    }
    void Silver(std::int64_t silver, std::int64_t tickets, std::uint8_t preferTickets) {
        Apply(msg::kCurrencyNotify, [&](engine::MessageWriter& w) {
            // The two balances follow two other 64-bit amounts, sent as 0. They use PutBits64
            // because a balance may exceed 32 bits, as the 5000000000 case does.
            for (std::int64_t v : {std::int64_t{0}, std::int64_t{0}, silver, tickets})
                w.PutBits64(static_cast<std::uint64_t>(v), 64);
            w.PutBits(0, 8);
            w.PutBits(preferTickets, 8);
        });
    }

    // Declared before the client so that, if TearDown does not release them, the client is still
    // destroyed first.
    std::unique_ptr<host::EngineHost> engine_;
    std::unique_ptr<host::HostClient> client_;
    engine::ILTClient* previousClient_ = nullptr;
};

// Joins the runs of a paragraph without a separator, which is why a requirement built from several
// runs appears as one string such as LIMIT2ALIMIT2B(100).
std::vector<std::string> TextsOf(const std::vector<std::vector<Run>>& paragraphs) {
    std::vector<std::string> out;
    for (const auto& p : paragraphs) {
        std::string text;
        for (const Run& r : p) text += r.text;
        out.push_back(text);
    }
    return out;
}

// ---- team member, map and team-size tips ----

TEST_F(GroupHintTest, MemberLinesFollowTheMapCodeAndTheMemberState) {
    Enter(2, 2000003);
    struct Case {
        const char* name;
        std::uint32_t mapCode;
        float x;
        std::uint8_t offline;
        std::vector<std::string> tail; // the lines after the attack line
    };
    // In an instance the line row is left out, and neither the distance nor the line is remarked
    // on: the member at x = 90000 gets the map row alone. Outside one, 6000 - 1000 = 5000 units
    // already counts as out of range.
    const Case cases[] = {
        {"near on the same line", 2000003, 1000.0f, 0, {"HINT_TEAMMEMBER_LINE(2)", "HINT_TEAMMEMBER_MAP(Frost Vale)"}},
        {"5000 units away", 2000003, 6000.0f, 0,
         {"HINT_TEAMMEMBER_LINE(2)", "HINT_TEAMMEMBER_MAP(Frost Vale)", "HINT_TEAMMEMBER_OUTRANG"}},
        {"another line", 3000003, 1000.0f, 0,
         {"HINT_TEAMMEMBER_LINE(3)", "HINT_TEAMMEMBER_MAP(Frost Vale)", "HINT_TEAMMEMBER_DIFFLINE"}},
        {"instance 3005 of map 3 on line 3", 3003005, 90000.0f, 0, {"HINT_TEAMMEMBER_MAP(Frost Vale)"}},
        {"offline in an instance", 3003005, 1000.0f, 1, {"HINT_TEAMMEMBER_MAP(Frost Vale)", "HINT_TEAMMEMBER_OFFLINE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TeamMemberRecord m = Member(c.mapCode, c.x);
        m.offline = c.offline;
        // The member keeps id 5 in each case, so Join updates the same teammate and nothing
        // carries over from the previous row.
        const auto paragraphs = Runs(MemberText(Join(m)));
        std::vector<std::string> expected = {"Rowan", "HINT_TEAMMEMBER_LEVEL(42)", "HINT_TEAMMEMBER_RACE(prof2)",
                                             "DLGPLAYERHINT_ATTACK(350)"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(TextsOf(paragraphs), expected);
        EXPECT_EQ(paragraphs[0][0].color, Style(1215));
        // Searched by text because its place moves: index 5 after a line row, index 4 in an
        // instance, where that row is missing.
        const auto map = std::find(expected.begin(), expected.end(), "HINT_TEAMMEMBER_MAP(Frost Vale)");
        EXPECT_EQ(paragraphs[map - expected.begin()][0].color, Style(1216));
        // A last row other than the map row is a status row and must be grey. The two cases that
        // end with the map have no status to check.
        if (c.tail.back().find("TEAMMEMBER_MAP") == std::string::npos) {
            EXPECT_EQ(paragraphs.back()[0].color, Hint::kGrey);
        }
    }
}

TEST_F(GroupHintTest, ServerNamesEnterTheMarkupAsText) {
    Enter(2, 2000003);
    TeamMemberRecord m = Member(2000003);
    // The name holds the five characters that XML reserves, so one string covers each escape.
    m.name = "<Bo&\"Ann\"'s>";
    const TeamMemberRecord* member = Join(m);
    const std::string text = MemberText(member);
    EXPECT_NE(text.find("&lt;Bo&amp;&quot;Ann&quot;&apos;s&gt;"), std::string::npos);
    RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
    // Runs finds tags by text search and would miss broken nesting, so the real document parses
    // the markup too. The text has no document tags of its own and is wrapped first. Equal
    // paragraph counts show the name created no elements.
    ASSERT_EQ(doc.AppendMarkup(RichMarkup_Open(1) + text + RichMarkup_Close(1)), 1);
    EXPECT_EQ(doc.GetParagraphs().size(), Runs(text).size());
    RichTooltip* tip = ShowMapHint(member);
    ASSERT_NE(tip, nullptr);
    // The tip comes from the pooled factory and the caller has to hand it back.
    PooledObjectFactory::DeleteTooltipItem(tip);
}

TEST_F(GroupHintTest, AnUnknownMapIsLoggedAndGivesNoMapTipOrMapLine) {
    Enter(2, 2000003);
    const TeamMemberRecord* member = Join(Member(2000077));
    EXPECT_EQ(ShowMapHint(member), nullptr);
    EXPECT_TRUE(Logged("Find Map TemplateId 77 For Map Instance 2000077 Failed"));
    const auto texts = TextsOf(Runs(MemberText(member)));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("TEAMMEMBER_MAP") != std::string::npos; }),
              0);
    EXPECT_EQ(ShowMapHint(nullptr), nullptr);
    EXPECT_EQ(MemberText(nullptr), "");
}

TEST_F(GroupHintTest, NearnessNeedsTheSamePlaceAndUnder5000Units) {
    // The player's line and map code: on an open map the code is the template id alone.
    struct Case {
        std::uint32_t member, playerLine, player;
        float dx;
        bool near;
    };
    // The limit is exclusive: 4999 is near and 5000 is not. On an open map equal lines are enough,
    // even with different maps, while a member in an instance needs the player in that instance on
    // the same line.
    const Case cases[] = {
        {2000003, 2, 5, 4999.0f, true},        // same line, another map
        {2000003, 2, 3, 5000.0f, false},       // 5000 units is too far
        {2000003, 3, 3, 10.0f, false},         // another line
        {1000003, 1, 3, 10.0f, true},          // line 1, the template id alone
        {2003005, 3, 3003005, 10.0f, false},   // the same instance id on another line
        {2003005, 2, 2003005, 10.0f, true},
        {2003005, 2, 3, 10.0f, false},         // member in an instance, player outside it
    };
    // The player sits at the origin, so dx alone is the distance.
    for (const Case& c : cases)
        EXPECT_EQ(IsTeammateNearAt(c.member, c.dx, 0.0f, c.playerLine, c.player, 0.0f, 0.0f), c.near)
            << c.member << " " << c.dx;
    Enter(2, 2000003);
    // The position equals the player's own, so the missing team membership is what makes this
    // false.
    EXPECT_FALSE(IsTeammateNear(12345, 1000.0f, 0.0f, 1000.0f)); // not in the team
}

TEST_F(GroupHintTest, TeamSizeTipHighlightsTheCurrentSize) {
    std::string out;
    // Sizes 0 and 7 lie outside the accepted range; the builder refuses them and the tip is null.
    EXPECT_EQ(BuildTeamCountText(out, 0), 0);
    EXPECT_EQ(BuildTeamCountText(out, 7), 0);
    EXPECT_EQ(ShowTeamCountHint(7), nullptr);
    // The string is reused for the second size, so the builder must replace the earlier text or
    // ten rows would appear.
    for (int count : {1, 4}) {
        ASSERT_EQ(BuildTeamCountText(out, count), 1);
        const auto paragraphs = Runs(out);
        ASSERT_EQ(TextsOf(paragraphs), (std::vector<std::string>{"TEAMNUMTIP_2", "TEAMNUMTIP_3", "TEAMNUMTIP_4",
                                                                  "TEAMNUMTIP_5", "TEAMNUMTIP_6"}));
        // Row i stands for a team of i + 2. A count of 4 highlights i = 2, and a count of 1
        // highlights nothing, since the rows begin at two members.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(paragraphs[i][0].color, Style(i + 2 == count ? 1208 : 1209));
    }
}

TEST_F(GroupHintTest, CutTeamAndGangMessagesChangeNothing) {
    const TeamMemberRecord* member = Join(Member(2000003));
    ASSERT_NE(member, nullptr);
    // The header promises two members but the data ends after one id. The reader has to reject the
    // message as a whole, not replace the list with what it managed to read.
    Apply(msg::kTeamUpdate, [](engine::MessageWriter& w) {
        w.PutBits(2, 16);
        w.PutBits(9, 32); // the rest of the list is missing
    });
    Apply(msg::kTeamUpdate, [](engine::MessageWriter& w) { w.PutBits(6, 16); }); // more than five others
    // Compares pointers, so this also shows that the record was neither rebuilt nor moved by the
    // rejected messages.
    EXPECT_EQ(g_pTeamManage->GetMemberList(), std::vector<const TeamMemberRecord*>{member});
    EXPECT_EQ(member->name, "Rowan");

    Gang(3, 10, 20);
    Technologies(40, {{602, 2}});
    // The points value 99 arrives complete before the list breaks off, yet it must not be applied:
    // 40 is expected below. Points and levels change together or not at all.
    Apply(msg::kGangTechnologyUpdate, [](engine::MessageWriter& w) {
        w.PutBits(99, 32);
        w.PutBits(3, 16);
        w.PutBits(601, 32);
    });
    Apply(msg::kGangDataNotify, [](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(901, 32);
    });
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyPoints(), 40);
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyLevel(602), 2);
    ASSERT_NE(g_pGangSpec->GetMyGang(), nullptr);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->id, 900u);
    // Leaving clears the gang and its technologies, so 602 is no longer known although it was at
    // level 2 before.
    Apply(msg::kGangLeave, [](engine::MessageWriter&) {});
    EXPECT_EQ(g_pGangSpec->GetMyGang(), nullptr);
    EXPECT_EQ(g_pGangSpec->GetGangTechnologyName(602), 0);
}

// ---- mission condition tip ----

TEST_F(GroupHintTest, MissionConditionShowsCountsStateMarkAndColour) {
    PlayerMissionRecord image;
    image.missionId = 801;
    const struct {
        // Indexes follow the mission's condition slots. Slot 3 has type 0, meaning no condition,
        // and is therefore tested as a refusal further down.
        std::int32_t type, count, state;
    } conditions[] = {{2, 3, 0}, {1, 2, 1}, {3, 0, 2}, {0, 0, 0}, {5, 4, 7}};
    for (int i = 0; i < 5; ++i) {
        image.conditions[i].firstValue = conditions[i].type;
        image.conditions[i].count = conditions[i].count;
        image.conditions[i].state = conditions[i].state;
    }
    // The builder reads the player's taken missions, so the image has to arrive as an added quest
    // first.
    Apply(msg::kAddQuest, [&](engine::MessageWriter& w) {
        w.PutBits(801, 32);
        datalayer::PayloadCodec::WriteMissionImage(w, image);
    });
    struct Case {
        int index;
        std::string text;
        std::uint32_t color;
    };
    // States 0, 1 and 2 have a colour style of their own, and 1 and 2 also add a mark. State 7
    // falls back to style 10000. Counts show as current over required, 3 of 10, unless the type or
    // a required count of 0 suppresses them.
    const Case cases[] = {
        {0, "Wolves(3/10)", Style(1109)},
        {1, "Talk[done]", Style(1110)},       // type 1 never shows counts
        {2, "Scout[failed]", Style(1108)},    // required count 0
        {4, "Pelts(4/4)", Style(10000)},      // a state without a colour style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::string out;
        ASSERT_EQ(BuildMissionConditionText(out, 801, c.index), 1);
        const auto paragraphs = Runs(out);
        // The two rows are the mission's name and the condition; the check must pass before both
        // are indexed.
        ASSERT_EQ(paragraphs.size(), 2u);
        EXPECT_EQ(paragraphs[0][0].text, "Wolf Hunt");
        EXPECT_EQ(paragraphs[0][0].color, Style(1100));
        EXPECT_EQ(paragraphs[1][0].text, c.text);
        EXPECT_EQ(paragraphs[1][0].color, c.color);
    }
    std::string out;
    EXPECT_EQ(BuildMissionConditionText(out, 801, 3), 0); // no condition
    EXPECT_EQ(BuildMissionConditionText(out, 801, 6), 0);
    EXPECT_EQ(BuildMissionConditionText(out, 802, 0), 0); // not taken
    EXPECT_EQ(ShowMissionConditionHint(801, 3), nullptr);
}

// ---- gang technology ----

TEST_F(GroupHintTest, GangTechnologyRequirementsMetAndNotMet) {
    // Without a gang: the gang's own requirements fail, the building line is left out.
    auto texts = TextsOf(Runs(GangText(601)));
    EXPECT_EQ(texts, (std::vector<std::string>{"NAME(Forge Lore)", "LIMIT7(3)", "LIMIT1(602 2)", "LIMIT2(100)",
                                               "LIMIT3(Smelting)", "LIMIT4(Gang Token 2)", "LIMIT5(5D)", "LIMIT6(300)",
                                               "LIMIT8(1D)", "LIMIT9(7)", "Better blades", "CANTSTUDY"}));

    // Everything met: each requirement is one paragraph of alternating white and yellow runs.
    Gang(3, 50000, 300);
    // The values sit exactly on the limits, showing that equal is enough: 100 points, technology
    // 602 at level 2, 50000 funds (written 5D) and 300 prosperity.
    Technologies(100, {{602, 2}});
    Apply(msg::kGuildBuildingDataNotify, [&](engine::MessageWriter& w) {
        w.PutBits(900, 32);
        w.PutBits(1, 16);
        // The second value is the building's level: 2 shows as Smithy 2 and meets the requirement,
        // and the later message lowers it to 1.
        for (std::uint32_t v : {12u, 2u, 3u}) w.PutBits(v, 32);
    });
    ItemInstanceRecord token;
    token.templateId = 28003;
    // Exactly the two Gang Tokens that the requirement names, placed in the bag container.
    token.count = 2;
    Apply(msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
        w.PutBits(CItemDAO::kBag, 32);
        w.PutBits(1, 16);
        datalayer::PayloadCodec::WriteItem(w, token);
    });
    const auto met = Runs(GangText(601));
    EXPECT_EQ(TextsOf(met), (std::vector<std::string>{"NAME(Forge Lore)", "LIMIT7(3)", "LIMIT1ALIMIT1B(602)LIMIT1CLIMIT1D(2)",
                                                      "LIMIT2ALIMIT2B(100)", "LIMIT3ALIMIT3B(Smelting)",
                                                      "LIMIT10ALIMIT10B(Smithy 2)", "LIMIT4ALIMIT4B(Gang Token 2)",
                                                      "LIMIT5ALIMIT5B(5D)", "LIMIT6ALIMIT6B(300)", "LIMIT8(1D)",
                                                      "LIMIT9(7)", "Better blades", "USAGE"}));
    // Row 2 is the required technology. Its four runs alternate label and value, so the size is
    // asserted before the runs are indexed.
    ASSERT_EQ(met[2].size(), 4u);
    EXPECT_EQ(met[2][0].color, Hint::kWhite);
    EXPECT_EQ(met[2][1].color, Hint::kYellow);
    EXPECT_EQ(met[2][2].color, Hint::kWhite);
    EXPECT_EQ(met[2][3].color, Hint::kYellow);
    EXPECT_EQ(met[11][0].color, Hint::kGold);
    EXPECT_EQ(met.back()[0].color, Hint::kGreen);

    // One short: the building below its level shows both runs red and the verdict flips.
    Apply(msg::kGuildBuildingDataNotify, [&](engine::MessageWriter& w) {
        w.PutBits(900, 32);
        w.PutBits(1, 16);
        for (std::uint32_t v : {12u, 1u, 3u}) w.PutBits(v, 32);
    });
    // Just the building level changed, so the failed verdict comes from this one requirement. Row
    // 5 is the building row, which needs the gang to appear at all.
    const auto building = Runs(GangText(601));
    EXPECT_EQ(building[5][0].color, Hint::kRed);
    EXPECT_EQ(building[5][1].color, Hint::kRed);
    EXPECT_EQ(building.back()[0].text, "CANTSTUDY");
    EXPECT_EQ(building.back()[0].color, Hint::kRed);
}

TEST_F(GroupHintTest, GangTechnologyMasteredAndUnknownRequirements) {
    // The gang has no funds, prosperity or points, yet no requirement row appears: once 601 is
    // known, the requirements are dropped and the verdict is MASTER.
    Gang(1, 0, 0);
    Technologies(0, {{601, 1}});
    EXPECT_EQ(TextsOf(Runs(GangText(601))),
              (std::vector<std::string>{"NAME(Forge Lore)", "LIMIT8(1D)", "LIMIT9(7)", "Better blades", "MASTER"}));
    // A required technology and item that the data lacks give no line and block nothing.
    EXPECT_EQ(TextsOf(Runs(GangText(603))),
              (std::vector<std::string>{"NAME(Lost Art)", "Nobody remembers", "USAGE"}));
    std::string out;
    EXPECT_EQ(BuildGangTechnologyText(out, nullptr), 0);
    EXPECT_EQ(ShowGangTechnologyHint(nullptr), nullptr);
}

// ---- rewards, currency and labour ----

TEST_F(GroupHintTest, RewardFrequencyRows) {
    RewardRecord r;
    r.rewardKind = 2;
    r.amount = 500;
    struct Case {
        std::int32_t frequency;
        std::uint32_t p, q;
        std::string second;
    };
    // The first row is the bare reward and the second adds the frequency. Equal P and Q give the
    // single form, P above Q gives the range form, and P below Q falls back to the bare reward.
    const Case cases[] = {
        {0, 0, 0, "REWARD_EXP(500)"},
        {2, 3, 3, "REWARD_DAYONE(3 REWARD_EXP(500))"},
        {2, 5, 2, "REWARD_DAYRANGE(5 2 REWARD_EXP(500))"},
        {2, 2, 5, "REWARD_EXP(500)"},
        {3, 1, 1, "REWARD_WEEKONE(1 REWARD_EXP(500))"},
        {3, 4, 1, "REWARD_WEEKRANGE(4 1 REWARD_EXP(500))"},
    };
    for (const Case& c : cases) {
        r.frequencyKind = c.frequency;
        r.valueP = c.p;
        r.valueQ = c.q;
        EXPECT_EQ(TextsOf(Runs(RewardText(r))), (std::vector<std::string>{"REWARD_EXP(500)", c.second}))
            << c.frequency << " " << c.p << " " << c.q;
    }
    // The record is reused, so the frequency is set back to 0 before the note is checked as the
    // last row.
    r.frequencyKind = 0;
    r.note = "Once a season";
    EXPECT_EQ(TextsOf(Runs(RewardText(r))).back(), "Once a season");
}

TEST_F(GroupHintTest, RewardTextsAndCountLimits) {
    RewardRecord item;
    item.frequencyKind = 1;
    item.rewardKind = 1;
    item.itemTemplateId = 28003;
    item.amount = 2;
    // With this frequency kind, valueP is the daily limit. Three rewards minus no openings leaves
    // 3; after three openings nothing is left and the last row becomes REWARD_HAVE.
    item.valueP = 3;
    EXPECT_EQ(TextsOf(Runs(RewardText(item))), (std::vector<std::string>{"REWARD_ITEM(Gang Token 2)",
                                                                        "REWARD_COUNT(3 REWARD_ITEM(Gang Token 2))",
                                                                        "REWARD_REMAIN(3)"}));
    DlgTreasurePrize::SetTodayOpenCount(3);
    EXPECT_EQ(TextsOf(Runs(RewardText(item))).back(), "REWARD_HAVE");
    item.itemTemplateId = 99999; // unknown item: empty reward texts
    // An unknown item blanks the reward text but keeps its row, so the rows after it do not shift.
    EXPECT_EQ(TextsOf(Runs(RewardText(item)))[0], "");

    // Kinds 4 to 6 are money and shorten 20000 to 2D, while 7 to 10 print the number in full. Kind
    // 11 is unknown and gives an empty text.
    const struct {
        std::int32_t kind;
        std::string text;
    } kinds[] = {{4, "2D"}, {5, "2Dsilver"}, {6, "2Dticket"}, {7, "REWARD_HONOR(20000)"}, {8, "REWARD_CLAN(20000)"},
                 {9, "REWARD_CUILD(20000)"}, {10, "REWARD_CAMP(20000)"}, {11, ""}};
    RewardRecord r;
    r.amount = 20000;
    for (const auto& k : kinds) {
        r.rewardKind = k.kind;
        EXPECT_EQ(TextsOf(Runs(RewardText(r)))[0], k.text) << k.kind;
    }
    std::string out;
    EXPECT_EQ(BuildRewardText(out, nullptr), 0);
    EXPECT_EQ(ShowRewardHint(nullptr), nullptr);
    EXPECT_EQ(DlgTreasurePrize::GetRemainingCount(nullptr), 0);
}

TEST_F(GroupHintTest, CurrencyTextPicksSilverOrTickets) {
    struct Case {
        std::int64_t silver, tickets;
        std::uint8_t prefer;
        std::string amount;
        bool afford;
    };
    // 64-bit balances: 5000000000 wen are beyond 32 bits.
    const Case cases[] = {
        {50, 200, 0, "1L", true},     // silver short, tickets enough: tickets
        {50, 50, 0, "1L", false},     // neither: silver, in the cannot-afford colour
        {200, 200, 1, "1L", true},    // preference: tickets
        {200, 50, 1, "1L", true},     // preferred tickets short: silver
        {5000000000, 0, 0, "1L", true},
    };
    for (const Case& c : cases) {
        // Both balances and the preference are sent anew for each case. The price is 100, so a
        // balance of 50 is short and 200 is enough.
        Silver(c.silver, c.tickets, c.prefer);
        std::string out;
        BuildCurrencyHintText(out, 100, "IDS_TEST_PRICE");
        const auto paragraphs = Runs(out);
        ASSERT_EQ(paragraphs.size(), 1u);
        ASSERT_EQ(paragraphs[0].size(), 2u);
        EXPECT_EQ(paragraphs[0][0].text, "PRICE");
        // The label keeps the affordable colour even when the price cannot be paid; the amount
        // alone changes colour.
        EXPECT_EQ(paragraphs[0][0].color, GetCurrencyTextColor(true));
        EXPECT_EQ(paragraphs[0][1].color, GetCurrencyTextColor(c.afford)) << c.silver << " " << c.tickets;
        EXPECT_NE(out.find("fontstyle= \"10005\""), std::string::npos);
    }
    // Starts with old text to show that a price of 0 or a null string id yields an empty result,
    // not the earlier contents.
    std::string out = "old";
    EXPECT_EQ(BuildCurrencyHintText(out, 0, "IDS_TEST_PRICE"), "");
    EXPECT_EQ(BuildCurrencyHintText(out, 100, nullptr), "");
}

TEST_F(GroupHintTest, CurrencyTextNamesTheMoneyKindItShows) {
    Silver(50, 200, 0);
    std::string tickets, silver;
    BuildCurrencyHintText(tickets, 100, "IDS_TEST_PRICE");
    // Silver now covers the price and tickets are not preferred, so the same call switches from
    // tickets to silver.
    Silver(200, 200, 0);
    BuildCurrencyHintText(silver, 100, "IDS_TEST_PRICE");
    CHUDString ticketMoney, silverMoney;
    FormatMoney(ticketMoney, 100, false, kCurrencySilverTicket);
    FormatMoney(silverMoney, 100, false, kCurrencySilver);
    // The expected text comes from FormatMoney for the chosen kind and is converted to UTF-8, the
    // form used in the markup. Colours alone could not tell which of the two affordable kinds was
    // shown.
    EXPECT_EQ(Runs(tickets)[0][1].text, hints::Utf8(ticketMoney));
    EXPECT_EQ(Runs(silver)[0][1].text, hints::Utf8(silverMoney));
}

// ---- linked equipment ----

TEST_F(GroupHintTest, LinkEquipCountsTenLivePieces) {
    // Builds the first pieces of the ten linked slots in order, with the blade in slot 0. Asking
    // for nine leaves out slot 15. The slot-9 piece is added every time and must not count, or
    // nine pieces would pass as ten.
    auto set = [](float bladeDurability, int pieces) {
        std::vector<ItemInstanceRecord> items;
        for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15}) {
            if (static_cast<int>(items.size()) == pieces) break;
            ItemInstanceRecord r;
            r.templateId = slot == 0 ? 28001 : 28002;
            r.durability = slot == 0 ? bladeDurability : 10.0f;
            r.starBonusId = slot == 3 ? 701 : slot == 4 ? 703 : 0; // 5 and 7 stars; others none
            r.slot = static_cast<std::uint8_t>(slot);
            items.push_back(r);
        }
        ItemInstanceRecord outside; // slot 9 is not a linked place
        outside.templateId = 28002;
        outside.slot = 9;
        items.push_back(outside);
        return items;
    };
    LinkEquipLevels levels;
    // A marker value. A failed computation must leave minStar as it was, although minLevel is
    // still written.
    levels.minStar = -7;
    EXPECT_FALSE(ComputeLinkEquipLevels(set(10.0f, 9), &levels)); // nine pieces
    EXPECT_EQ(levels.minLevel, 35);
    EXPECT_EQ(levels.minStar, -7);
    EXPECT_FALSE(ComputeLinkEquipLevels(set(0.0f, 10), &levels)); // the blade is worn out
    // A piece with no durability is skipped for the level too: without the level-35 blade, the
    // lowest is 40.
    EXPECT_EQ(levels.minLevel, 40);
    EXPECT_EQ(levels.minStar, -7);
    EXPECT_TRUE(ComputeLinkEquipLevels(set(10.0f, 10), &levels));
    EXPECT_EQ(levels.minLevel, 35);
    // Eight of the ten pieces have no star bonus, so the lowest star is 0 despite the pieces with
    // 5 and 7.
    EXPECT_EQ(levels.minStar, 0);

    for (int slot = -1; slot <= 20; ++slot)
        EXPECT_EQ(IsLinkEquipSlot(slot), (slot >= 0 && slot <= 8) || slot == 15) << slot;
    // Levels fall into bands of ten that end on the round number and map to the band's middle: 11
    // and 20 both give 15, 41 gives 45. Levels below 1 share the first band's 5.
    const std::pair<int, int> factors[] = {{-3, 5}, {1, 5}, {10, 5}, {11, 15}, {20, 15}, {35, 35}, {41, 45}};
    for (const auto& f : factors) EXPECT_EQ(LinkEquipLevelFactor(f.first), f.second) << f.first;
}

TEST_F(GroupHintTest, LinkEquipLinesShowTheReachedRange) {
    // Star 5 lies in the range that begins at 4, so that row is highlighted. The row beginning at
    // 1 is grey although 5 is above it: the reached range is marked, not those already passed.
    LinkEquipLevels levels{35, 5};
    LinkEquipHint hint(&levels);
    std::string out;
    const auto paragraphs = Runs(*hint.GetText(&out));
    // The factor-0 record gives no line; 35 x 1.5 = 52.5 shows 52.
    EXPECT_EQ(TextsOf(paragraphs), (std::vector<std::string>{"LINKEQUIP_MIN_LEVEL(35)", "TAO_ADD_LEVEL(1)TAO_ADD_VAL(35)",
                                                              "TAO_ADD_LEVEL(4)TAO_ADD_VAL(52)", "LINKEQUIP_DESC"}));
    EXPECT_EQ(paragraphs[1][0].color, Hint::kGrey);
    EXPECT_EQ(paragraphs[1][1].color, Hint::kGrey);
    EXPECT_EQ(paragraphs[2][0].color, Hint::kWhite);
    EXPECT_EQ(paragraphs[2][1].color, Hint::kGreen);
    EXPECT_EQ(paragraphs[3][0].color, Hint::kGold);
    EXPECT_EQ(ShowLinkEquipHint(nullptr), nullptr);
}

TEST_F(GroupHintTest, NobleLabourTiers) {
    // A negative level has no tip. The two levels below do, and each tip is handed back to the
    // pool.
    EXPECT_EQ(ShowNobleLabourHint(-1), nullptr);
    for (int level : {2, 7}) {
        RichTooltip* tip = ShowNobleLabourHint(level);
        ASSERT_NE(tip, nullptr);
        PooledObjectFactory::DeleteTooltipItem(tip);
    }
}

TEST(ParseIdList, PiecesBetweenCommas) {
    // A piece is read as far as its digits go, after leading blanks and an optional sign, so " 7x"
    // is 7 and "abc" is 0. Oversized numbers are clamped: the positive one becomes 2147483647, the
    // negative one stays negative and is dropped. An empty piece at the front counts as 0, unlike
    // one at the end.
    const struct {
        const char* text;
        std::vector<std::int32_t> ids;
    } cases[] = {
        {"3,5", {3, 5}},
        {"3,,5", {3, 0, 5}},  // an empty piece reads as 0
        {"3,-1,5", {3, 5}},   // negatives are left out
        {"3,", {3}},          // a trailing separator adds nothing
        {",4", {0, 4}},
        {"", {}},
        {" 7x,abc,+2", {7, 0, 2}},
        {"99999999999,-99999999999", {2147483647}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIdList(c.text), c.ids) << c.text;
}

// ---- goldens ----

TEST_F(GroupHintTest, BuildersMatchTheirGoldenMarkup) {
    Enter(2, 2000003);
    Gang(3, 50000, 300);
    // Technology 602 is one level below the 2 that 601 requires, so the golden includes an unmet
    // requirement beside met ones.
    Technologies(100, {{602, 1}});
    Silver(50, 200, 0);
    RewardRecord reward;
    reward.frequencyKind = 2;
    reward.valueP = 5;
    reward.valueQ = 2;
    reward.rewardKind = 7;
    reward.amount = 30;
    reward.note = "Daily honour";
    LinkEquipLevels levels{12, 2};
    // At x = 9000 the member is 8000 units from the player, so the golden contains the
    // out-of-range row.
    const TeamMemberRecord* member = Join(Member(2000003, 9000.0f));

    // These builders' markup comes whole, document tags and all: compared only.
    CheckGoldens("hints",
                 {
                     {"group_team_member", [&] { return MemberText(member); }},
                     {"group_gang_technology", [&] { return GangText(601); }},
                     {"group_reward", [&] { return RewardText(reward); }},
                     {"group_currency",
                      [&] {
                          // The string is local to the builder, so it starts empty and shares
                          // nothing with the other goldens.
                          std::string out;
                          return BuildCurrencyHintText(out, 100, "IDS_TEST_PRICE");
                      }},
                     {"group_link_equip",
                      [&] {
                          LinkEquipHint hint(&levels);
                          return TextOf(hint);
                      }},
                 },
                 Layout::kSkipped);
}

} // namespace
