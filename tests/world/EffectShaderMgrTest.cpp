// The effect-shader manager against the host's render manager: shader loading with the vertex layouts,
// the device's shader levels, the per-shader parameters, and the matrix functions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/NullClientShell.h"
#include "common/TempFolder.h"
#include "engine/VertexElement.h"
#include "host/EngineHost.h"
#include "host/HostClient.h"
#include "host/HostInterfaces.h"
#include "scene/CameraMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/HighlightAmbient.h"
#include "scene/MatrixMath.h"
#include "shell/EngineInterfaces.h"

namespace {

// A client shell with no behaviour of its own, there because the host needs one to attach. Attach
// is handed over as a plain function without an object, so the instance travels through `current`,
// which must be set before the host calls it.
class IdleShell : public testsupport::NullClientShell {
public:
    const char* GetClassName() override { return "IdleShell"; }
    inline static IdleShell* current = nullptr;
    static void Attach(engine::InterfaceManager* master) {
        master->AddImplementation(current, "IClientShell.Default", 4);
    }
};

// Stands in for the renderer's matrix source. It grants each request, notes the kind and variant
// in the order asked, and marks the matrix with its kind, so a test can tell which matrices
// reached a shader.
class Matrices : public engine::EffectRenderContext {
public:
    bool GetMatrix(std::uint32_t kind, std::uint32_t variant, engine::LTMatrix* out) override {
        asked.emplace_back(kind, variant);
        *out = engine::LTMatrix();
        out->m[3][0] = float(kind); // tells the kinds apart
        return true;
    }
    // The list grows over all draws of a test; a check on one draw has to clear it first.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> asked;
};

// Runs the manager on a real host. The order is Start, then any settings on the host, then Mgr(),
// which creates the manager at its first use, and Stop at the end. Stop may be followed by another
// Start, which is how one test goes through several devices.
class EffectShaderMgrTest : public ::testing::Test {
protected:
    // Also correct after a test that has already called Stop, because the second call finds no
    // host and returns early.
    void TearDown() override { Stop(); }

    // A host whose device reports the given versions (0, 0: the query fails), and a manager made on it.
    void Start(std::uint32_t vertex = engine::VertexShaderVersion(3, 0),
               std::uint32_t pixel = engine::PixelShaderVersion(3, 0)) {
        host::HostOptions options;
        // With a fixed clock the time moves by the test's steps, so fades and shader times can be
        // checked to the millisecond. The 640 x 480 size comes back as the size of the screen
        // render target.
        options.fixedClock = true;
        options.echo = false;
        options.width = 640;
        options.height = 480;
        options.clientFolder = folder_.Path();
        // A vertex version of 0 alone turns the caps query off; the pixel version is not looked
        // at.
        options.shaderCaps = vertex != 0;
        options.vertexShaderVersion = vertex;
        options.pixelShaderVersion = pixel;
        host_ = std::make_unique<host::EngineHost>(options);
        // Attach reads this pointer, so it is set before AttachInProcess.
        IdleShell::current = &shell_;
        ASSERT_TRUE(host_->AttachInProcess(&IdleShell::Attach));
        ASSERT_EQ(host_->Start(), engine::LT_OK);
        Bind();
    }
    // The manager works through these globals. They point into the host, so they are good only
    // while host_ lives, and Stop sets them back to null.
    void Bind() {
        host::HostInterfaces& i = host_->Interfaces();
        g_pLTClient = &i.client;
        g_pLTCommon = &i.common;
        g_pLTModelClient = &i.model;
        g_pLTRenderMgr = &i.render;
        g_pLTTexInterface = &i.textures;
    }
    // The manager goes first, while the host and the globals it works through still exist. The
    // shell is a member of the fixture and outlives the host, so it is taken out of the host's
    // master and not deleted.
    void Stop() {
        mgr_.reset();
        CameraMgr_Instance().Clear();
        if (!host_) return;
        host_->Shutdown();
        host_->Master().RemoveImplementation(&shell_, "IClientShell.Default");
        host_.reset();
        g_pLTClient = nullptr;
        g_pLTCommon = nullptr;
        g_pLTModelClient = nullptr;
        g_pLTRenderMgr = nullptr;
        g_pLTTexInterface = nullptr;
    }
    // Creation waits for the first call because the constructor loads the shaders: load failures
    // and device settings have to be in place before it.
    EffectShaderMgr& Mgr() {
        if (!mgr_) mgr_ = std::make_unique<EffectShaderMgr>();
        return *mgr_;
    }
    host::HostRenderMgr& Render() { return host_->Interfaces().render; }
    engine::HOBJECT Spawn(const engine::LTVector& at = {}) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return host_->CreateObject(record);
    }
    // Draws the object with the host's shader of the id; its parameters start empty.
    host::HostEffectShader& Draw(std::int32_t id, engine::HOBJECT object) {
        Mgr(); // loads the shaders
        host::HostEffectShader* shader = Render().Shader(id);
        EXPECT_NE(shader, nullptr) << id;
        // The host keeps one shader per id, and this returns a reference to it. A later Draw of
        // the same id empties and refills the same object, so earlier references then show the new
        // values; check a result before drawing that id again.
        shader->params.clear();
        shader->technique.clear();
        Mgr().SetShaderParams(shader, object, &matrices_);
        return *shader;
    }
    // Compares whole lines, so a line that merely contains the text does not count.
    bool Logged(const std::string& line) const {
        for (const auto& l : host_->LogLines())
            if (l == line) return true;
        return false;
    }

