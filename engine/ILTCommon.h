// Engine services shared by client and server code: messages, object types and flags.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTMessage.h"
#include "engine/LTTypes.h"
#include "engine/ObjectCreateRecord.h"

namespace engine {

class ILTCommon : public IBase {
public:
    // A new writer (reference count 1) or null.
    virtual LTRESULT NewMessageWriter(MessageWriter** writer) = 0;
    virtual LTRESULT QueryObjectType(HOBJECT object, std::uint32_t* type) = 0;
    // Flag groups: 0 object flags, 1 second flags, 2 user flags, 3 client flags.
    virtual LTRESULT QueryObjectFlags(HOBJECT object, std::uint32_t group, std::uint32_t* flags) = 0;
    // flags := (flags & ~mask) | (value & mask)
    virtual LTRESULT ChangeObjectFlags(HOBJECT object, std::uint32_t group, std::uint32_t value,
                                       std::uint32_t mask) = 0;
    // The flags of one surface of an object (the pair a ray query's surface filter receives).
    virtual LTRESULT QuerySurfaceFlags(HOBJECT object, std::uint32_t surface, std::uint32_t* flags) {
        return LT_UNSUPPORTED;
    }

    // Gives an existing object the model file, skins and render styles of a create record.
    virtual LTRESULT ChangeObjectFiles(HOBJECT object, const ObjectCreateRecord& record) { return LT_UNSUPPORTED; }

    // The surface type of a world polygon named by a ray hit's two indices.
    virtual LTRESULT QueryPolySurface(std::int32_t first, std::int32_t second, std::uint32_t* surface) {
        return LT_UNSUPPORTED;
    }

    // The objects attached to an object: up to max of them; *count gets their number.
    virtual LTRESULT QueryAttachedObjects(HOBJECT object, HOBJECT* objects, std::uint32_t max, std::uint32_t* count) {
        return LT_UNSUPPORTED;
    }

    // Rotations in the world's frame: x right, y up, z forward. A rotation's axes are the images of
    // those three: right (x), up (y) and forward (z).
    // The rotation of Euler angles in radians: roll about z, then pitch about x, then yaw about y. A
    // positive yaw turns forward (z) toward right (x); a positive pitch turns it toward down (-y); a
    // positive roll turns right (x) toward up (y). What rotation held before is replaced.
    virtual LTRESULT RotationFromEuler(LTRotation& rotation, float pitch, float yaw, float roll) = 0;
    virtual LTRESULT RotationAxes(const LTRotation& rotation, LTVector& up, LTVector& right, LTVector& forward) = 0;

protected:
    ~ILTCommon() = default;
};

} // namespace engine
