/*
 * Packs values into a byte vector and takes them out again, a piece of at most one byte at a time.
 * Callers own the vector and the bit count, and the two must move together: the vector ends with
 * the byte that holds the last bit.
 */
#include "host/BitStream.h"

#include <cstring>

namespace host {

void BitStream::Append(std::vector<std::uint8_t>& bytes, std::size_t& bitCount, std::uint64_t value, unsigned bits) {
    if (bits > 64) bits = 64;
    // A full 64-bit value skips the mask, as shifting by 64 is undefined.
    if (bits < 64) value &= (std::uint64_t(1) << bits) - 1;
    while (bits > 0) {
        const std::size_t byteIndex = bitCount / 8;
        const unsigned shift = unsigned(bitCount % 8);
        if (byteIndex >= bytes.size()) bytes.push_back(0);
        // At bit 13 a 10-bit field puts 3 bits in byte 1, then 7 in byte 2.
        const unsigned take = bits < 8 - shift ? bits : 8 - shift;
        const std::uint8_t part = std::uint8_t(value & ((1u << take) - 1));
        // The OR relies on the bits above bitCount still being zero, hence the mask on value.
        bytes[byteIndex] = std::uint8_t(bytes[byteIndex] | (part << shift));
        value >>= take;
        bits -= take;
        bitCount += take;
    }
}

void BitStream::AppendData(std::vector<std::uint8_t>& bytes, std::size_t& bitCount, const void* data,
                           std::size_t bits) {
    if (!data || bits == 0) return;
    const auto* src = static_cast<const std::uint8_t*>(data);
    if (bitCount % 8 == 0) {
        const std::size_t whole = bits / 8;
        bytes.resize(bitCount / 8);
        bytes.insert(bytes.end(), src, src + whole);
        bitCount += whole * 8;
        if (bits % 8) Append(bytes, bitCount, src[whole], unsigned(bits % 8));
        return;
    }
    std::size_t i = 0;
    // Off a byte boundary each source byte is split over two stream bytes.
    for (; i + 8 <= bits; i += 8) Append(bytes, bitCount, src[i / 8], 8);
    if (i < bits) Append(bytes, bitCount, src[i / 8], unsigned(bits - i));
}

std::uint64_t BitStream::Extract(const std::uint8_t* bytes, std::size_t limit, std::size_t bitPos, unsigned bits) {
    if (bits > 64) bits = 64;
    std::uint64_t value = 0;
    unsigned done = 0;
    while (done < bits && bitPos < limit) {
        const std::size_t byteIndex = bitPos / 8;
        const unsigned shift = unsigned(bitPos % 8);
        unsigned take = 8 - shift;
        if (take > bits - done) take = bits - done;
        // Stops at limit; the bits not reached stay zero in value.
        if (take > limit - bitPos) take = unsigned(limit - bitPos);
        const std::uint64_t part = (bytes[byteIndex] >> shift) & ((1u << take) - 1);
        value |= part << done;
        done += take;
        bitPos += take;
    }
    return value;
}

} // namespace host
