/*
 * Animates a water surface as a height grid object on the client. CreateObject spawns the grid,
 * fills its palette and allocates just the working arrays its wave mode needs; Update then follows
 * the server object and has WriteHeights run a ripple simulation, a sum of four sine patterns or
 * plain rings. An optional image mask scales the heights in all three modes. The sine table and
 * the plasma phases are shared by all surfaces, while ripple buffers, mask and timing belong to
 * one surface.
 */
#include "scene/sfx/WaterSurfaceFX.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "engine/ILTClient.h"
#include "engine/ILTCommon.h"
#include "engine/ObjectCreateRecord.h"
#include "platform/CrtRandom.h"
#include "scene/EffectShaderMgr.h"
#include "scene/FakeWaterAttribMgr.h"
#include "scene/SFXMgr.h"
#include "shell/ClientShellServices.h"
#include "shell/EngineInterfaces.h"

namespace {

std::int8_t g_sine[256];
bool g_sineBuilt = false;
// Shared by all surfaces in wave mode 1, each of which advances it in Plasma. The starting values
// are repeated in ResetPlasmaPhases and must be kept equal there.
float g_plasmaPhase[4] = {0, 1, 4, 3};
constexpr std::uint32_t kPlasmaOffset[4][2] = {{6, 10}, {13, 3}, {17, 1}, {31, 22}}; // column, row

void BuildSine() {
    if (g_sineBuilt) return;
    // The step is a turn divided by 85, so the table holds three whole waves and entry 255 is back
    // at zero, which lets an index wrap at 256 without a jump. No entry lands exactly on a peak:
    // the largest product is about 127.98, and truncation keeps the values within -127..127, so
    // 128 never has to fit a signed byte.
    for (int i = 0; i < 256; ++i) g_sine[i] = static_cast<std::int8_t>(std::trunc(std::sin(i * 0.07391983) * 128.0));
    g_sineBuilt = true;
}

std::int8_t ClampByte(float v) {
    // Written as a negated comparison because every comparison with NaN is false; a plain v <=
    // -127 would let NaN through to the integer cast.
    if (!(v > -127.0f)) return -127; // NaN too
    if (v > 127.0f) return 127;
    return static_cast<std::int8_t>(static_cast<int>(v));
}

template <class T>
std::unique_ptr<T[]> TryArray(std::size_t count) {
    // The trailing parentheses zero the elements, which the ripple buffers rely on to start flat.
    // Failure gives a null pointer instead of an exception, so callers have to test it.
    return std::unique_ptr<T[]>(new (std::nothrow) T[count]());
}

// When connect_to_server is non-zero the name comes from the shell, otherwise from the runworld
// variable. The result is empty when the source is not there, and CreateObject uses it as the key
// for the fake water entries.
std::string CurrentMapName(engine::ILTClient* client) {
    const engine::HCONSOLEVAR connect = client->FindConsoleVariable("connect_to_server");
    if (connect && client->ConsoleVariableFloat(connect) != 0.0f) {
        IClientShellServices* shell = GetClientShellServices();
        return shell ? shell->CurrentWorldName() : std::string();
    }
    if (const engine::HCONSOLEVAR run = client->FindConsoleVariable("runworld")) {
        const char* text = client->ConsoleVariableText(run);
        return text ? text : "";
    }
    return std::string();
}

} // namespace

const std::int8_t* WaterSurfaceFX::SineTable() {
    BuildSine();
    return g_sine;
}

void WaterSurfaceFX::ResetPlasmaPhases() {
    g_plasmaPhase[0] = 0;
    g_plasmaPhase[1] = 1;
    g_plasmaPhase[2] = 4;
    g_plasmaPhase[3] = 3;
}

// A tie goes to the lower power: 24 gives 16, while 100 gives 128 because it is 28 away from 128
// and 36 from 64. Values from 0 to 2 give 2.
std::uint32_t WaterSurfaceFX::NearestPowerOfTwo(std::uint32_t n) {
    if (n <= 2) return 2;
    std::uint32_t lower = 1;
    while (lower * 2 <= n) lower *= 2;
    if (lower == n) return n;
    const std::uint64_t upper = std::uint64_t(lower) * 2;
    return (n - lower <= upper - n) ? lower : static_cast<std::uint32_t>(upper);
}

