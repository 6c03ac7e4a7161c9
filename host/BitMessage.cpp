/*
 * Creates message streams and turns a reader back into bytes. A reader is made by filling a
 * temporary writer and converting it; bytes are taken through a sub-reader, which is released
 * afterwards.
 */
#include "host/BitMessage.h"

#include <memory>

#include "host/BitMessageReader.h"
#include "host/BitMessageWriter.h"

namespace host {

engine::MessageWriter* NewMessageWriter() {
    return new BitMessageWriter;
}

engine::MessageReader* NewMessageReader(const void* data, std::size_t bits) {
    auto* writer = new BitMessageWriter;
    // Null data counts as zero bits, whatever size was passed.
    writer->PutData(data, data ? bits : 0);
    engine::MessageReader* reader = writer->ToReader();
    writer->Release();
    return reader;
}

engine::MessageReader* NewMessageReader(const std::vector<std::uint8_t>& bytes) {
    return NewMessageReader(bytes.data(), bytes.size() * 8);
}

std::vector<std::uint8_t> MessageBytes(engine::MessageReader& reader) {
    engine::MessageReader* copy = reader.SubReader(0);
    // Rounds up to whole bytes: 13 bits need 2.
    std::vector<std::uint8_t> out((copy->BitSize() + 7) / 8, 0);
    copy->TakeData(out.data(), copy->BitSize());
    copy->Release();
    return out;
}

} // namespace host
