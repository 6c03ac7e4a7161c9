// The NPC talk manager: receives the server's show and close messages of an NPC conversation.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

class NpcTalkManager {
public:
    // Once, at the end of the HUD's start-up: subscribes OnMessage to INLMSG_SHOW_NPC_TALK (48) and
    // INLMSG_CLOSE_NPC_TALK (49). 1.
    int Subscribe();
    // True (1) for 48 and 49, else 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* message);
};

NpcTalkManager& NpcTalkManager_Instance();
