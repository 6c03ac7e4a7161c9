/*
 * Creates special effects from server messages, runs them each update and hands them back to
 * per-class pools. A message's type picks the record or reader path, CreateSFX allocates and
 * initialises the effect, and the slot list of that type then holds it until it is removed. Update
 * drives the lists by engine time, while object removal and model keys reach effects through their
 * server object. Water options go to the pooled water effects and to the server; damage numbers
 * bypass the lists and become client effects, one per character.
 */
#include "scene/SFXMgr.h"

#include <cstring>
#include <string>
#include <utility>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "platform/Format.h"
#include "scene/CClientFXMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/SFXCreateStruct.h"
#include "scene/sfx/FootstepFX.h"
#include "scene/sfx/ObjectAlphaFX.h"
#include "scene/sfx/SFXPool.h"
#include "scene/sfx/SmokeEmitterFX.h"
#include "scene/sfx/SnowFX.h"
#include "scene/sfx/SprinklesFX.h"
#include "scene/sfx/VolumeEffectFX.h"
#include "scene/sfx/SwitchListFX.h"
#include "scene/sfx/WaterSurfaceCreateStruct.h"
#include "scene/sfx/WaterSurfaceFX.h"
#include "shell/EngineInterfaces.h"

namespace {

// The most recently constructed manager; this pointer does not own it.
SFXMgr* g_sfxMgr = nullptr;

// List capacities by type id (values above 500 are cut to 500 by the list).
constexpr std::uint32_t kCapacities[SFXMgr::kTypeCount] = {
    10,  50,  1,  50,  50,  50,  1,   50,  50,  50,  50,  100, 200, 1,  20,  200, 100, 50, 50, 50,
    100, 100, 50, 200, 200, 20,  1000, 100, 50, 10,  100, 50,  20,  100, 100, 100, 100, 200, 200, 100,
    100, 50,  10, 10,  10,  1,   500, 1,   50, 20,  5,   50,  1,   50, 50,  50,  20,  512, 3,  0};

// Set once static objects start ending: from then on the manager's end purges the pools itself.
bool g_moduleExiting = false;

struct PoolPurgeAtExit {
    ~PoolPurgeAtExit() {
        g_moduleExiting = true;
        // With a manager still alive the purge is left to its destructor, which must first clear
        // lists that refer to pooled effects.
        if (!g_sfxMgr) SFXMgr::PurgePools();
    }
} g_poolPurgeAtExit;

template <class T>
T* AllocateFrom() {
    return SFXPool<T>::Instance().Allocate();
}

// The cast is unchecked, so T must be the effect's real class. An effect the pool does not take
// back is deleted.
template <class T>
void FreeTo(SpecialFXBase* effect) {
    if (!SFXPool<T>::Instance().Free(static_cast<T*>(effect), true)) delete effect;
}

} // namespace

SFXMgr* SFXMgr::Instance() {
    return g_sfxMgr;
}

bool SFXMgr::HasShaderLevels() const {
    return EffectShaderMgr::VertexShaderLevel() >= 101 && EffectShaderMgr::PixelShaderLevel() >= 200;
}

SFXMgr::SFXMgr(engine::ILTClient* client) : client_(client) {
    // The type id is the index: type 24, for example, asks for 200 slots.
    for (std::uint32_t type = 0; type < kTypeCount; ++type) lists_[type].Init(kCapacities[type]);
    // Without the shader levels both water settings start at 0, and SetWaterOptions then leaves
    // them there.
    const bool capable = HasShaderLevels();
    showWater_ = capable ? 1 : 0;
    waterReflection_ = capable ? 1 : 0;
    g_sfxMgr = this;
}

SFXMgr::~SFXMgr() {
    // Cleared only when it still points here, so a newer manager stays registered. Instance() no
    // longer returns this manager while the lists are being cleared.
    if (g_sfxMgr == this) g_sfxMgr = nullptr;
    for (auto& list : lists_) list.Clear();
    if (g_moduleExiting) PurgePools();
}

// The pools match the classes allocated in CreateSFX and freed in DeleteSFX; a new pooled class
// needs an entry in all three places.
void SFXMgr::PurgePools() {
    SFXPool<WaterSurfaceFX>::Instance().Purge();
    SFXPool<ObjectAlphaFX>::Instance().Purge();
    SFXPool<FootstepFX>::Instance().Purge();
    SFXPool<SwitchListFX>::Instance().Purge();
    SFXPool<SprinklesFX>::Instance().Purge();
    SFXPool<SmokeEmitterFX>::Instance().Purge();
    SFXPool<SnowFX>::Instance().Purge();
    SFXPool<VolumeEffectFX>::Instance().Purge();
}

