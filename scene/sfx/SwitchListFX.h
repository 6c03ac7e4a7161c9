// Switch list (effect type 53): two lists of engine ids switched by whether the effect's object is near
// the active camera. Near: the groups on and the layers off; far: the reverse.
#pragma once

#include <cstdint>

#include "scene/sfx/SpecialFXBase.h"

class SwitchListFX : public SpecialFXBase {
public:
    static constexpr std::uint32_t kMaxGroups = 10;
    static constexpr std::uint32_t kMaxLayers = 20;

    ~SwitchListFX() override;
    bool InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) override;
    // Reads the two lists. Counts above 10 group ids or 20 layer ids leave the ids beyond unread, so
    // the rest of such a message is read out of step; senders keep to these limits.
    bool HandleMessage(engine::MessageReader* message) override;
    std::uint32_t GetSFXID() const override { return 53; }

    void SetNear(bool near);

    bool IsNear() const { return state_ != 0; }
    std::uint32_t GroupCount() const { return groupCount_; }
    std::uint32_t LayerCount() const { return layerCount_; }
    std::uint32_t GroupAt(std::uint32_t i) const { return i < groupCount_ ? groups_[i] : 0; }
    std::uint8_t LayerAt(std::uint32_t i) const { return i < layerCount_ ? layers_[i] : 0; }

private:
    void SwitchGroups(bool on);
    void SwitchLayers(bool on);

    std::uint8_t state_ = 1;
    std::uint32_t groups_[kMaxGroups] = {};
    std::uint32_t groupCount_ = 0;
    std::uint8_t layers_[kMaxLayers] = {};
    std::uint32_t layerCount_ = 0;
};
