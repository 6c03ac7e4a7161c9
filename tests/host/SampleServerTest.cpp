#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/BitMessage.h"
#include "host/EngineHost.h"
#include "host/EngineStringTable.h"
#include "host/SampleServer.h"
#include "host/SampleServerData.h"
#include "host/Scenario.h"

namespace sampleservertest {

using host::SampleServer;
using host::SampleServerData;

// What the client sends: class 6, the id, the payload the callback writes.
host::SentMessage Sent(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill,
                       std::uint64_t frame = 10) {
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(6, 32);
    w->PutBits(id, 32);
    if (fill) fill(*w);
    engine::MessageReader* r = w->ToReader();
    w->Release();
    host::SentMessage sent;
    sent.bits = r->BitSize();
    sent.bytes = host::MessageBytes(*r);
    r->Release();
    sent.engineClass = 6;
    sent.gameId = id;
    sent.frame = frame;
    return sent;
}

void PutString(engine::MessageWriter& w, const std::string& text) {
    const engine::HSTRING h = host::EngineStringTable::Instance().Make(text);
    w.PutEngineString(h);
    host::EngineStringTable::Instance().Release(h);
}

host::SentMessage Connect(const std::string& account, const std::string& password, std::uint32_t type = 0) {
    return Sent(8, [&](engine::MessageWriter& w) {
        w.PutBits(type, 32);
        PutString(w, "127.0.0.1");
        PutString(w, "7000");
        PutString(w, account);
        PutString(w, password);
    });
}

host::SentMessage Create(const std::string& name, std::uint8_t profession = 2) {
    return Sent(124, [&](engine::MessageWriter& w) {
        unsigned char record[60] = {};
        record[21] = profession;
        std::memcpy(record + 24, name.data(), std::min<std::size_t>(name.size(), 35));
        w.PutData(record, 480);
        w.PutBits(3, 32);
    });
}

// The answers due by the frame, each as a scenario action line ("game 17 u32:0 u32:0"); each one also
// passes the scenario reader, so the host can write it.
std::vector<std::string> Due(SampleServer& server, std::uint64_t frame = 1000) {
    std::vector<std::string> lines;
    for (const auto& action : server.TakeDue(frame)) {
        std::string line = action.verb;
        for (const auto& word : action.words) line += " " + word;
        host::Scenario check;
        EXPECT_TRUE(check.Parse("at 1 " + line)) << line;
        lines.push_back(line);
    }
    return lines;
}

SampleServerData SampleData() {
    SampleServerData data;
    std::vector<std::string> refusals;
    EXPECT_TRUE(data.LoadFolder(std::string(ZOR_SOURCE_DIR) + "/sample/server", refusals));
    EXPECT_TRUE(refusals.empty()) << refusals.front();
    return data;
}

// The lines of the login scenario that start with this prefix, as actions ("on 8 game 17 ..." -> "game 17 ...").
std::vector<std::string> ScenarioLines(const std::string& prefix) {
    std::ifstream in(std::string(ZOR_SOURCE_DIR) + "/sample/client/scenarios/login.txt");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line.substr(prefix.size()));
    return lines;
}

// The scenario reader's reason for a line, without its "line 1: ".
std::string ScenarioError(const std::string& line) {
    host::Scenario scenario;
    EXPECT_FALSE(scenario.Parse(line));
    const std::string error = scenario.Errors().empty() ? "" : scenario.Errors().front();
    EXPECT_EQ(error.compare(0, 8, "line 1: "), 0) << error;
    return error.substr(std::min<std::size_t>(8, error.size()));
}

