/*
 * Keeps the engine-side bookkeeping shared by effects: the client pointer, the bound server
 * object, its last position and its velocity. An Init call sets the server object first, then
 * CreateObject stores the client and reads the starting position, so that the first Update
 * measures a real movement. Until both are present, Update succeeds without measuring.
 */
#include "scene/sfx/SpecialFXBase.h"

#include "engine/ILTClient.h"
#include "scene/SFXCreateStruct.h"

SpecialFXBase::~SpecialFXBase() {
    // Not virtual dispatch here: a type's own RemoveObject has run in its destructor already.
    SpecialFXBase::RemoveObject();
}

void SpecialFXBase::RemoveObject() {
    if (m_pClientDE && m_hObject != engine::kNullObject) {
        m_pClientDE->DeleteClientObject(m_hObject);
        // Clearing the handle makes a second call harmless, which matters because the destructor
        // calls this again.
        m_hObject = engine::kNullObject;
    }
}

bool SpecialFXBase::CreateObject(engine::ILTClient* client) {
    if (!client) return false;
    m_pClientDE = client;
    if (m_hServerObject != engine::kNullObject) client->QueryObjectPosition(m_hServerObject, &m_vLastPos);
    return true;
}

bool SpecialFXBase::InitFromStruct(const SFXCreateStruct* cs) {
    if (!cs) return false;
    m_hServerObject = cs->hServerObj;
    return true;
}

bool SpecialFXBase::InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) {
    if (!message) return false;
    m_hServerObject = object;
    return true;
}

bool SpecialFXBase::Update() {
    if (m_hServerObject == engine::kNullObject || !m_pClientDE) return true;
    engine::LTVector pos;
    m_pClientDE->QueryObjectPosition(m_hServerObject, &pos);
    const float frame = m_pClientDE->GetFrameDuration();
    // Moving 5 units in a frame of 0.05 s gives 100 units per second; a zero-length frame gives
    // zero velocity instead of a division by zero.
    const float inv = frame > 0.0f ? 1.0f / frame : 0.0f;
    m_vVel.x = (pos.x - m_vLastPos.x) * inv;
    m_vVel.y = (pos.y - m_vLastPos.y) * inv;
    m_vVel.z = (pos.z - m_vLastPos.z) * inv;
    m_vLastPos = pos;
    return true;
}

void SpecialFXBase::WantRemove(bool remove) {
    m_bWantRemove = remove ? 1 : 0;
    if (remove) m_hServerObject = engine::kNullObject;
}

void SpecialFXBase::OnModelKey(engine::HOBJECT, const ModelKeyArgs*) {}

bool SpecialFXBase::HandleMessage(engine::MessageReader* message) {
    return message != nullptr;
}
