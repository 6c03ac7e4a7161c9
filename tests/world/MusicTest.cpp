/*
 * Runs CAudioManager against a platform::MusicLibrary object whose streams, channels and failures
 * the tests can inspect and set. Music records and tiny track files are written to the test's
 * folder, and the tracks differ in length so that the length shows which one plays. A track's end
 * is reported by the library, picked up by the manager's Update, and followed by a pause on an
 * interval timer that starts the next track. Tests therefore end the stream, call Update, step the
 * clock and tick the timers, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "common/ShellCoreFixture.h"
#include "platform/MusicLibrary.h"
#include "scene/CAudioManager.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"

namespace shellcore {
namespace {

class MusicTest : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // The library has to be in place before Init, which the manager runs against it.
        platform::SetMusicLibrary(&library);
        folder.Write("Music/a.ogg", "AAAA");
        folder.Write("Music/b.ogg", "BBBBBB");
        folder.Write("Music/c.ogg", "CC");
        folder.Write("Data/Music.xds",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Music\">\n"
                     "<row id=\"1000\" track1=\"Music\\a.ogg\" track2=\"Music\\b.ogg\" track3=\"Music\\c.ogg\" "
                     "minPause=\"1000\" maxPause=\"5000\" playMode=\"0\"/>\n"
                     "<row id=\"7\" track1=\"Music\\a.ogg\" track2=\"Music\\b.ogg\" track3=\"Music\\c.ogg\" "
                     "minPause=\"100\" maxPause=\"100\" playMode=\"1\"/>\n"
                     "<row id=\"8\" track1=\"Music\\none.ogg\" minPause=\"0\" maxPause=\"0\" playMode=\"0\"/>\n"
                     "<row id=\"9\" track1=\"Music\\a.ogg\" track2=\"Music\\gone.ogg\" minPause=\"10\" "
                     "maxPause=\"10\" playMode=\"0\"/>\n</xds>\n");
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(folder.Path()));
        ASSERT_TRUE(music().Init(44100, 32));
    }
    // The manager is a singleton and outlives the test, so its switch and volume are put back to
    // their defaults here. Term comes before the library is taken away because stopping the music
    // still needs it. It also runs after the test whose last Init was refused.
    void TearDown() override {
        music().Term();
        music().SetEnabled(true);
        music().SetVolumePercent(100);
        platform::SetMusicLibrary(nullptr);
        ShellCoreTest::TearDown();
    }
    static CAudioManager& music() { return CAudioManager::Instance(); }
    // Bytes of the stream on the channel (which track plays).
    std::size_t PlayingLength() {
        // Gives 4 for a.ogg, 6 for b.ogg, 2 for c.ogg and 0 when no stream is open.
        auto it = library.streams.find(music().Stream());
        return it == library.streams.end() ? 0 : it->second.data.size();
    }
    // The track ends; the pause passes; the next track starts.
    void EndAndWait(std::uint32_t pause) {
        library.EndStream(music().Stream());
        music().Update();
        // The timer fires only once more than the pause has passed, hence the extra 1.
        engine->StepClock(pause + 1);
        IntervalTimerList::Instance().TickAll();
        music().Update();
    }

    platform::MusicLibrary library;
};

TEST_F(MusicTest, InOrderTracksWithOnePausePerPlay) {
    EXPECT_EQ(library.mixRate, 44100);
    EXPECT_FLOAT_EQ(library.distanceFactor, 2.0f);
    EXPECT_TRUE(Logged("DistanceFactor:2.00:1m"));
    // Music 0 has no row of its own; the manager falls back to record 1000.
    music().PlayMusic(0);
    EXPECT_EQ(music().CurrentMusic(), 1000);
    // The pause is drawn between minPause and maxPause once per PlayMusic, so the loop below
    // expects the same value after every track.
    const std::uint32_t pause = music().Pause();
    EXPECT_GE(pause, 1000u);
    EXPECT_LE(pause, 5000u);
    ASSERT_NE(music().Channel(), -1);
    EXPECT_TRUE(library.channels[music().Channel()].paused); // starts at the next Update
    music().Update();
    EXPECT_FALSE(library.channels[music().Channel()].paused);
    EXPECT_EQ(PlayingLength(), 4u);
    EXPECT_EQ(library.streams[music().Stream()].mode, 1u | platform::kFSoundLoadMemory);

    // The first track, of 4 bytes, is already playing; next come b with 6 and c with 2, and then
    // the list wraps round to a with 4.
    for (std::size_t expected : {6u, 2u, 4u}) {
        library.EndStream(music().Stream());
        music().Update();
        EXPECT_EQ(music().Stream(), 0u);
        EXPECT_EQ(music().OpenStreams(), 0u);
        engine->StepClock(pause);
        IntervalTimerList::Instance().TickAll();
        EXPECT_EQ(music().Stream(), 0u); // still pausing
        engine->StepClock(1);
        IntervalTimerList::Instance().TickAll();
        EXPECT_EQ(PlayingLength(), expected);
        EXPECT_EQ(music().Pause(), pause);
    }
}

TEST_F(MusicTest, RandomModeAndEndsFromAnotherThread) {
    music().PlayMusic(7);
    ASSERT_NE(music().Stream(), 0u);
    EXPECT_EQ(music().Pause(), 100u);
    // The order is random, so only the presence of some track is checked. Equal minPause and
    // maxPause fix the pause at 100, which a step of 101 passes.
    for (int i = 0; i < 5; ++i) {
        const platform::FSoundStream ended = music().Stream();
        // Joining before the checks makes the result certain: the end has been reported, yet the
        // stream stays until Update runs on this thread.
        std::thread([this, ended] { library.EndStream(ended); }).join();
        EXPECT_EQ(music().Stream(), ended); // nothing happens off the engine thread
        music().Update();
        EXPECT_EQ(music().Stream(), 0u);
        engine->StepClock(101);
        IntervalTimerList::Instance().TickAll();
        EXPECT_NE(music().Stream(), 0u) << i;
        EXPECT_NE(PlayingLength(), 0u);
    }
}

TEST_F(MusicTest, VolumeAndMute) {
    music().PlayMusic(0);
    music().SetVolumePercent(150);
    music().Update();
    // 150 percent is held to 100, the full channel volume of 255.
    EXPECT_EQ(library.channels[music().Channel()].volume, 255);
    EXPECT_FALSE(library.channels[music().Channel()].mute);
    music().SetVolumePercent(20);
    music().Update();
    // The exact product is 51, but in floating point it falls just short, so truncation gives 50
    // where rounding would give 51.
    EXPECT_EQ(library.channels[music().Channel()].volume, 50); // 20 x 0.01 x 255, truncated

    music().OnDeactivate();
    music().Update();
    EXPECT_TRUE(library.channels[music().Channel()].mute);
    music().OnActivate();
    music().Update();
    EXPECT_FALSE(library.channels[music().Channel()].mute);
    music().SetEnabled(false);
    music().OnActivate(); // switched off stays muted
    music().Update();
    EXPECT_TRUE(library.channels[music().Channel()].mute);
    music().SetEnabled(true);
    music().Update();
    EXPECT_FALSE(library.channels[music().Channel()].mute);
    music().Mute();
    // No Update runs in between, so Mute must reach the channel at once.
    EXPECT_TRUE(library.channels[music().Channel()].mute);
}

TEST_F(MusicTest, MissingRecordsFilesAndTracksEndTheMusic) {
    music().PlayMusic(0);
    ASSERT_NE(music().Stream(), 0u);
    music().PlayMusic(55); // no record: silence, the previous track stopped
    EXPECT_EQ(music().Stream(), 0u);
    EXPECT_EQ(library.streams.size(), 0u);
    music().PlayMusic(8); // no existing file
    EXPECT_EQ(music().Stream(), 0u);

    music().PlayMusic(9); // the second track cannot be opened: the music ends there
    ASSERT_NE(music().Stream(), 0u);
    EndAndWait(10);
    EXPECT_EQ(music().Stream(), 0u);
    // A long wait shows that the manager neither retries the missing track nor goes back to the
    // first one.
    engine->StepClock(1000);
    IntervalTimerList::Instance().TickAll();
    EXPECT_EQ(music().Stream(), 0u);
    EXPECT_EQ(CAudioManager::ErrorText(99), std::string("Unknown error"));
    EXPECT_EQ(CAudioManager::OutputName(7), std::string(""));
}

// Leaving the world mutes the music; with none playing there is no channel to mute and nothing fails.
TEST_F(MusicTest, MutingWithoutMusicIsQuiet) {
    // Counts log lines naming SetChannel, the trace a call on a channel that does not exist would
    // leave.
    auto channelFailures = [this] {
        int failures = 0;
        for (const std::string& line : engine->LogLines())
            if (line.find("CAudioManager::SetChannel") != std::string::npos) ++failures;
        return failures;
    };
    music().PlayMusic(0);
    music().PlayMusic(55); // no record: the music stops
    ASSERT_EQ(music().Channel(), -1);
    music().Mute();
    // Update sits between two Mute calls so that muting is tried both before and after a pass
    // without a channel.
    music().Update();
    music().Mute();
    EXPECT_EQ(channelFailures(), 0);
}

TEST_F(MusicTest, OldOrFailingLibraryIsRefused) {
    music().Term();
    library.version = 3.70f;
    EXPECT_FALSE(music().Init(44100, 32));
    EXPECT_TRUE(Logged("MusicMgr version error."));
    // 3.75 passes the version check, so this second refusal can come only from the failing
    // initialisation, whose error text is logged.
    library.version = 3.75f;
    library.initFails = true;
    EXPECT_FALSE(music().Init(44100, 32));
    EXPECT_TRUE(Logged("Internal init failed(Error initializing output device.)."));
    // With no working library, a request to play is ignored and leaves no channel.
    music().PlayMusic(0);
    EXPECT_EQ(music().Channel(), -1);
}

} // namespace
} // namespace shellcore
