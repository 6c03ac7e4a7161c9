// The system options dialog in the world: its pages read and write the system profile and the account's
// game options, apply through the console, the sound manager, the head labels and the server, and the
// world-entry step falls back to the built-in settings without them.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "GuiInterfaces/settings/DlgSystOpt.h"
#include "GuiInterfaces/settings/PanelSysOptAudio.h"
#include "GuiInterfaces/settings/PanelSysOptAudioVoice.h"
#include "GuiInterfaces/settings/PanelSysOptGame.h"
#include "GuiInterfaces/settings/PanelSysOptGameHead.h"
#include "GuiInterfaces/settings/PanelSysOptGameOthers.h"
#include "GuiInterfaces/settings/PanelSysOptGameSocial.h"
#include "GuiInterfaces/settings/PanelSystOptVideo.h"
#include "GuiInterfaces/settings/PanelSystOptVideoDisplay.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDListItem.h"
#include "GuiInterfaces/settings/PanelSystOptVideoEffect.h"
#include "datalayer/CMiscSpec.h"
#include "engine/VertexElement.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "game/hints/HintText.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "GuiInterfaces/settings/ApplyStoredSettings.h"
#include "game/settings/GameOptions.h"
#include "game/settings/GuideOptions.h"
#include "host/HostSoundMgr.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "scene/CClientFXMgr.h"
#include "scene/EffectShaderMgr.h"
#include "shell/ConsoleVariables.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "invites/InviteFixture.h"
#include "shelltop/HotkeyActions.h"

namespace {

// Runs the options dialog in a started world, with two account profiles bound to the global
// records. The tests work the controls through the dialog's global page pointers, then look at the
// results in the profiles, the console history, the sound manager and the engine messages sent.
// The two profiles are members because the global records stay bound to them for the whole test.
class OptionsDialogTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        // The world has to be started first, as the dialog and page pointers checked next are
        // expected to exist after it.
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgSystOpt, nullptr);
        ASSERT_NE(g_pPanelSystOptVideoEffect, nullptr);
        ASSERT_NE(g_pPanelSysOptAudioVoice, nullptr);
        ASSERT_NE(g_pPanelSysOptGameSocial, nullptr);
        // The account: defaults record and the current one, as the login binds them.
        std::filesystem::create_directories(root_.File("Profiles/Server01"));
        ASSERT_TRUE(defaults_.Create(root_.File("Profiles/DefAccountSetting.xml")));
        // Both values differ from what a plain record holds (1 and 0), so a page that shows 0 and
        // 1 can only have taken them from the defaults record.
        defaults_.SetSetting("AutoAcceptTeam", 0);
        defaults_.SetSetting("RejectTrade", 1);
        // Created without settings, so a key found in this file later was put there by the test's
        // own actions.
        ASSERT_TRUE(account_.Create(root_.File("Profiles/Server01/tester.xml")));
        // The defaults come first, because binding the account may take a missing value from them.
        g_DefaultGameOptions.Bind(&defaults_);
        g_GameOptions.Bind(&account_);
    }
    void TearDown() override {
        // The world is closed while the records are still bound; they are then reset before the
        // two profiles go away with the fixture.
        InviteFixture::TearDown();
        g_GameOptions = GameOptions();
        g_DefaultGameOptions = GameOptions();
        g_GuideOptions = GuideOptions();
    }

    // Fires the event straight at the window, so cursor position and frame timing play no part in
    // the test.
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
    // The box set as the player's click leaves it, with its check event.
    static void SetBox(CHUDCheckBox* box, bool on) {
        // The new state is set before the event, so that handlers read the box as the player left
        // it. The same event is sent for ticking and for clearing.
        box->SetCheck(on ? 1 : 0);
        CHUDEventArgs args(box, box->GetID(), HUDEvent::Checked);
        box->FireEvent(HUDEvent::Checked, args);
    }
    // A bar's cursor dropped at a value (the release event of the effect bars).
    static void Release(CHUDProgressBar* bar, int value) {
        // The cursor moves first because the handler reads the position from the bar; the event
        // itself carries no value.
        bar->SetCursorProgess(value);
        CHUDEventArgs args(bar, bar->GetID(), HUDEvent::LeftReleased);
        bar->FireEvent(HUDEvent::LeftReleased, args);
    }
    // Reads the live system profile in memory, which can be ahead of its file. Gives -1 when there
    // is no profile or no such key.
    static int Stored(const char* key) {
        int value = -1;
        return g_ProfileSystem && g_ProfileSystem->GetSetting(key, value) ? value : -1;
    }
    // Loads the file into a profile of its own, so it shows what was saved. A file that cannot be
    // loaded gives -1, just as a missing key does.
    static int StoredIn(const std::string& path, const char* key) {
        UIProfile profile;
        int value = -1;
        return profile.Load(path) && profile.GetSetting(key, value) ? value : -1;
    }
    // Console lines run from the history index on.
    std::vector<std::string> LinesFrom(std::size_t from) const {
        const auto& history = engine_->Console().History();
        // An index past the end is brought back to the end and gives an empty list instead of an
        // invalid range.
        return std::vector<std::string>(history.begin() + std::min(from, history.size()), history.end());
    }
    std::size_t HistorySize() const { return engine_->Console().History().size(); }
    host::HostSoundMgr& Sound() {
        // The lookup result is first taken as the engine's interface and then as the host's own
        // class, whose recorded volumes and calls the tests read.
        return *static_cast<host::HostSoundMgr*>(
            static_cast<engine::ILTClientSoundMgr*>(engine_->Master().Find("ILTClientSoundMgr.Default")));
    }
    // The engine messages of the class sent from the index on, without their class word.
    std::vector<std::vector<std::uint8_t>> SentOfClass(std::uint32_t engineClass, std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == engineClass) out.push_back(sent[i].bytes);
        return out;
    }
    // The expected message content: 255 first, then the level, each 32 bits wide.
    static std::vector<std::uint8_t> ModelLevelBytes(std::uint32_t level) {
        return invitetest::Bytes([&](engine::MessageWriter& w) {
            w.PutBits(255, 32);
            w.PutBits(level, 32);
        });
    }

    UIProfile defaults_;
    UIProfile account_;
};

