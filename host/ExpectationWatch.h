// Expectations asked while a person's session runs (zorhost --expect-file): a file that someone else
// appends lines to, each an expectation in the scenario form without its frame ("expect shown DlgPackage").
// At each frame pass the new lines are read, and every expectation not decided yet is checked: the first
// time it holds, "Expectation N passed: LINE" is logged; one that still fails after its time is up is
// logged as "Expectation N failed: WHAT" with what was expected and found; a malformed line as
// "Expectation N refused: REASON". N counts the file's lines from 1.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Scenario.h"

namespace host {

class EngineHost;

class ExpectationWatch {
public:
    explicit ExpectationWatch(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(30));

    // Reads the lines added since the last pass and checks the expectations still open.
    void Poll(EngineHost& host);
    // Expectations read and not decided yet.
    std::size_t Open() const { return open_.size(); }

private:
    struct Asked {
        Scenario::Action action;
        std::string text;
        std::chrono::steady_clock::time_point until;
    };

    void ReadNewLines(EngineHost& host);

    std::string path_;
    std::chrono::milliseconds patience_;
    std::uint64_t offset_ = 0;
    std::string partial_;
    int count_ = 0;
    std::vector<Asked> open_;
    Scenario checker_;
};

} // namespace host