// One side below 2 resets both, so 1 by 64 becomes 2 by 2. Only wave mode 1 rounds to powers of
// two, because Plasma wraps its indices with a bit mask of size minus one.
void WaterSurfaceFX::GridSize(std::uint32_t& width, std::uint32_t& height, std::uint8_t waveMode) {
    if (width < 2 || height < 2) {
        width = height = 2;
    } else if (waveMode == 1) {
        width = NearestPowerOfTwo(width);
        height = NearestPowerOfTwo(height);
    }
}

WaterSurfaceFX::~WaterSurfaceFX() {
    RemoveObject();
}

// Null unless the surface was created in wave mode 2. Each ripple step swaps the buffers, so a
// pointer kept across a step no longer shows the newest heights.
const float* WaterSurfaceFX::RippleHeights() const {
    return buffers_[current_].get();
}

bool WaterSurfaceFX::InitFromStruct(const SFXCreateStruct* cs) {
    if (!SpecialFXBase::InitFromStruct(cs)) return false;
    // A struct of another type leaves the current settings in place and still counts as success.
    if (const auto* water = dynamic_cast<const WaterSurfaceCreateStruct*>(cs)) cs_ = *water;
    return true;
}

// A later message carries just the source mask; the next RippleStep picks it up, and ripples
// already in the buffers run on.
bool WaterSurfaceFX::HandleMessage(engine::MessageReader* message) {
    if (!message) return false;
    cs_.sourceMask = static_cast<std::uint8_t>(message->TakeBits(8));
    return true;
}

// Needs width_ and height_ to be final. A missing or unreadable image is not an error and leaves
// the surface without a mask; false means the mask could not be allocated.
bool WaterSurfaceFX::BuildMask(engine::ILTClient* client) {
    if (!cs_.maskImage[0]) return true;
    std::uint32_t iw = 0, ih = 0;
    std::uint8_t* pixels = nullptr;
    if (client->ReadImagePixels(cs_.maskImage, &iw, &ih, &pixels) != engine::LT_OK || !pixels || !iw || !ih) {
        if (pixels) client->ReleaseImagePixels(pixels);
        return true;
    }
    mask_ = TryArray<std::uint8_t>(std::size_t(width_) * height_);
    if (!mask_) {
        client->ReleaseImagePixels(pixels);
        return false;
    }
    // Cell (c, r) averages the image area it covers, weighted by overlap; grid rows run bottom-up.
    const double sx = double(iw) / width_, sy = double(ih) / height_;
    for (std::uint32_t r = 0; r < height_; ++r) {
        const double y0 = r * sy, y1 = (r + 1) * sy;
        for (std::uint32_t c = 0; c < width_; ++c) {
            const double x0 = c * sx, x1 = (c + 1) * sx;
            double sum = 0;
            for (std::uint32_t py = static_cast<std::uint32_t>(y0); py < ih && py < y1; ++py) {
                const double wy = std::min<double>(py + 1, y1) - std::max<double>(py, y0);
                if (wy <= 0) continue;
                const std::uint8_t* row = pixels + std::size_t(ih - 1 - py) * iw;
                for (std::uint32_t px = static_cast<std::uint32_t>(x0); px < iw && px < x1; ++px) {
                    // Pixels cut by a cell border count by the part inside. With 10 pixels over 4
                    // cells a cell is 2.5 wide, so cell 1 spans 2.5 to 5 and takes half of pixel 2
                    // and all of pixels 3 and 4.
                    const double wx = std::min<double>(px + 1, x1) - std::max<double>(px, x0);
                    if (wx > 0) sum += wx * wy * row[px];
                }
            }
            const double average = sum / ((x1 - x0) * (y1 - y0));
            // The small addition keeps an average that rounding left just under a whole number,
            // such as 199.9999999, from being cut to 199.
            mask_[std::size_t(r) * width_ + c] = static_cast<std::uint8_t>(std::min(255.0, average + 1e-6));
        }
    }
    client->ReleaseImagePixels(pixels);
    return true;
}

