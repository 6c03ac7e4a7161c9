// zorhost: runs the shell module on a client folder.
//   --client <folder>    client folder (default sample/client)
//   --scenario <file>    scripted session (relative names: the client folder's "scenarios" first)
//   --frames N           frames to run (default: the scenario's "frames", else 10; in a window: until closed)
//   --out <folder>       log and screenshots (default build/run)
//   --headless           no window (the default)
//   --window             show the frames in a window and take input from it (needs a display); keys
//                        start the engine commands of the client folder's "KeyCommands.txt"
//   --fixed-clock        deterministic stepped clock, 33 ms per frame (headless only; also when the
//                        scenario says "clock fixed")
//   --module <file>      the module (default ClientShell.so beside this program)
//   --shader-versions V,P  the device's vertex and pixel shader versions ("2.0,1.4"; default
//                        "3.0,3.0"); "none": the device cannot be asked
//   --sample-server      answer the login road from the sample server's files ("server" beside the
//                        client folder) in place of a scenario; the default of --window without one
//   --raster-threads N   the most threads a frame is rasterised on when it is read (1 to 8; 1: the
//                        engine thread alone; default: the cores the process may run on, at most 8)
//   --frame-rate N       at most N frames a second in a window (1 to 240; default: the display's
//                        refresh rate, 60 when it does not tell)
//   --expect-file <file> lines appended to the file while the host runs, each an expectation without its
//                        frame ("expect shown DlgPackage"): checked at the frame passes, the verdicts logged
//   --help               the options and the exit statuses on standard output
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/EngineHost.h"
#include "host/KeyCommandTable.h"
#include "host/SampleServer.h"
#include "host/SampleServerData.h"
#include "host/Scenario.h"
#include "host/ExpectationWatch.h"
#include "host/SdlWindow.h"

namespace {

std::string Absolute(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return p.string();
}

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    buffer[n] = 0;
    return std::filesystem::path(buffer).parent_path().string();
}

const char* const kUsage =
    "usage: zorhost [--client DIR] [--scenario FILE] [--frames N] [--out DIR] [--headless | --window]"
    " [--fixed-clock] [--module FILE] [--shader-versions V,P | none] [--sample-server] [--raster-threads N]"
    " [--frame-rate N] [--expect-file FILE]\n";

int Usage(const std::string& problem) {
    std::cerr << "zorhost: " << problem << "\n" << kUsage;
    return 2;
}

// zorhost --help.
int Help() {
    std::cout << kUsage
              << "Runs the client shell module on a client folder and plays a scripted session or a person's.\n"
                 "  --client DIR          the client folder (default sample/client)\n"
                 "  --scenario FILE       a scripted session; a relative name is looked up in DIR/scenarios first\n"
                 "  --frames N            frames to run (default: the scenario's, else 10; a window: until closed)\n"
                 "  --out DIR             host.log, screenshots and last-frame.png (default build/run)\n"
                 "  --headless            no window (the default)\n"
                 "  --window              show the frames in a window and take the person's input (needs a display);\n"
                 "                        keys start the engine commands of DIR/KeyCommands.txt\n"
                 "  --fixed-clock         a stepped clock, 33 ms a frame (headless runs)\n"
                 "  --module FILE         the shell module (default ClientShell.so beside zorhost)\n"
                 "  --shader-versions V,P the device's shader versions (default 3.0,3.0); none: cannot be asked\n"
                 "  --sample-server       answer the client from the sample server's files (DIR/../server); the\n"
                 "                        default of --window without a scenario\n"
                 "  --raster-threads N    threads a frame is rasterised on (1 to 8)\n"
                 "  --frame-rate N        at most N frames a second in a window (1 to 240; default: the display's)\n"
                 "  --expect-file FILE    expectations appended to FILE while the host runs (a window's session):\n"
                 "                        each checked at the frame passes until it holds, the verdict logged\n"
                 "  --help                this text\n"
                 "Status: 0 a run (with a scenario, \"N expectations held\" on standard output), 1 the module or\n"
                 "the window failed, 2 a wrong command line or input file, 3 the shell reported a layout or script\n"
                 "it could not use, 4 a scenario's run did not show what it says (an expectation failed, its frame\n"
                 "never ran, or a log line tells of an error no \"expect log\" allows). See docs/host.md.\n";
    return 0;
}

// "M.m" with M and m from 0 to 255.
bool ParseVersion(const std::string& text, std::uint32_t& major, std::uint32_t& minor) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size() || text.size() > 7) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dot && (text[i] < '0' || text[i] > '9')) return false;
    major = std::uint32_t(std::stoul(text.substr(0, dot)));
    minor = std::uint32_t(std::stoul(text.substr(dot + 1)));
    return major <= 255 && minor <= 255;
}

