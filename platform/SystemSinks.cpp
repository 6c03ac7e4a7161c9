/*
 * Gives access to environment variables, message boxes, URL opening and program starts. Message
 * boxes and URLs go to a replaceable sink, or to a built-in default when none is set. The default
 * URL opener and StartProgram both end in Spawn, which starts the child without a shell and hands
 * its pid to one shared reaper. Nothing here waits for a started program to end.
 */
#include "platform/SystemSinks.h"

#include "platform/AsciiCase.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {
namespace {

std::mutex g_mutex;
MessageBoxSink g_messageBoxSink;
ShellOpenSink g_shellOpenSink;

// A NUL inside the name would cut it short at c_str(), so that "A\0B" would act on the variable
// "A".
bool IsValidEnvName(const std::string& name) {
    return !name.empty() && name.find('=') == std::string::npos && name.find('\0') == std::string::npos;
}

// The programs started here and not collected yet. Each start collects those that have ended since, and so
// does the reaper's end with the module's statics (the module closed, or the process ending). No thread of
// this module waits for a program, so none is left to wake in code that is gone once the module is closed;
// a program that has ended stays a zombie only until the next start.
class ChildReaper {
public:
    ~ChildReaper() {
        std::lock_guard<std::mutex> lock(mutex_);
        CollectEnded();
    }

    void Add(pid_t pid) {
        std::lock_guard<std::mutex> lock(mutex_);
        CollectEnded();
        children_.push_back(pid);
    }

private:
    // Drops the children that have ended, collecting them (mutex_ held).
    void CollectEnded() {
        children_.erase(std::remove_if(children_.begin(), children_.end(),
                                       [](pid_t pid) {
                                           int status = 0;
                                           pid_t done;
                                           // waitpid answers 0 for a child still running, which
                                           // stays listed; its pid once it has ended; and -1 with
                                           // ECHILD when there is nothing to collect. Asking for
                                           // each pid, not for any child, leaves children started
                                           // by other code to their owners.
                                           while ((done = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
                                           }
                                           return done != 0; // ended and collected, or not ours to wait for
                                       }),
                        children_.end());
    }

    std::mutex mutex_;
    std::vector<pid_t> children_;
};

ChildReaper& Reaper() {
    static ChildReaper reaper;
    return reaper;
}

bool Spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Both calls return an error number instead of setting errno. Success means only that the
    // child was started, not that it will end well.
    const int rc = searchPath ? ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                              : ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return false;
    Reaper().Add(pid);
    return true;
}

int DefaultMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const std::string line = "[message box] " + caption + ": " + text;
    LogLine(line);
    // A custom log sink may send the line elsewhere, so it is written to standard error here as
    // well.
    if (HasCustomLogSink()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
    }
    return 1; // IDOK
}

bool DefaultShellOpen(const std::string& url) {
    return Spawn("xdg-open", {url}, true);
}

} // namespace

bool GetEnvVar(const std::string& name, std::string& out) {
    // Cleared first, so a failure leaves no old value behind; a variable set to "" still answers
    // true.
    out.clear();
    if (!IsValidEnvName(name)) return false;
    const char* value = std::getenv(name.c_str());
    if (!value) return false;
    out = value;
    return true;
}

bool SetEnvVar(const std::string& name, const std::string& value) {
    if (!IsValidEnvName(name)) return false;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    MessageBoxSink sink;
    {
        // Only the copy is made under the lock. The sink runs after it is released, so it may
        // replace itself or show another box without a deadlock.
        std::lock_guard<std::mutex> lock(g_mutex);
        sink = g_messageBoxSink;
    }
    return sink ? sink(text, caption, flags) : DefaultMessageBox(text, caption, flags);
}

void SetMessageBoxSink(MessageBoxSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_messageBoxSink = std::move(sink);
}

bool IsOpenableUrl(const std::string& url) {
    auto hasPrefix = [&](std::string_view prefix) { // and a host after it
        return url.size() > prefix.size() && StartsWithIgnoringAsciiCase(url, prefix) && url[prefix.size()] != '/';
    };
    if (!hasPrefix("http://") && !hasPrefix("https://")) return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters without this cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

bool ShellOpenUrl(const std::string& url) {
    // Checked before the sink is chosen, so a replaced sink also sees only accepted addresses.
    if (!IsOpenableUrl(url)) {
        LogLine("[shell open] refused: not an http or https address");
        return false;
    }
    ShellOpenSink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        sink = g_shellOpenSink;
    }
    return sink ? sink(url) : DefaultShellOpen(url);
}

void SetShellOpenSink(ShellOpenSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_shellOpenSink = std::move(sink);
}

bool StartProgram(const std::string& path, const std::vector<std::string>& args) {
    // PathResolver would resolve a relative name against the client folder, so it is refused here.
    // A name such as "C:\x" is refused too, as it starts with a letter.
    if (path.empty() || (path[0] != '/' && path[0] != '\\')) {
        LogLine("[start program] refused: not an absolute path: " + path);
        return false;
    }
    const std::string resolved = PathResolver::Instance().Resolve(path);
    struct stat st;
    // The file type is tested as well because a folder can also pass X_OK.
    if (::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(resolved.c_str(), X_OK) != 0) {
        LogLine("[start program] not found or not executable: " + resolved);
        return false;
    }
    return Spawn(resolved, args, false);
}

} // namespace platform