TEST(SampleServerData, TakesGoodStatementsAndRefusesEachBadLineWithItsReason) {
    const std::string text =
        "# accounts\n"
        "account player01 secret\r\n"
        "account player01 other\n"                      // 3
        "account 玩家 secret\n"                          // 4
        "account a\n"                                   // 5
        "line 1 1 1\n"
        "line 2 4 1\n"                                  // 7
        "line 1 2 0\n"                                  // 8
        "line 0 1 1\n"                                  // 9
        "current 1\n"
        "character player01 11 青云客 1 42 101\n"
        "character nobody 12 白石生 1 1 101\n"           // 12
        "character player01 11 落霞 1 1 101\n"           // 13
        "character player01 13 青云客 1 1 101\n"         // 14
        "character player01 14 落霞 1 1000 101\n"        // 15
        "character player01 15 \xC0\xAF 1 1 101\n"       // 16: an overlong form
        "character player01 16 \xE9\x9D 1 1 101\n"       // 17: cut short
        "attribute 38 3200\n"
        "attribute 38 1\n"                              // 19
        "attribute 1024 1\n"                            // 20
        "attribute 39 4294967296\n"                     // 21
        "object 山贼 7001 3 18 1300 2000 -80 0 1e3\n"
        "object 山贼 7001 3 18 2001 2000 0 0 0\n"       // 23
        "object 山贼 7001 3 18 1 2000 nan 0 0\n"        // 24
        "map 101\n"
        "teleport 1\n"                                  // 26
        "message 259 u32:2 u16:1 item:id=20201,count=5\n"
        "message 233\n"
        "message x u8:1\n"                              // 29
        "message 174 u32:x\n"                           // 30
        "message 174 q:1\n"                             // 31
        "mail p01 616 str:p01 str:见信如面 u8:0 u32:0 u8:0\n"
        "mail p01 616 str:p01 u8:0\n"                    // 33
        "mail p02\n"                                     // 34
        "mail \x01 616\n"                                // 35
        "answer 530 529 u32:1 i32:1 i32:3 u32:1\n"
        "answer 530\n"                                   // 37
        "player 900 0 1100\n"
        "player 1 2 3\n"                                 // 39
        "player 1 2\n"                                   // 40
        "salary u32:1 f32:1 i64:2\n"
        "salary u32:2\n"                                 // 42
        "salary\n"                                       // 43
        "salary u32:x\n";                                // 44
    SampleServerData data;
    std::vector<std::string> refusals;
    ASSERT_TRUE(data.Parse(text, "f.txt", refusals));
    const std::vector<std::string> expected = {
        "f.txt line 3: account player01 named twice",
        "f.txt line 4: an account name and password are 1 to 31 bytes of printable ASCII",
        "f.txt line 5: account needs NAME PASSWORD",
        "f.txt line 7: line needs ID (1 or more) STATE (0 to 3) OPEN (0 or 1)",
        "f.txt line 8: line 1 named twice",
        "f.txt line 9: line needs ID (1 or more) STATE (0 to 3) OPEN (0 or 1)",
        "f.txt line 12: character of an unknown account nobody",
        "f.txt line 13: character id 11 named twice",
        "f.txt line 14: character name 青云客 named twice",
        "f.txt line 15: character needs ACCOUNT ID (1 or more) NAME PROFESSION (0 to 255) LEVEL (1 to 999) MAP",
        "f.txt line 16: a character name is 1 to 35 bytes of UTF-8 without control characters",
        "f.txt line 17: a character name is 1 to 35 bytes of UTF-8 without control characters",
        "f.txt line 19: attribute 38 named twice",
        "f.txt line 20: attribute needs INDEX (0 to 1023) VALUE",
        "f.txt line 21: attribute needs INDEX (0 to 1023) VALUE",
        "f.txt line 23: an object's HP above its maximum",
        "f.txt line 24: object needs NAME TEMPLATE KIND (0 to 255) LEVEL (0 to 999) HP MAXHP X Y Z",
        "f.txt line 26: unknown statement teleport",
        "f.txt line 29: message needs ID FIELD...",
        "f.txt line 30: message: " + ScenarioError("at 1 game 174 u32:x"),
        "f.txt line 31: message: unknown field kind: q:1",
        "f.txt line 33: mail p01 named twice",
        "f.txt line 34: mail needs KEY ID FIELD...",
        "f.txt line 35: a mail key is 1 to 63 bytes of UTF-8 without control characters",
        "f.txt line 37: answer needs TO ID FIELD...",
        "f.txt line 39: player named twice",
        "f.txt line 40: player needs X Y Z",
        "f.txt line 42: salary named twice",
        "f.txt line 43: salary needs FIELD...",
        "f.txt line 44: salary: " + ScenarioError("at 1 game 755 bits1:1 u32:x"),
    };
    EXPECT_EQ(refusals, expected);
    ASSERT_EQ(data.accounts.size(), 1u);
    EXPECT_EQ(data.accounts[0].password, "secret"); // the CR before the line's end is not part of it
    EXPECT_EQ(data.lines.size(), 1u);
    ASSERT_EQ(data.characters.size(), 1u);
    EXPECT_EQ(data.characters[0].name, "青云客");
    EXPECT_EQ(data.attributes.size(), 1u);
    ASSERT_EQ(data.objects.size(), 1u);
    EXPECT_EQ(data.objects[0].z, 1000.0f);
    EXPECT_EQ(data.map, 101u);
    EXPECT_EQ(data.messages, (std::vector<std::vector<std::string>>{
                                 {"game", "259", "u32:2", "u16:1", "item:id=20201,count=5"}, {"game", "233"}}));
    ASSERT_EQ(data.answers.size(), 1u);
    EXPECT_EQ(data.answers[0].to, 530u);
    EXPECT_EQ(data.answers[0].words, (std::vector<std::string>{"game", "529", "u32:1", "i32:1", "i32:3", "u32:1"}));
    EXPECT_TRUE(data.player.placed);
    EXPECT_EQ(data.player.x, 900.0f);
    EXPECT_EQ(data.player.z, 1100.0f);
    EXPECT_EQ(data.salary, (std::vector<std::string>{"u32:1", "f32:1", "i64:2"}));
    ASSERT_EQ(data.mails.size(), 1u);
    EXPECT_EQ(data.mails[0].key, "p01");
    EXPECT_EQ(data.mails[0].words,
              (std::vector<std::string>{"game", "616", "str:p01", "str:见信如面", "u8:0", "u32:0", "u8:0"}));

    // Too large a file is refused whole; a folder without an account gives nothing to serve.
    SampleServerData big;
    refusals.clear();
    EXPECT_FALSE(big.Parse(std::string(SampleServerData::kMaxFileBytes + 1, '#'), "big.txt", refusals));
    EXPECT_EQ(refusals, std::vector<std::string>{"big.txt: larger than 64 KiB"});
    refusals.clear();
    EXPECT_FALSE(big.LoadFolder(std::string(ZOR_SOURCE_DIR) + "/sample/no-such-folder", refusals));
    EXPECT_EQ(refusals.size(), 1u);
}

