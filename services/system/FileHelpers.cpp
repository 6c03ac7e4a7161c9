/*
 * Checks and creates files and folders, reads ini settings and cuts path texts apart. The disk
 * checks and folder creation turn a name into a host path through the shared path resolver before
 * the system call. The path cutters work on the text alone, so the path they get need not exist.
 * The module folder skips the resolver and is cut from the path that the system reports for the
 * running program.
 */
#include "services/system/FileHelpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/IniFile.h"
#include "platform/PathResolver.h"

namespace {

constexpr std::size_t kMaxPath = 259;

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool StatName(const std::string& name, struct stat& info) {
    const std::string resolved = platform::PathResolver::Instance().Resolve(name);
    return ::stat(resolved.c_str(), &info) == 0;
}

bool CreateOneFolder(const std::string& name) {
    const std::string resolved = platform::PathResolver::Instance().Resolve(name);
    // A name that already exists counts as made, so losing a race with another creator of the same
    // folder is no failure.
    const bool made = ::mkdir(resolved.c_str(), 0777) == 0 || errno == EEXIST;
    // Cached lookups may predate the new folder. errno has been read by now, so this call cannot
    // disturb the result.
    platform::PathResolver::Instance().ClearCache();
    return made;
}

} // namespace

int PathExists(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    std::string name(path);
    if (name.size() > kMaxPath) name.resize(kMaxPath);
    // A lone separator stays, since removing it would turn the root into an empty name.
    if (name.size() > 1 && IsSeparator(name.back())) name.pop_back();
    struct stat info {};
    return StatName(name, info) ? 1 : 0;
}

int MakeDirectories(const char* path) {
    if (path == nullptr || path[0] == '\0') return 0;
    if (PathExists(path)) return 1;
    std::string name(path);
    if (name.back() == ':') return 0;
    if (name.size() > kMaxPath) name.resize(kMaxPath);

    // Each growing prefix up to a separator (a run of separators counts as one), then the whole path.
    std::size_t pos = 0;
    // For "a/b/c" the rounds handle "a", "a/b" and "a/b/c", so a parent is there before its child
    // is made.
    while (pos <= name.size()) {
        std::size_t end = pos;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        const std::string prefix = name.substr(0, end);
        // The empty test must come first, because back() may not be called on an empty string.
        const bool kept = prefix.empty()                // the root of an absolute name
                          || PathExists(prefix.c_str()) //
                          || prefix.back() == ':'       // a drive
                          || CreateOneFolder(prefix);
        if (!kept) return 0;
        while (end < name.size() && IsSeparator(name[end])) ++end;
        // A trailing separator ends the work here: "a/b/" has no piece after "a/b".
        if (end >= name.size()) break;
        pos = end;
    }
    return 1;
}

int FileExists(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0') return 0;
    struct stat info {};
    return StatName(fileName, info) && S_ISREG(info.st_mode) ? 1 : 0;
}

std::size_t ReadIniString(const char* section, const char* key, const char* defaultValue, char* buffer,
                          std::size_t size, const char* fileName) {
    return platform::GetPrivateProfileStringA(section, key, defaultValue, buffer, size,
                                              fileName != nullptr ? fileName : "");
}

int GetPathFileName(const std::string& path, std::string& out) {
    // The work is done on a copy, so path and out may be the same string.
    std::string name = path;
    std::size_t cut = name.rfind('/');
    if (cut != std::string::npos) name.erase(0, cut + 1);
    // The second cut works on what the first one left, so mixed separators are handled:
    // "a/b\\c.txt" becomes "b\\c.txt", then "c.txt".
    cut = name.rfind('\\');
    if (cut != std::string::npos) name.erase(0, cut + 1);
    out = name;
    return 1;
}

int GetPathFolder(const std::string& path, std::string& out) {
    std::string name;
    GetPathFileName(path, name);
    // For "C:\\a\\b.txt" the name has 5 of the 10 characters, so the first 5, "C:\\a\\", remain.
    out = path.substr(0, path.size() - name.size());
    return 1;
}

std::string& GetFolderOfPath(std::string& out, const std::string& fullName) {
    std::string drive;
    std::size_t start = 0;
    if (fullName.size() >= 2 && fullName[1] == ':') {
        drive = fullName.substr(0, 2);
        start = 2;
    }
    std::size_t last = std::string::npos;
    for (std::size_t i = start; i < fullName.size(); ++i) {
        if (IsSeparator(fullName[i])) last = i;
    }
    // The + 1 keeps the last separator. In "C:\\a\\b.txt" start is 2 and last is 4, which gives
    // the 3 characters "\\a\\".
    const std::string folder = last == std::string::npos ? std::string() : fullName.substr(start, last + 1 - start);
    out = drive + folder;
    return out;
}

std::string& GetModuleFolder(std::string& out) {
    char buffer[512];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // readlink adds no terminator and cuts long names silently, so a result that fills all 511
    // bytes may be incomplete and is refused.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof(buffer) - 1) {
        out.clear();
        return out;
    }
    return GetFolderOfPath(out, std::string(buffer, static_cast<std::size_t>(length)));
}
