// Little-endian bit packing shared by the message writer and reader: stream bit i is bit (i % 8) of
// byte (i / 8), and a field's value goes in from its lowest bit up. A 32-bit field written at a byte
// boundary therefore lands as its four little-endian bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

class BitStream {
public:
    // Appends the low `bits` bits of value (0..64).
    static void Append(std::vector<std::uint8_t>& bytes, std::size_t& bitCount, std::uint64_t value, unsigned bits);
    // Appends `bits` bits copied from data in stream order.
    static void AppendData(std::vector<std::uint8_t>& bytes, std::size_t& bitCount, const void* data, std::size_t bits);
    // Reads `bits` bits (0..64) at bitPos; bits at or past `limit` read as zero.
    static std::uint64_t Extract(const std::uint8_t* bytes, std::size_t limit, std::size_t bitPos, unsigned bits);
};

} // namespace host