TEST(SampleServer, AnswersTheLoginRoadWithTheLoginScenariosPayloads) {
    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });

    // The right password: the stages, the account, the lines and the characters, as the scenario's server
    // answers the connect request, at the next frame pass.
    server.OnSent(Connect("player01", "secret"));
    EXPECT_TRUE(Due(server, 10).empty());
    EXPECT_EQ(Due(server, 11), ScenarioLines("on 8 "));

    // A selection gets the character's record; the pick the entry.
    server.OnSent(Sent(142, [](engine::MessageWriter& w) {
        w.PutBits(11, 32);
        w.PutBits(1, 1);
    }));
    EXPECT_EQ(Due(server), ScenarioLines("on 142 "));
    server.OnSent(Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(11, 32);
    }));
    EXPECT_EQ(Due(server), ScenarioLines("on 90 "));

    // Entering: the map, the loading and the world, the player with its name, level and HP, the objects.
    server.OnSent(Sent(294, nullptr, 20));
    const std::vector<std::string> entry = Due(server);
    const std::vector<std::string> expected = {
        "game 114 u32:101",
        "world progress 50",
        "world enter",
        "player 900 0 1100",
        "game 117",
        // The login with the character's record, as the selection's answer carries it.
        "game 3" + ScenarioLines("on 142 game 109").at(0),
        "game 776 u16:6 u16:38 u32:3200 u16:39 u32:1800 u16:279 u32:3200 u16:280 u32:1800 u16:34 u32:42 u16:20 u32:1",
        "game 109",
        "game 110",
        "object sample_object_0 at 810 70 1200",
        "object sample_object_0 flags 0 1",
        "game 675 u64:9001 obj:sample_object_0 u32:4 u8:1 u32:7001 u8:3 u32:0 u8:0 u32:18 u32:1300 u32:2000 u64:0 "
        "str:山贼 str:",
    };
    ASSERT_GE(entry.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(entry.begin(), entry.begin() + long(expected.size())), expected);
    // Two more objects in front of the camera that circles the player, then the world's messages (the web
    // root, the map, the purse, the campaign, the bag, the missions, the friends, the mail).
    ASSERT_EQ(entry.size(), expected.size() + 6 + 15);
    EXPECT_EQ(entry[expected.size() + 6], "game 397 env:env_region_tag");
    EXPECT_EQ(entry[expected.size() + 7], "game 370 u32:1000101");
    EXPECT_EQ(entry[expected.size() + 8], "game 322 i64:1250000 i64:300000 i64:8650000 i64:40000");
    EXPECT_EQ(entry[expected.size() + 9], "game 81 u8:9 u32:3");
    EXPECT_EQ(entry[expected.size() + 10].substr(0, 16), "game 259 u32:2 u");
    EXPECT_EQ(entry.back().substr(0, 19), "game 614 u8:1 u16:1");
    EXPECT_EQ(log.back(), "Sample server: character 青云客 enters the world");
}

TEST(SampleServer, RefusesWrongLoginsAndCharactersOfOtherAccounts) {
    const struct {
        host::SentMessage sent;
        std::vector<std::string> answer;
    } cases[] = {
        {Connect("player01", "n0tit"), {"game 17 u32:0 u32:0", "game 20 u32:3 u32:0"}},
        {Connect("nobody", "secret"), {"game 17 u32:0 u32:0", "game 20 u32:3 u32:0"}},
        {Connect("player01", "secret", 1), {"game 17 u32:0 u32:0", "game 20 u32:33 u32:0"}},
        {Sent(8, [](engine::MessageWriter& w) { w.PutBits(0, 32); }), {}}, // cut short: no answer
        // Nobody logged in: no character is the account's.
        {Sent(90, [](engine::MessageWriter& w) { w.PutBits64(11, 64); }), {"game 91 u32:3"}},
        {Create("新人"), {}},
    };
    for (const auto& c : cases) {
        SampleServer server(SampleData());
        std::vector<std::string> log;
        server.SetLog([&](const std::string& line) { log.push_back(line); });
        server.OnSent(c.sent);
        EXPECT_EQ(Due(server), c.answer) << c.sent.gameId;
        for (const auto& line : log) // no password is logged
            EXPECT_TRUE(line.find("n0tit") == std::string::npos && line.find("secret") == std::string::npos) << line;
    }

    // Logged in as player01, guest's character can be neither selected nor picked; nothing enters the world.
    SampleServer server(SampleData());
    server.OnSent(Connect("player01", "secret"));
    Due(server);
    server.OnSent(Sent(142, [](engine::MessageWriter& w) { w.PutBits(44, 32); }));
    server.OnSent(Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(44, 32);
    }));
    server.OnSent(Sent(294, nullptr));
    EXPECT_EQ(Due(server), std::vector<std::string>{"game 91 u32:3"});
}

