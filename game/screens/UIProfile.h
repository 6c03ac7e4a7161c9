// A settings document bound to an XML file: integer settings, text settings and string lists under the
// root "Profile". Setters never save; callers call Save after their changes.
#pragma once

#include <memory>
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
    bool Create(const std::string& path);
    bool Save();
    bool IsLoaded() const { return loaded_; }
    const std::string& Path() const { return path_; }

    bool GetSetting(const char* name, int& value) const;
    bool SetSetting(const char* name, int value);
    bool GetStrSetting(const char* name, std::string& value) const;
    bool SetStrSetting(const char* name, const std::string& value);
    bool GetStringList(const char* name, std::vector<std::string>& list) const;
    bool SetStringList(const char* name, const std::vector<std::string>& list);

private:
    void BindSections();
    TiXmlElement* Section(const char* name) const;
    static TiXmlElement* FindEntry(TiXmlElement* section, const char* tag, const char* name);
    // The entry of that name in the section, appended (with its name) when missing; null when unbound.
    TiXmlElement* FindOrAddEntry(const char* sectionName, const char* tag, const char* name);

    std::string path_;
    std::unique_ptr<TiXmlDocument> document_;
    TiXmlElement* root_ = nullptr;
    bool loaded_ = false;
};
