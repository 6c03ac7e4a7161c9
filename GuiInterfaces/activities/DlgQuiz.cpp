/*
 * Runs the quiz dialog as a state machine driven by server messages and a one-second countdown.
 * OnMessage checks each message, starts a countdown and calls EnterState, which sets which
 * controls may be used; Update steps the countdown, which itself moves the preview on to choosing
 * and hides the dialog at the end. Question, answer and ranking texts come from g_pQuizSpec, while
 * the messages supply indices, times and scores. Help requests and answers go back to the server
 * with the quiz id and question index. Reset returns all of this to the idle state and runs at
 * init, at each quiz start and on hiding.
 */
#include "GuiInterfaces/activities/DlgQuiz.h"

#include <algorithm>
#include <cstdint>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "datalayer/CQuizSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgQuiz* g_pDlgQuiz = nullptr;

namespace {

constexpr const char* kRightSprite = "hud\\Sprite\\ActivitySpr\\Qright.spr";
constexpr const char* kWrongSprite = "hud\\Sprite\\ActivitySpr\\Qfault.spr";
// The preview is the only state that enables the help buttons, so this is the time a player has to
// ask for help on a question.
constexpr std::int32_t kPreviewSeconds = 10;
// An answer carries the count still left, so one given after a single tick sends 10.
constexpr std::int32_t kChoosingSeconds = 11;
// Display only: when this reaches 0 the dialog stays in kResult until another message moves it on.
constexpr std::int32_t kResultSeconds = 3;
// The most answers a question message may carry (the data layer refuses more).
constexpr std::uint32_t kMaxAnswersSent = 16;

// Null both when no window has the id and when the window found is of another class, so callers
// need a single test.
template <class T>
T* ById(CHUDWindow* owner, int id) {
    return dynamic_cast<T*>(owner->FindWindowByID(id));
}

std::wstring Formatted(const char* key, std::int32_t value) {
    std::wstring out;
    return FormatTextW(out, GetHUDString(key), value);
}

void SetText(CHUDLabel* label, const std::wstring& text) {
    if (label) label->SetCaption(text);
}

// Writes the fields in the order given, each as 32 bits, so the order in the braces at the call is
// the message layout. Nothing is sent when no message could be made.
void SendQuizMessage(std::uint32_t id, std::initializer_list<std::int32_t> fields) {
    MessageWriterHolder message = NewGameMessage(6, id);
    if (!message) return;
    for (std::int32_t field : fields) message->PutBits(static_cast<std::uint32_t>(field), 32);
    SendToServer(message, 0);
}

} // namespace

DlgQuiz::DlgQuiz() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuiz = this;
}

DlgQuiz::~DlgQuiz() {
    // OnInitDialog can fail before it subscribes, so the flag tells whether there are handlers to
    // remove. They call into this object and must not outlive it.
    if (subscribed_)
        for (std::uint32_t id = kMsgBegin; id <= kMsgHelpResponse; ++id) DataLayer_Instance().Unsubscribe(id, this);
    // A later instance may have taken over the pointer; only the current one clears it.
    if (g_pDlgQuiz == this) g_pDlgQuiz = nullptr;
}

