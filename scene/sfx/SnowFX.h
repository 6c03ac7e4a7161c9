// Snow effect (type 48): a box cut into cells of at most 512 x 512 units, each drawn through a
// callback-drawn object while the camera is near; every flake is one triangle made each frame from a
// shared pool of flake positions, falling, wrapping, swaying and hidden below the cell's floors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/LTTypes.h"
#include "engine/SceneDrawTypes.h"
#include "scene/sfx/SnowCreateStruct.h"
#include "scene/sfx/SpecialFXBase.h"

class SnowFX : public SpecialFXBase {
public:
    static constexpr std::uint32_t kPoolSize = 0x4000;
    static constexpr std::uint32_t kMaxFlakes = 0x3FFF;
    static constexpr float kCellSize = 512.0f;
    // More cells than this (a box over 32 km a side) fail the effect instead of asking for the memory: a shown
    // cell keeps a floor height per flake, up to 64 KB.
    static constexpr double kMaxCells = 4096;

    struct Flake {
        float x = 0, y = 0, z = 0; // -1..1
        std::uint8_t random = 0;
    };
    struct Cell {
        bool active = false;
        std::uint32_t flakeCount = 0;
        float fade = 0.0f;
        SnowFX* owner = nullptr;
        engine::LTVector centre, halfSize, boxMin, boxMax;
        std::vector<std::uint32_t> floorPlanes;
        const Flake* flakes = nullptr; // a run of the shared pool while active
        std::vector<float> floors;     // per flake, while active
        engine::HOBJECT drawObject = engine::kNullObject;
    };

    SnowFX();
    ~SnowFX() override;

    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;
    bool HandleMessage(engine::MessageReader*) override { return true; }
    std::uint32_t GetSFXID() const override { return 48; }

    // The vertex callback of a cell's draw object: one triangle per flake from flake first / 3 on; with
    // the lit flag one second-stream record per flake.
    static bool FillFlakes(Cell* cell, engine::DrawVertex* buffer, engine::LitVertexRecord* second,
                           std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written);
    // trunc(hx/256 * hy/256 * hz/256 * scale * density), at most kMaxFlakes; none for a negative product.
    static std::uint32_t FlakeCount(const engine::LTVector& halfSize, float density, float densityScale);
    // The column widths (or row depths) a box side of the given full length is cut into, and their count.
    static std::vector<float> SplitSide(float length);
    static double SideCount(float length);
    static const Flake* FlakePool();

    const std::vector<Cell>& Cells() const { return cells_; }
    std::size_t ActiveCellCount() const { return active_.size(); }
    std::uint32_t PackedColour() const { return packedColour_; }
    // Draw objects hidden and ready for reuse by any snow effect.
    static std::size_t IdleObjectCount();

    // Exposed for tests and benchmarks: the clock and scales the callback uses.
    void SetDrawState(std::int64_t time, float particleScale) {
        time_ = time;
        particleScale_ = particleScale;
    }

private:
    static bool DrawCallback(void* user, engine::DrawVertex* vertices, engine::LitVertexRecord* second,
                             std::uint32_t capacity, std::uint32_t firstVertex, std::uint32_t* written);
    bool ShowCell(Cell& cell, float fade);
    void ReleaseCell(Cell& cell, bool leaveSet);
    void ReleaseAll();

    SnowCreateStruct cs_;
    float flakeSize_ = 2.0f;
    float swayTurns_ = 0.5f;
    float visibleSquared_ = 1024.0f * 1024.0f;
    std::uint32_t packedColour_ = 0xFFFFFF;
    engine::LTVector boxMin_, boxMax_;
    std::vector<Cell> cells_;
    std::set<Cell*> active_;
    bool enabled_ = true;
    float densityScale_ = 1.0f;
    float particleScale_ = 1.0f;
    std::int64_t time_ = 0; // 1/10000 s
    engine::LTVector camera_;
    std::string texture_;
};
