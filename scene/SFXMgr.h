// The special-effect manager: special effects created from special-effect messages, each attached to
// an engine object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/LTTypes.h"

namespace engine {
class ILTClient;
class MessageReader;
} // namespace engine

class SFXMgr {
public:
    struct Effect {
        engine::HOBJECT object = engine::kNullObject;
        std::uint32_t type = 0;
        bool visible = true;
        std::vector<std::string> modelKeys; // keys the object's model reported
    };

    explicit SFXMgr(engine::ILTClient* client);
    ~SFXMgr();
    SFXMgr(const SFXMgr&) = delete;
    SFXMgr& operator=(const SFXMgr&) = delete;

    void Update();
    // Creates the special effect a message describes (its first 8-bit field is the effect type).
    bool CreateFromMessage(engine::HOBJECT object, engine::MessageReader* message);
    void OnObjectRemoved(engine::HOBJECT object);
    void RemoveAll() { effects_.clear(); }
    void RestoreWaterReflections() { ++deviceResets_; }
    void OnModelKey(engine::HOBJECT object, const char* key);
    std::vector<Effect>& Effects() { return effects_; }
    std::uint32_t Updates() const { return updates_; }
    std::uint32_t DeviceResets() const { return deviceResets_; }

    static SFXMgr* Instance();

private:
    engine::ILTClient* client_;
    std::vector<Effect> effects_;
    std::uint32_t updates_ = 0;
    std::uint32_t deviceResets_ = 0;
};