// Returns 0 at the first control that is missing or of the wrong class. Subscribing comes after
// all the bindings, so no message handler is registered for a dialog with only part of its
// controls.
int DlgQuiz::OnInitDialog() {
    for (int n = 0; n < kHelpButtons; ++n) {
        if (!(m_ui.help[n] = ById<CHUDButton>(this, kFirstHelpId + n))) return 0;
        m_ui.help[n]->BindNativeEvent(this, HUDEvent::Click, &DlgQuiz::OnHelp);
    }
    if (!(m_ui.count = BindDialogControl<CHUDLabel>(this, "DlgQuiz_LblCount", nullptr, nullptr, 0))) return 0;
    if (!(m_ui.timer = BindDialogControl<CHUDLabel>(this, "DlgQuiz_LblTimer", nullptr, nullptr, 0))) return 0;
    if (!(m_ui.question = BindDialogControl<CHUDLabel>(this, "DlgQuiz_LblQuestion", nullptr, nullptr, 0))) return 0;
    for (int k = 0; k < kAnswers; ++k) {
        if (!(m_ui.answer[k] = ById<CHUDRadioButton>(this, kFirstAnswerId + k))) return 0;
        m_ui.answer[k]->BindNativeEvent(this, HUDEvent::Checked, &DlgQuiz::OnAnswer);
    }
    for (int k = 0; k < kAnswers; ++k)
        if (!(m_ui.answerText[k] = ById<CHUDLabel>(this, kFirstAnswerLabelId + k))) return 0;
    if (!(m_ui.rank = BindDialogControl<CHUDList>(this, "DlgQuiz_LstRank", nullptr, nullptr, 0))) return 0;
    if (!(m_ui.place = BindDialogControl<CHUDLabel>(this, "DlgQuiz_LblRank", nullptr, nullptr, 0))) return 0;
    if (!(m_ui.score = BindDialogControl<CHUDLabel>(this, "DlgQuiz_LblScore", nullptr, nullptr, 0))) return 0;
    if (!(m_ui.helpPage = BindDialogControl<CHUDButton>(this, "DlgQuiz_BtnHelp", nullptr, nullptr, 0))) return 0;
    m_ui.helpPage->BindNativeEvent(this, HUDEvent::Click, &DlgQuiz::OnHelpPage);
    if (!(m_ui.close = BindDialogControl<CHUDButton>(this, "DlgQuiz_BtnClose", nullptr, nullptr, 0))) return 0;
    m_ui.close->BindNativeEvent(this, HUDEvent::Click, &DlgQuiz::OnClose);
    if (!(m_ui.result = BindDialogControl<CHUDPicture>(this, "DlgQuiz_PicSprShowBox", nullptr, nullptr, 0))) return 0;

    for (std::uint32_t id = kMsgBegin; id <= kMsgHelpResponse; ++id)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgQuiz::OnMessage));
    subscribed_ = true;
    Reset();
    return 1;
}

void DlgQuiz::OnShow() {
    CHUDDialog::OnShow();
    EnterRule(kRule);
}

void DlgQuiz::OnHide() {
    CHUDDialog::OnHide();
    // Must come before Reset, which zeroes quizId_ and sets state_ to kNoQuiz, the two values this
    // line depends on.
    if (state_ >= kWaitCounted && state_ <= kClosing) SendQuizMessage(kMsgLeave, {quizId_});
    Reset();
    LeaveRule(kRule);
}

void DlgQuiz::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    StepCountdown(CHUDManager_Instance().GetTime());
}