TEST(SampleServer, CreatesACharacterOrSaysWhyNot) {
    SampleServer server(SampleData());
    server.OnSent(Connect("guest", "guest123"));
    Due(server);
    const struct {
        host::SentMessage sent;
        std::vector<std::string> answer;
    } cases[] = {
        {Create("落霞"), {"game 126 u32:1"}},          // another account's name
        {Create(""), {"game 126 u32:0"}},
        {Create("a b"), {"game 126 u32:0"}},
        {Create("\xE9\x9D"), {"game 126 u32:0"}},
        {Create("新人", 2),
         {"game 89 u16:2 u32:44 str:云游客 u32:1 u32:1 u32:101 u32:0 u32:45 str:新人 u32:2 u32:1 u32:101 u32:0",
          "game 125 u32:45"}},
        {Create("新人"), {"game 126 u32:1"}},          // now taken
        {Create("甲"), {"game 89 u16:3 u32:44 str:云游客 u32:1 u32:1 u32:101 u32:0 u32:45 str:新人 u32:2 u32:1 "
                       "u32:101 u32:0 u32:46 str:甲 u32:2 u32:1 u32:101 u32:0",
                       "game 125 u32:46"}},
    };
    for (const auto& c : cases) {
        server.OnSent(c.sent);
        EXPECT_EQ(Due(server), c.answer);
    }
    Due(server);
    server.OnSent(Create("乙"));
    server.OnSent(Create("丙"));
    Due(server);
    server.OnSent(Create("丁")); // the account's five places are taken
    EXPECT_EQ(Due(server), std::vector<std::string>{"game 126 u32:5"});
    // The new character can be picked and enter the world.
    server.OnSent(Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(45, 32);
    }));
    EXPECT_EQ(Due(server), std::vector<std::string>{"game 104"});
}

// Logged in as player01 with 青云客 (id 11) in the world; the entry's answers taken.
void EnterWorld(SampleServer& server) {
    server.OnSent(Connect("player01", "secret"));
    server.OnSent(Sent(142, [](engine::MessageWriter& w) { w.PutBits(11, 32); }));
    server.OnSent(Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(11, 32);
    }));
    server.OnSent(Sent(294, nullptr, 20));
    Due(server);
}

host::SentMessage Chat(std::uint32_t channel, const std::string& markup, const std::string& target,
                       std::uint64_t frame = 50) {
    return Sent(
        301,
        [&](engine::MessageWriter& w) {
            w.PutBits(channel, 32);
            PutString(w, markup);
            PutString(w, target);
        },
        frame);
}

TEST(SampleServer, SendsAChatLineBackToItsChannelFromThePlayerOnceInTheWorld) {
    const std::string hello = "<Content><Paragraph><String>大家好</String></Paragraph></Content>";
    SampleServer early(SampleData());
    early.OnSent(Connect("player01", "secret"));
    Due(early);
    early.OnSent(Chat(0x2, hello, ""));
    EXPECT_TRUE(Due(early).empty()); // not in the world yet

    SampleServer server(SampleData());
    EnterWorld(server);
    const struct {
        std::uint32_t channel;
        std::string markup, target;
        std::string answer;
    } cases[] = {
        // The texts are read into buffers of the size the line gives: the longest text and its end.
        {0x2, hello, "", "game 299 u32:2 u32:11 u32:69 str:" + hello + " u32:0 u32:0 u32:0 u32:0 str:青云客 str:"},
        {0x1, "<Content/>", "林月如的长长长长名字", "game 299 u32:1 u32:11 u32:31 str:<Content/> u32:0 u32:0 u32:0 u32:0 "
                                             "str:青云客 str:林月如的长长长长名字"},
        {0x80, "", "", ""}, // nothing to say: no line
    };
    for (const auto& c : cases) {
        server.OnSent(Chat(c.channel, c.markup, c.target, 50));
        EXPECT_TRUE(Due(server, 50).empty());
        const std::vector<std::string> due = Due(server, 51);
        EXPECT_EQ(due, c.answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.answer});
    }
    // A line cut short gets no answer.
    server.OnSent(Sent(301, [](engine::MessageWriter& w) { w.PutBits(2, 16); }));
    EXPECT_TRUE(Due(server).empty());
}

