// The countdowns of the timed missions, owned by the mission log: every running timer in start order and
// the three dialogs that show the newest three (newest at the top). Also plays the quest-finished effect.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDEventSink.h"

class CHUDValueEventArgs;
class DlgMissionTimer;
class HUDRichLabelTimer;

namespace engine {
class MessageReader;
}

class MissionTimerSet : public CHUDEventSink {
public:
    static constexpr int kDialogs = 3;
    static constexpr std::uint32_t kMsgLogout = 4;         // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgQuestFinished = 235; // INLMSG_QUEST_FINISHED
    static constexpr std::uint32_t kTimerColour = 0xFF00FF00u;

    MissionTimerSet();
    ~MissionTimerSet() override;
    MissionTimerSet(const MissionTimerSet&) = delete;
    MissionTimerSet& operator=(const MissionTimerSet&) = delete;

    // Makes the three dialogs on the world screen (once; nothing while the screen is missing).
    void CreateDialogs();
    // Nothing when the mission has a timer already or the pool gives no element.
    void Start(std::int32_t missionId, const std::string& caption, int seconds, bool utf8);
    void End(std::int32_t missionId);
    // Every timer's element back to the pool.
    void Clear();
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    struct Entry {
        std::int32_t missionId = 0;
        HUDRichLabelTimer* element = nullptr;
    };
    const std::vector<Entry>& GetEntries() const { return entries_; }
    DlgMissionTimer* GetDialog(int i) const { return i >= 0 && i < kDialogs ? dialogs_[i] : nullptr; }

private:
    void Layout();
    void OnExpired(CHUDValueEventArgs* args);

    std::vector<Entry> entries_;
    std::array<DlgMissionTimer*, kDialogs> dialogs_{};
    // The screen may delete the dialogs first when the world screen goes at the end.
    std::array<std::weak_ptr<const char>, kDialogs> dialogLives_{};
};