TEST_F(OptionsDialogTest, AFreshClientFolderGetsItsSystemProfileFilledUnderPlainAndDefaultKeys) {
    const std::string path = root_.File("Profiles/SystemSetting.xml");
    // The test has not opened the dialog or applied anything: starting the world is enough to make
    // the file.
    ASSERT_TRUE(std::filesystem::exists(path));
    UIProfile profile;
    ASSERT_TRUE(profile.Load(path));
    std::vector<std::string> list;
    EXPECT_TRUE(profile.GetStringList("PPI", list));
    EXPECT_FALSE(list.empty());
    std::vector<std::string> depths;
    EXPECT_TRUE(profile.GetStringList("ScreenDepth", depths));
    EXPECT_EQ(depths, (std::vector<std::string>{"16", "24", "32"}));
    // Anti-aliasing's first level is kept as "0x" (the engine is given the number) and reads as stored.
    std::vector<std::string> levels;
    ASSERT_TRUE(profile.GetStringList("Antialiasing", levels));
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels[0], "0x");
    // The stored index 0 picks the first entry of the list, and the box has to show that text
    // unchanged, "0x" rather than "0".
    CHUDComboBox* box = g_pPanelSystOptVideoDisplay->GetAntialiasingBox();
    ASSERT_GE(box->GetItemCount(), 1);
    EXPECT_EQ(box->GetItem(0)->GetText(), L"0x");
    EXPECT_EQ(box->GetText(), L"0x");
    // Display values are positions in the lists, not the quantities themselves: "ScreenDepth" 2 is
    // the third entry, "32", and "Antialiasing" 0 is "0x".
    const std::pair<const char*, int> values[] = {
        {"SceneMusic", 80}, {"SceneSound", 80}, {"SpellSound", 80}, {"UISound", 80},   {"SoundTurnOn", 1},
        {"PbrAll", 2},      {"FxDetail", 2},    {"FxRange", 2},     {"TexDetail", 2},  {"ViewRange", 2},
        {"DrawModel", 2},   {"VidEfcShadow", 1}, {"VidEfcOther", 6}, {"ShowModel", 79}, {"ShowPartner01", 0},
        {"Window", 1},      {"ScreenDepth", 2}, {"Antialiasing", 0}};
    for (const auto& v : values) {
        // Each setting is stored twice, for example as "SceneMusic" and "DefSceneMusic", both 80
        // on a fresh start. Restoring defaults needs the second copy, as Apply changes the first.
        int plain = -1, def = -1;
        EXPECT_TRUE(profile.GetSetting(v.first, plain)) << v.first;
        EXPECT_TRUE(profile.GetSetting((std::string("Def") + v.first).c_str(), def)) << v.first;
        EXPECT_EQ(plain, v.second) << v.first;
        EXPECT_EQ(def, v.second) << v.first;
    }
}

