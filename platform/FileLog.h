// A log of text lines. A file log appends every line to its file (the name goes through the path resolver,
// so a plain name lands in the client folder) with an open and a close of its own, so a crash loses
// nothing; the first open of a path in a run empties that file, later opens append. One lock serialises
// the writes of every log. A log without a file name writes to the standard error. A sink put in front of
// a log takes its lines instead (the host's log, tests).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class FileLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    explicit FileLog(std::string fileName = std::string());
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    const std::string& FileName() const { return fileName_; }
    // The file as it is found on this machine; empty for the standard error.
    std::string Path() const;

    // Opens the file and closes it again: the first open of its path in this run empties it.
    void Open();
    // Empties the file now; this counts as the first open of its path.
    void Empty();
    // Appends the text and a line feed; nothing is written when the file cannot be opened.
    void WriteLine(std::string_view text);

    // An empty sink gives the lines back to the file (or the standard error).
    void SetSink(Sink sink);
    bool HasSink() const;

private:
    std::string fileName_;
    std::shared_ptr<const Sink> sink_;
};

} // namespace platform
