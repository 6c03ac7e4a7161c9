#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "world/SceneEffectsFixture.h"
#include "scene/sfx/SnowFX.h"
#include "scene/sfx/VolumeEffectFX.h"

namespace shellcore {
namespace {

// The host's client with world data blocks and floor planes given by the test.
class WorldDataClient : public host::HostClient {
public:
    using host::HostClient::HostClient;
    engine::LTRESULT GetWorldDataBlock(std::uint32_t index, std::uint32_t tag, const std::uint8_t** data,
                                       std::uint32_t* size) override {
        auto it = blocks.find(index);
        if (it == blocks.end() || tag != VolumeEffectFX::kDataBlockTag) return engine::LT_ERROR;
        *data = it->second.data();
        *size = std::uint32_t(it->second.size());
        ++reads;
        return engine::LT_OK;
    }
    engine::LTRESULT FreeWorldDataBlock(std::uint32_t, std::uint32_t) override {
        ++frees;
        return engine::LT_OK;
    }
    engine::LTRESULT QueryBoxPlanes(const engine::LTVector&, const engine::LTVector&, std::uint32_t* ids,
                                    std::uint32_t max, std::uint32_t* count) override {
        *count = 0;
        for (const auto& [id, plane] : planes)
            if (*count < max) ids[(*count)++] = id;
        return engine::LT_OK;
    }
    engine::LTRESULT QueryPlane(std::uint32_t id, engine::WorldPlane* out) override {
        auto it = planes.find(id);
        if (it == planes.end()) return engine::LT_ERROR;
        out->normal = it->second.normal;
        out->distance = it->second.distance;
        out->edgeCount = std::uint32_t(it->second.edges.size() / 4);
        for (std::uint32_t e = 0; e < out->edgeCount; ++e)
            for (int k = 0; k < 4; ++k) out->edges[e][k] = it->second.edges[4 * e + k];
        return engine::LT_OK;
    }
    struct Plane {
        engine::LTVector normal;
        float distance = 0;
        std::vector<float> edges; // {a, b, c, e} per edge
    };
    std::map<std::uint32_t, std::vector<std::uint8_t>> blocks;
    std::map<std::uint32_t, Plane> planes;
    int reads = 0, frees = 0;
};

class VolumeSnowTest : public SceneEffectsTest {
protected:
    void SetUp() override {
        SceneEffectsTest::SetUp();
        client = std::make_unique<WorldDataClient>(*engine);
        server = Spawn(0, {0, 0, 0});
    }
    void TearDown() override {
        client.reset();
        SceneEffectsTest::TearDown();
    }
    // One group at the origin with the given quads {x, frame}.
    std::vector<std::uint8_t> OneGroup(const std::vector<std::pair<float, std::uint8_t>>& quads) {
        BlockWriter w;
        w.U32(1);
        w.Vec(0, 0, 0);
        w.Vec(100, 10, 100);
        w.U32(std::uint32_t(quads.size()));
        for (const auto& [x, frame] : quads) {
            w.Vec(x, 0, 0);
            w.U32(0xFF123456u);
            w.F32(1.0f);
            w.Bytes(0, 0, frame, 0);
        }
        return w.bytes;
    }
    std::unique_ptr<VolumeEffectFX> MakeVolume(std::int32_t index, float visible = 1024.0f) {
        VolumeEffectCreateStruct cs;
        cs.hServerObj = server;
        cs.dataIndex = index;
        cs.halfSize = {100, 10, 100};
        cs.visibleDistance = visible;
        auto fx = std::make_unique<VolumeEffectFX>();
        if (!fx->InitFromStruct(&cs) || !fx->CreateObject(client.get())) return nullptr;
        return fx;
    }
    std::unique_ptr<SnowFX> MakeSnow(const engine::LTVector& half, float density = 512.0f, std::uint8_t lit = 0) {
        SnowCreateStruct cs;
        cs.hServerObj = server;
        cs.halfSize = half;
        cs.density = density;
        cs.lit = lit;
        auto fx = std::make_unique<SnowFX>();
        if (!fx->InitFromStruct(&cs) || !fx->CreateObject(client.get())) return nullptr;
        return fx;
    }

