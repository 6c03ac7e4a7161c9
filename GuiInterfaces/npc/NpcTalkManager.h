// The NPC talk manager: receives the server's show and close messages of an NPC conversation and routes a
// page by its talk type (the conversation dialog, the mission log's search page, the reward pages).
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDEventSink.h"

namespace engine {
class MessageReader;
}

class NpcTalkManager : public CHUDEventSink {
public:
    static constexpr std::uint32_t kMsgShowTalk = 48;  // INLMSG_SHOW_NPC_TALK
    static constexpr std::uint32_t kMsgCloseTalk = 49; // INLMSG_CLOSE_NPC_TALK
    // Talk types beside the conversation's 0 to 4.
    static constexpr std::int32_t kTypeMissionQuery = 0x10005;
    static constexpr std::int32_t kTypeRankReward = 0x10006;
    static constexpr std::int32_t kTypeActivityReward = 0x10007;
    static constexpr std::int32_t kTypeConversation = 0x10008;

    // Once, at the end of the HUD's start-up: subscribes OnMessage to 48 and 49. 1.
    int Subscribe();
    // 48 shows the page, 49 closes the conversation; both answer 1, other ids 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* message);
    // Routes a page of the talk type.
    void OnShowNpcTalk(std::int32_t talkType, const std::string& text);
};

NpcTalkManager& NpcTalkManager_Instance();