host::SentMessage QuitQuestion(std::uint32_t kind, std::uint64_t frame) {
    return Sent(366, [kind](engine::MessageWriter& w) {
        w.PutBits(11, 32);
        w.PutBits(kind, 32);
    }, frame);
}

TEST(SampleServer, AnswersTheQuitQuestionTheLogoutAndTheReturnsInTheWorldOnly) {
    SampleServer outside(SampleData());
    outside.OnSent(QuitQuestion(1, 5));
    outside.OnSent(Sent(98, nullptr));
    outside.OnSent(Sent(27, nullptr));
    EXPECT_TRUE(Due(outside).empty());

    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });
    EnterWorld(server);
    // The quit question (the menu's quit, its character selection, the window's close): the quit reminder
    // with the question's way out; a cut question gets nothing.
    server.OnSent(QuitQuestion(1, 60));
    EXPECT_EQ(Due(server, 61), std::vector<std::string>{"game 363 u8:1 bits1:1"});
    EXPECT_EQ(log.back(), "Sample server: the player is asked before quitting");
    server.OnSent(QuitQuestion(0, 62));
    EXPECT_EQ(Due(server, 63), std::vector<std::string>{"game 363 u8:1 bits1:0"});
    server.OnSent(Sent(366, [](engine::MessageWriter& w) { w.PutBits(11, 32); }, 64));
    EXPECT_TRUE(Due(server, 65).empty());
    // The count-down taken back (Escape during it): the cancellation, and no confirmation ever; a
    // cancellation with no count-down running gets nothing.
    server.OnSent(Sent(98, nullptr, 66));
    EXPECT_EQ(Due(server, 67), std::vector<std::string>{"game 106 u32:5"});
    server.OnSent(Sent(99, nullptr, 68));
    EXPECT_EQ(Due(server, 69), std::vector<std::string>{"game 108"});
    EXPECT_EQ(log.back(), "Sample server: logout cancelled");
    EXPECT_TRUE(Due(server, 1000).empty());
    server.OnSent(Sent(99, nullptr, 69));
    EXPECT_TRUE(Due(server, 1000).empty());
    // The player confirmed: the count-down, long enough for a person to take it back (5 s), then the
    // confirmation the shell stops on.
    server.OnSent(Sent(98, nullptr, 70));
    EXPECT_EQ(Due(server, 71), std::vector<std::string>{"game 106 u32:5"});
    EXPECT_TRUE(Due(server, 70 + SampleServer::kLogoutFrames).empty());
    EXPECT_EQ(Due(server, 71 + SampleServer::kLogoutFrames), std::vector<std::string>{"game 105"});
    EXPECT_EQ(log.back(), "Sample server: logout in 5 second(s)");
    server.OnSent(Sent(26, nullptr, 120));
    EXPECT_EQ(log.back(), "Sample server: the player left the game");

    // Back to the characters: the character's logout, then 27, and the world is left (a quit question gets
    // nothing more) until the player enters again; back to the login: 28, with the logout first when it
    // comes from the world.
    server.OnSent(Sent(27, nullptr, 130));
    EXPECT_EQ(Due(server, 131), (std::vector<std::string>{"game 4", "game 27"}));
    server.OnSent(QuitQuestion(1, 132));
    EXPECT_TRUE(Due(server, 133).empty());
    server.OnSent(Sent(28, nullptr, 140));
    EXPECT_EQ(Due(server, 141), std::vector<std::string>{"game 28"});
    EnterWorld(server);
    server.OnSent(Sent(28, nullptr, 150));
    EXPECT_EQ(Due(server, 151), (std::vector<std::string>{"game 4", "game 28"}));
}

// A logout counting down ends with the session it belongs to: a return to the characters or to the
// login, a new connect or a pick takes its confirmation back, and repeated requests run one count-down.
TEST(SampleServer, KeepsOneLogoutCountDownAndDropsItWhenTheSessionMovesOn) {
    const auto pick = Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(11, 32);
    }, 80);
    auto reconnect = Connect("player01", "secret");
    reconnect.frame = 80;
    const struct {
        const char* what;
        host::SentMessage sent;
    } cases[] = {
        {"return to the characters", Sent(27, nullptr, 80)},
        {"return to the login", Sent(28, nullptr, 80)},
        {"a new connect", reconnect},
        {"a pick", pick},
    };
    for (const auto& c : cases) {
        SampleServer server(SampleData());
        EnterWorld(server);
        server.OnSent(Sent(98, nullptr, 70));
        EXPECT_EQ(Due(server, 71), std::vector<std::string>{"game 106 u32:5"}) << c.what;
        server.OnSent(c.sent);
        const std::vector<std::string> due = Due(server, 70 + 10 * SampleServer::kLogoutFrames);
        EXPECT_EQ(std::count(due.begin(), due.end(), "game 105"), 0) << c.what;
        // Nothing left to take back either.
        server.OnSent(Sent(99, nullptr, 90));
        EXPECT_TRUE(Due(server, 70 + 10 * SampleServer::kLogoutFrames).empty()) << c.what;
    }

    SampleServer server(SampleData());
    EnterWorld(server);
    for (std::uint64_t frame = 70; frame < 80; ++frame) server.OnSent(Sent(98, nullptr, frame));
    const std::vector<std::string> due = Due(server, 100 + SampleServer::kLogoutFrames);
    EXPECT_EQ(std::count(due.begin(), due.end(), "game 106 u32:5"), 1);
    EXPECT_EQ(std::count(due.begin(), due.end(), "game 105"), 1);
    EXPECT_EQ(due.back(), "game 105");
    // Once confirmed, a new request starts a new count-down.
    server.OnSent(Sent(98, nullptr, 500));
    EXPECT_EQ(Due(server, 501 + SampleServer::kLogoutFrames), (std::vector<std::string>{"game 106 u32:5", "game 105"}));
}

