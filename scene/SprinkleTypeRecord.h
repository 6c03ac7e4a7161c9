// One kind of sprinkled item in the sprinkles create record: a model (a file name holding ".LTB") or a
// sprite texture, how many items to scatter and how they drift, spin and are coloured.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
}

class SprinkleTypeRecord {
public:
    SprinkleTypeRecord() = default;
    virtual ~SprinkleTypeRecord() = default;

    // The nine fields in order; nothing with a null writer or reader.
    virtual void Write(engine::MessageWriter* writer) const;
    virtual void Read(engine::MessageReader* reader);

    // Releases the two texts that are set and clears them.
    void ReleaseStrings(engine::ILTClient* client);

    engine::HSTRING hFileName = 0;
    engine::HSTRING hSkinName = 0;
    std::uint32_t itemCount = 0;
    float driftSpeed = 0.0f; // each velocity component random in -driftSpeed..driftSpeed
    float spriteSize = 0.0f; // divided by the screen width for the particle radius
    float spawnRadius = 0.0f;
    engine::LTVector spinLimits; // radians per second about the three axes
    engine::LTVector colour1;    // 0..255
    engine::LTVector colour2;
};
