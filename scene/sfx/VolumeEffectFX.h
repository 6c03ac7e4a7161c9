// Sprite volume effect (type 54): groups of textured quads placed in the world file, one cell per
// group, each cell drawn through a callback-drawn object while the camera is near; the quads stand on
// their base line and their tops sway.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/LTTypes.h"
#include "engine/SceneDrawTypes.h"
#include "scene/sfx/SpecialFXBase.h"
#include "scene/sfx/VolumeEffectCreateStruct.h"

class VolumeEffectFX : public SpecialFXBase {
public:
    static constexpr std::uint32_t kDataBlockTag = 0x73F53A84;
    static constexpr std::size_t kSineCount = 320;

    // One placed quad of the world data block.
    struct PlacedQuad {
        engine::LTVector position;
        std::uint32_t colour = 0; // low 24 bits RGB
        float scale = 1.0f;
        std::uint8_t direction = 0; // 1/256 turns
        std::uint8_t phase = 0;     // 1/256 turns
        std::uint8_t frame = 0;
    };
    struct PlacedGroup {
        engine::LTVector position;
        engine::LTVector halfSize;
        std::vector<PlacedQuad> quads;
    };

    struct Quad {
        engine::LTVector position;
        std::uint32_t colour = 0;
        float scale = 1.0f;
        float dx = 0, dz = 0; // half-width vector
        std::uint8_t direction = 0, phase = 0, frame = 0;
    };
    struct Cell {
        bool active = false;
        float fade = 0.0f;
        VolumeEffectFX* owner = nullptr;
        engine::LTVector centre, halfSize, boxMin, boxMax;
        std::vector<Quad> quads;
        engine::HOBJECT drawObject = engine::kNullObject;
    };

    VolumeEffectFX() = default;
    ~VolumeEffectFX() override;

    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;
    bool HandleMessage(engine::MessageReader*) override { return true; }
    std::uint32_t GetSFXID() const override { return 54; }

    // The vertex callback of a cell's draw object: whole quads from quad first / 4 on.
    static bool FillQuads(Cell* cell, engine::DrawVertex* buffer, std::uint32_t capacity, std::uint32_t firstVertex,
                          std::uint32_t* written);
    // The fade of a box seen from a point: 1 within 0.8 of the visible distance, then a smooth step down
    // to 0 at the visible distance.
    static float DistanceFade(const engine::LTVector& from, const engine::LTVector& boxMin,
                              const engine::LTVector& boxMax, float visibleDistance);
    static float BoxDistanceSquared(const engine::LTVector& from, const engine::LTVector& boxMin,
                                    const engine::LTVector& boxMax);
    // Decodes a placement block (little-endian); false when it is cut short or its counts do not fit.
    static bool ParsePlacement(const std::uint8_t* data, std::size_t size, std::vector<PlacedGroup>& groups);
    static const float* SineTable();

    const std::vector<Cell>& Cells() const { return cells_; }
    std::size_t ActiveCellCount() const { return active_.size(); }
    std::uint32_t FrameCount() const { return frameCount_; }
    const engine::LTVector& BoxMin() const { return boxMin_; }
    const engine::LTVector& BoxMax() const { return boxMax_; }
    // Draw objects hidden and ready for reuse by any volume effect.
    static std::size_t IdleObjectCount();

private:
    static bool DrawCallback(void* user, engine::DrawVertex* vertices, engine::LitVertexRecord* second,
                             std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written);
    void Widen(engine::LTVector& centre, engine::LTVector& halfSize) const;
    void ShowCell(Cell& cell, float fade);
    void ReleaseCell(Cell& cell);
    void ReleaseAll();

    VolumeEffectCreateStruct cs_;
    float halfWidth_ = 64.0f;
    float visibleSquared_ = 1024.0f * 1024.0f;
    engine::LTVector boxMin_, boxMax_;
    std::vector<Cell> cells_;
    std::uint32_t frameCount_ = 1;
    std::set<Cell*> active_;
    std::int64_t time_ = 0; // 1/10000 s
    engine::LTVector camera_;
    bool drawOn_ = true;
    std::string texture_;
};
