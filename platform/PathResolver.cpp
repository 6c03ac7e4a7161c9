#include "platform/PathResolver.h"

#include "platform/AsciiCase.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kMaxCacheEntries = 65536;

bool NameExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Splits a name on both separators, dropping empty and "." components and resolving ".." against
// what came before (never above the root).
void AppendComponents(std::string_view name, std::vector<std::string>& parts) {
    std::size_t i = 0;
    while (i <= name.size()) {
        std::size_t j = i;
        while (j < name.size() && name[j] != '/' && name[j] != '\\') ++j;
        std::string_view part = name.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = j + 1;
    }
}

std::string Join(const std::vector<std::string>& parts) {
    if (parts.empty()) return "/";
    std::string out;
    for (const std::string& p : parts) out += '/' + p;
    return out;
}

std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

bool MakeFolders(const std::string& resolved) {
    std::vector<std::string> parts;
    AppendComponents(resolved, parts);
    std::string path;
    for (const std::string& p : parts) {
        path += '/' + p;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(resolved.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::atomic<unsigned> g_tempCounter{0};

} // namespace

PathResolver& PathResolver::Instance() {
    static PathResolver resolver;
    return resolver;
}

PathResolver::PathResolver() {
    char buffer[PATH_MAX];
    SetClientFolder(::getcwd(buffer, sizeof buffer) ? buffer : "/");
}

void PathResolver::SetClientFolder(const std::string& absoluteFolder) {
    std::vector<std::string> parts;
    AppendComponents(absoluteFolder, parts);
    std::lock_guard<std::mutex> lock(cacheMutex_);
    clientFolder_ = Join(parts);
    cache_.clear();
}

const std::string& PathResolver::ClientFolder() const {
    return clientFolder_;
}

void PathResolver::ClearCache() {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    cache_.clear();
}

std::string PathResolver::LookUp(const std::string& folder, const std::string& component, bool& found) const {
    const std::string prefix = folder == "/" ? "" : folder;
    if (NameExists(prefix + '/' + component)) return component; // an exact match wins

    const std::string key = prefix + '/' + LowerAscii(component);
    {
        std::lock_guard<std::mutex> lock(cacheMutex_);
        auto it = cache_.find(key);
        if (it != cache_.end()) {
            if (NameExists(prefix + '/' + it->second)) return it->second;
            cache_.erase(it);
        }
    }

    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        found = false;
        return component;
    }
    std::string best;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        // Of several spellings, the smallest in byte order, so the answer does not depend on the folder's order.
        if (EqualsIgnoringAsciiCase(name, component) && (best.empty() || name < best)) best = std::string(name);
    }
    ::closedir(dir);
    if (best.empty()) {
        found = false;
        return component;
    }
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (cache_.size() >= kMaxCacheEntries) cache_.clear();
    cache_[key] = best;
    return best;
}

std::string PathResolver::Resolve(std::string_view name) const {
    std::vector<std::string> parts;
    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    if (!absolute) {
        std::string folder;
        {
            std::lock_guard<std::mutex> lock(cacheMutex_);
            folder = clientFolder_;
        }
        AppendComponents(folder, parts);
    }
    AppendComponents(name, parts);

    std::string joined = Join(parts);
    if (NameExists(joined)) return joined;

    std::string path = "/";
    bool found = true;
    for (const std::string& part : parts) {
        const std::string actual = found ? LookUp(path, part, found) : part;
        path = (path == "/" ? "" : path) + '/' + actual;
    }
    return path;
}

