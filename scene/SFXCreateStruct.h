// Base of the create records of special effects: what an effect reads from its special-effect
// message (after the 8-bit effect type) before it initialises. The server object is set by the
// receiving effect and never travels.
#pragma once

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
}

class SFXCreateStruct {
public:
    SFXCreateStruct() = default;
    virtual ~SFXCreateStruct();

    // Both do nothing in the base and with a null writer or reader.
    virtual void Write(engine::MessageWriter* writer) const;
    virtual void Read(engine::MessageReader* reader);

    engine::HOBJECT hServerObj = engine::kNullObject;

    // Wire helpers shared by the records: a float is 32 bits, a vector three floats in 96 bits.
    static void PutFloat(engine::MessageWriter& writer, float value);
    static float TakeFloat(engine::MessageReader& reader);
    static void PutVector(engine::MessageWriter& writer, const engine::LTVector& value);
    static engine::LTVector TakeVector(engine::MessageReader& reader);
};
