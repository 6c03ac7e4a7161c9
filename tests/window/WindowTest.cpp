// zorhost --window under a virtual X server: a person's clicks and keys (sent through the X server with
// xdotool) reach the module, and the window shows the frames the host renders. Runs where Xvfb and xdotool
// are installed (scripts/setup.sh installs them) and is skipped elsewhere.
#include <gtest/gtest.h>
#include <poll.h>

#include <FreeImage.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/LocalWebServer.h"
#include "window/ChildProcess.h"

// The X headers last: their macros (None, Bool, Status ...) would clash with the test framework's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace windowtest {

namespace {

using namespace std::chrono_literals;

const std::string kHost = std::string(ZOR_BINARY_DIR) + "/bin/zorhost";
const std::string kTestModule = std::string(ZOR_BINARY_DIR) + "/bin/WindowTestModule.so";

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The box around every pixel of the second picture that differs from the first, within the area (all of it
// when empty) and outside the ignored boxes; empty when none does (or the pictures are of different sizes:
// nothing to compare).
Box Changed(const Picture& before, const Picture& after, Box area = {}, const std::vector<Box>& ignored = {}) {
    if (before.width != after.width || before.height != after.height || before.width == 0) return {};
    if (area.width == 0) area = {0, 0, after.width, after.height};
    const auto inside = [](const Box& b, int x, int y) {
        return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
    };
    int left = after.width, top = after.height, right = -1, bottom = -1;
    for (int y = std::max(0, area.y); y < std::min(after.height, area.y + area.height); ++y)
        for (int x = std::max(0, area.x); x < std::min(after.width, area.x + area.width); ++x) {
            if (before.At(x, y) == after.At(x, y)) continue;
            if (std::any_of(ignored.begin(), ignored.end(), [&](const Box& b) { return inside(b, x, y); })) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the lines appear in the text in this order (others may stand between them).
bool InOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const auto& line : lines) {
        const std::size_t found = text.find(line + "\n", at);
        if (found == std::string::npos) return false;
        at = found + line.size();
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

Picture LoadPng(const std::string& path) {
    Picture picture;
    FIBITMAP* loaded = FreeImage_Load(FIF_PNG, path.c_str(), PNG_DEFAULT);
    if (!loaded) return picture;
    FIBITMAP* bitmap = FreeImage_ConvertTo32Bits(loaded);
    FreeImage_Unload(loaded);
    picture.width = int(FreeImage_GetWidth(bitmap));
    picture.height = int(FreeImage_GetHeight(bitmap));
    for (int y = 0; y < picture.height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back({row[x * 4 + FI_RGBA_RED], row[x * 4 + FI_RGBA_GREEN], row[x * 4 + FI_RGBA_BLUE]});
    }
    FreeImage_Unload(bitmap);
    return picture;
}

// A virtual X server on a free display, for one test.
class VirtualDisplay {
public:
    ~VirtualDisplay() {
        if (x_) XCloseDisplay(x_);
        server_.Stop();
    }

    bool Start(const std::string& logFile) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // The server picks a free display number and writes it to the pipe.
        const bool started = server_.Start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {},
            logFile, fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (started && number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 200) <= 0) continue;
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;
            number += c;
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) return false;
        name_ = ":" + number.substr(0, number.find('\n'));
        x_ = XOpenDisplay(name_.c_str());
        return x_ != nullptr;
    }

    const std::string& Name() const { return name_; }

    // Puts the key symbol on a key that has none, so that typing it needs no change of the keyboard map
    // while a program reads keys (xdotool changes the map for a moment otherwise, and a slow reader then
    // looks the key up in the old map).
    bool AddKey(KeySym symbol) {
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(x_, &first, &last);
        KeySym* map = XGetKeyboardMapping(x_, KeyCode(first), last - first + 1, &perCode);
        if (!map) return false;
        int spare = 0;
        for (int code = last; code >= first && !spare; --code) {
            bool empty = true;
            for (int i = 0; i < perCode; ++i) empty = empty && map[(code - first) * perCode + i] == NoSymbol;
            if (empty) spare = code;
        }
        XFree(map);
        if (!spare) return false;
        XChangeKeyboardMapping(x_, spare, 1, &symbol, 1);
        XSync(x_, False);
        return true;
    }

    // The environment of a program that is to use this display only.
    std::map<std::string, std::string> Environment() const {
        return {{"DISPLAY", name_}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}, {"XAUTHORITY", ""}};
    }

    // xdotool with these arguments; its output, "" when it failed.
    std::string Xdotool(const std::vector<std::string>& args, const std::string& scratch) const {
        std::vector<std::string> command = {"xdotool"};
        command.insert(command.end(), args.begin(), args.end());
        std::string output;
        const int code = ChildProcess::Run(command, Environment(), scratch, &output, 30s);
        return code == 0 ? output : "";
    }

    // What the X server shows of the window.
    Picture Screenshot(unsigned long window) const {
        Picture picture;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(x_, window, &attributes)) return picture;
        XImage* image = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (!image) return picture;
        picture.width = attributes.width;
        picture.height = attributes.height;
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return int(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                picture.pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                          channel(pixel, image->blue_mask)});
            }
        XDestroyImage(image);
        return picture;
    }

private:
    ChildProcess server_;
    std::string name_;
    Display* x_ = nullptr;
};

