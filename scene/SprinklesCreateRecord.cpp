/*
 * Sends the kind count followed by that many records, each of which reads and writes itself.
 */
#include "scene/SprinklesCreateRecord.h"

void SprinklesCreateRecord::Write(engine::MessageWriter* writer) const {
    if (!writer) return;
    writer->PutBits(typeCount, 32);
    // The count has already gone out, and Read stops at the same point, so both ends stay in step.
    if (typeCount >= kMaxTypes) return;
    for (std::uint32_t i = 0; i < typeCount; ++i) types[i].Write(writer);
}

void SprinklesCreateRecord::Read(engine::MessageReader* reader) {
    if (!reader) return;
    typeCount = reader->TakeBits(32);
    if (typeCount >= kMaxTypes) return;
    for (std::uint32_t i = 0; i < typeCount; ++i) types[i].Read(reader);
}

void SprinklesCreateRecord::ReleaseStrings(engine::ILTClient* client) {
    // Goes through the whole array, not just typeCount, so handles left by an earlier, longer read
    // are released too.
    for (SprinkleTypeRecord& type : types) type.ReleaseStrings(client);
}
