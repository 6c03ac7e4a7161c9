/*
 * Exercises the special-effect layer from its containers up to whole water surfaces on a simulated
 * host. The plain tests drive the slot list, the banked pool and the water's size and sine helpers
 * directly. The fixture tests write a message whose first 8 bits are the effect type, let the
 * manager decode it, step frames and then read the host's objects and sent messages. Pools, random
 * state and plasma phases belong to the whole process, so exact live counts rely on earlier tests
 * having released their effects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "host/EngineStringTable.h"
#include "scene/FakeWaterAttribMgr.h"
#include "scene/sfx/EffectSlotList.h"
#include "scene/sfx/FootstepFX.h"
#include "scene/sfx/ObjectAlphaFX.h"
#include "scene/sfx/SFXPool.h"
#include "scene/sfx/SnowCreateStruct.h"
#include "scene/sfx/SwitchListFX.h"
#include "scene/sfx/VolumeEffectCreateStruct.h"
#include "scene/sfx/WaterSurfaceFX.h"
#include "sfx/SFXFixture.h"

// While set, every non-throwing new of this test program answers null: an effect pool then has no bank
// to give.
bool g_refuseNothrowNew = false;

// Replaces the library's operator for the whole program. It forwards to the ordinary new, so the
// blocks it hands out can be released by the ordinary delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_refuseNothrowNew) return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        // The function is noexcept, so an escaping bad_alloc would end the program; callers of
        // this form expect null instead.
        return nullptr;
    }
}

namespace sfx {
namespace {

// An effect of no pooled type: deleted through its destructor, which counts.
struct Plain : SpecialFXBase {
    // The counter is optional. When given, it must outlive the effect, because the destructor
    // writes through it.
    explicit Plain(int* ends = nullptr) : ends(ends) {}
    ~Plain() override {
        if (ends) ++*ends;
    }
    int* ends;
};

// Ages in numbers: after a, b and c are added, b has seen one later addition and c none. Adding d
// makes that 2 and 1, so b is the one to go when e arrives at a full list.
TEST(EffectSlotListTest, AFullListEvictsTheEffectThatSawTheMostLaterAdditions) {
    // Declared before the list, so the counter is still alive if the list deletes its remaining
    // effects when it goes out of scope.
    int ends = 0;
    EffectSlotList list;
    ASSERT_TRUE(list.Init(3));
    Plain* a = new Plain(&ends);
    Plain* b = new Plain(&ends);
    Plain* c = new Plain(&ends);
    for (Plain* p : {a, b, c}) ASSERT_TRUE(list.Add(p));
    ASSERT_TRUE(list.Remove(a)); // slot 0 empties, a is deleted
    EXPECT_EQ(ends, 1);
    Plain* d = new Plain(&ends);
    ASSERT_TRUE(list.Add(d)); // takes slot 0; b is now the oldest
    EXPECT_EQ(list.At(0), d);
    EXPECT_EQ(list.AgeAt(1), 2u);
    // e is allocated while b still exists, so it cannot get b's address; the later Remove(b)
    // therefore fails because b has left the list.
    Plain* e = new Plain(&ends);
    ASSERT_TRUE(list.Add(e)); // full: b goes, e takes its slot
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(list.At(1), e);
    EXPECT_EQ(list.Count(), 3u);
    // b is already deleted here. The pointer serves only as a value to look for and must not be
    // followed.
    EXPECT_FALSE(list.Remove(b));

    EffectSlotList none;
    ASSERT_TRUE(none.Init(0));
    // Lives on the stack, so a refused Add must leave the effect with its caller: deleting it
    // would be an error.
    Plain lonely;
    EXPECT_FALSE(none.Add(&lonely));
    EffectSlotList capped;
    ASSERT_TRUE(capped.Init(1000));
    // A request for 1000 slots is cut to 500.
    EXPECT_EQ(capped.Capacity(), 500u);
}

// 33 allocations fill one bank of 32 and open a second with a single effect in it. The pool is
// shared by the process, so the bank counts hold only if no bank of this type is left over when
// the test begins.
TEST(SFXPoolTest, BanksOf32AreReusedFromTheSpareListOnceEmpty) {
    auto& pool = SFXPool<SwitchListFX>::Instance();
    std::vector<SwitchListFX*> live;
    for (int i = 0; i < 33; ++i) live.push_back(pool.Allocate());
    EXPECT_EQ(pool.BankCount(), 2u);
    EXPECT_EQ(pool.LiveCount(), 33u);
    // The lowest free slot of the first bank with room is taken.
    ASSERT_TRUE(pool.Free(live[5], true));
    EXPECT_EQ(pool.Allocate(), live[5]);
    // live[32] is the only effect in the second bank, so freeing it empties that bank, which moves
    // to the spare list and no longer counts in BankCount.
    ASSERT_TRUE(pool.Free(live[32], true));
    EXPECT_FALSE(pool.Free(live[32], true)); // not live any more
    EXPECT_EQ(pool.BankCount(), 1u);
    EXPECT_EQ(pool.SpareCount(), 1u);
    SwitchListFX* again = pool.Allocate(); // the first bank is full: the spare bank comes back
    EXPECT_EQ(again, live[32]);
    EXPECT_EQ(pool.SpareCount(), 0u);
    // Stops at 32 because live[32] and again are the same address; going on to 33 would free that
    // slot twice.
    for (int i = 0; i < 32; ++i) pool.Free(live[i], true);
    pool.Free(again, true);
    EXPECT_EQ(pool.LiveCount(), 0u);
    // Emptied banks stay held as spares until a purge, which also leaves the shared pool without
    // banks for later users.
    pool.Purge();
    EXPECT_EQ(pool.BankCount() + pool.SpareCount(), 0u);
}

TEST_F(SFXTest, TheFiftyFirstWaterSurfaceEvictsTheOldest) {
    EXPECT_EQ(mgr->GetList(1)->Capacity(), 50u);
    // Type 59 has a list without slots, as its messages leave no effect to keep; 60 is past the
    // last type and has no list.
    EXPECT_EQ(mgr->GetList(59)->Capacity(), 0u);
    EXPECT_EQ(mgr->GetList(60), nullptr);
    WaterSurfaceCreateStruct cs;
    cs.width = cs.height = 4;
    std::vector<engine::HOBJECT> grids;
    for (int i = 0; i < 51; ++i) {
        SpecialFXBase* water = SendWater(Object({float(i), 0, 0}), cs);
        ASSERT_NE(water, nullptr) << i;
        // The object handle is kept, not the effect pointer: the evicted effect goes back to the
        // pool, while a handle can still be looked up and answers null once its object is gone.
        grids.push_back(water->GetObject());
    }
    // The surface with i = 50 is the 51st, so it pushes out the one with i = 0 and the count stays
    // at 50.
    EXPECT_EQ(mgr->GetList(1)->Count(), 50u);
    EXPECT_EQ(engine->Object(grids[0]), nullptr); // the first surface and its grid are gone
    EXPECT_NE(engine->Object(grids[1]), nullptr);
    EXPECT_NE(engine->Object(grids[50]), nullptr);
    EXPECT_EQ(SFXPool<WaterSurfaceFX>::Instance().LiveCount(), 50u);
    mgr->RemoveAll();
    EXPECT_EQ(SFXPool<WaterSurfaceFX>::Instance().LiveCount(), 0u);
    EXPECT_EQ(engine->Object(grids[50]), nullptr);
}

TEST_F(SFXTest, ATextureNameGoesBackWhenThePoolHasNoEffectToGive) {
    host::EngineStringTable& strings = host::EngineStringTable::Instance();
    const engine::HSTRING name = strings.Make("fx/snow.dtx");
    SnowCreateStruct snow;
    snow.halfSize = {64, 64, 64};
    snow.hTexture = name;
    VolumeEffectCreateStruct volume;
    volume.hTexture = name;
    const struct {
        // The type is written ahead of the structure's own fields, since the manager needs it to
        // know how to decode the rest.
        std::uint32_t type;
        const SFXCreateStruct* cs;
    } cases[] = {{48, &snow}, {54, &volume}};
    SFXMgr::PurgePools(); // no bank with a free slot is left: the next effect needs a new bank
    // Counted after Make, so the test's own name is included and a growth can only come from the
    // message.
    const std::size_t live = strings.LiveCount();
    for (const auto& c : cases) {
        // Covers the building of the message as well. That still works because only the
        // non-throwing new is refused.
        g_refuseNothrowNew = true;
        SpecialFXBase* effect = Send(Object(), [&](engine::MessageWriter& w) {
            w.PutBits(c.type, 8);
            c.cs->Write(&w);
        });
        // Lowered before the checks, so that a failing check and the next case run with normal
        // allocation.
        g_refuseNothrowNew = false;
        EXPECT_EQ(effect, nullptr) << c.type;
        EXPECT_EQ(strings.LiveCount(), live) << c.type << ": the decoded name stays in the table";
    }
    strings.Release(name);
}

TEST_F(SFXTest, DamageNumbersMakeOneDigitEffectPerCharacter) {
    Groups({"101", "102", "103", "30E", "305", "001", "00-"});
    struct Case {
        std::int32_t value, kind;
        std::vector<std::pair<std::string, float>> made;
    };
    // A row of n characters starts at -17.5 x n and moves on 35 per character: 123 gives -52.5,
    // -17.5 and 17.5. The E shown before the digits of kind 10 counts as a character, so the row
    // starts at -35, but the digit follows 140 further on, at 105. A minus sign is a character
    // with a group of its own.
    const Case cases[] = {
        {123, 1, {{"101", -52.5f}, {"102", -17.5f}, {"103", 17.5f}}},
        {5, 10, {{"30E", -35.0f}, {"305", 105.0f}}},
        {1, 42, {{"001", -17.5f}}},    // kinds outside 0..10 use kind 0
        {-1, 4, {{"00-", -35.0f}, {"001", 0.0f}}},
    };
    for (const Case& c : cases) {
        // Clears the instances of the case before, so the list read below holds those of this
        // message alone.
        fx->StopEverything();
        EXPECT_EQ(Send(camera,
                       [&](engine::MessageWriter& w) {
                           w.PutBits(59, 8);
                           SFXCreateStruct::PutVector(w, {1, 2, 3});
                           // The cast keeps the bit pattern, so -1 travels as 32 set bits and
                           // comes back as -1.
                           w.PutBits(std::uint32_t(c.value), 32);
                           w.PutBits(std::uint32_t(c.kind), 32);
                       }),
                  nullptr);
        auto made = Instances();
        ASSERT_EQ(made.size(), c.made.size()) << c.value;
        for (std::size_t i = 0; i < made.size(); ++i) {
            const ClientFXInstance* inst = made[i];
            EXPECT_STREQ(inst->group->name, c.made[i].first.c_str());
            EXPECT_FLOAT_EQ(inst->offset, c.made[i].second) << c.made[i].first;
            EXPECT_FLOAT_EQ(inst->position.z, 3.0f);
        }
    }
    // A cut message shows nothing; unknown types and type 59 leave no effect behind.
    fx->StopEverything();
    // After the type there are only 32 bits, which do not even fill the three floats of the
    // position.
    Send(camera, [](engine::MessageWriter& w) {
        w.PutBits(59, 8);
        w.PutBits(7, 32);
    });
    EXPECT_TRUE(Instances().empty());
    EXPECT_EQ(Send(camera, [](engine::MessageWriter& w) { w.PutBits(77, 8); }), nullptr);
    for (std::uint32_t type = 0; type < SFXMgr::kTypeCount; ++type) EXPECT_EQ(mgr->GetList(type)->Count(), 0u);
}

TEST_F(SFXTest, WaterOptionsSendTheirEngineMessageAndHideNewSurfaces) {
    // Rebuilds the second 32-bit word of the latest message from bytes 4 to 7, lowest byte first.
    // That word is 1 when water is switched off and 0 when it is on, the reverse of the first
    // option.
    auto last = [&] {
        const host::SentMessage& m = engine->Sent().back();
        std::uint32_t second = 0;
        for (int i = 0; i < 4; ++i) second |= std::uint32_t(m.bytes[4 + i]) << (8 * i);
        return std::make_pair(m.engineClass, second);
    };
    ASSERT_TRUE(mgr->ShowWater());
    mgr->SetWaterOptions(false, false);
    EXPECT_EQ(last(), std::make_pair(24u, 1u));
    EXPECT_EQ(engine->Sent().back().bits, 64u);
    WaterSurfaceCreateStruct cs;
    const engine::HOBJECT pool = Object();
    SpecialFXBase* water = SendWater(pool, cs);
    ASSERT_NE(water, nullptr);
    // Object() spawns with flag 1 set, so finding it cleared on the pool shows that creating the
    // surface hides its owner too, not just the grid.
    EXPECT_EQ(engine->Object(water->GetObject())->flags[0] & 1, 0u);
    EXPECT_EQ(engine->Object(pool)->flags[0] & 1, 0u);
    EXPECT_EQ(engine->Object(water->GetObject())->gridReflection, 0u);
    // Switching water back on reaches surfaces that already exist and restores the flag on both
    // objects.
    mgr->SetWaterOptions(true, false);
    EXPECT_EQ(last(), std::make_pair(24u, 0u));
    EXPECT_EQ(engine->Object(water->GetObject())->flags[0] & 1, 1u);
    EXPECT_EQ(engine->Object(pool)->flags[0] & 1, 1u);
}

TEST_F(SFXTest, ReflectionsFollowTheOptionsAndComeBackAfterALostDevice) {
    const engine::HOBJECT pool = Object();
    WaterSurfaceCreateStruct cs;
    cs.reflectionScale = 500;
    SpecialFXBase* water = SendWater(pool, cs);
    ASSERT_NE(water, nullptr);
    // Points at the host's own record, so the later checks see each change without a new lookup.
    const host::HostObject* grid = engine->Object(water->GetObject());
    const engine::HTEXTURE reflection = EffectShaderMgr_Instance().ReflectionTexture();
    ASSERT_NE(reflection, 0u);
    EXPECT_EQ(grid->gridReflection, reflection);
    EXPECT_FLOAT_EQ(grid->gridReflectionScale, 500.0f);
    mgr->SetWaterOptions(true, false);
    EXPECT_EQ(grid->gridReflection, 0u);
    // Restoring is no way round the option: with reflections off, the grid must not gain a
    // texture.
    mgr->RestoreWaterReflections(); // reflection off and none on the grid: stays off
    EXPECT_EQ(grid->gridReflection, 0u);
    mgr->SetWaterOptions(true, true);
    EffectShaderMgr_Instance().ReleaseReflectionTexture(); // the device was lost
    mgr->RestoreWaterReflections();
    EXPECT_NE(grid->gridReflection, 0u);
    // The texture is asked for again instead of being compared with the earlier handle, since the
    // restored one was created anew and may have another value.
    EXPECT_EQ(grid->gridReflection, EffectShaderMgr_Instance().ReflectionTexture());
    EXPECT_FLOAT_EQ(grid->gridReflectionScale, 500.0f);
}

// Mode 1 takes the nearest power of two and goes down on a tie: 24 lies midway between 16 and 32
// and becomes 16, 40 becomes 32, and 65535 goes up to 65536. Modes 0 and 2 keep the sizes. A width
// of 1 makes both sides 2, which is why 1 x 100 ends as 2 x 2.
TEST(WaterSurfaceFXTest, GridSizesFollowTheWaveMode) {
    struct Case {
        std::uint32_t w, h;
        std::uint8_t mode;
        std::uint32_t ew, eh;
    };
    for (const Case& c : {Case{24, 40, 1, 16, 32}, Case{1, 100, 1, 2, 2}, Case{1, 100, 0, 2, 2},
                          Case{24, 40, 0, 24, 40}, Case{24, 40, 2, 24, 40}, Case{3, 6, 1, 2, 4},
                          Case{65535, 2, 1, 65536, 2}}) {
        // Copies, because GridSize changes its arguments in place and the messages below print the
        // sizes asked for.
        std::uint32_t w = c.w, h = c.h;
        WaterSurfaceFX::GridSize(w, h, c.mode);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h << " mode " << int(c.mode);
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h << " mode " << int(c.mode);
    }
    const std::int8_t* sine = WaterSurfaceFX::SineTable();
    EXPECT_EQ(sine[0], 0);
    // A quarter turn falls at 21.25 entries, between two of them, so the scaled peak stays below
    // 128 and fits a signed byte.
    EXPECT_EQ(sine[21], 127); // sin(21 * 2pi / 85) just below 1
    EXPECT_EQ(sine[85], 0);   // the table repeats every 85 entries
    // The right-hand index works out as 0, since 255 is three whole periods of 85.
    EXPECT_EQ(sine[255], sine[0 + 255 - 3 * 85]);
}

TEST_F(SFXTest, WaterMessageDecodesIntoTheGridItsFieldsDescribe) {
    WaterSurfaceCreateStruct cs;
    cs.dims = {100, 10, 200};
    cs.color1[0] = 248; // pure red
    cs.color1[1] = cs.color1[2] = 0;
    cs.color2[0] = cs.color2[1] = 0;
    cs.color2[2] = 248; // pure blue
    cs.alpha = 0.25f;
    cs.shaderId = 12;
    std::strcpy(cs.texture, "Tex\\water.dtx");
    std::strcpy(cs.envMap, "Tex\\env.dtx");
    cs.width = 24;
    cs.height = 40;
    // Clears bit 1 of the grid flags and the next line sets bit 8; with 2 and 4 present as well,
    // the expected value is 14.
    cs.gridFlag1Off = true;
    cs.gridFlag8 = true;
    cs.renderFlagB = true;
    const engine::HOBJECT pool = Object({5, 6, 7});
    auto* water = static_cast<WaterSurfaceFX*>(SendWater(pool, cs));
    ASSERT_NE(water, nullptr);
    const host::HostObject* grid = engine->Object(water->GetObject());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->type, 7u);
    EXPECT_EQ(grid->grid.width, 16u);
    // The wave mode is left at its default, which rounds 24 x 40 to 16 x 32 as mode 1 does.
    EXPECT_EQ(grid->grid.height, 32u);
    EXPECT_EQ(grid->grid.flags, 2u | 4u | 8u);
    EXPECT_EQ(grid->grid.texture, "Tex\\water.dtx");
    EXPECT_EQ(grid->grid.envMap, "Tex\\env.dtx");
    EXPECT_EQ(grid->grid.shader, 12);
    EXPECT_FLOAT_EQ(grid->size.z, 200.0f);
    EXPECT_FLOAT_EQ(grid->tint[3], 0.25f);
    EXPECT_FLOAT_EQ(grid->gridTexturing[2], 15.0f);
    EXPECT_EQ(grid->flags[1] & 6u, 4u);
    EXPECT_FLOAT_EQ(grid->position.x, 5.0f);
    // The palette runs from the first colour towards the second.
    EXPECT_EQ(grid->grid.palette[0].r, 248);
    // Entry i adds i / 256 of the colour difference with the fraction dropped. At 255 that is 248
    // x 255 / 256 = 247.03, so red ends at 248 - 247 = 1 and blue at 247: the second colour itself
    // is not quite reached.
    EXPECT_EQ(grid->grid.palette[128].r, 124);
    EXPECT_EQ(grid->grid.palette[128].b, 124);
    EXPECT_EQ(grid->grid.palette[255].r, 1);
    EXPECT_EQ(grid->grid.palette[255].b, 247);
    EXPECT_EQ(grid->grid.palette[255].a, 255);
    EXPECT_TRUE(grid->grid.valid.empty()); // no mask image
    EXPECT_EQ(water->MaskMap(), nullptr);
}

TEST_F(SFXTest, TheMaskAveragesTheImageAreaOfEachCellBottomRowFirst) {
    // Image rows top-down: {0, 100, 200, 255} over {0, 0, 30, 41}; grid row 0 is the image's bottom row.
    Client().images["Mask.pcx"] = {4, 2, {0, 100, 200, 255, 0, 0, 30, 41}};
    WaterSurfaceCreateStruct cs;
    cs.width = cs.height = 2;
    // Mode 0 keeps the 2 x 2 size, so each cell covers two image columns and one row.
    cs.waveMode = 0;
    std::strcpy(cs.maskImage, "Mask.pcx");
    auto* water = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
    ASSERT_NE(water, nullptr);
    const std::uint8_t* mask = water->MaskMap();
    ASSERT_NE(mask, nullptr);
    // The bottom row comes first: (0 + 0) / 2 = 0 and (30 + 41) / 2 = 35. The top row gives (0 +
    // 100) / 2 = 50 and (200 + 255) / 2 = 227. Halves are dropped.
    EXPECT_EQ(std::vector<int>(mask, mask + 4), (std::vector<int>{0, 35, 50, 227}));
    const auto& valid = engine->Object(water->GetObject())->grid.valid;
    // A cell is valid when its mask value is not zero, so only the first one is left out.
    EXPECT_EQ(valid, (std::vector<std::uint8_t>{0, 1, 1, 1}));
    // The mask is the surface's own copy; the loaded image has been handed back by now.
    EXPECT_EQ(Client().imagesOut, 0u);
    // Masked cells scale their heights by mask / 256: the zero cell stays flat.
    g_pLTCommon->ChangeObjectFlags(water->GetObject(), 0, 0x10, 0x10);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(engine->Object(water->GetObject())->grid.heights[0], 0);
    // A missing image: no mask, no valid mask.
    std::strcpy(cs.maskImage, "Missing.pcx");
    auto* plain = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->MaskMap(), nullptr);
}

TEST_F(SFXTest, WaterHeightsAfterStepsOfEachWaveModeMatchTheirGoldenBytes) {
    struct Case {
        std::uint8_t mode;
        // The first 16 height bytes after five frames of 125 ms. Mode 0, cell 0: radial 255, time
        // 5 x 0.125 x 50 = 31.25, sine[(31 + 255) mod 256] = trunc(sin(30 x 0.07391983) x 128) = 102.
        std::vector<int> golden;
    };
    const Case cases[] = {
        {0, {102, -123, 127, -37, -99, -37, 127, -123, -123, 37, -59, 123, 121, 123, -59, 37}},
        {1, {-36, -36, -39, 27, -41, 84, -8, 60, 51, 63, 4, -56, 14, -81, 37, -20}},
        {2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -6, 0, 0}},
    };
    for (const Case& c : cases) {
        // Seed and phases are set before the surface is made, so creation and steps draw the same
        // numbers in each run, whatever ran earlier. The golden bytes depend on this order.
        platform::CrtSrand(7);
        WaterSurfaceFX::ResetPlasmaPhases();
        WaterSurfaceCreateStruct cs;
        cs.width = cs.height = 8;
        cs.waveMode = c.mode;
        // Bit 0 of the mask switches on sources[0]. Its rectangle starts at 1, so in mode 2 the
        // first row of golden bytes stays at 0.
        cs.sourceMask = 1;
        cs.sources[0] = {30.0f, 40, 1, 1, 7, 7};
        const engine::HOBJECT pool = Object();
        SpecialFXBase* water = SendWater(pool, cs);
        ASSERT_NE(water, nullptr);
        g_pLTCommon->ChangeObjectFlags(water->GetObject(), 0, 0x10, 0x10); // drawn
        for (int i = 0; i < 5; ++i) Step();
        const auto& heights = engine->Object(water->GetObject())->grid.heights;
        std::vector<int> first(heights.begin(), heights.begin() + 16);
        std::string dump;
        // Collects the actual bytes so that a failure prints the row in the form used by the table
        // above.
        for (int h : first) dump += std::to_string(h) + ", ";
        EXPECT_EQ(first, c.golden) << "mode " << int(c.mode) << ": " << dump;
        mgr->RemoveAll();
    }
}

// The upper bounds are exclusive: 1,1 to 2,2 is one cell, while 2,2 to 2,3 has no width. Bounds
// past the 4 x 4 grid are held to it, so 2,2 to 900,900 stirs the last two rows and columns, and
// 600,600 to 900,900 shrinks to nothing.
TEST_F(SFXTest, RippleRectanglesAreHeldToTheGridAndEmptyOnesStirNothing) {
    struct Case {
        std::uint16_t xMin, zMin, xMax, zMax;
        bool stirs;
    };
    for (const Case& c : {Case{1, 1, 2, 2, true}, Case{2, 2, 900, 900, true}, Case{3, 1, 1, 3, false},
                          Case{2, 2, 2, 3, false}, Case{600, 600, 900, 900, false}}) {
        platform::CrtSrand(1);
        WaterSurfaceCreateStruct cs;
        cs.width = cs.height = 4;
        cs.waveMode = 2;
        cs.sourceMask = 1;
        cs.sources[0] = {1000.0f, 10, c.xMin, c.zMin, c.xMax, c.zMax};
        auto* water = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
        ASSERT_NE(water, nullptr);
        // Steps the ripples directly, so the test needs neither a frame nor the drawn flag.
        water->RippleStep(0.1f);
        const auto& heights = engine->Object(water->GetObject())->grid.heights;
        int lowest = 0;
        for (int h : heights) lowest = std::min(lowest, h);
        // A cell driven far below the range is stored as -127.
        EXPECT_EQ(lowest, c.stirs ? -127 : 0) << c.xMin << "," << c.zMin << " " << c.xMax << "," << c.zMax;
        mgr->RemoveAll();
    }
    // Without an update rate the step is not capped: a huge time scale still ends its step.
    WaterSurfaceCreateStruct cs;
    cs.width = cs.height = 4;
    cs.waveMode = 2;
    cs.updateRate = 0;
    cs.timeScale = 1e30f;
    cs.sourceMask = 1;
    cs.sources[0] = {1.0f, 100, 1, 1, 3, 3};
    auto* water = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
    ASSERT_NE(water, nullptr);
    // No height is checked here; what counts is that the call returns.
    water->RippleStep(0.1f);
    mgr->RemoveAll();
}

// The grid shows the ripple buffer of the last step written, held to -127..127 like every step writes it.
void ExpectGridShowsLastStep(const std::vector<std::int8_t>& grid, const WaterSurfaceFX& water) {
    const float* ripple = water.RippleHeights();
    ASSERT_NE(ripple, nullptr);
    // Checked before the loop, which uses one index for both buffers.
    ASSERT_EQ(grid.size(), std::size_t(water.GridWidth()) * water.GridHeight());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        // Must come before the cast: a NaN fails both comparisons below, and converting it to int
        // is undefined.
        ASSERT_TRUE(std::isfinite(ripple[i])) << "cell " << i;
        // The cast drops the fraction, so a height of -0.9 shows as 0 and 5.7 as 5, while -300 is
        // held at -127.
        const int shown = ripple[i] <= -127.0f ? -127 : ripple[i] >= 127.0f ? 127 : static_cast<int>(ripple[i]);
        EXPECT_EQ(grid[i], shown) << "cell " << i;
    }
}

TEST_F(SFXTest, AWarmUpLeavesItsLastStepOnTheGridAndTheMoveLimitEndsALongOne) {
    // A stirred surface warmed up shows the waves its last step left; without a warm-up the grid stays flat.
    for (const std::uint16_t steps : {0, 1, 12}) {
        SCOPED_TRACE(steps);
        platform::CrtSrand(3);
        WaterSurfaceCreateStruct cs;
        cs.width = cs.height = 8;
        cs.waveMode = 2;
        cs.warmUpSteps = steps;
        cs.sourceMask = 1;
        cs.sources[0] = {20.0f, 30, 1, 1, 7, 7};
        auto* water = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
        ASSERT_NE(water, nullptr);
        // Read without a frame in between: the warm-up runs while the surface is being created.
        const auto& grid = engine->Object(water->GetObject())->grid.heights;
        ExpectGridShowsLastStep(grid, *water);
        // True on the left when at least one cell is not zero, which must be the case exactly when
        // warm-up steps were asked for.
        EXPECT_EQ(std::count(grid.begin(), grid.end(), 0) != std::ptrdiff_t(grid.size()), steps != 0);
        mgr->RemoveAll();
    }

    // The longest warm-up at the highest rate on every source ends: the sources rest once the warm-up
    // has used its stirring passes, and stir again in the frames after it. Each pass takes one unit of
    // strength from a cell; the edge cells never spread, so what they lost counts the passes that hit them.
    WaterSurfaceCreateStruct cs;
    cs.width = cs.height = 4;
    cs.waveMode = 2;
    cs.updateRate = 1;
    cs.warmUpSteps = 65535;
    cs.timeScale = 1;
    cs.sourceMask = 0xF;
    // Bounds of 0 to 4 cover the whole grid, edge cells included, which the loss count below
    // relies on.
    for (auto& source : cs.sources) source = {1.0f, 65535, 0, 0, 4, 4};
    auto* water = static_cast<WaterSurfaceFX*>(SendWater(Object(), cs));
    ASSERT_NE(water, nullptr);
    const auto& grid = engine->Object(water->GetObject())->grid.heights;
    ExpectGridShowsLastStep(grid, *water);
    // Heights on the edge go down as they are stirred, so subtracting them gives a positive total
    // over the 12 edge cells.
    const auto edgeLoss = [&] {
        double lost = 0;
        for (std::uint32_t r = 0; r < 4; ++r)
            for (std::uint32_t c = 0; c < 4; ++c)
                if (r == 0 || r == 3 || c == 0 || c == 3) lost -= water->RippleHeights()[r * 4 + c];
        return lost;
    };
    const double warmedUp = edgeLoss();
    EXPECT_GT(warmedUp, 0.0);
    // The inner cells are hit as well but not counted, so the edge loss can only be a part of the
    // passes and must stay within the limit.
    EXPECT_LE(warmedUp, double(WaterSurfaceFX::kMaxWarmUpMoves));
    water->RippleStep(1.0f);
    ExpectGridShowsLastStep(grid, *water);
    EXPECT_GT(edgeLoss(), warmedUp);
}

TEST_F(SFXTest, AGridTooLargeToHaveFailsOnlyThatSurface) {
    WaterSurfaceCreateStruct cs;
    cs.width = cs.height = 4096;
    cs.waveMode = 2;
    // Taken before Object() runs, which accounts for the one extra object expected afterwards.
    const std::size_t objects = engine->Objects().size();
    EXPECT_EQ(SendWater(Object(), cs), nullptr);
    EXPECT_EQ(engine->Objects().size(), objects + 1); // only the water object itself
    EXPECT_EQ(mgr->GetList(1)->Count(), 0u);
    EXPECT_EQ(SFXPool<WaterSurfaceFX>::Instance().LiveCount(), 0u);
    // A surface of normal size must still succeed, which shows that the failed one left the
    // manager usable.
    cs.width = cs.height = 8;
    EXPECT_NE(SendWater(Object(), cs), nullptr);
}

TEST_F(SFXTest, RemovalEndsWaterAtTheNextFrameButFootstepsStayListed) {
    WaterSurfaceCreateStruct cs;
    const engine::HOBJECT pool = Object();
    SpecialFXBase* water = SendWater(pool, cs);
    ASSERT_NE(water, nullptr);
    // Fetched now because the effect is deleted in the step below, after which the pointer must
    // not be used.
    const engine::HOBJECT grid = water->GetObject();
    const engine::HOBJECT walker = Object();
    ASSERT_NE(Send(pool,
                   [&](engine::MessageWriter& w) {
                       w.PutBits(24, 8);
                       w.PutObject(walker);
                   }),
              nullptr);
    // Only the manager is told; the host keeps both objects. The notice itself deletes nothing, so
    // the grid is still there until the next update clears the ended surface away.
    mgr->OnObjectRemoved(pool);
    mgr->OnObjectRemoved(walker);
    EXPECT_NE(engine->Object(grid), nullptr);
    Step();
    EXPECT_EQ(engine->Object(grid), nullptr);
    EXPECT_EQ(mgr->GetList(1)->Count(), 0u);
    EXPECT_EQ(mgr->GetList(24)->Count(), 1u);
    // A footstep message without an object makes nothing.
    EXPECT_EQ(Send(pool,
                   [](engine::MessageWriter& w) {
                       w.PutBits(24, 8);
                       w.PutObject(0);
                   }),
              nullptr);
    // The one left is the walker's, still listed after its object was removed; the message without
    // an object holds no pool slot.
    EXPECT_EQ(SFXPool<FootstepFX>::Instance().LiveCount(), 1u);
}

TEST_F(SFXTest, FakeWaterHeightsComeFromTheMapsFirstSection) {
    // The fixture wrote the file (the process-wide manager reads it once, on first use).
    FakeWaterAttribMgr file;
    ASSERT_TRUE(file.Load("Attributes\\FakeWater.txt"));
    // Two, not three: both positions come from FW0, and FW1, which names the same map again, adds
    // nothing.
    EXPECT_EQ(file.Count("worlds/lake"), 2u);
    EXPECT_EQ(file.Count("worlds/far"), 0u); // FW2 is missing, so FW3 is never read
    EXPECT_EQ(file.Count("worlds/none"), 0u);
    EXPECT_FLOAT_EQ(file.Get("worlds/lake", 1).y, 99.0f);

    // Sets the current world, whose name selects the section that new surfaces look in.
    g_pLTClient->ExecuteConsoleLine("runworld worlds/lake");
    struct Case {
        engine::LTVector at;
        float y;
    };
    // The lookup compares x and z. Both positions of FW0 lie at 10, 20 and the first one wins,
    // giving 55.5 and not 99. A z of 21 matches nothing, and 30, 40 stands only in the unused FW1,
    // so those two surfaces keep their object's height of 0.
    for (const Case& c : {Case{{10, 0, 20}, 55.5f}, Case{{10, 0, 21}, 0.0f}, Case{{30, 0, 40}, 0.0f}}) {
        SpecialFXBase* water = SendWater(Object(c.at), WaterSurfaceCreateStruct());
        ASSERT_NE(water, nullptr);
        EXPECT_FLOAT_EQ(engine->Object(water->GetObject())->position.y, c.y) << c.at.x << "," << c.at.z;
        // Not drawn yet: the grid stays; the first drawn update moves it back to its object.
        Step();
        EXPECT_FLOAT_EQ(engine->Object(water->GetObject())->position.y, c.y);
        g_pLTCommon->ChangeObjectFlags(water->GetObject(), 0, 0x10, 0x10);
        Step();
        EXPECT_FLOAT_EQ(engine->Object(water->GetObject())->position.y, 0.0f);
    }
}

} // namespace
} // namespace sfx
