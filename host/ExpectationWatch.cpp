/*
 * Follows a growing text file and tests the expectations in it against the running host. Each Poll
 * first takes in the complete lines added since the last one, then checks every open expectation
 * and drops those that passed or ran out of time. The read offset, the unfinished last line and
 * the line count carry over between polls.
 */
#include "host/ExpectationWatch.h"

#include <fstream>
#include <utility>

#include "host/EngineHost.h"

namespace host {

namespace {

// The longest line taken; a longer one is refused.
constexpr std::size_t kMaxLine = 4096;

} // namespace

ExpectationWatch::ExpectationWatch(std::string path, std::chrono::milliseconds patience)
    : path_(std::move(path)), patience_(patience) {
    checker_.SetName("expectation");
}

void ExpectationWatch::ReadNewLines(EngineHost& host) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    in.seekg(0, std::ios::end);
    const std::uint64_t size = std::uint64_t(std::streamoff(in.tellg()));
    if (size < offset_) { // the file was made anew
        offset_ = 0;
        partial_.clear();
    }
    // Nothing new; an unfinished line keeps waiting in partial_.
    if (size == offset_) return;
    in.seekg(std::streamoff(offset_));
    std::string added(size - offset_, '\0');
    in.read(&added[0], std::streamsize(added.size()));
    // Only the bytes really read move the offset, so a short read is continued at the next poll.
    added.resize(std::size_t(in.gcount()));
    offset_ += added.size();
    partial_ += added;
    std::size_t end = 0;
    while ((end = partial_.find('\n')) != std::string::npos) {
        std::string line = partial_.substr(0, end);
        partial_.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Counted before the checks, so refused and malformed lines use up a number too and later
        // numbers still match the file.
        const int number = ++count_;
        Asked asked;
        std::string error;
        if (line.size() > kMaxLine) {
            host.Log("Expectation " + std::to_string(number) + " refused: longer than " + std::to_string(kMaxLine) +
                     " bytes");
            continue;
        }
        if (!Scenario::ParseExpectation(line, number, asked.action, &error)) {
            host.Log("Expectation " + std::to_string(number) + " refused: " + error);
            continue;
        }
        asked.text = line;
        // The patience runs from the moment the line is read, not from when it was written.
        asked.until = std::chrono::steady_clock::now() + patience_;
        open_.push_back(std::move(asked));
    }
    if (partial_.size() > kMaxLine) partial_.clear(); // no line end in sight: dropped, the next line counts
}

void ExpectationWatch::Poll(EngineHost& host) {
    ReadNewLines(host);
    const auto now = std::chrono::steady_clock::now();
    for (auto it = open_.begin(); it != open_.end();) {
        std::string failure;
        const std::string number = std::to_string(it->action.line);
        // Tested before the deadline, so an expectation that holds at its last check still passes.
        if (checker_.Check(host, it->action, &failure)) {
            host.Log("Expectation " + number + " passed: " + it->text);
        } else if (now >= it->until) {
            host.Log("Expectation " + number + " failed: " + failure);
        } else {
            ++it;
            continue;
        }
        // erase returns the next element, so the loop steps forward only for expectations left
        // open.
        it = open_.erase(it);
    }
}

} // namespace host
