/*
 * Turns the quiz messages into the current question with its answers and the rank list. Each
 * handler decodes into locals and hands them over only when the message was complete, so a refused
 * message leaves the earlier state in place. Logout empties both parts.
 */
#include "datalayer/CQuizSpec.h"

#include "datalayer/DataIntake.h"
#include "datalayer/DataLog.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"

namespace {
constexpr std::uint32_t kQuizAsk = 537;      // INLMSG_QUIZ_ASK
constexpr std::uint32_t kQuizTopBoard = 539; // INLMSG_QUIZ_TOP_BOARD
constexpr unsigned kMaxAnswers = 16;
} // namespace

void CQuizSpec::RegisterIntake(datalayer::DataIntake& intake) {
    // [u32 quiz id][u32 question index][text question][u8 n][n x text answer]
    intake.On(kQuizAsk, [this](engine::MessageReader& r) {
        // The two leading numbers are not kept; they are read to bring the reader to the question
        // text.
        r.TakeBits(32);
        r.TakeBits(32);
        std::string question = r.TakeString();
        const unsigned n = r.TakeBits(8);
        std::vector<std::string> answers;
        // The cap limits the work and the test below refuses the message: with n = 20, 16 answers
        // are read and then dropped.
        for (unsigned i = 0; i < n && i < kMaxAnswers; ++i) answers.push_back(r.TakeString());
        if (r.Overrun() || n > kMaxAnswers) {
            datalayer::DataLog::Write("message 537: question cut short; ignored");
            return;
        }
        SetQuestion(std::move(question), std::move(answers));
    });
    // [u16 n][n x {text name, i32 score}] in rank order, replaced whole.
    intake.On(kQuizTopBoard, [this](engine::MessageReader& r) {
        const unsigned n = r.TakeBits(16);
        std::vector<QuizRankEntry> ranks;
        for (unsigned i = 0; i < n && i < datalayer::PayloadCodec::kMaxListCount; ++i) {
            QuizRankEntry entry;
            entry.name = r.TakeString();
            entry.score = static_cast<std::int32_t>(r.TakeBits(32));
            ranks.push_back(std::move(entry));
        }
        // A count above the cap is refused as a whole, not shortened to the entries already read.
        if (r.Overrun() || n > datalayer::PayloadCodec::kMaxListCount) {
            datalayer::DataLog::Write("message 539: rank list cut short; ignored");
            return;
        }
        ranks_ = std::move(ranks);
    });
    intake.On(datalayer::msg::kPlayerLogout, [this](engine::MessageReader&) {
        question_.clear();
        answers_.clear();
        ranks_.clear();
    });
}