    std::unique_ptr<WorldDataClient> client;
    engine::HOBJECT server = engine::kNullObject;
};

TEST_F(VolumeSnowTest, VolumeQuadsUseFrameCountThreeAsFourAndWriteWholeQuadsOnly) {
    client->blocks[3] = OneGroup({{0, 0}, {10, 2}, {20, 1}});
    auto fx = MakeVolume(3);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(client->reads, 1);
    EXPECT_EQ(client->frees, 1);
    ASSERT_EQ(fx->Cells().size(), 1u);
    EXPECT_EQ(fx->FrameCount(), 3u);
    MoveCamera({0, 0, 0});
    ASSERT_TRUE(fx->Update());
    ASSERT_EQ(fx->ActiveCellCount(), 1u);
    VolumeEffectFX::Cell* cell = const_cast<VolumeEffectFX::Cell*>(&fx->Cells()[0]);

    // A batch of 10 takes two whole quads; the rest follows from vertex 8.
    engine::DrawVertex v[12];
    std::uint32_t written = 0;
    EXPECT_FALSE(VolumeEffectFX::FillQuads(cell, v, 10, 0, &written));
    EXPECT_EQ(written, 8u);
    EXPECT_TRUE(VolumeEffectFX::FillQuads(cell, v + 8, 10, 8, &written));
    EXPECT_EQ(written, 4u);

    struct Case {
        int quad;
        float u0, u1;
    };
    for (const Case c : {Case{0, 0.0f, 0.25f}, Case{1, 0.5f, 0.75f}, Case{2, 0.25f, 0.5f}}) {
        const engine::DrawVertex* q = v + 4 * c.quad;
        EXPECT_FLOAT_EQ(q[0].u, c.u0) << c.quad;
        EXPECT_FLOAT_EQ(q[1].u, c.u0) << c.quad;
        EXPECT_FLOAT_EQ(q[2].u, c.u1) << c.quad;
        EXPECT_FLOAT_EQ(q[3].u, c.u1) << c.quad;
        // Bottoms stand on the base line, tops are one quad height up; colour keeps RGB with full alpha.
        EXPECT_FLOAT_EQ(q[1].y, 0.0f);
        EXPECT_FLOAT_EQ(q[0].y, 64.0f);
        EXPECT_EQ(q[0].colour, 0xFF123456u);
        EXPECT_FLOAT_EQ(q[1].v, 1.0f);
        EXPECT_FLOAT_EQ(q[0].v, 0.0f);
    }
    // The bottom corners are the quad's position minus and plus its half-width vector of length 64.
    const float dx = (v[3].x - v[1].x) / 2, dz = (v[3].z - v[1].z) / 2;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 64.0f, 1e-3f);
    EXPECT_NEAR((v[3].x + v[1].x) / 2, 0.0f, 1e-4f);
}

TEST_F(VolumeSnowTest, DistanceFadeEdges) {
    const engine::LTVector mn{0, 0, 0}, mx{10, 10, 10};
    struct Case {
        float x, fade;
    };
    for (const Case c : {Case{5, 1}, Case{10 + 800, 1}, Case{10 + 900, 0.5f}, Case{10 + 1000, 0}, Case{10 + 1001, 0}})
        EXPECT_NEAR(VolumeEffectFX::DistanceFade({c.x, 5, 5}, mn, mx, 1000), c.fade, 1e-4f) << c.x;
}

TEST_F(VolumeSnowTest, VolumeCreationFromTheWorldData) {
    // No placement: an effect without cells.
    auto none = MakeVolume(-1);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->Cells().empty());
    EXPECT_EQ(client->reads, 0);
    // A missing block and a block cut short fail the creation; the block is released either way.
    EXPECT_EQ(MakeVolume(9), nullptr);
    std::vector<std::uint8_t> cut = OneGroup({{0, 0}, {1, 0}});
    cut.resize(cut.size() - 3);
    client->blocks[4] = cut;
    EXPECT_EQ(MakeVolume(4), nullptr);
    EXPECT_EQ(client->frees, client->reads);
    // A group count far beyond the block's size is refused before anything is made.
    BlockWriter huge;
    huge.U32(0xFFFFFFFFu);
    std::vector<VolumeEffectFX::PlacedGroup> groups;
    EXPECT_FALSE(VolumeEffectFX::ParsePlacement(huge.bytes.data(), huge.bytes.size(), groups));
}

