/*
 * Asks the engine's common interface for a writer and hands it to the base holder, which readers
 * are later made from.
 */
#include "shell/MessageWriterHolder.h"

#include "shell/EngineInterfaces.h"

MessageWriterHolder::MessageWriterHolder() {
    engine::MessageWriter* writer = nullptr;
    if (g_pLTCommon && g_pLTCommon->NewMessageWriter(&writer) == engine::LT_OK && writer) Adopt(writer);
}

MessageReaderHolder& MessageWriterHolder::GetReader(MessageReaderHolder& out) const {
    out.Adopt(Get() ? Get()->ToReader() : nullptr);
    return out;
}

void MessageWriterHolder::WriteU64(std::uint32_t low, std::uint32_t high) {
    // Halves 2 (low) and 1 (high) give 0x0000000100000002; widening comes before the shift.
    if (Get()) Get()->PutBits64((std::uint64_t(high) << 32) | low, 64);
}