    TempFolder folder_;
    IdleShell shell_;
    std::unique_ptr<host::EngineHost> host_;
    std::unique_ptr<EffectShaderMgr> mgr_;
    Matrices matrices_;
};

TEST_F(EffectShaderMgrTest, LoadsEveryShaderWithItsLayoutAndTheScreenRenderTarget) {
    Start();
    // Both failures are set before Mgr(), where the loading happens.
    Render().failLoads.insert("shaders\\World\\icon.fxo");
    Render().failPools = true;
    Mgr();
    // The rows follow the order of loading, not the ids. FakeWater.fxo is loaded twice, under 35
    // and 37, so that one file can be drawn in two ways, and shader 60 has an empty layout.
    const struct {
        std::int32_t id;
        const char* file;
        std::uint32_t bytes;
        std::size_t elements;
    } expected[] = {
        {1, "Shaders\\Models\\skinnedmesh.fxo", 48, 5},
        {5, "Shaders\\Models\\skinnedmesh_noculling.fxo", 48, 5},
        {11, "Shaders\\Models\\skinnedmesh_spheremap.fxo", 48, 5},
        {9, "Shaders\\Models\\grayskinnedmesh.fxo", 48, 5},
        {10, "Shaders\\Models\\grayskinnedmesh_noculling.fxo", 48, 5},
        {2, "Shaders\\Models\\shadowmesh.fxo", 48, 5},
        {3, "Shaders\\Models\\EvnRefct.fxo", 48, 5},
        {4, "Shaders\\Models\\Outline.fxo", 48, 5},
        {6, "Shaders\\Models\\Addtive.fxo", 48, 5},
        {7, "Shaders\\Models\\Translucence.fxo", 48, 5},
        {8, "Shaders\\Models\\Translucence_noculling.fxo", 48, 5},
        {34, "shaders\\World\\Water.fxo", 56, 6},
        {35, "shaders\\World\\FakeWater.fxo", 40, 4},
        {37, "shaders\\World\\FakeWater.fxo", 40, 4},
        {38, "shaders\\World\\icon.fxo", 32, 3},
        {39, "shaders\\World\\Floor.fxo", 40, 4},
        {60, "shaders\\Fullscreen\\BlackWhite.fxo", 0, 0},
        {61, "shaders\\Fullscreen\\Bloom.fxo", 32, 3},
        {62, "shaders\\Fullscreen\\Blood.fxo", 32, 3},
        {80, "shaders\\World\\Floor_cl.fxo", 40, 4},
        {70, "shaders\\UI\\mini_map.fxo", 40, 4},
    };
    // The list holds attempts, so the failing icon shader is in it too. The pool number stays 1
    // although creating that pool failed.
    const auto& loads = Render().shaderLoads;
    ASSERT_EQ(loads.size(), std::size(expected));
    for (std::size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        EXPECT_EQ(loads[i].id, expected[i].id);
        EXPECT_EQ(loads[i].fileName, expected[i].file);
        EXPECT_EQ(loads[i].layoutBytes, expected[i].bytes);
        EXPECT_EQ(loads[i].layout.size(), expected[i].elements);
        EXPECT_EQ(loads[i].pool, 1u);
    }
    // Layouts whose elements differ from their neighbours' by place, type or usage index.
    auto element = [&](std::size_t load, std::size_t index) { return loads[load].layout.at(index); };
    // The first index is the place in the load order: 11 is Water with id 34, 12 the first
    // FakeWater, 18 Blood with id 62, 19 Floor_cl and 20 the mini map.
    EXPECT_EQ(element(0, 2).offset, 24);
    EXPECT_EQ(element(0, 2).type, engine::kDeclUByte4);
    EXPECT_EQ(element(0, 2).usage, engine::kUsageBlendIndices);
    EXPECT_EQ(element(11, 5).offset, 52);
    EXPECT_EQ(element(11, 5).usage, engine::kUsageBinormal);
    EXPECT_EQ(element(12, 3).type, engine::kDeclFloat3); // fake water: 3-D texture coordinates
    EXPECT_EQ(element(19, 3).type, engine::kDeclFloat2); // Floor_cl: 2-D
    EXPECT_EQ(element(18, 2).offset, 24);                // full screen: colour last
    EXPECT_EQ(element(18, 2).usage, engine::kUsageColor);
    EXPECT_EQ(element(20, 3).usageIndex, 1); // mini map: second texture coordinates
    EXPECT_EQ(element(20, 3).offset, 28);

    EXPECT_TRUE(Logged("FAILURE: Effect Pool 1 Creation Failed!"));
    EXPECT_TRUE(Logged("Error, Effect Shader shaders\\World\\icon.fxo failed to load!"));
    // A shader that failed to load has no entry, and the ones after it were loaded all the same.
    EXPECT_EQ(Render().Shader(38), nullptr);
    EXPECT_EQ(Render().Shader(70)->technique, "Default"); // the first valid technique is current
    ASSERT_EQ(Render().renderTargets.size(), 1u);
    // The size is that of the host's screen, taken from the options in Start.
    EXPECT_EQ(Render().renderTargets[0], std::make_pair(640u, 480u));
}

