// A settings document bound to an XML file: window positions and sizes, integer settings, text
// settings, string lists and per-dialog UI states under the root "Profile". Entries are found by their
// "name" (the first of a name wins); UI states by the pair ("PPI", "name"). Setters never save; callers
// call Save after their changes. Every get and set answers false on a profile that never loaded.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

class UIProfile {
public:
    UIProfile();
    ~UIProfile();
    UIProfile(const UIProfile&) = delete;
    UIProfile& operator=(const UIProfile&) = delete;

    bool Load(const std::string& path);
    // A new file at `path` holding `text` (a sound profile: the defaults), or an empty profile. The
    // profile is bound to the path even when the file cannot be written: that is a failed save as below,
    // and the next save tries again.
    bool Create(const std::string& path, const std::string& text = std::string());
    // False when the file could not be written (a full disk, a folder that cannot be written): the
    // failure is logged with its reason and the player is told (kSaveFailedKey); the file keeps its old
    // content and this document the changes.
    bool Save();
    static constexpr const char* kSaveFailedKey = "IDS_PROFILE_SAVE_FAILED";
    // Saves of any profile whose file could not be written, since the start (a profile that never loaded
    // has nothing to write and counts not).
    static unsigned FailedWrites() { return failedWrites_; }
    // Several saves made as one (the options window saves every profile it touches): while a round lives
    // each failed save is logged and counted, and the player is told once, when the outermost round ends.
    class SaveRound {
    public:
        SaveRound();
        ~SaveRound();
        SaveRound(const SaveRound&) = delete;
        SaveRound& operator=(const SaveRound&) = delete;
        // Whether a save failed since the outermost round began.
        bool Failed() const;
    };
    bool IsLoaded() const { return loaded_; }
    // Forgets the document without saving: the profile reads as one that never loaded.
    void Close();
    const std::string& Path() const { return path_; }

    bool GetSetting(const char* name, int& value) const;
    bool SetSetting(const char* name, int value);
    bool GetStrSetting(const char* name, std::string& value) const;
    bool SetStrSetting(const char* name, const std::string& value);
    // Appends the list's items to `list` (which is not emptied first).
    bool GetStringList(const char* name, std::vector<std::string>& list) const;
    bool SetStringList(const char* name, const std::vector<std::string>& list);
    // True only when both values read as integers (a value that reads is stored even so).
    bool GetPosition(const char* name, int& x, int& y) const;
    bool SetPosition(const char* name, int x, int y);
    bool GetSize(const char* name, int& width, int& height) const;
    bool SetSize(const char* name, int width, int height);
    bool GetUIState(int ppi, const char* name, std::string& value) const;
    bool SetUIState(int ppi, const char* name, const std::string& value);

private:
    static unsigned failedWrites_;
    static int roundDepth_;
    static unsigned failedBeforeRound_;
    static void TellSaveFailed();
    // The files whose failed save the log has told since their last good save.
    static std::set<std::string>& FailuresTold();
    // Writes the text to the bound file; a failure is logged, counted and told.
    bool Write(const std::string& text);
    void BindSections();
    TiXmlElement* Section(const char* name) const;
    static TiXmlElement* FindEntry(TiXmlElement* section, const char* tag, const char* name);
    TiXmlElement* FindUIState(int ppi, const char* name) const;
    bool GetIntPair(const char* sectionName, const char* tag, const char* name, const char* a, const char* b, int& va,
                    int& vb) const;
    bool SetIntPair(const char* sectionName, const char* tag, const char* name, const char* a, const char* b, int va,
                    int vb);
    // The entry of that name in the section, appended (with its name) when missing; null when unbound.
    TiXmlElement* FindOrAddEntry(const char* sectionName, const char* tag, const char* name);

    std::string path_;
    std::unique_ptr<TiXmlDocument> document_;
    TiXmlElement* root_ = nullptr;
    bool loaded_ = false;
};