// "V,P" or "none" into the options.
bool ParseShaderVersions(const std::string& text, host::HostOptions& options) {
    if (text == "none") {
        options.shaderCaps = false;
        return true;
    }
    const std::size_t comma = text.find(',');
    std::uint32_t vMajor = 0, vMinor = 0, pMajor = 0, pMinor = 0;
    if (comma == std::string::npos || !ParseVersion(text.substr(0, comma), vMajor, vMinor) ||
        !ParseVersion(text.substr(comma + 1), pMajor, pMinor))
        return false;
    options.shaderCaps = true;
    options.vertexShaderVersion = 0xFFFE0000u | (vMajor << 8) | vMinor;
    options.pixelShaderVersion = 0xFFFF0000u | (pMajor << 8) | pMinor;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string client = "sample/client", scenarioFile, out = "build/run", module, shaderVersions, expectFile;
    long frames = -1;
    long rasterThreads = 0;
    long frameRate = 0;
    bool fixedClock = false;
    bool windowed = false;
    bool sampleServer = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--client") {
            if (!value(client)) return Usage("--client needs a folder");
        } else if (arg == "--scenario") {
            if (!value(scenarioFile)) return Usage("--scenario needs a file");
        } else if (arg == "--out") {
            if (!value(out)) return Usage("--out needs a folder");
        } else if (arg == "--expect-file") {
            if (!value(expectFile)) return Usage("--expect-file needs a file");
        } else if (arg == "--module") {
            if (!value(module)) return Usage("--module needs a file");
        } else if (arg == "--frames") {
            char* end = nullptr;
            if (!value(text) || (frames = std::strtol(text.c_str(), &end, 10), *end) || frames < 0 || frames > 10000000)
                return Usage("--frames needs a count");
        } else if (arg == "--headless") {
            windowed = false;
        } else if (arg == "--window") {
            windowed = true;
        } else if (arg == "--fixed-clock") {
            fixedClock = true;
        } else if (arg == "--sample-server") {
            sampleServer = true;
        } else if (arg == "--raster-threads") {
            char* end = nullptr;
            if (!value(text) || (rasterThreads = std::strtol(text.c_str(), &end, 10), *end) || rasterThreads < 1 ||
                rasterThreads > 8)
                return Usage("--raster-threads needs a count from 1 to 8");
        } else if (arg == "--frame-rate") {
            char* end = nullptr;
            if (!value(text) || (frameRate = std::strtol(text.c_str(), &end, 10), *end) || frameRate < 1 ||
                frameRate > 240)
                return Usage("--frame-rate needs a count from 1 to 240");
        } else if (arg == "--help" || arg == "-h") {
            return Help();
        } else if (arg == "--shader-versions") {
            if (!value(shaderVersions)) return Usage("--shader-versions needs V,P or none");
        } else {
            return Usage("unknown argument " + arg);
        }
    }

    if (frameRate && !windowed) return Usage("--frame-rate paces a window; add --window");
    if (windowed && fixedClock) return Usage("--window runs on the real clock; --fixed-clock is for headless runs");
    if (sampleServer && !scenarioFile.empty())
        return Usage("--sample-server answers in place of a scenario; give one or the other");
    // A person at a window without a scenario talks to the sample server.
    if (windowed && scenarioFile.empty()) sampleServer = true;

    host::HostOptions options;
    options.clientFolder = Absolute(client);
    options.outFolder = Absolute(out);
    const std::string expectPath = expectFile.empty() ? std::string() : Absolute(expectFile);
    options.fixedClock = fixedClock;
    options.errorsToStderr = true;
    options.rasterThreads = int(rasterThreads);
    options.frameRate = int(frameRate);
    if (!shaderVersions.empty() && !ParseShaderVersions(shaderVersions, options))
        return Usage("--shader-versions needs two versions like 2.0,1.4, or none");
    if (!std::filesystem::is_directory(options.clientFolder)) return Usage("no client folder " + options.clientFolder);

    host::Scenario scenario;
    if (!scenarioFile.empty()) {
        std::string path = scenarioFile;
        const std::string inClient = options.clientFolder + "/scenarios/" + scenarioFile;
        if (scenarioFile[0] != '/' && std::filesystem::exists(inClient)) path = inClient;
        if (!std::filesystem::is_regular_file(path)) {
            std::cerr << "zorhost: no scenario " << scenarioFile << ": looked for " << Absolute(path);
            if (path != inClient && scenarioFile[0] != '/') std::cerr << " and " << inClient;
            std::cerr << "\n";
            return 2;
        }
        if (!scenario.Load(path)) {
            // Each refusal names the file and its line.
            for (const auto& e : scenario.Errors()) std::cerr << "zorhost: " << Absolute(path) << ": " << e << "\n";
            return 2;
        }
    }
    // A scenario made for the stepped clock gets it, so that its frames are the ones its references show;
    // a window always runs on the real clock.
    if (!windowed && scenario.ClockNeeded() == host::Scenario::Clock::kFixed) options.fixedClock = true;
    // A window runs until it is closed (or the engine stops) unless --frames says otherwise.
    if (frames < 0 && !windowed) frames = scenario.Frames() ? long(scenario.Frames()) : 10;

    // The sample server's files lie beside the client folder, as the profiles and the maps do.
    host::SampleServerData serverData;
    std::vector<std::string> refusals;
    if (sampleServer) {
        const std::string folder = Absolute(options.clientFolder + "/../server");
        const bool loaded = serverData.LoadFolder(folder, refusals);
        for (const auto& refusal : refusals) std::cerr << "zorhost: sample server: " << refusal << "\n";
        if (!loaded) return 2;
    }
    host::SampleServer server(std::move(serverData));

    host::EngineHost engine(options);
    if (frames > 0) engine.SetFrameLimit(std::uint64_t(frames));
    if (sampleServer) {
        for (const auto& refusal : refusals) engine.Log("Sample server: refused " + refusal);
        server.Attach(engine);
        engine.Log("Sample server: " + std::to_string(server.Data().accounts.size()) + " account(s), " +
                   std::to_string(server.Data().characters.size()) + " character(s)");
    } else {
        scenario.Attach(engine);
    }
    host::SdlWindow window(engine);
    if (windowed) {
        if (!window.Open()) {
            std::cerr << "zorhost: --window: " << window.Error() << "\n";
            return 1;
        }
        engine.SetDisplay(&window);
        // The keys of the window start the engine commands the client folder binds them to.
        host::KeyCommandTable keys;
        std::vector<std::string> keyRefusals;
        const std::string keyFile = options.clientFolder + "/" + host::KeyCommandTable::kFileName;
        if (!std::filesystem::exists(keyFile))
            keyRefusals.push_back(keyFile + ": missing; the keys start no engine command (no hot key works)");
        else
            keys.Load(keyFile, keyRefusals);
        for (const auto& refusal : keyRefusals) {
            std::cerr << "zorhost: " << refusal << "\n";
            engine.Log("Key commands: " + refusal);
        }
        engine.Log("Key commands: " + std::to_string(keys.Size()) + " key(s) bound");
        window.SetKeyCommands(std::move(keys));
    }
    if (module.empty()) module = ProgramFolder() + "/ClientShell.so";
    // The module runs in the client folder, as the game does: its relative file names start there.
    const std::string modulePath = Absolute(module);
    if (chdir(options.clientFolder.c_str()) != 0)
        return Usage("cannot enter the client folder " + options.clientFolder);
    if (!engine.LoadModule(modulePath)) return 1;
    const engine::LTRESULT started = engine.Start();
    long ran = 0;
    std::unique_ptr<host::ExpectationWatch> watch;
    if (!expectPath.empty()) watch = std::make_unique<host::ExpectationWatch>(expectPath);
    if (started == engine::LT_OK) {
        while ((frames < 0 || ran < frames) && !engine.QuitRequested()) {
            engine.RunFrame();
            ++ran;
            if (watch) watch->Poll(engine);
            if (windowed) continue; // a person's session: no line per frame
            std::string calls;
            for (const auto& call : engine.frameCalls) calls += (calls.empty() ? "" : " ") + call;
            engine.Log("Frame " + std::to_string(ran) + ": " + (calls.empty() ? "(nothing drawn)" : calls));
        }
    }
    engine.Log("Ran " + std::to_string(ran) + " frames");
    engine.SaveScreenshot("last-frame.png");
    engine.Shutdown();
    engine.UnloadModule();
    if (started != engine::LT_OK) {
        std::cerr << "zorhost: the shell did not start (its start-up answered " << started << "); see "
                  << engine.OutPath("host.log") << "\n";
        return 1;
    }
    // A scenario says what the run shows: an expectation that failed, or an error or missing resource the
    // scenario does not expect, fails the run.
    if (!scenarioFile.empty()) {
        const std::vector<std::string> problems = scenario.Finish(engine);
        for (const auto& problem : problems) std::cerr << "zorhost: " << problem << "\n";
        if (!problems.empty()) {
            std::cerr << "zorhost: " << problems.size() << " scenario problem(s); see " << engine.OutPath("host.log")
                      << "\n";
            return 4;
        }
    }
    const bool layoutsFailed = engine.FailedLayoutsAndScripts() != 0;
    // A layout or script the shell could not use leaves a screen that is not the one the run was meant to
    // show: the run fails, though the shell went on.
    if (!scenarioFile.empty() && !layoutsFailed) {
        const std::size_t held = scenario.ExpectationCount();
        const std::string line = scenario.Name() + ": " +
                                 (held == 0 ? std::string("no expectation to check")
                                            : std::to_string(held) + (held == 1 ? " expectation held" : " expectations held"));
        engine.Log(line); // the log's lines reach standard output too
    }
    if (const std::uint32_t failed = engine.FailedLayoutsAndScripts()) {
        std::cerr << "zorhost: the shell reported " << failed << " failed layout or script line(s); see "
                  << engine.OutPath("host.log") << "\n";
        return 3;
    }
    return 0;
}