TEST_F(OptionsDialogTest, ApplySavesAndAppliesEveryPageAndWarnsOnlyForRestartBoundValues) {
    g_pDlgSystOpt->Show(1);
    PanelSysOptAudioVoice& voice = *g_pPanelSysOptAudioVoice;
    PanelSystOptVideoEffect& effect = *g_pPanelSystOptVideoEffect;
    // The volume bars are only moved, with no release event, so Apply has to read their cursors
    // itself. The effect bar below needs its event, because that handler also moves the preset.
    voice.GetMusicBar()->SetCursorProgess(30);
    voice.GetSceneBar()->SetCursorProgess(40);
    Release(effect.GetFxDetailBar(), 1);
    SetBox(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade, true);
    SetBox(g_pPanelSysOptGameOthers->GetControls().m_pChkScBarLookOn, true);
    // Set up before the click, because a box would open and wait for its answer inside the click.
    // Here it also proves the opposite: no box came although an answer was ready.
    AnswerBoxes({'Y'});
    Click(g_pDlgSystOpt->GetApplyButton());
    EXPECT_TRUE(boxTexts.empty()); // effect detail and volumes need no restart
    EXPECT_EQ(Stored("SceneMusic"), 30);
    EXPECT_EQ(Stored("SceneSound"), 40);
    EXPECT_EQ(Stored("FxDetail"), 1);
    // Effect detail 1 no longer fits preset 2, so the preset moved to 3, the custom one, and was
    // saved that way.
    EXPECT_EQ(Stored("PbrAll"), 3);
    // The account's values are read back from its file. The m_pChkScBarLookOn box is stored as
    // "LockShortcut", and "LastServerThread" stays absent because saving the options leaves it
    // out.
    EXPECT_EQ(StoredIn(account_.Path(), "RejectTrade"), 1);
    EXPECT_EQ(StoredIn(account_.Path(), "LockShortcut"), 1);
    EXPECT_EQ(StoredIn(account_.Path(), "LastServerThread"), -1);
    EXPECT_TRUE(InviteManager_Instance().GetRefuseTrade());
    // The master volume follows the scene bar, 40, and not the music bar, 30.
    EXPECT_FLOAT_EQ(Sound().masterVolume, 40.0f);
    ASSERT_NE(g_pClientFXMgr, nullptr);
    EXPECT_EQ(g_pClientFXMgr->GetDetailLevel(), 1);

    // Texture detail, the light map and the display values take effect at the next start.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool notice;
    } cases[] = {
        {"scene volume", [&] { voice.GetSceneBar()->SetCursorProgess(70); }, false},
        {"texture detail", [&] { Release(effect.GetTexDetailBar(), 0); }, true},
        {"light map", [&] { SetBox(effect.GetLightMapBox(), !effect.GetLightMapBox()->GetCheck()); }, true},
        {"model level", [&] { Release(effect.GetDrawModelsBar(), 1); }, true},
        {"window mode",
         [&] { SetBox(g_pPanelSystOptVideoDisplay->GetWindowedBox(), !g_pPanelSystOptVideoDisplay->GetWindowedBox()->GetCheck()); },
         true},
        {"partners", [&] { SetBox(g_pPanelSystOptVideoDisplay->GetPartnerBox(), true); }, false},
    };
    // The cases build on each other: every Apply makes its values the ones the next is compared
    // with. The last case expects no notice right after one that gave it, so an old restart-bound
    // change must not be reported again. The light map and window boxes are flipped from their
    // current state, so that they surely change.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        AnswerBoxes({'Y'});
        Click(g_pDlgSystOpt->GetApplyButton());
        ASSERT_EQ(boxTexts.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(boxTexts[0], GetHUDString("IDS_DLG_BOX_EFFECTIVE"));
        }
    }
}

TEST_F(OptionsDialogTest, ClosingWithoutApplyingDropsTheChangesAndRestoreAllAsksFirst) {
    g_pDlgSystOpt->Show(1);
    PanelSysOptAudioVoice& voice = *g_pPanelSysOptAudioVoice;
    voice.GetMusicBar()->SetCursorProgess(10);
    SetBox(g_pPanelSysOptGameSocial->GetControls().m_pChkBubble, false);
    Click(g_pDlgSystOpt->GetCancelButton());
    EXPECT_FALSE(g_pDlgSystOpt->IsVisible());
    g_pDlgSystOpt->Show(1);
    // Showing the dialog reads the stored values again, so the 10 set before Cancel is gone.
    EXPECT_EQ(voice.GetMusicBar()->GetCursorProgess(), 80);
    EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkBubble->GetCheck(), 1);
    EXPECT_EQ(Stored("SceneMusic"), 80);

    // Stored values away from the defaults; "restore all" answered No, or the box ended from outside,
    // changes nothing.
    voice.GetMusicBar()->SetCursorProgess(20);
    // Moves a value away from its default of 2 and applies it, so that restoring the defaults has
    // something to change.
    Release(g_pPanelSystOptVideoEffect->GetFxRangeBar(), 0);
    Click(g_pDlgSystOpt->GetApplyButton());
    for (std::uint32_t answer : {std::uint32_t('N'), 0u}) {
        AnswerBoxes({answer});
        g_pDlgSystOpt->RestoreDefaults();
        ASSERT_EQ(boxTexts.size(), 1u);
        EXPECT_EQ(boxTexts[0], GetHUDString("IDS_DLG_SYSTOPT_BOXDEFAULT"));
        EXPECT_EQ(voice.GetMusicBar()->GetCursorProgess(), 20);
        EXPECT_EQ(g_pPanelSystOptVideoEffect->GetFxRangeBar()->GetCursorProgess(), 0);
        // The defaults record says 1 for this box, so 0 shows that the account page was left alone
        // too.
        EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade->GetCheck(), 0);
    }
    // Yes: every page shows its defaults; the audio page applies them at once, the rest waits for Apply.
    AnswerBoxes({'Y'});
    g_pDlgSystOpt->RestoreDefaults();
    EXPECT_EQ(voice.GetMusicBar()->GetCursorProgess(), 80);
    EXPECT_EQ(g_pPanelSystOptVideoEffect->GetFxRangeBar()->GetCursorProgess(), 2);
    EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade->GetCheck(), 1); // defaults record
    EXPECT_FLOAT_EQ(Sound().masterVolume, 80.0f);
    // The bar already shows 2 while the profile keeps 0 until the next Apply.
    EXPECT_EQ(Stored("FxRange"), 0);
}

