/*
 * Runs an engine host in process with a fake client shell and checks what the shell sees frame by
 * frame. Looped-back messages wait for a later pass before they reach onMessage, while messages to
 * the server are recorded and can set off a scenario's reply. A scenario is parsed from text,
 * attached to the engine and then played by RunFrame, in that order. The last two tests need no
 * engine: they check the scenario parser's errors and the console's line syntax.
 */
#include <gtest/gtest.h>

#include <thread>

#include "FakeShell.h"
#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/HostInterfaces.h"
#include "host/Scenario.h"

namespace hosttest {

FakeShell* FakeShell::current = nullptr;

namespace {

// Gives each test a started engine with its shell attached. The shell is declared before the
// engine, so it is destroyed after it.
struct HostFixture : ::testing::Test {
    FakeShell shell;
    std::unique_ptr<host::EngineHost> engine;

    void SetUp() override {
        host::HostOptions options;
        options.fixedClock = true;
        options.echo = false;
        options.width = 16;
        options.height = 8;
        engine = std::make_unique<host::EngineHost>(options);
        // Set before AttachInProcess, which is given the Attach function but no pointer to this
        // shell.
        FakeShell::current = &shell;
        ASSERT_TRUE(engine->AttachInProcess(&FakeShell::Attach));
        ASSERT_EQ(engine->Start(), engine::LT_OK);
    }
    void TearDown() override {
        // Shut down while the shell is still registered, then remove its entry, because the shell
        // dies with the fixture.
        engine->Shutdown();
        engine->Master().RemoveImplementation(&shell, "IClientShell.Default");
    }

    // The cast is unchecked, so the name and the interface type must stay a pair.
    engine::ILTServer& Server() { return *static_cast<engine::ILTServer*>(engine->Master().Find("ILTServer.Default")); }
    engine::ILTClient& Client() { return *static_cast<engine::ILTClient*>(engine->Master().Find("ILTClient.Default")); }

