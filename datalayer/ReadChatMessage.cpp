/*
 * Decodes a chat line into a local record and moves it to the caller's after the last overrun
 * check. The one length read from the message bounds the text and both names.
 */
#include "datalayer/ReadChatMessage.h"

#include <string>

#include "engine/LTMessage.h"

namespace {

std::string TakeBounded(engine::MessageReader& reader, std::size_t buffer) {
    // A zero length still has to consume the string, or the fields after it would be read from the
    // wrong position.
    if (buffer == 0) {
        reader.TakeText(nullptr, 0); // skipped up to its terminator
        return std::string();
    }
    std::string text(buffer, '\0');
    text.resize(reader.TakeText(&text[0], buffer));
    return text;
}

} // namespace

bool ReadChatMessage(ChatMessage& out, engine::MessageReader& reader) {
    ChatMessage line;
    line.flags = reader.TakeBits(32);
    line.senderLow = reader.TakeBits(32);
    line.senderHigh = 0;
    const std::uint32_t length = reader.TakeBits(32);
    if (reader.Overrun()) return false;
    // The buffer is sized by the sender; a size beyond the rest of the message is refused.
    const std::size_t remaining = (reader.BitSize() - reader.Tell()) / 8;
    // With 80 bits unread, remaining is 10: a length of 10 passes, 11 fails before a string is
    // allocated.
    if (length > remaining) return false;
    line.text = TakeBounded(reader, length);
    line.param0 = reader.TakeBits(32);
    line.param1 = reader.TakeBits(32);
    line.titleId = reader.TakeBits(32);
    line.title2Id = reader.TakeBits(32);
    line.senderName = TakeBounded(reader, length);
    line.targetName = TakeBounded(reader, length);
    if (reader.Overrun()) return false;
    out = std::move(line);
    return true;
}
