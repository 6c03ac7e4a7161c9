/*
 * Turns the foot keys of the local player's model into a sound and a footprint. OnModelKey records
 * the foot in foot_ and calls Step, which gets a surface number from SurfaceUnder and looks up its
 * attributes in CSurfaceAttributeMgr. Sound and footprint are independent: an empty name skips
 * just its own part. CreateObject has to succeed first, since it stores the client.
 */
#include "scene/sfx/FootstepFX.h"

#include <string>
#include <strings.h>

#include "engine/ClientFX.h"
#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "engine/ILTCommon.h"
#include "engine/ILTPhysics.h"
#include "platform/Format.h"
#include "scene/CClientFXMgr.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/CSurfaceAttributeMgr.h"
#include "scene/WorldObjectTests.h"
#include "services/system/RandomNumbers.h"
#include "shell/ConsoleVariable.h"
#include "shell/EngineInterfaces.h"

namespace {

ConsoleVariable& ModelKeyVariable() {
    static ConsoleVariable variable;
    return variable;
}
// The client the variable was registered with (a new engine registers it again).
engine::ILTClient* g_modelKeyClient = nullptr;

// False for the local player's own object, so the downward ray is not stopped by the body it
// starts in.
bool SkipLocalPlayer(engine::HOBJECT object) {
    return !g_pLTClient || object != g_pLTClient->GetLocalPlayerObject();
}

} // namespace

FootstepFX::~FootstepFX() = default;

bool FootstepFX::CreateObject(engine::ILTClient* client) {
    if (m_hServerObject == engine::kNullObject || !client) return false;
    m_pClientDE = client;
    client->QueryObjectPosition(m_hServerObject, &m_vLastPos);
    // Comparing the client pointer registers the variable once per client, however many footstep
    // effects are created with it.
    if (g_modelKeyClient != client) {
        ModelKeyVariable().Init(client, "ModelKey", nullptr, 0.0f);
        g_modelKeyClient = client;
    }
    if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(m_hServerObject, 3, 2, 2);
    return true;
}

void FootstepFX::OnModelKey(engine::HOBJECT object, const ModelKeyArgs* args) {
    if (object == engine::kNullObject || !args || !args->argv || args->argc < 1 || !args->argv[0]) return;
    // Keys of other characters' models end here, so they neither change foot_ nor make a step.
    if (!IsLocalPlayerObject(object)) return;
    const char* key = args->argv[0];
    if (!*key) return;
    if (ModelKeyVariable().GetFloat(0.0f) > 0.0f && m_pClientDE)
        m_pClientDE->DebugPrint(platform::FormatNarrow("%s ModelKey: '%s'", "Player", key).c_str());
    // The foot is set before Step, which reads it to choose between left and right. The comparison
    // ignores case, and other keys leave foot_ as it was.
    if (strcasecmp(key, "foot_key1") == 0) {
        foot_ = 1;
        Step(object);
    } else if (strcasecmp(key, "foot_key2") == 0) {
        foot_ = 0;
        Step(object);
    }
}

// Casts a ray downwards and returns a surface number, or 0 when nothing usable is hit. The flags
// of a non-solid object are asked first, then the polygon that was hit.
std::uint32_t FootstepFX::SurfaceUnder(engine::HOBJECT stepper, const engine::LTVector& position) {
    if (!g_pLTClient) return 0;
    std::uint32_t stepperType = 0;
    if (g_pLTCommon) g_pLTCommon->QueryObjectType(stepper, &stepperType);
    engine::RayQuery query;
    query.from = position;
    // A position at height 100 is traced down to height 40.
    query.to = {position.x, position.y - 60.0f, position.z};
    query.flags = 7;
    query.objectFilterFn = &SkipLocalPlayer;
    engine::RayHit hit;
    if (!g_pLTClient->TraceRay(query, &hit)) return 0;
    const bool solid = g_pLTPhysics && g_pLTPhysics->TestObject(hit.object, 0) == engine::kPhysicsSolid;
    // A hit on something not solid counts only when the stepping object is of type 2.
    if (!solid && stepperType != 2) return 0;
    std::uint32_t surface = 0;
    if (!solid && g_pLTCommon) {
        std::uint32_t flags = 0;
        // The surface number sits in the top byte of the flag word: 0x05000000 gives 5.
        if (g_pLTCommon->QueryObjectFlags(hit.object, 2, &flags) == engine::LT_OK) surface = flags >> 24;
    }
    // The polygon is asked only while no surface is known, which covers solid hits and non-solid
    // objects whose top byte is 0. Two indices of -1 mean there is no polygon to ask.
    if (surface == 0 && (hit.polygon[0] != -1 || hit.polygon[1] != -1) && g_pLTCommon) {
        std::uint32_t polySurface = 0;
        if (g_pLTCommon->QueryPolySurface(hit.polygon[0], hit.polygon[1], &polySurface) == engine::LT_OK)
            surface = polySurface;
    }
    return surface;
}

void FootstepFX::Step(engine::HOBJECT object) {
    if (!g_pLTClient) return;
    engine::LTVector position;
    g_pLTClient->QueryObjectPosition(object, &position);
    const std::uint32_t surfaceType = SurfaceUnder(object, position);
    if (m_hServerObject == engine::kNullObject) return;
    CSurfaceAttributeMgr* surfaces = CSurfaceAttributeMgr::Instance();
    const SurfaceType* surface = surfaces ? surfaces->GetSurface(static_cast<int>(surfaceType)) : nullptr;
    // Number 0 is looked up like any other; the step is dropped only when no attributes are found
    // for it.
    if (!surface) return;

    const bool left = foot_ == 1;
    // The random index varies the sound among the entries of the chosen foot.
    const int pick = RandomInt(0, 1);
    const std::string& sound = left ? surface->ltFootSnd[pick] : surface->rtFootSnd[pick];
    if (!sound.empty()) {
        if (CClientSoundPlayMgr* player = CClientSoundPlayMgr::Instance()) {
            float classVolume = 1.0f;
            // Falls back to full volume when there is no sound manager or the query fails,
            // whatever the call left in the variable.
            if (!g_pLTClientSoundMgr || g_pLTClientSoundMgr->GetClassVolume(0, &classVolume) != engine::LT_OK)
                classVolume = 1.0f;
            // A class volume of 0.5 becomes 50.
            const auto volume = static_cast<std::uint8_t>(static_cast<int>(classVolume * 100.0f));
            player->PlaySoundAttribute(position, sound.c_str(), 1000.0f, 6, 0x800, volume, 1.0f, -1.0f, 0);
        }
    }
    const std::string& footprint = left ? surface->ltFootFx : surface->rtFootFx;
    if (!footprint.empty() && g_pClientFXMgr) {
        engine::ClientFXCreateRecord record(footprint.c_str(), 0, position, engine::LTRotation());
        g_pClientFXMgr->CreateFx(record, true);
    }
}
