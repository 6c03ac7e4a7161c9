// The quiz in the running shell: its phases from the server's messages and the count-down by HUD time
// (one second per step, catching up one step per frame), the answers shown and struck out, the help kinds
// and their slots, the top list, and the leave request and rule 1020 on every hide during a quiz.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiInterfaces/activities/DlgQuiz.h"
#include "dialogs/DialogFixture.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "host/BitMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "scene/ActionRules.h"

namespace shelltest {
namespace {

constexpr std::int32_t kQuiz = 77;

class QuizTest : public DialogFixture {
protected:
    void Start() {
        StartInWorld();
        ASSERT_NE(g_pDlgQuiz, nullptr);
        ASSERT_TRUE(g_pDlgQuiz->IsLoaded());
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
        Frames(1);
    }
    static DlgQuiz& Dlg() { return *g_pDlgQuiz; }
    void Begin(std::int32_t count, std::int32_t seconds) {
        Game(DlgQuiz::kMsgBegin, {"u32:" + std::to_string(kQuiz), "u32:" + std::to_string(count),
                                  "i32:" + std::to_string(seconds)});
        Frames(1);
    }
    void Ask(std::int32_t index, const std::vector<std::string>& answers) {
        std::vector<std::string> f = {"u32:0", "u32:" + std::to_string(index), "str:天下第一剑是哪一把？",
                                      "u8:" + std::to_string(answers.size())};
        for (const std::string& a : answers) f.push_back("str:" + a);
        Game(DlgQuiz::kMsgAsk, f);
        Frames(1);
    }
    void Help(std::int32_t kind, std::int32_t number) {
        Game(DlgQuiz::kMsgHelpResponse,
             {"u32:0", "u32:0", "u32:" + std::to_string(kind), "i32:" + std::to_string(number)});
        Frames(1);
    }
    // Runs the count-down on by that many whole seconds of HUD time, one step each.
    static void Pass(int seconds) {
        for (int i = 0; i < seconds; ++i) Dlg().StepCountdown(Dlg().GetLastTick() + 1.01f);
    }
    static std::string Text(CHUDLabel* label) { return label ? hints::Utf8(label->GetCaption()) : std::string(); }
    static bool RuleOn() {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), DlgQuiz::kRule) != rules.end();
    }
    // The 32-bit fields of the messages with that id sent from the index on.
    std::vector<std::vector<std::uint32_t>> Sent(std::uint32_t id, std::size_t from, int fields) const {
        std::vector<std::vector<std::uint32_t>> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != id) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes.data(), sent[i].bits);
            r->TakeBits(32);
            r->TakeBits(32);
            std::vector<std::uint32_t> values;
            for (int k = 0; k < fields; ++k) values.push_back(r->TakeBits(32));
            r->Release();
            out.push_back(values);
        }
        return out;
    }
    static void Check(CHUDWindow* window) {
        auto* radio = dynamic_cast<CHUDRadioButton*>(window);
        ASSERT_NE(radio, nullptr);
        radio->SetCheck(1);
        CHUDCheckEventArgs args(window, window->GetID(), HUDEvent::Checked);
        args.checked = 1;
        window->FireEvent(HUDEvent::Checked, args);
    }
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
};