// Returns 0 only for ids outside the quiz range; a refused or unreadable message still counts as
// handled and returns 1. Fields are taken strictly in order, so a take() whose result is dropped
// is needed to reach the fields behind it.
int DlgQuiz::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId < kMsgBegin || messageId > kMsgHelpResponse) return 0;
    if (!reader) return 1;
    auto take = [reader] { return static_cast<std::int32_t>(reader->TakeBits(32)); };
    switch (messageId) {
    case kMsgBegin: {
        const std::int32_t quizId = take();
        const std::int32_t count = take();
        const std::int32_t seconds = take();
        // Checked before Reset, so a refused start leaves a running quiz as it was.
        if (reader->Overrun() || count < 0) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("DlgQuiz: a quiz start (%u) cut short or with %d questions was refused",
                                       messageId, count).c_str());
            return 1;
        }
        // Has to precede the assignments below, because it clears the quiz id and the question
        // count.
        Reset();
        quizId_ = quizId;
        questionCount_ = count;
        // A positive time counts down to the start. With zero or less the count stays at 0, and
        // the dialog waits in kWaitOpen for the first question.
        if (seconds > 0) {
            StartCountdown("IDS_DLG_QUIZ_START_TIMER", seconds);
            EnterState(kWaitCounted);
        } else {
            StartCountdown("IDS_DLG_QUIZ_START_TIMER2", 0);
            EnterState(kWaitOpen);
        }
        Show(1);
        return 1;
    }
    case kMsgEnd: {
        const std::int32_t seconds = take();
        if (RefuseCutMessage(*reader, messageId, "DlgQuiz")) return 1;
        StartCountdown("IDS_DLG_QUIZ_ENDING_TIMER", seconds);
        EnterState(kClosing);
        // With no time left the dialog hides at once; otherwise StepCountdown hides it when the
        // count reaches 0.
        if (seconds < 1) Show(0);
        return 1;
    }
    case kMsgAsk: {
        take();
        const std::int32_t index = take();
        // The question and its answers follow; the data layer keeps them only from a whole message.
        reader->TakeString();
        const std::uint32_t answers = reader->TakeBits(8);
        // The count is 8 bits and so can claim up to 255 answers; stopping at the overrun keeps a
        // short message from being read on to that number.
        for (std::uint32_t k = 0; k < answers && !reader->Overrun(); ++k) reader->TakeString();
        if (reader->Overrun() || answers > kMaxAnswersSent) {
            CHUDManager_Instance().ConsolePrint("DlgQuiz: a question cut short was refused");
            return 1;
        }
        // Needs a started quiz that is not closing and an index from 0 to questionCount_ - 1: for
        // a quiz of 10, indices 0 to 9 pass and 10 is refused.
        if (state_ == kNoQuiz || state_ == kClosing || index < 0 || index >= questionCount_) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("DlgQuiz: question %d of a quiz of %d in state %d was refused", index,
                                       questionCount_, state_).c_str());
            return 1;
        }
        questionIndex_ = index;
        // Help applies to one question, so the last effect is dropped before the preview begins.
        helpEffect_ = 0;
        helpAnswer_ = -1;
        StartCountdown("IDS_DLG_QUIZ_PREVIEW_TIME", kPreviewSeconds);
        EnterState(kPreview);
        // Follows EnterState because entering kPreview shows every answer button, and ShowQuestion
        // then hides those without an answer text.
        ShowQuestion();
        return 1;
    }
    case kMsgScore: {
        take();
        take();
        const std::int32_t right = take();
        const std::int32_t points = take();
        const std::int32_t place = take();
        if (RefuseCutMessage(*reader, messageId, "DlgQuiz")) return 1;
        SetText(m_ui.score, Formatted("IDS_DLG_QUIZ_POINT", points));
        SetText(m_ui.place, Formatted("IDS_DLG_QUIZ_PLACE", place));
        // In the two waiting states no question has been put yet, so no right or wrong picture is
        // shown, though points and place are still updated.
        if (state_ != kWaitCounted && state_ != kWaitOpen && m_ui.result) {
            m_ui.result->SetSprite(right != 0 ? kRightSprite : kWrongSprite);
            m_ui.result->SetSpriteLoop(0);
            m_ui.result->ShowSprite(1);
        }
        StartCountdown("IDS_DLG_QUIZ_RESULT_TIME", kResultSeconds);
        EnterState(kResult);
        return 1;
    }
    case kMsgTopBoard:
        // Reads nothing from the message; the list is built from g_pQuizSpec.
        FillTopList();
        return 1;
    case kMsgHelpResponse: {
        take();
        take();
        const std::int32_t kind = take();
        const std::int32_t number = take();
        if (RefuseCutMessage(*reader, messageId, "DlgQuiz")) return 1;
        ApplyHelpAnswer(kind, number);
        return 1;
    }
    default:
        return 1;
    }
}

// Callers use this before EnterState. It restarts the second from the present time, so a part of a
// second left from the previous countdown is not carried over.
void DlgQuiz::StartCountdown(const char* formatKey, std::int32_t count) {
    timerFormat_ = GetHUDString(formatKey);
    timerCount_ = count;
    lastTick_ = CHUDManager_Instance().GetTime();
    ShowTimerText();
}