// Writes fail past this many bytes a file, as on a full disk (also for root, whom no permission stops).
class DiskFullAt {
public:
    // The signal is ignored before the limit drops, as its default action would end the process;
    // ignored, the write simply fails with an error. Only the soft limit is lowered, so the
    // destructor may raise it again without special rights. The limit holds for the whole process,
    // so an object of this class should live just around the saving under test.
    explicit DiskFullAt(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit goes up before the signal gets its old handling back, so
    // no write can meet the low limit with the default action in force.
    ~DiskFullAt() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // Holds the limits found at construction, which are copied for the lowered one and put back
    // whole at the end.
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

TEST_F(OptionsDialogTest, AFullDiskIsToldOnceAndTheChangesAreSavedByTheNextApply) {
    std::vector<std::string> log;
    // The sink writes into a local list, so it must not outlive the test body. The guard below
    // removes it even when an assertion leaves the test early, and being declared after the list
    // it runs before the list is destroyed.
    platform::SetLogSink([&log](const std::string& line) { log.push_back(line); });
    struct Restore {
        ~Restore() { platform::SetLogSink(nullptr); }
    } restore;
    ASSERT_NE(g_ProfileSystem, nullptr);
    const std::string system = g_ProfileSystem->Path();
    g_pDlgSystOpt->Show(1);
    PanelSysOptAudioVoice& voice = *g_pPanelSysOptAudioVoice;
    // Saves once with room on the disk, so that both files hold a complete current state to
    // compare with after the failed save.
    Click(g_pDlgSystOpt->GetApplyButton());
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string systemBefore = read(system);
    const std::string accountBefore = read(account_.Path());
    ASSERT_FALSE(systemBefore.empty());

    voice.GetMusicBar()->SetCursorProgess(10);
    SetBox(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade, true);
    // Called for its side effect: it takes the prompts shown so far, so the next call returns only
    // new ones.
    PromptsAfter();
    const unsigned failedBefore = UIProfile::FailedWrites();
    {
        // The inner block ends right after the click, so the checks that follow run with the
        // normal limit again.
        DiskFullAt full(16);
        AnswerBoxes({'Y'});
        Click(g_pDlgSystOpt->GetOkButton());
    }
    // Every file failed (the system's, the account's ...): one notice, a prompt, and no box beside it.
    EXPECT_GT(UIProfile::FailedWrites(), failedBefore + 1);
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{hints::Utf8(GetHUDString(UIProfile::kSaveFailedKey))});
    EXPECT_FALSE(g_pDlgSystOpt->IsVisible());
    EXPECT_EQ(read(system), systemBefore) << "the old file stays whole";
    EXPECT_EQ(read(account_.Path()), accountBefore);
    // Only the start of the line is compared, because the reason after the colon comes from the
    // failure itself.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
        return line.rfind("Error, profile " + system + " could not be saved: ", 0) == 0;
    }));
    // The old file survives because new content is first written beside it. A failed save must
    // also remove that half-written neighbour.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(system).parent_path()))
        EXPECT_FALSE(platform::IsAtomicWriteLeftover(e.path().filename().string())) << e.path();

    // Opened again, the window shows the changes the profiles kept; Apply on a full disk tells once more.
    g_pDlgSystOpt->Show(1);
    // The failed save did not roll the profiles back: the file has the old music volume, but
    // memory has 10, and the page shows memory.
    EXPECT_EQ(voice.GetMusicBar()->GetCursorProgess(), 10);
    EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade->GetCheck(), 1);
    {
        DiskFullAt full(16);
        AnswerBoxes({'Y'});
        // No control was touched since the dialog opened, so the second prompt shows that the
        // unsaved state is remembered and tried again.
        Click(g_pDlgSystOpt->GetApplyButton());
    }
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(PromptsAfter().size(), 1u);

    // Room on the disk again: OK saves what the profiles kept.
    AnswerBoxes({'Y'});
    // Again nothing is changed in the window. The values 10 and 1 found in the files below are
    // those set before the first failure.
    Click(g_pDlgSystOpt->GetOkButton());
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_TRUE(PromptsAfter().empty());
    EXPECT_FALSE(g_pDlgSystOpt->IsVisible());
    EXPECT_EQ(StoredIn(system, "SceneMusic"), 10);
    EXPECT_EQ(StoredIn(account_.Path(), "RejectTrade"), 1);
}

