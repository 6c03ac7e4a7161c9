/*
 * Turns named effect groups into live instances and steps them every frame. CreateFx finds the
 * group in the effect database, takes an instance from a pool shared by all managers and puts it
 * in active_ or pending_. Update moves pending_ into active_, lets Cull suspend or resume each
 * instance, and advances the others through Advance and StepSpan. Shutting an instance down only
 * empties or fades its effects; Update releases it once no effect is left. ReleaseInstance is the
 * one way back to the pool, and its caller must already have taken the instance off its list.
 */
#include "scene/CClientFXMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "scene/ClientFXDB.h"
#include "scene/ClientFXInstancePool.h"
#include "services/system/RandomNumbers.h"
#include "shell/EngineInterfaces.h"

// Set by the client constructor, or by Init for the world manager; the destructor clears it only
// when it still points to that manager.
CClientFXMgr* g_pClientFXMgr = nullptr;

namespace {

// Numbers instances and single effects alike, across all managers, so the two kinds of id share
// one sequence.
std::uint32_t g_idCounter = 0;
// Copied from the "PauseFx" console variable in Update; any positive value makes Cull suspend the
// instances of every manager.
std::int32_t g_pauseValue = 0;
constexpr float kFarDistanceSquared = 1224999936.0f; // 35000 squared as a float

using engine::FxBaseObject;

// Every live manager. Plain storage: it must outlive the managers that static objects own.
constexpr std::size_t kMaxManagers = 16;
CClientFXMgr* g_managers[kMaxManagers] = {};

void AddManager(CClientFXMgr* manager) {
    for (CClientFXMgr*& slot : g_managers)
        if (!slot) {
            slot = manager;
            return;
        }
}

// Empties the slot without moving the others, so a loop over the table stays valid while managers
// come and go.
void RemoveManager(CClientFXMgr* manager) {
    for (CClientFXMgr*& slot : g_managers)
        if (slot == manager) slot = nullptr;
}

engine::ILTClient* ClientOf(engine::ILTClient* client) {
    return client ? client : g_pLTClient;
}

// Squared limits, to compare with squared distances: 2000 units for level 0, 3000 for level 1 and
// 6000 for any other level.
float MaxDistanceFor(std::int32_t level) {
    if (level == 0) return 4000000.0f;
    if (level == 1) return 9000000.0f;
    return 36000000.0f;
}

// False leaves the value untouched, so callers can tell a missing variable from one set to 0.
bool ConsoleValue(engine::ILTClient* client, const char* name, float& value) {
    if (!client) return false;
    const engine::HCONSOLEVAR variable = client->FindConsoleVariable(name);
    if (!variable) return false;
    value = client->ConsoleVariableFloat(variable);
    return true;
}

// Upper-cases ASCII letters so that loop lookups ignore case: "fire" with suffix "left" gives
// "FIRE_LEFT". A null or empty suffix adds no underscore.
std::string LoopKey(const char* name, const char* suffix) {
    std::string key = name ? name : "";
    if (suffix && *suffix) {
        key += '_';
        key += suffix;
    }
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return key;
}

float Lifetime(const FxBaseObject* object) {
    return object->properties ? object->properties->lifetime : 0.0f;
}

} // namespace

std::int32_t ClientFX_PauseValue() {
    return g_pauseValue;
}

bool ClientFX_DetailAllows(std::int32_t d, std::int32_t level) {
    // The row is the effect's own setting, the column the manager's level. Row 1 allows only level
    // 2, row 4 levels 1 and 2. A setting outside 0..6 is allowed at every level.
    static const int kTable[7][3] = {{1, 1, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}, {1, 0, 1}};
    if (d < 0 || d > 6) return true;
    return kTable[d][std::clamp(level, 0, 2)] == 1;
}

CClientFXMgr::CClientFXMgr(engine::ILTClient* client) : client_(client) {
    g_pClientFXMgr = this;
    ClientFXInstancePool_Create();
    AddManager(this);
}

// Joins the manager table without becoming g_pClientFXMgr, so the world manager stays the global
// one.
CClientFXMgr::CClientFXMgr(NotWorld) {
    ClientFXInstancePool_Create();
    AddManager(this);
}

void ClientFX_StopEveryManager() {
    for (CClientFXMgr* manager : g_managers)
        if (manager) manager->StopEverything();
}

CClientFXMgr::~CClientFXMgr() {
    StopAll();
    // Instances still waiting are this manager's too: nothing of theirs may outlive it.
    while (!pending_.empty()) {
        ClientFXInstance* instance = pending_.front();
        pending_.pop_front();
        ReleaseInstance(instance);
    }
    // Comes after the releases above, because instances this manager still held would keep the
    // pool from being idle.
    ClientFXInstancePool_DeleteIfIdle();
    if (g_pClientFXMgr == this) g_pClientFXMgr = nullptr;
    RemoveManager(this);
    loops_.clear();
}

bool CClientFXMgr::Init(engine::ILTClient* client, bool world) {
    client_ = client;
    if (world) g_pClientFXMgr = this;
    return true;
}

