// Sprinkles (type 29): up to seven kinds of small models or sprites drifting around the local player.
// Each kind keeps a fixed number of items, hidden or visible; hidden ones are respawned at random
// places near the player, visible ones drift, spin and fade out with their distance from the player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/LTTypes.h"
#include "engine/SceneDrawTypes.h"
#include "scene/SprinklesCreateRecord.h"
#include "scene/sfx/SpecialFXBase.h"

class SprinklesFX : public SpecialFXBase {
public:
    static constexpr std::uint32_t kMaxKinds = 8;
    // Most items of one kind; a larger count fails the effect before anything is made for it.
    static constexpr std::uint32_t kMaxItemsPerKind = 1u << 16;

    struct Item {
        engine::HOBJECT object = engine::kNullObject; // model kinds
        engine::LTParticle* particle = nullptr;        // sprite kinds
        float angles[3] = {};
        float spins[3] = {};
        engine::LTVector velocity;
    };
    struct Kind {
        bool isModel = false;
        std::string fileName;
        std::string skinName;
        engine::LTVector spinLimits;
        float spawnRadius = 0.0f;
        float driftSpeed = 0.0f;
        engine::LTVector colour1, colour2;
        engine::HOBJECT system = engine::kNullObject; // sprite kinds
        std::unique_ptr<Item[]> items;
        std::uint32_t itemCount = 0;
        std::vector<std::uint32_t> hidden;  // item indexes
        std::vector<std::uint32_t> visible;
    };

    SprinklesFX() = default;
    ~SprinklesFX() override;

    bool InitFromMessage(engine::HOBJECT object, engine::MessageReader* message) override;
    bool Init(const SprinklesCreateRecord& cs);
    bool Update() override;
    std::uint32_t GetSFXID() const override { return 29; }

    std::uint32_t KindCount() const { return kindCount_; }
    const Kind& GetKind(std::uint32_t i) const { return kinds_[i]; }
    // The rotation of the three angles (radians).
    static engine::LTRotation RotationFromAngles(float a, float b, float c);

private:
    Kind kinds_[kMaxKinds];
    std::uint32_t kindCount_ = 0;
};
