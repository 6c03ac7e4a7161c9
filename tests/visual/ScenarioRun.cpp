#include "visual/ScenarioRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "common/LocalWebServer.h"
#include "common/PristineCopy.h"
#include "host/EngineHost.h"
#include "host/Scenario.h"

namespace visual {

namespace {

namespace fs = std::filesystem;

// The module resolves its relative file names against the working folder, as in the engine's process.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder) : previous_(fs::current_path()) {
        entered_ = ::chdir(folder.c_str()) == 0;
    }
    ~WorkingFolder() {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    bool Entered() const { return entered_; }

private:
    fs::path previous_;
    bool entered_ = false;
};

testcopy::PristineCopy& Sample() {
    return testcopy::PristineCopy::Of((fs::path(ZOR_SOURCE_DIR) / "sample" / "client").string());
}

// Files of the sample written in place through their links since the last look, as a failure's reason.
std::string WrittenThrough() {
    const std::vector<std::string> files = Sample().TakeWrittenThrough();
    if (files.empty()) return std::string();
    return "the test or the run wrote " + testcopy::PristineCopy::Names(files) + " of the client folder in place, " +
           "through the links every run's copy shares: write a file anew (WriteClientFile)";
}

// The last lines of the host's log, for a run that failed.
std::string LogTail(const std::vector<std::string>& log) {
    std::string tail;
    const std::size_t from = log.size() > 12 ? log.size() - 12 : 0;
    for (std::size_t i = from; i < log.size(); ++i) tail += "\n  | " + log[i];
    return tail;
}

} // namespace

ScenarioRun::ScenarioRun() {
    if (root_.Path().empty()) {
        copyError_ = "no scratch folder";
        return;
    }
    // The login screen's server list comes from the sample's web pages.
    testweb::SampleWeb();
    client_ = root_.File("client");
    out_ = root_.File("out");
    std::error_code ec;
    if (!Sample().LayOut(client_, {}, &copyError_)) {
        client_.clear();
        return;
    }
    // "..\Maps\" (the walkability maps) lies beside the client folder; runs may write it back.
    const fs::path maps = fs::path(ZOR_SOURCE_DIR) / "sample" / "Maps";
    if (fs::exists(maps, ec)) fs::copy(maps, root_.File("Maps"), fs::copy_options::recursive, ec);
#ifdef ZOR_WIDGET_MODULE
    // The browsers' content module beside the client, as scripts/run.sh puts it: their pages show.
    if (!ec) fs::copy_file(ZOR_WIDGET_MODULE, fs::path(client_) / "Widget.dll", ec);
#endif
    if (ec) {
        copyError_ = "cannot copy the maps or the content module: " + ec.message();
        client_.clear();
    }
}

ScenarioRun::~ScenarioRun() {
    const std::string written = WrittenThrough();
    if (!written.empty()) ADD_FAILURE() << written;
}

void ScenarioRun::WriteClientFile(const std::string& relative, const std::string& content) const {
    root_.Write("client/" + relative, content);
}

bool ScenarioRun::Run(const std::string& scenarioFile, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = scenarioFile + ": " + why;
        return false;
    };
    if (client_.empty()) return fail("no scratch copy of the client folder: " + copyError_);
    // Dates the screens show come out the same on every machine.
    setenv("TZ", "UTC0", 1);
    tzset();

    host::Scenario scenario;
    if (!scenario.Load(client_ + "/scenarios/" + scenarioFile)) {
        std::string errors;
        for (const auto& e : scenario.Errors()) errors += "\n  " + e;
        return fail("refused:" + errors);
    }
    const std::uint64_t frames = scenario.Frames() ? scenario.Frames() : 10;

    // The module checks that every frame it would not walk repeats the last one (a missed change mark
    // fails the run below).
    setenv("ZOR_HUD_VERIFY_MARKS", "1", 1);

    host::HostOptions options;
    options.clientFolder = client_;
    options.outFolder = out_;
    options.fixedClock = true;
    options.echo = false;
    host::EngineHost engine(options);
    engine.SetFrameLimit(frames);
    scenario.Attach(engine);
    WorkingFolder inClient(client_);
    if (!inClient.Entered()) return fail("cannot enter " + client_);
    if (!engine.LoadModule(std::string(ZOR_BINARY_DIR) + "/bin/ClientShell.so"))
        return fail("the module did not load:" + LogTail(engine.LogLines()));
    const engine::LTRESULT started = engine.Start();
    for (std::uint64_t ran = 0; started == engine::LT_OK && ran < frames && !engine.QuitRequested(); ++ran)
        engine.RunFrame();
    std::size_t afterFrom = 0, afterTo = 0;
    if (started == engine::LT_OK && afterFrames_ && !engine.QuitRequested()) {
        afterFrom = engine.LogLines().size();
        afterFrames_(engine);
        afterTo = engine.LogLines().size();
    }
    sent_ = engine.Sent();
    engine.Shutdown();
    engine.UnloadModule();
    const std::string written = WrittenThrough();
    if (!written.empty()) return fail(written);
    if (started != engine::LT_OK)
        return fail("start-up failed with result " + std::to_string(started) + ":" + LogTail(engine.LogLines()));
    // The log as it stands now: one copy, as worker threads of the module may still be logging.
    const std::vector<std::string> log = engine.LogLines();
    for (const std::string& line : log)
        if (line.rfind("HUD frame changed without a change mark", 0) == 0) return fail(line);
    // The scenario's expectations, and no error or missing resource it does not expect, but for what the work
    // after its frames logged.
    const std::vector<std::string> afterLines(log.begin() + static_cast<std::ptrdiff_t>(std::min(afterFrom, log.size())),
                                              log.begin() + static_cast<std::ptrdiff_t>(std::min(afterTo, log.size())));
    std::vector<std::string> problems = scenario.Finish(engine);
    const std::string unallowed = "a log line no \"expect log\" allows: ";
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [&](const std::string& problem) {
                                      const std::size_t at = problem.find(unallowed);
                                      if (at == std::string::npos) return false;
                                      const std::string line = problem.substr(at + unallowed.size());
                                      return std::find(afterLines.begin(), afterLines.end(), line) != afterLines.end();
                                  }),
                   problems.end());
    if (!problems.empty()) {
        std::string all;
        for (const auto& problem : problems) all += "\n  " + problem;
        return fail("the run does not show what the scenario says:" + all);
    }
    return true;
}

std::vector<std::string> ScenarioRun::Screenshots() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(out_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png") names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace visual
