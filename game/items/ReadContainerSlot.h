// The head of the item messages that name a place in a container: the container id, then the slot index.
#pragma once

#include <cstdint>

namespace engine {
class MessageReader;
}

// Reads the container id and, with `index`, the slot index after it. True when the message held them and
// the container is `container`; false without a message.
bool ReadContainerSlot(engine::MessageReader* reader, std::int32_t container, std::int32_t* index = nullptr);
