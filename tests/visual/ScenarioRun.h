// One scenario run of the shell module in this process, as zorhost runs it with --fixed-clock: a fresh copy of
// the sample client under a scratch folder of its own (CTest runs cases in parallel), the module working in that
// copy, the log and the screenshots in the scratch folder's "out". The scratch folder goes at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "host/EngineHost.h"

namespace visual {

class ScenarioRun {
public:
    // Lays the sample client out in a new scratch folder (links to the program's pristine copy of it).
    ScenarioRun();
    // Fails the test when a file of the sample was written in place through its link.
    ~ScenarioRun();
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    // The copy, to change before Run (a style file, a scratch scenario): a file of the sample is a link to a
    // file every run's copy shares, to write anew (WriteClientFile) rather than in place.
    const std::string& ClientFolder() const { return client_; }
    // Writes a file under the copy anew; `relative` uses '/'.
    void WriteClientFile(const std::string& relative, const std::string& content) const;

    // Runs a scenario file of the copy's "scenarios" folder: its frames (10 when it names none), stopping
    // early on quit. False with the reason in *error when the scratch folder, the scenario or the module fails.
    bool Run(const std::string& scenarioFile, std::string* error);
    // Work done on the engine after the scenario's frames, before it shuts down (more input and frames, the
    // screen sweep). Its frames are checked for missed change marks like the scenario's; the log lines it
    // brings (a press that asks the server for something the scenario never answers) are no trouble for the
    // scenario's own check, which the lines before and after it still pass.
    void SetAfterFrames(std::function<void(host::EngineHost&)> work) { afterFrames_ = std::move(work); }

    const std::string& OutFolder() const { return out_; }
    // The names of the PNG files the run saved, sorted.
    std::vector<std::string> Screenshots() const;
    // What the module sent to the server during the last run.
    const std::vector<host::SentMessage>& Sent() const { return sent_; }

private:
    TempFolder root_;
    std::string client_;
    std::string copyError_; // why the copy could not be made
    std::string out_;
    std::vector<host::SentMessage> sent_;
    std::function<void(host::EngineHost&)> afterFrames_;
};

} // namespace visual
