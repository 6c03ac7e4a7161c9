// Little-endian reader over a fixed-size byte image. Reads outside the image give zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace datalayer {

// The integer getters and F32 go through Get, which builds the value byte by byte, so neither the
// host's byte order nor the alignment of the offset matters. The reader keeps only a pointer and a
// size, so the image must outlive it, while Text returns a copy.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t U8(std::size_t at) const { return static_cast<std::uint8_t>(Get(at, 1)); }
    std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(Get(at, 2)); }
    std::uint32_t U32(std::size_t at) const { return static_cast<std::uint32_t>(Get(at, 4)); }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint64_t U64(std::size_t at) const { return Get(at, 8); }
    std::int64_t I64(std::size_t at) const { return static_cast<std::int64_t>(Get(at, 8)); }
    float F32(std::size_t at) const {
        std::uint32_t bits = U32(at);
        float v;
        // Copies the bit pattern instead of converting the number: the bits 0x3F800000 become
        // 1.0f.
        std::memcpy(&v, &bits, 4);
        return v;
    }
    // Text of a field of `capacity` bytes: up to the first zero, never beyond the field.
    std::string Text(std::size_t at, std::size_t capacity) const {
        if (at >= size_) return {};
        // A 16-byte field at offset 60 of a 64-byte image ends at 64, so the scan covers 4 bytes.
        std::size_t end = at + capacity < size_ ? at + capacity : size_;
        std::size_t n = 0;
        while (at + n < end && data_[at + n] != 0) ++n;
        return std::string(reinterpret_cast<const char*>(data_ + at), n);
    }

private:
    std::uint64_t Get(std::size_t at, unsigned bytes) const {
        std::uint64_t v = 0;
        // A value that straddles the end keeps the bytes that exist: U32 at offset 6 of an 8-byte
        // image has bytes 6 and 7 as its low half and zeros above.
        for (unsigned i = 0; i < bytes; ++i)
            if (at + i < size_) v |= static_cast<std::uint64_t>(data_[at + i]) << (8 * i);
        return v;
    }
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace datalayer
