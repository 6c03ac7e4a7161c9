#include "scene/sfx/ObjectAlphaFX.h"

#include "engine/ILTClient.h"
#include "shell/EngineInterfaces.h"

void ObjectAlphaCreateStruct::Read(engine::MessageReader* r) {
    if (!r) return;
    flagA = r->TakeBits(1);
    valueA = r->TakeBits(32);
    valueB = r->TakeBits(32);
    for (auto& v : vectors) v = TakeVector(*r);
    byteA = r->TakeBits(8);
    flagB = r->TakeBits(1);
    byteB = r->TakeBits(8);
    vectorD = TakeVector(*r);
    valueC = r->TakeBits(32);
    valueD = r->TakeBits(32);
    valueE = r->TakeBits(32);
    byteC = r->TakeBits(8);
    alpha = TakeFloat(*r);
}

void ObjectAlphaCreateStruct::Write(engine::MessageWriter* w) const {
    if (!w) return;
    w->PutBits(flagA, 1);
    w->PutBits(valueA, 32);
    w->PutBits(valueB, 32);
    for (const auto& v : vectors) PutVector(*w, v);
    w->PutBits(byteA, 8);
    w->PutBits(flagB, 1);
    w->PutBits(byteB, 8);
    PutVector(*w, vectorD);
    w->PutBits(valueC, 32);
    w->PutBits(valueD, 32);
    w->PutBits(valueE, 32);
    w->PutBits(byteC, 8);
    PutFloat(*w, alpha);
}

ObjectAlphaFX::~ObjectAlphaFX() = default;

bool ObjectAlphaFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    if (const auto* alpha = dynamic_cast<const ObjectAlphaCreateStruct*>(cs)) cs_ = *alpha;
    return true;
}

bool ObjectAlphaFX::CreateObject(engine::ILTClient* client) {
    if (!SpecialFXBase::CreateObject(client)) return false;
    std::uint32_t kind = 0;
    if (m_hServerObject == engine::kNullObject || client->GetObjectKind(m_hServerObject, &kind) != engine::LT_OK)
        return true;
    kind_ = static_cast<std::uint16_t>(kind);
    if (kind_ != 1 && kind_ != 2 && kind_ != 4) return true;
    if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(m_hServerObject, 0, 0x1000, 0x1000);
    float r = 1, g = 1, b = 1, a = 1;
    client->QueryObjectTint(m_hServerObject, &r, &g, &b, &a);
    client->ChangeObjectTint(m_hServerObject, r, g, b, cs_.alpha);
    return true;
}