TEST_F(QuizTest, PhasesFollowTheMessagesAndTheCountDown) {
    Start();
    EXPECT_FALSE(Dlg().IsVisible());
    Begin(3, 5);
    ASSERT_TRUE(Dlg().IsVisible());
    EXPECT_TRUE(RuleOn());
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kWaitCounted);
    EXPECT_EQ(Text(Dlg().GetCountLabel()), "剩余题目：3");
    EXPECT_EQ(Text(Dlg().GetTimerLabel()), "答题将在5秒后开始");

    // Two answers: the third button hides in the preview; help is open, answers are not.
    Ask(0, {"倚天剑", "屠龙刀"});
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kPreview);
    EXPECT_EQ(Text(Dlg().GetCountLabel()), "剩余题目：2");
    EXPECT_EQ(Text(Dlg().GetQuestionLabel()), "第1题：天下第一剑是哪一把？");
    EXPECT_EQ(Text(Dlg().GetAnswerLabel(1)), "屠龙刀");
    EXPECT_FALSE(Dlg().GetAnswerButton(2)->IsVisible());
    EXPECT_EQ(Text(Dlg().GetAnswerLabel(2)), "");
    EXPECT_FALSE(Dlg().GetAnswerButton(0)->IsEnable());
    for (int n = 0; n < DlgQuiz::kHelpButtons; ++n) EXPECT_TRUE(Dlg().GetHelpButton(n)->IsEnable()) << n;
    EXPECT_EQ(Text(Dlg().GetTimerLabel()), "读题时间：10秒");

    // Nine seconds stay in the preview; the tenth opens the choosing phase with all three shown.
    Pass(9);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kPreview);
    EXPECT_EQ(Dlg().GetTimerCount(), 1);
    Pass(1);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kChoosing);
    EXPECT_EQ(Dlg().GetTimerCount(), 11);
    EXPECT_TRUE(Dlg().GetAnswerButton(2)->IsVisible());
    EXPECT_TRUE(Dlg().GetAnswerLabel(2)->IsVisible());
    EXPECT_TRUE(Dlg().GetAnswerButton(0)->IsEnable());
    EXPECT_FALSE(Dlg().GetHelpButton(0)->IsEnable());

    // An answer carries the quiz, the question, its number and the seconds left, then locks the answers.
    Pass(4);
    const std::size_t mark = SentSize();
    Check(Dlg().GetAnswerButton(1));
    EXPECT_EQ(Sent(DlgQuiz::kMsgAnswer, mark, 4),
              (std::vector<std::vector<std::uint32_t>>{{kQuiz, 0, 2, 7}}));
    EXPECT_FALSE(Dlg().GetAnswerButton(0)->IsEnable());

    Game(DlgQuiz::kMsgScore, {"u32:0", "u32:0", "u32:1", "u32:120", "u32:4"});
    Frames(1);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kResult);
    EXPECT_EQ(Text(Dlg().GetScoreLabel()), "我的积分：120");
    EXPECT_EQ(Text(Dlg().GetPlaceLabel()), "我的名次：4");
    CHUDSprite* picture = Dlg().GetResultPicture()->GetSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetName(), "hud\\Sprite\\ActivitySpr\\Qright.spr");
    EXPECT_TRUE(picture->IsVisible());
    EXPECT_FALSE(picture->IsLoop());
    Frames(1);
    EXPECT_TRUE(picture->IsLoaded());

    // The end count-down closes the dialog, which tells the server and leaves the rule.
    Game(DlgQuiz::kMsgEnd, {"u32:2"});
    Frames(1);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kClosing);
    const std::size_t beforeEnd = SentSize();
    Pass(1);
    EXPECT_TRUE(Dlg().IsVisible());
    Pass(1);
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kNoQuiz);
    EXPECT_EQ(Sent(DlgQuiz::kMsgLeave, beforeEnd, 1), (std::vector<std::vector<std::uint32_t>>{{kQuiz}}));
    EXPECT_FALSE(RuleOn());
}

TEST_F(QuizTest, EveryHideDuringAQuizSendsTheLeaveRequestOnce) {
    Start();
    // Closed by its button while waiting (no count-down), by an end with no seconds, and a hide outside a quiz.
    Begin(3, 0);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kWaitOpen);
    EXPECT_EQ(Text(Dlg().GetCountLabel()), "");
    std::size_t mark = SentSize();
    Click(Dlg().FindWindowByName("DlgQuiz_BtnClose"));
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_FALSE(RuleOn());
    EXPECT_EQ(Sent(DlgQuiz::kMsgLeave, mark, 1), (std::vector<std::vector<std::uint32_t>>{{kQuiz}}));

    Begin(3, 5);
    Ask(1, {"甲", "乙", "丙"});
    mark = SentSize();
    Game(DlgQuiz::kMsgEnd, {"u32:0"});
    Frames(1);
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_EQ(Sent(DlgQuiz::kMsgLeave, mark, 1), (std::vector<std::vector<std::uint32_t>>{{kQuiz}}));

    mark = SentSize();
    Dlg().Show(1);
    Dlg().Show(0);
    EXPECT_TRUE(Sent(DlgQuiz::kMsgLeave, mark, 1).empty());
}