// The machine's profile made on a first start in a folder that cannot be written: Apply said nothing
// as though the settings were kept, and no later save was tried.
TEST_F(OptionsDialogTest, ASystemProfileThatCouldNotBeMadeIsToldOnApplyAndSavedOnceItCanBe) {
    ASSERT_NE(g_ProfileSystem, nullptr);
    const std::string kept = g_ProfileSystem->Path();
    // A plain file stands where a directory is needed, so nothing can be created below it,
    // whatever rights the test runs with.
    root_.Write("Blocked", "a file where the profiles folder should be");
    const std::string path = root_.File("Blocked/SystemSetting.xml");
    // With the settings it held (no other video mode to ask about).
    std::string settings;
    ASSERT_TRUE(platform::ReadWholeFile(kept, settings));
    // Create reports the failure, yet the profile keeps the new path and the settings; the later
    // saves go to that path.
    EXPECT_FALSE(g_ProfileSystem->Create(path, settings));
    PromptsAfter();
    g_pDlgSystOpt->Show(1);
    g_pPanelSysOptAudioVoice->GetMusicBar()->SetCursorProgess(10);
    AnswerBoxes({'Y'});
    Click(g_pDlgSystOpt->GetOkButton());
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(PromptsAfter().size(), 1u);

    // Only the blocking file is removed. No directory is made in its place, so the next save has
    // to create it.
    std::filesystem::remove(root_.File("Blocked"));
    g_pDlgSystOpt->Show(1);
    AnswerBoxes({'Y'});
    Click(g_pDlgSystOpt->GetOkButton());
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_TRUE(PromptsAfter().empty());
    EXPECT_EQ(StoredIn(path, "SceneMusic"), 10);
    // Puts the shared system profile back on its own file before the fixture closes the world.
    ASSERT_TRUE(g_ProfileSystem->Load(kept));
}

TEST_F(OptionsDialogTest, PageDefaultsTouchOnlyTheVisiblePages) {
    g_pDlgSystOpt->Show(1);
    // The radio button only marks the choice; SwitchPage then shows the pages that belong to it.
    g_pDlgSystOpt->GetGameRadio()->SetCheck(1);
    g_pDlgSystOpt->SwitchPage();
    PanelSysOptGame& game = *g_pDlgSystOpt->GetGameFrame();
    ASSERT_TRUE(game.GetSocialPage()->IsVisible());
    ASSERT_FALSE(game.GetHeadPage()->IsVisible());
    // Changed on the hidden page, so that a reset reaching too far would show: this box must still
    // be clear at the end.
    SetBox(game.GetHeadPage()->GetControls().m_pChkSelf, false);
    SetBox(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade, false);
    AnswerBoxes({'N'});
    game.RestorePageDefaults();
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], GetHUDString("IDS_DLG_SYSTOPT_PAGE_BOXDEFAULT"));
    EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade->GetCheck(), 0);
    AnswerBoxes({'Y'});
    game.RestorePageDefaults();
    // After Yes the visible page takes 1 from the defaults record, though the box was cleared
    // above.
    EXPECT_EQ(g_pPanelSysOptGameSocial->GetControls().m_pChkRejectTrade->GetCheck(), 1);
    EXPECT_EQ(game.GetHeadPage()->GetControls().m_pChkSelf->GetCheck(), 0);
    EXPECT_EQ(StoredIn(account_.Path(), "RejectTrade"), -1); // nothing saved
}

