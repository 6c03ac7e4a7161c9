/*
 * Moves one kind of sprinkled item to and from a message. Read must take the fields in exactly the
 * order and widths Write puts them, since several records follow one another in the stream and a
 * mismatch would shift everything after it. The float and vector helpers are borrowed from
 * SFXCreateStruct, which is not a base of this class.
 */
#include "scene/SprinkleTypeRecord.h"

#include "engine/ILTClient.h"
#include "scene/SFXCreateStruct.h"

void SprinkleTypeRecord::Write(engine::MessageWriter* writer) const {
    if (!writer) return;
    writer->PutEngineString(hFileName);
    writer->PutEngineString(hSkinName);
    writer->PutBits(itemCount, 32);
    SFXCreateStruct::PutFloat(*writer, driftSpeed);
    SFXCreateStruct::PutFloat(*writer, spriteSize);
    SFXCreateStruct::PutFloat(*writer, spawnRadius);
    SFXCreateStruct::PutVector(*writer, spinLimits);
    SFXCreateStruct::PutVector(*writer, colour1);
    SFXCreateStruct::PutVector(*writer, colour2);
}

void SprinkleTypeRecord::Read(engine::MessageReader* reader) {
    if (!reader) return;
    hFileName = reader->TakeEngineString();
    hSkinName = reader->TakeEngineString();
    itemCount = reader->TakeBits(32);
    driftSpeed = SFXCreateStruct::TakeFloat(*reader);
    spriteSize = SFXCreateStruct::TakeFloat(*reader);
    spawnRadius = SFXCreateStruct::TakeFloat(*reader);
    spinLimits = SFXCreateStruct::TakeVector(*reader);
    colour1 = SFXCreateStruct::TakeVector(*reader);
    colour2 = SFXCreateStruct::TakeVector(*reader);
}

// Handles are zeroed after release, so calling again releases nothing twice; a null client leaves
// them set.
void SprinkleTypeRecord::ReleaseStrings(engine::ILTClient* client) {
    if (!client) return;
    if (hFileName) client->ReleaseEngineString(hFileName);
    if (hSkinName) client->ReleaseEngineString(hSkinName);
    hFileName = 0;
    hSkinName = 0;
}