bool WaterSurfaceFX::CreateObject(engine::ILTClient* client) {
    if (!client) return false;
    m_pClientDE = client;
    engine::LTVector position;
    if (m_hServerObject != engine::kNullObject) client->QueryObjectPosition(m_hServerObject, &position);
    m_vLastPos = position;

    const std::string map = CurrentMapName(client);
    FakeWaterAttribMgr& fake = FakeWaterAttribMgr_Instance();
    const std::uint32_t count = fake.Count(map);
    for (std::uint32_t i = 0; i < count; ++i) {
        const engine::LTVector p = fake.Get(map, i);
        // Entries are matched by exact x and z, and the first match supplies the height at which
        // the grid is spawned.
        if (p.x == position.x && p.z == position.z) {
            position.y = p.y;
            break;
        }
    }
    engine::LTRotation rotation;
    if (m_hServerObject != engine::kNullObject && client->QueryObjectRotation(m_hServerObject, &rotation) != engine::LT_OK)
        rotation = engine::LTRotation();

    width_ = cs_.width;
    height_ = cs_.height;
    GridSize(width_, height_, cs_.waveMode);
    // Checked after GridSize because rounding can enlarge a side. The product is taken in 64 bits:
    // 65535 rounds to 65536 in wave mode 1, and 65536 squared would wrap to 0 in 32 bits and pass.
    if (std::uint64_t(width_) * height_ > kMaxGridCells) return false;

    std::uint32_t flags = 0;
    if (cs_.gridFlag2) flags |= 2;
    if (cs_.gridFlag4) flags |= 4;
    // This setting is inverted: the grid bit is set when the field is false.
    if (!cs_.gridFlag1Off) flags |= 1;
    if (cs_.gridFlag8) flags |= 8;

    if (!BuildMask(client)) return false;
    std::unique_ptr<std::uint8_t[]> valid;
    if (mask_) {
        valid = TryArray<std::uint8_t>(std::size_t(width_) * height_);
        if (!valid) return false;
        for (std::size_t i = 0; i < std::size_t(width_) * height_; ++i) valid[i] = mask_[i] ? 1 : 0;
    }

    engine::ObjectCreateRecord record;
    record.objectType = 7;
    record.flags = 1;
    record.position = position;
    record.rotation = rotation;
    m_hObject = client->SpawnClientObject(record);
    if (m_hObject == engine::kNullObject) return false;
    client->MoveObjectTo(m_hObject, position, 0);
    client->ChangeObjectSize(m_hObject, cs_.dims);
    if (client->BuildHeightGrid(m_hObject, width_, height_, flags, valid.get()) != engine::LT_OK) return false;

    float r = 1, g = 1, b = 1, a = 1;
    // The present colour is read first so that setting the alpha does not change it.
    client->QueryObjectTint(m_hObject, &r, &g, &b, &a);
    client->ChangeObjectTint(m_hObject, r, g, b, cs_.alpha);

    if (cs_.texture[0]) {
        client->ChangeHeightGridTexture(m_hObject, cs_.texture);
        client->ChangeHeightGridTexturing(m_hObject, cs_.panSpeedX, cs_.panSpeedY, cs_.scaleMinX, cs_.scaleMinY,
                                          cs_.fifth, cs_.sixth);
    }
    if (cs_.envMap[0]) client->ChangeHeightGridEnvMap(m_hObject, cs_.envMap);

    SFXMgr* manager = SFXMgr::Instance();
    reflectionOn_ = manager && manager->WaterReflection();
    client->ChangeHeightGridReflection(m_hObject, reflectionOn_ ? EffectShaderMgr_Instance().ReflectionTexture() : 0,
                                       cs_.reflectionScale);

    std::int8_t* heights = nullptr;
    std::uint32_t gw = 0, gh = 0;
    engine::LTRGBColor* palette = nullptr;
    if (client->QueryHeightGridData(m_hObject, &heights, &gw, &gh, &palette) == engine::LT_OK && palette) {
        for (int k = 0; k < 256; ++k) {
            // A linear blend from color1 to color2 with signed differences, so it can also run
            // downwards: 200 to 100 gives 150 at entry 128. Dividing by 256 means that entry 255
            // stops just short of color2.
            palette[k].r = static_cast<std::uint8_t>(cs_.color1[0] + (int(cs_.color2[0]) - cs_.color1[0]) * k / 256);
            palette[k].g = static_cast<std::uint8_t>(cs_.color1[1] + (int(cs_.color2[1]) - cs_.color1[1]) * k / 256);
            palette[k].b = static_cast<std::uint8_t>(cs_.color1[2] + (int(cs_.color2[2]) - cs_.color1[2]) * k / 256);
            palette[k].a = 255;
        }
    }
    client->ChangeHeightGridShader(m_hObject, cs_.shaderId);

    const std::size_t cells = std::size_t(width_) * height_;
    if (cs_.waveMode == 2) {
        buffers_[0] = TryArray<float>(cells);
        buffers_[1] = TryArray<float>(cells);
        if (!buffers_[0] || !buffers_[1]) return false;
        current_ = 0;
        previousDt_ = 1.0f;
    } else {
        BuildSine();
        radial_ = TryArray<std::uint8_t>(cells);
        if (!radial_) return false;
        const int hw = int(width_) / 2, hh = int(height_) / 2;
        const double denominator = double(hh) * hh + double(hw) * hw;
        for (std::uint32_t row = 0; row < height_; ++row)
            for (std::uint32_t col = 0; col < width_; ++col) {
                const double dr = int(row) - hh, dc = int(col) - hw;
                // The squared distance from the centre, scaled so that cell (0, 0) gets 255. On a
                // 16 by 16 grid the denominator is 128, the centre cell (8, 8) gets 0 and the
                // middle of an edge gets 127. Sides of at least 2 keep the denominator above zero.
                radial_[std::size_t(row) * width_ + col] =
                    static_cast<std::uint8_t>(std::trunc((dr * dr + dc * dc) / denominator * 255.0));
            }
    }

    if (g_pLTCommon) {
        if (cs_.renderFlagA) g_pLTCommon->ChangeObjectFlags(m_hObject, 1, 2, 2);
        else if (cs_.renderFlagB) g_pLTCommon->ChangeObjectFlags(m_hObject, 1, 4, 4);
    }
    SetShown(!manager || manager->ShowWater());

    if (cs_.waveMode == 2 && cs_.updateRate >= 0.01f) {
        // The budget bounds the source moves of the whole warm-up, not of one step, so many steps
        // with high rates cannot stall creation. It is lifted afterwards, and only the last step
        // copies heights to the grid.
        movesLeft_ = kMaxWarmUpMoves;
        for (std::uint32_t i = 0; i < cs_.warmUpSteps; ++i) RippleStep(1.0f / cs_.updateRate, i + 1 == cs_.warmUpSteps);
        movesLeft_ = UINT64_MAX;
    }
    return true;
}

