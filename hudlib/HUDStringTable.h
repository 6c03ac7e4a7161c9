// The UI string table: every visible text of the shell, looked up by key. Loaded once from an XML file
// ("StringTable" root, "String" elements with "id" and UTF-8 "data"); entries are never changed or
// removed, so the references handed out stay valid for the life of the process.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class HUDStringTable {
public:
    static HUDStringTable& Instance();

    // 1 when the file was read, parsed and has the root element (even with no entries), else 0.
    int Load(const std::string& file);
    // Adds the entries of a parsed document text; the first text of a key stays.
    int LoadFromText(const std::string& xml);
    // The text of the key, or the shared empty text.
    const std::wstring& Get(std::string_view key) const;
    std::size_t Size() const { return texts_.size(); }
    // Forgets every text (tests that load a table of their own start from an empty one).
    void Clear() { texts_.clear(); }

    // "\n" becomes a line feed and "\\" one backslash; every other backslash stays as it is.
    static std::wstring Unescape(const std::wstring& text);

private:
    std::unordered_map<std::string, std::wstring> texts_;
};

int LoadHUDStringTable(const char* file);
const std::wstring& GetHUDString(const char* key);
const std::wstring& GetHUDStringA(const std::string& key);
