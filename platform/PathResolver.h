// Maps the Windows file names the system uses onto this machine's files.
//  - '\\' and '/' are both separators; repeats collapse; "." drops; ".." resolves lexically and never
//    climbs above the filesystem root;
//  - each component is found case-insensitively (ASCII case) in its folder; the first exact match wins,
//    else the first case-insensitive one; components that do not exist keep the spelling given;
//  - relative names resolve against the client folder, so "..\\Profiles\\x" lands beside it.
// Lookups are cached; the cache is dropped when a file is created through this layer or on Clear().
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class PathResolver {
public:
    static PathResolver& Instance();
    PathResolver(); // the client folder starts as the working folder

    void SetClientFolder(const std::string& absoluteFolder);
    const std::string& ClientFolder() const;

    // Absolute Linux path for a Windows (or Linux) name.
    std::string Resolve(std::string_view name) const;
    void ClearCache();

private:
    std::string LookUp(const std::string& folder, const std::string& component, bool& found) const;

    std::string clientFolder_;
    mutable std::mutex cacheMutex_;
    mutable std::unordered_map<std::string, std::string> cache_; // folder + "/" + lower-case name -> name
};

// A component taken from outside (account names, server or web texts) is safe when it is non-empty,
// not "." or "..", and holds no '/', '\\', ':' or control character.
bool IsSafePathComponent(std::string_view component);
// The same name as a safe file name: ASCII letters, digits, '_', '-' and bytes >= 0x80 stay, every other
// byte is percent-encoded ("%2F", "%2E" ...), so "." and ".." are encoded whole; "" becomes "%00".
std::string EncodePathComponent(std::string_view component);

// Writes a file through a temporary file in the same folder, flushed to the disk, and a rename. Creates
// missing folders. On failure the old file stays as it was and errno holds the reason.
bool WriteFileAtomic(const std::string& path, std::string_view data);
// A temporary file WriteFileAtomic leaves behind when the process is killed while writing
// ("<name>.tmp<pid>_<n>").
bool IsAtomicWriteLeftover(const std::string& fileName);
// Removes such files from the folder and its subfolders (at start, before anything writes there);
// answers how many. A file whose writer still runs (another client on the same profiles folder, saving
// now) is left to it.
int RemoveAtomicWriteLeftovers(const std::string& folder);
bool ReadWholeFile(const std::string& path, std::string& out);
// The same into a byte vector, whose block holds `spare` bytes more than the file, so that the caller can
// append that many without the bytes being moved.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out, std::size_t spare = 0);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDirectories(const std::string& path);

} // namespace platform