void SavePng(const Picture& picture, const std::string& path) {
    FIBITMAP* bitmap = FreeImage_Allocate(picture.width, picture.height, 24);
    if (!bitmap) return;
    for (int y = 0; y < picture.height; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            row[x * 3 + FI_RGBA_RED] = BYTE(picture.At(x, y).r);
            row[x * 3 + FI_RGBA_GREEN] = BYTE(picture.At(x, y).g);
            row[x * 3 + FI_RGBA_BLUE] = BYTE(picture.At(x, y).b);
        }
    }
    FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT);
    FreeImage_Unload(bitmap);
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host's server list comes from the sample's web pages (the host inherits "env_region_tag").
        testweb::SampleWeb();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        out_ = std::string(ZOR_BINARY_DIR) + "/window-tests/" + info->name();
        std::filesystem::remove_all(out_);
        std::filesystem::create_directories(out_);
        // The sample client as scripts/run.sh lays it out, in a scratch copy (a run writes its logs beside
        // the client and profiles beside that; the source tree, which other tests copy meanwhile, stays as
        // it is): the client, the walkability maps, the sample server's files and the default profiles.
        namespace fs = std::filesystem;
        const std::string source = ZOR_SOURCE_DIR, scratch = out_ + "/scratch";
        fs::create_directories(scratch + "/Profiles");
        for (const char* folder : {"client", "Maps", "server"})
            fs::copy(source + "/sample/" + folder, scratch + "/" + folder, fs::copy_options::recursive);
        for (const char* profile : {"DefAccountSetting.xml", "DefUserSetting.xml"})
            fs::copy(source + "/sample/Profiles/" + profile, scratch + "/Profiles/" + profile);
        client_ = scratch + "/client";
    }

    // Starts a virtual display; false (the test is skipped) where the X programs are missing.
    bool StartDisplay() {
        if (!ChildProcess::OnPath("Xvfb") || !ChildProcess::OnPath("xdotool")) return false;
        display_ = std::make_unique<VirtualDisplay>();
        return display_->Start(out_ + "/xvfb.log");
    }

    static constexpr KeySym kZhong = 0x1004E2D; // the key symbol of U+4E2D

    // Starts the host in a window and waits for the window; its X id. The host watches the file that
    // Expect() writes to.
    unsigned long StartWindowedHost(const std::vector<std::string>& extra) {
        std::ofstream(out_ + "/expect.txt", std::ios::trunc).flush();
        // Thirty frames a second: every road reads the same, and the sanitizer build's frames (the whole
        // world drawn in software each time) take half the processor time of the display's sixty, which
        // the other tests running beside these need.
        std::vector<std::string> args = {kHost,          "--window", "--client",      client_,
                                         "--out",        out_,       "--expect-file", out_ + "/expect.txt",
                                         "--frame-rate", "30"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The desktop bus library that SDL starts keeps one block to the end of the process.
        const std::string suppressions = out_ + "/leaks.supp";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        auto env = display_->Environment();
        env["LSAN_OPTIONS"] = "suppressions=" + suppressions + ":print_suppressions=0";
        env["LC_ALL"] = "C.UTF-8"; // X's input method gives text beyond Latin-1 only in a UTF-8 locale
        if (!host_.Start(args, env, out_ + "/host.out")) return 0;
        unsigned long window = 0;
        WaitUntil(
            [&] {
                const std::string found = display_->Xdotool(
                    {"search", "--onlyvisible", "--pid", std::to_string(host_.Pid())}, out_ + "/xdotool.out");
                window = std::strtoul(found.c_str(), nullptr, 10);
                return window != 0 || !host_.Running() || host_.Wait(0ms);
            },
            120s);
        window_ = window;
        return window;
    }

    std::string Log() const { return ReadFile(out_ + "/host.log"); }

    // A person's hands on the window StartWindowedHost opened: a click (then half a second for its frame), a
    // key, typed text.
    void Click(int x, int y) {
        display_->Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                           "click", "1"},
                          out_ + "/xdotool.out");
        std::this_thread::sleep_for(500ms);
    }
    void Press(const std::string& key) { display_->Xdotool({"key", key}, out_ + "/xdotool.out"); }
    void Type(const std::string& text) { display_->Xdotool({"type", "--delay", "40", text}, out_ + "/xdotool.out"); }

    // The log holds the line `count` times (or more) within a minute.
    bool Logged(const std::string& line, std::size_t count = 1) {
        return WaitUntil(
            [&] {
                const std::string log = Log();
                std::size_t found = 0;
                for (std::size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1))
                    ++found;
                return found >= count;
            },
            60s);
    }

    // A failed step's picture of the window, and where it is, with the log.
    std::string Failed(const std::string& step) {
        SavePng(display_->Screenshot(window_), out_ + "/" + step + ".png");
        return "see " + out_ + "/" + step + ".png\n" + Log();
    }

    // Asks the running host an expectation (docs/host.md, "Expectations", without its frame), which it
    // checks at its frame passes until it holds or 30 seconds have gone: "" once it holds, else the host's
    // verdict (what was expected and what was found).
    std::string Expect(const std::string& line) {
        std::ofstream(out_ + "/expect.txt", std::ios::app) << line << "\n";
        const std::string number = "Expectation " + std::to_string(++expectations_) + " ";
        std::string verdict;
        WaitUntil(
            [&] {
                const std::string log = Log();
                const std::size_t at = log.find(number);
                if (at == std::string::npos) return false;
                verdict = log.substr(at, log.find('\n', at) - at);
                return true;
            },
            60s);
        if (verdict.rfind(number + "passed", 0) == 0) return "";
        return verdict.empty() ? "no verdict on \"" + line + "\"" : verdict;
    }

    // Ends the host as closing its window does; its exit code.
    int CloseHost() {
        host_.Signal(SIGTERM);
        if (!host_.Wait(120s)) return -1;
        return host_.ExitCode();
    }

    std::string out_;
    std::string client_; // the scratch copy's client folder
    int expectations_ = 0;
    std::unique_ptr<VirtualDisplay> display_;
    ChildProcess host_;
    unsigned long window_ = 0; // the host's window, once StartWindowedHost found it
};

TEST_F(WindowTest, WithoutADisplayTheWindowIsRefusedPlainly) {
    std::string output;
    const int code = ChildProcess::Run({kHost, "--window", "--client", client_, "--out", out_},
                                       {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                                       out_ + "/host.out", &output, 120s);
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("zorhost: --window: no display to open a window on"), std::string::npos) << output;
    EXPECT_EQ(Log().find("Loaded module"), std::string::npos); // nothing started

    output.clear();
    EXPECT_EQ(ChildProcess::Run({kHost, "--window", "--fixed-clock"}, {}, out_ + "/usage.out", &output), 2);
    EXPECT_NE(output.find("real clock"), std::string::npos) << output;
}

TEST_F(WindowTest, ClicksAndKeysReachTheModuleAndTheWindowShowsItsFrames) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    ASSERT_TRUE(display_->AddKey(kZhong));
    const unsigned long window = StartWindowedHost({"--module", kTestModule});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string scratch = out_ + "/xdotool.out";
    const std::string id = std::to_string(window);

    // The window is the render mode's size and carries the module's title.
    EXPECT_TRUE(WaitUntil([&] { return display_->Xdotool({"getwindowname", id}, scratch) == "window test\n"; }, 60s));
    Picture shown = display_->Screenshot(window);
    EXPECT_EQ(shown.width, 1024);
    EXPECT_EQ(shown.height, 768);

    // A click: the module hears the button go down and up at the window point, and draws its mark there.
    display_->Xdotool({"windowfocus", "--sync", id}, scratch);
    display_->Xdotool({"mousemove", "--window", id, "300", "200", "click", "1"}, scratch);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return InOrder(Log(), {"test: mouse 0x201 at 300 200", "test: mouse 0x202 at 300 200"});
        },
        60s))
        << Log();
    const Rgb green{0x20, 0xD0, 0x40}, grey{40, 40, 60};
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = display_->Screenshot(window);
            return shown.width == 1024 && shown.At(300, 200) == green && shown.At(100, 100) == grey;
        },
        60s));

    // Keys: the key callbacks with virtual keys, characters through the window (a CJK character as its
    // two double-byte halves, Escape as a character too).
    display_->Xdotool({"type", "--delay", "60", "ab\xE4\xB8\xAD"}, scratch);
    display_->Xdotool({"key", "--delay", "60", "Escape"}, scratch);
    const std::vector<std::string> typed = {
        "test: key down 65", "test: char 97",  "test: key up 65",   "test: key down 66", "test: char 98",
        "test: char 214",    "test: char 208", "test: key down 27", "test: char 27",     "test: key up 27"};
    EXPECT_TRUE(WaitUntil([&] { return InOrder(Log(), typed); }, 60s)) << Log();

    // Closing: the module's window procedure sees the close, passes it on, and the engine stops. The window
    // showed what the host saved of its last frame.
    shown = display_->Screenshot(window);
    EXPECT_EQ(CloseHost(), 0) << ReadFile(out_ + "/host.out");
    EXPECT_TRUE(InOrder(Log(), {"test: close", "The window was closed", "Saved " + out_ + "/last-frame.png"})) << Log();
    const Picture saved = LoadPng(out_ + "/last-frame.png");
    ASSERT_EQ(saved.width, shown.width);
    ASSERT_EQ(saved.height, shown.height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < saved.pixels.size(); ++i) differing += !(saved.pixels[i] == shown.pixels[i]);
    EXPECT_EQ(differing, 0u);
}

