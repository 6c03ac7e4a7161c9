// One played effect group: its clock, its place, what it follows and its running effects.
#pragma once

#include <cstdint>
#include <list>

#include "engine/ClientFX.h"
#include "engine/LTTypes.h"

struct FxData;
struct FxGroup;
class ClientFXHandle;

// One running effect of an instance.
struct ClientFXEffectNode {
    std::uint32_t effectId = 0; // the effect's id within its group
    engine::FxBaseObject* object = nullptr;
    const FxData* data = nullptr;
};

class ClientFXInstance {
public:
    static void MarkStarted(ClientFXInstance* instance) {
        if (instance) instance->started = 1;
    }

    const FxGroup* group = nullptr;
    std::list<ClientFXEffectNode> effects; // the most recently created first
    float elapsed = 0;                     // seconds into the current phase
    float phaseLength = 0;
    engine::LTVector position;
    engine::LTRotation rotation;
    std::int32_t id = -1;
    engine::HOBJECT parent = engine::kNullObject;
    std::uint32_t flags = 0; // 4, 0x10000 and 0x20000 of the create record's flags
    std::uint32_t spare = 0;
    engine::HOBJECT target = engine::kNullObject;
    bool looping = false;
    bool smoothShutdownAllowed = true;
    bool shuttingDown = false;
    bool hasTarget = false;
    std::uint32_t targetValues[6] = {};
    engine::HOBJECT leaveBehind = engine::kNullObject;
    bool suspended = false;
    std::uint32_t started = 0;
    std::uint32_t cameraRelative = 0;
    ClientFXHandle* handle = nullptr;
    char nodeName[32] = {};
    std::uint32_t nodeValue1 = 0;
    std::uint32_t nodeValue2 = 0;
    float offset = 0;
    bool inPicture = false; // a model picture has taken the instance over
};