// The server object gets the bit too, because Update copies its visibility to the grid; a change
// to the grid alone would be overwritten at the next update.
void WaterSurfaceFX::SetShown(bool show) {
    if (!g_pLTCommon) return;
    const std::uint32_t value = show ? 1 : 0;
    if (m_hObject) g_pLTCommon->ChangeObjectFlags(m_hObject, 0, value, 1);
    if (m_hServerObject) g_pLTCommon->ChangeObjectFlags(m_hServerObject, 0, value, 1);
}

std::int8_t* WaterSurfaceFX::GridHeights() {
    if (!m_pClientDE || !m_hObject) return nullptr;
    std::int8_t* heights = nullptr;
    std::uint32_t gw = 0, gh = 0;
    engine::LTRGBColor* palette = nullptr;
    if (m_pClientDE->QueryHeightGridData(m_hObject, &heights, &gw, &gh, &palette) != engine::LT_OK) return nullptr;
    // The writers run over width_ times height_ cells, so a grid of another size is refused rather
    // than overrun.
    if (gw != width_ || gh != height_) return nullptr;
    return heights;
}

bool WaterSurfaceFX::Update() {
    if (!m_hObject || !m_pClientDE || !m_hServerObject || IsWaitingForRemove() || !g_pLTCommon) return false;
    // Starts at zero, so the grid is hidden if the query leaves it unwritten.
    std::uint32_t serverFlags = 0;
    g_pLTCommon->QueryObjectFlags(m_hServerObject, 0, &serverFlags);
    if (!(serverFlags & 1)) {
        g_pLTCommon->ChangeObjectFlags(m_hObject, 0, 0, 1);
        return true;
    }
    g_pLTCommon->ChangeObjectFlags(m_hObject, 0, 1, 1);
    std::uint32_t gridFlags = 0;
    g_pLTCommon->QueryObjectFlags(m_hObject, 0, &gridFlags);
    // Without this bit on the grid the rest is skipped: position, heights and texture stay as they
    // were and no wave time passes.
    if (!(gridFlags & 0x10)) return true;
    engine::LTVector position;
    m_pClientDE->QueryObjectPosition(m_hServerObject, &position);
    m_pClientDE->MoveObjectTo(m_hObject, position, 0);
    const float frame = m_pClientDE->GetFrameDuration();
    WriteHeights(frame);
    if (cs_.texture[0]) AnimateTexture(frame);
    return true;
}

