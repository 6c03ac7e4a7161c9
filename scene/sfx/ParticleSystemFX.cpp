/*
 * Runs an engine particle system that follows a server object. InitFromStruct copies the settings,
 * CreateObject spawns the engine object and finishes through Setup, and Update then reshapes the
 * particles and moves the system. RandomColour and ScaledCount supply a colour and a particle
 * count thinned by camera distance; both rely on values set in the earlier steps.
 */
#include "scene/sfx/ParticleSystemFX.h"

#include <algorithm>

#include "engine/ILTClient.h"
#include "engine/ObjectCreateRecord.h"
#include "scene/CameraMgr.h"
#include "services/system/RandomNumbers.h"

namespace {
constexpr std::uint16_t kParticleSystemType = 6;
}

bool ParticleSystemFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    const auto* s = dynamic_cast<const SmokeFXCreateStruct*>(cs);
    // A struct of another type is refused, since all the settings below come from it.
    if (!s) return false;
    cs_ = *s;
    colourMin_ = cs_.colourMin;
    colourMax_ = cs_.colourMax;
    radius_ = cs_.particleRadius;
    systemFlags_ = cs_.systemFlags;
    return true;
}

bool ParticleSystemFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    engine::LTVector position;
    if (m_hServerObject) client->QueryObjectPosition(m_hServerObject, &position);
    engine::ObjectCreateRecord record;
    record.objectType = kParticleSystemType;
    record.flags = 0x89;
    record.flags2 = 0x400;
    record.position = position;
    m_hObject = client->SpawnClientObject(record);
    return Setup();
}

bool ParticleSystemFX::Setup() {
    if (!m_hObject || !m_pClientDE) return false;
    std::uint32_t width = 0, height = 0;
    m_pClientDE->QuerySurfaceSize(m_pClientDE->GetScreenSurface(), &width, &height);
    // A width of 0 would make the division below meaningless, so setup fails instead.
    if (width == 0) return false;
    // The radius becomes a fraction of the screen width: 8 on a width of 1024 gives 0.0078125. It
    // is divided in place, so a second Setup without a new InitFromStruct would shrink it again.
    radius_ /= static_cast<float>(width);
    m_pClientDE->SetupParticleSystem(m_hObject, texture_.c_str(), gravity_, systemFlags_, radius_);
    // A maximum below the minimum yields a range of 0 rather than a negative one.
    colourRange_ = {std::max(0.0f, colourMax_.x - colourMin_.x), std::max(0.0f, colourMax_.y - colourMin_.y),
                    std::max(0.0f, colourMax_.z - colourMin_.z)};
    return true;
}

engine::LTVector ParticleSystemFX::RandomColour() {
    const float r = RandomFloat(colourMin_.x, colourMax_.x);
    // The red range is the divisor below, so a range of 0 returns the minimum colour instead.
    if (colourRange_.x == 0.0f) return colourMin_;
    return {r, r * colourRange_.y / colourRange_.x, r * colourRange_.z / colourRange_.x};
}

// Returns n unchanged up to the near distance, then fewer, and 0 from the far distance on. Without
// thinning, a client, a system object or a camera, n also comes back as it is.
std::uint32_t ParticleSystemFX::ScaledCount(std::uint32_t n) {
    if (!cs_.distanceThinning || !m_pClientDE || !m_hObject) return n;
    const engine::HOBJECT camera = CameraMgr_Instance().GetActiveCameraObject();
    if (!camera) return n;
    engine::LTVector eye, at;
    m_pClientDE->QueryObjectPosition(camera, &eye);
    m_pClientDE->QueryObjectPosition(m_hObject, &at);
    const float dx = at.x - eye.x, dy = at.y - eye.y, dz = at.z - eye.z;
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float near2 = cs_.nearDistance * cs_.nearDistance, far2 = cs_.farDistance * cs_.farDistance;
    // A far distance at or inside the near one leaves nothing to thin over.
    if (d2 <= near2 || far2 <= near2) return n;
    // The fall is linear in the squared distance, which saves a square root. With near 10, far 20
    // and distance 15 the factor is 1 - 125/300, about 0.58, so n = 10 gives 5.
    const float k = (1.0f - (d2 - near2) / (far2 - near2)) * static_cast<float>(n);
    // Beyond the far distance k is negative, and casting that to unsigned would be undefined; this
    // test catches it first.
    if (k < 1.0f) return 0;
    return static_cast<std::uint32_t>(k);
}

void ParticleSystemFX::ClearParticles() {
    if (!m_pClientDE || !m_hObject) return;
    engine::LTParticle *first = nullptr, *end = nullptr;
    // The list is queried afresh after each removal, so a removed particle is never followed. A
    // failed removal breaks off, as the loop would otherwise meet the same particle again and
    // again.
    while (m_pClientDE->QueryParticles(m_hObject, &first, &end) == engine::LT_OK && first && first != end)
        if (m_pClientDE->RemoveParticle(m_hObject, first) != engine::LT_OK) break;
}

bool ParticleSystemFX::Update() {
    SpecialFXBase::Update();
    if (!m_hObject || !m_pClientDE) return false;
    if (cs_.sizeOverLife || cs_.alphaOverLife) {
        engine::LTParticle *first = nullptr, *end = nullptr;
        if (m_pClientDE->QueryParticles(m_hObject, &first, &end) == engine::LT_OK) {
            for (engine::LTParticle* p = first; p && p != end; p = p->next) {
                // Skips particles with no life left and keeps the division below from a zero
                // divisor.
                if (!(p->life > 0.0f && p->totalLife > 0.0f)) continue;
                // The life value counts down, so k rises from 0 to 1: with 1 of 4 left k is 0.75,
                // and a size going from 2 to 10 stands at 8 before the radius is applied.
                const float k = 1.0f - p->life / p->totalLife;
                p->size = (cs_.startSize + (cs_.endSize - cs_.startSize) * k) * radius_;
                p->alpha = cs_.startAlpha + (cs_.endAlpha - cs_.startAlpha) * k;
            }
        }
    }
    // The system is moved to the server object on each update; without one it stays where it was
    // created.
    if (m_hServerObject) {
        engine::LTVector position;
        m_pClientDE->QueryObjectPosition(m_hServerObject, &position);
        m_pClientDE->MoveObjectTo(m_hObject, position, 0);
    }
    return true;
}
