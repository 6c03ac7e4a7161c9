// The chat data: the bulletins of the three prompt places and the timed chat prompts (kind 3), read from
// the "Bulletin" data file, and the chat line of the chat message being dispatched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/BulletinRecord.h"
#include "datalayer/ChatMessage.h"

namespace datalayer {
class DataHost;
class DataIntake;
}

class CChatSpec {
public:
    // Reads "Data\Bulletin<ext>"; refused rows are logged and skipped.
    void Load(datalayer::DataHost& host, const std::string& ext);
    void Clear();

    // The listed bulletin of the place and id (standing and one-off bulletins are not listed), or null.
    const BulletinRecord* GetPromptText(std::int32_t kind, std::int32_t id) const;
    // The listed bulletins of the place, in file order (empty for an unknown place).
    std::vector<const BulletinRecord*> GetPromptList(std::int32_t kind) const;
    // The standing bulletin of the place (the first one in the file), or null.
    const BulletinRecord* GetBulletinPage(std::int32_t kind) const;
    // The next one-off bulletin not yet handed out, or null; each is handed out once per load.
    const BulletinRecord* GetBulletin();

    const std::vector<BulletinRecord>& Rows() const { return rows_; }

    // Takes in INLMSG_CHAT_MESSAGE (299): its payload is the wire form of `ReadChatMessage`.
    void RegisterIntake(datalayer::DataIntake& intake);
    // The line of the chat message being dispatched, or null (a malformed message leaves none).
    const ChatMessage* GetChatHistory() const { return hasHistory_ ? &history_ : nullptr; }
    void ClearChatHistory() { hasHistory_ = false; }

private:
    ChatMessage history_;
    bool hasHistory_ = false;
    std::vector<BulletinRecord> rows_;
    std::size_t nextOneOff_ = 0;
};
