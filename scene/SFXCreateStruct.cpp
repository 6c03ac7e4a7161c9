/*
 * Supplies the empty base behaviour of effect records and the float and vector encoding their
 * messages use. Floats travel as their raw 32-bit patterns; a vector goes through a 12-byte buffer
 * in the order x, y, z, and reading mirrors writing exactly.
 */
#include "scene/SFXCreateStruct.h"

#include <cstdint>
#include <cstring>

namespace {

std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Shifts fix the byte order whatever the host's own: 1.0f has the bits 0x3F800000 and is stored as
// 00 00 80 3F.
void StoreLE(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t LoadLE(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

} // namespace

SFXCreateStruct::~SFXCreateStruct() = default;

void SFXCreateStruct::Write(engine::MessageWriter*) const {}

void SFXCreateStruct::Read(engine::MessageReader*) {}

void SFXCreateStruct::PutFloat(engine::MessageWriter& writer, float value) {
    writer.PutBits(FloatBits(value), 32);
}

float SFXCreateStruct::TakeFloat(engine::MessageReader& reader) {
    return BitsFloat(reader.TakeBits(32));
}

void SFXCreateStruct::PutVector(engine::MessageWriter& writer, const engine::LTVector& value) {
    std::uint8_t bytes[12];
    StoreLE(bytes, FloatBits(value.x));
    StoreLE(bytes + 4, FloatBits(value.y));
    StoreLE(bytes + 8, FloatBits(value.z));
    // The size is in bits: 12 bytes are 96.
    writer.PutData(bytes, 96);
}

engine::LTVector SFXCreateStruct::TakeVector(engine::MessageReader& reader) {
    // Zeroed first, so bytes that TakeData leaves unwritten decode as 0.
    std::uint8_t bytes[12] = {};
    reader.TakeData(bytes, 96);
    engine::LTVector v;
    v.x = BitsFloat(LoadLE(bytes));
    v.y = BitsFloat(LoadLE(bytes + 4));
    v.z = BitsFloat(LoadLE(bytes + 8));
    return v;
}