// Takes the 8-bit type off the message, then decodes a record or passes the reader on. A null
// result does not always mean failure, since type 59 is handled without creating an effect.
SpecialFXBase* SFXMgr::CreateFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return nullptr;
    const std::uint32_t type = message->TakeBits(8);
    switch (type) {
    case 1: {
        if (!HasShaderLevels()) return nullptr;
        WaterSurfaceCreateStruct cs;
        cs.Read(message);
        // Set after Read because the server object is not part of the message.
        cs.hServerObj = object;
        return CreateSFX(type, &cs, nullptr, object);
    }
    case 11: {
        ObjectAlphaCreateStruct cs;
        cs.Read(message);
        cs.hServerObj = object;
        return CreateSFX(type, &cs, nullptr, object);
    }
    // These types have no record: the effect reads its own fields from the reader, which now
    // stands just after the type.
    case 24:
    case 29:
    case 35:
    case 53:
        return CreateSFX(type, nullptr, message, object);
    case 48: {
        SnowCreateStruct cs;
        cs.Read(message);
        cs.hServerObj = object;
        return CreateSFX(type, &cs, nullptr, object);
    }
    case 54: {
        VolumeEffectCreateStruct cs;
        cs.Read(message);
        cs.hServerObj = object;
        return CreateSFX(type, &cs, nullptr, object);
    }
    case 59:
        ShowDamageNumber(object, message);
        return nullptr;
    default:
        return nullptr;
    }
}

// Runs allocation, initialisation, object creation and list entry in that order. The record wins
// when both cs and message are given; with neither, the new effect is released and null returned.
SpecialFXBase* SFXMgr::CreateSFX(std::uint32_t type, SFXCreateStruct* cs, engine::MessageReader* message,
                                 engine::HOBJECT object) {
    SpecialFXBase* effect = nullptr;
    switch (type) {
    case 1: effect = AllocateFrom<WaterSurfaceFX>(); break;
    case 11: effect = AllocateFrom<ObjectAlphaFX>(); break;
    case 24: effect = AllocateFrom<FootstepFX>(); break;
    case 53: effect = AllocateFrom<SwitchListFX>(); break;
    case 29: effect = AllocateFrom<SprinklesFX>(); break;
    case 35: effect = AllocateFrom<SmokeEmitterFX>(); break;
    case 48: effect = AllocateFrom<SnowFX>(); break;
    case 54: effect = AllocateFrom<VolumeEffectFX>(); break;
    default: break;
    }
    if (!effect) {
        // The texture name decoded for a snow or volume effect belongs to the effect; with no effect to
        // take it, it goes back to the engine here.
        engine::HSTRING texture = 0;
        // The swap leaves 0 in the record, so it no longer refers to the string released below.
        if (auto* snow = dynamic_cast<SnowCreateStruct*>(cs)) std::swap(texture, snow->hTexture);
        else if (auto* volume = dynamic_cast<VolumeEffectCreateStruct*>(cs)) std::swap(texture, volume->hTexture);
        if (texture && client_) client_->ReleaseEngineString(texture);
        return nullptr;
    }
    // Type 24 carries its object in the message, replacing the argument. It must be taken before
    // InitFromMessage reads the fields that follow.
    if (type == 24 && message) object = message->TakeObject();

    bool ok;
    if (cs) ok = effect->InitFromStruct(cs);
    else if (message) ok = effect->InitFromMessage(object, message);
    else ok = false;
    // Each step runs only if the one before succeeded, so an effect enters its list last, fully
    // set up.
    ok = ok && effect->CreateObject(client_);
    ok = ok && lists_[type].Add(effect);
    if (!ok) {
        // Also reached when the list refuses the effect, so no effect is left without an owner.
        DeleteSFX(effect);
        return nullptr;
    }
    return effect;
}

void SFXMgr::DeleteSFX(SpecialFXBase* effect) {
    if (!effect) return;
    // The id selects the class for FreeTo's cast, so GetSFXID must agree with the type that
    // CreateSFX allocated.
    switch (effect->GetSFXID()) {
    case 1: FreeTo<WaterSurfaceFX>(effect); break;
    case 11: FreeTo<ObjectAlphaFX>(effect); break;
    case 24: FreeTo<FootstepFX>(effect); break;
    case 53: FreeTo<SwitchListFX>(effect); break;
    case 29: FreeTo<SprinklesFX>(effect); break;
    case 35: FreeTo<SmokeEmitterFX>(effect); break;
    case 48: FreeTo<SnowFX>(effect); break;
    case 54: FreeTo<VolumeEffectFX>(effect); break;
    default: delete effect; break;
    }
}

void SFXMgr::Update() {
    if (!client_) return;
    const float now = client_->GetEngineTime();
    for (auto& list : lists_) {
        for (std::uint32_t slot = 0; slot < list.Capacity(); ++slot) {
            SpecialFXBase* effect = list.At(slot);
            // Slots may be empty, and an effect that is not yet due keeps its place untouched.
            if (!effect || effect->GetNextUpdateTime() > now) continue;
            // The next time counts from now, not from the missed due time, so late frames are not
            // made up: at 10.0 with a delta of 0.5 the next run is at 10.5 or later. A false
            // result from Update ends the effect.
            if (effect->Update()) effect->SetNextUpdateTime(now + effect->GetUpdateDelta());
            else list.Remove(effect);
        }
    }
}

