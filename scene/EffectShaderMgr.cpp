/*
 * Loads the effect shaders from a fixed table, reads the device's shader versions, and hands out
 * the textures and fade factors the shader parameters need. Building the manager runs the whole
 * start-up, so the engine interfaces have to be set before the first EffectShaderMgr_Instance
 * call; without them the loads fail with a printed message. The versions are process-wide and
 * decide whether a reflection texture is made at all. Textures are created on first request, and
 * fades are timed per object from the first draw that asks for one.
 */
#include "scene/EffectShaderMgr.h"

#include <memory>
#include <string>

#include "engine/EffectShader.h"
#include "engine/VertexElement.h"
#include "platform/Clock.h"
#include "platform/Format.h"
#include "shell/EngineInterfaces.h"

namespace {

std::unique_ptr<EffectShaderMgr> g_effectShaderMgr;
constexpr std::uint32_t kFadeInMs = 3000;

// The device's shader versions, for the whole process.
std::int32_t g_vertexMajor = 0;
std::int32_t g_vertexMinor = 0;
std::int32_t g_pixelMajor = 0;
std::int32_t g_pixelMinor = 0;
// Both levels stay 0 until QueryGraphicDevice succeeds, and they outlive the manager because they
// are not its members.
std::int32_t g_vertexLevel = 0;
std::int32_t g_pixelLevel = 0;

// Size of the screen's render target until the engine tells.
std::uint32_t g_renderTargetWidth = 1024;
std::uint32_t g_renderTargetHeight = 768;

void Print(const std::string& text) {
    if (g_pLTClient) g_pLTClient->DebugPrint(text.c_str());
}

using engine::kDeclColor;
using engine::kDeclFloat2;
using engine::kDeclFloat3;
using engine::kDeclFloat4;
using engine::kDeclUByte4;
using engine::kUsageBinormal;
using engine::kUsageBlendIndices;
using engine::kUsageBlendWeight;
using engine::kUsageColor;
using engine::kUsageNormal;
using engine::kUsagePosition;
using engine::kUsageTangent;
using engine::kUsageTexCoord;
using engine::VertexElement;

// The second value of a row is its byte offset, the sum of the sizes before it: 12 + 12 + 4 + 12
// puts the texture coordinate at 40, and a vertex takes 48 bytes. Changing one type means moving
// every later offset.
constexpr VertexElement kSkinnedLayout[] = {
    {0, 0, kDeclFloat3, 0, kUsagePosition, 0},      {0, 12, kDeclFloat3, 0, kUsageBlendWeight, 0},
    {0, 24, kDeclUByte4, 0, kUsageBlendIndices, 0}, {0, 28, kDeclFloat3, 0, kUsageNormal, 0},
    {0, 40, kDeclFloat2, 0, kUsageTexCoord, 0},     engine::kDeclEnd,
};
constexpr VertexElement kWaterLayout[] = {
    {0, 0, kDeclFloat3, 0, kUsagePosition, 0},
    {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
    {0, 24, kDeclColor, 0, kUsageColor, 0},
    {0, 28, kDeclFloat3, 0, kUsageTexCoord, 0},
    {0, 40, kDeclFloat3, 0, kUsageTangent, 0},
    {0, 52, kDeclFloat3, 0, kUsageBinormal, 0},
    engine::kDeclEnd,
};
constexpr VertexElement kFakeWaterLayout[] = {
    {0, 0, kDeclFloat3, 0, kUsagePosition, 0},
    {0, 12, kDeclColor, 0, kUsageColor, 0},
    {0, 16, kDeclFloat3, 0, kUsageNormal, 0},
    {0, 28, kDeclFloat3, 0, kUsageTexCoord, 0},
    engine::kDeclEnd,
};
// 28 bytes a vertex, the same as kFullScreenLayout, but there the colour comes after the texture
// coordinate. Equal size does not make the two interchangeable.
constexpr VertexElement kIconLayout[] = {
    {0, 0, kDeclFloat4, 0, kUsagePosition, 0},
    {0, 16, kDeclColor, 0, kUsageColor, 0},
    {0, 20, kDeclFloat2, 0, kUsageTexCoord, 0},
    engine::kDeclEnd,
};
constexpr VertexElement kFullScreenLayout[] = {
    {0, 0, kDeclFloat4, 0, kUsagePosition, 0},
    {0, 16, kDeclFloat2, 0, kUsageTexCoord, 0},
    {0, 24, kDeclColor, 0, kUsageColor, 0},
    engine::kDeclEnd,
};
// The last value of a row tells the two texture coordinate sets apart, 0 and 1.
constexpr VertexElement kMiniMapLayout[] = {
    {0, 0, kDeclFloat4, 0, kUsagePosition, 0},
    {0, 16, kDeclColor, 0, kUsageColor, 0},
    {0, 20, kDeclFloat2, 0, kUsageTexCoord, 0},
    {0, 28, kDeclFloat2, 0, kUsageTexCoord, 1},
    engine::kDeclEnd,
};
// Matches kFakeWaterLayout up to offset 28, then has a two-float texture coordinate instead of
// three, so a vertex is 36 bytes rather than 40.
constexpr VertexElement kFloorLayout[] = {
    {0, 0, kDeclFloat3, 0, kUsagePosition, 0},
    {0, 12, kDeclColor, 0, kUsageColor, 0},
    {0, 16, kDeclFloat3, 0, kUsageNormal, 0},
    {0, 28, kDeclFloat2, 0, kUsageTexCoord, 0},
    engine::kDeclEnd,
};

// layoutBytes is the size of the layout array with its end marker, not the size of a vertex. A
// null layout goes with 0 bytes.
struct ShaderFile {
    std::int32_t id;
    const char* fileName;
    const VertexElement* layout;
    std::uint32_t layoutBytes;
};

// Gives the array and its size together. It works only on a real array; for a pointer, sizeof
// would give the pointer's size.
#define ZOR_LAYOUT(l) l, std::uint32_t(sizeof(l))
// The ids are the ones SetShaderParams switches on, so a new row needs a case there too. Ids must
// be unique, but a file may serve several: 35 and 37 load the same one and differ in the technique
// chosen at draw time.
const ShaderFile kShaderFiles[] = {
    {1, "Shaders\\Models\\skinnedmesh.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {5, "Shaders\\Models\\skinnedmesh_noculling.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {11, "Shaders\\Models\\skinnedmesh_spheremap.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {9, "Shaders\\Models\\grayskinnedmesh.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {10, "Shaders\\Models\\grayskinnedmesh_noculling.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {2, "Shaders\\Models\\shadowmesh.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {3, "Shaders\\Models\\EvnRefct.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {4, "Shaders\\Models\\Outline.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {6, "Shaders\\Models\\Addtive.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {7, "Shaders\\Models\\Translucence.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {8, "Shaders\\Models\\Translucence_noculling.fxo", ZOR_LAYOUT(kSkinnedLayout)},
    {34, "shaders\\World\\Water.fxo", ZOR_LAYOUT(kWaterLayout)},
    {35, "shaders\\World\\FakeWater.fxo", ZOR_LAYOUT(kFakeWaterLayout)},
    {37, "shaders\\World\\FakeWater.fxo", ZOR_LAYOUT(kFakeWaterLayout)},
    {38, "shaders\\World\\icon.fxo", ZOR_LAYOUT(kIconLayout)},
    {39, "shaders\\World\\Floor.fxo", ZOR_LAYOUT(kFakeWaterLayout)},
    {60, "shaders\\Fullscreen\\BlackWhite.fxo", nullptr, 0},
    {61, "shaders\\Fullscreen\\Bloom.fxo", ZOR_LAYOUT(kFullScreenLayout)},
    {62, "shaders\\Fullscreen\\Blood.fxo", ZOR_LAYOUT(kFullScreenLayout)},
    {80, "shaders\\World\\Floor_cl.fxo", ZOR_LAYOUT(kFloorLayout)},
    {70, "shaders\\UI\\mini_map.fxo", ZOR_LAYOUT(kMiniMapLayout)},
};
#undef ZOR_LAYOUT

const char kDashes[] = "----------------------------------------";

// The four steps of a version check; major and minor keep what earlier steps set (a 2.0 device ends
// with minor 1 from the 1.1 step).
void ReadVersion(std::uint32_t version, std::uint32_t (*encode)(std::uint32_t, std::uint32_t), const char* kind,
                 std::int32_t& major, std::int32_t& minor) {
    const struct {
        std::uint32_t major, minor;
        const char* text;
    } steps[] = {{1, 0, "1.0"}, {1, 1, "1.1"}, {2, 0, "2.0"}, {3, 0, "3.0"}};
    // The steps rise, so the last one met wins. A 1.1 device passes the first two, prints warnings
    // for 2.0 and 3.0, and ends as major 1, minor 1. Below 1.0 both values stay as they were.
    for (const auto& step : steps) {
        if (version >= encode(step.major, step.minor)) {
            major = std::int32_t(step.major);
            if (step.minor) minor = std::int32_t(step.minor);
        } else {
            Print(platform::FormatNarrow("Warning: %s Shader version less than %s!", kind, step.text));
        }
    }
    Print(platform::FormatNarrow("Graphic device supports %s Shader version %d.%d or greater.", kind, int(major),
                                 int(minor)));
}

// Plain functions of the pointer type ReadVersion takes. The encoder has to match the kind of
// version being read, as the two are compared as raw numbers.
std::uint32_t EncodePixel(std::uint32_t major, std::uint32_t minor) {
    return engine::PixelShaderVersion(major, minor);
}
std::uint32_t EncodeVertex(std::uint32_t major, std::uint32_t minor) {
    return engine::VertexShaderVersion(major, minor);
}

} // namespace

// The pointer is assigned only after the constructor returns, so nothing run by the constructor
// may call this function: it would find null and start building a second manager.
EffectShaderMgr& EffectShaderMgr_Instance() {
    if (!g_effectShaderMgr) g_effectShaderMgr = std::make_unique<EffectShaderMgr>();
    return *g_effectShaderMgr;
}

// Null before the first EffectShaderMgr_Instance call and after a destroy. Use it where asking
// must not trigger the loading of every shader.
EffectShaderMgr* EffectShaderMgr_Existing() {
    return g_effectShaderMgr.get();
}

// References and pointers obtained earlier dangle after this. The next EffectShaderMgr_Instance
// call builds a new manager and loads everything again.
void EffectShaderMgr_Destroy() {
    g_effectShaderMgr.reset();
}

EffectShaderMgr::EffectShaderMgr() {
    CreateEffectPools();
}

EffectShaderMgr::~EffectShaderMgr() {
    ReleaseReflectionTexture();
}

std::int32_t EffectShaderMgr::VertexShaderLevel() {
    return g_vertexLevel;
}

std::int32_t EffectShaderMgr::PixelShaderLevel() {
    return g_pixelLevel;
}

int EffectShaderMgr::CreateEffectPools() {
    // The pool comes first because every shader below is loaded with pool number 1. A failure here
    // or in a single shader is printed and the start-up goes on.
    const bool pool = g_pLTRenderMgr && g_pLTRenderMgr->MakeEffectPool(1) == engine::LT_OK;
    Print(platform::FormatNarrow(pool ? "SUCCESS: Effect Pool %d Created!" : "FAILURE: Effect Pool %d Creation Failed!",
                                 1));
    for (const ShaderFile& file : kShaderFiles)
        LoadEffectShader(file.fileName, file.id, file.layout, file.layoutBytes, 1);
    QueryGraphicDevice();

    // A failed query or a zero width or height keeps the size held so far, 1024 x 768 at first.
    std::uint32_t width = 0, height = 0;
    if (g_pLTClient &&
        g_pLTClient->QuerySurfaceSize(g_pLTClient->GetScreenSurface(), &width, &height) == engine::LT_OK && width &&
        height) {
        g_renderTargetWidth = width;
        g_renderTargetHeight = height;
    }
    engine::HRENDERTARGET target = 0;
    if (!g_pLTRenderMgr ||
        g_pLTRenderMgr->CreateRenderTarget(g_renderTargetWidth, g_renderTargetHeight, &target) != engine::LT_OK)
        Print("Failed to create rendertarget");
    return 0;
}

int EffectShaderMgr::LoadEffectShader(const char* fileName, std::int32_t id, const engine::VertexElement* layout,
                                      std::uint32_t layoutBytes, std::uint32_t pool) {
    const engine::LTRESULT result = g_pLTRenderMgr
                                        ? g_pLTRenderMgr->LoadEffectShader(fileName, id, layout, layoutBytes, pool)
                                        : engine::LT_NOTINITIALIZED;
    if (result != engine::LT_OK) {
        Print(platform::FormatNarrow("Error, Effect Shader %s failed to load!", fileName));
        return int(result);
    }
    // g_pLTRenderMgr cannot be null here: without it the result is LT_NOTINITIALIZED and the
    // function has already returned.
    if (engine::EffectShader* shader = g_pLTRenderMgr->FindEffectShader(id)) {
        char technique[engine::kTechniqueNameBytes] = {};
        if (shader->FindFirstValidTechnique(technique) == engine::LT_OK) {
            // Guarantees a terminated string even if the name filled the whole buffer.
            technique[sizeof(technique) - 1] = '\0';
            shader->SetTechnique(technique);
        }
    }
    return int(result);
}

int EffectShaderMgr::QueryGraphicDevice() {
    std::uint32_t vertex = 0, pixel = 0;
    // On failure the levels keep their earlier values. If no query ever succeeded they are 0, and
    // ReflectionTexture then gives no texture.
    if (!g_pLTClient || g_pLTClient->QueryShaderVersions(&vertex, &pixel) != engine::LT_OK) {
        Print("Error: Could not query the device caps!");
        return 1;
    }
    Print("QueryGraphicDevice:");
    Print(kDashes);
    ReadVersion(pixel, EncodePixel, "Pixel", g_pixelMajor, g_pixelMinor);
    ReadVersion(vertex, EncodeVertex, "Vertex", g_vertexMajor, g_vertexMinor);
    Print(kDashes);
    // Vertex version 1.1 gives 101. A 2.0 pixel device gives 201, since the minor 1 of the 1.1
    // step is kept, so levels should be compared with "at least" and not for equality.
    g_vertexLevel = g_vertexMajor * 100 + g_vertexMinor;
    g_pixelLevel = g_pixelMajor * 100 + g_pixelMinor;
    return 0;
}

void EffectShaderMgr::SetReflectionSize(std::int32_t a, std::int32_t b) {
    const std::int32_t larger = a > b ? a : b;
    std::int32_t size = 0;
    // The limits are exclusive: 1024 gives 512 and 1025 gives 1024, while 800 x 600 gives 512. A
    // texture that already exists keeps its old size until ReleaseReflectionTexture drops it and
    // ReflectionTexture makes another.
    if (larger > 1024)
        size = 1024;
    else if (larger > 512)
        size = 512;
    else if (larger > 256)
        size = 256;
    else
        return;
    reflectionWidth_ = size;
    reflectionHeight_ = size;
}

engine::HTEXTURE EffectShaderMgr::ReflectionTexture() {
    if (g_vertexLevel < 101 || g_pixelLevel < 200) return 0;
    // A failed creation leaves the handle 0, so the next call tries again. Callers have to treat 0
    // as "no reflection".
    if (!reflectionTexture_ && g_pLTTexInterface) {
        engine::HTEXTURE texture = 0;
        if (g_pLTTexInterface->MakeTexture(std::uint32_t(reflectionWidth_), std::uint32_t(reflectionHeight_),
                                           engine::kTexARGB8888, 0, nullptr, 0, &texture) == engine::LT_OK)
            reflectionTexture_ = texture;
    }
    return reflectionTexture_;
}

void EffectShaderMgr::ReleaseReflectionTexture() {
    if (reflectionTexture_ && g_pLTTexInterface) g_pLTTexInterface->DropTexture(reflectionTexture_);
    // Zeroing the handle makes a second release harmless and lets ReflectionTexture create a new
    // one.
    reflectionTexture_ = 0;
}

engine::HTEXTURE EffectShaderMgr::WaterNormalTexture() {
    // Unlike the LazyTexture pictures, a failed load is tried again at the next call.
    if (!waterNormalTexture_ && g_pLTTexInterface) {
        engine::HTEXTURE texture = 0;
        if (g_pLTTexInterface->LoadTextureFile("Textures/WaterNormal2.dtx", &texture) == engine::LT_OK)
            waterNormalTexture_ = texture;
    }
    return waterNormalTexture_;
}

float EffectShaderMgr::FadeInFactor(engine::HOBJECT object) {
    const std::uint32_t now = platform::GetTickCountMs();
    auto it = fadeIns_.find(object);
    if (it == fadeIns_.end()) {
        fadeIns_[object] = now;
        return 0.5f;
    }
    // The unsigned difference stays right when the millisecond counter wraps: a start of
    // 0xFFFFFFFB and a now of 5 give 10.
    const std::uint32_t elapsed = now - it->second;
    // 1500 ms gives (0.5 + 1) * 0.5 = 0.75. At exactly 3000 ms the result is 1.0 but the entry
    // stays; the first call after that ends the fade.
    if (elapsed <= kFadeInMs) return (float(elapsed) / float(kFadeInMs) + 1.0f) * 0.5f;
    fadeIns_.erase(it);
    // Clearing the bit has to go with erasing the entry. ParamWriter::Fade asks for a factor only
    // while the bit is set; left set, the next draw would find no entry and start over at 0.5.
    if (g_pLTCommon) g_pLTCommon->ChangeObjectFlags(object, 2, 0, 0x100);
    return 1.0f;
}
