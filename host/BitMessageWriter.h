// The host's message writer: appends bit fields to a growing byte buffer (see BitStream for the
// packing). Field forms: object handles are 32 bits; texts are their bytes and a zero terminator;
// engine strings are described in EngineStringTable.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/LTMessage.h"

namespace host {

class BitMessageWriter : public engine::MessageWriter {
public:
    BitMessageWriter() = default; // reference count 1

    void AddRef() override;
    void Release() override;

    void PutBits(std::uint32_t value, unsigned bits) override;
    void PutBits64(std::uint64_t value, unsigned bits = 64) override;
    void PutData(const void* data, std::size_t bits) override;
    void PutText(const char* text) override;
    void PutObject(engine::HOBJECT object) override;
    void PutEngineString(engine::HSTRING str) override;
    engine::MessageReader* ToReader() override;
    std::size_t BitCount() const override;

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    ~BitMessageWriter() override = default;

    std::atomic<int> refs_{1};
    std::vector<std::uint8_t> bytes_;
    std::size_t bits_ = 0;
};

} // namespace host
