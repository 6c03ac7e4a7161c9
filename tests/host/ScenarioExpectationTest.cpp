// Scenario expectations: each kind passes on the state it names and fails, naming the scenario line, what
// was expected and what was found, on another; after the run, trouble lines in the log fail the scenario
// unless it expects them.
#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeShell.h"
#include "common/TempFolder.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/ExpectationWatch.h"
#include "host/HostClient.h"
#include "host/HostInterfaces.h"
#include "host/Scenario.h"

namespace hosttest {

namespace {

// What the fake module answers: question -> (answered, answer).
std::map<std::string, std::pair<bool, std::string>> g_hud;

// Looks the whole question up in the table and copies the answer into the caller's buffer. An
// entry marked false returns 0 as an unknown question does, and its text is then the reason, which
// the failure messages quote after "found".
int FakeHudQuery(const char* question, char* answer, std::uint32_t size) {
    const auto it = g_hud.find(question);
    // Unknown: the dialog of the question's path is not there.
    std::string path = question;
    // Drops the verb before the first space. For a question without a space, such as "headlabels",
    // find gives npos, and npos + 1 wraps to 0, so the whole question is kept and substr does not
    // throw.
    path = path.substr(path.find(' ') + 1);
    // For an unknown question the name ends at the first dot: "text DlgBank.List.#1" would give
    // "no dialog DlgBank". Without a dot find gives npos and the name is the whole path, so "shown
    // DlgNeverMade" gives "no dialog DlgNeverMade".
    const std::string text = it == g_hud.end() ? "no dialog " + path.substr(0, path.find('.')) : it->second.second;
    // The text goes through "%s" because it is data and may hold a percent sign. snprintf cuts an
    // answer that does not fit to size - 1 bytes and the terminator, so a table entry longer than
    // the host's buffer would arrive shortened.
    std::snprintf(answer, size, "%s", text.c_str());
    // The end check comes first, so the iterator is not read for an unknown question.
    return it != g_hud.end() && it->second.first ? 1 : 0;
}

// Starts an engine host around a fake client shell for each test and answers its HUD questions
// from g_hud. A test changes the table where it needs to, then gives its lines to CheckCases,
// which has RunScenario run one frame per line. The lines of one test share the engine, so its
// frame count and its log carry over from line to line; the next test gets a new engine.
struct ExpectFixture : ::testing::Test {
    // Declared before the engine so that it is destroyed after it: the shell is registered with
    // the engine until TearDown removes it.
    FakeShell shell;
    std::unique_ptr<host::EngineHost> engine;

    void SetUp() override {
        // The table is global, so it is assigned anew here; otherwise an entry one test adds, such
        // as a tooltip, would answer the next test's questions. A key must equal the question the
        // host asks, not the scenario line: "expect top DlgMall 500 300" asks "top 500 300", and
        // "expect colour DlgGuide.Reward ffd040 春节活动" asks "colour DlgGuide.Reward 春节活动". A
        // question that differs from its key gets the "no dialog" answer.
        g_hud = {
            {"shown DlgChatItemTips", {true, "1"}},
            {"shown DlgPeaceDuelTime", {true, "0"}},
            {"shown DlgChatItemTips.Panel.Nope", {false, "no widget Nope in DlgChatItemTips.Panel"}},
            {"text DlgTarget.2", {true, "铁甲虫"}},
            {"alltext DlgChat_Top", {true, "[系统]欢迎\n李逍遥: 大家好"}},
            {"checked DlgSystemOption.CheckSound", {true, "1"}},
            {"checked DlgSystemOption.CheckMusic", {true, "0"}},
            {"checked DlgTarget.2", {false, "DlgTarget.2 (HUDLabel) cannot be checked"}},
            {"selected DlgClanJoin.List", {true, "2"}},
            {"enabled DlgClanJoin.Join", {true, "1"}},
            {"enabled DlgClanJoin.Prev", {true, "0"}},
            {"selected DlgClanJoin.Empty", {true, "-1"}},
            {"top 500 300", {true, "DlgMall"}},
            {"top 5 5", {true, ""}},
            {"headlabels", {true, "text 512 300 云中鹤\nicon 540 300 760\nbar 512 330 350 500\ntext 100 90 山贼\n"}},
            {"hudfx", {true, "512 300 RewardRing\n440 300 RewardStar\n"}},
            {"debuglines", {true, "0 255 0 40\n255 0 0 12\n"}},
            {"slotframe DlgItemAlteration.Result", {true, "HUD\\Sprite\\ICONSpr\\GradeRed.spr"}},
            {"slotframe DlgItemAlteration.Empty", {true, ""}},
            {"slottint DlgMail.Attach1", {true, "unusable"}},
            {"slottint DlgMail.Attach0", {true, ""}},
            {"slottint DlgMail.Title", {false, "DlgMail.Title (HUDLabel) is no slot"}},
            {"gauge DlgTrumpShortcutBar.Xp", {true, "334 0 1000"}},
            {"gauge DlgTrumpShortcutBar.Nimbus", {true, "70 0 100"}},
            {"gauge DlgCasting.Bar", {true, "1995 0 3000"}},
            {"gauge DlgCasting.Flat", {true, "5 5 5"}},
            {"gauge DlgCasting.Caption", {false, "DlgCasting.Caption (HUDLabel) is no gauge"}},
            {"slider DlgSystOpt.Music", {true, "80 0 100"}},
            {"slider DlgCasting.Bar", {false, "DlgCasting.Bar (CHUDProgressBar) shows no cursor"}},
            {"slottint DlgGang_Technology.Tree.#3", {true, "held"}},
            {"slottint DlgGang_Technology.Tree.#9", {false, "no child 9 in DlgGang_Technology.Tree (it holds 4)"}},
            {"text DlgPVPRevenge.List.#1,2", {true, "追踪"}},
            {"text DlgMissionTrack.Tree.#1/0", {true, "采集灵芝(2/5)"}},
            {"text DlgMissionTrack.Tree.#4", {false, "no item 4 in DlgMissionTrack.Tree (4 there)"}},
            {"selected DlgMissionLog.Tree", {true, "#1/0"}},
            {"selected DlgMissionLog.Empty", {true, "-1"}},
            {"slotobject DlgMail.Attach0", {true, ""}},
            {"slotobject DlgMail.Attach1", {true, "item 30012"}},
            {"slotobject DlgMail.Title", {false, "DlgMail.Title (HUDLabel) is no slot"}},
            {"colour DlgActivityTrack.Time", {true, "40E060"}},
            {"colour DlgActivityTrack.Frame", {false, "DlgActivityTrack.Frame (CHUDWindow) has no colour style"}},
            {"colour DlgGuide.Reward 春节活动", {true, "FFD040"}},
            {"colour DlgGuide.Reward 奖励：金", {true, "FFFFFF FFD040"}},
            {"colour DlgGuide.Reward 元宵", {false, "DlgGuide.Reward holds no \"元宵\""}},
            {"background DlgGuide.List.#1,2", {true, "2183"}},
            {"background DlgGuide.List.#0,2", {true, "0"}},
            {"sprite DlgProperty.Row3", {true, "hud\\Sprite\\GuideSpr\\mingmen00.spr"}},
            {"sprite DlgProperty.Row2", {true, "none"}},
            {"rect DlgMap", {true, "0 0 100 100 1024 768"}},
            {"rect DlgTrack", {true, "100 0 50 50 1024 768"}},
            {"rect DlgInvite", {true, "50 50 100 100 1024 768"}},
            {"rect DlgTrump", {true, "1000 700 100 60 1024 768"}},
            {"rect DlgStall", {true, "hidden"}},
            {"text DlgMissionTimer@0", {true, "[18]紧急军情4分59秒"}},
            {"text DlgMissionTimer@2", {false, "no shown dialog 2 of DlgMissionTimer (2 shown)"}},
            {"slotobject DlgGuide.Reward.icon#1", {true, "item 30001"}},
            {"slotobject DlgGuide.Reward.icon#4", {false, "no icon 4 in DlgGuide.Reward (it holds 2)"}},
        };
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        // 16 by 8 gives the 128 pixels that the pixel test counts, so another size breaks its
        // numbers. The checks of dialog places do not depend on it, because the rect answers carry
        // a screen size of their own, 1024 by 768.
        options.width = 16;
        options.height = 8;
        engine = std::make_unique<host::EngineHost>(options);
        // AttachInProcess receives a bare function and no shell, so the instance is published
        // through the static pointer first.
        FakeShell::current = &shell;
        // A fatal failure here makes gtest skip the test body but still run TearDown.
        ASSERT_TRUE(engine->AttachInProcess(&FakeShell::Attach));
        // From here on the host's HUD questions go to the table. A test may set another query
        // later, as the one that passes nullptr does.
        engine->SetHudQuery(&FakeHudQuery);
        ASSERT_EQ(engine->Start(), engine::LT_OK);
    }
    void TearDown() override {
        // The engine is shut down while the shell is still registered, and the shell is
        // unregistered while the engine object still exists; the unique_ptr frees that object
        // later, when the fixture is destroyed.
        engine->Shutdown();
        engine->Master().RemoveImplementation(&shell, "IClientShell.Default");
    }

