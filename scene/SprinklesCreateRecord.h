// Create record of the sprinkles effect (effect type 29): the kind count, then the kinds themselves
// only while the count is below 8, so at most seven kinds travel.
#pragma once

#include <cstdint>

#include "scene/SFXCreateStruct.h"
#include "scene/SprinkleTypeRecord.h"

class SprinklesCreateRecord : public SFXCreateStruct {
public:
    static constexpr std::uint32_t kMaxTypes = 8;

    void Write(engine::MessageWriter* writer) const override;
    // A count of 8 or more leaves the kinds as they were.
    void Read(engine::MessageReader* reader) override;

    // Releases the texts of all eight kinds (the reader of a record owns them).
    void ReleaseStrings(engine::ILTClient* client);

    std::uint32_t typeCount = 0;
    SprinkleTypeRecord types[kMaxTypes];
};
