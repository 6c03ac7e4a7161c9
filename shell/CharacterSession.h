// The character's session as the shell begins and ends it: a login (3) begins it; a logout (4) and both roads
// out of the world (27 back to the character selection, 28 back to the login) end it, and with it every box that
// asks or tells something of that character (HUDSession); the gang left (554) closes the gang's windows (those
// marked with kGangWindowMark) and ends the boxes asked from them, or from a page of the gang. One instance,
// subscribed at start-up to come after every other handler of those messages: each window's own step (its logout
// step, what it sends then) runs first, whenever the window was made, and the session's end closes only what is
// left.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

class CharacterSession {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;
    static constexpr std::uint32_t kMsgPlayerLogout = 4;
    static constexpr std::uint32_t kMsgReturnToCharacterSelection = 27;
    static constexpr std::uint32_t kMsgReturnToLogin = 28;
    static constexpr std::uint32_t kMsgGangLeave = 554;
    // The mark the gang's windows and the gang's page set on themselves (HUDSession::MarkGroupWindow).
    static constexpr const char* kGangWindowMark = "Gang";

    // Subscribes the handler on the message bus, last of each message's handlers (again after a new start of the
    // shell); always 1.
    int Subscribe();
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
};

CharacterSession& CharacterSession_Instance();
