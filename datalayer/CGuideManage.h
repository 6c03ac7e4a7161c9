// The guides in progress, the guide history, the online-surprise day and the guide events the game
// reports. The records follow the guide messages 351-356 and 361; reporting an operation on a guide
// sends INLMSG_C2S_GUIDE_REQUEST_ACTION.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/GuideHistorySet.h"
#include "datalayer/GuideProgressEntry.h"

namespace datalayer {
class DataIntake;
}

class CGuideManage {
public:
    struct Event {
        int type = 0;
        int argument = 0;
        std::string text;
        bool hasText = false;
    };

    // Operations reported with MarkGuideOperated.
    static constexpr int kOperationShown = 1;
    static constexpr int kOperationClaimPrize = 3;

    // Hears every guide event before the guide label system (text may be null).
    void NotifyGuideEvent(int type, int argument, const char* text);
    // A guide trigger of the game (20 dialog shown, 51, 87 ground item, 103-105 NPC talk).
    void TriggerGuide(int code, int value, int extra);

    // The leave question of the system menu (choice 1 quit to the desktop, 0 return to character
    // selection): kept, and asked of the server with INLMSG_CLIENT_QUIT_DLG_REQUEST [u32 player id]
    // [u32 choice]; the server answers with the quit-reminder message (363).
    void OnGuideEvent(std::uint32_t playerId, int choice);
    int LastQuitChoice() const { return quitChoice_; }
    std::uint32_t LastQuitPlayer() const { return quitPlayerId_; }
    int QuitQuestions() const { return quitQuestions_; }
    // Takes the answer to the last leave question: true once for each question asked, false for an answer
    // nobody asked for.
    bool TakeQuitAnswer() {
        if (quitAnswered_ == quitQuestions_) return false;
        quitAnswered_ = quitQuestions_;
        return true;
    }

    const Event& LastEvent() const { return lastEvent_; }
    const Event& LastTrigger() const { return lastTrigger_; }

    // The guides in progress in the order the server added them.
    const std::vector<GuideProgressEntry>& GetGuideProgressList() const { return progress_; }
    // Null when the guide is not in progress.
    const GuideProgressEntry* GetGuideProgress(std::uint32_t guideId) const;
    const GuideHistorySet& GetGuideHistory() const { return history_; }
    // Non-zero when the guide is in the history or its progress entry says it is finished.
    int IsGuideFinished(std::uint32_t guideId) const;
    int GetGuideCount() const { return static_cast<int>(progress_.size()); }
    // Told when the guide book has shown a guide; its progress entry is kept and nothing is sent.
    void RemoveGuide(std::uint32_t guideId);
    // Reports an operation on a guide to the server: [u32 guide id][u32 operation]. Operation 1 marks the
    // entry shown; it is not sent again for an entry already shown.
    void MarkGuideOperated(std::uint32_t guideId, int operation, int reserved);
    // The current online-surprise day.
    std::int32_t GetSurpriseDay() const { return surpriseDay_; }
    // True once the server has finished listing the guides of this login (355).
    bool IsProgressReady() const { return ready_; }

    void RegisterIntake(datalayer::DataIntake& intake);

private:
    // Sends [class][messageId][first][second] to the server, when the host can write a message.
    void SendTwoWords(std::uint32_t messageId, std::uint32_t first, std::uint32_t second);
    GuideProgressEntry* FindEntry(std::uint32_t guideId);
    // The guide's progress replaces a known one or joins the list.
    void StoreProgress(const GuideProgressEntry& entry);
    void EraseProgress(std::uint32_t guideId);
    void ClearSession();

    Event lastEvent_;
    Event lastTrigger_;
    std::uint32_t quitPlayerId_ = 0;
    int quitChoice_ = 0;
    int quitQuestions_ = 0;
    int quitAnswered_ = 0;
    std::vector<GuideProgressEntry> progress_;
    GuideHistorySet history_;
    std::int32_t surpriseDay_ = 0;
    bool ready_ = false;
};