// Only marks the matching effects, in the lists of all types; nothing is taken out of a list here.
void SFXMgr::OnObjectRemoved(engine::HOBJECT object) {
    for (auto& list : lists_)
        for (std::uint32_t slot = 0; slot < list.Capacity(); ++slot)
            if (SpecialFXBase* effect = list.At(slot); effect && effect->GetServerObj() == object)
                effect->WantRemove(true);
}

void SFXMgr::RemoveAll() {
    for (auto& list : lists_) list.Empty();
}

// With several matches the one in the lowest slot is returned.
SpecialFXBase* SFXMgr::FindSFX(std::uint32_t type, engine::HOBJECT serverObject) {
    EffectSlotList* list = GetList(type);
    if (!list) return nullptr;
    for (std::uint32_t slot = 0; slot < list->Capacity(); ++slot)
        if (SpecialFXBase* effect = list->At(slot); effect && effect->GetServerObj() == serverObject) return effect;
    return nullptr;
}

// Null for a type outside the table, which FindSFX relies on for its bounds check.
EffectSlotList* SFXMgr::GetList(std::uint32_t type) {
    return type < kTypeCount ? &lists_[type] : nullptr;
}

void SFXMgr::OnModelKey(engine::HOBJECT object, const ModelKeyArgs* args) {
    // Model keys go to the type 24 list alone; effects of other types do not get them.
    EffectSlotList& list = lists_[24];
    for (std::uint32_t slot = 0; slot < list.Capacity(); ++slot)
        if (SpecialFXBase* effect = list.At(slot); effect && effect->GetServerObj() == object)
            effect->OnModelKey(object, args);
}

// Wraps one key as an argument list; a null key becomes an empty list. The array lives on this
// stack frame, so the arguments are valid only during the call.
void SFXMgr::OnModelKey(engine::HOBJECT object, const char* key) {
    const char* argv[1] = {key};
    ModelKeyArgs args;
    args.argc = key ? 1 : 0;
    args.argv = key ? argv : nullptr;
    OnModelKey(object, &args);
}

void SFXMgr::SetWaterOptions(bool showWater, bool useReflection) {
    const bool capable = HasShaderLevels();
    if (capable) {
        showWater_ = showWater ? 1 : 0;
        waterReflection_ = useReflection ? 1 : 0;
        // Goes through the pool rather than the type 1 list.
        SFXPool<WaterSurfaceFX>::Instance().ForEach(
            [&](WaterSurfaceFX* water) { water->ApplyWaterOptions(showWater, useReflection); });
    }
    // The server is told even when the shader levels are missing and nothing changed locally.
    if (!g_pLTCommon || !client_) return;
    engine::MessageWriter* writer = nullptr;
    if (g_pLTCommon->NewMessageWriter(&writer) != engine::LT_OK || !writer) return;
    writer->PutBits(24, 32);
    // The value is inverted: 0 means water is shown, 1 that it is not. Without the shader levels
    // it is 1 whatever was asked for.
    writer->PutBits(capable ? (showWater ? 0u : 1u) : 1u, 32);
    engine::MessageReader* reader = writer->ToReader();
    client_->SendMessageToServer(reader, 0);
    if (reader) reader->Release();
    writer->Release();
}

void SFXMgr::RestoreWaterReflections() {
    SFXPool<WaterSurfaceFX>::Instance().ForEach([](WaterSurfaceFX* water) { water->RestoreReflection(); });
}

// Reads a position, a value and a kind, then creates one client effect per character of the value.
// The kind picks the name prefix: kind 1 with value 25 gives the effects "102" and "105".
void SFXMgr::ShowDamageNumber(engine::HOBJECT object, engine::MessageReader* message) {
    (void)object;
    if (!message) return;
    const engine::LTVector position = SFXCreateStruct::TakeVector(*message);
    const std::int32_t value = static_cast<std::int32_t>(message->TakeBits(32));
    const std::int32_t kind = static_cast<std::int32_t>(message->TakeBits(32));
    // Checked after the three reads, so a message that is too short shows nothing.
    if (message->Overrun()) return;
    static const char* const kPrefixes[11] = {"00", "10", "20", "30", "00", "00", "60", "70", "80", "90", "30"};
    const std::string text = platform::FormatNarrow(kind == 10 ? "E%d" : "%d", value);
    // A kind outside 0 to 10 uses the prefix of kind 0.
    const char* prefix = kPrefixes[(kind >= 0 && kind <= 10) ? kind : 0];
    if (!g_pClientFXMgr) return;
    // Starts at minus half of 35 units per character, so "125" gets the offsets -52.5, -17.5 and
    // 17.5.
    float offset = -17.5f * static_cast<float>(text.size());
    for (const char c : text) {
        const std::string name = std::string(prefix) + c;
        engine::ClientFXCreateRecord record(name.c_str(), 0, position, engine::LTRotation());
        record.offset = offset;
        g_pClientFXMgr->CreateFx(record, true);
        // The leading E of kind 10 takes four times the normal step: "E50" is placed at -52.5,
        // 87.5 and 122.5.
        offset += (c == 'E') ? 140.0f : 35.0f;
    }
}
