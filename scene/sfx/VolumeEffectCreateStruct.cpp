/*
 * Packs and unpacks the effect's fields for a message. Both methods walk the same fields in the
 * same order and widths, so they must be changed together.
 */
#include "scene/sfx/VolumeEffectCreateStruct.h"

void VolumeEffectCreateStruct::Write(engine::MessageWriter* writer) const {
    if (!writer) return;
    PutVector(*writer, halfSize);
    writer->PutBits(static_cast<std::uint32_t>(dataIndex), 32);
    for (float v : {quadHeight, quadWidth, scaleBound, unused, swaySpeed, swayAmplitude, visibleDistance})
        PutFloat(*writer, v);
    writer->PutEngineString(hTexture);
    writer->PutBits(blend, 8);
}

void VolumeEffectCreateStruct::Read(engine::MessageReader* reader) {
    if (!reader) return;
    halfSize = TakeVector(*reader);
    // Travels as unsigned bits; the cast back turns 0xFFFFFFFF into -1, the mark for no placement.
    dataIndex = static_cast<std::int32_t>(reader->TakeBits(32));
    for (float* v : {&quadHeight, &quadWidth, &scaleBound, &unused, &swaySpeed, &swayAmplitude, &visibleDistance})
        *v = TakeFloat(*reader);
    hTexture = reader->TakeEngineString();
    blend = static_cast<std::uint8_t>(reader->TakeBits(8));
}