// Running instances are left as they are. With the camera cleared, Update and Render return false
// until a camera is set again.
void CClientFXMgr::ResetSettings() {
    detailLevel_ = 2;
    maxDistanceSquared_ = kDefaultMaxDistanceSquared;
    distanceLevel_ = 1;
    disabled_ = false;
    goreAllowed_ = true;
    camera_ = engine::kNullObject;
    ClientFXInstancePool_Create();
}

// Running effects are told the new level, but which effects an instance owns was settled in
// CreateFx and is not decided again here.
void CClientFXMgr::SetDetailLevel(std::int32_t level) {
    detailLevel_ = std::clamp(level, 0, 2);
    for (ClientFXInstance* instance : active_)
        for (ClientFXEffectNode& node : instance->effects) node.object->SetDetailLevel(detailLevel_);
}

void CClientFXMgr::SetDistanceLevel(std::int32_t level) {
    distanceLevel_ = level;
    maxDistanceSquared_ = MaxDistanceFor(level);
}

// Changes the limit without storing the level, so RestoreDistanceLevel can go back to the one last
// given to SetDistanceLevel.
void CClientFXMgr::ApplyDistanceLevel(std::int32_t level) {
    maxDistanceSquared_ = MaxDistanceFor(level);
}

void CClientFXMgr::RestoreDistanceLevel() {
    maxDistanceSquared_ = MaxDistanceFor(distanceLevel_);
}

// Repeated before each pass that can create effects, so that requests made through the database
// reach the manager now at work and not another one.
void CClientFXMgr::RegisterCallback() {
    ClientFXDB_Instance().SetCreateFunction(&CClientFXMgr::FxCreateCallback, this);
}

bool CClientFXMgr::FxCreateCallback(const ClientFXCreateRecord& record, bool startNow, void* manager) {
    if (!manager) return false;
    const ClientFXCreateRecord copy = record;
    // Pending is true because effects can ask for new ones while Update walks active_; the new
    // instance waits in pending_ and joins at the next Update.
    return static_cast<CClientFXMgr*>(manager)->CreateFx(copy, startNow, true) != nullptr;
}

// Compares pointers without following them, so it can be asked about an instance that may already
// be gone.
bool CClientFXMgr::IsActive(const ClientFXInstance* instance) const {
    return std::find(active_.begin(), active_.end(), instance) != active_.end();
}

void CClientFXMgr::ShowObject(FxBaseObject* object, bool show) {
    if (object && object->object && g_pLTCommon) g_pLTCommon->ChangeObjectFlags(object->object, 0, show ? 1 : 0, 1);
}

// Builds an instance from the record: group, flags, placement, then its effects. Returns null when
// the group is unknown or the pool has no instance to give; one effect that fails does not fail
// the whole.
ClientFXInstance* CClientFXMgr::CreateFx(const ClientFXCreateRecord& record, bool startNow, bool pending) {
    // Stored before the lookup, so it also names requests that fail. The precision keeps the read
    // inside the field when the name fills it without a terminator.
    std::snprintf(lastRequested_, sizeof lastRequested_, "%.*s", int(sizeof record.name), record.name);
    RegisterCallback();
    // One byte longer than the name length and zeroed, so the copy is terminated even when the
    // field is full.
    char name[ClientFXCreateRecord::kNameLength + 1] = {};
    std::memcpy(name, record.name, sizeof record.name);
    const FxGroup* group = ClientFXDB_Instance().FindGroup(name);
    if (!group) return nullptr;
    ClientFXInstancePool_Create();
    ClientFXInstance* instance = ClientFXInstancePool_Get()->Take();
    if (!instance) return nullptr;
    engine::ILTClient* client = ClientOf(client_);
    instance->group = group;
    instance->id = std::int32_t(g_idCounter++);
    instance->parent = record.parent;
    instance->looping = (record.flags & ClientFXCreateRecord::kLoop) != 0;
    instance->smoothShutdownAllowed = (record.flags & ClientFXCreateRecord::kNoSmoothShutdown) == 0;
    // Only these three flags are kept as bits; looping and smooth shutdown have become members of
    // their own above.
    instance->flags = record.flags & (ClientFXCreateRecord::kCameraRelative | ClientFXCreateRecord::kKeepStarted |
                                      ClientFXCreateRecord::kNoReplacement);
    instance->shuttingDown = false;
    instance->cameraRelative = (record.flags & ClientFXCreateRecord::kCameraRelative) ? 1 : 0;
    instance->target = record.target;
    instance->hasTarget = record.hasTarget;
    // Slots 0 to 2 take the bytes of the target position as they are, slots 3 to 5 the extra
    // values.
    std::memcpy(&instance->targetValues[0], &record.targetPosition.x, 4);
    std::memcpy(&instance->targetValues[1], &record.targetPosition.y, 4);
    std::memcpy(&instance->targetValues[2], &record.targetPosition.z, 4);
    for (int i = 0; i < 3; ++i) instance->targetValues[3 + i] = record.extra[i];
    instance->phaseLength = group->phaseLength;
    if (record.nodeName[0]) {
        std::snprintf(instance->nodeName, sizeof instance->nodeName, "%.*s", int(sizeof record.nodeName) - 1,
                      record.nodeName);
        instance->nodeValue1 = record.nodeValue1;
        instance->nodeValue2 = record.nodeValue2;
    }
    instance->offset = record.offset;
    (pending ? pending_ : active_).push_back(instance);
    // Camera-relative instances sit at the origin without rotation, attached ones take the
    // parent's placement, and only the rest use the placement in the record. It must be settled
    // before the effects are made, since CreateEffect copies it.
    if (instance->cameraRelative) {
        instance->position = engine::LTVector();
        instance->rotation = engine::LTRotation();
    } else if (instance->parent && client) {
        client->QueryObjectPosition(instance->parent, &instance->position);
        client->QueryObjectRotation(instance->parent, &instance->rotation);
    } else {
        instance->position = record.position;
        instance->rotation = record.rotation;
    }
    instance->elapsed = 0;
    // Detail and gore settings may filter out every effect. The empty instance is still returned,
    // and Update releases it when it next processes it.
    for (const FxData& fx : group->effects) {
        if (!ClientFX_DetailAllows(fx.detailLevel, detailLevel_)) continue;
        if (fx.isGore && !goreAllowed_) continue;
        CreateEffect(*instance, fx);
    }
    if (startNow) {
        ClientFXInstance::MarkStarted(instance);
        // A span of zero length starts the effects that begin at time 0 or span the phase, so they
        // show without waiting for an Update.
        StepSpan(*instance, 0, 0);
    }
    return instance;
}

