/*
 * Feeds hand-made SDL events through the window and checks what comes out at each stage. Deliver
 * queues the events and runs one frame; each resulting window message passes RecordingProc, which
 * notes it in g_messages and may forward it to the engine's own procedure, whose calls into the
 * shell then show up in shell.calls. The message list, the forwarding switch and the saved
 * procedure are globals shared by all tests here, so SetUp resets them. The last test goes the
 * other way and compares the window's pixels with the framebuffer. The key map test needs no
 * window and calls the mapping directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <tuple>

#include "FakeShell.h"
#include "host/EngineHost.h"
#include "engine/ILTClient.h"
#include "host/HostWindow.h"
#include "host/KeyCommandTable.h"
#include "host/SdlKeyMap.h"
#include "host/SdlWindow.h"
#include "platform/VirtualKeys.h"

namespace hosttest {

namespace {

using Message = std::tuple<std::uint32_t, std::uintptr_t, std::intptr_t>;

std::vector<Message> g_messages;
// When false, RecordingProc answers 1 itself and the engine's procedure never sees the message.
bool g_passOn = true;
engine::WindowProc g_engineProc = nullptr;

// Stands in for the module's window procedure: records, then passes on to the engine's (or not).
std::intptr_t RecordingProc(engine::IEngineWindow* window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    // Recorded before the engine handles it, so a message sent from inside that handling lands
    // after the one that caused it.
    g_messages.emplace_back(message, wParam, lParam);
    return g_passOn ? g_engineProc(window, message, wParam, lParam) : 1;
}

// The window on SDL's display-less video driver, in front of a host running the fake shell.
struct SdlWindowFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the shell outlives the host that calls it, and
    // the host outlives the window built on it.
    FakeShell shell;
    std::unique_ptr<host::EngineHost> engine;
    std::unique_ptr<host::SdlWindow> window;

    void SetUp() override {
        // SDL reads this hint when its video subsystem starts, so it has to be set before the
        // window is opened.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        host::HostOptions options;
        options.echo = false;
        options.width = 32;
        options.height = 16;
        engine = std::make_unique<host::EngineHost>(options);
        // Set before the attach and the start, so that it already names this test's shell when the
        // host first calls in.
        FakeShell::current = &shell;
        ASSERT_TRUE(engine->AttachInProcess(&FakeShell::Attach));
        window = std::make_unique<host::SdlWindow>(*engine);
        ASSERT_TRUE(window->Open()) << window->Error();
        // The host gets a raw pointer while the fixture keeps ownership, which is why TearDown
        // takes the display back before it destroys the window.
        engine->SetDisplay(window.get());
        ASSERT_EQ(engine->Start(), engine::LT_OK);
        // Cleared only after Start, so that nothing from starting up counts as a test's result.
        g_messages.clear();
        g_passOn = true;
        // Installing a procedure returns the one it replaces; RecordingProc needs that one to
        // forward to.
        g_engineProc = engine->Window().SetWindowProc(&RecordingProc);
        // Opening a window can queue SDL events of its own. They are thrown away so that the first
        // frame delivers only what the test pushed.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        shell.calls.clear();
    }
    // The order matters: the host shuts down while display and shell still exist, then lets go of
    // the display before the window dies, and last forgets the shell, which is a member of this
    // fixture and goes away with it.
    void TearDown() override {
        engine->Shutdown();
        engine->SetDisplay(nullptr);
        window.reset();
        engine->Master().RemoveImplementation(&shell, "IClientShell.Default");
    }

    // Queues the events and runs one frame, which hands them on.
    void Deliver(std::vector<SDL_Event> events) {
        // SDL copies the event and returns 1 once it is queued, 0 if a filter dropped it and a
        // negative number on error. A failed assertion leaves only Deliver, not the calling test.
        for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1);
        engine->RunFrame();
    }
};

// The clicks value is SDL's running count, 1 for a single press and 2 for the second press of a
// double click. Fields not set here stay zero.
SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(int notches, bool flipped, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

// The copy is cut to SDL's fixed text buffer and always terminated, so the text has to be short to
// arrive whole.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

std::intptr_t Point(int x, int y) {
    return engine::MakePointParam(x, y);
}

// Puts the signed delta in the upper half of a 32-bit value with the lower half zero. Going
// through 16 unsigned bits keeps a negative sign from spreading further up: -240 becomes 0xFF10
// and then 0xFF100000, while 120 gives 0x00780000.
std::uintptr_t WheelParam(int delta) {
    return std::uintptr_t(std::uint32_t(std::uint16_t(std::int16_t(delta))) << 16);
}

TEST(SdlKeyMap, KeysBecomeTheEnginesVirtualKeys) {
    using namespace platform;
    // Several SDL keys may share one code: both Enter keys give VK_RETURN, and a left or right
    // modifier gives the plain one. Space has character 0 because SDL reports it as text input;
    // typing it on the key down as well would double it.
    const struct {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        std::uint32_t vk;
        std::uint32_t character; // typed by the key down itself
    } rows[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A', 0},
        {SDLK_z, SDL_SCANCODE_Z, 'Z', 0},
        {SDLK_0, SDL_SCANCODE_0, '0', 0},
        {SDLK_9, SDL_SCANCODE_9, '9', 0},
        {SDLK_F1, SDL_SCANCODE_F1, VK_F1, 0},
        {SDLK_F10, SDL_SCANCODE_F10, 121, 0},
        {SDLK_F24, SDL_SCANCODE_F24, VK_F24, 0},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, VK_NUMPAD0, 0},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, VK_NUMPAD9, 0},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN, 13},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN, 13},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB, 9},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE, 27},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE, 0},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT, 0},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VK_CONTROL, 0},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU, 0},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VK_PRIOR, 0},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, VK_DELETE, 0},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT, 0},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 189, 0},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, 0},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, 0},
        // A layout without Latin letters: the key's place decides.
        {0x0444, SDL_SCANCODE_A, 'A', 0},
        {0x0431, SDL_SCANCODE_1, '1', 0},
        // No code of the engine's.
        {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, 0, 0},
    };
    for (const auto& row : rows) {
        SDL_Keysym key{};
        key.sym = row.sym;
        key.scancode = row.scancode;
        EXPECT_EQ(host::SdlKeyMap::VirtualKey(key), row.vk) << SDL_GetKeyName(row.sym);
        // Takes the expected code rather than the one just computed, so a wrong mapping does not
        // also fail this check.
        EXPECT_EQ(host::SdlKeyMap::ControlCharacter(row.vk), row.character) << SDL_GetKeyName(row.sym);
    }
}

TEST_F(SdlWindowFixture, MouseReachesTheWindowProcedureAsTheEngineSendsIt) {
    Deliver({
        [] {
            SDL_Event e{};
            e.type = SDL_MOUSEMOTION;
            e.motion.x = 10;
            e.motion.y = 12;
            return e;
        }(),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 12), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 10, 12),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 10, 12), // the second press of a double click
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 10, 12),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 10, 12), // a third is a press again
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 3, 4), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 3, 4),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 3, 4),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 5, 6), // no middle double click
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 2, 5, 6),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 5, 6), // no message
        Wheel(1, false, 7, 8), Wheel(-2, false, 7, 8), Wheel(1, true, 7, 8),
        Wheel(0, false, 7, 8), // sideways only: nothing
    });
    // The 16 events make 14 messages. A wheel event gives one message however many notches it
    // holds, 120 for each: -2 becomes a single -240. A flipped wheel has its sign turned, so 1
    // becomes -120.
    const std::vector<Message> expected = {
        {engine::kWmMouseMove, 0, Point(10, 12)},
        {engine::kWmLButtonDown, 0, Point(10, 12)},
        {engine::kWmLButtonUp, 0, Point(10, 12)},
        {engine::kWmLButtonDblClk, 0, Point(10, 12)},
        {engine::kWmLButtonUp, 0, Point(10, 12)},
        {engine::kWmLButtonDown, 0, Point(10, 12)},
        {engine::kWmRButtonDown, 0, Point(3, 4)},
        {engine::kWmRButtonUp, 0, Point(3, 4)},
        {engine::kWmRButtonDblClk, 0, Point(3, 4)},
        {engine::kWmMButtonDown, 0, Point(5, 6)},
        {engine::kWmMButtonUp, 0, Point(5, 6)},
        {engine::kWmMouseWheel, WheelParam(120), Point(7, 8)},
        {engine::kWmMouseWheel, WheelParam(-240), Point(7, 8)},
        {engine::kWmMouseWheel, WheelParam(-120), Point(7, 8)},
    };
    // Comparing the whole list checks the order too, and catches a stray message from the events
    // that should give none.
    EXPECT_EQ(g_messages, expected);
}

TEST_F(SdlWindowFixture, KeysAndTextTakeTheKeyCallbacksAndTheCharacterPath) {
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the \xAD escape.
    Deliver({
        Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A), Text("a"), Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A),
        Key(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
        Key(SDL_KEYUP, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
        Key(SDL_KEYDOWN, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY), // not an engine key: nothing
        Text("\xE4\xB8\xAD"
             "b"), // U+4E2D then 'b'
    });
    // The character 'a' comes from the text event, so its key down must not add one. Backspace has
    // no text event here, and its character 8 follows directly from the key down.
    const std::vector<Message> expected = {
        {engine::kWmKeyDown, 'A', 0}, {engine::kWmChar, 'a', 1},  {engine::kWmKeyUp, 'A', 0},
        {engine::kWmKeyDown, 8, 0},   {engine::kWmChar, 8, 1},    {engine::kWmKeyUp, 8, 0},
        {engine::kWmChar, 0xD6, 1},   {engine::kWmChar, 0xD0, 1}, // its double-byte form, lead byte first
        {engine::kWmChar, 'b', 1},
    };
    EXPECT_EQ(g_messages, expected);
    // Characters leave no entry in the shell's list, only key callbacks do. OnFrame comes last
    // because the events are handed on before the shell's frame.
    const std::vector<std::string> calls = {"KeyDown 65", "KeyUp 65", "KeyDown 8", "KeyUp 8", "OnFrame"};
    EXPECT_EQ(shell.calls, calls);
}

TEST_F(SdlWindowFixture, ClosingAsksTheWindowProcedureThenTheShellAndStopsOnlyWhenBothLetIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    int held = 0;
    // Counts how often the shell turned a quit down. It must stay at 0 while the module swallows
    // the close, since the shell is then not asked.
    engine->SetQuitHeldObserver([&] { ++held; });
    g_passOn = false; // the module keeps the close to itself
    Deliver({quit});
    EXPECT_EQ(g_messages, (std::vector<Message>{{engine::kWmClose, 0, 0}}));
    EXPECT_FALSE(engine->QuitRequested());

    // The close reaches the engine, which asks the shell first: held back to ask the player.
    g_passOn = true;
    shell.holdQuit = true;
    shell.calls.clear();
    Deliver({quit});
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"QuitQuery", "OnFrame"}));
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_EQ(held, 1);

    // Holding a quit back is not remembered: the next close asks again and goes through, without
    // another call to the observer.
    shell.holdQuit = false;
    Deliver({quit});
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(held, 1);
}

TEST_F(SdlWindowFixture, AKeyStartsItsBoundCommandWhichStaysActiveUntilTheKeyIsReleased) {
    host::KeyCommandTable keys;
    std::vector<std::string> refusals;
    // Each line binds a key name to a command number. Shift and Escape check that named keys work
    // as well as letters.
    ASSERT_TRUE(keys.Parse("B 110\nShift 45\nEscape 44\n", "keys", refusals));
    window->SetKeyCommands(std::move(keys));
    auto* client = static_cast<engine::ILTClient*>(engine->Master().Find("ILTClient.Default"));
    ASSERT_NE(client, nullptr);
    std::vector<std::string> active; // what was active when each command started
    // Runs inside the shell's command callback, so it shows which of the three commands count as
    // active at that very moment.
    shell.onCommand = [&](std::uint32_t command) {
        std::string line = std::to_string(command) + ":";
        for (std::uint32_t c : {44u, 45u, 110u})
            if (client->IsCommandActive(c)) line += " " + std::to_string(c);
        active.push_back(line);
    };
    // The same key down marked as SDL's auto-repeat, which is how a held key reports itself.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B);
    repeat.key.repeat = 1;
    Deliver({Key(SDL_KEYDOWN, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), Key(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B), repeat});
    // The key's messages come first, so that the shell can tell a key the HUD took; a held key's repeats
    // start nothing more.
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"KeyDown 16", "Command 45", "KeyDown 66", "Command 110",
                                                     "KeyDown 66", "OnFrame"}));
    // A command is already active when its own callback runs, hence "45: 45". Shift is still held
    // when B goes down, so 45 is listed beside 110.
    EXPECT_EQ(active, (std::vector<std::string>{"45: 45", "110: 45 110"}));
    EXPECT_TRUE(client->IsCommandActive(110));
    EXPECT_TRUE(client->IsCommandActive(45));

    shell.calls.clear();
    Deliver({Key(SDL_KEYUP, SDLK_b, SDL_SCANCODE_B), Key(SDL_KEYUP, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT),
             Key(SDL_KEYDOWN, SDLK_c, SDL_SCANCODE_C), // bound to nothing: key messages only
             Key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)});
    EXPECT_FALSE(client->IsCommandActive(110));
    EXPECT_FALSE(client->IsCommandActive(45));
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"KeyUp 66", "KeyUp 16", "KeyDown 67", "KeyDown 27",
                                                     "Command 44", "OnFrame"}));
    // Both earlier keys were released in the same batch, before Escape went down, so 44 finds
    // itself alone.
    EXPECT_EQ(active.back(), "44: 44");
    // Escape typed its character before its command started.
    EXPECT_EQ(g_messages.back(), (Message{engine::kWmChar, 27, 1}));
}

TEST_F(SdlWindowFixture, EachFrameShowsTheFramebufferWithItsColours) {
    // Three bands that together fill the 32 pixel width. Unequal channel values in the last one
    // would expose swapped colour channels.
    const struct {
        float x0, x1;
        std::uint8_t r, g, b;
    } quads[] = {{0, 10, 255, 0, 0}, {10, 20, 0, 255, 0}, {20, 32, 30, 60, 200}};
    // Drawing happens inside the shell's frame callback, so the picture is ready when the same
    // RunFrame shows it. With depth and blending off, the vertex colours land unchanged.
    shell.onFrame = [&] {
        host::SoftwareFramebuffer::States states;
        states.depth = false;
        states.blend = false;
        for (const auto& q : quads) {
            engine::PrimVertex v[4] = {};
            const float xs[4] = {q.x0, q.x1, q.x1, q.x0}, ys[4] = {0, 0, 16, 16};
            for (int i = 0; i < 4; ++i) {
                v[i].x = xs[i];
                v[i].y = ys[i];
                v[i].r = q.r;
                v[i].g = q.g;
                v[i].b = q.b;
            }
            // The corners run round the rectangle from the top left, so these two triangles share
            // the diagonal from v[0] to v[2] and cover it whole.
            engine->Framebuffer().DrawTriangle(v[0], v[1], v[2], nullptr, states);
            engine->Framebuffer().DrawTriangle(v[0], v[2], v[3], nullptr, states);
        }
    };
    engine->RunFrame();

    SDL_Window* shown = window->Shown();
    ASSERT_NE(shown, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(shown, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    SDL_Surface* screen = SDL_GetWindowSurface(shown);
    ASSERT_NE(screen, nullptr);
    for (const auto& q : quads) {
        // Samples at x 2, 12 and 22, halfway down, stay clear of band edges and diagonals, where
        // rounding could decide the colour.
        const int x = int(q.x0) + 2, y = 8;
        Uint32 pixel = 0;
        // Rows are pitch bytes apart, which may be more than width times pixel size. The pixel
        // size comes from the surface, as the format is SDL's choice.
        std::memcpy(&pixel, static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * screen->format->BytesPerPixel,
                    screen->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(pixel, screen->format, &r, &g, &b);
        const host::Rgba drawn = engine->Framebuffer().Pixel(x, y);
        // The first comparison checks the copy to the window, the second the drawing itself, so a
        // failure tells which of the two went wrong.
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(drawn.r, drawn.g, drawn.b)) << x;
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(q.r, q.g, q.b)) << x;
    }
}

} // namespace

} // namespace hosttest
