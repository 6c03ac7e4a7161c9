// Attribute-file parser: named sections ("tags") of typed key/value pairs, looked up without regard to
// letter case. Every tag name, key name and String value is kept once in a case-insensitive string
// pool, so a text that differs from an earlier one only in letter case comes back as the earlier one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/attributes/ButeTypes.h"

class ButeScanner;

class ButeMgr {
public:
    using ErrorCallback = std::function<void(const char* errorText)>;
    using TagCallback = bool (*)(const char* tagName, void* userData);

    ButeMgr();
    ~ButeMgr();
    ButeMgr(const ButeMgr&) = delete;
    ButeMgr& operator=(const ButeMgr&) = delete;

    // Parses the stream (or the bytes) into the tables; on failure sets the error state and gives false.
    // `fileName` names the data in error messages and is the default file of Save.
    bool Parse(std::istream& in, const char* fileName = nullptr);
    bool Parse(const char* data, std::size_t size, const char* fileName = nullptr);

    // Writes the file again: its text as it stands on disk, with every value normalised.
    bool Save(const char* fileName = nullptr);

    // Empties every table and the string pool.
    void Term();

    std::int32_t GetInt(const char* tag, const char* key);
    std::int32_t GetInt(const char* tag, const char* key, std::int32_t defaultValue);
    std::uint32_t GetDword(const char* tag, const char* key);
    std::uint8_t GetByte(const char* tag, const char* key);
    bool GetBool(const char* tag, const char* key);
    float GetFloat(const char* tag, const char* key);
    float GetFloat(const char* tag, const char* key, float defaultValue);
    double GetDouble(const char* tag, const char* key);
    double GetDouble(const char* tag, const char* key, double defaultValue);
    const char* GetString(const char* tag, const char* key);
    const char* GetString(const char* tag, const char* key, const char* defaultValue);
    // Copies the String (or the default) into the buffer: at most size - 1 bytes, always terminated.
    // Nothing is copied when the buffer is null or the size 0. Gives the buffer.
    char* GetString(const char* tag, const char* key, const char* defaultValue, char* buffer, std::size_t size);
    ButeRect GetRect(const char* tag, const char* key);
    ButePoint GetPoint(const char* tag, const char* key);
    ButeVector GetVector(const char* tag, const char* key);
    ButeVector GetVector(const char* tag, const char* key, const ButeVector& defaultValue);
    ButeRange GetRange(const char* tag, const char* key);

    // True when the tag (and, with a key, the key in it) exists.
    bool Exist(const char* tag, const char* key = nullptr) const;
    // Calls the callback with each tag name in file order until it gives false.
    void EnumerateTags(TagCallback callback, void* userData) const;
    std::size_t TagCount() const { return tagOrder_.size(); }

    bool Success() const { return success_; }
    const std::string& LastError() const { return lastError_; }
    void SetErrorCallback(ErrorCallback callback) { errorCallback_ = std::move(callback); }
    bool Encrypted() const { return encrypted_; }
    void SetEncrypted(bool encrypted) { encrypted_ = encrypted; }
    const std::string& FileName() const { return fileName_; }

private:
    using KeyTable = std::map<const char*, ButeValue, ButeNoCaseLess>;

    const std::string* Intern(const std::string& text);
    const ButeValue* Find(const char* tag, const char* key) const;
    // Looks the key up for a query of one of the given types; reports a mismatch (and, without a
    // default, a missing symbol) and sets success.
    const ButeValue* Query(const char* tag, const char* key, std::initializer_list<ButeType> types, bool hasDefault);
    void Error(const std::string& message);
    void Error(int line, const std::string& message);
    bool ParseTokens(ButeScanner& scanner);
    std::string WrittenForm(const ButeValue& value) const;

    std::set<std::string, ButeNoCaseLess> pool_;
    std::map<const char*, KeyTable, ButeNoCaseLess> tags_;
    std::vector<const std::string*> tagOrder_;
    std::string fileName_;
    int line_ = 1;
    const char* currentTag_ = nullptr;
    const char* currentKey_ = nullptr;
    bool success_ = false;
    bool encrypted_ = false;
    std::string lastError_;
    ErrorCallback errorCallback_;
};
