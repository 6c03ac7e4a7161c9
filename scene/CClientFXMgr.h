// The world effects manager (one instance while the world effects exist, reached through
// g_pClientFXMgr). It counts the effect requests it receives; it makes no effect objects.
#pragma once

#include <cstdint>

#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

// An effect to create: its name (at most 31 characters), position, rotation and scale.
struct ClientFXCreateRecord {
    char name[32] = {};
    engine::LTVector position;
    engine::LTRotation rotation;
    float scale = 1.0f;
    void SetName(const char* text);
};

class CClientFXMgr {
public:
    CClientFXMgr();
    ~CClientFXMgr();
    CClientFXMgr(const CClientFXMgr&) = delete;
    CClientFXMgr& operator=(const CClientFXMgr&) = delete;

    // Creates the effect an engine request of the kind describes (kind 100: class-25 messages).
    void HandleRequest(std::uint32_t kind, engine::HOBJECT object, engine::MessageReader* message);
    // Stops every effect and empties the list.
    void StopAll();
    // Back to the initial settings (the FX setting becomes 0).
    void ResetSettings();

    std::int32_t GetFxSetting() const { return fxSetting_; }
    void SetFxSetting(std::int32_t value) { fxSetting_ = value; }
    int GetRequestCount() const { return requests_; }

    // Per frame (active: the application has the focus) and the world pass of the render.
    void Update(bool active);
    void Render();
    // Forgets the effects of a removed object.
    void OnObjectRemoved(engine::HOBJECT object);
    // World exit: stops every effect and clears the looping ones.
    void StopAllAndClearLoops();
    // Reads the effect part of a special-effect message for the object.
    void HandleFxMessage(engine::HOBJECT object, engine::MessageReader* message);
    void SetCameraObject(engine::HOBJECT object) { camera_ = object; }
    engine::HOBJECT GetCameraObject() const { return camera_; }
    std::uint32_t GetUpdateCount() const { return updates_; }
    std::uint32_t GetRenderCount() const { return renders_; }

    // Creates an effect from the record; answers whether it was created.
    bool CreateFx(const ClientFXCreateRecord& record, int, int);
    const char* GetLastCreatedName() const { return lastCreated_.name; }

    // The effects' distance level: applied without being stored (flight), or back to the stored one.
    void ApplyDistanceLevel(std::int32_t level) { distanceLevel_ = level; }
    void RestoreDistanceLevel() { distanceLevel_ = storedDistanceLevel_; }
    std::int32_t GetDistanceLevel() const { return distanceLevel_; }

private:
    std::int32_t distanceLevel_ = 0;
    std::int32_t storedDistanceLevel_ = 0;
    ClientFXCreateRecord lastCreated_;
    std::int32_t fxSetting_ = 0;
    int requests_ = 0;
    engine::HOBJECT camera_ = engine::kNullObject;
    std::uint32_t updates_ = 0;
    std::uint32_t renders_ = 0;
};

extern CClientFXMgr* g_pClientFXMgr;
