/*
 * Turns a create record into a smoke effect and keeps a sound in step with the server object's
 * switch bit. Initialisation, from a message or a struct, ends in a copy of the record in cs_.
 * CreateObject then reads the object's pose and derives the smoke's velocities and lifetimes from
 * that copy, so it has to run after initialisation. Each Update deals with the sound first and
 * then hands the frame to the smoke, whose result decides whether the emitter goes on.
 */
#include "scene/sfx/SmokeEmitterFX.h"

#include "engine/ILTClient.h"
#include "engine/ILTClientSoundMgr.h"
#include "engine/ILTCommon.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/sfx/SmokeFXCreateStruct.h"
#include "shell/EngineInterfaces.h"

SmokeEmitterFX::~SmokeEmitterFX() {
    StopSound();
    engine::ILTClient* client = m_pClientDE ? m_pClientDE : g_pLTClient;
    // The global client stands in when m_pClientDE is null, so the copied record's strings can
    // still be given back.
    cs_.ReleaseStrings(client);
}

bool SmokeEmitterFX::InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!SpecialFXBase::InitFromMessage(object, message)) return false;
    SmokeCreateRecord record;
    record.Read(message);
    // Set after Read, so the object passed in is the one the record ends up with.
    record.hServerObj = object;
    return InitFromStruct(&record);
}

bool SmokeEmitterFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    const auto* s = dynamic_cast<const SmokeCreateRecord*>(cs);
    if (!s) return false;
    cs_ = *s;
    return true;
}

bool SmokeEmitterFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    engine::LTVector position;
    engine::LTRotation q;
    if (m_hServerObject) {
        client->QueryObjectPosition(m_hServerObject, &position);
        client->QueryObjectRotation(m_hServerObject, &q);
    }
    // Written as a negated test so that NaN is refused along with zero and negative speeds; the
    // lifetimes below divide by speed.
    if (!(cs_.speed > 0.0f)) return false;
    const float speed = cs_.speed;
    // The rotation applied to the unit z axis: an identity rotation (0, 0, 0, 1) gives (0, 0, 1).
    const engine::LTVector forward{2.0f * (q.x * q.z + q.y * q.w), 2.0f * (q.y * q.z - q.x * q.w),
                                   1.0f - 2.0f * (q.x * q.x + q.y * q.y)};

    SmokeFXCreateStruct smoke;
    smoke.hServerObj = m_hServerObject;
    smoke.distanceThinning = cs_.distanceThinning;
    smoke.nearDistance = cs_.nearDistance;
    smoke.farDistance = cs_.farDistance;
    smoke.sizeOverLife = 1;
    smoke.alphaOverLife = 1;
    smoke.startSize = cs_.startSize;
    smoke.endSize = cs_.endSize;
    smoke.startAlpha = cs_.startAlpha;
    smoke.endAlpha = cs_.endAlpha;
    smoke.colourMin = cs_.colourMin;
    smoke.colourMax = cs_.colourMax;
    // The slowest particles get three quarters of the speed. With forward (0, 0, 1) and speed 100,
    // z runs from 75 plus the minimum offset to 100 plus the maximum offset. The offsets are not
    // turned with the object.
    smoke.velocityMin = {0.75f * speed * forward.x + cs_.velocityOffsetMin.x,
                         0.75f * speed * forward.y + cs_.velocityOffsetMin.y,
                         0.75f * speed * forward.z + cs_.velocityOffsetMin.z};
    smoke.velocityMax = {speed * forward.x + cs_.velocityOffsetMax.x, speed * forward.y + cs_.velocityOffsetMax.y,
                         speed * forward.z + cs_.velocityOffsetMax.z};
    smoke.maxAge = 1000000.0f;
    smoke.spreadRadius = cs_.spreadRadius;
    smoke.particleRadius = cs_.particleRadius;
    smoke.emissionInterval = cs_.emissionInterval;
    // Travel time with a fifth of spread either way: distance 200 at speed 100 gives lifetimes
    // from 1.6 to 2.4.
    smoke.lifetimeMin = 0.8f * cs_.travelDistance / speed;
    smoke.lifetimeMax = 1.2f * cs_.travelDistance / speed;
    smoke.particlesPerEmission = cs_.particlesPerEmission;
    smoke.systemFlags = 0;
    smoke.hTexture = cs_.hTextureName;
    if (!smoke_.InitFromStruct(&smoke)) return false;
    return smoke_.CreateObject(client);
}

// Clears the handle even without a sound manager, so a repeated call does nothing and the next
// switch-on can start a new sound.
void SmokeEmitterFX::StopSound() {
    if (!sound_) return;
    if (g_pLTClientSoundMgr) g_pLTClientSoundMgr->StopSound(sound_);
    sound_ = 0;
}

bool SmokeEmitterFX::Update() {
    if (m_bWantRemove) return false;
    if (m_hServerObject && g_pLTCommon) {
        std::uint32_t user = 0;
        g_pLTCommon->QueryObjectFlags(m_hServerObject, 2, &user);
        const bool on = (user & 0x80) != 0;
        // Only the change from off to on starts a sound. lastOn_ begins false, so an object
        // already on at the first update counts as a change.
        if (on && !lastOn_) {
            const char* name = m_pClientDE ? m_pClientDE->EngineStringText(cs_.hSoundName) : nullptr;
            CClientSoundPlayMgr* player = CClientSoundPlayMgr::Instance();
            if (!sound_ && name && *name && player) {
                engine::LTVector position;
                m_pClientDE->QueryObjectPosition(m_hServerObject, &position);
                sound_ = player->PlaySoundAttribute(position, name, cs_.soundRadius, 1, 0x14, 100, 1.0f, -1.0f, 0);
            }
        } else if (!on && lastOn_) {
            StopSound();
        }
        lastOn_ = on;
    }
    return smoke_.Update();
}