TEST_F(VolumeSnowTest, VolumeCellsFollowTheCameraAndShareTheIdleList) {
    client->blocks[1] = OneGroup({{0, 0}});
    auto a = MakeVolume(1, 1000);
    auto b = MakeVolume(1, 1000);
    ASSERT_TRUE(a && b);
    MoveCamera({0, 0, 0});
    ASSERT_TRUE(a->Update());
    ASSERT_TRUE(b->Update());
    const engine::HOBJECT drawA = a->Cells()[0].drawObject, drawB = b->Cells()[0].drawObject;
    ASSERT_NE(drawA, 0u);
    EXPECT_EQ(engine->Object(drawA)->type, 11u);
    EXPECT_EQ(Flags(drawA, 0) & 1, 1u);
    EXPECT_EQ(Flags(drawA, 1) & 0x40, 0u);

    // The host asks the shown draw objects for their vertices when the camera renders.
    // (The effects here draw through the test's client, which keeps their set-ups.)
    client->RenderCamera(camera, 0);
    ASSERT_EQ(client->drawObjects.count(drawA), 1u);
    EXPECT_EQ(client->drawObjects[drawA].vertices.size(), 4u);
    EXPECT_EQ(client->drawObjects[drawA].calls, 1u);

    // Within the fading band the object gets the flag 0x40.
    MoveCamera({0, 0, 110 + 900});
    ASSERT_TRUE(a->Update());
    EXPECT_EQ(Flags(drawA, 1) & 0x40, 0x40u);

    // "DrawVolumeEffects" 0 leaves the cells as they are, even with the camera far away.
    Console("DrawVolumeEffects 0");
    MoveCamera({0, 0, 5000});
    ASSERT_TRUE(a->Update());
    EXPECT_EQ(a->ActiveCellCount(), 1u);
    Console("DrawVolumeEffects 1");
    ASSERT_TRUE(a->Update());
    ASSERT_TRUE(b->Update());
    EXPECT_EQ(a->ActiveCellCount(), 0u);
    EXPECT_EQ(VolumeEffectFX::IdleObjectCount(), 2u);
    EXPECT_EQ(Flags(drawA, 0) & 1, 0u);

    // Destroying one volume effect deletes every idle draw object, also the one the other released.
    a.reset();
    EXPECT_EQ(VolumeEffectFX::IdleObjectCount(), 0u);
    EXPECT_EQ(engine->Object(drawA), nullptr);
    EXPECT_EQ(engine->Object(drawB), nullptr);
    // A removal request ends the effect at its next update.
    b->WantRemove(true);
    EXPECT_FALSE(b->Update());
}

TEST_F(VolumeSnowTest, SnowSplitsTheBoxIntoColumnsOfAtMost512) {
    struct Case {
        float length;
        std::vector<float> parts;
    };
    for (const Case& c : {Case{1200, {512, 512, 176}}, Case{1024.5f, {512, 512}}, Case{1025, {512, 512, 1}},
                          Case{512, {512}}, Case{0.5f, {}}, Case{0, {}}, Case{-100, {}}})
        EXPECT_EQ(SnowFX::SplitSide(c.length), c.parts) << c.length;

    // A box whose cells cannot be had fails the effect.
    EXPECT_EQ(MakeSnow({1e30f, 100, 1e30f}), nullptr);

    auto fx = MakeSnow({600, 100, 256});
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->Cells().size(), 3u);
    const SnowFX::Cell& last = fx->Cells()[2];
    EXPECT_FLOAT_EQ(last.halfSize.x, 88.0f);
    EXPECT_FLOAT_EQ(last.centre.x, 600 - 88.0f);
    EXPECT_FLOAT_EQ(last.halfSize.z, 256.0f);
    EXPECT_FLOAT_EQ(last.halfSize.y, 100.0f);
}

TEST_F(VolumeSnowTest, SnowFlakeCounts) {
    struct Case {
        engine::LTVector half;
        float density, scale;
        std::uint32_t count;
    };
    for (const Case& c : {Case{{256, 256, 256}, 512, 1, 512}, Case{{256, 256, 256}, 512, 100, 16383},
                          Case{{128, 256, 256}, 512, 1, 256}, Case{{256, 256, 256}, -512, 1, 0},
                          Case{{256, 256, 256}, 512, 0, 0}})
        EXPECT_EQ(SnowFX::FlakeCount(c.half, c.density, c.scale), c.count) << c.density << " " << c.scale;
}

