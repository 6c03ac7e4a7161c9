// Messages from the shell's side: a new engine message with its class (and game message id) written,
// sent to the server or looped back to the client through the engine.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

// A new writer with the engine class (and the game message id) written, or null.
engine::MessageWriter* NewEngineMessage(std::uint32_t engineClass);
engine::MessageWriter* NewGameMessage(std::uint32_t engineClass, std::uint32_t messageId);
// Turns the writer into a message and sends it to the server (class 6 and the engine-level requests)
// or loops it back to the client (class 7); releases the writer. A null writer sends nothing.
engine::LTRESULT SendToServer(engine::MessageWriter* writer, std::uint32_t flags);
engine::LTRESULT LoopBackToClient(engine::MessageWriter* writer, std::uint32_t flags);