TEST_F(QuizTest, HelpKindsMarkTheirFirstFreeSlotAndShapeTheChoosing) {
    Start();
    Begin(5, 5);
    Ask(0, {"甲", "乙", "丙"});
    // The third button of kind 3 marks the first free slot of that kind (slot 3), not its own.
    std::size_t mark = SentSize();
    Click(Dlg().GetHelpButton(5));
    EXPECT_TRUE(Dlg().IsHelpUsed(3));
    EXPECT_FALSE(Dlg().IsHelpUsed(5));
    EXPECT_EQ(Sent(DlgQuiz::kMsgHelpRequest, mark, 3), (std::vector<std::vector<std::uint32_t>>{{kQuiz, 0, 3}}));
    for (int n = 0; n < DlgQuiz::kHelpButtons; ++n) EXPECT_FALSE(Dlg().GetHelpButton(n)->IsEnable()) << n;

    // Kind 1 strikes the named answer out at once and keeps it out in the choosing phase.
    Ask(1, {"甲", "乙", "丙"});
    EXPECT_FALSE(Dlg().GetHelpButton(3)->IsEnable()); // used earlier in the quiz
    EXPECT_TRUE(Dlg().GetHelpButton(4)->IsEnable());
    Click(Dlg().GetHelpButton(1));
    EXPECT_TRUE(Dlg().IsHelpUsed(1));
    Help(1, 3);
    EXPECT_EQ(Dlg().GetHelpEffect(), 1);
    EXPECT_TRUE(Dlg().GetAnswerLabel(2)->GetTextFormat() & DlgQuiz::kStrikeOut);
    Pass(10);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kChoosingStruck);
    EXPECT_TRUE(Dlg().GetAnswerButton(0)->IsEnable());
    EXPECT_FALSE(Dlg().GetAnswerButton(2)->IsEnable());

    // The next preview lifts the strike; kind 2 makes the choosing read-only and checks its answer at the result.
    Ask(2, {"甲", "乙", "丙"});
    EXPECT_FALSE(Dlg().GetAnswerLabel(2)->GetTextFormat() & DlgQuiz::kStrikeOut);
    EXPECT_FALSE(Dlg().GetHelpButton(1)->IsEnable());
    EXPECT_TRUE(Dlg().GetHelpButton(2)->IsEnable());
    Click(Dlg().GetHelpButton(0));
    Help(2, 2);
    Help(2, -1); // no answer named: nothing changes
    EXPECT_EQ(Dlg().GetHelpAnswer(), 1);
    Pass(10);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kChoosingReadOnly);
    EXPECT_FALSE(Dlg().GetAnswerButton(1)->IsEnable());
    Game(DlgQuiz::kMsgScore, {"u32:0", "u32:0", "u32:1", "u32:30", "u32:1"});
    Frames(1);
    EXPECT_TRUE(Dlg().GetAnswerButton(1)->GetCheck());

    // A help number outside 1..3 names no answer.
    Ask(3, {"甲", "乙", "丙"});
    Help(1, 9);
    for (int k = 0; k < DlgQuiz::kAnswers; ++k)
        EXPECT_FALSE(Dlg().GetAnswerLabel(k)->GetTextFormat() & DlgQuiz::kStrikeOut) << k;
}

TEST_F(QuizTest, CountDownStepsOneSecondPerFrameAfterAStallAndTopListSkipsZeroScores) {
    Start();
    Begin(3, 30);
    const float start = Dlg().GetLastTick();
    Dlg().StepCountdown(start + 5.5f); // a five-second stall: one step now
    EXPECT_EQ(Dlg().GetTimerCount(), 29);
    Dlg().StepCountdown(start + 5.6f);
    EXPECT_EQ(Dlg().GetTimerCount(), 28);
    for (int i = 0; i < 10; ++i) Dlg().StepCountdown(start + 5.7f);
    EXPECT_EQ(Dlg().GetTimerCount(), 25);

    Game(DlgQuiz::kMsgTopBoard, {"u16:4", "str:张三", "i32:90", "str:李四", "i32:0", "str:王五", "i32:60",
                                 "str:赵六", "i32:-3"});
    Frames(1);
    CHUDList* list = Dlg().GetRankList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(hints::Utf8(list->GetItemText(list->GetItem(0))), "1. 张三");
    EXPECT_EQ(hints::Utf8(list->GetItemText(list->GetItem(1))), "2. 王五");
    ASSERT_NE(list->GetChildItem(list->GetItem(1), 0), nullptr);
    EXPECT_EQ(hints::Utf8(list->GetChildItem(list->GetItem(1), 0)->GetText()), "60分");
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kWaitCounted); // the top list changes no phase
}