    // Sends game message `id` with one 32-bit field, as the client does.
    void Send(std::uint32_t id, std::uint32_t field) {
        // The message is three 32-bit words: 6, the id and the field. "expect sent 302 u32:8"
        // compares the second word with 302 and the third with 8, so the order and the widths
        // written here have to agree with what the host reads back.
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(6, 32);
        w->PutBits(id, 32);
        w->PutBits(field, 32);
        engine::MessageReader* r = w->ToReader();
        auto* client = static_cast<engine::ILTClient*>(engine->Master().Find("ILTClient.Default"));
        client->SendMessageToServer(r, 0);
        // Both the reader and the writer belong to this function, and they are released once the
        // send has returned; releasing the reader earlier would take the message away from under
        // the send.
        r->Release();
        w->Release();
    }

    // Runs the scenario text for `frames` frames, its "at N" counted from the next frame; the problems Finish
    // reports.
    std::vector<std::string> RunScenario(std::string text, int frames = 1) {
        // The engine keeps counting frames from one call to the next, and a scenario's "at" names
        // a frame by that count. With 5 frames already run, "at 1" becomes "at 6", the next frame
        // to run; on a fresh engine the numbers stay as written.
        const std::uint64_t before = engine->FrameCount();
        // The first match may stand anywhere, so the text has to begin with its "at" line. Later
        // matches need a line break before them, which keeps an "at " inside a line's text from
        // being renumbered. The search goes on from just after the old match, so a number that
        // grows by a digit does no harm.
        for (std::size_t at = text.find("at "); at != std::string::npos; at = text.find("\nat ", at + 1)) {
            const std::size_t number = text.find_first_of("0123456789", at);
            const std::size_t end = text.find(' ', number);
            text.replace(number, end - number, std::to_string(before + std::stoull(text.substr(number, end - number))));
        }
        host::Scenario scenario;
        // The text is the test's own, so a parse error means a mistake in the test, and its first
        // error is shown. EXPECT is used because gtest's ASSERT macros cannot stand in a function
        // that returns a value.
        EXPECT_TRUE(scenario.Parse(text)) << (scenario.Errors().empty() ? "" : scenario.Errors()[0]);
        scenario.Attach(*engine);
        // The attached scenario checks its lines as their frames run. Finish then returns the
        // lines that failed, those whose frame was not reached within `frames`, and the trouble
        // lines of the log that no line allows.
        for (int i = 0; i < frames; ++i) engine->RunFrame();
        return scenario.Finish(*engine);
    }