host::SentMessage GuiControl(std::uint64_t window, std::uint32_t value, std::uint64_t frame) {
    return Sent(213, [=](engine::MessageWriter& w) {
        w.PutBits64(window, 64);
        w.PutBits(value, 8);
    }, frame);
}

host::SentMessage MailOperation(std::uint32_t op, const std::string& key, std::uint64_t frame) {
    return Sent(612, [&](engine::MessageWriter& w) {
        w.PutBits(op, 32);
        w.PutBits(0, 32);
        w.PutText(key.c_str());
    }, frame);
}

TEST(SampleServer, OpensTheMailBoxAndSendsTheDetailOfAnOpenedMail) {
    SampleServer outside(SampleData());
    outside.OnSent(GuiControl(0x800000, 1, 5));
    EXPECT_TRUE(Due(outside).empty());

    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });
    EnterWorld(server);
    // The envelope asks for the mail box; its closing (value 2) and other windows get nothing.
    server.OnSent(GuiControl(0x800000, 1, 60));
    EXPECT_EQ(Due(server, 61), std::vector<std::string>{"game 521"});
    server.OnSent(GuiControl(0x800000, 2, 62));
    server.OnSent(GuiControl(256, 1, 62));
    server.OnSent(GuiControl(256, 1, 62));
    EXPECT_TRUE(Due(server, 63).empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sample server: no window 0x100 to open (message 213)"), 1);

    // Each of the sample world's eleven mails opens with its detail and the opening's success, which
    // marks it read; an unknown key, another operation or a cut request gets nothing.
    const auto mailState = [](const std::vector<std::string>& due, const std::string& key) {
        for (const std::string& line : due) {
            if (line.rfind("game 614 ", 0) != 0) continue;
            // key, sender, title, box, sender kind, state
            std::istringstream words(line.substr(line.find("str:" + key + " ")));
            std::string word;
            for (int i = 0; i < 6; ++i) words >> word;
            return word;
        }
        return std::string("no list");
    };
    for (const char* key : {"p01", "p02", "p03", "p04", "p05", "p06", "p07", "p08", "p09", "s01", "s02"}) {
        if (std::string(key) == "p08") continue; // left unread
        server.OnSent(MailOperation(2, key, 70));
        const std::vector<std::string> due = Due(server, 71);
        ASSERT_EQ(due.size(), 2u) << key;
        EXPECT_EQ(due[0].rfind(std::string("game 616 str:") + key + " str:", 0), 0u) << due[0];
        EXPECT_EQ(due[1], std::string("game 617 u32:2 u32:1 str:") + key);
    }
    // The next entry's list has them read, an unpaid one still unpaid and the one not opened unread.
    server.OnSent(Connect("player01", "secret", 0));
    server.OnSent(Sent(90, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(11, 32);
    }, 72));
    server.OnSent(Sent(294, nullptr, 73));
    const std::vector<std::string> entry = Due(server, 1000);
    EXPECT_EQ(mailState(entry, "p01"), "i32:1");
    EXPECT_EQ(mailState(entry, "p06"), "i32:1");
    EXPECT_EQ(mailState(entry, "p02"), "i32:2");
    EXPECT_EQ(mailState(entry, "p09"), "i32:1");
    EXPECT_EQ(mailState(entry, "p08"), "i32:0");
    server.OnSent(MailOperation(2, "p99", 80));
    server.OnSent(MailOperation(3, "p01", 80));
    server.OnSent(Sent(612, [](engine::MessageWriter& w) { w.PutBits(2, 32); }, 80));
    EXPECT_TRUE(Due(server, 81).empty());
    EXPECT_EQ(log.back(), "Sample server: a cut mail operation is not answered");
}