void DlgQuiz::ShowTimerText() {
    std::wstring text;
    SetText(m_ui.timer, FormatTextW(text, timerFormat_, timerCount_));
}

void DlgQuiz::StepCountdown(float now) {
    if (state_ == kNoQuiz) return;
    if (now - lastTick_ < 1.0f) return;
    // Moves on by exactly one second rather than to now, so fractions are kept and late calls
    // catch up one step at a time. With lastTick_ at 10.0 and now at 13.2, three calls take it to
    // 11, 12 and 13, each removing one from the count.
    lastTick_ += 1.0f;
    if (timerCount_ > 0) {
        --timerCount_;
        ShowTimerText();
    }
    if (state_ == kPreview && timerCount_ <= 0) {
        StartCountdown("IDS_DLG_QUIZ_CHOOSEING_TIMER", kChoosingSeconds);
        // Help effect 2 leaves the answers locked, effect 1 allows all but the struck one, and
        // effect 3 or none gives the normal choice.
        EnterState(helpEffect_ == 2 ? kChoosingReadOnly : helpEffect_ == 1 ? kChoosingStruck : kChoosing);
    } else if (state_ == kClosing && timerCount_ < 1) {
        Show(0);
    }
}

// Sets the controls for the state but starts no countdown. Code that adds a state must also decide
// in StepCountdown what happens when its count runs out.
void DlgQuiz::EnterState(std::int32_t state) {
    state_ = state;
    switch (state) {
    case kWaitCounted:
        SetText(m_ui.count, Formatted("IDS_DLG_QUIZ_COUNT", questionCount_));
        break;
    case kWaitOpen:
        SetText(m_ui.count, std::wstring());
        break;
    case kPreview:
        SetHelpEnabled(true);
        ShowAnswers();
        SetAnswersEnabled(false);
        // Removes the strike-out that help may have left on an answer of the previous question.
        for (CHUDLabel* label : m_ui.answerText)
            if (label) label->SetTextFormat(label->GetTextFormat() & ~kStrikeOut);
        break;
    case kChoosing:
        SetHelpEnabled(false);
        ShowAnswers();
        SetAnswersEnabled(true);
        break;
    case kChoosingReadOnly:
        SetHelpEnabled(false);
        ShowAnswers();
        SetAnswersEnabled(false);
        break;
    case kChoosingStruck:
        SetHelpEnabled(false);
        ShowAnswers();
        SetAnswersEnabled(true);
        // Has to follow SetAnswersEnabled(true), which would otherwise enable the struck answer
        // again.
        if (helpAnswer_ >= 0 && helpAnswer_ < kAnswers) StrikeOut(helpAnswer_);
        break;
    case kResult:
        SetHelpEnabled(false);
        SetAnswersEnabled(false);
        // With help effect 2 the player could not choose, so the answer the server named is ticked
        // here, once the result is in.
        if (helpEffect_ == 2 && helpAnswer_ >= 0 && helpAnswer_ < kAnswers && m_ui.answer[helpAnswer_])
            m_ui.answer[helpAnswer_]->SetCheck(1);
        break;
    case kClosing:
        SetHelpEnabled(false);
        SetAnswersEnabled(false);
        break;
    default:
        break;
    }
}

