/*
 * Drives the attached shell from two sides and checks what comes out. The first tests send window
 * messages or call the shell's functions directly, then read the host window, the key states, the
 * environment or the display mode. The watcher tests dispatch bare message ids through the data
 * layer or write a pack list and poll it, then decode what the host recorded as sent. The host
 * runs on a fixed clock, so timers age when a test steps it. Several objects used here are
 * process-wide singletons, so tests set or restore the state they depend on.
 */
#include <fstream>

#include "platform/DisplayModes.h"
#include "platform/SystemSinks.h"
#include "game/maps/MapPackWatcher.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/DataLayer.h"
#include "input/ShellInputFixture.h"

namespace {

using inputtest::ShellInputTest;

// Binary mode keeps the line ends exactly as given, so the row written with "\r\n" reaches the
// watcher with both characters.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

TEST_F(ShellInputTest, SizeMessagesSwitchWorldWorkAndNeverReachTheEngine) {
    Window().engineMessages.clear();
    const struct {
        std::uintptr_t sizeKind;
        bool enabled;
    } rows[] = {{engine::kSizeMinimized, false}, {0, true}, {engine::kSizeMinimized, false}, {2, true}};
    // The order of the rows matters: each one flips the flag the row before it left. The second
    // minimise is there so that kind 2 has a disabled state to lift.
    for (const auto& row : rows) {
        EXPECT_EQ(Window().SendMessage(engine::kWmSize, row.sizeKind, 0), 0);
        EXPECT_EQ(shell_->IsWorldWorkEnabled(), row.enabled) << row.sizeKind;
    }
    // The list has not been cleared since the top of the test, so its being empty covers the four
    // size messages as well as this activation.
    Window().SendMessage(engine::kWmActivateApp, 1, 0);
    EXPECT_TRUE(Window().engineMessages.empty());
    Window().SendMessage(0x0010, 0, 0); // anything else goes on to the engine
    EXPECT_EQ(Window().engineMessages, (std::vector<std::uint32_t>{0x0010}));
}

TEST_F(ShellInputTest, SystemKeysOtherThanF10GoOnToTheEngineAndMouseButtonsCapture) {
    Window().engineMessages.clear();
    // Key 121 is F10. The shell answers 1 itself and tracks the key's state, and neither half of
    // the press is passed on.
    EXPECT_EQ(Window().SendMessage(engine::kWmSysKeyDown, 121, 1), 1);
    EXPECT_EQ(g_keyStates[121], 1);
    EXPECT_EQ(Window().SendMessage(engine::kWmSysKeyUp, 121, 1), 1);
    EXPECT_EQ(g_keyStates[121], 0);
    // Key 18 is Alt. The list must hold exactly this one message, which also shows that the F10
    // press and release above left nothing in it.
    Window().SendMessage(engine::kWmSysKeyDown, 18, 1);
    EXPECT_EQ(Window().engineMessages, (std::vector<std::uint32_t>{engine::kWmSysKeyDown}));
    for (std::uint32_t down : {engine::kWmLButtonDown, engine::kWmRButtonDown, engine::kWmMButtonDown}) {
        Window().SendMessage(down, 0, engine::MakePointParam(5, 5));
        EXPECT_TRUE(Window().captured);
        // In the Windows numbering each button's release message directly follows its press, for
        // example 0x0201 and 0x0202 for the left button.
        Window().SendMessage(down + 1, 0, engine::MakePointParam(5, 5));
        EXPECT_FALSE(Window().captured);
    }
}

TEST_F(ShellInputTest, UpdateTagNeedsBothValues) {
    const auto config = std::filesystem::path(folder_.File("update/config.ini"));
    const struct {
        const char* ini;
        const char* tag; // null: not set
    } rows[] = {
        {"[company]\nname=Maker\n[version]\nid=1.0.7\n", "Maker[1.0.7]"},
        {"[company]\nname=Maker\n", nullptr},
        {"[version]\nid=1.0.7\n", nullptr},
        {"[company]\nname=\n[version]\nid=2\n", nullptr},
    };
    // The variable belongs to the process, not to the fixture. Without clearing it before each
    // row, the tag published by the first row would make the later rows look as if they had set
    // one.
    for (const auto& row : rows) {
        unsetenv("env_up_tag");
        WriteText(config, row.ini);
        PublishUpdateTag();
        std::string tag;
        EXPECT_EQ(platform::GetEnvVar("env_up_tag", tag), row.tag != nullptr) << row.ini;
        if (row.tag) { EXPECT_EQ(tag, row.tag); }
    }
    unsetenv("env_up_tag");
    std::filesystem::remove(config);
}

TEST_F(ShellInputTest, FullscreenModeFallsBackAndIsRestoredAtShutDown) {
    auto& modes = platform::DisplayModes::Instance();
    modes.Configure("1024x768x32,1280x720x16", "0");
    modes.SetCurrent({1024, 768, 32});
    const struct {
        std::int32_t width, height, depth;
        bool fullscreen;
        unsigned currentWidth;
        std::uint32_t style;
    } rows[] = {
        {1024, 768, 32, true, 1024, engine::kWsPopup | engine::kWsVisible},             // already the mode
        {1280, 720, 32, true, 1280, engine::kWsPopup | engine::kWsVisible},             // found without the depth
        {1600, 900, 32, false, 1024, engine::kWsOverlappedWindow | engine::kWsVisible}, // windowed
    };
    // Every row starts again from a 1024x768 desktop with the flag set, because the windowed row
    // clears the flag. 1280x720 is listed only with depth 16, yet a request for depth 32 takes it;
    // 1600x900 is not listed at all, so the desktop stays at 1024 and the window gets a frame.
    for (const auto& row : rows) {
        modes.SetCurrent({1024, 768, 32});
        SetFullscreenFlag(true);
        std::int32_t width = row.width, height = row.height;
        EXPECT_EQ(SetDisplayModeForRender(&width, &height, row.depth), 1);
        EXPECT_EQ(GetFullscreenFlag(), row.fullscreen) << row.width;
        EXPECT_EQ(modes.Current().width, row.currentWidth) << row.width;
        EXPECT_EQ(Window().style, row.style) << row.width;
        RestoreDisplayMode();
        EXPECT_EQ(modes.Current().width, 1024u);
    }
    // Windowed sizes stay inside the work area.
    SetFullscreenFlag(false);
    std::int32_t width = 4000, height = 3000;
    SetDisplayModeForRender(&width, &height, 32);
    // Width and height are passed by address and come back reduced. The width gives up a frame on
    // both sides, the height one frame and the caption.
    EXPECT_EQ(width, Window().workWidth - 2 * Window().frameX);
    EXPECT_EQ(height, Window().workHeight - Window().frameY - Window().captionHeight);
    modes.Configure("", "");
}

// Adds a watcher and its list file to the shell fixture. The list path comes from the client
// folder, which the base SetUp has to set first, and the watcher goes before the base TearDown
// ends the module globals and the engine.
class MapPackWatcherTest : public ShellInputTest {
protected:
    void SetUp() override {
        ShellInputTest::SetUp();
        listFile = std::filesystem::path(platform::PathResolver::Instance().ClientFolder()) / "ZorPackFiles.txt";
        watcher = std::make_unique<MapPackWatcher>();
        Deliver(0); // makes the subscriptions active
        // Moves the sent cursor past whatever the setup sent, so the first Reports call in a test
        // sees only the watcher's own messages.
        TakeSent();
    }
    void TearDown() override {
        watcher.reset();
        std::filesystem::remove(listFile);
        ShellInputTest::TearDown();
    }
    // Dispatches a message with an empty body straight to the data layer, without the engine. The
    // reader and the writer are each released here once the dispatch has returned.
    void Deliver(std::uint32_t id) {
        engine::MessageWriter* writer = host::NewMessageWriter();
        engine::MessageReader* reader = writer->ToReader();
        DataLayer_Instance().Dispatch(id, reader);
        reader->Release();
        writer->Release();
    }
    // "738:<ids>" and "737:<file>" of the messages sent since the last call.
    std::vector<std::string> Reports() {
        std::vector<std::string> out;
        for (const host::SentMessage& sent : TakeSent()) {
            if (sent.engineClass != 6) continue;
            // The host keeps raw bytes and a bit count, so the message is copied into a fresh
            // writer to get a reader for it. The first 32 bits are the message class and are
            // skipped; the next 32 are the id.
            engine::MessageWriter* writer = host::NewMessageWriter();
            writer->PutData(sent.bytes.data(), sent.bits);
            engine::MessageReader* r = writer->ToReader();
            r->TakeBits(32);
            const std::uint32_t id = r->TakeBits(32);
            std::string line = std::to_string(id) + ":";
            if (id == 738) {
                const std::uint32_t count = r->TakeBits(32);
                for (std::uint32_t i = 0; i < count; ++i) line += (i ? "," : "") + std::to_string(r->TakeBits(32));
            } else {
                // Every id other than 738 is read as a length and a string. The length counts the
                // terminator: "Packs\b_res.rez" has 15 characters and is reported as 16.
                const std::uint32_t length = r->TakeBits(32);
                line += r->TakeString() + "/" + std::to_string(length);
            }
            out.push_back(line);
            r->Release();
            writer->Release();
        }
        return out;
    }
    std::filesystem::path listFile;
    std::unique_ptr<MapPackWatcher> watcher;
};

TEST_F(MapPackWatcherTest, ReportsNewPacksOnceWhateverTheOrderOfTheList) {
    const struct {
        const char* first;
        const char* second;
    } rows[] = {
        {"a.rez\nb.rez\n", "a.rez\nb.rez\nc.rez\n"},
        {"b.rez\r\na.rez", "c.rez\r\nb.rez\r\na.rez\r\n"},
    };
    for (const auto& row : rows) {
        // A new watcher knows no packs, so the second row reports a.rez and b.rez again. It needs
        // its own id 0 message before it is active, as in SetUp.
        watcher = std::make_unique<MapPackWatcher>();
        Deliver(0);
        TakeSent();
        WriteText(listFile, row.first);
        watcher->Poll();
        const std::vector<std::string> first = Reports();
        const bool sorted = std::string(row.first)[0] == 'a';
        const std::vector<std::string> aReports{"738:101,102"};
        const std::vector<std::string> bReports{"738:", "737:Packs\\b_res.rez/16", "737:/1"};
        // Reports follow the order of the lines in the list, so the two groups swap places when
        // b.rez comes first.
        std::vector<std::string> expected = sorted ? aReports : bReports;
        for (const auto& r : sorted ? bReports : aReports) expected.push_back(r);
        EXPECT_EQ(first, expected) << row.first;
        WriteText(listFile, row.second);
        watcher->Poll();
        // Only c.rez is reported, also in the second row where it was put in front of the known
        // packs. The poll after it finds the list unchanged and stays silent.
        EXPECT_EQ(Reports(), (std::vector<std::string>{"738:201"})) << row.second;
        watcher->Poll();
        EXPECT_TRUE(Reports().empty());
    }
    // One mount per row: each fresh watcher mounts the resource once, and the later polls of the
    // same watcher do not repeat it.
    EXPECT_EQ(Client().mounted, (std::vector<std::string>{"Packs\\b_res.rez", "Packs\\b_res.rez"}));
    std::filesystem::remove(listFile);
    watcher->Poll();
    EXPECT_TRUE(watcher->KnownPacks().empty());
}

TEST_F(MapPackWatcherTest, ASecondBeginRestartsTheOnePollTimerAndStopRemovesIt) {
    IntervalTimerList& timers = IntervalTimerList::Instance();
    const std::size_t before = timers.Size();
    Deliver(740);
    const IntervalTimer* timer = watcher->PollTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->periodMs, 600000u);
    EXPECT_FALSE(timer->oneShot);
    // 400000 of the 600000 ms have passed when the second 740 arrives. It sets the elapsed time
    // back to 0 on the same timer object, so the list has grown by one entry, not two.
    engine_->StepClock(400000);
    Deliver(740);
    EXPECT_EQ(watcher->PollTimer(), timer);
    EXPECT_EQ(timers.Size(), before + 1);
    EXPECT_EQ(timer->Elapsed(), 0u);
    Deliver(741);
    EXPECT_EQ(watcher->PollTimer(), nullptr);
    EXPECT_EQ(timers.Size(), before);
}

TEST_F(MapPackWatcherTest, DeathAndNegativeSpellScreenEffects) {
    Deliver(71);
    EXPECT_EQ(shell_->GetTopScreenEffect(), 60);
    Deliver(72);
    EXPECT_EQ(shell_->GetTopScreenEffect(), -1);
    Deliver(761);
    EXPECT_EQ(shell_->GetTopScreenEffect(), 62);
    engine_->StepClock(2000);
    Deliver(761); // a second spell restarts the three seconds
    // This is 4000 ms after the first spell but only 2000 after the second, so effect 62 must
    // still be on top. The next step makes it 3500 ms and the effect ends.
    engine_->StepClock(2000);
    IntervalTimerList::Instance().TickAll();
    EXPECT_EQ(shell_->GetTopScreenEffect(), 62);
    engine_->StepClock(1500);
    IntervalTimerList::Instance().TickAll();
    EXPECT_EQ(shell_->GetTopScreenEffect(), -1);
    Deliver(71);
    Deliver(4);
    EXPECT_EQ(shell_->GetTopScreenEffect(), -1);
    EXPECT_EQ(watcher->HandleGameMessage(5, nullptr), 0);
}

} // namespace
