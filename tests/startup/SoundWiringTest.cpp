// The started shell's sound wiring: the HUD's sound callback plays interface sounds through the sound
// sample manager (behind the HUD manager's sound path prefix), the music starts at the audio options'
// defaults (on, 20 %), and the options' sound switch gates scene sounds.
#include "common/ShellFixture.h"
#include "engine/ILTClientSoundMgr.h"
#include "host/HostSoundMgr.h"
#include "hudlib/HUDManager.h"
#include "platform/MusicLibrary.h"
#include "scene/CAudioManager.h"
#include "scene/CClientSoundPlayMgr.h"
#include "scene/SetSoundEnable.h"

namespace shelltest {
namespace {

class SoundWiringTest : public ShellFixture {
protected:
    void TearDown() override {
        CHUDManager_Instance().SetSoundPathPrefix("");
        ShellFixture::TearDown();
    }
    host::HostSoundMgr& Sound() {
        return *static_cast<host::HostSoundMgr*>(
            static_cast<engine::ILTClientSoundMgr*>(engine_->Master().Find("ILTClientSoundMgr.Default")));
    }
    const host::HostSoundMgr::Started& Last() { return *Sound().Find(Sound().order.back()); }
};

TEST_F(SoundWiringTest, HudSoundsPlayAsInterfaceSamples) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    const std::size_t before = Sound().order.size();
    CHUDManager_Instance().PlaySound(1);
    ASSERT_EQ(Sound().order.size(), before + 1);
    EXPECT_STREQ(Last().request.fileName, "Sound\\Interface\\button.wav");
    EXPECT_FALSE(Last().scene);
    EXPECT_EQ(Last().request.volume, 100); // the default volume
    CHUDManager_Instance().PlaySound(99);  // no such sound
    EXPECT_EQ(Sound().order.size(), before + 1);

    CHUDManager_Instance().SetSoundPathPrefix("Game\\");
    CHUDManager_Instance().PlaySound(3); // priority 6 replaces the playing priority-5 sound
    ASSERT_EQ(Sound().order.size(), before + 2);
    EXPECT_STREQ(Last().request.fileName, "Game\\Sound\\Interface\\prompt.wav");

    // After shut-down the HUD's sounds go nowhere.
    engine_->Shutdown();
    CHUDManager_Instance().PlaySound(1);
    EXPECT_EQ(Sound().order.size(), before + 2);
}

TEST_F(SoundWiringTest, MusicStartsAtTheOptionsDefaultsAndTheSoundSwitchGatesSceneSounds) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CAudioManager& music = CAudioManager::Instance();
    EXPECT_TRUE(music.IsEnabled());
    music.PlayMusic(0);
    engine_->RunFrame();
    ASSERT_NE(music.Channel(), -1);
    {
        platform::MusicLibrary& library = platform::GetMusicLibrary();
        std::lock_guard<std::mutex> lock(library.Mutex());
        // 20 % of 255, truncated after the float product (0.2f * 255 lies just below 51).
        EXPECT_EQ(library.channels[music.Channel()].volume, 50);
    }

    CClientSoundPlayMgr* scene = CClientSoundPlayMgr::Instance();
    ASSERT_NE(scene, nullptr);
    SetSoundEnable(false);
    EXPECT_EQ(scene->PlaySoundAttribute({}, "x.wav", 10.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    SetSoundEnable(true);
    EXPECT_NE(scene->PlaySoundAttribute({}, "x.wav", 10.0f, 1, 0, 100, 1.0f, -1.0f, 0), 0u);
    EXPECT_TRUE(Last().scene);
}

} // namespace
} // namespace shelltest
