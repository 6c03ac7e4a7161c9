// A scenario run the README's way: the zorhost program with the arguments scripts/run.sh gives it (a scratch
// copy of the sample laid out as run.sh lays it out, no --fixed-clock) must show its references' frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/LocalWebServer.h"
#include "common/TempFolder.h"
#include "visual/ReferenceCheck.h"
#include "window/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

// scripts/run.sh's scratch folder: the client, the maps and updater folders beside it, the default profiles.
std::string CopySample(const TempFolder& root) {
    const fs::path sample = fs::path(ZOR_SOURCE_DIR) / "sample";
    const fs::path to(root.Path());
    std::error_code ec;
    fs::copy(sample / "client", to / "client", fs::copy_options::recursive, ec);
    for (const char* folder : {"Maps", "update"})
        if (!ec && fs::exists(sample / folder)) fs::copy(sample / folder, to / folder, fs::copy_options::recursive, ec);
    fs::create_directories(to / "Profiles", ec);
    for (const char* profile : {"DefAccountSetting.xml", "DefUserSetting.xml"})
        if (!ec) fs::copy_file(sample / "Profiles" / profile, to / "Profiles" / profile, ec);
    return ec ? std::string() : (to / "client").string();
}

// The character HUD scenario moves the stepped clock (a buff's time, a durability warning's roll): without
// its clock line the host ran it on the real clock and drew other frames.
TEST(HostCommandLine, RunsAScenarioAsItsReferencesShowIt) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    testweb::SampleWeb();
    const std::string out = root.File("out");
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {std::string(ZOR_BINARY_DIR) + "/bin/zorhost", "--client", client, "--out", out, "--scenario",
         "character-hud.txt"},
        {{"TZ", "UTC0"}}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    ASSERT_EQ(status, 0) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    // The run says that it checked what the scenario says: each of its expect lines.
    std::size_t expects = 0;
    {
        std::ifstream in(client + "/scenarios/character-hud.txt");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("at ", 0) == 0 && line.find(" expect ") != std::string::npos) ++expects;
    }
    ASSERT_GT(expects, 0u);
    EXPECT_NE(output.find("\ncharacter-hud.txt: " + std::to_string(expects) + " expectations held\n"), std::string::npos)
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    const std::string scenario = "character-hud";
    const visual::ReferenceCheck check(
        scenario, (fs::path(ZOR_SOURCE_DIR) / "tests" / "visual" / "reference" / scenario).string(),
        (fs::path(ZOR_BINARY_DIR) / "visual" / "command-line" / scenario).string());
    for (const visual::VisualFinding& finding : check.Compare(out, {"character-hud.png"}))
        ADD_FAILURE() << finding.message;
}

// The sanitizer options of a run from the command line: the leak check, and none of the tests' own settings,
// so that what the host's run-time defaults (host/SanitizerDefaults.cpp) leave out shows.
const std::map<std::string, std::string> kCommandLineSanitizerOptions = {
    {"ASAN_OPTIONS", "detect_leaks=1:abort_on_error=0"}, {"TZ", "UTC0"}};

// Two stand reports (274) on the world screen before the login, then frames to the end: the host unloads
// the module at the end, whose libraries' destructors allocate dynamic thread-local blocks, and the leak
// check at the exit gives its verdict on the run.
TEST(HostCommandLine, TheLeakCheckEndsARunWhoseModuleWasUnloaded) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    // The stand reports of the needle's own scenario, both in the first frame.
    std::ifstream needle(client + "/scenarios/pvp-needle.txt");
    std::ofstream scenario(client + "/scenarios/stand-before-login.txt");
    scenario << "clock fixed\nstartup connect_to_server 0\nframes 11\n";
    int reports = 0;
    for (std::string line; std::getline(needle, line);) {
        const std::size_t at = line.find(" game 274 ");
        if (line.rfind("at ", 0) != 0 || at == std::string::npos) continue;
        scenario << "at 1" << line.substr(at) << '\n';
        ++reports;
    }
    scenario.close();
    ASSERT_EQ(reports, 2);
    testweb::SampleWeb();
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {std::string(ZOR_BINARY_DIR) + "/bin/zorhost", "--client", client, "--out", root.File("out"), "--scenario",
         "stand-before-login.txt"},
        kCommandLineSanitizerOptions, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 0) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    EXPECT_EQ(output.find("LeakSanitizer has encountered a fatal error"), std::string::npos);
}

