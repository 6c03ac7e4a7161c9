// The quiz ("DlgQuiz.xml" on the world screen): the server's quiz activity. It counts down to the start,
// shows each question with up to three answers and a preview and choosing count-down, takes the player's
// answer and the three kinds of help, and shows the points, the place, a right or wrong picture and the
// top list. Client rule 1020 holds while it shows; closing it while a quiz runs tells the server.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}
class CHUDButton;
class CHUDLabel;
class CHUDList;
class CHUDPicture;
class CHUDRadioButton;

class DlgQuiz : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgBegin = 535;        // INLMSG_QUIZ_BEGIN
    static constexpr std::uint32_t kMsgEnd = 536;          // INLMSG_QUIZ_END
    static constexpr std::uint32_t kMsgAsk = 537;          // INLMSG_QUIZ_ASK
    static constexpr std::uint32_t kMsgScore = 538;        // INLMSG_QUIZ_SCORE
    static constexpr std::uint32_t kMsgTopBoard = 539;     // INLMSG_QUIZ_TOP_BOARD
    static constexpr std::uint32_t kMsgHelpResponse = 540; // INLMSG_QUIZ_HELP_RESPONSE
    static constexpr std::uint32_t kMsgAnswer = 541;       // INLMSG_QUIZ_ANSWER
    static constexpr std::uint32_t kMsgHelpRequest = 542;  // INLMSG_QUIZ_HELP_REQUEST
    static constexpr std::uint32_t kMsgLeave = 526;        // INLMSG_ACTIVITY_REQUEST_LEAVE
    static constexpr std::int32_t kRule = 1020;
    static constexpr int kHelpButtons = 6;
    static constexpr int kFirstHelpId = 30015;
    static constexpr int kAnswers = 3;
    static constexpr int kFirstAnswerId = 30024;
    static constexpr int kFirstAnswerLabelId = 30027;
    static constexpr std::uint32_t kStrikeOut = 0x4000;

    enum State : std::int32_t {
        kNoQuiz = 0,
        kWaitCounted = 1,
        kWaitOpen = 2,
        kPreview = 3,
        kChoosing = 4,
        kChoosingReadOnly = 5, // after help kind 2
        kChoosingStruck = 6,   // after help kind 1
        kResult = 7,
        kClosing = 8,
    };

    // Becomes the module-wide instance.
    DlgQuiz();
    ~DlgQuiz() override;
    DlgQuiz(const DlgQuiz&) = delete;
    DlgQuiz& operator=(const DlgQuiz&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // One count-down step at HUD time `now` (seconds); the draw operation runs it every frame.
    void StepCountdown(float now);

    std::int32_t GetState() const { return state_; }
    std::int32_t GetTimerCount() const { return timerCount_; }
    float GetLastTick() const { return lastTick_; }
    std::int32_t GetHelpEffect() const { return helpEffect_; }
    std::int32_t GetHelpAnswer() const { return helpAnswer_; }
    bool IsHelpUsed(int slot) const { return slot >= 0 && slot < kHelpButtons && helpUsed_[slot] != 0; }
    CHUDButton* GetHelpButton(int slot) const { return slot >= 0 && slot < kHelpButtons ? m_ui.help[slot] : nullptr; }
    CHUDRadioButton* GetAnswerButton(int k) const { return k >= 0 && k < kAnswers ? m_ui.answer[k] : nullptr; }
    CHUDLabel* GetAnswerLabel(int k) const { return k >= 0 && k < kAnswers ? m_ui.answerText[k] : nullptr; }
    CHUDLabel* GetCountLabel() const { return m_ui.count; }
    CHUDLabel* GetTimerLabel() const { return m_ui.timer; }
    CHUDLabel* GetQuestionLabel() const { return m_ui.question; }
    CHUDLabel* GetPlaceLabel() const { return m_ui.place; }
    CHUDLabel* GetScoreLabel() const { return m_ui.score; }
    CHUDList* GetRankList() const { return m_ui.rank; }
    CHUDPicture* GetResultPicture() const { return m_ui.result; }

private:
    void Reset();
    void EnterState(std::int32_t state);
    void StartCountdown(const char* formatKey, std::int32_t count);
    void ShowTimerText();
    void ShowQuestion();
    void FillTopList();
    void ApplyHelpAnswer(std::int32_t kind, std::int32_t answerNumber);
    void StrikeOut(int k);
    void SetHelpEnabled(bool on);
    void SetAnswersEnabled(bool on);
    void ShowAnswers();

    void OnHelp(CHUDEventArgs* args);
    void OnAnswer(CHUDEventArgs* args);
    void OnHelpPage(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    struct Controls {
        CHUDButton* help[kHelpButtons] = {};
        CHUDLabel* count = nullptr;
        CHUDLabel* timer = nullptr;
        CHUDLabel* question = nullptr;
        CHUDRadioButton* answer[kAnswers] = {};
        CHUDLabel* answerText[kAnswers] = {};
        CHUDList* rank = nullptr;
        CHUDLabel* place = nullptr;
        CHUDLabel* score = nullptr;
        CHUDButton* helpPage = nullptr;
        CHUDButton* close = nullptr;
        CHUDPicture* result = nullptr;
    } m_ui;
    std::int32_t helpUsed_[kHelpButtons] = {};
    std::int32_t state_ = kNoQuiz;
    std::int32_t quizId_ = 0;
    std::int32_t questionIndex_ = 0;
    std::int32_t questionCount_ = 0;
    std::int32_t helpEffect_ = 0;
    std::int32_t helpAnswer_ = -1;
    std::wstring timerFormat_;
    std::int32_t timerCount_ = 0;
    float lastTick_ = 0.0f;
    bool subscribed_ = false;
};

// Null while the dialog does not exist.
extern DlgQuiz* g_pDlgQuiz;