TEST_F(EffectShaderMgrTest, DeviceVersionsGiveTheLevelsAndTheReflectionTechniques) {
    // The pixel level alone decides on reflection. Level 101 refuses it even with vertex level
    // 301, while vertex level 101 with pixel level 301 allows it.
    const struct {
        const char* name;
        std::uint32_t vertex, pixel;
        std::int32_t vertexLevel, pixelLevel;
        bool reflection;
    } cases[] = {
        // The minor number is never set back once the 1.1 step passed: 2.0 reports 201, 3.0 301.
        {"2.0 and 2.0", engine::VertexShaderVersion(2, 0), engine::PixelShaderVersion(2, 0), 201, 201, true},
        {"pixel 1.4", engine::VertexShaderVersion(3, 0), engine::PixelShaderVersion(1, 4), 301, 101, false},
        {"vertex 1.1, pixel 3.0", engine::VertexShaderVersion(1, 1), engine::PixelShaderVersion(3, 0), 101, 301, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each device needs a host and a manager of its own, since the levels come from the device
        // the manager was made on. They are read through static functions, so they are checked
        // only after Mgr() has run.
        Start(c.vertex, c.pixel);
        EffectShaderMgr& mgr = Mgr();
        EXPECT_EQ(EffectShaderMgr::VertexShaderLevel(), c.vertexLevel);
        EXPECT_EQ(EffectShaderMgr::PixelShaderLevel(), c.pixelLevel);
        // Switching reflection on is a request: on a device below the needed level there is still
        // no texture, and the shaders use their plain techniques.
        mgr.SetReflectionEnabled(true);
        EXPECT_EQ(mgr.ReflectionTexture() != 0, c.reflection);
        const engine::HOBJECT water = Spawn();
        EXPECT_EQ(Draw(35, water).technique, c.reflection ? "Fake_Water_Ref" : "Fake_Water");
        EXPECT_EQ(Draw(37, water).technique, c.reflection ? "Static_Fake_Water_Ref" : "Static_Fake_Water");
        EXPECT_EQ(Draw(39, water).technique, c.reflection ? "Floor_Reflect" : "Floor");
        // The host must be down before the next row starts another one with different versions.
        Stop();
    }

    // Version 1.4 gives both lines, the warning about 2.0 and the one about 1.1. The vertex line
    // says 3.1 for a 3.0 device, in keeping with the level 301.
    Start(engine::VertexShaderVersion(3, 0), engine::PixelShaderVersion(1, 4));
    Mgr();
    EXPECT_TRUE(Logged("Warning: Pixel Shader version less than 2.0!"));
    EXPECT_TRUE(Logged("Graphic device supports Pixel Shader version 1.1 or greater."));
    EXPECT_TRUE(Logged("Graphic device supports Vertex Shader version 3.1 or greater."));
    EXPECT_EQ(Mgr().QueryGraphicDevice(), 0);
    Stop();

    // Versions of 0 make the caps query fail: the result is 1 where a working device gives 0, and
    // the error is logged.
    Start(0, 0);
    EXPECT_EQ(Mgr().QueryGraphicDevice(), 1);
    EXPECT_TRUE(Logged("Error: Could not query the device caps!"));
}

TEST_F(EffectShaderMgrTest, ReflectionTextureHasTheReflectionSizeAndIsMadeAgainAfterRelease) {
    Start();
    EffectShaderMgr& mgr = Mgr();
    const struct {
        std::int32_t a, b, size;
    } sizes[] = {{200, 100, 512}, {1024, 768, 512}, {1280, 1024, 1024}, {600, 400, 512}, {512, 384, 256}};
    // The results fit the largest power of two below the first number: 1280 gives 1024, 1024 gives
    // 512, 600 gives 512 and 512 gives 256. The row 200 x 100 departs from this and gives 512.
    // Width and height come out equal.
    for (const auto& c : sizes) {
        mgr.SetReflectionSize(c.a, c.b);
        EXPECT_EQ(mgr.GetReflectionWidth(), c.size) << c.a << "x" << c.b;
        EXPECT_EQ(mgr.GetReflectionHeight(), c.size);
    }
    const engine::HTEXTURE first = mgr.ReflectionTexture();
    ASSERT_NE(first, 0u);
    // Asking again gives the texture already made.
    EXPECT_EQ(mgr.ReflectionTexture(), first);
    engine::TextureInfo info;
    ASSERT_EQ(g_pLTTexInterface->QueryTextureInfo(first, &info), engine::LT_OK);
    // The last row of the table left the size at 256, and the texture was made after that.
    EXPECT_EQ(info.width, 256u);
    mgr.ReleaseReflectionTexture();
    EXPECT_NE(g_pLTTexInterface->QueryTextureInfo(first, &info), engine::LT_OK); // dropped
    // After a release the next request makes a texture again, so callers should ask for the handle
    // each time and not keep it.
    EXPECT_NE(mgr.ReflectionTexture(), 0u);
}

TEST_F(EffectShaderMgrTest, ModelShadersSetAmbientOnlyForFlaggedModelsAndFadeIn) {
    Start();
    const engine::HOBJECT plain = Spawn();
    const engine::HOBJECT bright = Spawn();
    host_->Object(bright)->ambientFlag = true;
    // 0x100 asks for the fade. 0x1 is there to show that ending the fade leaves the other bits
    // alone.
    host_->Object(bright)->flags[2] = 0x100 | 0x1;

    // Without the ambient flag no MaterialAmbient is sent, and without the fade bit fadein is 1 at
    // once. The gray shader 9 takes neither.
    EXPECT_EQ(Draw(1, plain).Names(), (std::vector<std::string>{"mViewProj", "mView", "fadein"}));
    EXPECT_EQ(Draw(1, plain).Find("fadein")->values[0], 1.0f);
    EXPECT_EQ(Draw(9, plain).Names(), (std::vector<std::string>{"mViewProj"}));

    host::HostEffectShader& first = Draw(1, bright);
    EXPECT_EQ(first.Names(), (std::vector<std::string>{"mViewProj", "mView", "MaterialAmbient", "fadein"}));
    EXPECT_EQ(first.Find("MaterialAmbient")->values, (std::vector<float>{0.9f, 0.9f, 0.9f, 1.0f}));
    // The first draw starts the fade at 0.5, and it rises evenly to 1 over 3000 ms: after 1500 ms
    // it is 0.5 + 0.5 * 1500 / 3000 = 0.75.
    EXPECT_EQ(first.Find("fadein")->values[0], 0.5f);
    EXPECT_EQ(matrices_.asked.front(), std::make_pair(engine::kMatrixViewProj, 0u));
    host_->StepClock(1500);
    // Drawn with shader 11 although the fade began under shader 1: the progress belongs to the
    // object, not to the shader.
    EXPECT_FLOAT_EQ(Draw(11, bright).Find("fadein")->values[0], 0.75f);
    host_->StepClock(1500);
    EXPECT_FLOAT_EQ(Draw(1, bright).Find("fadein")->values[0], 1.0f); // 3000 ms: still fading
    EXPECT_EQ(host_->Object(bright)->flags[2], 0x101u);
    // The fade ends only when more than 3000 ms have passed, so this one millisecond is what
    // clears the bit.
    host_->StepClock(1);
    EXPECT_EQ(Draw(1, bright).Find("fadein")->values[0], 1.0f);
    EXPECT_EQ(host_->Object(bright)->flags[2], 0x1u); // only the fade bit cleared
    EXPECT_EQ(Draw(1, bright).Find("fadein")->values[0], 1.0f);
}

TEST_F(EffectShaderMgrTest, OutlineWidthGrowsWithTheDistanceToTheActiveCamera) {
    Start();
    const engine::HOBJECT camera = Spawn({10.0f, 0.0f, 0.0f});
    // The camera has to be the active one, since the width is measured from its position.
    CameraMgr_Instance().SetActiveCamera(CameraMgr_Instance().AddCamera(camera), true);
    Mgr().SetEyeObject(Spawn({5000.0f, 0.0f, 0.0f})); // the eye object plays no part
    // The object is 98 - 10 = 88 from the camera but 4902 from the eye object, so a width taken
    // from the wrong one would stand out.
    EXPECT_NEAR(Draw(4, Spawn({98.0f, 0.0f, 0.0f})).Find("OutlineWidth")->values[0], 0.15f, 1e-6f);
    // Straight above the camera in y, exactly 866 away, so a distance measured along x alone would
    // come out as 0.
    host::HostEffectShader& far = Draw(4, Spawn({10.0f, 866.0f, 0.0f}));
    EXPECT_NEAR(far.Find("OutlineWidth")->values[0], 1.15f, 0.001f);
    EXPECT_EQ(far.Names(), (std::vector<std::string>{"OutlineWidth", "mViewProj"}));
}

TEST_F(EffectShaderMgrTest, WaterCopiesTheBackBufferOncePerFrameAndReflectsByTheGrid) {
    Start();
    const engine::HOBJECT eye = Spawn({1.0f, 2.0f, 3.0f});
    Mgr().SetEyeObject(eye);
    const engine::HOBJECT notGrid = Spawn();
    const engine::HOBJECT bare = Spawn();
    host_->Object(bare)->heightGrid = true;
    // The factor sent to the shader is entry 4. The 9 in entry 5 would show up if a neighbour were
    // read instead.
    host_->Object(bare)->gridTexturing[4] = 0.25f;
    host_->Object(bare)->gridTexturing[5] = 9.0f;
    const engine::HOBJECT mirrored = Spawn();
    host_->Object(mirrored)->heightGrid = true;
    host_->Object(mirrored)->gridReflection = 77;

    // The copies are counted by frame number, so a frame is run before the first draw.
    host_->RunFrame();
    const std::uint64_t frame = host_->FrameCount();
    // The object chooses the technique: one that is no height grid is blended, a grid without a
    // reflection texture refracts, and a grid with one does both. The three references name the
    // same shader 34, so each is checked before the next draw.
    host::HostEffectShader& blend = Draw(34, notGrid);
    EXPECT_EQ(blend.technique, "MultiplyBlend");
    EXPECT_EQ(blend.Names(), (std::vector<std::string>{"g_matWorldViewProj", "g_fFactor", "backbuffer"}));
    host::HostEffectShader& refraction = Draw(34, bare);
    EXPECT_EQ(refraction.technique, "Refr");
    EXPECT_EQ(refraction.Find("g_fFactor")->values[0], 0.25f);
    host::HostEffectShader& both = Draw(34, mirrored);
    EXPECT_EQ(both.technique, "Refl_Refr");
    EXPECT_EQ(both.Names(),
              (std::vector<std::string>{"g_matWorldViewProj", "g_fFactor", "backbuffer", "reflect", "g_vEyePos"}));
    EXPECT_EQ(both.Find("reflect")->handle, 77u);
    EXPECT_EQ(both.Find("g_vEyePos")->values, (std::vector<float>{1.0f, 2.0f, 3.0f, 1.0f}));
    // world x view-projection: the kinds' marks in the last row add up.
    EXPECT_EQ(both.Find("g_matWorldViewProj")->values[12], float(engine::kMatrixViewProj));
    // Three draws in one frame share a single copy of the back buffer.
    EXPECT_EQ(Render().backBufferCopies, (std::map<std::uint64_t, std::uint32_t>{{frame, 1}}));

    // Ends the manager's frame, so the first water draw of the next one copies the back buffer
    // again, and the second uses that copy.
    Mgr().EndFrame();
    host_->RunFrame();
    Draw(34, bare);
    Draw(34, mirrored);
    EXPECT_EQ(Render().backBufferCopies[host_->FrameCount()], 1u);
    EXPECT_EQ(Render().backBufferCopies.size(), 2u);
    // Three draws in the first frame and two in the second: the reflection is asked for once per
    // water draw, even for the object that is no grid.
    EXPECT_EQ(host_->Interfaces().client.reflectionQueries, 5u);
}

TEST_F(EffectShaderMgrTest, FakeWaterParametersAndItsClockRestartAfterTwentySeconds) {
    Start();
    Mgr().SetEyeObject(Spawn({1.0f, 2.0f, 3.0f}));
    Mgr().SetReflectionEnabled(true);
    // The shader gets the direction toward the light, so the signs are turned and w is 0: {0, -1,
    // 0.5} becomes {0, 1, -0.5, 0}.
    host_->Interfaces().client.lightDirection = {0.0f, -1.0f, 0.5f};
    const engine::HOBJECT water = Spawn();

    host::HostEffectShader& pass = Draw(35, water);
    // Names keeps the order and the repeats. g_vEyePos is set twice, once with the basic
    // parameters and once more with the reflection ones.
    EXPECT_EQ(pass.Names(), (std::vector<std::string>{"g_matWorld", "g_matWorldIT", "g_matWorldViewProj", "g_vEyePos",
                                                      "ldir", "reflect", "normalmap", "time", "g_vEyePos"}));
    EXPECT_EQ(pass.Find("ldir")->values, (std::vector<float>{0.0f, 1.0f, -0.5f, 0.0f}));
    EXPECT_EQ(pass.Find("reflect")->handle, Mgr().ReflectionTexture());
    EXPECT_EQ(pass.Find("normalmap")->handle, Mgr().WaterNormalTexture());
    EXPECT_EQ(pass.Find("time")->values[0], 0.0f);

    // Times are sent in seconds, counted from the first draw with the shader, which gave 0 above.
    host_->StepClock(10000);
    EXPECT_NEAR(Draw(35, water).Find("time")->values[0], 10.0f, 1e-4f);
    EXPECT_EQ(Draw(37, water).Find("time")->values[0], 0.0f); // its own clock starts now
    // Now 20.001 s have passed for shader 35. This draw still sends the full value and then moves
    // the start to the present, so 500 ms later the time is 0.5.
    host_->StepClock(10001);
    EXPECT_NEAR(Draw(35, water).Find("time")->values[0], 20.001f, 1e-3f); // restarts for the next use
    host_->StepClock(500);
    EXPECT_NEAR(Draw(35, water).Find("time")->values[0], 0.5f, 1e-4f);
    // Shader 37 started 10 s after shader 35 and is at 10 + 0.001 + 0.5 = 10.501, untouched by the
    // other's restart.
    EXPECT_NEAR(Draw(37, water).Find("time")->values[0], 10.501f, 1e-3f);

    // Without reflection the textures, the time and the second eye position fall away for 35, and
    // 37 is left with its one matrix.
    Mgr().SetReflectionEnabled(false);
    EXPECT_EQ(Draw(35, water).Names(),
              (std::vector<std::string>{"g_matWorld", "g_matWorldIT", "g_matWorldViewProj", "g_vEyePos", "ldir"}));
    EXPECT_EQ(Draw(37, water).Names(), (std::vector<std::string>{"g_matWorldViewProj"}));
}

TEST_F(EffectShaderMgrTest, FullScreenAndFloorPassesAskForTheirMatrices) {
    Start();
    Mgr().SetEyeObject(Spawn({4.0f, 5.0f, 6.0f}));
    const engine::HOBJECT object = Spawn();
    // Emptied so that the list compared below holds the requests of the bloom pass alone.
    matrices_.asked.clear();
    host::HostEffectShader& bloom = Draw(61, object);
    EXPECT_EQ(bloom.Names(), (std::vector<std::string>{"worldMatrix", "viewProjMatrix", "g_txSrcTexture"}));
    EXPECT_EQ(bloom.Find("g_txSrcTexture")->handle, 1u);
    // This pass asks for variant 1 of both matrices, where the model shaders ask for variant 0 of
    // the view-projection.
    EXPECT_EQ(matrices_.asked, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{engine::kMatrixWorld, 1},
                                                                                     {engine::kMatrixViewProj, 1}}));
    host::HostEffectShader& floor = Draw(80, object);
    EXPECT_EQ(floor.Names(),
              (std::vector<std::string>{"g_matWorld", "g_matWorldViewProj", "camera_world_pos", "g_matView"}));
    // The host notes which kind of call set a parameter. The two matrices of this pass go through
    // different ones, and swapping them would fail here even with equal values.
    EXPECT_EQ(floor.Find("g_matWorld")->op, "matrix2");
    EXPECT_EQ(floor.Find("g_matView")->op, "matrix");
    // The icon shader loads in this test but takes no parameters; Draw emptied the list, so
    // nothing was set.
    EXPECT_TRUE(Draw(38, object).params.empty());
}

