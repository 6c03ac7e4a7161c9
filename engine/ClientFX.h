// The effects module "ClientFX.fxd": the records it exchanges with the shell, its property objects and
// its effect objects, and the types of its entry points. The records keep their meaning, not a 32-bit
// byte layout; the shell and the module are both built from this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/LTTypes.h"

namespace engine {

class ILTClient;
class InterfaceManager;

// One property of an effect as the effect files give it.
struct FxProperty {
    static constexpr std::size_t kNameLength = 128;
    static constexpr std::size_t kValueLength = 128;
    char name[kNameLength] = {};
    std::int32_t type = 0; // 0 to 7
    union Value {
        char text[kValueLength];  // types 0, 3, 7: one word
        std::int32_t integer;     // type 1
        float number;             // type 2
        float vector[3];          // type 4
        float quad[4];            // type 5
        struct {                  // type 6
            float number;         //
            std::uint32_t packed; // four bytes: the fifth number in bits 24-31 ... the second in 0-7
        } key;
    } value;
    FxProperty() { std::memset(&value, 0, sizeof value); }
};

// A property object: made by fxCreatePropList for one effect of a group, it takes the effect's
// lifetime and properties and tells the effect objects of that effect what they are.
class FxPropertyList {
public:
    virtual ~FxPropertyList() = default;
    // The effect's lifetime in seconds and the unsigned value the effect file gives with it.
    virtual void SetLifetime(float seconds, std::uint32_t value) = 0;
    // True when the properties are accepted.
    virtual bool SetProperties(const FxProperty* properties, std::uint32_t count) = 0;

    float lifetime = 0;     // seconds
    std::uint8_t layer = 0; // draw layer of HUD effects, lowest first
};

// The request to play an effect group; the module hands the same record to the create callback.
struct ClientFXCreateRecord {
    static constexpr std::size_t kNameLength = 32;
    // Flag bits.
    static constexpr std::uint32_t kLoop = 1;
    static constexpr std::uint32_t kNoSmoothShutdown = 2;
    static constexpr std::uint32_t kCameraRelative = 4;
    static constexpr std::uint32_t kNodeForm = 0x200;
    static constexpr std::uint32_t kKeepStarted = 0x10000;
    static constexpr std::uint32_t kNoReplacement = 0x20000;

    char name[kNameLength] = {};
    std::uint32_t flags = 0;
    LTVector position;
    LTRotation rotation;
    HOBJECT parent = kNullObject;
    HOBJECT target = kNullObject;
    bool hasTarget = false;
    LTVector targetPosition;
    std::uint32_t extra[3] = {}; // three further values handed on to the effect objects
    char nodeName[32] = {};
    std::uint32_t nodeValue1 = 0;
    std::uint32_t nodeValue2 = 0;
    float offset = 0; // handed on to the effect objects (damage numbers: their horizontal offset)

    ClientFXCreateRecord() = default;
    // All fields zero, then the name (at most 31 characters), flags, position and rotation (the identity
    // unless given). No parent: the effect stands at the record's own position.
    ClientFXCreateRecord(const char* groupName, std::uint32_t flagBits, const LTVector& where,
                         const LTRotation& turn = LTRotation())
        : flags(flagBits), position(where), rotation(turn) {
        SetName(groupName);
    }
    void SetName(const char* text) {
        std::memset(name, 0, sizeof name);
        if (text) std::memcpy(name, text, ::strnlen(text, sizeof name - 1));
    }
};

// What an effect object is initialised from.
struct FxObjectCreateRecord {
    std::uint32_t effectId = 0;         // the instance id, then the effect's own id
    std::uint32_t effectFlags = 0;      // set by the effect object; kNoReplacement prevents the replacement group
    std::uint32_t instanceFlags = 0;    //
    std::uint32_t spare = 0;            // the instance's spare value (0)
    LTVector position;                  //
    LTRotation rotation;                //
    bool hasTarget = false;             //
    std::uint32_t targetValues[6] = {}; // target position x, y, z (as float bits) and three more
    HOBJECT parent = kNullObject;       // the instance's parent, or the object of the effect it is linked to
    HOBJECT target = kNullObject;       //
    HOBJECT camera = kNullObject;       // the manager's camera
    char replacement[32] = {};          // a group to play instead, which the effect object may fill
    char nodeName[32] = {};             //
    std::uint32_t nodeValue1 = 0;       //
    std::uint32_t nodeValue2 = 0;       //
    float offset = 0;                   //
};

// An effect object: made by an FxReference's create function, driven by the client effects manager.
class FxBaseObject {
public:
    // State bits.
    static constexpr std::uint32_t kJustStarted = 1;
    static constexpr std::uint32_t kActive = 2;
    static constexpr std::uint32_t kShuttingDown = 4;
    static constexpr std::uint32_t kSuspended = 8;
    static constexpr std::uint32_t kRemove = 16;

    virtual ~FxBaseObject() = default;
    virtual bool Init(ILTClient* client, FxObjectCreateRecord& record, FxPropertyList* properties) = 0;
    virtual void Term() = 0;
    virtual void Update(float seconds) = 0;
    virtual void SuspendedUpdate(float seconds) = 0;
    // True when the object stays visible while suspended.
    virtual bool IsVisibleWhileSuspended() = 0;
    virtual void Render() = 0;
    // True when the object has finished shutting down.
    virtual bool IsFinishedShuttingDown() = 0;
    virtual void SetDetailLevel(std::int32_t level) = 0;

    ILTClient* client = nullptr;
    HOBJECT object = kNullObject; // the object's engine object (none for effects that draw nothing)
    HOBJECT parent = kNullObject; // followed while it is set
    HOBJECT camera = kNullObject; // set before every render
    std::uint32_t state = 0;
    float elapsed = 0; // seconds
    LTVector position; // set by the HUD effects manager
    FxPropertyList* properties = nullptr;
};

using FxCreateFn = FxBaseObject* (*)();

// One FX type of the module. A plain C record, as the module's C entry point returns it by value: made
// value-initialised (`FxReference reference{}`), all zeros.
struct FxReference {
    static constexpr std::size_t kNameLength = 128;
    char name[kNameLength]; // matched without regard to case
    FxCreateFn create;
};

// The shell's create callback: (record, start now, user data) -> whether an instance was made.
using FxCreateCallback = bool (*)(const ClientFXCreateRecord& record, bool startNow, void* user);

// Entry points.
using FxSetMasterDatabaseFn = void (*)(InterfaceManager* master);
using FxGetNumFn = std::uint32_t (*)();
using FxGetRefFn = FxReference (*)(std::uint32_t index);
using FxSetPlayerFn = void (*)(HOBJECT player);
using FxSetDetailFn = void (*)(std::int32_t level);
using FxSetAppFocusFn = void (*)(bool focus);
using FxDeleteFn = void (*)(FxBaseObject* object);
using FxSetCreateFunctionFn = std::intptr_t (*)(FxCreateCallback callback, void* user);
using FxCreatePropListFn = FxPropertyList* (*)(std::int32_t typeIndex);
using FxFreePropListFn = void (*)(FxPropertyList* list);
// The project's module also keeps a journal of what its effect objects were asked to do, one line per
// operation ("<type> <id> <operation>"), for tests and the host's log.
using FxJournalFn = std::vector<std::string>* (*)();

} // namespace engine
