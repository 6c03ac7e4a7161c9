// Base of the attribute-file managers: owns one parser, loads its file through the engine's resource
// files or from disk, deciphers "Rar!Bute" files when it holds a key text, and answers queries that
// follow a tag's "Parent" chain.
#pragma once

#include <string>

#include "services/attributes/ButeMgr.h"

class CGameButeMgr {
public:
    CGameButeMgr();
    virtual ~CGameButeMgr();
    CGameButeMgr(const CGameButeMgr&) = delete;
    CGameButeMgr& operator=(const CGameButeMgr&) = delete;

    // Writes the file again through the parser when the manager has a file name.
    virtual bool Save();
    // Loads and parses the file; false on failure.
    virtual bool Init(const char* fileName);

    // Loads an engine resource file; keyText deciphers a marked file (null: a marked file fails).
    // The result is kept (see GetButeMgr); the file name becomes folder + name.
    bool InitFromResource(const char* fileName, const char* keyText, const char* folder);
    // The parser when the last InitFromResource succeeded, else null.
    ButeMgr* GetButeMgr() { return loaded_ ? &buteMgr_ : nullptr; }

    // Queries with a default that look in the tag named by "Parent" when the key is missing,
    // at most 100 levels deep. Found() tells whether the key was found on the tag or an ancestor.
    const char* GetString(const char* tag, const char* key, const char* defaultValue);
    int GetInt(const char* tag, const char* key, int defaultValue);
    float GetFloat(const char* tag, const char* key, float defaultValue);
    bool Found() const { return found_; }

    const std::string& FileName() const { return fileName_; }

protected:
    // Parses data that may begin with the "Rar!Bute" marker: deciphered with the key text when one is
    // given, otherwise taken as plain text (and a marked file then fails, as it does not begin with a tag).
    bool ParseMarked(std::string& data, const char* keyText, const char* nameForMessages);
    void SetKeyText(const char* keyText);

    ButeMgr buteMgr_;
    bool loaded_ = false;
    std::string fileName_;
    std::string keyText_;
    bool hasKeyText_ = false;
    int useGameFolder_ = 1;
    bool found_ = false;
};