void DlgQuiz::ShowQuestion() {
    // The count and the index are the server's: reckoned in 64 bits, shown within int.
    const auto shown = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // Questions still to come after this one: with 10 questions and index 3 this shows 6, while
    // the question itself is numbered 4.
    SetText(m_ui.count, Formatted("IDS_DLG_QUIZ_COUNT", shown(std::int64_t{questionCount_} - questionIndex_ - 1)));
    const std::string question = g_pQuizSpec ? g_pQuizSpec->GetQuestionText() : std::string();
    std::wstring text;
    SetText(m_ui.question, FormatTextW(text, GetHUDString("IDS_DLG_QUIZ_QUESTION_FMT"),
                                       shown(std::int64_t{questionIndex_} + 1), platform::Utf8ToWide(question)));
    for (int k = 0; k < kAnswers; ++k) {
        const bool present = g_pQuizSpec && k < static_cast<int>(g_pQuizSpec->GetAnswerList().size());
        if (CHUDRadioButton* button = m_ui.answer[k]) {
            button->SetCheck(0);
            button->Show(present ? 1 : 0);
        }
        SetText(m_ui.answerText[k],
                present ? platform::Utf8ToWide(g_pQuizSpec->GetAnswerList()[static_cast<std::size_t>(k)]) : std::wstring());
    }
}

void DlgQuiz::FillTopList() {
    if (!m_ui.rank) return;
    m_ui.rank->DeleteAllItems();
    if (!g_pQuizSpec) return;
    int place = 1;
    for (const QuizRankEntry& entry : g_pQuizSpec->GetQuizRankList()) {
        // Entries without points are left out and use up no place: scores 50, 0, 30 are listed as
        // places 1 and 2. Places follow the order of the list, so equal scores get different
        // numbers.
        if (entry.score <= 0) continue;
        std::wstring line;
        FormatTextW(line, GetHUDString("IDS_DLG_QUIZ_RANK_FMT1"), place, platform::Utf8ToWide(entry.name));
        CHUDListItem* row = m_ui.rank->InsertItem(line, 0);
        ++place;
        if (!row) continue;
        std::wstring score;
        FormatTextW(score, GetHUDString("IDS_DLG_QUIZ_RANK_FMT2"), entry.score);
        // The score goes into the row's first sub-item, reusing one that already exists and
        // inserting it only when there is none.
        if (CHUDListItem* cell = m_ui.rank->GetChildItem(row, 0))
            cell->SetText(score);
        else
            row->InsertSubItem(score, 0);
    }
    m_ui.rank->Layout();
}

// Stores the effect for StepCountdown and EnterState to use later; a number of -1 changes nothing.
// Number 3 becomes index 2, and number 0 becomes -1, which the range tests then pass over.
void DlgQuiz::ApplyHelpAnswer(std::int32_t kind, std::int32_t answerNumber) {
    if (answerNumber == -1) return;
    // The server's answer number from 1; one at int's bottom names no answer.
    const std::int32_t index = answerNumber == INT32_MIN ? -1 : answerNumber - 1;
    switch (kind) {
    case 1:
        helpEffect_ = 1;
        helpAnswer_ = index;
        // Struck at once so that it shows during the preview, and also when the reply comes after
        // choosing has begun. The stored index lets kChoosingStruck repeat it after the answers
        // are enabled.
        if (helpAnswer_ >= 0 && helpAnswer_ < kAnswers) StrikeOut(helpAnswer_);
        break;
    case 2:
    case 3:
        helpEffect_ = kind;
        helpAnswer_ = index;
        break;
    default:
        break;
    }
}

void DlgQuiz::StrikeOut(int k) {
    if (m_ui.answer[k]) m_ui.answer[k]->Enable(0);
    if (m_ui.answerText[k]) m_ui.answerText[k]->SetTextFormat(m_ui.answerText[k]->GetTextFormat() | kStrikeOut);
}

// Enabling skips buttons whose use is already marked; the marks last for the whole quiz, until
// Reset.
void DlgQuiz::SetHelpEnabled(bool on) {
    for (int n = 0; n < kHelpButtons; ++n)
        if (m_ui.help[n]) m_ui.help[n]->Enable(on && helpUsed_[n] == 0 ? 1 : 0);
}

void DlgQuiz::SetAnswersEnabled(bool on) {
    for (int k = 0; k < kAnswers; ++k) {
        if (m_ui.answer[k]) m_ui.answer[k]->Enable(on ? 1 : 0);
        if (m_ui.answerText[k]) m_ui.answerText[k]->Enable(on ? 1 : 0);
    }
}

