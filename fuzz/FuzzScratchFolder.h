// The client folder of a fuzz target: a temporary folder made once per process (removed at exit; in memory
// under /dev/shm where there is one), where a target writes the files its reader opens by name. Logs, message boxes and data-layer refusals are
// swallowed, so a run prints only what the fuzzer itself says.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/SystemSinks.h"

namespace fuzz {

class FuzzScratchFolder {
public:
    static FuzzScratchFolder& Instance() {
        static FuzzScratchFolder folder;
        return folder;
    }

    const std::string& Path() const { return path_; }
    std::string PathOf(const std::string& relative) const { return path_ + "/" + relative; }

    void Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path path = PathOf(relative);
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Copies a folder of the source tree (relative to it) into the scratch folder.
    void CopyFromSource(const std::string& from, const std::string& to = std::string()) const {
        std::error_code ec;
        std::filesystem::create_directories(PathOf(to), ec);
        std::filesystem::copy(
            std::string(ZOR_SOURCE_DIR) + "/" + from, PathOf(to),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, ec);
    }

    ~FuzzScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    FuzzScratchFolder() {
        std::error_code ec;
        std::string pattern =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm/zor-fuzz-XXXXXX" : "/tmp/zor-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            pattern = "/tmp/zor-fuzz-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        }
        path_ = pattern;
        platform::PathResolver::Instance().SetClientFolder(path_);
        platform::SetLogSink([](const std::string&) {});
        platform::SetMessageBoxSink([](const std::string&, const std::string&, unsigned) { return 1; });
    }

    std::string path_;
};

} // namespace fuzz
