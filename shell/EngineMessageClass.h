// Classes of the engine messages: the first 32 bits of every engine message.
#pragma once

#include <cstdint>

enum EngineMessageClass : std::uint32_t {
    kEngineMessageToServer = 6, // a game message to the server
    kEngineMessageGame = 7,     // a game message to the client
    kEngineMessageCameraPlacements = 12,
    kEngineMessagePreviewObject = 13,
    kEngineMessageWorldSettings = 14,
    kEngineMessageComposeTexture = 15,
    kEngineMessageWorldName = 17,
    kEngineMessageLeaveRule = 19,
    kEngineMessageEnterRule = 20,
    kEngineMessageEffectRequest = 25,
    kEngineMessageAddDebugLine = 260, // also sent to the server with no field (console)
    kEngineMessageRemoveDebugLine = 261,
    kEngineMessageFarZ = 264,
    kEngineMessageCameraSelect = 265,
};
