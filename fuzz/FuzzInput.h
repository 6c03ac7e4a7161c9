// Takes a fuzz input apart: bytes and little-endian numbers from the front, the rest as one piece. Taking
// past the end gives zeros, so every input is usable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t Remaining() const { return size_ - at_; }
    bool Empty() const { return at_ >= size_; }

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(U16()) | (static_cast<std::uint32_t>(U16()) << 16); }
    // A value in [lo, hi] from one or four bytes.
    std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) {
        const std::uint32_t span = hi - lo + 1;
        const std::uint32_t raw = span <= 256 ? Byte() : U32();
        return span == 0 ? raw : lo + raw % span;
    }
    // Up to `count` bytes (fewer at the end).
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        const std::size_t n = count < Remaining() ? count : Remaining();
        std::vector<std::uint8_t> out(data_ + at_, data_ + at_ + n);
        at_ += n;
        return out;
    }
    // A piece with a one-byte length in front.
    std::string ShortText() {
        const std::vector<std::uint8_t> b = Bytes(Byte());
        return std::string(b.begin(), b.end());
    }
    std::string RestAsText() {
        const std::vector<std::uint8_t> b = Bytes(Remaining());
        return std::string(b.begin(), b.end());
    }
    std::vector<std::uint8_t> Rest() { return Bytes(Remaining()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace fuzz
