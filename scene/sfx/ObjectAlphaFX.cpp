/*
 * Applies the alpha from its message once, in CreateObject, to the server object; InitFromStruct
 * has to run before that to supply the value.
 */
#include "scene/sfx/ObjectAlphaFX.h"

#include "engine/ILTClient.h"
#include "shell/EngineInterfaces.h"

ObjectAlphaFX::~ObjectAlphaFX() = default;

bool ObjectAlphaFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    if (const auto* alpha = dynamic_cast<const ObjectAlphaCreateStruct*>(cs)) cs_ = *alpha;
    return true;
}

bool ObjectAlphaFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    std::uint32_t kind = 0;
    // A missing object or unknown kind is no failure: the effect is still created, but changes
    // nothing.
    if (m_hServerObject == engine::kNullObject || client->GetObjectKind(m_hServerObject, &kind) != engine::LT_OK)
        return true;
    kind_ = static_cast<std::uint16_t>(kind);
    if (kind_ != 1 && kind_ != 2 && kind_ != 4) return true;
    if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(m_hServerObject, 0, 0x1000, 0x1000);
    float r = 1, g = 1, b = 1, a = 1;
    // The present colour is read first so that it can be written back unchanged with only the
    // alpha replaced.
    client->QueryObjectTint(m_hServerObject, &r, &g, &b, &a);
    client->ChangeObjectTint(m_hServerObject, r, g, b, cs_.alpha);
    return true;
}