TEST_F(VolumeSnowTest, SnowAlphaFadesAtTheTopAndVanishesBelowTheFloor) {
    // A floor plane y = 0 over the left half of the cell (x <= 0).
    client->planes[7] = {{0, 1, 0}, 0.0f, {1, 0, 0, 0}};
    auto fx = MakeSnow({256, 256, 256});
    ASSERT_NE(fx, nullptr);
    MoveCamera({0, 0, 0});
    ASSERT_TRUE(fx->Update());
    ASSERT_EQ(fx->ActiveCellCount(), 1u);
    auto* cell = const_cast<SnowFX::Cell*>(&fx->Cells()[0]);
    ASSERT_EQ(cell->flakeCount, 512u);

    // Put flake 0 at yy = 0.8, then at yy = 1, by choosing the fall time.
    const float y0 = cell->flakes[0].y;
    std::vector<engine::DrawVertex> v(3 * 512);
    std::uint32_t written = 0;
    struct Case {
        float yy, share;
    };
    for (const Case c : {Case{0.8f, 0.5f}, Case{1.0f, 0.0f}, Case{0.5f, 1.0f}}) {
        float phase = y0 - c.yy; // fall speed 80, hy 256: phase = 80 t / 256
        if (phase < 0) phase += 2;
        fx->SetDrawState(std::int64_t(std::lround(phase * 256.0f / 80.0f * 10000.0f)), 1.0f);
        ASSERT_TRUE(SnowFX::FillFlakes(cell, v.data(), nullptr, std::uint32_t(v.size()), 0, &written));
        ASSERT_EQ(written, 3u * 512u);
        EXPECT_NEAR(float(v[0].colour >> 24), 255.0f * c.share, 2.0f) << c.yy;
        EXPECT_EQ(v[0].colour & 0xFFFFFFu, 0xFFFFFFu);
    }
    // Every flake whose centre is under the floor on the left half is invisible; none elsewhere is.
    fx->SetDrawState(0, 1.0f);
    ASSERT_TRUE(SnowFX::FillFlakes(cell, v.data(), nullptr, std::uint32_t(v.size()), 0, &written));
    int hidden = 0;
    for (std::uint32_t i = 0; i < 512; ++i) {
        const engine::DrawVertex* t = &v[3 * i];
        const float cy = (t[0].y + t[1].y) / 2;
        const float yy = cy / 256.0f;
        const bool underFloor = cell->flakes[i].x <= 0.0f && cy < 0.0f;
        const std::uint32_t a = t[0].colour >> 24;
        if (underFloor || yy >= 0.99999f) {
            hidden += underFloor;
            EXPECT_EQ(a, 0u) << i;
        } else if (yy < 0.6f) {
            EXPECT_EQ(a, 255u) << i;
        }
    }
    EXPECT_GT(hidden, 50);
}

TEST_F(VolumeSnowTest, LitSnowWritesTheSecondStream) {
    auto fx = MakeSnow({256, 256, 256}, 512, 1);
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->Update());
    auto* cell = const_cast<SnowFX::Cell*>(&fx->Cells()[0]);
    std::vector<engine::DrawVertex> v(300);
    std::vector<engine::LitVertexRecord> second(100);
    std::uint32_t written = 0;
    // A batch of 100 vertices takes 33 flakes.
    EXPECT_FALSE(SnowFX::FillFlakes(cell, v.data(), second.data(), 100, 0, &written));
    EXPECT_EQ(written, 99u);
    EXPECT_EQ(v[0].colour, 0u);
    EXPECT_FLOAT_EQ(second[0].r, 255.0f);
    EXPECT_EQ(second[0].colour & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_NEAR(second[0].centre.y, (v[0].y + v[1].y) / 2, 1e-3f);
}

TEST_F(VolumeSnowTest, SnowFollowsTheConsoleAndSharesItsIdleList) {
    auto a = MakeSnow({600, 100, 256});
    auto b = MakeSnow({256, 100, 256});
    ASSERT_TRUE(a && b);
    MoveCamera({0, 0, 0});
    ASSERT_TRUE(a->Update());
    ASSERT_TRUE(b->Update());
    EXPECT_EQ(a->ActiveCellCount(), 3u);
    EXPECT_EQ(CountObjects(11), 4u);
    client->drawBufferCapacity = 1000;
    client->RenderCamera(camera, 0);
    const engine::HOBJECT draw = a->Cells()[0].drawObject;
    EXPECT_EQ(client->drawObjects[draw].vertices.size(), 3u * a->Cells()[0].flakeCount);
    EXPECT_EQ(client->drawObjects[draw].calls, (3u * a->Cells()[0].flakeCount + 998) / 999);

    // The video options' switch turns snow off on the next frame and releases every cell.
    Console("DrawVolumeEffects 0");
    ASSERT_TRUE(a->Update());
    EXPECT_EQ(a->ActiveCellCount(), 0u);
    const engine::HCONSOLEVAR enable = g_pLTClient->FindConsoleVariable("SnowEnable");
    ASSERT_NE(enable, 0u);
    EXPECT_FLOAT_EQ(g_pLTClient->ConsoleVariableFloat(enable), 0.0f);
    ASSERT_TRUE(b->Update());
    EXPECT_EQ(SnowFX::IdleObjectCount(), 4u);

    // A density change rebuilds the active cells with the new counts.
    Console("DrawVolumeEffects 1");
    Console("SnowDensityScale 0.5");
    ASSERT_TRUE(b->Update());
    ASSERT_EQ(b->ActiveCellCount(), 1u);
    EXPECT_EQ(b->Cells()[0].flakeCount, 100u);

    b.reset();
    EXPECT_EQ(SnowFX::IdleObjectCount(), 0u);
    EXPECT_EQ(CountObjects(11), 0u);
}

} // namespace
} // namespace shellcore
