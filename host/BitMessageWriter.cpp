/*
 * Builds an engine message as one packed run of bits. Each field is appended through BitStream at
 * bits_, and bytes_ grows to match, so fields lie in call order with neither padding nor type
 * marks between them. ToReader hands out a snapshot to read back from.
 */
#include "host/BitMessageWriter.h"

#include <cstring>
#include <memory>

#include "host/BitMessageReader.h"
#include "host/BitStream.h"
#include "host/EngineStringTable.h"

namespace host {

void BitMessageWriter::AddRef() {
    refs_.fetch_add(1, std::memory_order_relaxed);
}

// The release that takes the count from 1 to 0 deletes the object; acq_rel makes the other
// holders' writes visible to that thread first.
void BitMessageWriter::Release() {
    if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void BitMessageWriter::PutBits(std::uint32_t value, unsigned bits) {
    BitStream::Append(bytes_, bits_, value, bits > 32 ? 32 : bits);
}

void BitMessageWriter::PutBits64(std::uint64_t value, unsigned bits) {
    BitStream::Append(bytes_, bits_, value, bits > 64 ? 64 : bits);
}

void BitMessageWriter::PutData(const void* data, std::size_t bits) {
    if (!data) {
        // Keep the layout: a missing source writes zeros of the given width.
        for (; bits >= 64; bits -= 64) BitStream::Append(bytes_, bits_, 0, 64);
        // 0 to 63 bits are left here, and 0 appends nothing.
        BitStream::Append(bytes_, bits_, 0, unsigned(bits));
        return;
    }
    BitStream::AppendData(bytes_, bits_, data, bits);
}

void BitMessageWriter::PutText(const char* text) {
    if (text) BitStream::AppendData(bytes_, bits_, text, std::strlen(text) * 8);
    // A null text comes out as an empty one, just the terminator.
    BitStream::Append(bytes_, bits_, 0, 8);
}

void BitMessageWriter::PutObject(engine::HOBJECT object) {
    BitStream::Append(bytes_, bits_, object, 32);
}

void BitMessageWriter::PutEngineString(engine::HSTRING str) {
    std::string text;
    if (!EngineStringTable::Instance().Lookup(str, &text)) {
        BitStream::Append(bytes_, bits_, EngineStringTable::kWireNull, 16);
        return;
    }
    // Cut before the length is written, so the 16-bit count matches the bytes that follow.
    if (text.size() > EngineStringTable::kWireMaxBytes) text.resize(EngineStringTable::kWireMaxBytes);
    BitStream::Append(bytes_, bits_, text.size(), 16);
    BitStream::AppendData(bytes_, bits_, text.data(), text.size() * 8);
}

engine::MessageReader* BitMessageWriter::ToReader() {
    // A copy, so later Put calls do not change what the reader sees.
    auto buffer = std::make_shared<const std::vector<std::uint8_t>>(bytes_);
    return new BitMessageReader(std::move(buffer), 0, bits_);
}

std::size_t BitMessageWriter::BitCount() const {
    return bits_;
}

} // namespace host
