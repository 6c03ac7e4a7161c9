/*
 * Checks how display modes, stored options and the clock decide what the shell sets: reflection
 * sizes, the resolution list, the cursor, effect shader parameters and the volume of a stream. The
 * reflection and graphics option tests work on objects they build themselves, while the cursor,
 * effect and stream tests need a started shell first. Display modes are held by one shared
 * instance, so the tests that configure it clear that configuration at their end. Time moves
 * through StepClock, which lets fades be checked at exact points without waiting.
 */
#include <cmath>
#include <map>

#include "common/ShellFixture.h"
#include "engine/EffectShader.h"
#include "game/screens/UIProfile.h"
#include "platform/Clock.h"
#include "platform/DisplayModes.h"
#include "scene/CameraMgr.h"
#include "scene/EffectShaderMgr.h"
#include "scene/StreamVolumePlayer.h"
#include "shell/CursorMgr.h"
#include "game/settings/GraphicsOptions.h"

namespace shelltest {
namespace {

using OptionsTest = ShellFixture;

// The larger of width and height picks the size: 1280 gives 1024, 1024 and 600 give 512, 512 and
// 300 give 256. At 256 or less the size stays as it was, which is why the last two rows start from
// different sizes and expect them back.
TEST_F(OptionsTest, ReflectionSizeFollowsTheLargerScreenDimension) {
    const struct {
        int width, height, start, expected;
    } cases[] = {
        {1280, 1024, 256, 1024}, {1024, 768, 256, 512}, {800, 1280, 256, 1024}, {600, 400, 256, 512},
        {512, 384, 1024, 256},   {300, 200, 512, 256},  {256, 200, 1024, 1024}, {100, 100, 512, 512},
    };
    for (const auto& c : cases) {
        // A new manager for each row keeps the previous row's size out of the result. It begins at
        // 512, so rows that start at 512 need no preparing call.
        EffectShaderMgr mgr;
        EXPECT_EQ(mgr.GetReflectionWidth(), 512);
        if (c.start == 1024) mgr.SetReflectionSize(2000, 0); // bring it to the start size
        if (c.start == 256) mgr.SetReflectionSize(300, 0);
        ASSERT_EQ(mgr.GetReflectionWidth(), c.start);
        mgr.SetReflectionSize(c.width, c.height);
        EXPECT_EQ(mgr.GetReflectionWidth(), c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(mgr.GetReflectionHeight(), c.expected);
    }
}

// One row of the resolution test: the modes offered, the desktop's own mode, and the list and
// zero-based default index expected in the profile.
struct GraphicsCase {
    const char* name;
    const char* modes;
    platform::DisplayMode desktop;
    std::vector<std::string> list;
    int defaultIndex;
};

TEST_F(OptionsTest, GraphicsOptionsWriteTheResolutionListAndItsDefault) {
    // With the desktop among the offered modes, 1024*768 is the default if present, otherwise the
    // desktop's entry is. A desktop that is not offered goes to the end and becomes the default
    // even beside 1024*768: 1600x900 is added as index 2 and chosen over index 1.
    const GraphicsCase cases[] = {
        {"1024*768 earlier than the desktop",
         "800x600,1024x768,1280x1024",
         {1280, 1024, 32},
         {"800*600", "1024*768", "1280*1024"},
         1},
        {"desktop at 1024*768", "800x600,1024x768,1280x1024", {1024, 768, 32}, {"800*600", "1024*768", "1280*1024"}, 1},
        {"desktop not offered is appended",
         "800x600,1024x768",
         {1600, 900, 32},
         {"800*600", "1024*768", "1600*900"},
         2},
        {"no 1024*768: the desktop entry", "800x600,1280x720", {1280, 720, 32}, {"800*600", "1280*720"}, 1},
        {"small and 16-bit modes left out",
         "640x480,800x600x16,800x600,1280x720",
         {800, 600, 32},
         {"800*600", "1280*720"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument gives the antialiasing levels; "0,2,8" comes back from the profile
        // as "0x", "2x" and "8x".
        platform::DisplayModes::Instance().Configure(c.modes, "0,2,8");
        platform::DisplayModes::Instance().SetCurrent(c.desktop);
        UIProfile profile;
        ASSERT_TRUE(profile.Create(root_.File("profile.xml")));
        // Constructing the options is what fills the profile, so everything below reads back the
        // constructor's work.
        GraphicsOptions options(&profile);
        std::vector<std::string> list;
        ASSERT_TRUE(profile.GetStringList("PPI", list));
        EXPECT_EQ(list, c.list);
        // No row expects -9, so a read that leaves the variable alone cannot pass for a correct
        // index.
        int value = -9;
        EXPECT_TRUE(profile.GetSetting("PPI", value));
        EXPECT_EQ(value, c.defaultIndex);
        EXPECT_TRUE(profile.GetSetting("DefPPI", value));
        EXPECT_EQ(value, c.defaultIndex);
        std::vector<std::string> aa;
        ASSERT_TRUE(profile.GetStringList("Antialiasing", aa));
        EXPECT_EQ(aa, (std::vector<std::string>{"0x", "2x", "8x"}));
        EXPECT_TRUE(profile.GetSetting("Window", value));
        EXPECT_EQ(value, 1);
        EXPECT_TRUE(profile.GetSetting("ScreenDepth", value));
        EXPECT_EQ(value, 2);
    }
    // The display modes outlive this test, so the last row's modes and desktop are replaced here.
    platform::DisplayModes::Instance().Configure("", "");
    platform::DisplayModes::Instance().SetCurrent({1024, 768, 32});
}

TEST_F(OptionsTest, SecondRunKeepsTheListAndFillsMissingSettings) {
    platform::DisplayModes::Instance().Configure("800x600,1024x768", "0");
    platform::DisplayModes::Instance().SetCurrent({1024, 768, 32});
    UIProfile profile;
    ASSERT_TRUE(profile.Create(root_.File("profile.xml")));
    // The stored list differs from the offered modes on purpose: 640*480 is not offered and
    // 800x600 is absent, so a rebuilt list would be noticed. DefPPI is stored as 0 and must
    // survive, while PPI is left out and must be filled in with 1, the place of 1024*768.
    profile.SetStringList("PPI", {"640*480", "1024*768"});
    profile.SetSetting("DefPPI", 0);
    { GraphicsOptions options(&profile); }
    std::vector<std::string> list;
    profile.GetStringList("PPI", list);
    EXPECT_EQ(list, (std::vector<std::string>{"640*480", "1024*768"}));
    int value = -9;
    profile.GetSetting("DefPPI", value);
    EXPECT_EQ(value, 0);
    profile.GetSetting("PPI", value);
    EXPECT_EQ(value, 1);
    // A second profile loaded from the same path shows that the filled-in setting reached the file
    // and not just the first object's memory.
    UIProfile reread;
    ASSERT_TRUE(reread.Load(root_.File("profile.xml")));
    EXPECT_TRUE(reread.GetSetting("PPI", value));
    platform::DisplayModes::Instance().Configure("", "");
}

// A result of 1 means accepted. For vendors 0x8086 and 0x10DE the listed device gives 0 and the
// other one gives 1; a device of a third vendor, 0x1002, gives 0.
TEST_F(OptionsTest, DeviceTableAcceptsOnlyUnlistedDevicesOfTheTwoVendors) {
    EXPECT_EQ(IsDeviceAccepted(0x8086, 0x2562), 0);
    EXPECT_EQ(IsDeviceAccepted(0x8086, 0x1234), 1);
    EXPECT_EQ(IsDeviceAccepted(0x10DE, 0x0202), 0);
    EXPECT_EQ(IsDeviceAccepted(0x10DE, 0x0400), 1);
    EXPECT_EQ(IsDeviceAccepted(0x1002, 0x4E44), 0);
}

TEST_F(OptionsTest, CursorCounterStaysAtZeroOrMinusOneAndLockingHoldsTheCursor) {
    for (const char* name : {"normal.cur", "hud.cur", "talk.cur"}) {
        std::filesystem::create_directories(client_ + "/Cursor");
        // The content is only a placeholder text, since the test compares cursor paths and not
        // images. The files are written before the shell starts.
        std::ofstream(client_ + "/Cursor/" + name) << "cursor";
    }
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CursorMgr& cursors = CursorMgr_Instance();
    ASSERT_EQ(cursors.GetCurrent(), 1);
    EXPECT_EQ(cursors.GetDefaultCursor(), client_ + "/Cursor/normal.cur");

    // Hiding twice still leaves the counter at -1, so a single show is enough to bring the cursor
    // back. A counter that went on to -2 would need two.
    cursors.ShowCursor(false);
    cursors.ShowCursor(false);
    EXPECT_EQ(cursors.GetShowCount(), -1);
    EXPECT_FALSE(Client().cursorShown);
    cursors.ShowCursor(true);
    EXPECT_EQ(cursors.GetShowCount(), 0);
    EXPECT_TRUE(Client().cursorShown);
    EXPECT_TRUE(cursors.IsVisible());

    for (int index : {0, 34, -1, 1000, 2}) { // outside 1..33, or a cursor the set does not have
        cursors.SetCursor(index);
        EXPECT_EQ(cursors.GetCurrent(), 1) << index;
    }
    cursors.SetCursor(4);
    EXPECT_EQ(cursors.GetShownCursor(), client_ + "/Cursor/hud.cur");
    // While locked, both a new index and the return to the default leave cursor 4 in place. The
    // hide requested under the lock has no lasting effect either: after Unlock the counter is 0
    // and the cursor is visible.
    cursors.Lock();
    cursors.SetCursor(6);
    cursors.SetDefaultCursor();
    EXPECT_EQ(cursors.GetCurrent(), 4);
    cursors.ShowCursor(false);
    cursors.Unlock();
    EXPECT_EQ(cursors.GetShownCursor(), client_ + "/Cursor/hud.cur");
    EXPECT_EQ(cursors.GetClassCursor(), client_ + "/Cursor/hud.cur");
    EXPECT_EQ(cursors.GetShowCount(), 0);
    EXPECT_TRUE(cursors.IsVisible());
    // The same call that did nothing under the lock works again, which shows that Unlock really
    // released it.
    cursors.SetDefaultCursor();
    EXPECT_EQ(cursors.GetCurrent(), 1);
}

TEST_F(OptionsTest, SetWithoutFirstCursorFileDefaultsToTheArrow) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK); // no cursor files in the client folder
    EXPECT_EQ(CursorMgr_Instance().GetDefaultCursor(), CursorMgr::kArrowCursor);
    EXPECT_EQ(CursorMgr_Instance().GetClassCursor(), CursorMgr::kArrowCursor);
}

// Records every parameter the shell sets.
class RecordingShader : public engine::EffectShader {
public:
    explicit RecordingShader(std::uint32_t id) : EffectShader(id) {}
    engine::LTRESULT SetMatrixA(const char* name, const engine::LTMatrix&) override { return Note(name); }
    engine::LTRESULT SetMatrixB(const char* name, const engine::LTMatrix&) override { return Note(name); }
    engine::LTRESULT SetVector(const char* name, const engine::LTVector4&) override { return Note(name); }
    // Besides the name, the value is kept; setting the same parameter again overwrites the value
    // but adds the name a second time.
    engine::LTRESULT SetFloat(const char* name, float value) override {
        floats[name] = value;
        return Note(name);
    }
    engine::LTRESULT SetTexture(const char* name, engine::HTEXTURE) override { return Note(name); }
    engine::LTRESULT SetRenderTarget(const char* name, engine::HRENDERTARGET) override { return Note(name); }
    // The technique is stored apart and not added to names, so the exact name lists expected below
    // contain parameters only.
    engine::LTRESULT SetTechnique(const char* name) override {
        technique = name;
        return 0;
    }
    engine::LTRESULT SetSourceTexture(const char* name, std::uint32_t) override { return Note(name); }
    engine::LTRESULT SetColour(const char* name, std::uint32_t argb) override {
        colour = argb;
        return Note(name);
    }
    // Keeps the names in call order, which lets the tests check what is set first and last, and
    // returns 0 as the setters' result.
    engine::LTRESULT Note(const char* name) {
        names.emplace_back(name);
        return 0;
    }
    std::vector<std::string> names;
    std::map<std::string, float> floats;
    std::string technique;
    std::uint32_t colour = 0;
};

// A render context that has no matrix to give and leaves the output untouched. The shaders below
// still receive mViewProj with it.
class NoMatrices : public engine::EffectRenderContext {
public:
    bool GetMatrix(std::uint32_t, std::uint32_t, engine::LTMatrix*) override { return false; }
};

TEST_F(OptionsTest, EffectShaderParametersFollowTheShaderId) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    engine::ObjectCreateRecord record;
    const engine::LTVector camera = CameraMgr_Instance().GetActiveCameraPosition();
    // The object stands 88 units from the active camera along x, which fixes the distance between
    // them for the whole test.
    record.position = engine::LTVector{camera.x + 88.0f, camera.y, camera.z};
    const engine::HOBJECT object = engine_->CreateObject(record);
    engine_->Object(object)->flags[2] = 0x100;
    EffectShaderMgr& mgr = EffectShaderMgr_Instance();
    NoMatrices context;

    RecordingShader outline(4);
    mgr.SetShaderParams(&outline, object, &context);
    EXPECT_NEAR(outline.floats["OutlineWidth"], 0.15f, 1e-6f);
    EXPECT_EQ(outline.names, (std::vector<std::string>{"OutlineWidth", "mViewProj"}));

    // Fading objects: 0.5 on the first frame, 1.0 from 3000 ms on.
    RecordingShader first(1);
    mgr.SetShaderParams(&first, object, &context);
    EXPECT_EQ(first.floats["fadein"], 0.5f);
    EXPECT_EQ(first.names.front(), "mViewProj");
    EXPECT_EQ(first.names.back(), "fadein");
    // The next recorder is a new object with the same id, so the fade's progress must be
    // remembered outside the shader.
    engine_->StepClock(3000);
    RecordingShader later(1);
    mgr.SetShaderParams(&later, object, &context);
    EXPECT_EQ(later.floats["fadein"], 1.0f);

    RecordingShader water(37);
    mgr.SetShaderParams(&water, object, &context);
    // Looking with count matters: indexing the map would insert the missing entry. The rfind from
    // position 0 tests only the beginning of the technique's name.
    EXPECT_EQ(water.floats.count("fadein"), 0u);
    EXPECT_EQ(water.technique.rfind("Static_Fake_Water", 0), 0u);

    // Five samples, 77 ms apart, check the range at different moments. The colour stays white and
    // its top byte carries the factor cut to a whole number, so a factor of 0.5 would give 127.
    for (int step = 0; step < 5; ++step) {
        RecordingShader blood(62);
        mgr.SetShaderParams(&blood, object, &context);
        const float factor = blood.floats["factor"];
        EXPECT_GE(factor, 0.0f);
        EXPECT_LE(factor, 1.0f);
        EXPECT_EQ(blood.colour & 0x00FFFFFFu, 0x00FFFFFFu);
        EXPECT_EQ(blood.colour >> 24, std::uint32_t(factor * 255.0f));
        engine_->StepClock(77);
    }

    // An id the manager does not know sets no parameter at all and leaves a line in the log.
    RecordingShader unknown(99);
    mgr.SetShaderParams(&unknown, object, &context);
    EXPECT_TRUE(unknown.names.empty());
    EXPECT_TRUE(Logged("Unsupported EffectShaderID 99."));
}

TEST_F(OptionsTest, StreamFadeMovesTheEngineVolumeAndStopClosesTheStream) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    StreamVolumePlayer player;
    player.Open(false);
    // The host's video is marked open by hand, so that Stop has something to close at the end.
    Video().open = true;
    EXPECT_TRUE(player.CoversScreen());
    // Halfway through the 1000 ms the volume is 6500, which fits a straight line from 5000 to
    // 8000.
    player.FadeIn(8000, 1000);
    engine_->StepClock(500);
    player.FadeStep();
    EXPECT_EQ(player.GetVolume(), 6500);
    EXPECT_EQ(Video().volume, StreamVolumePlayer::EngineVolume(6500));
    // In whole numbers this is 22500 / 8 = 2812, then 2812 + 5000 - 10000 = -2188. The same
    // formula would give -5625 for 1000, so the -9000 expected next shows that low volumes are
    // mapped differently, here as 1000 - 10000.
    EXPECT_EQ(StreamVolumePlayer::EngineVolume(6500), (5 * 6500 - 10000) / 8 + 5000 - 10000);
    EXPECT_EQ(StreamVolumePlayer::EngineVolume(1000), -9000);
    // 1100 ms have now passed, more than the fade lasts; the volume stops at the target and the
    // state becomes playing.
    engine_->StepClock(600);
    player.FadeStep();
    EXPECT_EQ(player.GetVolume(), 8000);
    EXPECT_EQ(player.GetState(), StreamVolumePlayer::kPlaying);
    // The way down starts from 8000: after 250 of 1000 ms a quarter is gone, leaving 6000.
    player.FadeOut(1000);
    engine_->StepClock(250);
    player.FadeStep();
    EXPECT_EQ(player.GetVolume(), 6000);
    // Stop comes with 750 ms of the fade left, so it has to end the worker and close the stream
    // without waiting for silence.
    player.Stop();
    EXPECT_FALSE(player.IsWorkerRunning());
    EXPECT_FALSE(Video().open);
    EXPECT_FALSE(player.CoversScreen());
}

} // namespace
} // namespace shelltest
