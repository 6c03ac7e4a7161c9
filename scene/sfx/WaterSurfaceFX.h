// Water surface (effect type 1): an engine height grid laid over the water object, coloured, textured
// and animated every frame by one of three wave generators: circular ripples, a four-wave plasma, or a
// damped ripple simulation stirred by up to four moving sources.
#pragma once

#include <cstdint>
#include <memory>

#include "scene/sfx/SpecialFXBase.h"
#include "scene/sfx/WaterSurfaceCreateStruct.h"

class WaterSurfaceFX : public SpecialFXBase {
public:
    // Grids with more cells than this cannot be had (the effect fails as for a failed allocation).
    static constexpr std::uint32_t kMaxGridCells = 1u << 22;
    // Most stirring passes of one ripple source in one step (a rate of 65535 for a whole second needs 65536).
    static constexpr std::uint32_t kMaxSourceMoves = 65536;
    // Most stirring passes of all sources over the whole warm-up: past it the sources rest while the
    // remaining warm-up steps still spread the waves (a rate of 10 over an hour of warm-up needs 36,000).
    static constexpr std::uint64_t kMaxWarmUpMoves = 1u << 22;

    ~WaterSurfaceFX() override;
    bool InitFromStruct(const SFXCreateStruct* cs) override;
    bool CreateObject(engine::ILTClient* client) override;
    bool Update() override;
    // Reads an 8-bit ripple source mask.
    bool HandleMessage(engine::MessageReader* message) override;
    std::uint32_t GetSFXID() const override { return 1; }

    void ApplyWaterOptions(bool show, bool useReflection);
    void RestoreReflection();

    // The grid size the message's width and height give in a wave mode.
    static void GridSize(std::uint32_t& width, std::uint32_t& height, std::uint8_t waveMode);
    // The nearest power of two (the lower one on a tie), at least 2.
    static std::uint32_t NearestPowerOfTwo(std::uint32_t n);
    // Shared sine table entry i = trunc(sin(i * 0.07391983) * 128).
    static const std::int8_t* SineTable();
    // Resets the shared plasma phases to their start values (0, 1, 4, 3).
    static void ResetPlasmaPhases();

    std::uint32_t GridWidth() const { return width_; }
    std::uint32_t GridHeight() const { return height_; }
    const WaterSurfaceCreateStruct& Params() const { return cs_; }
    // The ripple simulation's current buffer (null outside mode 2).
    const float* RippleHeights() const;
    const std::uint8_t* MaskMap() const { return mask_.get(); }
    const std::uint8_t* RadialMap() const { return radial_.get(); }

    // One ripple step of dt seconds (before the time scale and the rate cap), heights written.
    // writeHeights false leaves the engine's grid as it is (the warm-up writes only its last step).
    void RippleStep(float dt, bool writeHeights = true);

private:
    bool BuildMask(engine::ILTClient* client);
    void WriteHeights(float frame);
    void Circular(std::int8_t* heights, float frame);
    void Plasma(std::int8_t* heights, float frame);
    void AnimateTexture(float frame);
    void SetShown(bool show);
    std::int8_t* GridHeights();

    WaterSurfaceCreateStruct cs_;
    std::uint32_t width_ = 0, height_ = 0;
    std::unique_ptr<std::uint8_t[]> mask_;
    std::unique_ptr<std::uint8_t[]> radial_;
    std::unique_ptr<float[]> buffers_[2];
    int current_ = 0;
    float previousDt_ = 1.0f;
    float sourceLife_[4] = {};
    // Stirring passes still allowed; bounded only while the warm-up runs.
    std::uint64_t movesLeft_ = UINT64_MAX;
    std::uint32_t sourceCell_[4][2] = {};
    float circularTime_ = 0;
    bool growX_ = true, growY_ = true;
    bool reflectionOn_ = false;
};