// A dynamic thread-local block that starts 16 bytes past a page boundary, in a thread alive at the exit, made
// the leak check read the allocator's chunk header as the block's extent and die ("Tracer caught signal
// 11") where the host's run-time defaults leave the sanitizer's thread-local interception on. Whether a run
// of the host leaves such a block follows from everything it allocated; the probe, which carries the host's
// defaults, places one.
TEST(HostCommandLine, TheLeakCheckSurvivesAThreadLocalBlockAtAPageBoundary) {
    const std::string probe = std::string(ZOR_BINARY_DIR) + "/bin/leak_check_probe";
    if (!fs::exists(probe)) GTEST_SKIP() << "the probe is built with the sanitizers only";
    TempFolder root;
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {probe, std::string(ZOR_BINARY_DIR) + "/bin/LeakCheckProbeLibrary.so"}, kCommandLineSanitizerOptions,
        root.File("probe-output.txt"), &output, std::chrono::seconds(120));
    ASSERT_NE(output.find("block in place"), std::string::npos) << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("LeakSanitizer has encountered a fatal error"), std::string::npos) << output;
}

// A login layout cut in half: the host prints the shell's error lines on standard error and ends the run
// with a non-zero status, though the shell went on.
TEST(HostCommandLine, EndsWithAFailureWhenTheShellReportsABrokenLayout) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    const std::string layout = client + "/HUD/DlgServerList.xml";
    std::string text;
    {
        std::ifstream in(layout, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    text.resize(text.size() / 2);
    std::ofstream(layout, std::ios::binary | std::ios::trunc) << text;
    testweb::SampleWeb();
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {std::string(ZOR_BINARY_DIR) + "/bin/zorhost", "--client", client, "--out", root.File("out"), "--frames", "2"},
        {}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 3) << output;
    EXPECT_NE(output.find("Error, Layout DlgServerList.xml line "), std::string::npos) << output;
    EXPECT_NE(output.find("zorhost: the shell reported"), std::string::npos) << output;
}

