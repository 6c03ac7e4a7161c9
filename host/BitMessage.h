// Factories of the host's message streams, usable without a running host (tests of any area link
// zor_host for them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/LTMessage.h"

namespace host {

// A new, empty writer (reference count 1; the caller releases it).
engine::MessageWriter* NewMessageWriter();
// A new reader over a copy of `bits` bits of data (reference count 1; the caller releases it).
engine::MessageReader* NewMessageReader(const void* data, std::size_t bits);
engine::MessageReader* NewMessageReader(const std::vector<std::uint8_t>& bytes);
// The whole message of any reader as bytes (last byte zero-padded); the reader's cursor is kept.
std::vector<std::uint8_t> MessageBytes(engine::MessageReader& reader);

} // namespace host
