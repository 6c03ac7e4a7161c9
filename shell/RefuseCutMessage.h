// A game message cut short. The message reader yields zero for a field it cannot read whole (one past the
// end, or one cut part way) and marks itself overrun; a handler that reads a fixed layout reads every field
// first and asks here before it uses any of them, so a message the reader ran past is refused whole, with
// one line in the engine's log.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

// True, after logging "HANDLER: message ID cut short was refused", when the reader ran past the message's end.
bool RefuseCutMessage(const engine::MessageReader& reader, std::uint32_t messageId, const char* handler);

// The same for a handler that leaves the payload, or the part of it after the fields it reads, to the data
// layer's records and acts on them: true, after the same line, when the data layer's intake of the message
// being delivered ran past its end (its records did not take it).
bool RefuseCutIntake(std::uint32_t messageId, const char* handler);
// Set by the shell around each delivery to the handlers: whether the intake of that message ran past its end.
// Answers the value before, to be set back when the delivery (which may run others inside it) ends.
bool SetDeliveryIntakeCut(bool cut);