    // Loops back a class-7 message with this game id.
    void LoopBack(std::uint32_t id) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        engine::MessageReader* r = w->ToReader();
        // Both references are dropped right after this call, before any frame delivers the
        // message, so delivery must not depend on them.
        Server().LoopMessageToClient(r, 0, 1);
        r->Release();
        w->Release();
    }
};

TEST_F(HostFixture, LoopBacksArriveAtTheNextPassFromWorkersAndHandlers) {
    // Joined before the first check, so the message is already queued and the empty list shows
    // that queuing calls no handler.
    std::thread worker([this] { LoopBack(100); });
    worker.join();
    EXPECT_TRUE(shell.received.empty()); // never inside the call

    // A handler that loops another message back: delivered one pass later, not in this one.
    shell.onMessage = [this](std::uint32_t id, engine::MessageReader*) {
        // Answers just 100; answering 101 as well would queue another message at each pass.
        if (id == 100) LoopBack(101);
    };
    engine->RunFrame();
    EXPECT_EQ(shell.received, (std::vector<std::uint32_t>{100}));
    engine->RunFrame();
    EXPECT_EQ(shell.received, (std::vector<std::uint32_t>{100, 101}));
}

TEST_F(HostFixture, NestedQuitQueryRunsAWholeFrameThatDeliversMessages) {
    int depthSeen = 0;
    shell.onFrame = [&] {
        if (engine->FrameDepth() > depthSeen) depthSeen = engine->FrameDepth();
    };
    shell.onMessage = [this](std::uint32_t id, engine::MessageReader*) {
        // Message 2 comes back through this same handler, and the id check keeps it from nesting
        // further.
        if (id == 1) {
            // A modal loop inside a handler: one turn runs a nested frame.
            LoopBack(2);
            // The query itself runs the nested frame, so message 2 has been delivered by the time
            // it returns, with message 1 still being handled. That is the depth of 2 checked
            // below.
            EXPECT_FALSE(Client().IsQuitRequested());
            EXPECT_EQ(shell.received.back(), 2u);
        }
    };
    LoopBack(1);
    engine->RunFrame();
    EXPECT_EQ(shell.received, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(depthSeen, 2);
    Client().StopEngine();
    EXPECT_TRUE(Client().IsQuitRequested());
}

TEST_F(HostFixture, ClientMessagesAreRecordedWithClassIdAndFlags) {
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(6, 32);
    w->PutBits(378, 32);
    w->PutBits(42, 32);
    engine::MessageReader* r = w->ToReader();
    EXPECT_EQ(Client().SendMessageToServer(r, 1), engine::LT_OK);
    // A null message is refused and not recorded, hence the single entry below.
    EXPECT_EQ(Client().SendMessageToServer(nullptr, 0), engine::LT_INVALIDPARAMS);
    r->Release();
    w->Release();
    ASSERT_EQ(engine->Sent().size(), 1u);
    const host::SentMessage& sent = engine->Sent()[0];
    EXPECT_EQ(sent.engineClass, 6u);
    EXPECT_EQ(sent.gameId, 378u);
    EXPECT_EQ(sent.flags, 1u);
    // Class and id stay at the front of the recorded bytes, each 32-bit field low byte first: 378
    // is 0x17A, so 7A 01 00 00.
    EXPECT_EQ(sent.bytes, (std::vector<std::uint8_t>{6, 0, 0, 0, 0x7A, 1, 0, 0, 42, 0, 0, 0}));
}

TEST_F(HostFixture, ScenarioRepliesToASentIdAndDrivesInputAndConsole) {
    host::Scenario scenario;
    // The first RunFrame plays the "at 1" lines; the "on 378" line waits until the client sends
    // that id. The semicolon splits the console line into two commands, and the quotes keep the
    // space in the world name.
    ASSERT_TRUE(
        scenario.Parse("# comment\n"
                       "frames 4\n"
                       "at 1 console \"runworld\" \"worlds/a b\"; FarZ 20000\n"
                       "at 1 key press 27\n"
                       "on 378 game 379 u32:5 str:hello f32:1.5 estr:text\n"))
        << (scenario.Errors().empty() ? "" : scenario.Errors()[0]);
    EXPECT_EQ(scenario.Frames(), 4u);
    scenario.Attach(*engine);
    std::uint32_t value = 0;
    std::string text, estr;
    shell.onMessage = [&](std::uint32_t id, engine::MessageReader* m) {
        if (id != 379) return;
        // The reader arrives placed behind class and id, so the script's fields start here and
        // must be taken in their written order.
        value = m->TakeBits(32);
        text = m->TakeString();
        // Steps over the 32 bits of f32:1.5; without it the string's length would be read out of
        // the float.
        m->TakeBits(32);
        const engine::HSTRING h = m->TakeEngineString();
        estr = Client().EngineStringText(h);
        Client().ReleaseEngineString(h);
    };
    engine->RunFrame();
    EXPECT_STREQ(Client().ConsoleVariableText(Client().FindConsoleVariable("runworld")), "worlds/a b");
    // Set as FarZ and found as farz: variable names ignore case.
    EXPECT_FLOAT_EQ(Client().ConsoleVariableFloat(Client().FindConsoleVariable("farz")), 20000.0f);
    EXPECT_NE(std::find(shell.calls.begin(), shell.calls.end(), "KeyDown 27"), shell.calls.end());

    // The client asks; the reply comes at the next pass.
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(6, 32);
    w->PutBits(378, 32);
    engine::MessageReader* r = w->ToReader();
    Client().SendMessageToServer(r, 0);
    r->Release();
    w->Release();
    // Sending alone does not deliver the reply; that takes the next frame.
    EXPECT_EQ(value, 0u);
    engine->RunFrame();
    EXPECT_EQ(value, 5u);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(estr, "text");
}

TEST_F(HostFixture, ScenarioKeysTakeCodesOrNames) {
    // Plain digits are a code as they stand, so "8" is code 8, while "VK_5" is the digit key '5',
    // code 53. Names ignore case: "z" gives 'Z', code 90.
    const struct {
        const char* key;
        std::uint32_t code;
    } cases[] = {
        {"27", 27},     {"0x70", 0x70}, {"8", 8}, // numbers are the codes themselves
        {"Escape", 27}, {"escape", 27}, {"F1", 0x70},  {"A", 'A'},     {"z", 'Z'},
        {"Enter", 13},  {"Space", 32},  {"VK_5", '5'}, {"Left", 0x25},
    };
    std::string text = "frames 1\n";
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        text += std::string("at 1 key down ") + c.key + "\n";
        expected.push_back("KeyDown " + std::to_string(c.code));
    }
    host::Scenario scenario;
    ASSERT_TRUE(scenario.Parse(text)) << (scenario.Errors().empty() ? "" : scenario.Errors()[0]);
    scenario.Attach(*engine);
    shell.calls.clear();
    engine->RunFrame();
    // The scenario is destroyed when the test returns, before TearDown shuts the engine down, so
    // the hooks are emptied here.
    engine->SetFrameHook({});
    engine->SetSentObserver({});
    std::vector<std::string> keys;
    for (const std::string& call : shell.calls)
        if (call.rfind("KeyDown ", 0) == 0) keys.push_back(call);
    EXPECT_EQ(keys, expected);
}

TEST_F(HostFixture, ScenarioPlacesTheLocalPlayerAndHoldsCommands) {
    host::Scenario scenario;
    // Each RunFrame below plays one frame: the first makes the player and holds command 2, the
    // second moves the player, the third releases the command.
    ASSERT_TRUE(
        scenario.Parse("frames 4\n"
                       "at 1 player 10 20 30\n"
                       "at 1 hold 2\n"
                       "at 2 player -5 0 7.5\n"
                       "at 3 release 2\n"))
        << (scenario.Errors().empty() ? "" : scenario.Errors()[0]);
    scenario.Attach(*engine);
    engine->RunFrame();
    const engine::HOBJECT player = Client().GetLocalPlayerObject();
    ASSERT_NE(player, engine::kNullObject);
    engine::LTVector at;
    Client().QueryObjectPosition(player, &at);
    EXPECT_FLOAT_EQ(at.z, 30.0f);
    // A player made from a position comes with this one socket; the assert guards the read of
    // sockets[0].
    ASSERT_EQ(engine->Object(player)->sockets.size(), 1u);
    EXPECT_EQ(engine->Object(player)->sockets[0].first, "controlcamera");
    EXPECT_TRUE(Client().IsCommandActive(2));
    engine->Command(7, {}); // a command started meanwhile leaves the held one active
    EXPECT_TRUE(Client().IsCommandActive(2));
    EXPECT_FALSE(Client().IsCommandActive(7));

    engine->RunFrame(); // moved, not made again
    EXPECT_EQ(Client().GetLocalPlayerObject(), player);
    Client().QueryObjectPosition(player, &at);
    EXPECT_FLOAT_EQ(at.x, -5.0f);
    EXPECT_FLOAT_EQ(at.z, 7.5f);
    EXPECT_TRUE(Client().IsCommandActive(2));
    engine->RunFrame();
    EXPECT_FALSE(Client().IsCommandActive(2));
    engine->SetFrameHook({});
    engine->SetSentObserver({});
}

TEST_F(HostFixture, ScenarioWorldLoadObjectsAndRenderStatus) {
    host::Scenario scenario;
    // The lines of frame 1 take effect in script order, so a later one can replace or use an
    // earlier one: hero goes from 1 2 3 to 7 8 9, and "player hero" picks an object already made.
    ASSERT_TRUE(
        scenario.Parse("frames 2\n"
                       "at 1 world progress 62.5\n"
                       "at 1 world enter\n"
                       "at 1 world exit\n"
                       "at 1 render status 95\n"
                       "at 1 object hero at 1 2 3\n"
                       "at 1 object hero box 4 5 6\n"
                       "at 1 object hero socket Head 0 1.5 0\n"
                       "at 1 object hero socket Head 0 2 0\n"
                       "at 1 object hero flags 0 1\n"
                       "at 1 object hero flags 2 0x200\n"
                       "at 1 object hero color 1 0.5 0 1\n"
                       "at 1 object wall at 0 0 9\n"
                       "at 1 object hero at 7 8 9\n"
                       "at 1 player hero\n"
                       "at 1 game 764 obj:hero obj:wall obj:nobody obj:3\n"))
        << (scenario.Errors().empty() ? "" : scenario.Errors()[0]);
    scenario.Attach(*engine);
    std::vector<std::uint32_t> objects;
    shell.onMessage = [&](std::uint32_t id, engine::MessageReader* m) {
        if (id == 764)
            for (int i = 0; i < 4; ++i) objects.push_back(m->TakeObject());
    };
    shell.calls.clear();
    engine->RunFrame();
    // std::to_string gives a float six decimals, so the first call reads "Progress 62.500000". The
    // list was cleared above, so these three calls come first.
    EXPECT_EQ(std::vector<std::string>(shell.calls.begin(), shell.calls.begin() + 3),
              (std::vector<std::string>{"Progress " + std::to_string(62.5f), "EnterWorld", "ExitWorld"}));
    EXPECT_EQ(Client().GetRenderStatus(), 95u);

    const engine::HOBJECT hero = engine->NamedObject("hero"), wall = engine->NamedObject("wall");
    ASSERT_NE(hero, engine::kNullObject);
    EXPECT_NE(wall, hero);
    EXPECT_EQ(engine->localPlayer, hero);
    const host::HostObject& o = *engine->Object(hero);
    EXPECT_FLOAT_EQ(o.position.z, 9.0f); // a second "at" moves the object
    EXPECT_FLOAT_EQ(o.extent.y, 5.0f);
    ASSERT_EQ(o.sockets.size(), 1u); // a socket named again moves
    EXPECT_EQ(o.sockets[0].first, "Head");
    EXPECT_FLOAT_EQ(o.sockets[0].second.y, 2.0f);
    // A flags line gives the index and then the value, so "flags 2 0x200" sets flags[2].
    EXPECT_EQ(o.flags[0], 1u);
    EXPECT_EQ(o.flags[2], 0x200u);
    EXPECT_TRUE(o.marker);
    EXPECT_FLOAT_EQ(o.color[1], 0.5f);
    engine->RunFrame();
    // A name that was not made goes out as 0 and a plain number as itself, so obj:nobody gives 0
    // and obj:3 gives 3.
    EXPECT_EQ(objects, (std::vector<std::uint32_t>{hero, wall, 0, 3}));
}

TEST(Scenario, BadLinesAreRefusedWithTheirNumbers) {
    // The second column is a fragment of the expected message. The first case looks for the line
    // number, the others for the kind of complaint. Some stand just outside what is accepted:
    // flags 4 is refused, while indexes 0 and 2 work in the test above.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"at x console a 1", "line 1"},
        {"at 1 game", "valid id"},
        {"at 1 game 5 u8:zz", "bad number"},
        {"at 1 game 5 q:1", "unknown field kind"},
        {"at 1 message 7 bits99:1", "bad bit width"},
        {"at 1 mouse down middle 1 2", "mouse needs"},
        {"at 1 key press NoSuchKey", "key needs"},
        {"at 1 key press", "key needs"},
        {"at 1 dance", "unknown action"},
        {"at 1 player 1 2", "player needs"},
        {"at 1 player 1 2 z", "player needs"},
        {"at 1 hold", "hold needs"},
        {"at 1 release x", "release needs"},
        {"on 5 console \"unclosed", "unreadable"},
        {"at 1 world progress x", "world needs"},
        {"at 1 world leave", "world needs"},
        {"at 1 world settings fog=1,2", "world settings takes"},
        {"at 1 world settings skyfog=1.5,2", "world settings takes"},
        {"at 1 world settings colour=1,2,3", "world settings takes"},
        {"at 1 world settings type=1 type", "world settings takes"},
        {"at 1 expect console FogR", "expect needs"},
        {"at 1 render status -1", "render needs"},
        {"at 1 object 9a at 1 2 3", "object needs"},
        {"at 1 object a at 1 2", "object needs"},
        {"at 1 object a spin 1 2 3", "object needs"},
        {"at 1 object a flags 4 1", "object needs"},
        {"at 1 object a flags 0 x", "object needs"},
        {"at 1 object a color 1 1 1", "object needs"},
        {"at 1 player", "player needs"},
    };
    for (const auto& c : cases) {
        // A new scenario for each text, so that the first error belongs to this case.
        host::Scenario s;
        EXPECT_FALSE(s.Parse(c.text)) << c.text;
        ASSERT_FALSE(s.Errors().empty()) << c.text;
        EXPECT_NE(s.Errors()[0].find(c.error), std::string::npos) << c.text << " -> " << s.Errors()[0];
    }
}