// The first index is the row, as in the tables below, so m[3] is the last row.
engine::LTMatrix FromRows(const float (&rows)[4][4]) {
    engine::LTMatrix m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) m.m[i][j] = rows[i][j];
    return m;
}

TEST(MatrixMathTest, InversionPivotsOnTheLargestEntryAndRefusesSingularMatrices) {
    // A zero first pivot and a small second one: only pivoting inverts this.
    const engine::LTMatrix source = FromRows({{0, 2, 0, 0}, {1, 0.0005f, 0, 0}, {0, 0, 0, 4}, {3, 0, 5, 1}});
    engine::LTMatrix inverse;
    ASSERT_TRUE(InvertMatrixCopy(source, inverse));
    engine::LTMatrix product;
    // The product is checked from both sides, since a slip in undoing the row swaps could show on
    // one side only.
    Matrix4x4Multiply(product, source, inverse);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f) << i << "," << j;
    Matrix4x4Multiply(product, inverse, source);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(product.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f) << i << "," << j;

    // Equal rows cancel to a row of zeros, and a zero column offers no pivot at all. The third
    // matrix has an inverse in exact arithmetic but is refused, because a pivot must be larger
    // than 0.001, not equal to it.
    const struct {
        const char* name;
        float rows[4][4];
    } singular[] = {
        {"two equal rows", {{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {"a zero column", {{1, 0, 3, 4}, {2, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
        {"pivots no larger than 0.001", {{0.001f, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    };
    for (const auto& c : singular) {
        engine::LTMatrix m = FromRows(c.rows);
        // A refused inversion must leave its argument exactly as it was, so the caller can go on
        // using the matrix; hence the comparison without tolerance.
        const engine::LTMatrix before = m;
        EXPECT_FALSE(Matrix4x4Invert(m)) << c.name;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) EXPECT_EQ(m.m[i][j], before.m[i][j]) << c.name;
    }
}

} // namespace
