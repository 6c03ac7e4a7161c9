/*
 * Starts the updater program with the parameters taken from its settings. Launch gets the path,
 * loads the settings, cuts the parameter text into words and hands both to the starter set by
 * SetStarter or, without one, to the platform. Path and starter are process-wide, so set them
 * before calling Launch.
 */
#include "shelltop/UpdaterLauncher.h"

#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"
#include "services/update/LiveUpdateConfig.h"

namespace {

std::string& ConfiguredPath() {
    static std::string path;
    return path;
}

UpdaterLauncher::Starter& CurrentStarter() {
    static UpdaterLauncher::Starter starter;
    return starter;
}

// The parameters are one text: split at blanks, double quotes keep blanks inside a word.
std::vector<std::string> SplitParameters(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // any marks that a word has begun, even one with no characters. The text -a "" "b c" therefore
    // gives three words: -a, an empty one, and b c with its blank.
    bool quoted = false, any = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word.push_back(c);
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

} // namespace

void UpdaterLauncher::SetProgramPath(const std::string& path) {
    ConfiguredPath() = path;
}

std::string UpdaterLauncher::ProgramPath() {
    // An empty configured path means the default, so SetProgramPath("") restores it.
    if (!ConfiguredPath().empty()) return ConfiguredPath();
    return platform::PathResolver::Instance().Resolve("..\\update\\PopUp.exe");
}

void UpdaterLauncher::SetStarter(Starter starter) {
    CurrentStarter() = std::move(starter);
}

bool UpdaterLauncher::Launch() {
    // Without the updater there is nothing to start, and its settings are not read.
    const std::string path = ProgramPath();
    if (!platform::FileExists(path)) return false;
    LiveUpdateConfig config;
    config.Load("..\\update");
    const std::string parameters = config.GetPopUpParameters();
    if (parameters.empty()) return false;
    const std::vector<std::string> args = SplitParameters(parameters);
    if (CurrentStarter()) return CurrentStarter()(path, args);
    return platform::StartProgram(path, args);
}