TEST(Console, LineSyntax) {
    host::HostConsole console;
    std::vector<std::string> seen;
    // The callback captures nothing and so reaches the list through a static pointer, set again on
    // each run because the list is local.
    static std::vector<std::string>* sink = nullptr;
    sink = &seen;
    console.RegisterCommand("Echo", [](int argc, char** argv) {
        std::string all;
        for (int i = 0; i < argc; ++i) all += std::string("[") + argv[i] + "]";
        sink->push_back(all);
    });
    // Two pieces set variables, the third calls Echo by its lower-case name, and the blank one
    // after the last semicolon does nothing. Quotes protect the semicolon in "b;c", so Echo gets
    // a, b;c and d, without its own name.
    console.Execute("FarZ 20000; \"DefaultFont\" \"Sim sun.ttc\";echo a \"b;c\"  d ; ");
    console.Execute("lonely");
    EXPECT_EQ(console.Float(console.Find("farz")), 20000.0f);
    EXPECT_STREQ(console.Text(console.Find("DefaultFont")), "Sim sun.ttc");
    // A single word that is no command creates no variable, so Find gives 0.
    EXPECT_EQ(console.Find("lonely"), 0u);
    EXPECT_EQ(seen, (std::vector<std::string>{"[a][b;c][d]"}));
    EXPECT_FALSE(console.Execute("x \"open"));
}

} // namespace
} // namespace hosttest