bool CClientFXMgr::CreateFxWithHandle(ClientFXHandle* handle, const ClientFXCreateRecord& record, bool startNow,
                                      bool pending) {
    // The handle lets go of its former instance first, so after a failed creation it refers to
    // nothing.
    ClientFXHandle::Detach(handle);
    ClientFXInstance* instance = CreateFx(record, startNow, pending);
    if (handle && instance) ClientFXHandle::Attach(handle, instance);
    return instance != nullptr;
}

bool CClientFXMgr::CreateEffect(ClientFXInstance& instance, const FxData& fx) {
    if (!fx.type || !fx.properties) return false;
    engine::FxObjectCreateRecord record;
    record.effectId = std::uint32_t(instance.id);
    record.instanceFlags = instance.flags;
    record.spare = instance.spare;
    record.position = instance.position;
    record.rotation = instance.rotation;
    record.hasTarget = instance.hasTarget;
    std::memcpy(record.targetValues, instance.targetValues, sizeof record.targetValues);
    record.parent = instance.parent;
    // A linked effect hangs on the object of the effect it names. Only effects already made can be
    // found, so the named one must come earlier in the group; otherwise the instance's parent
    // stays.
    if (fx.linked)
        for (const ClientFXEffectNode& node : instance.effects)
            if (node.effectId == fx.linkedId) {
                record.parent = node.object->object;
                break;
            }
    record.target = instance.target;
    record.camera = camera_;
    if (instance.nodeName[0]) std::memcpy(record.nodeName, instance.nodeName, sizeof record.nodeName);
    record.nodeValue1 = instance.nodeValue1;
    record.nodeValue2 = instance.nodeValue2;
    record.offset = instance.offset;
    const engine::FxReference* type = ClientFXDB_Instance().FindReference(fx.type->name);
    if (!type || !type->create) return false;
    FxBaseObject* object = type->create();
    if (!object) return false;
    // Replaces the instance id set above with an id for this effect alone.
    record.effectId = g_idCounter++;
    // A failed Init may name a substitute group in the record. That group becomes an instance of
    // its own, started at once and put straight into active_, unless the flags forbid replacement.
    // The failed object is still terminated and deleted.
    if (!object->Init(ClientOf(client_), record, fx.properties)) {
        record.replacement[sizeof record.replacement - 1] = 0;
        if (!(record.effectFlags & ClientFXCreateRecord::kNoReplacement) && record.replacement[0]) {
            ClientFXCreateRecord replacement(record.replacement, record.effectFlags, record.position, record.rotation);
            replacement.parent = instance.parent;
            for (int i = 0; i < 3; ++i) replacement.extra[i] = record.targetValues[3 + i];
            CreateFx(replacement, true, false);
        }
        object->Term();
        ClientFXDB_Instance().DeleteFx(object);
        return false;
    }
    // Effects wait hidden and inactive until StepSpan reaches their start time.
    ShowObject(object, false);
    object->state &=
        ~(FxBaseObject::kJustStarted | FxBaseObject::kActive | FxBaseObject::kShuttingDown | FxBaseObject::kSuspended);
    // The front insertion makes the list run in reverse order of creation. The node keeps a
    // pointer into the group's data, so the group must outlive the instance.
    instance.effects.push_front({fx.id, object, &fx});
    return true;
}

// Siblings parented to this effect's object lose that parent before the object goes. The iterator
// is invalid afterwards, so callers take the next one first.
void CClientFXMgr::RemoveEffect(ClientFXInstance& instance, std::list<ClientFXEffectNode>::iterator node) {
    FxBaseObject* object = node->object;
    if (object->object)
        for (ClientFXEffectNode& other : instance.effects)
            if (other.object != object && other.object->parent == object->object)
                other.object->parent = engine::kNullObject;
    instance.effects.erase(node);
    object->Term();
    ClientFXDB_Instance().DeleteFx(object);
}

