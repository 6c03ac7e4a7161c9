/*
 * Reads fields in order from a window of bits inside a shared buffer. Fixed-size fields go through
 * Take, which checks the remaining bits and moves the cursor; text and string readers add their
 * own end checks. Running short sets a mark that stays until Seek, so a caller can read several
 * fields and test Overrun once. Sub-readers share the buffer but have their own cursor and mark.
 */
#include "host/BitMessageReader.h"

#include <cstring>

#include "host/BitStream.h"
#include "host/EngineStringTable.h"

namespace host {

BitMessageReader::BitMessageReader(Buffer buffer, std::size_t begin, std::size_t size)
    : buffer_(buffer ? std::move(buffer) : std::make_shared<const std::vector<std::uint8_t>>()) {
    const std::size_t available = buffer_->size() * 8;
    begin_ = begin < available ? begin : available;
    // Clamps the window to the buffer, which the later bit extraction relies on. Comparing with
    // the remaining space avoids an overflow in begin + size.
    size_ = size < available - begin_ ? size : available - begin_;
}

void BitMessageReader::AddRef() {
    refs_.fetch_add(1, std::memory_order_relaxed);
}

void BitMessageReader::Release() {
    // fetch_sub returns the count before the decrement, so 1 means the last reference is gone.
    // Acquire-release ordering makes other threads' earlier use of the object complete before the
    // delete.
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

std::uint64_t BitMessageReader::Take(unsigned bits) {
    if (bits > 64) bits = 64;
    if (bits == 0) return 0;
    // Seek may leave the cursor past the end, so that is tested first; size_ - pos_ would
    // otherwise wrap to a huge value.
    if (pos_ > size_ || size_ - pos_ < bits) {
        // A field cut part way reads as zero, not as the bits that happen to be left of it.
        overrun_ = true;
        pos_ = size_;
        return 0;
    }
    const std::uint64_t value = BitStream::Extract(buffer_->data(), begin_ + size_, begin_ + pos_, bits);
    pos_ += bits;
    return value;
}

std::uint32_t BitMessageReader::TakeBits(unsigned bits) {
    return std::uint32_t(Take(bits > 32 ? 32 : bits));
}

std::uint64_t BitMessageReader::TakeBits64(unsigned bits) {
    return Take(bits);
}

void BitMessageReader::TakeData(void* out, std::size_t bits) {
    if (!out) {
        // Skip the field all the same so the fields after it stay in place.
        while (bits > 0) {
            // Take handles at most 64 bits per call, so a longer field is skipped in pieces.
            const unsigned n = bits > 64 ? 64 : unsigned(bits);
            Take(n);
            bits -= n;
        }
        return;
    }
    auto* dst = static_cast<std::uint8_t*>(out);
    // The caller's buffer must hold the bit count rounded up to whole bytes.
    std::memset(dst, 0, (bits + 7) / 8);
    if (pos_ > size_ || size_ - pos_ < bits) {
        // Cut part way: the whole field reads as zeros.
        overrun_ = true;
        pos_ = size_;
        return;
    }
    std::size_t i = 0;
    for (; i + 8 <= bits; i += 8) dst[i / 8] = std::uint8_t(Take(8));
    // For 20 bits, the loop fills two bytes and the last 4 bits go into the third.
    if (i < bits) dst[i / 8] = std::uint8_t(Take(unsigned(bits - i)));
}

std::size_t BitMessageReader::TakeText(char* out, std::size_t maxBytes) {
    std::size_t copied = 0;
    for (;;) {
        if (pos_ >= size_) {
            overrun_ = true; // text without its terminator
            break;
        }
        // With fewer than 8 bits left, Take marks the overrun and returns 0, which then ends the
        // text like a terminator.
        const char c = char(Take(8));
        if (c == '\0') break;
        // Reading goes on to the terminator even when the output is full, so the next field starts
        // in the right place. With maxBytes 4, "abcdef" is stored as "abc" and 3 is returned.
        if (out && copied + 1 < maxBytes) out[copied++] = c;
    }
    if (out && maxBytes > 0) out[copied] = '\0';
    return copied;
}

std::string BitMessageReader::TakeString() {
    std::string text;
    for (;;) {
        if (pos_ >= size_) {
            overrun_ = true;
            break;
        }
        const char c = char(Take(8));
        if (c == '\0') break;
        text.push_back(c);
    }
    return text;
}

engine::HOBJECT BitMessageReader::TakeObject() {
    return engine::HOBJECT(Take(32));
}

engine::HSTRING BitMessageReader::TakeEngineString() {
    if (pos_ > size_ || size_ - pos_ < 16) {
        Take(16); // marks the overrun
        return 0;
    }
    const std::uint32_t length = std::uint32_t(Take(16));
    if (length == EngineStringTable::kWireNull) return 0;
    // Checked before reserving memory or reading text. With 39 bits left, 39 / 8 = 4 whole bytes,
    // so a length of 5 is refused.
    if ((size_ - pos_) / 8 < length) {
        pos_ = size_;
        overrun_ = true;
        return 0;
    }
    std::string text;
    text.reserve(length);
    for (std::uint32_t i = 0; i < length; ++i) text.push_back(char(Take(8)));
    return EngineStringTable::Instance().Make(text);
}

void BitMessageReader::Seek(std::size_t bitPos) {
    // The position is stored unclamped; the read methods deal with one past the end.
    pos_ = bitPos;
    overrun_ = false;
}

std::size_t BitMessageReader::Tell() const {
    return pos_;
}

std::size_t BitMessageReader::BitSize() const {
    return size_;
}

bool BitMessageReader::AtEnd() const {
    return pos_ >= size_;
}

bool BitMessageReader::Overrun() const {
    return overrun_;
}

engine::MessageReader* BitMessageReader::SubReader(std::size_t bitPos) {
    // Positions count from this message's start, not the buffer's, hence begin_ is added below.
    // One past the end gives an empty reader.
    const std::size_t from = bitPos < size_ ? bitPos : size_;
    return new BitMessageReader(buffer_, begin_ + from, size_ - from);
}

std::vector<std::uint8_t> BitMessageReader::Bytes() const {
    // Extracts directly instead of through Take, so the cursor and overrun mark stay untouched.
    std::vector<std::uint8_t> out((size_ + 7) / 8, 0);
    std::size_t i = 0;
    for (; i + 8 <= size_; i += 8)
        out[i / 8] = std::uint8_t(BitStream::Extract(buffer_->data(), begin_ + size_, begin_ + i, 8));
    if (i < size_)
        out[i / 8] = std::uint8_t(BitStream::Extract(buffer_->data(), begin_ + size_, begin_ + i, unsigned(size_ - i)));
    return out;
}

} // namespace host
