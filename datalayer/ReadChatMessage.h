// The wire form of a chat line, as the chat message and the features that relay lines in their own
// messages carry it: [u32 flags][u32 sender id][u32 length][text, read into a buffer of that length]
// [u32 param0][u32 param1][u32 titleId][u32 title2Id][sender name][target name] (each name read into a
// buffer of the same length). The sender id's high word is 0.
#pragma once

#include "datalayer/ChatMessage.h"

namespace engine {
class MessageReader;
}

// False, with the record left as it was, when the length is larger than what remains of the message or
// the message ends early; texts longer than their buffer are cut inside it.
bool ReadChatMessage(ChatMessage& out, engine::MessageReader& reader);