void DlgQuiz::ShowAnswers() {
    for (int k = 0; k < kAnswers; ++k) {
        if (m_ui.answer[k]) m_ui.answer[k]->Show(1);
        if (m_ui.answerText[k]) m_ui.answerText[k]->Show(1);
    }
}

void DlgQuiz::Reset() {
    for (std::int32_t& used : helpUsed_) used = 0;
    SetHelpEnabled(false);
    SetText(m_ui.count, std::wstring());
    SetText(m_ui.timer, std::wstring());
    SetText(m_ui.question, std::wstring());
    for (int k = 0; k < kAnswers; ++k) {
        if (CHUDRadioButton* button = m_ui.answer[k]) {
            button->SetCheck(0);
            button->Enable(0);
            button->Show(0);
        }
        if (CHUDLabel* label = m_ui.answerText[k]) {
            label->SetCaption(std::wstring());
            label->Show(0);
        }
    }
    if (m_ui.rank) m_ui.rank->DeleteAllItems();
    SetText(m_ui.place, std::wstring());
    SetText(m_ui.score, std::wstring());
    state_ = kNoQuiz;
    quizId_ = 0;
    questionIndex_ = 0;
    questionCount_ = 0;
    timerCount_ = 0;
    helpEffect_ = 0;
    lastTick_ = 0.0f;
    helpAnswer_ = -1;
}

// The six buttons form three groups: the first asks for kind 2, the next two for kind 1 and the
// last three for kind 3. Any other sender is ignored.
void DlgQuiz::OnHelp(CHUDEventArgs* args) {
    if (!args) return;
    const int id = args->senderId;
    std::int32_t kind = 0;
    if (id == kFirstHelpId) {
        helpUsed_[0] = 1;
        kind = 2;
    } else if (id == kFirstHelpId + 1 || id == kFirstHelpId + 2) {
        // Marks the first free slot of the group, not the button clicked: pressing the second of
        // the pair first sets helpUsed_[1], and the next press sets helpUsed_[2].
        for (int n = 1; n <= 2; ++n)
            if (helpUsed_[n] == 0) {
                helpUsed_[n] = 1;
                break;
            }
        kind = 1;
    } else if (id >= kFirstHelpId + 3 && id <= kFirstHelpId + 5) {
        for (int n = 3; n <= 5; ++n)
            if (helpUsed_[n] == 0) {
                helpUsed_[n] = 1;
                break;
            }
        kind = 3;
    } else {
        return;
    }
    SendQuizMessage(kMsgHelpRequest, {quizId_, questionIndex_, kind});
    // One help per question: all the buttons stay disabled until the next preview enables the
    // unused ones.
    for (CHUDButton* button : m_ui.help)
        if (button) button->Enable(0);
}

void DlgQuiz::OnAnswer(CHUDEventArgs* args) {
    if (!args) return;
    const int k = args->senderId - kFirstAnswerId;
    // The Checked event is acted on only if the button is really checked now, so clearing a button
    // sends no answer.
    if (k < 0 || k >= kAnswers || !m_ui.answer[k] || !m_ui.answer[k]->GetCheck()) return;
    // Answers are numbered from 1 for the server, so the first button sends 1. The last field is
    // the seconds left on the timer.
    SendQuizMessage(kMsgAnswer, {quizId_, questionIndex_, k + 1, timerCount_});
    // Locks the answers after the first choice, so the player cannot send a second one for this
    // question.
    SetAnswersEnabled(false);
}

void DlgQuiz::OnHelpPage(CHUDEventArgs*) {
    OnDialogHelp(m_ui.helpPage);
}

void DlgQuiz::OnClose(CHUDEventArgs*) {
    // Only hides the dialog; telling the server and clearing the quiz are left to OnHide.
    Show(0);
}
