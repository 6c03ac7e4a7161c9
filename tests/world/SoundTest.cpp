/*
 * Checks sound from the attribute text to the request the host receives. FillSoundRequest turns an
 * attribute name or a plain file name into a request, the play manager adds the position and obeys
 * the console switches, and the sample manager plays template sounds by id, one at a time. Chance
 * and choice are taken from the draws queue, so a test fixes the outcome by filling it before the
 * call. Surface attributes load from a text of their own and need no draws.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>

#include "common/ShellCoreFixture.h"
#include "host/HostSoundMgr.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/CSoundAttributeMgr.h"
#include "scene/CSurfaceAttributeMgr.h"
#include "scene/FillSoundRequest.h"
#include "scene/ZorSoundSampleMgr.h"

namespace shellcore {
namespace {

class SoundTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        sound = static_cast<host::HostSoundMgr*>(
            static_cast<engine::ILTClientSoundMgr*>(engine->Master().Find("ILTClientSoundMgr.Default")));
        ASSERT_NE(sound, nullptr);
        g_pLTClientSoundMgr = sound;
        folder.Write("Game/Attributes/SoundButes.txt",
                     "[Step]\nPath0 = \"step0.wav\"\nPath1 = \"step1.wav\"\nWeight1 = 3\nVolume = 80\nPitch = 0.9f\n"
                     "InnerRadius = 40\nOuterRadius = 400\nPriority = 7\nPlayChance = 0.3f\n"
                     "[Bell]\nPath0 = \"bell.wav\"\nVolume = 100\nPitch = 1.0f\nPlaysoundLocal = 1\nPriority = 2\n"
                     "PlayChance = 1.5f\nOuterRadius = 900\n"
                     "[Loop]\nPath0 = \"loop.wav\"\nLoopSound = 1\nPlayChance = 1\nOuterRadius = 100\nVolume = 100\n"
                     "Pitch = 1.0f\n");
        folder.Write("Game/Attributes/ClientSnd.txt", "[ClientSnd]\nUnused = 1\n");
        ASSERT_TRUE(attributes.Init("Attributes//SoundButes.txt"));
        // Hands out the queued values in order and 0 once the queue is empty; a draw of 0 passes
        // the play chance and picks the first path.
        attributes.SetRandomSource([this] {
            float r = draws.empty() ? 0.0f : draws.front();
            if (!draws.empty()) draws.pop_front();
            return r;
        });
        ASSERT_TRUE(player.Init("Attributes\\ClientSnd.txt"));
    }
    void TearDown() override {
        player.Term();
        attributes.Term();
        g_pLTClientSoundMgr = nullptr;
        ShellCoreTest::TearDown();
    }
    // Valid only after a sound has started: with an empty order list back() has nothing to return.
    const engine::SoundRequest& Last() const { return sound->Find(sound->order.back())->request; }

    host::HostSoundMgr* sound = nullptr;
    CSoundAttributeMgr attributes;
    CClientSoundPlayMgr player;
    std::deque<float> draws;
};

TEST_F(SoundTest, FillSoundRequestFromAttributeOrFileName) {
    engine::SoundRequest r;
    // The name matches no attribute section, so it is taken as the file name and the arguments go
    // into the request as given.
    ASSERT_TRUE(FillSoundRequest("sfx\\raw.wav", r, 300.0f, 4, 55, 0.5f, 20.0f));
    EXPECT_STREQ(r.fileName, "sfx\\raw.wav");
    EXPECT_EQ(r.flags, 0x102u);
    EXPECT_EQ(r.priority, 4);
    EXPECT_EQ(r.volume, 55);
    EXPECT_FLOAT_EQ(r.outerRadius, 300.0f);
    EXPECT_FLOAT_EQ(r.innerRadius, 20.0f);
    EXPECT_FLOAT_EQ(r.pitch, 0.5f);

    // Play chance 0.3: a draw above it gives no sound; at or below it the sound is chosen by weight.
    struct Case {
        float chance, choice;
        bool plays;
        const char* file;
    };
    // The first draw is held against the chance, the second picks the path. Path0 has no weight of
    // its own and counts 1 against Path1's 3, so the border lies at 1 / 4: 0.2 gives step0 and
    // 0.26 gives step1. The upper-case name still finds the section.
    for (const Case c :
         {Case{0.5f, 0.0f, false, ""}, Case{0.3f, 0.2f, true, "step0.wav"}, Case{0.1f, 0.26f, true, "step1.wav"}}) {
        draws = {c.chance, c.choice};
        engine::SoundRequest s;
        EXPECT_EQ(FillSoundRequest("STEP", s, -1.0f, 9, 50, 1.0f, -1.0f), c.plays) << c.chance;
        EXPECT_STREQ(s.fileName, c.file);
    }
    engine::SoundRequest s;
    draws = {0.0f, 0.0f};
    // Radii of -1 take the attribute's 400 and 40, and volume 50 and pitch 0.5 give way to its 80
    // and 0.9. In the next call radii 10 and 5, priority 0, volume 100 and pitch 1.0 all stand.
    ASSERT_TRUE(FillSoundRequest("step", s, -1.0f, 9, 50, 0.5f, -1.0f));
    EXPECT_EQ(s.priority, 7); // the attribute's priority for any non-zero given one
    EXPECT_FLOAT_EQ(s.outerRadius, 400.0f);
    EXPECT_FLOAT_EQ(s.innerRadius, 40.0f);
    EXPECT_EQ(s.volume, 80);
    EXPECT_FLOAT_EQ(s.pitch, 0.9f);
    EXPECT_EQ(s.flags, 0x2u | 0x40u | 0x80u);
    draws = {0.0f, 0.0f};
    ASSERT_TRUE(FillSoundRequest("step", s, 10.0f, 0, 100, 1.0f, 5.0f));
    EXPECT_EQ(s.priority, 0);
    EXPECT_FLOAT_EQ(s.outerRadius, 10.0f);
    EXPECT_FLOAT_EQ(s.innerRadius, 5.0f);
    EXPECT_EQ(s.volume, 100);
    EXPECT_FLOAT_EQ(s.pitch, 1.0f);
    // Both queued values were used: one draw for the chance and one for the choice.
    EXPECT_TRUE(draws.empty());

    // Play chance 1.0 or more never draws.
    draws.clear();
    ASSERT_TRUE(FillSoundRequest("Bell", s, -1.0f, 1, 100, 1.0f, -1.0f));
    EXPECT_STREQ(s.fileName, "bell.wav");
}

TEST_F(SoundTest, PlaySoundAttributeChecksSwitchAndHearing) {
    EXPECT_EQ(player.PlaySoundAttribute({}, nullptr, 1000.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    EXPECT_EQ(player.PlaySoundAttribute({}, "", 1000.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);

    const engine::HLTSOUND h = player.PlaySoundAttribute({1, 2, 3}, "x.wav", 1000.0f, 1, 0x8, 60, 1.0f, -1.0f, 9);
    ASSERT_NE(h, 0u);
    // With no inner radius given, a plain file gets a quarter of the outer one: 1000 / 4 = 250.
    EXPECT_FLOAT_EQ(Last().innerRadius, 250.0f);
    EXPECT_EQ(Last().flags, 0x102u | 0x40u | 0x8u);
    EXPECT_EQ(Last().userByte, 9);
    EXPECT_FLOAT_EQ(Last().position.z, 3.0f);
    EXPECT_TRUE(sound->Find(h)->scene);
    EXPECT_TRUE(
        Logged("[sound] play 1 \"x.wav\" flags 0x14a priority 1 volume 60 radii 250.0/1000.0 at (1.0, 2.0, "
               "3.0)"));

    // Out of hearing: a positional sound does not start while "SoundPlayOnlyIfHeard" is on; a looping one does.
    sound->listener = {0, 0, 0};
    const engine::LTVector far{0, 0, 950};
    EXPECT_NE(player.PlaySoundAttribute(far, "Bell", -1.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u); // switch off
    ASSERT_EQ(g_pLTClient->ExecuteConsoleLine("SoundPlayOnlyIfHeard 1"), engine::LT_OK);
    // The distance is 950 against an outer radius of 900, so the sound is refused, while at 850 it
    // starts. The loop below has a radius of just 100 and starts all the same, since a listener
    // may walk into range later.
    EXPECT_EQ(player.PlaySoundAttribute(far, "x.wav", 900.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    EXPECT_NE(player.PlaySoundAttribute({0, 0, 850}, "x.wav", 900.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    EXPECT_NE(player.PlaySoundAttribute(far, "Loop", -1.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);

    const std::size_t started = sound->order.size();
    ASSERT_EQ(g_pLTClient->ExecuteConsoleLine("SoundEnable 0"), engine::LT_OK);
    EXPECT_EQ(player.PlaySoundAttribute({}, "x.wav", 10.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    // The order list did not grow, so the refused sound was not started at the host at all.
    EXPECT_EQ(sound->order.size(), started);
    ASSERT_EQ(g_pLTClient->ExecuteConsoleLine("SoundEnable 1"), engine::LT_OK);
    EXPECT_NE(player.PlaySoundAttribute({}, "x.wav", 10.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
}

TEST_F(SoundTest, SampleManagerPrioritiesAndVolumes) {
    folder.Write("Data/Sound.xds",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Sound\">\n"
                 "<row id=\"1\" path=\"ui\\a.wav\" priority=\"5\"/>\n"
                 "<row id=\"2\" path=\"ui\\b.wav\" priority=\"5\"/>\n"
                 "<row id=\"3\" path=\"ui\\c.wav\" priority=\"6\"/>\n</xds>\n");
    InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
    ZorSoundSampleMgr samples(100);
    // Default volumes are held to 0 to 100: 150 becomes 100 and -5 becomes 0.
    samples.SetDefaultVolume(150);
    EXPECT_EQ(samples.GetDefaultVolume(), 100);
    samples.SetDefaultVolume(-5);
    EXPECT_EQ(samples.GetDefaultVolume(), 0);
    samples.SetDefaultVolume(70);

    samples.PlaySound(0, 0, -1, 0);
    samples.PlaySound(99, 0, -1, 0);
    EXPECT_TRUE(sound->order.empty());

    // A volume of -1 asks for the default, 70 here; the 30 given further down is used as it is.
    samples.PlaySound(1, 0, -1, 0);
    ASSERT_EQ(sound->order.size(), 1u);
    EXPECT_STREQ(Last().fileName, "ui\\a.wav");
    EXPECT_EQ(Last().volume, 70);
    EXPECT_EQ(Last().flags, 0x10u | 0x40u | 0x80u | 0x2000u);
    const engine::HLTSOUND first = sound->order.back();

    samples.PlaySound(2, 1, 30, 0); // priority 5 while a priority-5 sound plays: not played
    EXPECT_EQ(sound->order.size(), 1u);
    samples.PlaySound(3, 1, 30, 0); // priority 6 replaces it
    ASSERT_EQ(sound->order.size(), 2u);
    EXPECT_EQ(sound->HasSoundFinished(first), engine::LT_FINISHED);
    EXPECT_EQ(samples.Find(1), nullptr);
    EXPECT_EQ(Last().flags & 0x4u, 0x4u);
    EXPECT_EQ(Last().volume, 30);

    sound->Finish(sound->order.back()); // once finished, any sound replaces it
    samples.PlaySound(1, 0, -1, 0);
    EXPECT_EQ(sound->order.size(), 3u);
    EXPECT_EQ(samples.GetLastSound(), 1);

    // Stopping clears the handle but keeps the sample, so Find still returns it until
    // ReleaseCurrent drops it.
    samples.StopSound(1);
    ASSERT_NE(samples.Find(1), nullptr);
    EXPECT_EQ(samples.Find(1)->Handle(), 0u);
    samples.ReleaseCurrent();
    EXPECT_EQ(samples.Find(1), nullptr);
    samples.Term();

    EXPECT_EQ(samples.SetGlobalSoundVolume(300), engine::LT_OK);
    EXPECT_FLOAT_EQ(sound->masterVolume, 100.0f);
    EXPECT_EQ(sound->applied, 1);
}

TEST_F(SoundTest, InitSoundOpensTheDeviceWithTheWantedProvider) {
    ZorSoundSampleMgr samples;
    EXPECT_EQ(samples.InitSound(), 0);
    EXPECT_TRUE(sound->deviceOpen);
    EXPECT_STREQ(sound->deviceInit.providerName, "DirectSound Hardware");
    EXPECT_EQ(sound->deviceInit.value1, 32);
    EXPECT_EQ(sound->deviceInit.sampleRate, 22050);
    EXPECT_EQ(sound->deviceInit.bitsPerSample, 16);
    EXPECT_EQ(sound->deviceInit.flags, 2u);
    EXPECT_EQ(sound->deviceInit.volume, 100);
    EXPECT_FLOAT_EQ(sound->deviceInit.float1, 0.015625f);

    // An unknown provider is no failure: the device opens with an empty provider name. InitSound
    // returns 1 when there are no providers at all.
    ASSERT_EQ(g_pLTClient->ExecuteConsoleLine("3DSoundProviderName \"Nobody\""), engine::LT_OK);
    EXPECT_EQ(samples.InitSound(), 0);
    EXPECT_STREQ(sound->deviceInit.providerName, "");

    // Reset by hand, because the flag is still true from the earlier calls and would hide a device
    // that was not opened.
    sound->deviceOpen = false;
    sound->providers.clear();
    EXPECT_EQ(samples.InitSound(), 1);
    EXPECT_FALSE(sound->deviceOpen);
}

TEST_F(SoundTest, SurfacesLoadUpToTheFirstMissingNumber) {
    std::string text;
    // Number 5 is left out, so loading ends after Surface4. The ids are ten times the numbers,
    // which shows that GetSurface(30) goes by id and not by position.
    for (int n : {0, 1, 2, 3, 4, 6}) {
        text += "[Surface" + std::to_string(n) + "]\nId = " + std::to_string(n * 10) + "\nName = \"S" +
                std::to_string(n) + "\"\nHardness = 0.5f\nRtFootSnd1 = \"r1.wav\"\nRtFootSnd2 = \"r2.wav\"\n";
    }
    folder.Write("Game/Attributes/Surface.txt", text);
    CSurfaceAttributeMgr surfaces;
    ASSERT_TRUE(surfaces.Init("Attributes\\Surface.txt"));
    ASSERT_EQ(surfaces.Surfaces().size(), 5u);
    const SurfaceType* s = surfaces.GetSurface(30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "S3");
    EXPECT_FLOAT_EQ(s->hardness, 0.5f);
    EXPECT_EQ(s->rtFootSnd[1], "r2.wav");
    EXPECT_EQ(s->showsMark, INT32_MIN); // missing keys keep the parser's missing value
    EXPECT_FLOAT_EQ(s->extra[2], 1.0f);
    // An id that was not loaded gives the default surface, the one numbered 0, and not null.
    EXPECT_EQ(surfaces.GetSurface(60), surfaces.GetDefaultSurface()); // Surface6 is never read
    EXPECT_EQ(surfaces.GetDefaultSurface()->name, "S0");
    surfaces.Term();
    EXPECT_EQ(CSurfaceAttributeMgr::Instance(), nullptr);
    EXPECT_FALSE(surfaces.Init("Attributes\\Missing.txt"));
}

} // namespace
} // namespace shellcore