void CClientFXMgr::RemoveAllEffects(ClientFXInstance& instance) {
    while (!instance.effects.empty()) RemoveEffect(instance, instance.effects.begin());
}

// Gives up everything tied to the instance and returns it to the pool last, after the hook has
// seen it. It does not touch active_ or pending_; a caller that left it there would keep a slot
// that is handed out again.
void CClientFXMgr::ReleaseInstance(ClientFXInstance* instance) {
    if (!instance) return;
    if (instance->handle) ClientFXHandle::Detach(instance->handle);
    RemoveAllEffects(*instance);
    // The object ShutdownInstance spawned for fading effects. It goes after the effects because
    // they have it as their parent.
    if (instance->leaveBehind) {
        if (engine::ILTClient* client = ClientOf(client_)) client->DeleteClientObject(instance->leaveBehind);
        instance->leaveBehind = engine::kNullObject;
    }
    // No table may keep a released instance: the slot is reused by later instances.
    for (auto it = loops_.begin(); it != loops_.end();) it = it->second == instance ? loops_.erase(it) : std::next(it);
    if (releaseHook_) releaseHook_(instance);
    if (ClientFXInstancePool* pool = ClientFXInstancePool_Get()) pool->Release(instance);
}

// Runs a starting effect ahead so that it appears already under way. With an offset of 1.0 and an
// interval of 0.3 it makes three updates of 0.3 and one of the remaining 0.1. An interval below
// 0.001 means one step of the whole offset.
void CClientFXMgr::ApplyStartOffset(FxBaseObject* object, const FxData& fx) {
    float offset = fx.maxStartOffset;
    if (fx.randomizeStartOffset) offset = RandomFloat(0.0f, fx.maxStartOffset);
    // Too small to matter. kJustStarted stays set here, so the effect's first regular update still
    // sees it.
    if (!std::isfinite(offset) || offset < 0.01f) return;
    const float step = fx.startOffsetInterval < 0.001f ? offset : fx.startOffsetInterval;
    // Effect files set both values: a bounded number of interval steps, the rest in one update.
    constexpr int kMaxSteps = 1000;
    float done = 0;
    for (int steps = 0; steps < kMaxSteps && done + step <= offset; ++steps) {
        object->Update(step);
        object->state &= ~FxBaseObject::kJustStarted;
        done += step;
    }
    if (offset - done > 0.01f) {
        object->Update(offset - done);
        object->state &= ~FxBaseObject::kJustStarted;
    }
}

// Takes each effect through the part of the phase from t0 to t1. One call can start, run and shut
// down the same effect, and t marks how far it has got, so each stage updates only what is left.
// With a span of 0 to 1, a start at 0.25 and an end at 0.75, the effect runs for 0.5 and then
// shuts down for 0.25.
void CClientFXMgr::StepSpan(ClientFXInstance& instance, float t0, float t1) {
    for (auto it = instance.effects.begin(); it != instance.effects.end();) {
        FxBaseObject* object = it->object;
        const FxData& fx = *it->data;
        // A reference into the effect object: it is dead once RemoveEffect has run, so those
        // branches go straight to the next effect.
        std::uint32_t& state = object->state;
        if (state & FxBaseObject::kRemove) {
            auto next = std::next(it);
            RemoveEffect(instance, it);
            it = next;
            continue;
        }
        float t = t0;
        // Both ends of the span count, so a start time exactly on a frame boundary is not missed.
        // An effect that spans the phase starts whenever it is found inactive.
        if (!(state & FxBaseObject::kActive) && (fx.spansPhase || (t0 <= fx.startTime && fx.startTime <= t1))) {
            state |= FxBaseObject::kJustStarted | FxBaseObject::kActive;
            state &= ~FxBaseObject::kShuttingDown;
            object->elapsed = 0;
            ShowObject(object, true);
            ApplyStartOffset(object, fx);
            t = fx.startTime;
        }
        // In a loop the start time can come round while the effect is still fading from the last
        // phase. The fade is run up to that moment and the effect restarts without being hidden in
        // between.
        if ((state & FxBaseObject::kActive) && (state & FxBaseObject::kShuttingDown) && instance.looping &&
            !instance.shuttingDown && t <= fx.startTime && fx.startTime <= t1) {
            object->Update(fx.startTime - t);
            state |= FxBaseObject::kJustStarted | FxBaseObject::kActive;
            state &= ~FxBaseObject::kShuttingDown;
            object->elapsed = 0;
            ApplyStartOffset(object, fx);
            t = fx.startTime;
        }
        if ((state & FxBaseObject::kActive) && !(state & FxBaseObject::kShuttingDown)) {
            const bool ending = t <= fx.endTime && fx.endTime <= t1;
            object->Update(ending ? fx.endTime - t : t1 - t);
            state &= ~FxBaseObject::kJustStarted;
            if (ending) {
                // An effect that spans a looping phase carries on over the end instead of shutting
                // down. With a start offset its age wraps within its lifetime, so age 5 with
                // lifetime 2 becomes 1 and the offset is not lost; otherwise it restarts at 0.
                if (fx.spansPhase && instance.looping) {
                    const float lifetime = Lifetime(object);
                    object->elapsed =
                        (fx.maxStartOffset < 0.001f || lifetime <= 0) ? 0 : std::fmod(object->elapsed, lifetime);
                } else {
                    state |= FxBaseObject::kShuttingDown;
                }
                t = fx.endTime;
            } else {
                t = t1;
            }
        }
        if ((state & FxBaseObject::kActive) && (state & FxBaseObject::kShuttingDown)) {
            object->Update(t1 - t);
            // Without smooth shutdown, on the effect or on the instance, the effect ends in this
            // same call; with it, the effect stays until it reports that it has finished.
            if (object->IsFinishedShuttingDown() || !fx.smoothShutDown || !instance.smoothShutdownAllowed) {
                // A loop keeps the effect, hidden and inactive, for its next phase. Otherwise it
                // is removed, and once the last one is gone Update releases the instance.
                if (instance.looping && !instance.shuttingDown) {
                    ShowObject(object, false);
                    state &= ~(FxBaseObject::kJustStarted | FxBaseObject::kActive | FxBaseObject::kShuttingDown);
                } else {
                    auto next = std::next(it);
                    RemoveEffect(instance, it);
                    it = next;
                    continue;
                }
            }
        }
        ++it;
    }
}