TEST_F(OptionsDialogTest, TheEffectPresetsRunTheirConsoleLinesAndSendTheModelLevel) {
    PanelSystOptVideoEffect& effect = *g_pPanelSystOptVideoEffect;
    // The expected lines in the order they must run. Between the presets the light map is off only
    // at 0, and the group offsets shrink as quality rises: 0, 1, 2 at preset 0, then 0, 1, 1, then
    // 0, 0, 0.
    struct Case {
        int preset;
        std::vector<std::string> lines;
    } cases[] = {
        {0, {"LightMap 0", "GroupOffset0 0", "GroupOffset1 1", "GroupOffset2 2", "FogEnable 1"}},
        {1, {"LightMap 1", "GroupOffset0 0", "GroupOffset1 1", "GroupOffset2 1", "FogEnable 1"}},
        {2, {"LightMap 1", "GroupOffset0 0", "GroupOffset1 0", "GroupOffset2 0", "FogEnable 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // Choosing a preset moves the single bars with it, here the effect detail and the model
        // level to the preset's own number.
        Release(effect.GetPresetBar(), c.preset);
        EXPECT_EQ(effect.GetFxDetailBar()->GetCursorProgess(), c.preset);
        EXPECT_EQ(effect.GetDrawModelsBar()->GetCursorProgess(), c.preset);
        // Both positions are taken after the bar was released, so only what Apply itself runs and
        // sends is counted.
        const std::size_t from = HistorySize();
        const std::size_t sentFrom = engine_->Sent().size();
        effect.Apply();
        const std::vector<std::string> lines = LinesFrom(from);
        std::vector<std::string> commands;
        // Keeps three groups of commands for an exact comparison of order and values. The
        // remaining ones are looked for by their start, some without their value.
        for (const std::string& line : lines)
            if (line.rfind("LightMap", 0) == 0 || line.rfind("GroupOffset", 0) == 0 || line.rfind("FogEnable", 0) == 0)
                commands.push_back(line);
        EXPECT_EQ(commands, c.lines);
        const auto has = [&](const std::string& prefix) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        EXPECT_TRUE(has(c.preset == 2 ? "DrawVolumeEffects 1" : "DrawVolumeEffects 0"));
        EXPECT_TRUE(has("DrawRefect 1"));
        // The space after the name keeps a longer command that begins with the same letters from
        // matching.
        EXPECT_TRUE(has("FarZ "));
        EXPECT_TRUE(has("OtherPlayerNum "));
        EXPECT_TRUE(has("NpcNum "));
        // Comparing the whole list also proves that Apply sends the level once and not once per
        // control.
        EXPECT_EQ(SentOfClass(255, sentFrom), std::vector<std::vector<std::uint8_t>>{ModelLevelBytes(c.preset)});
        EXPECT_EQ(g_pMiscSpec->GetLightMapMode(), c.preset == 0 ? 0 : 9);
    }
    // A preset moved to custom changes no other control.
    Release(effect.GetFxRangeBar(), 1);
    EXPECT_EQ(effect.GetPresetBar()->GetCursorProgess(), PanelSystOptVideoEffect::kCustomPreset);
    Release(effect.GetPresetBar(), PanelSystOptVideoEffect::kCustomPreset);
    EXPECT_EQ(effect.GetFxRangeBar()->GetCursorProgess(), 1);
    EXPECT_EQ(effect.GetFxDetailBar()->GetCursorProgess(), 2);
}

TEST_F(OptionsDialogTest, TheModelLevelPicksThePlayerAndNpcCountsOfItsLevel) {
    // Six different numbers, so a count taken from another level or from the other group cannot
    // pass: level 1, for instance, must give 22 players and 44 NPCs.
    engine_->Console().Execute("OtherPlayerLowNum 11");
    engine_->Console().Execute("OtherPlayerMidNum 22");
    engine_->Console().Execute("OtherPlayerHighNum 33");
    engine_->Console().Execute("NpcLowNum 5");
    engine_->Console().Execute("NpcMidNum 44");
    engine_->Console().Execute("NpcHighNum 66");
    PanelSystOptVideoEffect& effect = *g_pPanelSystOptVideoEffect;
    const struct {
        int level;
        float players;
        float npcs;
    } cases[] = {{0, 11, 5}, {1, 22, 44}, {2, 33, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Release(effect.GetDrawModelsBar(), c.level);
        effect.Apply();
        // The fallback of -1 matches no expected count, so a variable that was never set would
        // fail.
        EXPECT_FLOAT_EQ(g_cvOtherPlayerNum.GetFloat(-1), c.players);
        EXPECT_FLOAT_EQ(g_cvNpcNum.GetFloat(-1), c.npcs);
    }
}

TEST_F(OptionsDialogTest, FlyingHoldsTheViewRangeUntilItIsReverted) {
    PanelSystOptVideoEffect& effect = *g_pPanelSystOptVideoEffect;
    Game(0); // no-op delivery keeps the frame count moving
    host::Scenario::Action fly;
    fly.verb = "message";
    fly.words = {"264", "u8:0", "u32:0x461C4000"}; // 10000.0f
    ASSERT_TRUE(host::Scenario::Run(*engine_, fly));
    // The effect of the message is checked after a frame has run.
    Frames(1);
    EXPECT_TRUE(effect.IsFlying());
    EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(0), 10000.0f);
    effect.Apply(); // the world settings step while flying
    EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(0), 10000.0f);

    // Changed while flying holds the range. The revert has to look at the stored choice again
    // rather than bring back the distance in use before the flight.
    g_ProfileSystem->SetSetting("ViewRange", 0);
    host::Scenario::Action revert;
    revert.verb = "message";
    revert.words = {"264", "u8:1", "u32:0"};
    ASSERT_TRUE(host::Scenario::Run(*engine_, revert));
    Frames(1);
    EXPECT_FALSE(effect.IsFlying());
    // View range 0 means the low distance, so the result is compared with that variable, with
    // 15000 as the fallback if it is unset.
    EXPECT_FLOAT_EQ(g_cvFarZ.GetFloat(0), g_cvLowFarZ.GetFloat(15000.0f));
}

TEST_F(OptionsDialogTest, TheGamePagesCheckBoxRules) {
    const PanelSysOptGameHead::Controls& head = g_pPanelSysOptGameHead->GetControls();
    SetBox(head.m_pChkHP, true);
    SetBox(head.m_pChkPlayerHP, true);
    SetBox(head.m_pChkNPCHP, true);
    // Clearing the main box greys out the two below it but keeps their ticks, so ticking it again
    // brings back the player's earlier choice.
    SetBox(head.m_pChkHP, false);
    EXPECT_FALSE(head.m_pChkPlayerHP->IsEnable());
    EXPECT_FALSE(head.m_pChkNPCHP->IsEnable());
    EXPECT_EQ(head.m_pChkPlayerHP->GetCheck(), 1);
    EXPECT_EQ(head.m_pChkNPCHP->GetCheck(), 1);
    // What is applied is the combination: with the main box clear, both lower switches go out as 0
    // although their boxes are still ticked.
    g_pPanelSysOptGameHead->Apply();
    EXPECT_EQ(HeadGUIMgr_Instance().GetHPBarSwitch(), 0);
    EXPECT_EQ(HeadGUIMgr_Instance().GetPlayerHPSwitch(), 0);
    EXPECT_EQ(HeadGUIMgr_Instance().GetNpcHPSwitch(), 0);
    SetBox(head.m_pChkHP, true);
    EXPECT_TRUE(head.m_pChkPlayerHP->IsEnable());

    const PanelSysOptGameSocial::Controls& social = g_pPanelSysOptGameSocial->GetControls();
    // Accepting and rejecting team invitations exclude each other: ticking either box clears the
    // other, and both directions are tried.
    SetBox(social.m_pChkAutoAcceptTeam, true);
    SetBox(social.m_pChkRejectTeam, true);
    EXPECT_EQ(social.m_pChkAutoAcceptTeam->GetCheck(), 0);
    SetBox(social.m_pChkAutoAcceptTeam, true);
    EXPECT_EQ(social.m_pChkRejectTeam->GetCheck(), 0);

    // The account without "AutoAcceptTeam": the social page keeps the defaults record's value.
    RefreshGameOptionPages();
    EXPECT_EQ(social.m_pChkAutoAcceptTeam->GetCheck(), 0);
    // This key is missing from the account too, but it stays at the record's built-in 0 and does
    // not take the 1 of the defaults record.
    EXPECT_EQ(social.m_pChkRejectTrade->GetCheck(), 0);
}

TEST_F(OptionsDialogTest, TheHidePlayersKeyCyclesModelsAndHeadLabels) {
    ASSERT_NE(g_pDlgMiddlePromptState, nullptr);
    PanelSystOptVideoDisplay& display = *g_pPanelSystOptVideoDisplay;
    PanelSysOptGameHead& head = *g_pPanelSysOptGameHead;
    // Brings the page in line with the record first, since the key works from the boxes as they
    // stand.
    head.Read(g_GameOptions);
    ASSERT_TRUE(display.IsAnyModelShown());
    ASSERT_TRUE(head.IsOtherPlayersChecked());
    // Each press moves one step round a cycle of three, which GetHidePlayers reports: 0 shows
    // everything, 1 hides the models, 2 hides the head labels as well, and the next press returns
    // to 0.
    ToggleGameOptionHotkey();
    EXPECT_FALSE(display.IsAnyModelShown());
    EXPECT_TRUE(head.IsOtherPlayersChecked());
    EXPECT_EQ(g_pDlgMiddlePromptState->GetHidePlayers(), 1);
    EXPECT_TRUE(g_pDlgMiddlePromptState->GetHidePlayersLabel()->IsVisible());
    EXPECT_TRUE(IsReachedByHUDWalk(g_pDlgMiddlePromptState->GetHidePlayersLabel())) << "the prompt itself is on screen";
    // The key also stores its result: the players' bit is gone from the saved mask. The other bits
    // are not looked at here.
    EXPECT_EQ(Stored("ShowModel") & PanelSystOptVideoDisplay::kModelPlayers, 0);
    ToggleGameOptionHotkey();
    EXPECT_FALSE(display.IsAnyModelShown());
    EXPECT_FALSE(head.IsOtherPlayersChecked());
    EXPECT_EQ(g_pDlgMiddlePromptState->GetHidePlayers(), 2);
    // The argument 2 is the bit of the other players' labels, so the key reaches the labels
    // themselves and not just the check box.
    EXPECT_EQ(HeadGUIMgr_Instance().GetSwitch(2), 0);
    ToggleGameOptionHotkey();
    EXPECT_TRUE(display.IsAnyModelShown());
    EXPECT_TRUE(head.IsOtherPlayersChecked());
    EXPECT_EQ(g_pDlgMiddlePromptState->GetHidePlayers(), 0);
    EXPECT_EQ(HeadGUIMgr_Instance().GetSwitch(2), 1);

    // With the player-models box clear the applied mask is 0 whatever the group boxes show.
    SetBox(display.GetPlayerModelsBox(), false);
    EXPECT_TRUE(display.GetPartyBox()->GetCheck());
    EXPECT_EQ(display.AppliedModelMask(), 0);
    display.Apply();
    EXPECT_EQ(g_pMiscSpec->GetDisplayFlags(), 0);
    // The prompt follows the applied mask, so hiding the models from the page puts it in the same
    // state as the first press of the key.
    EXPECT_EQ(g_pDlgMiddlePromptState->GetHidePlayers(), 1);
}

TEST_F(OptionsDialogTest, WorldEntryAppliesThePagesInOrder) {
    const std::size_t from = HistorySize();
    // Starting the world has already set volumes, so those calls are dropped before counting.
    Sound().classVolumeCalls.clear();
    ApplyStoredSettings();
    const std::vector<std::string> lines = LinesFrom(from);
    // Gives the position of the first line that starts with the prefix, or the number of lines
    // when there is none. A missing line would thus look like a very late one, which is why two
    // positions are first checked to be inside the list.
    const auto at = [&](const std::string& prefix) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
               lines.begin();
    };
    ASSERT_LT(at("LightMap"), std::ptrdiff_t(lines.size()));
    // 80 is the spell volume a fresh profile holds, so the stored value is applied and not a
    // built-in one.
    ASSERT_LT(at("SkillVolume 80"), std::ptrdiff_t(lines.size()));
    EXPECT_LT(at("LightMap"), at("SoundEnable 1"));
    EXPECT_LT(at("SoundEnable 1"), at("SkillVolume 80"));
    EXPECT_EQ(Sound().classVolumeCalls.size(), 2u);
    EXPECT_FLOAT_EQ(Sound().masterVolume, 80.0f);
}

