// The host's message reader: a bit cursor over a shared, immutable byte buffer.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/LTMessage.h"

namespace host {

class BitMessageReader : public engine::MessageReader {
public:
    using Buffer = std::shared_ptr<const std::vector<std::uint8_t>>;

    // Reads bits [begin, begin + size) of buffer. Reference count starts at 1.
    BitMessageReader(Buffer buffer, std::size_t begin, std::size_t size);

    void AddRef() override;
    void Release() override;

    std::uint32_t TakeBits(unsigned bits) override;
    std::uint64_t TakeBits64(unsigned bits = 64) override;
    void TakeData(void* out, std::size_t bits) override;
    std::size_t TakeText(char* out, std::size_t maxBytes) override;
    std::string TakeString() override;
    engine::HOBJECT TakeObject() override;
    engine::HSTRING TakeEngineString() override;

    // Moves the cursor and clears the overrun mark; a position past the end reads zeros.
    void Seek(std::size_t bitPos) override;
    std::size_t Tell() const override;
    std::size_t BitSize() const override;
    bool AtEnd() const override;
    bool Overrun() const override;
    engine::MessageReader* SubReader(std::size_t bitPos) override;

    // The whole message as bytes (the last byte zero-padded), whatever the cursor.
    std::vector<std::uint8_t> Bytes() const;

private:
    ~BitMessageReader() override = default;
    std::uint64_t Take(unsigned bits);

    std::atomic<int> refs_{1};
    Buffer buffer_;
    std::size_t begin_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

} // namespace host
