// A game message cut short. The message reader yields zeros past its end and marks itself overrun; a handler
// that reads a fixed layout reads every field first and asks here before it uses any of them, so a message
// the reader ran past is refused whole, with one line in the engine's log.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

// True, after logging "HANDLER: message ID cut short was refused", when the reader ran past the message's end.
bool RefuseCutMessage(const engine::MessageReader& reader, std::uint32_t messageId, const char* handler);
