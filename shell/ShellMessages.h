// Messages from the shell's side, all built in a MessageWriterHolder: a new engine message with its
// class (and game message id) written, sent to the server or looped back to the client through the
// engine. An empty holder (the engine made no writer) is written to by nobody and sends nothing.
#pragma once

#include <cstdint>

#include "engine/LTTypes.h"
#include "shell/MessageWriterHolder.h"

// A new message with the engine class (and the game message id) written; empty when the engine made
// no writer.
MessageWriterHolder NewEngineMessage(std::uint32_t engineClass);
MessageWriterHolder NewGameMessage(std::uint32_t engineClass, std::uint32_t messageId);
// Hands a reader over the message to the server (class 6 and the engine-level requests) or back to the
// client (class 7). The holder keeps its writer. LT_ERROR for an empty holder or without the engine.
engine::LTRESULT SendToServer(const MessageWriterHolder& message, std::uint32_t flags);
engine::LTRESULT LoopBackToClient(const MessageWriterHolder& message, std::uint32_t flags);