TEST(SampleServer, AnswersWhatTheWorldFileAnswersInTheWorldAndLogsTheRestOnce) {
    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });
    server.OnSent(Sent(530, nullptr, 5));
    EXPECT_TRUE(Due(server).empty()) << "not in the world yet";
    EnterWorld(server);
    server.OnSent(Sent(530, nullptr, 60));
    EXPECT_EQ(Due(server, 61), (std::vector<std::string>{"game 529 u32:1 i32:1 i32:3 u32:1",
                                                         "game 529 u32:2 i32:0 i32:2 u32:0"}));
    server.OnSent(Sent(999, nullptr, 62));
    server.OnSent(Sent(999, nullptr, 63));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sample server: no answer to message 999"), 1);
    // The players around a mission: none in the sample world. The notices the client sends on its way
    // (the loading's start and end, the buffs cleared, a trade finished, the partner's model) need none.
    server.OnSent(Sent(756, [](engine::MessageWriter& w) { w.PutBits(7003, 32); }, 64));
    EXPECT_EQ(Due(server, 65), std::vector<std::string>{"game 757 u32:0"});
    for (std::uint32_t notice : {115u, 116u, 343u, 393u, 640u}) {
        server.OnSent(Sent(notice, nullptr, 66));
        EXPECT_TRUE(Due(server, 67).empty()) << notice;
        EXPECT_EQ(std::count(log.begin(), log.end(), "Sample server: no answer to message " + std::to_string(notice)), 0);
    }
}

// What the client asks on its own in the sample world: the gang's activities on entering (none: the
// player is in no gang), the friends' partners when the partner window's list shows, the salary from the
// mini map's button and from the quit reminder (the answer keeps the request's open flag, so only the
// button opens the salary dialog), and the look choices of the creation, which need no answer. Each is
// answered as the client's handler reads it, or taken without a word in the log.
TEST(SampleServer, AnswersTheGangActivitiesTheFriendsPartnersAndTheSalaryAndTakesTheCreationsLooks) {
    const std::string figures =
        " u32:3200 u32:1500 u32:250 u32:52000 u32:1 f32:1 f32:1 i64:30000 i64:20000 i64:8000 i64:12000 u8:0";
    const auto salary = [](std::uint32_t open) {
        return Sent(753, [open](engine::MessageWriter& w) { w.PutBits(open, 1); }, 70);
    };
    const auto looks = [](std::uint32_t id) {
        return Sent(id, [](engine::MessageWriter& w) {
            for (std::uint32_t v : {2u, 1u, 3u, 1u, 2u}) w.PutBits(v, 32);
        }, 70);
    };
    const struct {
        const char* what;
        host::SentMessage sent;
        std::vector<std::string> answer;
    } cases[] = {
        {"gang activities", Sent(560, [](engine::MessageWriter& w) { w.PutBits(11, 32); }, 70), {"game 562 u16:0"}},
        {"friends' partners", Sent(633, nullptr, 70),
         {"game 649 u32:901 u32:20 u32:3 u32:2", "game 649 u32:902 u32:9 u32:0 u32:0"}},
        {"salary button", salary(1), {"game 755 bits1:1" + figures}},
        {"quit reminder's salary", salary(0), {"game 755 bits1:0" + figures}},
        {"salary cut short", Sent(753, nullptr, 70), {}},
        {"creation preview", looks(134), {}},
        {"creation preview again", looks(135), {}},
    };
    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });
    // The creation's looks come before the world; the salary there gets nothing.
    server.OnSent(looks(134));
    server.OnSent(salary(1));
    EXPECT_TRUE(Due(server).empty());
    EnterWorld(server);
    for (const auto& c : cases) {
        server.OnSent(c.sent);
        EXPECT_TRUE(Due(server, 70).empty()) << c.what;
        EXPECT_EQ(Due(server, 71), c.answer) << c.what;
    }
    EXPECT_EQ(log.back(), "Sample server: a cut salary request is not answered");
    for (const char* id : {"134", "135", "560", "633"})
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Sample server: no answer to message ") + id), 0) << id;
}

host::SentMessage ItemMove(std::uint32_t fromContainer, std::uint32_t fromSlot, std::uint32_t toContainer,
                           std::uint32_t toSlot, std::uint32_t count, std::uint64_t frame) {
    return Sent(
        261,
        [&](engine::MessageWriter& w) {
            for (std::uint32_t v : {fromContainer, fromSlot, toContainer, toSlot, count}) w.PutBits(v, 32);
        },
        frame);
}

