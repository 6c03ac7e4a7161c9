// The level-loading screen: the picture fitted at 4:3, the loading messages, the redraw thread and its
// render lock, the progress the engine reports.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "common/ShellFixture.h"
#include "screens/LevelLoadingThread.h"
#include "GuiInterfaces/screens/DlgLevelLoading.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDProgressBar.h"
#include "shell/RenderLock.h"
#include "shell/ScopedLock.h"

namespace shelltest {
namespace {

// Reads 0 when no screen is active. The tests below expect 4 while a map loads and 2 once the
// into-world message has arrived.
int ActiveScreenId() {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen ? screen->GetScreenId() : 0;
}

// Polls (real time) until the condition holds; false after two seconds.
bool Eventually(const std::function<bool()>& condition) {
    // Generous: a drawn frame under the sanitizers on a busy machine can take seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Checks about every 10 ms and gives up after 20 seconds, so a condition that already holds
    // costs no wait.
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check after the deadline, so a condition that came true during the last sleep still
    // counts.
    return condition();
}

class LevelLoadingTest : public ShellFixture {
protected:
    // The thread is halted before the base class tears down, because a test that stops early at a
    // failed ASSERT can leave it running, and it would go on drawing while the shell is taken
    // apart. Existing() may return null, hence the test.
    void TearDown() override {
        if (LevelLoadingThread* loading = LevelLoadingThread::Existing()) loading->Halt();
        ShellFixture::TearDown();
    }
    // A failed ASSERT in here returns from this helper only; the test body goes on. A test that
    // expects the dialog to be missing can't use it.
    void Start() {
        Attach();
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        ASSERT_NE(g_pDlgLevelLoading, nullptr);
    }
    // Puts 7 and the id, 32 bits each, ahead of the payload, then queues the message and runs one
    // frame. The frame is what lets callers check the results straight after the call.
    void DeliverGame(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        if (payload) payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
        engine_->RunFrame();
    }
    void PreLoad(std::uint32_t mapId) {
        DeliverGame(LevelLoadingThread::kMsgPreLoading, [&](engine::MessageWriter& w) { w.PutBits(mapId, 32); });
    }
    engine::IClientShell& Shell() { return *engine_->Shell(); }
    // Needs the dialog: there is no null check.
    std::wstring Tip() const { return g_pDlgLevelLoading->GetTipsLabel()->GetCaption(); }
};

// The largest 4:3 rectangle that fits, with the spare space split evenly. At 1280 x 1024 the full
// width gives a height of 1280 * 3 / 4 = 960, leaving (1024 - 960) / 2 = 32 above. At 1920 x 1080
// the full height gives a width of 1440 and 240 on the left.
TEST_F(LevelLoadingTest, PictureKeepsFourToThreeCentredOnTheScreen) {
    const struct {
        int width, height;
        HUD_RECT picture;
        HUD_POSITION centre;
    } cases[] = {
        {1280, 1024, HUD_RECT(0, 32, 1280, 960), HUD_POSITION(340, 725)},   // 1.25: full width
        {1920, 1080, HUD_RECT(240, 0, 1440, 1080), HUD_POSITION(420, 815)}, // wide: full height
        {1024, 768, HUD_RECT(0, 0, 1024, 768), HUD_POSITION(212, 580)},     // exactly 4:3
    };
    Start();
    // One dialog goes through all the sizes, so a position left over from the size before would
    // show up here.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CHUDManager_Instance().SetScreenSize(c.width, c.height);
        g_pDlgLevelLoading->Prepare(101);
        CHUDPanel* picture = g_pDlgLevelLoading->GetPicturePanel();
        EXPECT_EQ(
            HUD_RECT(picture->GetPos().x, picture->GetPos().y, picture->GetSize().width, picture->GetSize().height),
            c.picture);
        EXPECT_EQ(g_pDlgLevelLoading->GetCenterPanel()->GetPos(), c.centre);
        EXPECT_EQ(g_pDlgLevelLoading->GetSize(), HUD_SIZE(c.width, c.height));
    }
}

TEST_F(LevelLoadingTest, PreLoadingShowsTheMapsPictureAndATipAndAsksTheServer) {
    Start();
    // A value other than 0, so that the 0 expected after the message proves a reset.
    g_pDlgLevelLoading->SetProgress(40);
    PreLoad(101);
    EXPECT_EQ(ActiveScreenId(), 4);
    EXPECT_EQ(LevelLoadingThread::Instance().GetMapId(), 101);
    EXPECT_EQ(SentCount(6, LevelLoadingThread::kMsgLoading), 1u);
    EXPECT_EQ(g_pDlgLevelLoading->GetProgress(), 0);
    ASSERT_NE(g_pDlgLevelLoading->GetPicture(), nullptr);
    EXPECT_EQ(g_pDlgLevelLoading->GetPicture()->id, 6101);
    const std::wstring firstTip = Tip();
    EXPECT_FALSE(firstTip.empty());

    // Map 102 names a picture without a style: the default picture; the next tip.
    PreLoad(102);
    ASSERT_NE(g_pDlgLevelLoading->GetPicture(), nullptr);
    EXPECT_EQ(g_pDlgLevelLoading->GetPicture()->id, DlgLevelLoading::kDefaultPictureStyle);
    const std::wstring secondTip = Tip();
    EXPECT_NE(secondTip, firstTip);

    // A map without a template keeps picture and tip; the bar still starts again.
    g_pDlgLevelLoading->SetProgress(70);
    PreLoad(555);
    EXPECT_EQ(g_pDlgLevelLoading->GetPicture()->id, DlgLevelLoading::kDefaultPictureStyle);
    EXPECT_EQ(Tip(), secondTip);
    EXPECT_EQ(g_pDlgLevelLoading->GetProgress(), 0);
    // The count runs over the whole test: three pre-loading messages, three requests, the one for
    // the map without a template included.
    EXPECT_EQ(SentCount(6, LevelLoadingThread::kMsgLoading), 3u);

    DeliverGame(LevelLoadingThread::kMsgIntoWorld);
    EXPECT_EQ(ActiveScreenId(), 2);
}

TEST_F(LevelLoadingTest, ProgressStartsTheThreadWhichDrawsOnlyUnderTheRenderLock) {
    Start();
    LevelLoadingThread& loading = LevelLoadingThread::Instance();
    // Before any map is known nothing starts.
    Shell().OnLoadingProgress(10.0f);
    EXPECT_FALSE(loading.IsRunning());
    PreLoad(101);

    // Taken while no thread runs, so the count can't move between this line and the lock.
    const std::uint64_t flips = engine_->flips;
    {
        ScopedLock lock(GetRenderLock());
        // The fraction is cut off, not rounded: 99.9 shows as 99 below.
        Shell().OnLoadingProgress(99.9f);
        ASSERT_TRUE(loading.IsRunning());
        loading.StartThread(); // a second start does nothing
        // Gives the running thread time to draw if it ignored the lock; without the wait the check
        // below would pass too easily.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(engine_->flips, flips) << "the thread drew without the render lock";
    }
    EXPECT_EQ(g_pDlgLevelLoading->GetProgress(), 99);
    EXPECT_EQ(g_pDlgLevelLoading->GetProgressBar()->GetProgress(), 99);
    // With the lock released the same thread must draw, which shows that it was the lock that held
    // it back.
    EXPECT_TRUE(Eventually([&] { return engine_->flips > flips; }));

    // Entering the world: 116 once, the thread gone after a last frame with the bar full.
    const std::uint64_t beforeStop = engine_->flips;
    Shell().OnEnterWorld();
    // Checked without polling: the thread has to be finished by the time OnEnterWorld returns.
    EXPECT_FALSE(loading.IsRunning());
    EXPECT_EQ(SentCount(6, LevelLoadingThread::kMsgPostLoading), 1u);
    EXPECT_GT(engine_->flips, beforeStop);
    EXPECT_EQ(g_pDlgLevelLoading->GetProgressBar()->GetProgress(), 100);
    ASSERT_FALSE(engine_->frameCalls.empty());
    // The last recorded call is a flip, so the final frame was completed and nothing was drawn
    // after it.
    EXPECT_EQ(engine_->frameCalls.back(), "FlipScreen");

    // Without a thread, stopping sends nothing.
    Shell().OnEnterWorld();
    EXPECT_EQ(SentCount(6, LevelLoadingThread::kMsgPostLoading), 1u);
}

TEST_F(LevelLoadingTest, RenderStatusSkipsOrWaitsInsteadOfDrawing) {
    Start();
    const struct {
        std::uint32_t status;
        bool draws;
    } cases[] = {{94, false}, {95, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        Client().renderStatus = c.status;
        const std::uint64_t flips = engine_->flips;
        // Called directly with no loading thread started, so the flip count can be compared
        // exactly: one more for status 0, none for 94 and 95.
        LevelLoadingThread::Redraw();
        EXPECT_EQ(engine_->flips, flips + (c.draws ? 1 : 0));
    }
}

TEST_F(LevelLoadingTest, AMissingControlFailsTheDialogWithItsMemberName) {
    const std::string path = client_ + "/HUD/DlgLevelLoading.xml";
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t at = text.find("DlgLoading_Pbr");
    // Without this stop, replace() would throw on npos.
    ASSERT_NE(at, std::string::npos);
    // 14 is the length of the name being replaced. The layout stays well formed and lacks only the
    // control the dialog looks for.
    text.replace(at, 14, "DlgLoading_Bar");
    // The temporary stream closes at the end of the statement, so the changed layout is fully
    // written before the engine starts.
    std::ofstream(path) << text;

    Attach();
    // A dialog that fails to load doesn't fail the start; only its global pointer stays null.
    ASSERT_EQ(engine_->Start(), engine::LT_OK);
    EXPECT_EQ(g_pDlgLevelLoading, nullptr);
    bool logged = false;
    for (const auto& line : engine_->LogLines())
        logged = logged || line.find("Load Control Failed m_pPbr") != std::string::npos;
    EXPECT_TRUE(logged);
    // The messages still switch the screen without a dialog.
    PreLoad(101);
    EXPECT_EQ(ActiveScreenId(), 4);
    EXPECT_EQ(LevelLoadingThread::Instance().GetMapId(), 101);
}

} // namespace
} // namespace shelltest