std::string Host() {
    return std::string(ZOR_BINARY_DIR) + "/bin/zorhost";
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the host tells before it loads the module: its help, a scenario it cannot find (where it looked)
// and a scenario line it refuses (the file and the line).
TEST(HostCommandLine, SaysWhatItWantsAndWhereItLooked) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    root.Write("bad.txt", "frames 2\nat 2 bogus action here\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> told;
    } cases[] = {
        {{"--help"}, 0, {"usage: zorhost [--client DIR]", "--window", "KeyCommands.txt", "Status: 0 a run", "4 a scenario's run"}},
        {{"--client", client, "--scenario", "nosuch.txt"},
         2,
         {"zorhost: no scenario nosuch.txt: looked for " + fs::current_path().string() + "/nosuch.txt and " +
          client + "/scenarios/nosuch.txt"}},
        {{"--client", client, "--scenario", root.File("bad.txt")},
         2,
         {"zorhost: " + root.File("bad.txt") + ": line 2: unknown action: bogus"}},
        {{"--window", "--frame-rate", "0"}, 2, {"zorhost: --frame-rate needs a count from 1 to 240"}},
        {{"--window", "--frame-rate", "241"}, 2, {"zorhost: --frame-rate needs a count from 1 to 240"}},
        {{"--frame-rate", "20"}, 2, {"zorhost: --frame-rate paces a window; add --window"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {Host()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string output;
        EXPECT_EQ(windowtest::ChildProcess::Run(args, {}, root.File("host-output.txt"), &output), c.status)
            << c.args.back() << ": " << output;
        for (const std::string& line : c.told) EXPECT_NE(output.find(line), std::string::npos) << line << " in " << output;
    }
}

// Damaged or missing files a user may cause are told, and the run goes on where it can: a settings file
// cut in half is kept aside and made afresh, a font that cannot be opened gives way to the default one, a
// server list with nowhere to come from says so; only when no font at all opens does the client stop.
TEST(HostCommandLine, TellsTheUserWhatIsDamagedOrMissing) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    const std::string settings = root.File("Profiles/SystemSetting.xml");
    root.Write("Profiles/SystemSetting.xml", "<Profile>\n    <Settings>\n        <Setting name=\"LastSer");
    std::string styles = ReadText(client + "/HUD/FontStyle.xml");
    const std::string font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    const std::size_t second = styles.find(font, styles.find(font) + 1);
    ASSERT_NE(second, std::string::npos);
    std::string oneMissing = styles;
    oneMissing.replace(second, font.size(), "/usr/share/fonts/truetype/nosuch/nosuch-font.ttc");
    std::ofstream(client + "/HUD/FontStyle.xml", std::ios::trunc) << oneMissing;
    // No web root: "env_region_tag" empty and the updater's region file without an address.
    std::ofstream(root.File("update/region.nfo"), std::ios::trunc) << "[PROVINCE1]\nNAME=none\n";
    std::string output;
    int status = windowtest::ChildProcess::Run({Host(), "--client", client, "--out", root.File("out"), "--frames", "3"},
                                               {{"env_region_tag", ""}}, root.File("host-output.txt"), &output,
                                               std::chrono::seconds(120));
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Error, Profile " + settings + " is damaged (not XML"), std::string::npos) << output;
    EXPECT_NE(output.find("kept as " + settings + ".damaged, replaced by the defaults"), std::string::npos) << output;
    EXPECT_EQ(ReadText(settings + ".damaged"), "<Profile>\n    <Settings>\n        <Setting name=\"LastSer");
    EXPECT_NE(ReadText(settings).find("<Settings"), std::string::npos);
    EXPECT_NE(output.find("Error, DlgServerList: no web root to fetch the server list from"), std::string::npos)
        << output;
    const std::string log = ReadText(root.File("out/host.log"));
    EXPECT_NE(log.find("cannot be opened; it uses " + font), std::string::npos) << log;

    // No font at all.
    std::string noneOpen = styles;
    for (std::size_t at = 0; (at = noneOpen.find(" file=\"", at)) != std::string::npos;) {
        at += 7;
        noneOpen.replace(at, noneOpen.find('"', at) - at, "/usr/share/fonts/truetype/nosuch/nosuch-font.ttc");
    }
    std::ofstream(client + "/HUD/FontStyle.xml", std::ios::trunc) << noneOpen;
    status = windowtest::ChildProcess::Run({Host(), "--client", client, "--out", root.File("out"), "--frames", "3"}, {},
                                           root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("no font can be opened"), std::string::npos) << output;
    EXPECT_NE(output.find("the client stops"), std::string::npos) << output;
    EXPECT_NE(output.find("zorhost: the shell did not start"), std::string::npos) << output;
}

// A scenario's run judges the log by what its lines say: a damaged machine settings file, which is loaded
// before the engine is there, is a problem of the run (its line reaches the log; the run ended with 0),
// while the host's own lines about the pictures it saved are none, whatever the output folder is called
// (a folder "missing-out" failed an untouched client).
TEST(HostCommandLine, AScenarioRunSeesADamagedSettingsFileAndNotTheWordsOfItsPaths) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    testweb::SampleWeb();
    root.Write("short.txt", "clock fixed\nframes 3\nat 3 screenshot short.png\n");
    const std::string out = root.File("missing-out");
    const std::vector<std::string> run = {Host(), "--client", client, "--out", out, "--scenario", root.File("short.txt")};
    std::string output;
    EXPECT_EQ(windowtest::ChildProcess::Run(run, {}, root.File("host-output.txt"), &output, std::chrono::seconds(120)), 0)
        << output;
    EXPECT_EQ(output.find("a log line no"), std::string::npos) << output;

    const std::string settings = root.File("Profiles/SystemSetting.xml");
    root.Write("Profiles/SystemSetting.xml", "<Profile>\n    <Settings>\n        <Setting name=\"LastSer");
    EXPECT_EQ(windowtest::ChildProcess::Run(run, {}, root.File("host-output.txt"), &output, std::chrono::seconds(120)), 4)
        << output;
    const std::string damaged = "Error, Profile " + settings + " is damaged (not XML";
    EXPECT_NE(ReadText(out + "/host.log").find(damaged), std::string::npos) << ReadText(out + "/host.log");
    EXPECT_NE(output.find("a log line no \"expect log\" allows: " + damaged), std::string::npos) << output;
    EXPECT_EQ(output.find("allows: Saved "), std::string::npos) << output;
}

// The login road loads the account's profile when the server says so (7, after the account): the first
// login makes it from "DefAccountSetting.xml"; a damaged default profile is told once, never copied, and the
// scenario's run fails on its line.
TEST(HostCommandLine, TheLoginMakesTheAccountProfileAndTellsADamagedDefault) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    testweb::SampleWeb();
    const std::string account = root.File("Profiles/Server07/player01.xml");
    const std::vector<std::string> run = {Host(), "--client", client, "--out", root.File("out"), "--scenario", "login.txt"};
    std::string output;
    EXPECT_EQ(windowtest::ChildProcess::Run(run, {}, root.File("host-output.txt"), &output, std::chrono::seconds(180)), 0)
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    EXPECT_NE(ReadText(account).find("<Setting name=\"ShowChatBubble\" value=\"1\""), std::string::npos)
        << ReadText(account);

    fs::remove(account);
    const std::string defaults = root.File("Profiles/DefAccountSetting.xml");
    root.Write("Profiles/DefAccountSetting.xml", "<Profile>\n    <Settings>\n        <Setting name=\"ShowHp");
    EXPECT_EQ(windowtest::ChildProcess::Run(run, {}, root.File("host-output.txt"), &output, std::chrono::seconds(180)), 4)
        << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    const std::string told = "Error, Profile " + defaults + ": the default profile is damaged (not XML";
    EXPECT_NE(output.find(told), std::string::npos) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
    // Told once: the account's new profile, made without the damaged defaults, does not tell it again.
    const std::string log = ReadText(root.File("out/host.log"));
    std::size_t times = 0;
    for (std::size_t at = log.find("the default profile is damaged"); at != std::string::npos;
         at = log.find("the default profile is damaged", at + 1))
        ++times;
    EXPECT_EQ(times, 1u) << log;
    EXPECT_NE(ReadText(account).find("</Profile>"), std::string::npos) << ReadText(account); // not the damaged copy
}

// A login screen whose login dialog's layout is missing names that layout, not the server list it never
// came to make.
TEST(HostCommandLine, AMissingLoginLayoutIsNamed) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    fs::remove(client + "/HUD/DlgLogin.xml");
    testweb::SampleWeb();
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {Host(), "--client", client, "--out", root.File("out"), "--frames", "2"}, {}, root.File("host-output.txt"),
        &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 3) << output;
    EXPECT_NE(output.find("Error, Screen 1 is incomplete: its layout DlgLogin.xml failed; no screen is shown"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("has no server list"), std::string::npos) << output;
}

