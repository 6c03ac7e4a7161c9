/*
 * Loads the built client module as a shared library into a test engine host and checks its
 * exports, its attach and unload order, and what reaches the host's log. Tests that start the
 * engine first move the process into a throwaway copy of the client, then call LoadModule, Start,
 * any frames, Shutdown and UnloadModule in that order. The working folder belongs to the whole
 * process, so these tests must not run in parallel inside one process. The quit question is played
 * from a scenario script and judged by the pictures it leaves behind.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/LocalWebServer.h"
#include "common/TempFolder.h"
#include "host/EngineHost.h"
#include "host/Scenario.h"

namespace {

const std::string kModule = std::string(ZOR_BINARY_DIR) + "/bin/ClientShell.so";

// The module resolves names against the working folder, as the engine's process does: run it in a fresh
// copy of the sample client so the files it writes stay out of the source tree.
class SampleClientFolder {
public:
    // The working folder changes last: if the copy throws, the destructor doesn't run, and the
    // process is still where it started.
    SampleClientFolder() {
        namespace fs = std::filesystem;
        // The login screen's server list comes from the sample's web pages.
        testweb::SampleWeb();
        fs::copy(fs::path(ZOR_SOURCE_DIR) / "sample" / "client", root_.File("client"), fs::copy_options::recursive);
        previous_ = fs::current_path();
        fs::current_path(root_.File("client"));
    }
    // Leaves the copy before root_ is destroyed, since members go after this body. The error_code
    // overload keeps a failed change from throwing out of a destructor.
    ~SampleClientFolder() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
    }
    std::string Path() const { return root_.File("client"); }

private:
    TempFolder root_;
    std::filesystem::path previous_;
};

TEST(ModuleLoad, ExportsOnlyTheEntryAndTheHostsProbes) {
    FILE* pipe = popen(("nm -D --defined-only '" + kModule + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // A non-zero status means that nm itself failed, for instance on a missing module, rather than
    // that the export list is wrong.
    ASSERT_EQ(pclose(pipe), 0);
    std::vector<std::string> exported;
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t end = out.find('\n', pos);
        const std::string line = out.substr(pos, end - pos);
        // A last line without a newline gives npos: substr then takes the rest of the text and pos
        // jumps to the end, which stops the loop.
        pos = end == std::string::npos ? out.size() : end + 1;
        // The name follows the last space and the type letter stands just before it:
        // "0000000000001139 T HudQuery" yields "HudQuery".
        const std::size_t space = line.rfind(' ');
        if (space != std::string::npos && line.size() > space + 1 && line[space - 1] != 'U')
            exported.push_back(line.substr(space + 1));
    }
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, (std::vector<std::string>{"HudQuery", "SetMasterDatabase", "WebQueriesFetching"}));
}

TEST(ModuleLoad, AttachStartShutDownAndUnloadInReverseOrder) {
    SampleClientFolder client;
    host::HostOptions options;
    options.echo = false;
    options.fixedClock = true;
    options.clientFolder = client.Path();
    // Declared after client, so the host is destroyed first, while the copy is still the working
    // folder.
    host::EngineHost engine(options);
    ASSERT_TRUE(engine.LoadModule(kModule));
    EXPECT_STREQ(engine.Shell()->GetClassName(), "CZorClientShell");
    EXPECT_EQ(engine.Master().HolderCount("ILTClient.Default"), 2u);
    EXPECT_EQ(engine.Master().HolderCount("ILTServer.Default"), 2u);
    EXPECT_EQ(engine.Start(), engine::LT_OK);
    engine.RunFrame();
    engine.Shutdown();
    const auto& log = engine.LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "OnEngineInitialized"), log.end());
    // The shell's shut-down ran: the music manager's last word.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) { return line.rfind("MusicMgr Term.", 0) == 0; }),
              log.end());

    // Drops the entries made by loading, so that index 0 below is the first thing the unload
    // removes.
    engine.Master().ClearJournal();
    engine.UnloadModule();
    const auto& journal = engine.Master().Journal();
    ASSERT_EQ(journal.size(), 16u);
    EXPECT_EQ(journal.front(), "-holder ILTClient.Default");
    EXPECT_EQ(journal[2], "-impl IClientShell.Default");
    EXPECT_EQ(journal[3], "-impl IInstanceHandleClient.Default");
    EXPECT_EQ(journal.back(), "-holder ILTCommon.Client");
    EXPECT_EQ(engine.Master().Find("IClientShell.Default"), nullptr);
    EXPECT_EQ(engine.Master().HolderCount("ILTClient.Default"), 0u);
}

TEST(ModuleLoad, DataLayerLinesReachTheHostLog) {
    SampleClientFolder client;
    // Must happen before Start. The missing table is only reported: Start still has to return
    // LT_OK.
    std::filesystem::remove(client.Path() + "/Data/Npc.xds");
    host::HostOptions options;
    options.echo = false;
    options.fixedClock = true;
    options.clientFolder = client.Path();
    host::EngineHost engine(options);
    ASSERT_TRUE(engine.LoadModule(kModule));
    EXPECT_EQ(engine.Start(), engine::LT_OK);
    engine.Shutdown();
    engine.UnloadModule();
    const auto& log = engine.LogLines();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               // Searching backwards from position 0 can match only at the start,
                               // so this is a prefix test.
                               return line.rfind("datalayer: ", 0) == 0 &&
                                      line.find("Npc.xds: missing") != std::string::npos;
                           }),
              log.end());
}

// The sample's quit question: Escape on the login screen opens the HUD message box; 'N' keeps the
// client running, 'Y' in its place stops the engine. Answers whether the engine was asked to stop.
bool RunShutDownQuestion(char answer, std::string* question, std::string* answered) {
    SampleClientFolder client;
    std::string text;
    {
        std::FILE* file = std::fopen((client.Path() + "/scenarios/shutdown-question.txt").c_str(), "rb");
        // ASSERT macros need a void function, so a failure is recorded here and the function
        // returns by hand.
        EXPECT_NE(file, nullptr);
        if (!file) return false;
        char buffer[4096];
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        std::fclose(file);
        text.assign(buffer, n);
    }
    const std::size_t key = text.find("key press N");
    EXPECT_NE(key, std::string::npos);
    if (key == std::string::npos) return false;
    // "key press " is ten characters long, so key + 10 is the answer letter. With 'N' the script
    // stays as it was.
    text[key + 10] = answer;
    host::Scenario scenario;
    EXPECT_TRUE(scenario.Parse(text));
    host::HostOptions options;
    options.echo = false;
    options.fixedClock = true;
    options.clientFolder = client.Path();
    // Pictures land in the temporary copy, so they have to be read before client goes out of
    // scope.
    options.outFolder = client.Path();
    host::EngineHost engine(options);
    scenario.Attach(engine);
    EXPECT_TRUE(engine.LoadModule(kModule));
    EXPECT_EQ(engine.Start(), engine::LT_OK);
    // Ends at the script's length or at the quit request, whichever comes first. After 'Y' the
    // remaining frames don't run, so their pictures are never written.
    for (std::uint64_t i = 0; i < scenario.Frames() && !engine.QuitRequested(); ++i) engine.RunFrame();
    const bool stopped = engine.QuitRequested();
    engine.Shutdown();
    engine.UnloadModule();
    // Gives an empty string when the file can't be opened, which is how the caller recognises a
    // picture that was not taken.
    auto read = [&client](const char* name) {
        std::string bytes;
        if (std::FILE* file = std::fopen((client.Path() + "/" + name).c_str(), "rb")) {
            char buffer[65536];
            std::size_t n;
            while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
            std::fclose(file);
        }
        return bytes;
    };
    if (question) *question = read("shutdown-question.png");
    if (answered) *answered = read("shutdown-answered.png");
    return stopped;
}

TEST(ShutDownQuestion, NoKeepsTheClientRunningAndYesStopsTheEngine) {
    std::string question, answered;
    EXPECT_FALSE(RunShutDownQuestion('N', &question, &answered));
    EXPECT_FALSE(question.empty());
    EXPECT_FALSE(answered.empty()) << "the client ran on after the answer";
    EXPECT_NE(question, answered) << "the box is gone";
    // Each run has its own fresh copy, so the second picture of the 'N' run can't be picked up
    // here; answered is overwritten with an empty string.
    EXPECT_TRUE(RunShutDownQuestion('Y', nullptr, &answered));
    EXPECT_TRUE(answered.empty()) << "stopped before the later frames";
}

TEST(ModuleLoad, RefusesRelativeAndMissingModules) {
    host::HostOptions options;
    options.echo = false;
    host::EngineHost engine(options);
    EXPECT_FALSE(engine.LoadModule("ClientShell.so"));
    EXPECT_FALSE(engine.LoadModule("/nonexistent/ClientShell.so"));
    EXPECT_EQ(engine.Shell(), nullptr);
}

} // namespace