    // One scenario line without its "at" part, and a piece of the message it should fail with. The
    // piece is searched for, not compared as a whole, so it may leave out the ends of a long
    // message.
    struct ExpectCase {
        const char* line;
        const char* failure; // "" when it passes
    };
    // Runs each expectation alone at the next frame: it passes, or it fails with one problem naming the line
    // and holding `failure`.
    void CheckCases(const std::vector<ExpectCase>& cases) {
        // Each line gets a scenario of its own but runs on the same engine, so whatever one line's
        // frame logs is still there for the next. This is also why RunScenario has to shift "at 1"
        // to the next frame.
        for (const auto& c : cases) {
            const std::vector<std::string> problems = RunScenario(std::string("at 1 ") + c.line + "\n");
            if (!*c.failure) {
                // gtest evaluates the streamed text when the check fails and not otherwise, so
                // problems[0] is not touched while the list is empty.
                EXPECT_TRUE(problems.empty()) << c.line << " -> " << problems[0];
                continue;
            }
            // One problem and no more: an unexpected trouble line in the log would add a second.
            // This is an ASSERT because the checks after it read problems[0]; on failure it leaves
            // CheckCases, and the remaining cases are not run.
            ASSERT_EQ(problems.size(), 1u) << c.line;
            // rfind at position 0 tests for a prefix. The line number is 1 in each case because
            // the scenario holds a single line. A question the module refuses fails in the same
            // form, with the module's reason after "found".
            EXPECT_EQ(problems[0].rfind("scenario line 1: expected ", 0), 0u) << problems[0];
            EXPECT_NE(problems[0].find(c.failure), std::string::npos) << c.line << " -> " << problems[0];
        }
    }
};

// Sets lines that hold beside lines that do not, on the table from SetUp. The pairs show how
// strict a kind is: "text" wants the whole text, so 铁甲 fails on 铁甲虫, while "contains" takes a
// part. "hidden" passes for a dialog that does not exist, but fails for a widget missing from a
// dialog that does, so a misspelt widget path cannot pass as hidden.
TEST_F(ExpectFixture, EachKindPassesOnItsStateAndFailsNamingTheLineWhatWasExpectedAndFound) {
    // A gauge answer is value, low, high: 334 0 1000 is 33.4 %, compared as 33. A rect answer is
    // left, top, width, height, then the screen's width and height. DlgMap ends at x 100, where
    // DlgTrack starts, so the two are apart; DlgInvite starts at 50,50 and lies over DlgMap;
    // DlgTrump reaches 1000 + 100 = 1100, past 1024. A head line gives its kind, x and y first, so
    // "bar 512 330 350 500" is a bar of 350/500 at 512,330.
    CheckCases({
        {"expect shown DlgChatItemTips", ""},
        {"expect shown DlgPeaceDuelTime", "expected DlgPeaceDuelTime shown, found hidden"},
        {"expect hidden DlgPeaceDuelTime", ""},
        {"expect hidden DlgChatItemTips", "expected DlgChatItemTips hidden, found shown"},
        {"expect hidden DlgNeverMade", ""}, // a dialog never made is not on the screen
        {"expect shown DlgNeverMade", "expected DlgNeverMade shown, found no dialog DlgNeverMade"},
        {"expect hidden DlgChatItemTips.Panel.Nope", "found no widget Nope in DlgChatItemTips.Panel"},
        {"expect text DlgTarget.2 铁甲虫", ""},
        {"expect text DlgTarget.2 铁甲", "expected DlgTarget.2 reading \"铁甲\", found \"铁甲虫\""},
        {"expect contains DlgChat_Top 大家好", ""},
        {"expect contains DlgChat_Top 晚上好", "expected DlgChat_Top containing \"晚上好\""},
        {"expect checked DlgSystemOption.CheckSound", ""},
        {"expect checked DlgSystemOption.CheckMusic", "found unchecked"},
        {"expect unchecked DlgSystemOption.CheckMusic", ""},
        {"expect unchecked DlgSystemOption.CheckSound", "found checked"},
        {"expect checked DlgTarget.2", "cannot be checked"},
        {"expect enabled DlgClanJoin.Join", ""},
        {"expect enabled DlgClanJoin.Prev", "expected DlgClanJoin.Prev enabled, found disabled"},
        {"expect disabled DlgClanJoin.Prev", ""},
        {"expect disabled DlgClanJoin.Join", "expected DlgClanJoin.Join disabled, found enabled"},
        {"expect selected DlgClanJoin.List 2", ""},
        {"expect selected DlgClanJoin.List 1", "expected DlgClanJoin.List row 1 selected, found row 2"},
        {"expect selected DlgClanJoin.Empty -1", ""},
        {"expect selected DlgClanJoin.Empty 0", "found no row selected"},
        {"expect top DlgMall 500 300", ""},
        {"expect top DlgMallFitting 500 300", "expected DlgMallFitting topmost at 500,300, found DlgMall"},
        {"expect top DlgMall 5 5", "found no dialog"},
        {"expect headlabel 云中鹤", ""},
        {"expect headlabel 云中鹤 500 290 520 310", ""},
        {"expect headlabel 山贼 500 290 520 310", "expected a head label \"山贼\" in 500,290 to 520,310, found it at 100,90"},
        {"expect headlabel 云中", "found only:"}, // a whole line, not a part
        {"expect headicon 760 530 290 550 310", ""},
        {"expect headicon 761", "expected a head icon of style 761, found only:"},
        {"expect headbar 350 500 500 320 520 340", ""},
        {"expect headbar 500 500", "expected a head bar 500/500"},
        {"expect noheadbar 0 0 100 100", ""},
        {"expect noheadbar", "expected no head bar, found a bar 350/500 at 512,330"},
        {"expect hudfx RewardRing 500 290 520 310", ""},
        {"expect hudfx RewardStar 500 290 520 310", "found it at 440,300"},
        {"expect hudfx RewardGlow", "expected the HUD effect RewardGlow playing, found only:"},
        {"expect nohudfx RewardGlow", ""},
        {"expect nohudfx RewardRing", "expected no HUD effect RewardRing playing, found it at 512,300"},
        {"expect debuglines 0 255 0 40", ""},
        {"expect debuglines 255 0 0 13", "expected at least 13 debug lines of colour 255 0 0, found 12"},
        {"expect debuglines 0 0 255 1", "found 0"},
        {"expect nodebuglines 0 0 255", ""},
        {"expect nodebuglines 255 0 0", "expected no debug lines of colour 255 0 0, found 12"},
        {"expect slotframe DlgItemAlteration.Result gradered", ""},
        {"expect slotframe DlgItemAlteration.Result GradeGold",
         "expected DlgItemAlteration.Result framed by \"GradeGold\", found \"HUD\\Sprite\\ICONSpr\\GradeRed.spr\""},
        {"expect slotframe DlgItemAlteration.Empty GradeRed", "found no frame"},
        {"expect slottint DlgMail.Attach1 unusable", ""},
        {"expect slottint DlgMail.Attach0 none", ""},
        {"expect slottint DlgMail.Attach1 held", "expected DlgMail.Attach1 tinted held, found unusable"},
        {"expect slottint DlgMail.Attach0 unusable", "found none"},
        {"expect slottint DlgMail.Title none", "is no slot"},
        {"expect gauge DlgTrumpShortcutBar.Xp 33", ""},  // 33.4 %
        {"expect gauge DlgCasting.Bar 67", ""},          // 66.5 % rounds up
        {"expect gauge DlgTrumpShortcutBar.Nimbus 70", ""},
        {"expect gauge DlgTrumpShortcutBar.Nimbus 100",
         "expected DlgTrumpShortcutBar.Nimbus filled 100 %, found 70 % (70 of 0 to 100)"},
        {"expect gauge DlgCasting.Flat 0", ""}, // an empty range fills nothing
        {"expect gauge DlgCasting.Caption 0", "is no gauge"},
        {"expect slider DlgSystOpt.Music 80", ""},
        {"expect slider DlgSystOpt.Music 50", "expected DlgSystOpt.Music's cursor at 50 %, found 80 % (80 of 0 to 100)"},
        {"expect slider DlgCasting.Bar 50", "shows no cursor"},
        // Widgets made at run time, by their place.
        {"expect slottint DlgGang_Technology.Tree.#3 held", ""},
        {"expect slottint DlgGang_Technology.Tree.#9 held", "found no child 9 in DlgGang_Technology.Tree (it holds 4)"},
        {"expect text DlgPVPRevenge.List.#1,2 追踪", ""},
        {"expect text DlgMissionTrack.Tree.#1/0 采集灵芝(2/5)", ""},
        {"expect text DlgMissionTrack.Tree.#1/0 采集灵芝(3/5)",
         "expected DlgMissionTrack.Tree.#1/0 reading \"采集灵芝(3/5)\", found \"采集灵芝(2/5)\""},
        {"expect text DlgMissionTrack.Tree.#4 追踪", "found no item 4 in DlgMissionTrack.Tree (4 there)"},
        // A tree's selected item by its place.
        {"expect selected DlgMissionLog.Tree #1/0", ""},
        {"expect selected DlgMissionLog.Tree #1", "expected DlgMissionLog.Tree item #1 selected, found item #1/0"},
        {"expect selected DlgMissionLog.Tree 1", "found item #1/0"},
        {"expect selected DlgMissionLog.Empty #0", "expected DlgMissionLog.Empty item #0 selected, found no item selected"},
        {"expect selected DlgMissionLog.Empty -1", ""},
        // What a slot holds: nothing, an object of a kind, an id.
        {"expect slotobject DlgMail.Attach0 none", ""},
        {"expect slotobject DlgMail.Attach1 item", ""},
        {"expect slotobject DlgMail.Attach1 30012", ""},
        {"expect slotobject DlgMail.Attach1 none", "expected DlgMail.Attach1 holding nothing, found item 30012"},
        {"expect slotobject DlgMail.Attach1 spell", "found item 30012"},
        {"expect slotobject DlgMail.Attach1 3001", "found item 30012"},
        {"expect slotobject DlgMail.Attach0 30012", "expected DlgMail.Attach0 holding 30012, found nothing"},
        {"expect slotobject DlgMail.Title none", "is no slot"},
        // A text colour, either case of the hex digits.
        {"expect colour DlgActivityTrack.Time 40e060", ""},
        {"expect colour DlgActivityTrack.Time FF4040", "expected DlgActivityTrack.Time in colour FF4040, found 40E060"},
        {"expect colour DlgActivityTrack.Frame FFFFFF", "has no colour style"},
        // The colour a rich text draws a text of it in: one colour for the whole text.
        {"expect colour DlgGuide.Reward ffd040 春节活动", ""},
        {"expect colour DlgGuide.Reward FFD040 奖励：金",
         "expected \"奖励：金\" of DlgGuide.Reward in colour FFD040, found FFFFFF FFD040"},
        {"expect colour DlgGuide.Reward FFD040 元宵", "found DlgGuide.Reward holds no \"元宵\""},
        // The background style a widget is drawn with.
        {"expect background DlgGuide.List.#1,2 2183", ""},
        {"expect background DlgGuide.List.#0,2 0", ""},
        {"expect background DlgGuide.List.#1,2 2187", "expected DlgGuide.List.#1,2 drawn with background style 2187, found style 2183"},
        {"expect background DlgGuide.List.#0,2 2183", "found none"},
        // The sprite a widget shows, by its whole name or its file's name.
        {"expect sprite DlgProperty.Row3 mingmen00.spr", ""},
        {"expect sprite DlgProperty.Row3 hud\\Sprite\\GuideSpr\\mingmen00.spr", ""},
        {"expect sprite DlgProperty.Row2 none", ""},
        {"expect sprite DlgProperty.Row2 mingmen00.spr", "expected DlgProperty.Row2 showing sprite mingmen00.spr, found none"},
        {"expect sprite DlgProperty.Row3 none", "found hud\\Sprite\\GuideSpr\\mingmen00.spr"},
        {"expect sprite DlgProperty.Row3 GuideSpr", "found hud\\Sprite"},
        // Dialogs apart: touching edges pass; an overlap, one past the screen's edge or a hidden one fails.
        {"expect apart DlgMap DlgTrack", ""},
        {"expect apart DlgMap DlgTrack DlgInvite",
         "expected apart and on screen: DlgMap DlgTrack DlgInvite, found DlgInvite at 50,50 100x100 over DlgMap at 0,0 100x100"},
        {"expect apart DlgTrump DlgMap", "found DlgTrump at 1000,700 100x60, past the 1024x768 screen"},
        {"expect apart DlgMap DlgStall", "found DlgStall hidden"},
        // One of several shown dialogs of a name, by its place from the top; an item icon in a rich text.
        {"expect text DlgMissionTimer@0 [18]紧急军情4分59秒", ""},
        {"expect text DlgMissionTimer@2 [15]限时护送9分59秒", "found no shown dialog 2 of DlgMissionTimer (2 shown)"},
        {"expect slotobject DlgGuide.Reward.icon#1 30001", ""},
        {"expect slotobject DlgGuide.Reward.icon#4 30001", "found no icon 4 in DlgGuide.Reward (it holds 2)"},
    });
}

// A head label that is drawn still fails when the guide label's box or its arrow covers it. The
// table from SetUp has no rect entry for the guide, and the labels pass in the test above, so a
// guide that does not exist covers nothing, just like a hidden one.
TEST_F(ExpectFixture, AHeadLabelUnderTheGuideLabelOrItsArrowIsNotInSight) {
    // 云中鹤's line stands at 512,300 (its centre, its top).
    g_hud["rect DlgGuideLabel"] = {true, "hidden"};
    // The starting point: with the guide hidden the label is in sight, so the failures below come
    // from the places given there.
    CheckCases({{"expect headlabel 云中鹤", ""}});
    // box and arrow are rect answers; failure works as in ExpectCase. The far edge of a rectangle
    // lies outside it: a box from y 200 with height 105 reaches 305 and covers the line's top at
    // 300, while height 100 ends at 300 and covers nothing. The arrow from y 280 with height 30
    // reaches 310 and covers the line; with height 20 it ends at 300 and does not.
    struct Place {
        const char* box;
        const char* arrow;
        const char* failure;
    } places[] = {
        {"400 200 240 120 1024 768", "hidden", "under DlgGuideLabel at 400,200 240x120"},  // the box over the line
        {"400 200 240 105 1024 768", "hidden", "under DlgGuideLabel at 400,200 240x105"},  // over its top rows
        {"400 200 240 100 1024 768", "hidden", ""},                                       // ends where it starts
        {"400 200 240 80 1024 768", "505 280 16 30 1024 768", "under DlgGuideLabel.DlgGuideLabel_PicPointPic01"},
        {"400 200 240 80 1024 768", "505 280 16 20 1024 768", ""},                         // the arrow stops above
        {"521 300 240 80 1024 768", "hidden", ""},                                         // beside the line
    };
    for (const Place& p : places) {
        // Both answers are replaced at each step, so no place inherits the arrow of the one
        // before.
        g_hud["rect DlgGuideLabel"] = {true, p.box};
        g_hud["rect DlgGuideLabel.DlgGuideLabel_PicPointPic01"] = {true, p.arrow};
        // The second line guards against refusing too much: 山贼 stands at 100,90, outside the
        // rectangles tried here, and must stay in sight throughout.
        CheckCases({{"expect headlabel 云中鹤", p.failure}, {"expect headlabel 山贼", ""}});
    }
}

// The tooltip under the pointer, the picture flying from a closing dialog, what a map draws, a slot's sweep, the
// namesake widgets and dialogs.
TEST_F(ExpectFixture, TooltipsFlightsMapMarksAndSweepsAreMatchedWithTheirPlaces) {
    // Left, top, width and height stand on the first line, the text after the line break. The
    // failure message repeats the first line, as in "found one at 600 300 120 40", and an empty
    // answer stands for no tooltip.
    g_hud["tooltip"] = {true, "600 300 120 40\n体力：64/120"};
    // Left, top, width and height of the picture in flight. Unlike a tooltip it is placed by its
    // middle: 400 + 100 / 2 = 450 and 500 + 80 / 2 = 540 lie in the box 440,530 to 460,550, though
    // the corner 400,500 does not.
    g_hud["fly DlgSocial"] = {true, "400 500 100 80"};
    g_hud["fly DlgBag"] = {true, "hidden"};
    // One mark a line: its name, with parts set off by colons, then x and y. A name given by its
    // first parts matches longer ones too: "point" counts point:1:checked and point:2, which makes
    // 2, and "sign" finds sign:16 at 150,90 although sign:4 comes first and lies outside the box.
    g_hud["mapmarks DlgMiniMap.Map"] = {
        true, "sign:4 100 100\nsign:16 150 90\ndot 120 100\ndot 135 100\nend 120 100\npoint:1:checked 200 200\npoint:2 220 220\n"};
    // An empty answer is a map with nothing drawn on it, which differs from a refusal: "mapmarks
    // DlgBigMap.Map dot 0" passes on it, while the refusal below fails with its reason.
    g_hud["mapmarks DlgBigMap.Map"] = {true, ""};
    g_hud["mapmarks DlgTarget.2"] = {false, "DlgTarget.2 (HUDLabel) is no map"};
    // The milliseconds passed, then the whole time: 450066 / 600000 = 0.75011, compared as 75.
    // "none" means that no sweep is drawn, and this does not count as a sweep at 0 %.
    g_hud["sweep DlgReward.Slot"] = {true, "450066 600000"};
    g_hud["sweep DlgReward.Empty"] = {true, "none"};
    g_hud["sweep DlgTarget.2"] = {false, "DlgTarget.2 (HUDLabel) is no slot"};
    // This question and the next get the same refusal, so the verdict on "hidden" depends on the
    // path asked about: a dialog that is not among the shown ones counts as hidden, a widget below
    // it is a failure.
    g_hud["shown DlgLearner@1"] = {false, "no shown dialog 1 of DlgLearner (1 shown)"};
    g_hud["shown DlgLearner@1.Title"] = {false, "no shown dialog 1 of DlgLearner (1 shown)"};
    // mapmark wants one matching mark, inside the box where a box is given, and lists what was
    // drawn when no name matches. mapmarks takes a number, and 0 is a valid one: point:2 is drawn
    // unchecked, so point:2:checked counts 0.
    CheckCases({
        {"expect tooltip 体力：64/120", ""},
        {"expect tooltip 体力", "expected a tooltip reading \"体力\", found one at 600 300 120 40 reading \"体力：64/120\""},
        {"expect tooltipcontains 64/120", ""},
        {"expect tooltipcontains 80/120", "expected a tooltip containing \"80/120\""},
        {"expect tooltip 体力：64/120 590 290 610 310", ""}, // its left top corner in the box
        {"expect tooltipcontains 64/120 0 0 100 100", "expected a tooltip containing \"64/120\" at 0,0 to 100,100, found one at 600 300"},
        {"expect notooltip", "expected no tooltip, found one at 600 300 120 40"},
        {"expect flying DlgSocial", ""},
        {"expect flying DlgSocial 440 530 460 550", ""}, // its middle, 450,540
        {"expect flying DlgSocial 0 0 100 100", "found it at 400,500 100x80"},
        {"expect flying DlgBag", "expected the picture of DlgBag flying, found none"},
        {"expect noflying DlgBag", ""},
        {"expect noflying DlgSocial", "expected no picture of DlgSocial flying, found it at 400,500 100x80"},
        {"expect mapmark DlgMiniMap.Map sign:4 90 90 110 110", ""},
        {"expect mapmark DlgMiniMap.Map sign 140 80 160 100", ""}, // any sign
        {"expect mapmark DlgMiniMap.Map sign:4 140 80 160 100", "found it at 100,100"},
        {"expect mapmark DlgMiniMap.Map sign:8", "found only:\nsign:4 100 100"},
        {"expect mapmark DlgMiniMap.Map point:1:checked", ""},
        {"expect mapmark DlgMiniMap.Map point:1", ""}, // checked or not
        {"expect mapmark DlgMiniMap.Map point:2:checked", "found only:"},
        {"expect mapmark DlgBigMap.Map end", "expected a mark end on the map DlgBigMap.Map, found nothing drawn"},
        {"expect mapmark DlgTarget.2 end", "is no map"},
        {"expect mapmarks DlgMiniMap.Map dot 2", ""},
        {"expect mapmarks DlgMiniMap.Map point 2", ""},
        {"expect mapmarks DlgMiniMap.Map point:2:checked 0", ""},
        {"expect mapmarks DlgMiniMap.Map dot 3", "expected 3 marks dot on the map DlgMiniMap.Map, found 2 (drawn:"},
        {"expect mapmarks DlgBigMap.Map dot 0", ""},
        {"expect sweep DlgReward.Slot 75", ""}, // 75.011 %
        {"expect sweep DlgReward.Slot 50", "expected a sweep 50 % through over DlgReward.Slot, found 75 % (450066 of 600000 ms)"},
        {"expect sweep DlgReward.Empty 0", "found none drawn"},
        {"expect sweep DlgTarget.2 0", "is no slot"},
        // The second of namesake dialogs is hidden while one alone shows; a widget under it is not there.
        {"expect hidden DlgLearner@1", ""},
        {"expect shown DlgLearner@1", "found no shown dialog 1 of DlgLearner (1 shown)"},
        {"expect hidden DlgLearner@1.Title", "found no shown dialog 1 of DlgLearner (1 shown)"},
    });
    // Changed after the cases above have run, so the same kinds are now tried without a tooltip:
    // "notooltip" turns from failing to passing.
    g_hud["tooltip"] = {true, ""};
    CheckCases({{"expect notooltip", ""}, {"expect tooltipcontains 体力", "expected a tooltip containing \"体力\", found none"}});
}

// Pixels are read from the frame a screenshot saves (the last one presented), within 24 of the colour in each
// channel, not from the frame being drawn after it.
TEST_F(ExpectFixture, PixelsAreCountedInTheFrameTheScreenshotSaves) {
    // The test draws into the framebuffer itself. The order matters: black is presented, then
    // green fills the picture still being drawn. If the check read that one, the lines asking for
    // 000000 would fail and the one asking for 00FF00 would pass.
    host::SoftwareFramebuffer& frame = engine->Framebuffer();
    frame.Clear(host::Rgba{0, 0, 0, 255}, true, true);
    // CheckCases runs a frame for each line below, and those frames must leave this black picture
    // the last one presented for the counts to hold.
    frame.Present();
    frame.Clear(host::Rgba{0, 255, 0, 255}, true, true); // drawn after it, never presented
    // Both corners belong to a box: 0 0 15 7 is 16 * 8 = 128 pixels, 0 0 0 0 is one, 2 2 3 3 is
    // four. Hex 18 is 24, the largest difference allowed, and hex 19 is 25, one too many. The last
    // number of "pixels" is a minimum, so 129 fails on a clipped box that holds 128.
    CheckCases({
        {"expect pixels 0 0 15 7 000000 128", ""},
        {"expect pixels 0 0 0 0 181818 1", ""}, // 24 off in each channel
        {"expect pixels 0 0 0 0 191919 1", "expected at least 1 pixels of colour 191919 in 0,0 to 0,0, found 0 (most there: 000000 1)"},
        {"expect pixels 0 0 15 7 00FF00 1", "found 0 (most there: 000000 128)"},
        {"expect pixels 0 0 100 100 000000 129", "found 128"}, // the box clipped to the screen
        {"expect pixels 50 50 60 60 000000 1", "found 0 (the box lies off the screen)"},
        {"expect nopixels 0 0 15 7 00ff00", ""},
        {"expect nopixels 2 2 3 3 000000", "expected no pixel of colour 000000 in 2,2 to 3,3, found 4"},
    });
}

TEST_F(ExpectFixture, SentMatchesTheIdAndTheFirstFieldsSinceTheLastSentExpectationThatPassed) {
    // RunScenario is not used, because the sends have to fall between two frames. The frame
    // numbers need no shift, as this engine has not run a frame yet.
    host::Scenario scenario;
    ASSERT_TRUE(scenario.Parse("at 2 expect sent 301\n"
                               "at 2 expect sent 301\n"         // the one send is taken by the line before
                               "at 3 expect sent 302 u32:7\n"   // sent with 8
                               "at 3 expect sent 302 u32:8\n"
                               "at 3 expect sent 303\n"));      // never sent
    scenario.Attach(*engine);
    engine->RunFrame();
    Send(301, 1);
    engine->RunFrame();
    Send(302, 8);
    engine->RunFrame();
    const std::vector<std::string> problems = scenario.Finish(*engine);
    // Problems come in line order. Their wording keeps two cases apart: "nothing sent" when no
    // message is left to look at, and "found only" with the id when a message is there but its
    // fields do not match.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "scenario line 2: expected game message 301 sent, found nothing sent");
    EXPECT_EQ(problems[1], "scenario line 3: expected game message 302 with u32:7 sent, found only 302");
    EXPECT_EQ(problems[2], "scenario line 5: expected game message 303 sent, found nothing sent");
}

// The log is searched back beyond the scenario's own frames: both lines are written before a
// scenario is attached, and the three runs below judge them again one after another.
TEST_F(ExpectFixture, LogLinesAreExpectedOrRefusedAndTroubleLinesFailUnlessExpected) {
    // This line is trouble by its "not found"; the next one is not trouble. A run therefore needs
    // an "expect log" that matches this line, or Finish reports it.
    engine->Log("Sprite file not found: HUD/Sprite/Ring.spr");
    engine->Log("Loaded HUD/DlgMall.xml");
    // "log" finds the line; "nolog" refuses it; the missing sprite is allowed by the "log" line.
    EXPECT_TRUE(RunScenario("at 1 expect log \"Sprite file not found\"\nat 1 expect nolog \"Ring.tga\"\n").empty());
    // One log line gives two problems: it breaks the nolog expectation, and since nolog allows
    // nothing, it is reported as trouble too. The expectation's own problem comes first.
    std::vector<std::string> problems = RunScenario("at 1 expect nolog Ring.spr\n");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "scenario line 1: expected no log line containing \"Ring.spr\", found "
                           "\"Sprite file not found: HUD/Sprite/Ring.spr\"");
    EXPECT_EQ(problems[1], "scenario: a log line no \"expect log\" allows: Sprite file not found: HUD/Sprite/Ring.spr");
    // The first line passes and also allows the sprite line, which leaves the second line's
    // failure as the single problem.
    problems = RunScenario("at 1 expect log \"Sprite file not found\"\nat 1 expect log \"DlgBank.xml\"\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "scenario line 2: expected a log line containing \"DlgBank.xml\", found none");
}

TEST_F(ExpectFixture, ObjectsAreFoundByKindFileAndPlaceWhenVisible) {
    // Plain objects made into sprites by hand (a sprite object reads its file, which does not exist here).
    host::HostObject sprite;
    // Type 3 is what the lines below call "sprite", and flags[0] = 1 is what makes the object
    // count as visible.
    sprite.type = 3;
    sprite.flags[0] = 1;
    sprite.position = {0, -80, 300};
    sprite.fileName = "SFX\\Digit1.spr";
    // The objects are created from an empty record and then overwritten as a whole, so each handle
    // leads to its own copy of the sprite. Later changes have to go through Object; changing the
    // local one would not reach them.
    const engine::HOBJECT a = engine->CreateObject(engine::ObjectCreateRecord{});
    const engine::HOBJECT b = engine->CreateObject(engine::ObjectCreateRecord{});
    const engine::HOBJECT hidden = engine->CreateObject(engine::ObjectCreateRecord{});
    *engine->Object(a) = sprite;
    *engine->Object(b) = sprite;
    // 30 away from the point asked about: outside a radius of 10, which finds one object, and
    // inside 40, which finds both.
    engine->Object(b)->position.x = 30;
    *engine->Object(hidden) = sprite;
    // Invisible but standing exactly at the point asked about, so "any" within 10 of 900,0,0
    // reaches this object and must leave it out for its visibility alone.
    engine->Object(hidden)->flags[0] = 0;
    engine->Object(hidden)->position = {900, 0, 0};
    // A kind may carry a file name after a colon, matched without folder or extension: digit1
    // finds SFX\Digit1.spr.
    CheckCases({
        {"expect object sprite 0 -80 300 10", ""},
        {"expect object sprite 0 -80 300 40 2", ""},
        {"expect object sprite 0 -80 300 10 2", "expected 2 visible objects sprite within 10 of 0,-80,300, found 1"},
        {"expect object sprite:digit1 0 -80 300 10", ""}, // the file name in any case
        {"expect object sprite:digit2 0 -80 300 10", "found 0"},
        {"expect object particles 0 -80 300 10", "expected a visible object particles within 10 of 0,-80,300, found 0"},
        {"expect object any 900 0 0 10", "found 0"}, // not visible
        {"expect noobject any 900 0 0 10", ""},
        {"expect noobject sprite 0 -80 300 100", "expected no visible object sprite within 100 of 0,-80,300, found 2"},
    });
}

// A model picture passes when its last render drew its model within it: the module names the model and
// the render target, the host knows what that render drew.
TEST_F(ExpectFixture, AModelViewPassesWhenItsPictureDrewItsModel) {
    // The pointer from Find is taken as the interface first and then cast down to the host's
    // class, so the compiler can adjust it if that class has more than one base.
    auto* client = static_cast<host::HostClient*>(static_cast<engine::ILTClient*>(engine->Master().Find("ILTClient.Default")));
    auto* textures = static_cast<engine::ILTTexInterface*>(engine->Master().Find("ILTTexInterface.Default"));
    engine::HTEXTURE target = 0;
    // The handle filled in here appears again in the modelview answers below, which is how a
    // picture is joined to its render.
    ASSERT_EQ(textures->MakeTexture(16, 16, engine::kTexARGB8888, engine::kTexRenderTarget, nullptr, 0, &target),
              engine::LT_OK);
    engine::ObjectCreateRecord record;
    // The camera keeps the record's default position, and the models are put at z 400 and z -400.
    // The record is reused, so the second model has the same file name and differs in its place
    // alone.
    record.objectType = 5;
    const engine::HOBJECT camera = client->SpawnClientObject(record);
    record.objectType = 1;
    record.position = {0, 0, 400};
    engine::ObjectCreateRecord::SetName(record.fileNames[0], "Models\\Npc\\Bandit.ltb");
    const engine::HOBJECT bandit = client->SpawnClientObject(record);
    record.position = {0, 0, -400}; // behind the camera
    const engine::HOBJECT behind = client->SpawnClientObject(record);
    // Both models are made visible, so the second one fails for where it stands and not for being
    // hidden.
    for (const engine::HOBJECT o : {bandit, behind}) engine->Object(o)->flags[0] = 1;
    ASSERT_EQ(client->BeginRenderToTexture(target), engine::LT_OK);
    const engine::HOBJECT both[] = {bandit, behind};
    // Both models go into one render, so the host has to judge them one by one: the render did
    // draw something, yet the model behind the camera is not within the picture.
    client->DrawObjectList(camera, both, 2, 0.0f);
    ASSERT_EQ(client->EndRenderToTexture(), engine::LT_OK);
    const std::string t = " " + std::to_string(target);
    // An answer is the object, the render target, and 1 or 0 for whether the picture was rendered
    // this frame. The Hidden entry names the same object and target as this one and differs in the
    // last number, so its failure comes from that; three zeros stand for a picture without a
    // model.
    g_hud["modelview DlgTarget.Mpic"] = {true, std::to_string(bandit) + t + " 1"};
    g_hud["modelview DlgTarget.Behind"] = {true, std::to_string(behind) + t + " 1"};
    g_hud["modelview DlgTarget.Hidden"] = {true, std::to_string(bandit) + t + " 0"};
    g_hud["modelview DlgTarget.Empty"] = {true, "0 0 0"};
    g_hud["modelview DlgTarget.2"] = {false, "DlgTarget.2 (HUDLabel) is no model picture"};
    // The render is finished before these lines run, and each line runs a further frame, so what
    // the render drew has to stay known to the host across them.
    CheckCases({
        {"expect modelview DlgTarget.Mpic", ""},
        {"expect modelview DlgTarget.Mpic bandit", ""}, // the file name in any case
        {"expect modelview DlgTarget.Mpic wolf", "expected DlgTarget.Mpic showing a model of \"wolf\", found model file"},
        {"expect modelview DlgTarget.Behind", "not drawn within the picture"},
        {"expect modelview DlgTarget.Hidden", "not rendered this frame"},
        {"expect modelview DlgTarget.Empty", "found no model"},
        {"expect modelview DlgTarget.2", "is no model picture"},
    });
}

// A line tells of trouble by its level or by its message, never by the words of the paths it holds.
TEST(ScenarioTrouble, ErrorAndMissingResourceLinesAreTrouble) {
    // The paths use the same words as the messages: "missing" in a folder's name is no trouble,
    // while "Sprite file not found: /work/missing/Star.spr" is trouble by the words before the
    // path. Some paths hold blanks: cutting "/work/no such place/ClientShell.so" at the first
    // blank would leave "such place" behind as if it were part of the message.
    const struct {
        const char* line;
        bool trouble;
    } cases[] = {
        {"Error, Call Datalayer Message Function return LTFALSE, MessageID=3", true},
        {"Sprite file not found: HUD/Sprite/Star.spr", true},
        {"Failed to create interface FX Ring", true},
        {"LoadUi DlgMall.xml failed", true},
        {"Add DlgMall.xml To Screen failed", true},
        {"Scenario line 4: no object hero", true},
        {"Cannot open texture HUD/a.dds", true},
        {"String 1234 missing", true},
        {"Loaded module /x/ClientShell.so", false},
        {"Frame 3: ClearFrame Start3D FlipScreen", false},
        {"OnEngineInitialized returned 0", false},
        // A line is judged by what it says, not by the words of the files it names.
        {"Saved /home/a/missing-out/serverlist.png", false},
        {"Saved /home/Unknown stuff/build/run/login.png", false},
        {"Loaded module /work/no such place/ClientShell.so", false},
        {"Copied \"/srv/refused/x.xml\" and D:\\missing\\y.txt", false},
        {"Texture HUD\\Missing.dds loaded from /cannot /x", false},
        {"Could not save /tmp/out/last-frame.png", true},
        {"Sprite file not found: /work/missing/Star.spr", true},
        {"Cannot open texture /home/missing-bits/a.dds", true},
        {"Web answers still missing after 2000 ms (1 fetching)", true},
        {"Warning, Font styles HUD\\FontStyle.xml: style 2's font /x/nosuch-font.ttc cannot be opened", true},
        {"Sample server: login of account \"x\" refused: wrong account or password", true},
    };
    // IsTroubleLine is static and works on the text alone, so this test needs no engine. EXPECT
    // lets the loop go on and show the other wrong lines too.
    for (const auto& c : cases) EXPECT_EQ(host::Scenario::IsTroubleLine(c.line), c.trouble) << c.line;
}

TEST_F(ExpectFixture, AnExpectationWhoseFrameNeverRanFails) {
    // X has no table entry, so "hidden X" would pass if it were checked. Two frames run and frame
    // 9 is not reached, which must count as a failure; a run that ends early would otherwise pass
    // by silence.
    const std::vector<std::string> problems = RunScenario("at 1 expect shown DlgChatItemTips\nat 9 expect hidden X\n", 2);
    ASSERT_EQ(problems.size(), 1u);
    // The message gives the engine's frame after RunScenario's shift. It reads 9 because no frame
    // had run before this scenario.
    EXPECT_EQ(problems[0], "scenario line 2: frame 9 never ran");
}

TEST_F(ExpectFixture, AModuleThatCannotBeAskedFailsEveryHudExpectation) {
    // Takes away the query set in SetUp. "hidden" is the telling kind here, since it passes for
    // this dialog when the table is asked: a missing answer must not be taken for a hidden dialog.
    engine->SetHudQuery(nullptr);
    const std::vector<std::string> problems = RunScenario("at 1 expect hidden DlgPeaceDuelTime\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("the module answers no questions about its HUD"), std::string::npos) << problems[0];
}

// A person's session asked from outside: lines appended to the file are checked at the frame passes after
// they arrive; one passes as soon as it holds, one that never holds fails when its time is up, a
// malformed one is refused; a line still being written waits for its end.
TEST_F(ExpectFixture, AWatchedFileChecksEachLineItIsGivenUntilItHoldsOrItsTimeIsUp) {
    const TempFolder scratch;
    const std::string path = scratch.File("zor-expectations.txt");
    // With a waiting time of 0, an expectation that does not hold when it is first checked fails
    // in that same Poll, so the test needs no sleeping.
    host::ExpectationWatch watch(path, std::chrono::milliseconds(0));
    // Gathers the watch's results out of the whole log, so the list grows from 2 to 4 entries and
    // earlier ones keep their places. It returns copies, which stay as they are when a later Poll
    // adds to the log.
    const auto verdicts = [&] {
        std::vector<std::string> out;
        for (const std::string& line : engine->LogLines())
            if (line.rfind("Expectation ", 0) == 0) out.push_back(line);
        return out;
    };
    watch.Poll(*engine); // no file yet: nothing asked
    EXPECT_TRUE(verdicts().empty());

    // Two whole lines and the start of a third. The stream is a temporary that closes at the end
    // of the statement, so the text is in the file before Poll reads it. The third line has no
    // line break yet and gets no verdict in this pass.
    std::ofstream(path, std::ios::app) << "expect shown DlgChatItemTips\nexpect glows DlgMall\nexpect hidden Dlg";
    watch.Poll(*engine);
    const std::vector<std::string> first = verdicts();
    ASSERT_EQ(first.size(), 2u) << ::testing::PrintToString(first);
    EXPECT_EQ(first[0].rfind("Expectation 2 refused: expect needs: ", 0), 0u) << first[0];
    EXPECT_EQ(first[1], "Expectation 1 passed: expect shown DlgChatItemTips");

    // The rest of the third line, then one that does not hold.
    std::ofstream(path, std::ios::app) << "PeaceDuelTime\nexpect checked DlgSystemOption.CheckMusic\n";
    // The two pieces now join into "expect hidden DlgPeaceDuelTime", which would not happen if the
    // watch had dropped the unfinished part or taken it for a line.
    watch.Poll(*engine);
    const std::vector<std::string> all = verdicts();
    ASSERT_EQ(all.size(), 4u) << ::testing::PrintToString(all);
    EXPECT_EQ(all[2], "Expectation 3 passed: expect hidden DlgPeaceDuelTime");
    EXPECT_EQ(all[3], "Expectation 4 failed: expectation line 4: expected DlgSystemOption.CheckMusic checked, found "
                      "unchecked");
    // Passing, refusal and running out of time close an expectation alike, so none is left open.
    EXPECT_EQ(watch.Open(), 0u);
}

// One that does not hold yet stays open while its time runs and passes once the state comes.
TEST_F(ExpectFixture, AWatchedExpectationWaitsForItsStateWithinItsTime) {
    const TempFolder scratch;
    const std::string path = scratch.File("zor-expectations-wait.txt");
    // Long enough that the time should not run out during the test, so the first Poll leaves the
    // expectation open where a limit of 0 would fail it.
    host::ExpectationWatch watch(path, std::chrono::minutes(5));
    std::ofstream(path) << "expect log \"the line that comes later\"\n";
    watch.Poll(*engine);
    // The first Poll must not write the awaited text to the log, or the expectation would find its
    // own words there and pass at the next one. The verdict does quote the text, but it is logged
    // after the pass.
    EXPECT_EQ(watch.Open(), 1u);
    engine->Log("the line that comes later");
    // No frame is run in between; a second Poll is enough to check the open expectation again.
    watch.Poll(*engine);
    EXPECT_EQ(watch.Open(), 0u);
    const auto& log = engine->LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Expectation 1 passed: expect log \"the line that comes later\""),
              log.end());
}