// Splits the frame at phase ends so that no start or end time is jumped over. With a phase of 2,
// 1.5 elapsed and a frame of 1, it steps 1.5 to 2, then 0 to 0.5, and stores 0.5.
void CClientFXMgr::Advance(ClientFXInstance& instance, float dt) {
    // One bad frame time would otherwise stay in elapsed for good.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    float t = instance.elapsed + dt;
    float s = instance.elapsed;
    if (instance.phaseLength <= 0) {
        // A group without a phase length advances as one step.
        StepSpan(instance, s, t);
        instance.elapsed = 0;
        return;
    }
    // A frame far longer than the phase steps a few whole phases; the rest of them are skipped.
    constexpr int kMaxWholePhases = 64;
    for (int wraps = 0; t >= instance.phaseLength; ++wraps) {
        StepSpan(instance, s, instance.phaseLength);
        // The first 64 passes take off one phase each; the next one uses the remainder, which is
        // below the phase length and so ends the loop.
        t = wraps < kMaxWholePhases ? t - instance.phaseLength : std::fmod(t, instance.phaseLength);
        s = 0;
    }
    StepSpan(instance, s, t);
    instance.elapsed = t;
}

float CClientFXMgr::DistanceSquaredToCamera(const engine::LTVector& p) const {
    engine::LTVector c;
    if (engine::ILTClient* client = ClientOf(client_)) client->QueryObjectPosition(camera_, &c);
    const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
    return dx * dx + dy * dy + dz * dz;
}

// Does its work only on the change of state, so Cull can call it every frame. Effects that stay
// visible while suspended are not hidden.
void CClientFXMgr::Suspend(ClientFXInstance& instance) {
    if (instance.suspended) return;
    instance.suspended = true;
    for (ClientFXEffectNode& node : instance.effects) {
        node.object->state |= FxBaseObject::kSuspended;
        if (!node.object->IsVisibleWhileSuspended()) ShowObject(node.object, false);
    }
}

void CClientFXMgr::Resume(ClientFXInstance& instance) {
    if (!instance.suspended) return;
    instance.suspended = false;
    for (ClientFXEffectNode& node : instance.effects) {
        node.object->state &= ~FxBaseObject::kSuspended;
        // Effects not yet started, or waiting for their next phase, must stay hidden.
        if (node.object->state & FxBaseObject::kActive) ShowObject(node.object, true);
    }
}

