// The engine's common interface in the host: message writers, object flags and rotations.
#pragma once

#include <map>
#include <utility>

#include "engine/ILTCommon.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostFigure.h"

namespace host {

// Answers the module's questions about objects straight from the EngineHost's own records, so a
// change made here is seen by whatever reads the object next. Handles are looked up again on each
// call, and an unknown handle answers LT_INVALIDPARAMS before anything is written.
class HostCommon : public engine::ILTCommon {
public:
    explicit HostCommon(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostCommon"; }
    engine::LTRESULT NewMessageWriter(engine::MessageWriter** writer) override {
        if (!writer) return engine::LT_INVALIDPARAMS;
        *writer = host::NewMessageWriter();
        return engine::LT_OK;
    }
    engine::LTRESULT QueryObjectType(engine::HOBJECT object, std::uint32_t* type) override {
        HostObject* o = host_.Object(object);
        if (!o || !type) return engine::LT_INVALIDPARAMS;
        *type = o->type;
        return engine::LT_OK;
    }
    // Flags come in four groups, 0 to 3; the bound check keeps the index inside the object's
    // array.
    engine::LTRESULT QueryObjectFlags(engine::HOBJECT object, std::uint32_t group, std::uint32_t* flags) override {
        HostObject* o = host_.Object(object);
        if (!o || !flags || group > 3) return engine::LT_INVALIDPARAMS;
        *flags = o->flags[group];
        return engine::LT_OK;
    }
    engine::LTRESULT ChangeObjectFlags(engine::HOBJECT object, std::uint32_t group, std::uint32_t value,
                                       std::uint32_t mask) override {
        HostObject* o = host_.Object(object);
        if (!o || group > 3) return engine::LT_INVALIDPARAMS;
        // Bits outside the mask keep their value, and bits of value outside it are dropped: flags
        // 0101 with value 0010 and mask 0011 become 0110.
        o->flags[group] = (o->flags[group] & ~mask) | (value & mask);
        return engine::LT_OK;
    }
    engine::LTRESULT QuerySurfaceFlags(engine::HOBJECT object, std::uint32_t surface, std::uint32_t* flags) override {
        HostObject* o = host_.Object(object);
        if (!o || !flags) return engine::LT_INVALIDPARAMS;
        // Each object has one set of surface flags, reached as surface 0; other indices answer
        // LT_NOTFOUND.
        if (surface != 0) return engine::LT_NOTFOUND;
        *flags = o->surfaceFlags;
        return engine::LT_OK;
    }

    // Takes just the first file name and first texture name of the record; the rest of the object
    // stays as it was.
    engine::LTRESULT ChangeObjectFiles(engine::HOBJECT object, const engine::ObjectCreateRecord& record) override {
        HostObject* o = host_.Object(object);
        if (!o) return engine::LT_INVALIDPARAMS;
        o->fileName = record.fileNames[0];
        o->textureName = record.textureNames[0];
        // Runs after the new names are stored, so the figure test and the sockets see the object
        // as changed.
        if (HostFigure::IsFigure(*o)) HostFigure::GiveSockets(*o);
        ++fileChanges;
        return engine::LT_OK;
    }
    // Polygon surfaces by the two indices of a ray hit (tests set them).
    engine::LTRESULT QueryPolySurface(std::int32_t first, std::int32_t second, std::uint32_t* surface) override {
        // The order of the indices counts: (1, 2) and (2, 1) are separate entries. A null surface
        // also answers LT_NOTFOUND.
        auto it = polySurfaces.find({first, second});
        if (it == polySurfaces.end() || !surface) return engine::LT_NOTFOUND;
        *surface = it->second;
        return engine::LT_OK;
    }
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint32_t> polySurfaces;
    // Counts successful ChangeObjectFiles calls, even those that give the same names again.
    std::uint32_t fileChanges = 0;

    // Count is the number of handles written, not the number attached: with five attachments and
    // max 3, the first three are written, count is 3 and the result is LT_OK.
    engine::LTRESULT QueryAttachedObjects(engine::HOBJECT object, engine::HOBJECT* objects, std::uint32_t max,
                                          std::uint32_t* count) override {
        HostObject* o = host_.Object(object);
        // A null array is accepted when max is 0; count then comes back as 0.
        if (!o || !count || (max && !objects)) return engine::LT_INVALIDPARAMS;
        *count = 0;
        for (engine::HOBJECT attached : o->attachments)
            if (*count < max) objects[(*count)++] = attached;
        return engine::LT_OK;
    }

    // HostCommon.cpp.
    engine::LTRESULT RotationFromEuler(engine::LTRotation& rotation, float pitch, float yaw, float roll) override;
    engine::LTRESULT RotationAxes(const engine::LTRotation& rotation, engine::LTVector& up, engine::LTVector& right,
                                  engine::LTVector& forward) override;

private:
    // Held by reference, so the host must outlive this object.
    EngineHost& host_;
};

} // namespace host