// Without its video frame the dialog has no pages: the built-in settings apply.
class OptionsWithoutPagesTest : public OptionsDialogTest {
protected:
    // Goes past the parent's SetUp, which insists on the pages being there. The frame file has to
    // be removed after the client folder is prepared and before the world starts, as the dialog is
    // built from it then.
    void SetUp() override {
        shelltest::DialogFixture::SetUp();
        std::filesystem::remove(client_ + "/HUD/DlgSystOpt_Video.xml");
        StartInWorld();
    }
    // Matches SetUp: the steps left out there have nothing to undo here.
    void TearDown() override { shelltest::DialogFixture::TearDown(); }
};

TEST_F(OptionsWithoutPagesTest, WorldEntryAppliesTheBuiltInSettings) {
    ASSERT_EQ(g_pPanelSystOptVideoDisplay, nullptr);
    const std::size_t from = HistorySize();
    const std::size_t sentFrom = engine_->Sent().size();
    Sound().classVolumeCalls.clear();
    ApplyStoredSettings();
    // The full list is compared, so an extra line or another order fails as well. The volume is 5
    // here, against 80 with a fresh profile, which shows that no stored value was used.
    EXPECT_EQ(LinesFrom(from),
              (std::vector<std::string>{"LightMap 0", "GroupOffset0 0", "GroupOffset1 0", "GroupOffset2 0",
                                        "FogEnable 1", "FarZ 50000.000000", "FogNearZ 11000.000000",
                                        "FogFarZ 20000.000000", "DrawVolumeEffects 0", "DrawRefect 0", "SoundEnable 1",
                                        "SkillVolume 5"}));
    EXPECT_EQ(SentOfClass(255, sentFrom), std::vector<std::vector<std::uint8_t>>{ModelLevelBytes(2)});
    EXPECT_FLOAT_EQ(Sound().masterVolume, 5.0f);
    // Asserted, not just expected, because the two entries are read by index below; their order
    // counts too, class 1 before class 2.
    ASSERT_EQ(Sound().classVolumeCalls.size(), 2u);
    EXPECT_EQ(Sound().classVolumeCalls[0].soundClass, 1u);
    EXPECT_EQ(Sound().classVolumeCalls[1].soundClass, 2u);
    EXPECT_FLOAT_EQ(Sound().classVolumeCalls[1].volume, 1.0f);
    EXPECT_EQ(g_pMiscSpec->GetDisplayFlags(), 1);
    EXPECT_EQ(g_pMiscSpec->GetShadowMode(), 1);
    HeadGUIMgr& labels = HeadGUIMgr_Instance();
    // The four label kinds are single bits, asked for one at a time.
    for (std::uint32_t which : {1u, 2u, 4u, 8u}) EXPECT_EQ(labels.GetSwitch(which), 1) << which;
    EXPECT_EQ(labels.GetHPBarSwitch(), 1);
    EXPECT_EQ(labels.GetPlayerHPSwitch(), 1);
    // The one label switch that is off in the built-in settings; the bars as a whole and the
    // players' bars are on.
    EXPECT_EQ(labels.GetNpcHPSwitch(), 0);
}

