// Little-endian writer into a fixed-size byte image (records that travel whole as bytes).
// Writes past the end are dropped; the image never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace datalayer {

class ByteWriter {
public:
    ByteWriter(std::uint8_t* data, std::size_t size) : data_(data), size_(size) { std::memset(data_, 0, size_); }

    void U8(std::size_t at, std::uint8_t v) { Put(at, v, 1); }
    void U16(std::size_t at, std::uint16_t v) { Put(at, v, 2); }
    void U32(std::size_t at, std::uint32_t v) { Put(at, v, 4); }
    void I32(std::size_t at, std::int32_t v) { Put(at, static_cast<std::uint32_t>(v), 4); }
    void U64(std::size_t at, std::uint64_t v) { Put(at, v, 8); }
    void I64(std::size_t at, std::int64_t v) { Put(at, static_cast<std::uint64_t>(v), 8); }
    void F32(std::size_t at, float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Put(at, bits, 4);
    }
    // Text of at most capacity-1 bytes, zero-terminated, rest of the field zero.
    void Text(std::size_t at, std::size_t capacity, const std::string& text) {
        if (capacity == 0 || at >= size_) return;
        std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
        if (at + n > size_) n = size_ - at;
        std::memcpy(data_ + at, text.data(), n);
    }

private:
    void Put(std::size_t at, std::uint64_t v, unsigned bytes) {
        for (unsigned i = 0; i < bytes; ++i)
            if (at + i < size_) data_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::uint8_t* data_;
    std::size_t size_;
};

} // namespace datalayer