// Decides between Suspend and Resume by a chain of tests in which the first that applies wins:
// parent, pause, exemptions, general distance limit, then the effects' own distances. It also
// refreshes the placement from the parent.
void CClientFXMgr::Cull(ClientFXInstance& instance, const engine::LTVector& cameraPosition) {
    engine::ILTClient* client = ClientOf(client_);
    bool parentVisible = false;
    if (instance.parent && g_pLTCommon) {
        std::uint32_t flags = 0;
        g_pLTCommon->QueryObjectFlags(instance.parent, 2, &flags);
        if (flags & 0x80000000u) g_pLTCommon->ChangeObjectFlags(instance.parent, 2, 0, 0x200);
        flags = 0;
        // Read again because the change above may have cleared the 0x200 bit, which decides
        // whether the parent counts as visible.
        g_pLTCommon->QueryObjectFlags(instance.parent, 2, &flags);
        parentVisible = (flags & 0x200) != 0;
        if (parentVisible)
            instance.started = 1;
        else if (!(instance.flags & ClientFXCreateRecord::kKeepStarted))
            instance.started = 0;
    }
    // Applies to loops only; a one-shot effect runs on even when its parent is not visible. With
    // kKeepStarted a loop that has once started also passes this test.
    if (!parentVisible && !instance.started && instance.looping) {
        Suspend(instance);
        return;
    }
    if (instance.parent && client) {
        client->QueryObjectPosition(instance.parent, &instance.position);
        client->QueryObjectRotation(instance.parent, &instance.rotation);
    }
    // Tested after the placement is refreshed, so a paused instance still follows its parent.
    if (g_pauseValue > 0) {
        Suspend(instance);
        return;
    }
    // These are never culled by distance; for a camera-relative instance the position is an
    // offset, not a place in the world.
    if (instance.inPicture || instance.effects.empty() || instance.cameraRelative) {
        Resume(instance);
        return;
    }
    const float dx = instance.position.x - cameraPosition.x, dy = instance.position.y - cameraPosition.y,
                dz = instance.position.z - cameraPosition.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 <= maxDistanceSquared_) {
        Resume(instance);
        return;
    }
    // Beyond the general limit the first effect with a rule of its own decides for the whole
    // instance. With a visible distance of 8000 and the camera 7000 away, 49000000 is below
    // 64000000, so it resumes although the 6000 limit is passed.
    for (const ClientFXEffectNode& node : instance.effects) {
        const FxData& fx = *node.data;
        if (!fx.disableAtDist) {
            d2 < kFarDistanceSquared ? Resume(instance) : Suspend(instance);
            return;
        }
        if (fx.visibleDistance != 0) {
            d2 < fx.visibleDistance* fx.visibleDistance ? Resume(instance) : Suspend(instance);
            return;
        }
    }
    // Every effect may be switched off by distance and none sets a distance of its own.
    Suspend(instance);
}

// Culls, then either advances the instance or gives its effects their suspended update. It may
// leave the effect list empty, and the caller must then release the instance.
void CClientFXMgr::UpdateInstance(ClientFXInstance& instance, const engine::LTVector& cameraPosition, float dt) {
    Cull(instance, cameraPosition);
    if (instance.suspended) {
        std::uint32_t flags = 0;
        if (instance.parent && g_pLTCommon) g_pLTCommon->QueryObjectFlags(instance.parent, 2, &flags);
        if (instance.parent && (flags & 0x400)) {
            if (!(instance.flags & ClientFXCreateRecord::kKeepStarted)) ShutdownInstance(&instance, false);
            return;
        }
        // The instance's phase time stands still while suspended; the effects are only told how
        // much time went by.
        for (ClientFXEffectNode& node : instance.effects) node.object->SuspendedUpdate(dt);
        return;
    }
    if (instance.parent) {
        engine::ILTClient* client = ClientOf(client_);
        const bool shown = client && client->IsObjectShown(instance.parent);
        for (ClientFXEffectNode& node : instance.effects) {
            if (!(node.object->state & FxBaseObject::kActive)) break;
            ShowObject(node.object, shown);
        }
    }
    Advance(instance, dt);
}

bool CClientFXMgr::Update(bool appFocus) {
    if (!camera_) return false;
    engine::ILTClient* client = ClientOf(client_);
    const float dt = client ? client->GetFrameDuration() : 0.0f;
    // Done before the switches below, so new instances reach active_ even while updating is turned
    // off.
    active_.splice(active_.end(), pending_);
    float value = 0;
    // Only a variable that exists and is 0 stops the update; a missing one counts as on.
    if (ConsoleValue(client, "UpdateClientFX", value) && value == 0) return true;
    if (ConsoleValue(client, "PauseFx", value)) g_pauseValue = std::int32_t(value);
    if (disabled_) return true;
    RegisterCallback();
    engine::LTVector cameraPosition;
    if (client) client->QueryObjectPosition(camera_, &cameraPosition);
    ClientFXDB_Instance().SetAppFocus(appFocus);
    if (client) client->BeginEffectsUpdate();
    // A replacement made during the pass is appended to active_; list iterators survive that, and
    // the loop reaches it in the same pass.
    for (auto it = active_.begin(); it != active_.end();) {
        ClientFXInstance* instance = *it;
        // Instances collected for a picture do not advance here; UpdateObjectFX steps them with
        // the picture's camera.
        if (instance->inPicture) {
            ++it;
            continue;
        }
        UpdateInstance(*instance, cameraPosition, dt);
        if (instance->effects.empty()) {
            // Off the list first, because the pool may hand the released slot out again.
            it = active_.erase(it);
            ReleaseInstance(instance);
        } else {
            ++it;
        }
    }
    return true;
}

bool CClientFXMgr::Render(bool appFocus) {
    if (!camera_) return false;
    float value = 0;
    if (ConsoleValue(ClientOf(client_), "RenderClientFX", value) && value == 0) return true;
    RegisterCallback();
    ClientFXDB_Instance().SetAppFocus(appFocus);
    for (ClientFXInstance* instance : active_) {
        if (instance->inPicture || instance->suspended) continue;
        for (ClientFXEffectNode& node : instance->effects) {
            node.object->camera = camera_;
            node.object->Render();
        }
    }
    return true;
}

