// Owns one engine message reader: filled only by MessageWriterHolder::GetReader.
#pragma once

#include "engine/LTMessage.h"
#include "shell/MessageHolder.h"

class MessageReaderHolder : public MessageHolder<engine::MessageReader> {
public:
    MessageReaderHolder() = default;
};
