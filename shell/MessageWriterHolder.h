// Owns one engine message writer, made when the holder is made. The holder is empty when the engine
// could not make a writer; every sender tests it and then sends nothing.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "shell/MessageHolder.h"
#include "shell/MessageReaderHolder.h"

class MessageWriterHolder : public MessageHolder<engine::MessageWriter> {
public:
    // A new writer from the engine's common interface (empty without one, or when it refuses).
    MessageWriterHolder();

    // A reader over the bits written so far, into `out` (which drops what it held); the writer stays
    // usable and owned. An empty holder leaves `out` empty.
    MessageReaderHolder& GetReader(MessageReaderHolder& out) const;
    // A 64-bit field from its two halves.
    void WriteU64(std::uint32_t low, std::uint32_t high);
};
