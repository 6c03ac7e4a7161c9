// Base of every special effect the special-effect manager keeps: an effect bound to an engine object
// (its server object), optionally owning a client-side engine object of its own, updated by the manager
// each time the engine time reaches its next update time.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
}

class SFXCreateStruct;

// The arguments of a model key the engine reports for an object: a count and a list of strings, the
// first being the key.
struct ModelKeyArgs {
    int argc = 0;
    const char* const* argv = nullptr;
};

class SpecialFXBase {
public:
    SpecialFXBase() = default;
    virtual ~SpecialFXBase();
    SpecialFXBase(const SpecialFXBase&) = delete;
    SpecialFXBase& operator=(const SpecialFXBase&) = delete;

    // Deletes the effect object through the client (both must exist); the effect object is cleared.
    virtual void RemoveObject();
    // Fails without a client; stores it and reads the server object's position into the last position.
    virtual bool CreateObject(engine::ILTClient* client);
    // Takes the struct's server object.
    virtual bool InitFromStruct(const SFXCreateStruct* cs);
    // Fails without a message; otherwise binds to the object.
    virtual bool InitFromMessage(engine::HOBJECT object, engine::MessageReader* message);
    // False asks the manager to remove the effect. The base tracks the server object's velocity and
    // never looks at the remove flag.
    virtual bool Update();
    virtual void OnOneArgumentA(std::uint32_t) {}
    // Sets the remove flag; true also forgets the server object.
    virtual void WantRemove(bool remove = true);
    virtual void OnOneArgumentB(std::uint32_t) {}
    virtual void OnOneArgumentC(std::uint32_t) {}
    virtual void OnModelKey(engine::HOBJECT object, const ModelKeyArgs* args);
    virtual bool HandleMessage(engine::MessageReader* message);
    virtual std::uint32_t GetSFXID() const { return 60; }
    virtual std::uint8_t GetFlag() const { return m_nFlag; }

    engine::HOBJECT GetServerObj() const { return m_hServerObject; }
    engine::HOBJECT GetObject() const { return m_hObject; }
    engine::ILTClient* GetClient() const { return m_pClientDE; }
    bool IsWaitingForRemove() const { return m_bWantRemove != 0; }
    float GetNextUpdateTime() const { return m_fNextUpdateTime; }
    void SetNextUpdateTime(float t) { m_fNextUpdateTime = t; }
    float GetUpdateDelta() const { return m_fUpdateDelta; }
    const engine::LTVector& GetVelocity() const { return m_vVel; }
    const engine::LTVector& GetLastPos() const { return m_vLastPos; }

protected:
    float m_fNextUpdateTime = 0.0f;
    engine::ILTClient* m_pClientDE = nullptr;
    engine::HOBJECT m_hObject = engine::kNullObject;
    engine::HOBJECT m_hServerObject = engine::kNullObject;
    engine::LTVector m_vLastPos;
    engine::LTVector m_vVel;
    std::uint32_t m_bWantRemove = 0;
    float m_fUpdateDelta = 0.001f;
    std::uint8_t m_nFlag = 0;
};