// Ends an instance in one of two ways. With leaveBehind, and when smooth shutdown is allowed, its
// effects move to a newly spawned object and fade out there. Otherwise, or when the spawn fails,
// they are all removed at once. The instance itself is released later, by Update.
void CClientFXMgr::ShutdownInstance(ClientFXInstance* instance, bool leaveBehind) {
    RegisterCallback();
    if (!instance || !IsActive(instance)) return;
    instance->shuttingDown = true;
    engine::ILTClient* client = ClientOf(client_);
    if (leaveBehind && instance->smoothShutdownAllowed && client) {
        engine::ObjectCreateRecord record;
        record.Clear();
        record.objectType = 0;
        record.flags = 0;
        record.position = instance->position;
        record.rotation = instance->rotation;
        // The parent's present placement is preferred, since the instance's own dates from its
        // last refresh.
        if (instance->parent) {
            client->QueryObjectPosition(instance->parent, &record.position);
            client->QueryObjectRotation(instance->parent, &record.rotation);
        }
        const engine::HOBJECT object = client->SpawnClientObject(record);
        if (object) {
            // This is the bit Cull reads as "parent visible". Without it Cull would suspend a
            // looping instance, and its fade would never finish.
            if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(object, 2, 0x200, 0x200);
            instance->leaveBehind = object;
            instance->parent = object;
            // Only active effects with smooth shutdown and some fade left stay. The state bit is
            // set before the question because the effect is asked about a shutdown that must
            // already have begun.
            for (auto it = instance->effects.begin(); it != instance->effects.end();) {
                FxBaseObject* effect = it->object;
                bool stays = false;
                if (effect->state & FxBaseObject::kActive) {
                    effect->state |= FxBaseObject::kShuttingDown;
                    effect->parent = object;
                    stays = !effect->IsFinishedShuttingDown() && it->data->smoothShutDown;
                }
                if (stays) {
                    ++it;
                } else {
                    auto next = std::next(it);
                    RemoveEffect(*instance, it);
                    it = next;
                }
            }
            return;
        }
    }
    instance->leaveBehind = engine::kNullObject;
    instance->parent = engine::kNullObject;
    RemoveAllEffects(*instance);
}

void CClientFXMgr::StopFxByName(const char* name, engine::HOBJECT object, const char*, bool leaveBehind) {
    if (!name) return;
    // Walks a copy of the list, so changes to the real one during a shutdown cannot disturb the
    // loop. The group name must match in case, unlike the loop names.
    auto stop = [&](std::list<ClientFXInstance*> list) {
        for (ClientFXInstance* instance : list)
            if (instance->parent == object && instance->group && std::strcmp(instance->group->name, name) == 0)
                ShutdownInstance(instance, leaveBehind);
    };
    stop(active_);
    stop(pending_);
}

// Several instances may share a key, one for each object that carries the loop, so the parent
// picks among them; the first match is returned.
ClientFXInstance* CClientFXMgr::FindLoopFx(const char* name, engine::HOBJECT object, const char* suffix) const {
    const auto range = loops_.equal_range(LoopKey(name, suffix));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second->parent == object) return it->second;
    return nullptr;
}

void CClientFXMgr::AddLoopFx(ClientFXInstance* instance, const char* name, const char* suffix) {
    if (instance) loops_.emplace(LoopKey(name, suffix), instance);
}

void CClientFXMgr::StopLoopFx(const char* name, engine::HOBJECT object, const char* suffix, bool leaveBehind) {
    const std::string key = LoopKey(name, suffix);
    for (auto it = loops_.lower_bound(key); it != loops_.end() && it->first == key;) {
        ClientFXInstance* instance = it->second;
        if (instance->parent != object) {
            ++it;
            continue;
        }
        if (instance->inPicture) leaveBehind = false;
        // The entry leaves the table before the shutdown, so FindLoopFx no longer returns a loop
        // that is fading out, and a new one can be registered under the same name.
        it = loops_.erase(it);
        ShutdownInstance(instance, leaveBehind);
    }
}

void CClientFXMgr::StopLoopInstance(ClientFXInstance* instance, bool leaveBehind) {
    ShutdownInstance(instance, leaveBehind);
    // The key is not known here, so the whole table is searched for the instance.
    for (auto it = loops_.begin(); it != loops_.end();) it = it->second == instance ? loops_.erase(it) : std::next(it);
}

// Nothing is left behind, because the object carrying the effects is going away. Loops also lose
// their table entry, so that no lookup by this object finds them later.
bool CClientFXMgr::OnObjectRemoved(engine::HOBJECT object) {
    if (!object) return false;
    auto stop = [&](std::list<ClientFXInstance*> list) {
        for (ClientFXInstance* instance : list) {
            if (instance->parent != object) continue;
            if (instance->looping)
                StopLoopInstance(instance, false);
            else
                ShutdownInstance(instance, false);
        }
    };
    stop(active_);
    stop(pending_);
    return false;
}

