// The invitation manager: takes the server's invitations and the login and logout of players.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

class InviteManager {
public:
    // Once, at the end of the HUD's start-up: subscribes OnMessage to INLMSG_S2C_PLAYER_LOGIN (3),
    // INLMSG_S2C_PLAYER_LOGOUT (4), INLMSG_GS2C_INVITE_ME (190) and INLMSG_GS2C_INVITE_RESPONSE (191),
    // in that order. 1.
    int Init();
    // 1 for its four ids, else 0.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* message);
};

InviteManager& InviteManager_Instance();
