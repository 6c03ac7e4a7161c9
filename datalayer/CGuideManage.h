// Guides in progress and the guide events the game reports. The events are kept for the guide
// messages that build on them; nothing is sent to the server for them.
#pragma once

#include <cstdint>
#include <string>

class CGuideManage {
public:
    struct Event {
        int type = 0;
        int argument = 0;
        std::string text;
        bool hasText = false;
    };

    // Hears every guide event before the guide label system (text may be null).
    void NotifyGuideEvent(int type, int argument, const char* text);
    // A guide trigger of the game (20 dialog shown, 51, 87 ground item, 103-105 NPC talk).
    void TriggerGuide(int code, int value, int extra);

    // The leave question of the system menu (choice 1 quit, 2 return to character selection): the
    // guide side answers with the quit-reminder message. Kept for that answer.
    void OnGuideEvent(std::uint32_t playerId, int choice) {
        quitPlayerId_ = playerId;
        quitChoice_ = choice;
        ++quitQuestions_;
    }
    int LastQuitChoice() const { return quitChoice_; }
    std::uint32_t LastQuitPlayer() const { return quitPlayerId_; }
    int QuitQuestions() const { return quitQuestions_; }

    const Event& LastEvent() const { return lastEvent_; }
    const Event& LastTrigger() const { return lastTrigger_; }

private:
    Event lastEvent_;
    Event lastTrigger_;
    std::uint32_t quitPlayerId_ = 0;
    int quitChoice_ = 0;
    int quitQuestions_ = 0;
};