// Wave mode 2 fetches the grid heights itself, after its simulation step; the other modes need
// radial_, which CreateObject builds only for them. Any mode other than 1 or 2 draws rings.
void WaterSurfaceFX::WriteHeights(float frame) {
    if (cs_.waveMode == 2) {
        RippleStep(frame);
        return;
    }
    std::int8_t* heights = GridHeights();
    if (!heights || !radial_) return;
    if (cs_.waveMode == 1) Plasma(heights, frame);
    else Circular(heights, frame);
}

void WaterSurfaceFX::Circular(std::int8_t* heights, float frame) {
    circularTime_ += frame * 50.0f;
    const std::int64_t t = static_cast<std::int64_t>(circularTime_);
    const std::size_t cells = std::size_t(width_) * height_;
    for (std::size_t i = 0; i < cells; ++i) {
        // Cells with the same radial value share a height, which forms rings. As t grows, a given
        // table entry is reached at a smaller radial value, so the rings travel towards the
        // centre, about 1.7 seconds per wave at 50 entries a second.
        int h = g_sine[(t + radial_[i]) & 0xFF];
        if (mask_) h = (h * mask_[i]) >> 8;
        heights[i] = static_cast<std::int8_t>(h);
    }
}

void WaterSurfaceFX::Plasma(std::int8_t* heights, float frame) {
    std::uint8_t p[4];
    for (int k = 0; k < 4; ++k) {
        // Speeds are table entries per second: 50 runs through all 256 in 5.12 seconds. The
        // remainder keeps the phase small, so it does not lose precision over a long run.
        g_plasmaPhase[k] = std::fmod(g_plasmaPhase[k] + frame * cs_.plasmaSpeed[k], 256.0f);
        p[k] = static_cast<std::uint8_t>(static_cast<int>(g_plasmaPhase[k]));
    }
    const std::uint32_t wm = width_ - 1, hm = height_ - 1;
    for (std::uint32_t r = 0; r < height_; ++r) {
        for (std::uint32_t c = 0; c < width_; ++c) {
            const std::uint32_t u = width_ - 1 - c;
            int sum = 0;
            for (int k = 0; k < 4; ++k) {
                // Wraps the shifted lookup around the grid, which works only for power-of-two
                // sides: with 16 columns, column 15 plus an offset of 17 gives 32 and wraps to 0.
                const std::uint32_t row = (r + kPlasmaOffset[k][1]) & hm;
                const std::uint32_t col = (u + kPlasmaOffset[k][0]) & wm;
                sum += g_sine[(radial_[std::size_t(row) * width_ + col] + p[k]) & 0xFF];
            }
            // Averages the four samples; a sum within -508..508 comes back to -127..127 and fits
            // the signed byte.
            int h = sum >> 2;
            const std::size_t i = std::size_t(r) * width_ + c;
            if (mask_) h = (h * mask_[i]) >> 8;
            heights[i] = static_cast<std::int8_t>(h);
        }
    }
}

