/*
 * Reads the container id and optional slot index from a message and checks that they concern the
 * expected container.
 */
#include "game/items/ReadContainerSlot.h"

#include "engine/LTMessage.h"

bool ReadContainerSlot(engine::MessageReader* reader, std::int32_t container, std::int32_t* index) {
    if (!reader) return false;
    const auto read = static_cast<std::int32_t>(reader->TakeBits(32));
    // Written before the checks below, so the caller may use the index only when the result is
    // true.
    if (index) *index = static_cast<std::int32_t>(reader->TakeBits(32));
    return !reader->Overrun() && read == container;
}