// A scenario takes the sample client to the world screen (the server puts it into the world state, the
// big-map key pressed twice), where Escape opens the system menu, which stands alone; its 返回游戏 hides it.
// Then the treasure box of the treasure-box scenario, used from the bag four times and left each way: by
// Escape while its wheel turns and after the ranking over it was closed (the menu showed instead), by Escape
// after a click on the world, by its close button and by its take button. Its prize list goes with it every
// time (it stayed alone, with no close of its own), and a click on the world through the system prompts
// leaves the box on top of them (the prompts' frame came over its take button).
TEST_F(WindowTest, TheSystemMenusReturnButtonAndATreasureBoxLeftEachWay) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    // Two treasure boxes in the first bag slot (259) and the web root of the ranking's pages (397); the server
    // answers every use of a box with its list, its prize and today's count.
    const std::string boxes =
        "item:id=21202,count=1 item:id=10001,count=1 item:id=20001,count=1 "
        "item:id=10002,count=1 item:id=30001,count=1 item:id=10003,count=1 "
        "item:id=20002,count=1 item:id=10004,count=1 item:id=10101,count=1 "
        "item:id=10102,count=1 item:id=10103,count=1 item:id=30101,count=1 "
        "item:id=30102,count=1 item:id=20201,count=1 item:id=20202,count=1 "
        "item:id=30001,count=1 item:id=21101,count=1";
    const std::string scenario = out_ + "/world.txt";
    std::ofstream(scenario) << "at 1 game 117\n"
                               "at 1 game 397 env:env_region_tag\n"
                               "at 1 game 259 u32:2 u16:10 item:id=21202,count=2 item:id=0 item:id=0 item:id=0 "
                               "item:id=0 item:id=0 item:id=0 item:id=0 item:id=0 item:id=0\n"
                               "at 2 command 114\nat 2 command 114\nat 2 command 44\n"
                               "on 467 game 471 u16:17 "
                            << boxes << "\non 467 game 472 u32:9\non 467 game 473 u32:3\n";
    const unsigned long window = StartWindowedHost({"--scenario", scenario});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string id = std::to_string(window), xdo = out_ + "/xdotool.out";
    ASSERT_EQ(Expect("expect shown DlgSystem"), "") << Log();
    // Its back-to-game button (HUD/DlgSystem.xml: 160 x 28 at 40, 220 in the menu, which stands in the middle
    // of the screen) hides it.
    ASSERT_EQ(Expect("expect top DlgSystem 512 453"), "");
    display_->Xdotool({"mousemove", "--window", id, "512", "453", "click", "1"}, xdo);
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    EXPECT_EQ(Expect("expect shown DlgShortcutBar"), "");

    // The bag (B), a right click on the box in its first slot: the box (HUD/DlgTreasureBox.xml, 320 x 430 at
    // 180, 150: 开始 at 246, 551, 领取 at 434, 551, the close button at 483, 165) with its prize list beside it.
    const auto useBox = [&](const std::string& step) {
        ASSERT_EQ(Expect("expect shown DlgPackage"), "") << Failed(step + "-bag");
        ASSERT_EQ(Expect("expect top DlgPackage 410 70"), "") << Failed(step + "-bag-slot");
        display_->Xdotool({"mousemove", "--window", id, "410", "70", "click", "3"}, xdo);
        ASSERT_EQ(Expect("expect shown DlgTreasureBox"), "") << Failed(step + "-box");
        ASSERT_EQ(Expect("expect shown DlgTreasurePrize"), "") << Failed(step + "-prizes");
    };
    Press("b");
    useBox("first");
    if (HasFatalFailure()) return;
    // The wheel turns; the prize list's 今日排行 (at 569, 419) opens the ranking over the box; Escape closes the
    // ranking, and the next Escape takes the prize and closes the box with its prize list, not showing the
    // system menu.
    ASSERT_EQ(Expect("expect top DlgTreasureBox 246 551"), "") << Failed("begin");
    Click(246, 551);
    EXPECT_EQ(Expect("expect sent 468"), "") << Failed("turning");
    Click(569, 419);
    ASSERT_EQ(Expect("expect shown DlgRank"), "") << Failed("ranking");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgRank"), "") << Failed("ranking-escape");
    EXPECT_EQ(Expect("expect shown DlgTreasureBox"), "") << "one Escape closed the ranking and the box";
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgTreasureBox"), "") << "Escape did not take the turning box's prize\n"
                                                          << Failed("box-escape");
    EXPECT_EQ(Expect("expect hidden DlgTreasurePrize"), "") << "the prize list stayed alone\n"
                                                            << Failed("prizes-escape");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "") << "Escape showed the system menu over the box";
    EXPECT_EQ(Expect("expect sent 469"), "") << "the prize was not taken";
    EXPECT_EQ(Expect("expect shown DlgPackage"), "") << "one Escape closed the box and the bag";
    if (HasFailure()) return;

    // The second box: a click on the world where the system prompts stand (they let it through to the world)
    // leaves the box over them, its 领取 whole, and Escape still closes the box. The third: its close button.
    useBox("second");
    if (HasFatalFailure()) return;
    Click(600, 600);
    EXPECT_EQ(Expect("expect top DlgTreasureBox 434 551"), "") << "the system prompts came over the box\n"
                                                               << Failed("prompts-over-box");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgTreasureBox"), "") << Failed("box-escape-after-click");
    EXPECT_EQ(Expect("expect hidden DlgTreasurePrize"), "");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    useBox("third");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Expect("expect top DlgTreasureBox 483 165"), "") << Failed("box-close");
    Click(483, 165);
    EXPECT_EQ(Expect("expect hidden DlgTreasureBox"), "") << Failed("box-closed");
    EXPECT_EQ(Expect("expect hidden DlgTreasurePrize"), "") << "the prize list stayed after the close button\n"
                                                            << Failed("prizes-close");
    // The fourth: its take button.
    useBox("fourth");
    if (HasFatalFailure()) return;
    Click(434, 551);
    EXPECT_EQ(Expect("expect hidden DlgTreasureBox"), "") << Failed("box-taken");
    EXPECT_EQ(Expect("expect hidden DlgTreasurePrize"), "") << "the prize list stayed after the take\n"
                                                            << Failed("prizes-take");
    EXPECT_EQ(CloseHost(), 0) << ReadFile(out_ + "/host.out");
}

// Whether the box of the shown picture has the reference's pixels (each channel within 2 of 255, as the
// visual tests compare).
bool SameInBox(const Picture& shown, const Picture& reference, const Box& box) {
    if (shown.width != reference.width || shown.height != reference.height) return false;
    for (int y = box.y; y < box.y + box.height; ++y)
        for (int x = box.x; x < box.x + box.width; ++x) {
            const Rgb a = shown.At(x, y), b = reference.At(x, y);
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) return false;
        }
    return true;
}

// The chat view's corner of the world screen: a line shown there starts left of this x and below this y.
constexpr int kChatViewRight = 400;
constexpr int kChatViewTop = 450;