// The moves a person makes in the bag and the storage: each is answered with both slots as they now
// stand (the client puts an item back until the server says where it is).
TEST(SampleServer, AnswersItemMovesWithinAndBetweenTheBagAndTheStorage) {
    SampleServer outside(SampleData());
    outside.OnSent(ItemMove(2, 0, 2, 4, 5, 5));
    EXPECT_TRUE(Due(outside).empty()) << "not in the world";

    SampleServer server(SampleData());
    std::vector<std::string> log;
    server.SetLog([&](const std::string& line) { log.push_back(line); });
    EnterWorld(server);
    const struct {
        std::uint32_t from, fromSlot, to, toSlot, count;
        std::vector<std::string> answer;
    } cases[] = {
        // The whole stack onto an empty slot; then onto another item, which takes its place.
        {2, 0, 2, 4, 5, {"game 258 u32:2 u32:0 bits1:1 item:id=0", "game 258 u32:2 u32:4 bits1:1 item:id=20201,count=5"}},
        {2, 4, 2, 1, 0,
         {"game 258 u32:2 u32:4 bits1:1 item:id=10001,count=1,flags=8", "game 258 u32:2 u32:1 bits1:1 item:id=20201,count=5"}},
        // Part of a stack splits onto an empty slot, and joins a stack of the same item.
        {2, 5, 2, 6, 2,
         {"game 258 u32:2 u32:5 bits1:1 item:id=20002,count=10", "game 258 u32:2 u32:6 bits1:1 item:id=20002,count=2"}},
        {2, 6, 2, 5, 1,
         {"game 258 u32:2 u32:6 bits1:1 item:id=20002,count=1", "game 258 u32:2 u32:5 bits1:1 item:id=20002,count=11"}},
        // To the storage and back.
        {2, 2, 4, 2, 3, {"game 258 u32:2 u32:2 bits1:1 item:id=0", "game 258 u32:4 u32:2 bits1:1 item:id=30001,count=3"}},
        {4, 2, 2, 2, 3, {"game 258 u32:4 u32:2 bits1:1 item:id=0", "game 258 u32:2 u32:2 bits1:1 item:id=30001,count=3"}},
        // Refused: an empty slot, a container the world has not, a slot past the opened ones, part of a
        // stack onto another item, a slot onto itself.
        {2, 0, 2, 7, 0, {}},
        {2, 2, 9, 0, 0, {}},
        {2, 2, 2, 35, 0, {}},
        {2, 5, 2, 1, 1, {}},
        {2, 2, 2, 2, 0, {}},
    };
    std::uint64_t frame = 100;
    for (const auto& c : cases) {
        server.OnSent(ItemMove(c.from, c.fromSlot, c.to, c.toSlot, c.count, frame));
        EXPECT_EQ(Due(server, frame + 1), c.answer) << c.from << ":" << c.fromSlot << " -> " << c.to << ":" << c.toSlot;
        frame += 2;
    }
    server.OnSent(ItemMove(2, 0, 2, 7, 0, frame));
    server.OnSent(Sent(261, [](engine::MessageWriter& w) { w.PutBits(2, 32); }, frame));
    EXPECT_TRUE(Due(server, frame + 1).empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "Sample server: item move refused: nothing in the slot moved from"), 1);
    EXPECT_EQ(log.back(), "Sample server: a cut item move is not answered");
    EXPECT_NE(std::find(log.begin(), log.end(), "Sample server: item move refused: the sample world has no container 9"),
              log.end());
}

// A connect starts a new session: what the last one's character could ask in the world is not answered
// for an account that has picked nothing, and a refused login leaves no account to create for.
TEST(SampleServer, StartsANewSessionOnEachConnect) {
    const auto requests = [](std::uint64_t frame) {
        return std::vector<host::SentMessage>{
            ItemMove(2, 0, 2, 4, 5, frame),
            MailOperation(2, "p01", frame),
            Sent(753, [](engine::MessageWriter& w) { w.PutBits(1, 1); }, frame),
            Sent(530, nullptr, frame),
            Sent(366, [](engine::MessageWriter& w) {
                w.PutBits(11, 32);
                w.PutBits(1, 32);
            }, frame),
        };
    };
    const struct {
        const char* what;
        host::SentMessage connect;
        bool created;
    } cases[] = {
        {"the same account", Connect("player01", "secret"), true},
        {"another account", Connect("guest", "guest123"), true},
        {"a refused login", Connect("player01", "n0tit"), false},
        {"a cut connect", Sent(8, [](engine::MessageWriter& w) { w.PutBits(0, 32); }), false},
    };
    for (const auto& c : cases) {
        SampleServer server(SampleData());
        EnterWorld(server);
        for (const auto& sent : requests(60)) server.OnSent(sent);
        // In the world each is answered: both slots of the move, the mail (its detail and the opening's
        // answer), the salary, two 529s, the reminder.
        ASSERT_EQ(Due(server, 61).size(), 8u);

        server.OnSent(c.connect);
        Due(server, 1000);
        for (const auto& sent : requests(1100)) server.OnSent(sent);
        EXPECT_TRUE(Due(server, 1101).empty()) << c.what;
        server.OnSent(Create("新人"));
        const std::vector<std::string> created = Due(server, 2000);
        EXPECT_EQ(!created.empty() && created.back().rfind("game 125 ", 0) == 0, c.created) << c.what;
    }
}

} // namespace sampleservertest