// Advances the simulation by one step. One buffer holds the newest heights and the other those of
// the step before; their difference serves as the speed. The result overwrites the older buffer,
// and then the two change roles.
void WaterSurfaceFX::RippleStep(float frame, bool writeHeights) {
    if (!buffers_[0] || !buffers_[1]) return;
    float dt = frame * cs_.timeScale;
    // A long frame is cut, not split into several steps: at an update rate of 10, a frame of 0.25
    // seconds advances the water by 0.1.
    if (cs_.updateRate > 0.01f && dt > 1.0f / cs_.updateRate) dt = 1.0f / cs_.updateRate;
    float* cur = buffers_[current_].get();
    float* old = buffers_[1 - current_].get();

    for (int k = 0; k < 4; ++k) {
        const auto& s = cs_.sources[k];
        if (!(cs_.sourceMask & (1u << k)) || s.strength == 0.0f) continue;
        // The rectangle is held to the grid; an empty or inverted one stirs nothing.
        const std::uint32_t xMin = std::min<std::uint32_t>(s.xMin, width_), xMax = std::min<std::uint32_t>(s.xMax, width_);
        const std::uint32_t zMin = std::min<std::uint32_t>(s.zMin, height_), zMax = std::min<std::uint32_t>(s.zMax, height_);
        if (xMax <= xMin || zMax <= zMin) continue;
        // The kept position may lie outside this rectangle. The empty test above has to come
        // first, since clamp needs a lower bound that does not exceed the upper one.
        sourceCell_[k][0] = std::clamp(sourceCell_[k][0], xMin, xMax - 1);
        sourceCell_[k][1] = std::clamp(sourceCell_[k][1], zMin, zMax - 1);
        float amount = s.rate * dt;
        // An amount no float step can wear down (an uncapped step of a huge time scale) would never end:
        // a source moves at most kMaxSourceMoves times per step.
        for (std::uint32_t moves = 0; amount > 0.01f && moves < kMaxSourceMoves && movesLeft_ > 0; ++moves) {
            --movesLeft_;
            // A position lasts for one unit of amount before the source jumps. A rate of 20 with a
            // step of 0.1 gives 2 units, enough to use up two positions, and an unfinished one
            // carries over to the next step.
            const float d = std::min(amount, sourceLife_[k]);
            amount -= d;
            sourceLife_[k] -= d;
            const std::size_t cell = std::size_t(sourceCell_[k][1]) * width_ + sourceCell_[k][0];
            // Both buffers are pushed equally, so the cell moves down without gaining speed;
            // changing one alone would add a kick through the difference taken below.
            cur[cell] -= d * s.strength;
            old[cell] -= d * s.strength;
            if (sourceLife_[k] < 0.01f) {
                sourceLife_[k] = 1.0f;
                sourceCell_[k][0] = xMin + static_cast<std::uint32_t>(platform::CrtRand()) % (xMax - xMin);
                sourceCell_[k][1] = zMin + static_cast<std::uint32_t>(platform::CrtRand()) % (zMax - zMin);
            }
        }
    }

    // Values that fade below any visible height are stored as zero: left alone, a long warm-up fills the
    // grid with subnormal floats, which cost many times a normal float operation.
    constexpr float kFlush = 1e-30f;
    float spread = dt * dt * cs_.waveSpeed * 0.05f;
    if (std::fabs(spread) < kFlush) spread = 0.0f;
    // Rescales the last movement when step lengths differ: after a step of 0.1, a step of 0.05
    // carries half of it. A previous step of zero carries nothing, which avoids the division.
    const float carry = previousDt_ != 0.0f ? dt / previousDt_ : 0.0f;
    // Damping is a factor per second; the power spreads it over the step, so two half steps damp
    // as much as one whole step.
    const float damp = std::pow(cs_.damping, dt);
    const std::int64_t w = width_;
    // Border cells are left out because the sum reads all eight neighbours. Adding to r instead of
    // subtracting from the unsigned height avoids a wrap below zero.
    for (std::uint32_t r = 1; r + 1 < height_; ++r) {
        for (std::uint32_t c = 1; c + 1 < width_; ++c) {
            const std::int64_t i = std::int64_t(r) * w + c;
            const float here = cur[i];
            const float around = cur[i - 1] + cur[i + 1] + cur[i - w] + cur[i + w] + cur[i - w - 1] + cur[i - w + 1] +
                                 cur[i + w - 1] + cur[i + w + 1];
            float next = here + (around - 8.0f * here) * spread + (here - old[i]) * carry;
            next *= damp;
            if (std::fabs(next) < kFlush) next = 0.0f;
            // Writing in place is sound because the older buffer is read only at this same cell,
            // while neighbours come from the newest one.
            old[i] = std::clamp(next, -127.0f, 127.0f);
        }
    }
    current_ = 1 - current_;
    previousDt_ = dt;
    if (!writeHeights) return;

    std::int8_t* heights = GridHeights();
    if (!heights) return;
    const float* now = buffers_[current_].get();
    const std::size_t cells = std::size_t(width_) * height_;
    for (std::size_t i = 0; i < cells; ++i) {
        int h = ClampByte(now[i]);
        if (mask_) h = (h * mask_[i]) >> 8;
        heights[i] = static_cast<std::int8_t>(h);
    }
}