TEST_F(WindowTest, APersonLogsInPlaysByTheKeysChatsAndQuitsThroughTheReminder) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    // No scenario: the window talks to the sample server (the fixture's scratch copy of the sample).
    const unsigned long window = StartWindowedHost({});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string id = std::to_string(window), xdo = out_ + "/xdotool.out";
    // The login scenario's pictures show each screen of the road as the same clicks leave it.
    const std::string references = std::string(ZOR_SOURCE_DIR) + "/tests/visual/reference/login/";
    Picture shown;
    const auto showsAsIn = [&](const std::string& reference, std::vector<Box> boxes, const std::string& step) {
        const Picture expected = LoadPng(references + reference);
        const bool same = WaitUntil(
            [&] {
                shown = display_->Screenshot(window);
                for (const Box& box : boxes)
                    if (!SameInBox(shown, expected, box)) return false;
                return true;
            },
            120s);
        if (!same) SavePng(shown, out_ + "/" + step + ".png");
        return same;
    };

    // The server list, filled from the sample's web pages, with the pointer on the first server.
    display_->Xdotool({"mousemove", "--window", id, "300", "251"}, xdo);
    ASSERT_TRUE(showsAsIn("serverlist.png", {{216, 262, 580, 15}}, "serverlist"))
        << "the second server's row; see " << out_ << "/serverlist.png\n" << Log();
    // The first server, the OK button and the confirmation's OK open the login dialog.
    Click(300, 251);
    Click(752, 538);
    Click(467, 410);
    ASSERT_TRUE(showsAsIn("login.png", {{334, 261, 356, 24}, {362, 334, 30, 50}}, "login"))
        << "the login dialog; see " << out_ << "/login.png\n" << Log();

    // The account and password typed, Enter: the sample server lets the account in.
    Type("player01");
    display_->Xdotool({"key", "Tab"}, xdo);
    Type("secret");
    display_->Xdotool({"key", "Return"}, xdo);
    ASSERT_TRUE(WaitUntil([&] { return Log().find("Sample server: account player01 logged in\n") != std::string::npos; },
                          60s))
        << Log();
    // The lines and the characters, the remembered (here the first) one selected with its record.
    ASSERT_TRUE(showsAsIn("charsel.png", {{17, 120, 280, 300}, {749, 110, 260, 480}}, "charsel"))
        << "the line and character dialogs; see " << out_ << "/charsel.png\n" << Log();

    // The enter-world button: the character enters, and the portrait shows its name, level, HP and MP as
    // the sample server's world file gives them (3200 of 3200 HP, 1800 of 1800 MP).
    Click(512, 731);
    ASSERT_TRUE(WaitUntil(
        [&] { return Log().find("Sample server: character 青云客 enters the world\n") != std::string::npos; }, 60s))
        << Log();
    display_->Xdotool({"mousemove", "--window", id, "600", "120"}, xdo);
    ASSERT_TRUE(showsAsIn("world.png", {{84, 8, 100, 22}, {84, 31, 154, 36}, {30, 80, 28, 20}}, "world"))
        << "the portrait's name, HP and MP and the level; see " << out_ << "/world.png\n" << Log();
    EXPECT_NE(Log().find("Key commands: "), std::string::npos) << Log();
    // The campaign the sample world names opens the operation placard over the world (its campaign page, in
    // a browser, as placard.txt shows it); Escape closes it, and its mini button stays to open it again.
    EXPECT_EQ(Expect("expect shown DlgOperationPlacard"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgOperationPlacard"), "");
    EXPECT_EQ(Expect("expect shown DlgOperationPlacard_MiniBtn"), "");

    // The world as it stands still, with the pointer over an empty corner of the sky: what each dialog
    // covers is measured against it. What moves on its own is left out: the timers of the mission tracker
    // (its rows at the top), the player's blinking mark on the mini map, and what blinks to be seen: the
    // mini map's envelope (unread mail) and the operation placard's mini button.
    const std::vector<Box> moving = {{375, 85, 275, 55}, {440, 675, 150, 90}, {786, 50, 24, 22}, {770, 624, 130, 36}};
    display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
    Picture world;
    ASSERT_TRUE(WaitUntil(
        [&] {
            world = display_->Screenshot(window);
            std::this_thread::sleep_for(300ms);
            return world.width > 0 && Changed(world, display_->Screenshot(window), {}, moving).width == 0;
        },
        60s));
    SavePng(world, out_ + "/in-world.png");
    const auto settled = [&](const Picture& from, Box& box) {
        // The first picture may catch a dialog half drawn: the box settles.
        WaitUntil(
            [&] {
                std::this_thread::sleep_for(200ms);
                const Box again = Changed(from, display_->Screenshot(window), {}, moving);
                const bool same =
                    again.x == box.x && again.y == box.y && again.width == box.width && again.height == box.height;
                box = again;
                return same;
            },
            10s);
    };
    // A dialog's key shows it and the key again hides it: the host says so (the expectations), and the window
    // shows it (the screen differs from the world in a box at least of the dialog's layout size) and then the world
    // again. Escape shows the system menu (in the middle of the screen); its 返回游戏 (at 40, 220 in the menu,
    // 160 x 28) hides it.
    const struct {
        const char* key;
        const char* dialog;
        int width, height; // the layout's size (HUD/<dialog>.xml)
    } dialogs[] = {
        {"b", "DlgPackage", 404, 546}, {"c", "DlgProperty", 496, 520}, {"k", "DlgSpell", 460, 470},
        {"l", "DlgMission", 600, 440}, {"o", "DlgSocial", 560, 440},   {"y", "DlgAction", 320, 336},
        {"m", "DlgBigMap", 1024, 768}, {"Escape", "DlgSystem", 240, 330},
    };
    for (const auto& d : dialogs) {
        const std::string dialog = d.dialog;
        EXPECT_EQ(Expect("expect hidden " + dialog), "") << "before its key " << d.key;
        Press(d.key);
        EXPECT_EQ(Expect("expect shown " + dialog), "") << dialog << " did not open by its key " << d.key;
        Box box;
        EXPECT_TRUE(WaitUntil([&] { return (box = Changed(world, display_->Screenshot(window), {}, moving)).width > 0; },
                              60s))
            << dialog << " is not in the window";
        settled(world, box);
        // At least the dialog's own size changed on screen (other HUD windows may answer its opening too: a
        // tracker it covers, its function button, its side window once its goods are fetched).
        EXPECT_TRUE(box.width * 10 >= d.width * 9 && box.height * 10 >= d.height * 9)
            << dialog << " covers " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        if (HasFailure()) SavePng(display_->Screenshot(window), out_ + "/" + dialog + ".png");
        if (dialog == "DlgSystem") {
            EXPECT_EQ(Expect("expect top DlgSystem 512 453"), "");
            Click(512, 453);
            display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
        } else {
            Press(d.key);
        }
        EXPECT_EQ(Expect("expect hidden " + dialog), "") << dialog << " did not close";
        Box left;
        EXPECT_TRUE(WaitUntil([&] { return (left = Changed(world, display_->Screenshot(window), {}, moving)).width == 0; },
                              30s))
            << dialog << " is still in the window: " << left.x << "," << left.y << " " << left.width << "x"
            << left.height << " differ";
        if (left.width) SavePng(display_->Screenshot(window), out_ + "/" + dialog + "-closed.png");
    }

    // One Escape does one thing: it closes the topmost window, and only with none open shows the system menu.
    // The bag closes by it.
    Press("b");
    EXPECT_EQ(Expect("expect shown DlgPackage"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgPackage"), "") << "Escape did not close the bag";
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "") << "Escape closed the bag and opened the menu too";
    // The options window, from the system menu's 系统设置 (at 40, 76 in the menu): the menu closes, and Escape
    // closes the options window without bringing the menu back.
    Press("Escape");
    EXPECT_EQ(Expect("expect top DlgSystem 512 309"), "");
    Click(512, 309);
    EXPECT_EQ(Expect("expect shown DlgSystOpt"), "") << "系统设置 did not open the options window";
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgSystOpt"), "") << "Escape did not close the options window";
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    // The daily assistant (the mini map's 日 at 2, 74 in the map's 240-wide corner) stands clear of the mini
    // map: its close button (838, 6 in it, 18 x 18; the assistant at 160, 214) takes the click. Then the property window and the bag
    // over each other: Escape closes the one on top first, and the menu shows over whatever stays.
    Click(798, 85);
    EXPECT_EQ(Expect("expect shown DlgGuideDaily"), "") << "日 did not open the daily assistant";
    EXPECT_EQ(Expect("expect top DlgGuideDaily 1007 229"), "") << "the mini map covers the assistant's close button";
    Click(1007, 229);
    EXPECT_EQ(Expect("expect hidden DlgGuideDaily"), "") << "the assistant's close button did not close it";
    Press("c");
    EXPECT_EQ(Expect("expect shown DlgProperty"), "");
    Press("b");
    EXPECT_EQ(Expect("expect shown DlgPackage"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgPackage"), "");
    EXPECT_EQ(Expect("expect shown DlgProperty"), "") << "one Escape closed two windows";
    Click(798, 85);
    EXPECT_EQ(Expect("expect shown DlgGuideDaily"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgGuideDaily"), "") << "Escape did not close the daily assistant";
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgProperty"), "");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");

    // N, the NPC list: the sample has no NPC spawn window, so the mini map's find-NPC menu pops up; N again
    // closes it.
    Press("n");
    EXPECT_EQ(Expect("expect shown DlgMenu_FindNPC"), "") << "N showed no NPC list";
    Press("n");
    EXPECT_EQ(Expect("expect hidden DlgMenu_FindNPC"), "");
    // The mini map's 队 (at 2, 170) has nothing to open: a click leaves the map as it was and opens no window
    // beside it (not the players around of its neighbour 近).
    Click(798, 181);
    EXPECT_EQ(Expect("expect shown DlgMiniMap"), "");
    EXPECT_EQ(Expect("expect hidden DlgClosePlayers"), "") << "队 opened the players around";

    // The mail box: the mini map's envelope (信, at 2, 50) asks the server, which opens it on the sample
    // world's mails; a click on the second row opens that mail in the viewer with the text the server sends.
    // Escape closes the viewer, then the mail box.
    Click(798, 61);
    EXPECT_EQ(Expect("expect shown DlgMail"), "") << "the envelope did not open the mail box\n" << Log();
    EXPECT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblTitle_00 帮派集合通知"), "");
    EXPECT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblTitle_01 货到付款：青锋剑"), "");
    Click(31, 229);
    EXPECT_EQ(Expect("expect shown DlgMail_Open"), "") << "the mail did not open";
    EXPECT_EQ(Expect("expect contains DlgMail_Open 青锋剑一把，请付款后领取。"), "") << Log();
    SavePng(display_->Screenshot(window), out_ + "/mail.png");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgMail_Open"), "");
    EXPECT_EQ(Expect("expect shown DlgMail"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgMail"), "");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");

    // A chat line: Enter opens the input and sends the typed line, on the nearby channel (a character above
    // level 40 has no newbie channel). The sample server sends it back, and the chat view's rows above the
    // input show it.
    Press("Return");
    EXPECT_EQ(Expect("expect shown DlgChat_Input"), "") << "Enter did not open the chat input";
    Type("hello");
    Press("Return");
    EXPECT_EQ(Expect("expect sent 301 u32:0x2"), "") << Log();
    EXPECT_EQ(Expect("expect contains DlgChat_Top hello"), "") << Log();
    SavePng(display_->Screenshot(window), out_ + "/chat.png");
    // A line sent collapses the input (the channel buttons come back); Enter opens it again, and Escape
    // closes it, and only it.
    EXPECT_EQ(Expect("expect shown DlgChat_Input.DlgChat_ChannelShortCut"), "") << "the input stayed open";
    Press("Return");
    EXPECT_EQ(Expect("expect hidden DlgChat_Input.DlgChat_ChannelShortCut"), "") << "Enter did not open the input";
    Press("Escape");
    EXPECT_EQ(Expect("expect shown DlgChat_Input.DlgChat_ChannelShortCut"), "") << "Escape did not close the chat input";
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "") << "Escape closed the chat input and opened the menu";

    // Closing the window in the world: the quit reminder (HUD/DlgQuit_Common.xml: 460 x 632 at 282, 38)
    // asks; its resume button (at 240, 594 in it, 100 x 26) keeps the player in the world.
    Picture before;
    WaitUntil(
        [&] {
            before = display_->Screenshot(window);
            std::this_thread::sleep_for(300ms);
            return Changed(before, display_->Screenshot(window), {}, moving).width == 0;
        },
        30s);
    host_.Signal(SIGTERM);
    EXPECT_EQ(Expect("expect shown DlgQuit_Common"), "") << Log();
    EXPECT_EQ(Expect("expect top DlgQuit_Common 572 645"), "");
    EXPECT_TRUE(WaitUntil([&] { return Changed(before, display_->Screenshot(window), {}, moving).width > 0; }, 30s))
        << "the quit reminder is not in the window";
    Click(572, 645);
    EXPECT_EQ(Expect("expect hidden DlgQuit_Common"), "");
    EXPECT_TRUE(host_.Running());

    // Quitting through the system menu's 退出游戏 (at 40, 184 in the menu): the quit reminder again, whose
    // continue button (at 120, 594 in it) starts the logout; the count-down ends the run.
    Press("Escape");
    EXPECT_EQ(Expect("expect top DlgSystem 512 417"), "");
    Click(512, 417);
    EXPECT_EQ(Expect("expect shown DlgQuit_Common"), "") << "退出游戏 did not ask before quitting\n" << Log();
    EXPECT_EQ(Expect("expect top DlgQuit_Common 452 645"), "");
    Click(452, 645);
    // The 5-second count-down, then the exit with its leak scan: under a loaded machine well over a minute.
    EXPECT_TRUE(host_.Wait(120s)) << Log();
    EXPECT_EQ(host_.ExitCode(), 0) << ReadFile(out_ + "/host.out");
    EXPECT_TRUE(InOrder(Log(), {"Sample server: the player is asked before quitting",
                                "The window's close is held back: the shell asks the player first",
                                "Sample server: the player is asked before quitting",
                                "Sample server: logout in 5 second(s)", "Sample server: the player left the game"}))
        << Log();
    EXPECT_EQ(Log().find("Sample server: no answer to message 213"), std::string::npos) << Log();
}

// The guest's road as the README gives it, on the sample server's answers: the guest account logs in through
// the login dialog (its password was too short for the dialog), creates a character and enters the world
// with it; N opens and closes the find-NPC menu every time (it opened once); a click on a mail's title opens
// it (only its envelope icon did); an item moved in the bag stays where it was put (the move went
// unanswered and the item went back); the count-down box's 取消 takes the logout back, Escape does not.
TEST_F(WindowTest, AGuestCreatesACharacterMovesAnItemOpensAMailByItsTitleAndTakesTheLogoutBack) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    const unsigned long window = StartWindowedHost({});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string id = std::to_string(window), xdo = out_ + "/xdotool.out";

    // The server list's first server, OK and the warning's OK; the guest account and its password.
    ASSERT_EQ(Expect("expect contains DlgServerList.DlgServerList_lstvList 青云初开"), "") << Log();
    Click(300, 251);
    Click(752, 538);
    Click(467, 410);
    ASSERT_EQ(Expect("expect shown DlgLogin"), "") << Failed("login");
    Type("guest");
    Press("Tab");
    Type("guest123");
    EXPECT_EQ(Expect("expect enabled DlgLogin.DlgLogin_Login"), "") << "登录 stays grey for the guest's password";
    Press("Return");
    ASSERT_TRUE(Logged("Sample server: account guest logged in")) << Failed("guest-login");
    ASSERT_EQ(Expect("expect contains DlgChar_Sel 云游客"), "") << Failed("guest-characters");

    // The selection's create button, a name in the field under the figure, 创建: the server takes the new
    // character and the client enters the world with it.
    Click(818, 564);
    ASSERT_EQ(Expect("expect shown DlgChar_Create"), "") << Failed("creation");
    Click(512, 698);
    Type("Xiake");
    EXPECT_EQ(Expect("expect text DlgChar_Rotate.DlgChar_Rotate_EdtCharName Xiake"), "") << Failed("creation-name");
    Click(512, 731);
    ASSERT_TRUE(Logged("Sample server: character Xiake created")) << Failed("created");
    ASSERT_TRUE(Logged("Sample server: character Xiake enters the world")) << Failed("created-world");
    ASSERT_EQ(Expect("expect shown DlgShortcutBar"), "") << Failed("created-in-world");
    display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
    // The sample world's campaign opens the operation placard on entering; the first Escape closes it.
    ASSERT_EQ(Expect("expect shown DlgOperationPlacard"), "") << Failed("placard");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgOperationPlacard"), "") << Failed("placard-closed");
    // Escape shows the system menu, its 返回游戏 (at 512, 453) closes it, and the next Escape shows it again:
    // the keys are not left with the collapsed chat input.
    for (int round = 0; round < 2; ++round) {
        Press("Escape");
        ASSERT_EQ(Expect("expect shown DlgSystem"), "") << "Escape after 返回游戏, round " << round << "\n"
                                                        << Failed("escape-after-return");
        EXPECT_EQ(Expect("expect top DlgSystem 512 453"), "");
        Click(512, 453);
        ASSERT_EQ(Expect("expect hidden DlgSystem"), "");
    }
    // The player stands where the sample world places it, (900, 1100) on a map 2048 units wide: the mini
    // map's coordinates say so (they read 000 000 without a player object).
    EXPECT_EQ(Expect("expect text DlgMiniMap.DlgMiniMap_Value_X 439"), "") << Failed("coordinates");
    EXPECT_EQ(Expect("expect text DlgMiniMap.DlgMiniMap_Value_Y 537"), "");

    // N three times: the menu opens, closes and opens again; Escape closes it, and N opens it once more.
    for (const char* state : {"shown", "hidden", "shown"}) {
        Press("n");
        EXPECT_EQ(Expect(std::string("expect ") + state + " DlgMenu_FindNPC"), "") << "N: " << state;
    }
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgMenu_FindNPC"), "");
    Press("n");
    EXPECT_EQ(Expect("expect shown DlgMenu_FindNPC"), "") << "N after Escape";
    Press("n");
    EXPECT_EQ(Expect("expect hidden DlgMenu_FindNPC"), "");

    // The bag: the purse's rows show its amounts; the five potions of the first slot (at 392, 52, 36 x 36)
    // picked up and put on the fifth, empty slot (at 544, 52) stay there: the server answers the move.
    Press("b");
    ASSERT_EQ(Expect("expect shown DlgPackage"), "");
    EXPECT_EQ(Expect("expect slotobject DlgPackage.Slot30000 20201"), "");
    EXPECT_EQ(Expect("expect slotobject DlgPackage.Slot30004 none"), "");
    EXPECT_EQ(Expect("expect contains DlgPackage.DlgPackage_PanelBottom.DlgPackage_PanelBottom_BtnRemainGold 125"), "")
        << Failed("purse");
    EXPECT_EQ(Expect("expect top DlgPackage 410 70"), "") << Failed("bag");
    EXPECT_EQ(Expect("expect top DlgPackage 562 70"), "");
    Click(410, 70);
    Click(562, 70);
    EXPECT_TRUE(Logged("Sample server: item 20201 moved from 2:0 to 2:4")) << Failed("move");
    EXPECT_EQ(Expect("expect slotobject DlgPackage.Slot30004 20201"), "") << Failed("moved");
    EXPECT_EQ(Expect("expect slotobject DlgPackage.Slot30000 none"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgPackage"), "");

    // The mail box from the mini map's envelope; a click on the second mail's title (the row's icon is at
    // 31, 229) opens it in the viewer with the text the server sends.
    Click(798, 61);
    ASSERT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblTitle_01 货到付款：青锋剑"), "") << Failed("mailbox");
    EXPECT_EQ(Expect("expect top DlgMail 150 221"), "");
    Click(150, 221);
    EXPECT_EQ(Expect("expect shown DlgMail_Open"), "") << "a click on the mail's title did not open it\n" << Failed("mail");
    EXPECT_EQ(Expect("expect contains DlgMail_Open 青锋剑一把，请付款后领取。"), "") << Log();
    EXPECT_TRUE(Logged("Sample server: mail p02 opened"));
    // Escape closes the viewer and gives the keys back to the mail box, which the next Escape closes.
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgMail_Open"), "");
    EXPECT_EQ(Expect("expect shown DlgMail"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgMail"), "") << "the second Escape did not close the mail box\n"
                                                    << Failed("mailbox-escape");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    // The mini map's 薪 (at 216, 130 in the map's corner) asks for the salary, which the server answers:
    // the salary dialog shows its figures; Escape closes it.
    Click(1010, 139);
    EXPECT_EQ(Expect("expect shown DlgSalary"), "") << Failed("salary");
    EXPECT_EQ(Expect("expect contains DlgSalary 3200"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgSalary"), "");

    // Quitting: the window's close asks (the quit reminder); its continue button starts the count-down,
    // which Escape leaves running and the box's 取消 (HUD/DlgQuit.xml: at 160, 106 in the 300 x 150 box
    // centred on the screen) takes back; the next time the count-down runs out and the run ends.
    host_.Signal(SIGTERM);
    ASSERT_EQ(Expect("expect shown DlgQuit_Common"), "") << Log();
    EXPECT_EQ(Expect("expect top DlgQuit_Common 452 645"), "");
    Click(452, 645);
    ASSERT_TRUE(Logged("Sample server: logout in 5 second(s)")) << Failed("logout");
    Press("Escape");
    EXPECT_EQ(Expect("expect shown DlgQuit"), "") << "Escape closed the count-down box\n" << Failed("logout-escape");
    EXPECT_EQ(Log().find("Sample server: logout cancelled"), std::string::npos) << "Escape took the logout back";
    EXPECT_EQ(Expect("expect top DlgQuit 572 429"), "") << Failed("logout-box");
    Click(572, 429);
    EXPECT_TRUE(Logged("Sample server: logout cancelled")) << Failed("logout-cancel");
    std::this_thread::sleep_for(8s);
    EXPECT_TRUE(host_.Running()) << "the logout went on after Escape\n" << Log();
    host_.Signal(SIGTERM);
    ASSERT_EQ(Expect("expect shown DlgQuit_Common"), "") << Log();
    Click(452, 645);
    EXPECT_TRUE(host_.Wait(120s)) << Log();
    EXPECT_EQ(host_.ExitCode(), 0) << ReadFile(out_ + "/host.out");
    // The sample server answered each step: nothing of this road is left unanswered.
    for (const char* message : {"115", "116", "134", "261", "343", "560", "633", "753", "756"})
        EXPECT_EQ(Log().find(std::string("Sample server: no answer to message ") + message + "\n"), std::string::npos)
            << message;
}

// The road out of the world and back in, for both of the README's accounts: player01 logs in, enters the
// world, chats, goes back to the character selection through the system menu's 选择角色 (the reminder's
// 继续离开, the count-down runs out), picks another character and enters again; goes back once more and leaves
// through 返回服务器列表; the guest logs in, enters, goes back and enters again, and quits. The selection comes
// back with its controls each time (they stayed disabled after the first entry), and each entry's chat views
// hold none of the last character's lines, the friendship line of the world once. Every entry, the first
// too, draws the head labels as the account's options say (no hit-point bars); player01's first chat line
// goes out on the nearby channel; the server list comes back alone.
TEST_F(WindowTest, BothAccountsGoBackToTheCharacterSelectionAndIntoTheWorldAgain) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    const unsigned long window = StartWindowedHost({});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string id = std::to_string(window), xdo = out_ + "/xdotool.out";
    const std::string friendship = "你与[赵灵儿]的好友度增加了5点";
    // The server list's first server, OK and the warning's OK; the account and its password.
    const auto logIn = [&](const std::string& account, const std::string& password) {
        ASSERT_EQ(Expect("expect contains DlgServerList.DlgServerList_lstvList 青云初开"), "")
            << Failed(account + "-list");
        Click(300, 251);
        Click(752, 538);
        Click(467, 410);
        ASSERT_EQ(Expect("expect shown DlgLogin"), "") << Failed(account + "-login");
        ASSERT_EQ(Expect("expect text DlgLogin.DlgLogin_Account \"\""), "") << Failed(account + "-account");
        Type(account);
        Press("Tab");
        Type(password);
        Press("Return");
        ASSERT_EQ(Expect("expect shown DlgChar_Sel"), "") << Failed(account + "-characters");
    };
    // 进入游戏 on the selection: the character enters; the chat views are empty, and the system prompts (the
    // lines in the middle of the screen) hold the world's friendship line alone, once: the sample world's
    // messages bring it on every entry.
    std::size_t entries = 0;
    const auto enter = [&](const std::string& character) {
        const std::string step = character + "-" + std::to_string(++entries);
        EXPECT_EQ(Expect("expect enabled DlgChar_Rotate.DlgChar_Rotate_EnterWorld"), "")
            << Failed(step + "-enter-grey");
        Click(512, 731);
        ASSERT_TRUE(Logged("Sample server: character " + character + " enters the world")) << Failed(step + "-enter");
        ASSERT_EQ(Expect("expect shown DlgShortcutBar"), "") << Failed(step + "-world");
        EXPECT_EQ(Expect("expect contains DlgChar_Head " + character), "");
        // The creatures' labels without hit-point bars: the account's options (系统设置 → 游戏 → 头顶信息, the
        // sample's DefAccountSetting.xml) show the bars on but neither the players' nor the NPCs', and every
        // entry, the first too, draws what they show.
        EXPECT_EQ(Expect("expect headlabel 黑风寨主"), "") << Failed(step + "-labels");
        EXPECT_EQ(Expect("expect noheadbar"), "") << Failed(step + "-bars");
        display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
        EXPECT_EQ(Expect("expect text DlgSystem_Prompt.#2 " + friendship), "") << Failed(step + "-prompts");
        EXPECT_EQ(Expect("expect text DlgChat_Top.5000 \"\""), "") << Failed(step + "-chat-top");
        EXPECT_EQ(Expect("expect text DlgChat_Bottom.5000 \"\""), "") << Failed(step + "-chat-bottom");
        // The operation placard opens on every entry; Escape closes it.
        ASSERT_EQ(Expect("expect shown DlgOperationPlacard"), "") << Failed(step + "-placard");
        // The pointer over the creatures' labels below the placard is over the system prompts too, which
        // leave the world its clicks and show their frame and resize button under the pointer. Their line
        // stands at the top of their box, under the placard's foot: the frame looks empty, the line is there.
        display_->Xdotool({"mousemove", "--window", id, "600", "600"}, xdo);
        EXPECT_EQ(Expect("expect shown DlgSystem_Prompt.DlgSystem_Prompt_ResizeButton"), "")
            << Failed(step + "-prompt-frame");
        EXPECT_EQ(Expect("expect text DlgSystem_Prompt.#2 " + friendship), "") << Failed(step + "-prompt-text");
        EXPECT_EQ(Expect("expect top DlgOperationPlacard 450 543"), "") << Failed(step + "-prompt-line-covered");
        Press("Escape");
        ASSERT_EQ(Expect("expect hidden DlgOperationPlacard"), "") << Failed(step + "-placard-closed");
        // With the placard closed the line shows in the frame (its light letters), and the frame goes with the
        // pointer.
        EXPECT_EQ(Expect("expect pixels 384 536 683 645 EFEFEF 30"), "") << Failed(step + "-prompt-line");
        display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
        EXPECT_EQ(Expect("expect hidden DlgSystem_Prompt.DlgSystem_Prompt_ResizeButton"), "")
            << Failed(step + "-prompt-idle");
    };
    // The system menu's 选择角色 (at 40, 148 in the menu), the reminder's 继续离开 (at 120, 594 in it): the
    // count-down runs out and the selection comes back, whole, with the character that left selected; the
    // chat views are empty.
    std::size_t returns = 0;
    const auto backToTheSelection = [&](const std::string& character, int slot) {
        const std::string step = character + "-back-" + std::to_string(++returns);
        Press("Escape");
        ASSERT_EQ(Expect("expect top DlgSystem 512 395"), "") << Failed(step + "-menu");
        Click(512, 395);
        ASSERT_EQ(Expect("expect shown DlgQuit_Common"), "") << "选择角色 did not ask\n" << Failed(step + "-reminder");
        EXPECT_EQ(Expect("expect top DlgQuit_Common 452 645"), "");
        Click(452, 645);
        ASSERT_TRUE(Logged("Sample server: the player returns to the character selection", returns))
            << Failed(step + "-return");
        ASSERT_EQ(Expect("expect shown DlgChar_Sel"), "") << Failed(step + "-selection");
        EXPECT_EQ(Expect("expect hidden DlgTickMessageBox"), "");
        EXPECT_EQ(Expect("expect text DlgChar_Sel.DlgChar_Sel_LblName" + std::to_string(slot) + " " + character), "");
        EXPECT_EQ(Expect("expect checked DlgChar_Sel.DlgChar_Sel_RadChar" + std::to_string(slot)), "")
            << character << " is not selected\n"
            << Failed(step + "-selected");
        for (const char* control :
             {"DlgChar_Sel", "DlgChar_Sel.DlgChar_Sel_BtnDeleteChar", "DlgChar_Rotate.DlgChar_Rotate_EnterWorld",
              "DlgChar_SelExit.DlgChar_SelExit_Server"})
            EXPECT_EQ(Expect(std::string("expect enabled ") + control), "") << Failed(step + "-disabled");
        EXPECT_EQ(Expect("expect text DlgChat_Top.5000 \"\""), "") << "a line of " << character << " stayed\n"
                                                                   << Failed(step + "-chat");
        EXPECT_EQ(Expect("expect text DlgChat_Bottom.5000 \"\""), "") << Failed(step + "-chat-bottom");
        EXPECT_EQ(Expect("expect text DlgSystem_Prompt.#2 \"\""), "") << Failed(step + "-prompts");
    };

    logIn("player01", "secret");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Logged("Sample server: account player01 logged in"));
    enter("青云客");
    if (HasFatalFailure()) return;
    // A line of chat: Enter opens the input on the nearby channel (the login's record tells the character's
    // level, 42: above 40 the newbie channel is not for it), and Enter sends the line there at once, with
    // nothing said in the system prompts. It comes back.
    Press("Return");
    EXPECT_EQ(Expect("expect shown DlgChat_Input"), "");
    EXPECT_EQ(Expect("expect text DlgChat_Input.DlgChat_Input_BtnChannel 附近"), "") << Failed("chat-channel");
    Type("hello world 123");
    Press("Return");
    EXPECT_EQ(Expect("expect sent 301 u32:0x2"), "") << "the first line did not go out on the nearby channel\n"
                                                     << Failed("chat-sent");
    EXPECT_EQ(Expect("expect contains DlgChat_Top \"hello world 123\""), "") << Failed("chat");
    EXPECT_EQ(Expect("expect text DlgSystem_Prompt.#2 " + friendship), "") << Failed("chat-prompts");
    EXPECT_EQ(Expect("expect shown DlgChat_Input.DlgChat_ChannelShortCut"), "") << "the input stayed open";
    backToTheSelection("青云客", 0);
    if (HasFatalFailure()) return;
    // Another character: a click on its slot selects it (its record comes back), 进入游戏 enters.
    Click(878, 266);
    EXPECT_EQ(Expect("expect checked DlgChar_Sel.DlgChar_Sel_RadChar1"), "") << Failed("second-character");
    enter("白石生");
    if (HasFatalFailure()) return;
    backToTheSelection("白石生", 1);
    if (HasFatalFailure()) return;
    // 返回服务器列表 (HUD/DlgChar_SelExit.xml: at 10, 24 in the exit menu at 864, 664): the server list again,
    // alone as at start-up: the lines, the characters and the exit menu of the account left are gone from
    // the screen beside it (dark as in the login scenario's serverlist.png).
    Click(939, 702);
    ASSERT_EQ(Expect("expect shown DlgServerList"), "") << Failed("server-list");
    for (const char* dialog : {"DlgChar_Sel", "DlgChar_IntroAndThread", "DlgChar_Rotate", "DlgChar_SelExit"})
        EXPECT_EQ(Expect(std::string("expect hidden ") + dialog), "") << dialog << " stayed behind the server list";
    const Picture startUp =
        LoadPng(std::string(ZOR_SOURCE_DIR) + "/tests/visual/reference/login/serverlist.png");
    Picture shown;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shown = display_->Screenshot(window);
            return SameInBox(shown, startUp, {0, 100, 190, 560}) && SameInBox(shown, startUp, {834, 100, 190, 560});
        },
        30s))
        << Failed("server-list-alone");

    logIn("guest", "guest123");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Logged("Sample server: account guest logged in"));
    EXPECT_EQ(Expect("expect contains DlgChar_Sel 云游客"), "");
    enter("云游客");
    if (HasFatalFailure()) return;
    backToTheSelection("云游客", 0);
    if (HasFatalFailure()) return;
    enter("云游客");
    if (HasFatalFailure()) return;

    // Quitting through the system menu's 退出游戏: the reminder's 继续离开, and the count-down ends the run.
    Press("Escape");
    ASSERT_EQ(Expect("expect top DlgSystem 512 417"), "") << Failed("quit-menu");
    Click(512, 417);
    ASSERT_EQ(Expect("expect shown DlgQuit_Common"), "") << Failed("quit-reminder");
    Click(452, 645);
    EXPECT_TRUE(host_.Wait(120s)) << Log();
    EXPECT_EQ(host_.ExitCode(), 0) << ReadFile(out_ + "/host.out");
    EXPECT_TRUE(Logged("Sample server: the player left the game")) << Log();
}

// Escape the way a person finds it: with the system menu open, a click on the world or on the mini map's 奖
// leaves the menu up and Escape still closes it; a mail opened by its title reads 已读 when the box opens
// again, and after a second mail opened from the box Escape closes the viewer alone; a wrong password's
// box, closed with its 确定, leaves the password field with the keys; and after a second login in the run
// (player01 leaves for the character selection and the server list, the guest logs in) the first Escape
// in the world does what it says. On the way, the currency exchange's money field takes digits only.
TEST_F(WindowTest, EscapeAfterClicksElsewhereAWrongPasswordASecondLoginTwoMailsAndAMoneyField) {
    if (!StartDisplay()) GTEST_SKIP() << "no virtual X server here (Xvfb, xdotool)";
    const unsigned long window = StartWindowedHost({});
    ASSERT_NE(window, 0u) << Log() << ReadFile(out_ + "/host.out");
    const std::string id = std::to_string(window), xdo = out_ + "/xdotool.out";

    // The server list's first server, OK and the warning's OK; a wrong password first: the box's 确定 (the
    // box stands in the middle of the screen) gives the keys back to the password field, where the right
    // one is typed.
    ASSERT_EQ(Expect("expect contains DlgServerList.DlgServerList_lstvList 青云初开"), "") << Log();
    Click(300, 251);
    Click(752, 538);
    Click(467, 410);
    ASSERT_EQ(Expect("expect shown DlgLogin"), "") << Failed("login");
    Type("player01");
    Press("Tab");
    Type("wrongpw");
    Press("Return");
    ASSERT_TRUE(Logged("Sample server: login of account \"player01\" refused: wrong account or password"))
        << Failed("wrong-password");
    ASSERT_EQ(Expect("expect contains DlgMessageBox 账号或密码错误"), "") << Failed("wrong-password-box");
    ASSERT_EQ(Expect("expect top DlgMessageBox 512 423"), "") << Failed("wrong-password-ok");
    Click(512, 423);
    ASSERT_EQ(Expect("expect hidden DlgMessageBox"), "") << Failed("wrong-password-closed");
    Type("secret");
    EXPECT_EQ(Expect("expect enabled DlgLogin.DlgLogin_Login"), "") << "the password field took no keys\n"
                                                                   << Failed("password-focus");
    Press("Return");
    ASSERT_TRUE(Logged("Sample server: account player01 logged in")) << Failed("player01");
    ASSERT_EQ(Expect("expect contains DlgChar_Sel 青云客"), "") << Failed("player01-characters");
    Click(512, 731);
    ASSERT_TRUE(Logged("Sample server: character 青云客 enters the world")) << Failed("player01-world");
    ASSERT_EQ(Expect("expect shown DlgOperationPlacard"), "") << Failed("placard");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgOperationPlacard"), "") << Failed("placard-escape");

    // The first mail, unread, opened by its title (the mail box from the mini map's 信): when the box opens
    // again it reads 已读. A second mail opened from the box while the viewer stands takes the viewer to the
    // front with the keys: Escape closes the viewer alone, as after the first (the click on the box's row
    // left the keys with the box, and one Escape closed the viewer, the box and the bag), and a second one
    // the box and the bag.
    Click(798, 61);
    ASSERT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblTitle_00 帮派集合通知"), "") << Failed("mailbox");
    EXPECT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblCaption_00 未读"), "");
    Click(150, 185);
    ASSERT_EQ(Expect("expect shown DlgMail_Open"), "") << Failed("mail");
    EXPECT_TRUE(Logged("Sample server: mail p01 opened"));
    Click(150, 221);
    EXPECT_TRUE(Logged("Sample server: mail p02 opened")) << Failed("second-mail");
    EXPECT_EQ(Expect("expect contains DlgMail_Open 青锋剑一把，请付款后领取。"), "") << Failed("second-mail-text");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgMail_Open"), "") << Failed("viewer-closed");
    EXPECT_EQ(Expect("expect shown DlgMail"), "") << "one Escape closed the viewer and the mail box\n"
                                                  << Failed("second-mail-escape");
    EXPECT_EQ(Expect("expect shown DlgPackage"), "");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgMail"), "") << Failed("mail-closed");
    EXPECT_EQ(Expect("expect hidden DlgPackage"), "");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");
    Click(798, 61);
    ASSERT_EQ(Expect("expect shown DlgMail"), "") << Failed("mailbox-again");
    EXPECT_EQ(Expect("expect text DlgMail.DlgMail_Inbox_LblCaption_00 已读"), "") << Failed("mail-read");
    // The bag, which the box opens beside it, has the keys: Escape closes it, then the box.
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgPackage"), "");
    Press("Escape");
    ASSERT_EQ(Expect("expect hidden DlgMail"), "") << Failed("mailbox-closed");

    // The bag's 兑换 (at 78, 54 in its bottom panel) opens the currency exchange (in the middle of the
    // screen), whose 锭 field (at 48, 74 in it) takes digits only: "1o2" typed there reads 12 (the letter,
    // also the sociality window's hot key, went in beside the digit), and no hot key runs.
    Press("b");
    ASSERT_EQ(Expect("expect shown DlgPackage"), "") << Failed("exchange-bag");
    ASSERT_EQ(Expect("expect top DlgPackage 504 522"), "") << Failed("exchange-button");
    Click(504, 522);
    ASSERT_EQ(Expect("expect shown DlgCurrencyExchange"), "") << Failed("exchange");
    ASSERT_EQ(Expect("expect top DlgCurrencyExchange 350 298"), "") << Failed("exchange-field");
    Click(350, 298);
    Type("1o2");
    EXPECT_EQ(Expect("expect text DlgCurrencyExchange.DlgCurrencyExchange_edtGDing 12"), "")
        << "the money field took a letter\n"
        << Failed("exchange-letter");
    EXPECT_EQ(Expect("expect hidden DlgSocial"), "") << "the letter ran as a hot key";
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgCurrencyExchange"), "") << Failed("exchange-escape");
    EXPECT_EQ(Expect("expect shown DlgPackage"), "");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgPackage"), "") << Failed("exchange-bag-escape");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "");

    // The system menu, then a click on the world (an empty place left of the menu), then on the mini map's
    // 奖 (at 216, 150 in the map's corner, a button that opens nothing): the menu stays, and one Escape
    // closes it.
    for (const auto& [x, y, where] : {std::tuple{200, 300, "world"}, std::tuple{1010, 159, "prize"}}) {
        Press("Escape");
        ASSERT_EQ(Expect("expect shown DlgSystem"), "") << where << "\n" << Failed(std::string("menu-") + where);
        Click(x, y);
        EXPECT_EQ(Expect("expect shown DlgSystem"), "") << "a click on the " << where << " closed the menu";
        Press("Escape");
        EXPECT_EQ(Expect("expect hidden DlgSystem"), "") << "Escape after a click on the " << where << "\n"
                                                         << Failed(std::string("menu-escape-") + where);
    }

    // Back to the character selection (选择角色, at 40, 148 in the menu), the reminder's continue button,
    // the count-down; there, back to the server list (返回服务器列表 at the screen's lower right), the first
    // server again.
    Press("Escape");
    ASSERT_EQ(Expect("expect top DlgSystem 512 381"), "") << Failed("menu-choose");
    Click(512, 381);
    ASSERT_EQ(Expect("expect shown DlgQuit_Common"), "") << Failed("reminder");
    ASSERT_EQ(Expect("expect top DlgQuit_Common 452 645"), "") << Failed("reminder-continue");
    Click(452, 645);
    ASSERT_TRUE(Logged("Sample server: logout in 5 second(s)")) << Failed("return");
    ASSERT_EQ(Expect("expect shown DlgChar_Sel"), "") << Failed("selection");
    ASSERT_EQ(Expect("expect top DlgChar_SelExit 939 702"), "") << Failed("selection-exit");
    Click(939, 702);
    ASSERT_EQ(Expect("expect shown DlgServerList"), "") << Failed("server-list-again");
    Click(300, 251);
    Click(752, 538);
    Click(467, 410);
    ASSERT_EQ(Expect("expect shown DlgLogin"), "") << Failed("login-again");

    // The guest logs in and enters with its character: the first Escape closes the placard, the next shows
    // the menu and the one after closes it.
    Type("guest");
    Press("Tab");
    Type("guest123");
    Press("Return");
    ASSERT_TRUE(Logged("Sample server: account guest logged in")) << Failed("guest");
    ASSERT_EQ(Expect("expect contains DlgChar_Sel 云游客"), "") << Failed("guest-characters");
    Click(512, 731);
    ASSERT_TRUE(Logged("Sample server: character 云游客 enters the world")) << Failed("guest-world");
    ASSERT_EQ(Expect("expect shown DlgShortcutBar"), "") << Failed("guest-in-world");
    display_->Xdotool({"mousemove", "--window", id, "1010", "300"}, xdo);
    // (The placard opens on the first campaign notice after a login once the session before it has ended;
    // the first Escape then closes it.)
    Press("Escape");
    if (Expect("expect shown DlgSystem") != "") {
        EXPECT_EQ(Expect("expect hidden DlgOperationPlacard"), "") << Failed("second-placard");
        Press("Escape");
    }
    EXPECT_EQ(Expect("expect shown DlgSystem"), "") << "the first Escape after the second login\n"
                                                    << Failed("second-escape");
    Press("Escape");
    EXPECT_EQ(Expect("expect hidden DlgSystem"), "") << Failed("second-escape-close");

    // Closing the window asks (the quit reminder); its continue button ends the run after the count-down.
    host_.Signal(SIGTERM);
    ASSERT_EQ(Expect("expect top DlgQuit_Common 452 645"), "") << Failed("quit");
    Click(452, 645);
    EXPECT_TRUE(host_.Wait(120s)) << Log();
    EXPECT_EQ(host_.ExitCode(), 0) << ReadFile(out_ + "/host.out");
}

} // namespace

} // namespace windowtest