bool IsSafePathComponent(std::string_view component) {
    if (component.empty() || component == "." || component == "..") return false;
    for (char c : component) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

std::string EncodePathComponent(std::string_view component) {
    if (component.empty()) return "%00";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(component.size());
    for (char c : component) {
        const auto b = static_cast<unsigned char>(c);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-' || b >= 0x80;
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

bool WriteFileAtomic(const std::string& path, std::string_view data) {
    PathResolver& resolver = PathResolver::Instance();
    const std::string target = resolver.Resolve(path);
    if (!MakeFolders(ParentOf(target))) return false;
    const std::string temp = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(g_tempCounter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            written += static_cast<std::size_t>(n);
    }
    // On the disk before it takes the old file's name: a crash after the rename leaves the new content,
    // never an empty or half-written file.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        const int error = errno; // the failure's reason, for the caller to report
        ::unlink(temp.c_str());
        errno = error;
    }
    resolver.ClearCache();
    return ok;
}

bool IsAtomicWriteLeftover(const std::string& name) {
    // "<target>.tmp<pid>_<counter>"
    const std::size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0) return false;
    const std::size_t underscore = name.find('_', mark + 4);
    if (underscore == std::string::npos || underscore == mark + 4 || underscore + 1 == name.size()) return false;
    for (std::size_t i = mark + 4; i < name.size(); ++i)
        if (i != underscore && (name[i] < '0' || name[i] > '9')) return false;
    return true;
}

namespace {

// The writer's process id in a leftover's name; 0 when it does not read as one.
pid_t LeftoverWriter(const std::string& name) {
    const std::size_t mark = name.rfind(".tmp");
    long long pid = 0;
    for (std::size_t i = mark + 4; i < name.size() && name[i] != '_'; ++i) {
        pid = pid * 10 + (name[i] - '0');
        if (pid > INT_MAX) return 0;
    }
    return static_cast<pid_t>(pid);
}

// A process of that id runs (this one too: another of its threads may be writing). A name without a
// process id has no writer to wait for.
bool WriterRuns(pid_t pid) {
    if (pid <= 0) return false;
    if (pid == ::getpid()) return true;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

int RemoveAtomicWriteLeftovers(const std::string& folder) {
    const std::string resolved = PathResolver::Instance().Resolve(folder);
    int removed = 0;
    std::vector<std::string> pending{resolved};
    while (!pending.empty()) {
        const std::string current = pending.back();
        pending.pop_back();
        DIR* dir = ::opendir(current.c_str());
        if (!dir) continue;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string path = current + "/" + name;
            struct stat st;
            if (::lstat(path.c_str(), &st) != 0) continue;
            if (S_ISDIR(st.st_mode))
                pending.push_back(path);
            else if (S_ISREG(st.st_mode) && IsAtomicWriteLeftover(name) && !WriterRuns(LeftoverWriter(name)) &&
                     ::unlink(path.c_str()) == 0)
                ++removed;
        }
        ::closedir(dir);
    }
    if (removed > 0) PathResolver::Instance().ClearCache();
    return removed;
}

namespace {

// Reads a regular file whole into `out` (a string or a byte vector): one block of the file's size (and
// `spare` bytes more, for the caller to append without moving the block), filled straight from the file,
// then grown only if the file grew meanwhile. Growing a buffer piece by piece copied a large file (a
// font) several times over and touched fresh pages at every step.
template <typename Buffer>
bool ReadWholeFileInto(const std::string& path, Buffer& out, std::size_t spare) {
    out.clear();
    const std::string resolved = PathResolver::Instance().Resolve(path);
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const std::size_t expected = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    out.reserve(expected + spare);
    out.resize(expected);
    std::size_t filled = 0;
    auto fail = [&] {
        ::close(fd);
        out.clear();
        return false;
    };
    while (filled < expected) {
        const ssize_t n = ::read(fd, &out[filled], expected - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) break; // the file shrank since it was opened
        filled += static_cast<std::size_t>(n);
    }
    out.resize(filled);
    // Whatever the file gained since it was opened, up to its end.
    char tail[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tail, sizeof tail);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail();
        if (n == 0) break;
        out.insert(out.end(), tail, tail + n);
    }
    ::close(fd);
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
    return ReadWholeFileInto(path, out, 0);
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t spare) {
    return ReadWholeFileInto(path, out, spare);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(PathResolver::Instance().Resolve(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return ::stat(PathResolver::Instance().Resolve(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
    PathResolver& resolver = PathResolver::Instance();
    const bool ok = MakeFolders(resolver.Resolve(path));
    resolver.ClearCache();
    return ok;
}

} // namespace platform
