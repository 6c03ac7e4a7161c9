// Ini files with the semantics of the Windows profile-string reader: sections and keys compare
// ASCII-case-insensitively, values are trimmed of blanks (and one pair of enclosing quotes), a missing
// file/section/key gives the default, and the result is cut to the caller's buffer (size-1 chars).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Returns the number of characters copied (not counting the terminator). `file` goes through the
// path resolver. When section is null: all section names, each terminated, list double-terminated;
// when key is null: all keys of the section, likewise.
std::size_t GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* out,
                                     std::size_t outSize, const std::string& file);
int GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const std::string& file);
// Sets (or with value null removes) a key; rewrites the file atomically. False on failure.
bool WritePrivateProfileStringA(const char* section, const char* key, const char* value, const std::string& file);

class IniFile {
public:
    bool Load(const std::string& path); // false when the file cannot be read
    bool Parse(const std::string& text);
    bool HasKey(const std::string& section, const std::string& key) const;
    std::string Get(const std::string& section, const std::string& key, const std::string& def = "") const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;

private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

} // namespace platform