// Pan and scale are kept in the grid object itself: they are read back, advanced by the frame time
// and stored again. A failed query leaves them alone.
void WaterSurfaceFX::AnimateTexture(float frame) {
    float panX = 0, panY = 0, scaleX = 0, scaleY = 0, fifth = 0, sixth = 0;
    if (m_pClientDE->QueryHeightGridTexturing(m_hObject, &panX, &panY, &scaleX, &scaleY, &fifth, &sixth) !=
        engine::LT_OK)
        return;
    auto animate = [frame](float& scale, bool& grow, float minimum, float maximum, float period) {
        if (period <= 0.0f) return;
        const float step = frame * (maximum - minimum) / period;
        if (grow) {
            scale += step;
            // Overshoot is cut to the limit and the direction turns, so the scale goes back and
            // forth instead of jumping to the start.
            if (scale > maximum) {
                scale = maximum;
                grow = false;
            }
        } else {
            scale -= step;
            if (scale < minimum) {
                scale = minimum;
                grow = true;
            }
        }
    };
    animate(scaleX, growX_, cs_.scaleMinX, cs_.scaleMaxX, cs_.periodX);
    animate(scaleY, growY_, cs_.scaleMinY, cs_.scaleMaxY, cs_.periodY);
    panX += frame * cs_.panSpeedX;
    panY += frame * cs_.panSpeedY;
    m_pClientDE->ChangeHeightGridTexturing(m_hObject, panX, panY, scaleX, scaleY, cs_.fifth, cs_.sixth);
}

void WaterSurfaceFX::ApplyWaterOptions(bool show, bool useReflection) {
    // Stored even when there is no grid yet or any more, because RestoreReflection decides by it.
    reflectionOn_ = useReflection;
    SetShown(show);
    if (m_pClientDE && m_hObject)
        m_pClientDE->ChangeHeightGridReflection(
            m_hObject, useReflection ? EffectShaderMgr_Instance().ReflectionTexture() : 0, cs_.reflectionScale);
}

void WaterSurfaceFX::RestoreReflection() {
    if (!m_pClientDE || !m_hObject) return;
    engine::HTEXTURE texture = 0;
    float scale = 0;
    if (m_pClientDE->QueryHeightGridReflection(m_hObject, &texture, &scale) != engine::LT_OK) return;
    // A grid with reflection off and no texture set is left alone; otherwise the current
    // reflection texture is set again with the scale just read back.
    if (reflectionOn_ || texture)
        m_pClientDE->ChangeHeightGridReflection(m_hObject, EffectShaderMgr_Instance().ReflectionTexture(), scale);
}
