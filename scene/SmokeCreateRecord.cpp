/*
 * Carries the smoke emitter's settings through a message. Write and Read walk the same fields in
 * the same order and widths, and nothing in the stream names a field, so a change to one must be
 * made in the other. The order differs from that of the member declarations.
 */
#include "scene/SmokeCreateRecord.h"

#include "engine/ILTClient.h"

void SmokeCreateRecord::Write(engine::MessageWriter* writer) const {
    if (!writer) return;
    for (float v : {travelDistance, speed, soundRadius, particleRadius, startAlpha, endAlpha, startSize, endSize,
                    emissionInterval, spreadRadius}) {
        PutFloat(*writer, v);
    }
    writer->PutBits(particlesPerEmission, 8);
    writer->PutEngineString(hSoundName);
    writer->PutEngineString(hTextureName);
    PutVector(*writer, velocityOffsetMin);
    PutVector(*writer, velocityOffsetMax);
    PutVector(*writer, colourMin);
    PutVector(*writer, colourMax);
    // Any nonzero value is sent as 1, so 5 comes back from Read as 1.
    writer->PutBits(distanceThinning != 0 ? 1u : 0u, 1);
    PutFloat(*writer, nearDistance);
    PutFloat(*writer, farDistance);
}

void SmokeCreateRecord::Read(engine::MessageReader* reader) {
    if (!reader) return;
    for (float* v : {&travelDistance, &speed, &soundRadius, &particleRadius, &startAlpha, &endAlpha, &startSize,
                     &endSize, &emissionInterval, &spreadRadius}) {
        *v = TakeFloat(*reader);
    }
    particlesPerEmission = static_cast<std::uint8_t>(reader->TakeBits(8));
    hSoundName = reader->TakeEngineString();
    hTextureName = reader->TakeEngineString();
    velocityOffsetMin = TakeVector(*reader);
    velocityOffsetMax = TakeVector(*reader);
    colourMin = TakeVector(*reader);
    colourMax = TakeVector(*reader);
    distanceThinning = reader->TakeBits(1) != 0 ? 1 : 0;
    nearDistance = TakeFloat(*reader);
    farDistance = TakeFloat(*reader);
}

// Clearing the handles makes a second call harmless. With a null client they are kept, so they can
// still be released later.
void SmokeCreateRecord::ReleaseStrings(engine::ILTClient* client) {
    if (!client) return;
    if (hSoundName) client->ReleaseEngineString(hSoundName);
    if (hTextureName) client->ReleaseEngineString(hTextureName);
    hSoundName = 0;
    hTextureName = 0;
}