void CClientFXMgr::StopAll() {
    std::list<ClientFXInstance*> list;
    // Emptied before the effects are torn down, so code run by their removal finds no
    // half-dismantled instance in active_.
    list.swap(active_);
    for (ClientFXInstance* instance : list) {
        RemoveAllEffects(*instance);
        // Asks the pool first, since an instance already given back must not be released a second
        // time.
        if (ClientFXInstancePool_Get() && ClientFXInstancePool_Get()->IsLive(instance)) ReleaseInstance(instance);
    }
}

void CClientFXMgr::StopAllAndClearLoops() {
    StopAll();
    loops_.clear();
}

// Unlike StopAll it also releases the instances still waiting in pending_, so nothing created
// earlier starts at the next Update.
void CClientFXMgr::StopEverything() {
    StopAll();
    std::list<ClientFXInstance*> list;
    list.swap(pending_);
    for (ClientFXInstance* instance : list) ReleaseInstance(instance);
    loops_.clear();
}

void CClientFXMgr::SetInstanceFxPositions(ClientFXInstance* instance, const engine::LTVector& position,
                                          const engine::LTVector& alternative) {
    if (!instance) return;
    for (ClientFXEffectNode& node : instance->effects) {
        // Stays 0 unless the instance is camera-relative, so only such effects can get the
        // alternative position, and then only when their object has the 0x40 bit.
        std::uint32_t flags = 0;
        if (instance->cameraRelative && node.object->object && g_pLTCommon)
            g_pLTCommon->QueryObjectFlags(node.object->object, 0, &flags);
        node.object->position = (flags & 0x40) ? alternative : position;
    }
}

// The object itself is always first, which CollectObjectFX relies on. At most 20 attachments are
// taken, and the count is capped to the array in case more are reported.
std::vector<engine::HOBJECT> CClientFXMgr::WithAttachments(engine::HOBJECT object) const {
    std::vector<engine::HOBJECT> objects{object};
    engine::HOBJECT attached[20] = {};
    std::uint32_t count = 0;
    if (g_pLTCommon && g_pLTCommon->QueryAttachedObjects(object, attached, 20, &count) == engine::LT_OK)
        objects.insert(objects.end(), attached, attached + std::min<std::uint32_t>(count, 20));
    return objects;
}

bool CClientFXMgr::IsParentOrAttachment(engine::HOBJECT parent, const std::vector<engine::HOBJECT>& objects) const {
    return parent && std::find(objects.begin(), objects.end(), parent) != objects.end();
}

// Steps only the instances carried by the object or its attachments, with the given camera in
// place of camera_. It does not look at inPicture, so it serves the instances that Update passes
// over.
void CClientFXMgr::UpdateObjectFX(engine::HOBJECT object, engine::HOBJECT camera) {
    if (!object || !camera) return;
    const std::vector<engine::HOBJECT> objects = WithAttachments(object);
    engine::LTVector cameraPosition;
    engine::ILTClient* client = ClientOf(client_);
    if (client) client->QueryObjectPosition(camera, &cameraPosition);
    const float dt = client ? client->GetFrameDuration() : 0.0f;
    for (auto it = active_.begin(); it != active_.end();) {
        ClientFXInstance* instance = *it;
        if (!IsParentOrAttachment(instance->parent, objects)) {
            ++it;
            continue;
        }
        for (ClientFXEffectNode& node : instance->effects) node.object->camera = camera;
        UpdateInstance(*instance, cameraPosition, dt);
        if (instance->effects.empty()) {
            it = active_.erase(it);
            ReleaseInstance(instance);
        } else {
            ++it;
        }
    }
}

bool CClientFXMgr::CollectObjectFX(engine::HOBJECT object, engine::HOBJECT camera,
                                   std::vector<engine::HOBJECT>& objects, std::vector<ClientFXInstance*>* instances) {
    if (!object || !camera) return false;
    RegisterCallback();
    const std::vector<engine::HOBJECT> family = WithAttachments(object);
    for (ClientFXInstance* instance : active_) {
        if (!IsParentOrAttachment(instance->parent, family)) continue;
        // From here on Update and Render skip the instance and Cull no longer suspends it by
        // distance; the mark is not taken back in this function.
        instance->inPicture = true;
        if (instances) instances->push_back(instance);
        for (const ClientFXEffectNode& node : instance->effects)
            if (node.object->object && !(node.object->state & FxBaseObject::kShuttingDown))
                objects.push_back(node.object->object);
    }
    // Adds the attachments but not the object itself, which is the first entry.
    objects.insert(objects.end(), family.begin() + 1, family.end());
    // Sorting brings equal entries together so that unique can drop them. It covers the whole
    // vector, so entries the caller had put in are reordered too.
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    if (instances) {
        std::sort(instances->begin(), instances->end());
        instances->erase(std::unique(instances->begin(), instances->end()), instances->end());
    }
    return true;
}

// Draws one instance with the given camera, which Render does not do for instances in a picture.
// The effects keep that camera until something sets another.
void ClientFXGroupSetCamera(ClientFXInstance* instance, engine::HOBJECT camera) {
    if (!instance || instance->suspended) return;
    for (ClientFXEffectNode& node : instance->effects) {
        node.object->camera = camera;
        node.object->Render();
    }
}