TEST_F(QuizTest, QuestionsOutsideARunningQuizOrItsCountOrCutShortAreRefused) {
    Start();
    // No quiz runs: the question opens nothing.
    Ask(0, {"甲", "乙"});
    EXPECT_FALSE(Dlg().IsVisible());
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kNoQuiz);
    EXPECT_TRUE(Logged("DlgQuiz: question 0 of a quiz of 0 in state 0 was refused"));

    Begin(5, 3);
    // Indexes beyond the count or below zero, and a question cut after its first field or its index.
    const std::vector<std::vector<std::string>> refused = {
        {"u32:0", "u32:7", "str:问", "u8:1", "str:甲"},
        {"u32:0", "u32:5", "str:问", "u8:1", "str:甲"},
        {"u32:0", "i32:-1", "str:问", "u8:1", "str:甲"},
        {"u32:0"},
        {"u32:0", "u32:1"},
        {"u32:0", "u32:1", "str:问", "u8:3", "str:甲"},
    };
    for (const auto& fields : refused) {
        Game(DlgQuiz::kMsgAsk, fields);
        Frames(1);
        EXPECT_EQ(Dlg().GetState(), DlgQuiz::kWaitCounted) << fields.size();
        EXPECT_EQ(Text(Dlg().GetCountLabel()), "剩余题目：5") << fields.size();
        EXPECT_EQ(Text(Dlg().GetQuestionLabel()), "") << fields.size();
    }
    EXPECT_TRUE(Logged("DlgQuiz: a question cut short was refused"));

    // The last question of five is taken; after the end no question is.
    Ask(4, {"甲", "乙"});
    EXPECT_EQ(Text(Dlg().GetCountLabel()), "剩余题目：0");
    EXPECT_EQ(Text(Dlg().GetQuestionLabel()), "第5题：天下第一剑是哪一把？");
    Game(DlgQuiz::kMsgEnd, {"u32:5"});
    Frames(1);
    Ask(3, {"甲", "乙"});
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kClosing);
    EXPECT_EQ(Text(Dlg().GetQuestionLabel()), "第5题：天下第一剑是哪一把？");

    // A start with a negative count is refused.
    Game(DlgQuiz::kMsgBegin, {"u32:1", "i32:-3", "u32:3"});
    Frames(1);
    EXPECT_EQ(Dlg().GetState(), DlgQuiz::kClosing);
}

// The end, the score and a help answer cut short anywhere change nothing: an empty end read 0 seconds, hid the
// running quiz and sent the leave request; a cut score showed zero points and place.
TEST_F(QuizTest, EndsScoresAndHelpAnswersCutShortAreRefused) {
    Start();
    Begin(5, 5);
    Ask(0, {"甲", "乙", "丙"});
    Game(DlgQuiz::kMsgScore, {"u32:0", "u32:0", "u32:1", "u32:30", "u32:2"});
    Frames(1);
    Ask(1, {"甲", "乙", "丙"});
    const std::string score = Text(Dlg().GetScoreLabel()), place = Text(Dlg().GetPlaceLabel());
    const std::string timer = Text(Dlg().GetTimerLabel());
    const std::size_t mark = SentSize();
    const struct {
        std::uint32_t id;
        std::vector<std::string> whole;
    } kMessages[] = {{DlgQuiz::kMsgEnd, {"u32:5"}},
                     {DlgQuiz::kMsgScore, {"u32:0", "u32:0", "u32:1", "u32:40", "u32:1"}},
                     {DlgQuiz::kMsgHelpResponse, {"u32:0", "u32:0", "u32:1", "i32:2"}}};
    for (const auto& m : kMessages)
        for (std::size_t cut = 0; cut < m.whole.size(); ++cut) {
            SCOPED_TRACE(std::to_string(m.id) + " cut after " + std::to_string(cut));
            Game(m.id, std::vector<std::string>(m.whole.begin(), m.whole.begin() + static_cast<std::ptrdiff_t>(cut)));
            engine_->DeliverQueued(); // no frame: the count-down stands still
            EXPECT_TRUE(Dlg().IsVisible());
            EXPECT_EQ(Dlg().GetState(), DlgQuiz::kPreview);
            EXPECT_EQ(Text(Dlg().GetScoreLabel()), score);
            EXPECT_EQ(Text(Dlg().GetPlaceLabel()), place);
            EXPECT_EQ(Text(Dlg().GetTimerLabel()), timer);
            EXPECT_EQ(Dlg().GetHelpEffect(), 0);
        }
    EXPECT_EQ(SentSize(), mark) << "no leave request";
    for (std::uint32_t id : {DlgQuiz::kMsgEnd, DlgQuiz::kMsgScore, DlgQuiz::kMsgHelpResponse})
        EXPECT_TRUE(Logged("DlgQuiz: message " + std::to_string(id) + " cut short was refused")) << id;
}

} // namespace
} // namespace shelltest
