// The running quiz: the current question with its answers and the rank list.
#pragma once

#include <string>
#include <vector>

#include "datalayer/QuizRankEntry.h"

namespace datalayer {
class DataIntake;
}

// Question and rank list are replaced independently of each other. The getters return references
// to the members, so their contents change with the next message.
class CQuizSpec {
public:
    const std::string& GetQuestionText() const { return question_; }
    const std::vector<std::string>& GetAnswerList() const { return answers_; }
    const std::vector<QuizRankEntry>& GetQuizRankList() const { return ranks_; }
    // Text and answers are set in one call so that the answers belong to the question shown.
    void SetQuestion(std::string question, std::vector<std::string> answers) {
        question_ = std::move(question);
        answers_ = std::move(answers);
    }
    void SetRankList(std::vector<QuizRankEntry> ranks) { ranks_ = std::move(ranks); }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    std::string question_;
    std::vector<std::string> answers_;
    std::vector<QuizRankEntry> ranks_;
};
