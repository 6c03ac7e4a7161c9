/*
 * Passes the snow settings through a message as a fixed sequence without field markers, so Write
 * and Read must keep the same order and the same widths.
 */
#include "scene/sfx/SnowCreateStruct.h"

void SnowCreateStruct::Write(engine::MessageWriter* writer) const {
    if (!writer) return;
    PutVector(*writer, halfSize);
    for (float v : {density, flakeHalfSize, fallSpeed, swayFrequency, swayRadius, visibleDistance})
        PutFloat(*writer, v);
    PutVector(*writer, colour);
    writer->PutBits(lit, 8);
    writer->PutBits(secondFlag, 8);
    writer->PutEngineString(hTexture);
}

void SnowCreateStruct::Read(engine::MessageReader* reader) {
    // Without a reader the fields keep their earlier values.
    if (!reader) return;
    halfSize = TakeVector(*reader);
    // Must list the fields in Write's order, since position alone tells them apart.
    for (float* v : {&density, &flakeHalfSize, &fallSpeed, &swayFrequency, &swayRadius, &visibleDistance})
        *v = TakeFloat(*reader);
    colour = TakeVector(*reader);
    lit = static_cast<std::uint8_t>(reader->TakeBits(8));
    secondFlag = static_cast<std::uint8_t>(reader->TakeBits(8));
    hTexture = reader->TakeEngineString();
}