// A server list query nobody answers: the line names the address asked and where it came from, and OK
// stays grey over the empty list while the box says the fetch failed.
TEST(HostCommandLine, AServerListQueryWithoutAnswerNamesItsAddressAndGreysOK) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    // Nothing listens on the region file's address.
    std::ofstream(root.File("update/region.nfo"), std::ios::trunc) << "[PROVINCE1]\nADDRESS=http://127.0.0.1:9/\n";
    root.Write("list.txt", "clock fixed\nframes 4\nat 1 wait 20000\n"
                           "at 3 expect disabled DlgServerList.DlgServerList_BtnOK\n"
                           "at 3 expect log \"no answer to the server list query\"\n");
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {Host(), "--client", client, "--out", root.File("out"), "--scenario", root.File("list.txt")},
        {{"env_region_tag", ""}}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Error, DlgServerList: no answer to the server list query http://127.0.0.1:9/server.html"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\"env_region_tag\" is not set, the address is ..\\update\\region.nfo's"), std::string::npos)
        << output;
}

// An empty server list answer: the player is told in the dialog, the log says what came.
TEST(HostCommandLine, AnEmptyServerListAnswerIsTold) {
    TempFolder root;
    const std::string client = CopySample(root);
    ASSERT_FALSE(client.empty());
    root.Write("web/server.html", "");
    testweb::LocalWebServer web(root.File("web"));
    root.Write("list.txt", "clock fixed\nframes 3\nat 1 wait 20000\n"
                           "at 3 expect log \"the server list answer (0 bytes) is empty\"\n");
    std::string output;
    const int status = windowtest::ChildProcess::Run(
        {Host(), "--client", client, "--out", root.File("out"), "--scenario", root.File("list.txt")},
        {{"env_region_tag", web.Root()}}, root.File("host-output.txt"), &output, std::chrono::seconds(120));
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Error, DlgServerList: the server list answer (0 bytes) is empty; kept in SvrLstDmp.log"),
              std::string::npos)
        << output;
}

} // namespace