// Several lines sit just past a limit: "selected" takes -1 but not -2, a percentage ends at 100, a
// colour channel at 255, a hex colour has six digits, a box names its smaller corner first, and a
// tree place of nine numbers is one level too deep. A count of 0 is refused for pixels and
// debuglines, though mapmarks accepts it. The last line holds a good expectation and is refused
// for its start, as expectations go with "at".
TEST(ScenarioExpectations, MalformedExpectationsRefuseTheScenarioNamingTheLine) {
    const char* const lines[] = {
        "at 1 expect",
        "at 1 expect glows DlgMall",
        "at 1 expect shown",
        "at 1 expect shown DlgMall extra",
        "at 1 expect shown Dlg..Mall",
        "at 1 expect text DlgTarget.2",
        "at 1 expect contains DlgChat \"\"",
        "at 1 expect selected DlgClanJoin.List x",
        "at 1 expect selected DlgClanJoin.List -2",
        "at 1 expect top DlgMall 1",
        "at 1 expect top DlgMall x 1",
        "at 1 expect sent",
        "at 1 expect sent 301 q:1",
        "at 1 expect log",
        "at 1 expect nolog \"\"",
        "at 1 expect headlabel",
        "at 1 expect headlabel 云中鹤 1 2 3",
        "at 1 expect headlabel 云中鹤 5 5 1 1", // the box's corners swapped
        "at 1 expect headicon x",
        "at 1 expect headbar 1",
        "at 1 expect noheadbar 1 2 3",
        "at 1 expect hudfx Ring 1 2",
        "at 1 expect nohudfx Ring 1 2 3 4",
        "at 1 expect debuglines 0 255 0",
        "at 1 expect debuglines 0 256 0 1",
        "at 1 expect debuglines 0 255 0 0",
        "at 1 expect nodebuglines 0 255",
        "at 1 expect nodebuglines 0 255 0 1",
        "at 1 expect object sprite 0 0 0",
        "at 1 expect object glow 0 0 0 5",
        "at 1 expect object sprite: 0 0 0 5",
        "at 1 expect object sprite 0 0 0 -5",
        "at 1 expect object sprite 0 0 0 5 0",
        "at 1 expect noobject sprite 0 0 0 5 2",
        "at 1 expect modelview",
        "at 1 expect modelview DlgTarget..Mpic",
        "at 1 expect modelview DlgTarget.Mpic bandit more",
        "at 1 expect slotframe DlgItemAlteration.Result",
        "at 1 expect slottint DlgMail.Attach1",
        "at 1 expect slottint DlgMail.Attach1 grey",
        "at 1 expect slotobject DlgMail.Attach1",
        "at 1 expect slotobject DlgMail.Attach1 sword",
        "at 1 expect slotobject DlgMail.Attach1 -5",
        "at 1 expect slotobject DlgMail.Attach1 item 30012",
        "at 1 expect colour DlgActivityTrack.Time",
        "at 1 expect colour DlgActivityTrack.Time 40E06",
        "at 1 expect colour DlgActivityTrack.Time 0xFF40E060",
        "at 1 expect colour DlgActivityTrack.Time 40E0G0",
        "at 1 expect colour DlgGuide.Reward FFD040 \"\"",
        "at 1 expect colour DlgGuide.Reward FFD040 春节 活动", // a text of blanks is quoted
        "at 1 expect background DlgGuide.List.#1,2",
        "at 1 expect sprite DlgProperty.Row3",
        "at 1 expect apart DlgMap",
        "at 1 expect background DlgGuide.List.#1,2 -1",
        "at 1 expect background DlgGuide.List.#1,2 coin",
        "at 1 expect text DlgMissionTimer@ 紧急军情",
        "at 1 expect text @0 紧急军情",
        "at 1 expect text DlgMissionTimer@x 紧急军情",
        "at 1 expect text DlgGangStorage.Piece@ 药品",
        "at 1 expect text DlgGangStorage.Piece@x 药品",
        "at 1 expect text DlgGangStorage.@1 药品",
        "at 1 expect text DlgGangStorage.Piece@1#2 药品",
        "at 1 expect checked DlgMissionTrack.Tree.#0.radio#",
        "at 1 expect checked DlgMissionTrack.Tree.#0.box#1",
        "at 1 expect tooltip",
        "at 1 expect tooltip 体力 64",
        "at 1 expect tooltip 体力 1 2 3",
        "at 1 expect tooltipcontains 体力 5 5 1 1",
        "at 1 expect tooltipcontains \"\"",
        "at 1 expect notooltip 体力",
        "at 1 expect flying",
        "at 1 expect flying DlgSocial 1 2 3",
        "at 1 expect flying Dlg.Social",
        "at 1 expect noflying DlgSocial 1 2 3 4",
        "at 1 expect mapmark DlgMiniMap.Map",
        "at 1 expect mapmark DlgMiniMap.Map path",
        "at 1 expect mapmark DlgMiniMap.Map sign:",
        "at 1 expect mapmark DlgMiniMap.Map point:1:lit",
        "at 1 expect mapmark DlgMiniMap.Map dot 1 2",
        "at 1 expect mapmarks DlgMiniMap.Map dot",
        "at 1 expect mapmarks DlgMiniMap.Map dot -1",
        "at 1 expect sweep DlgReward.Slot",
        "at 1 expect sweep DlgReward.Slot 101",
        "at 1 expect pixels 0 0 10 10 FF8000",
        "at 1 expect pixels 0 0 10 10 FF8000 0",
        "at 1 expect pixels 10 0 0 10 FF8000 1", // the box's corners swapped
        "at 1 expect pixels -1 0 10 10 FF8000 1",
        "at 1 expect pixels 0 0 10 10 orange 1",
        "at 1 expect nopixels 0 0 10 10 FF8000 1",
        "at 1 expect slotobject DlgGuide.Reward.icon# 30001",
        "at 1 expect slotobject DlgGuide.Reward.icon#x 30001",
        "at 1 expect slotobject DlgGuide.Reward.slot#1 30001",
        "at 1 expect selected DlgMissionLog.Tree #1/",
        "at 1 expect selected DlgMissionLog.Tree #1,0",
        "at 1 expect selected DlgMissionLog.Tree #x",
        "at 1 expect gauge DlgCasting.Bar",
        "at 1 expect gauge DlgCasting.Bar 101",
        "at 1 expect gauge DlgCasting.Bar -1",
        "at 1 expect gauge DlgCasting.Bar half",
        "at 1 expect slider DlgSystOpt.Music",
        "at 1 expect shown #2",                      // a dialog is named, not placed
        "at 1 expect shown DlgGang.#",
        "at 1 expect shown DlgGang.#x",
        "at 1 expect shown DlgGang.#-1",
        "at 1 expect shown DlgGang.#1,",
        "at 1 expect shown DlgGang.#1,2,3",
        "at 1 expect text DlgGang.List.#,2 追踪",
        "at 1 expect text DlgGang.Tree.#1/ 追踪",
        "at 1 expect text DlgGang.Tree.#/1 追踪",
        "at 1 expect text DlgGang.Tree.#1/2,3 追踪",
        "at 1 expect text DlgGang.Tree.#0/0/0/0/0/0/0/0/0 追踪", // deeper than eight levels
        "on 5 expect shown DlgMall",
    };
    for (const char* line : lines) {
        host::Scenario s;
        EXPECT_FALSE(s.Parse(std::string("frames 3\n") + line)) << line;
        // An ASSERT because the next check reads the first error; on failure it ends the whole
        // test, and the remaining lines are not tried.
        ASSERT_FALSE(s.Errors().empty()) << line;
        EXPECT_EQ(s.Errors()[0].rfind("line 2: ", 0), 0u) << line << " -> " << s.Errors()[0];
    }
}

} // namespace

} // namespace hosttest