// A device with pixel shaders 1.4 cannot draw water reflections.
class OldDeviceOptionsTest : public OptionsDialogTest {
protected:
    void SetUp() override {
        // Has to be set before the parent's SetUp, because the host is started there with these
        // options.
        adjustOptions_ = [](host::HostOptions& options) {
            options.pixelShaderVersion = engine::PixelShaderVersion(1, 4);
        };
        OptionsDialogTest::SetUp();
    }
};

TEST_F(OldDeviceOptionsTest, WaterAndReflectionEndUpDisabled) {
    PanelSystOptVideoEffect& effect = *g_pPanelSystOptVideoEffect;
    EffectShaderMgr_Instance().SetReflectionEnabled(true); // as a better device's options left it
    const std::size_t from = HistorySize();
    effect.Apply();
    EXPECT_FALSE(EffectShaderMgr_Instance().IsReflectionEnabled());
    // The boxes are disabled as well, so the player cannot ask for an effect the device lacks.
    EXPECT_FALSE(effect.GetWaterBox()->IsEnable());
    EXPECT_FALSE(effect.GetReflectionBox()->IsEnable());
    const std::vector<std::string> lines = LinesFrom(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "DrawRefect 0"), lines.end());
    // Finding the 0 line is not enough: a 1 anywhere in the run would mean that reflection had
    // been switched on for a moment on a device that cannot draw it.
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "DrawRefect 1"), lines.end());
}

} // namespace
