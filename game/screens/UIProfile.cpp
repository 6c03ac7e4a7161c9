/*
 * Keeps named settings in an XML tree in memory and moves that tree to and from one file. Load and
 * Create bind the tree, its root and the path; getters and setters then reach entries through
 * Section, which yields null while nothing is bound, so they fail without a check of their own.
 * Setters change only the tree, and Save prints it and hands the text to Write. Failure counts and
 * the round depth are static, so they span all profiles.
 */
#include "game/screens/UIProfile.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstring>

#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/XmlParseText.h"
#include "shell/PromptService.h"

namespace {
// BindSections creates whichever of these are missing; the accessors look sections up by the same
// spelling, so a name changed in one place makes those gets and sets fail.
const char* const kSections[] = {"Positions", "Sizes", "Settings", "StrSettings", "StringLists", "UIStates"};
}

UIProfile::UIProfile() : document_(std::make_unique<TiXmlDocument>()) {}

// Defined here, where TiXmlDocument is a complete type, because the unique_ptr must be able to
// delete it; the header only declares the class.
UIProfile::~UIProfile() = default;

bool UIProfile::Load(const std::string& path) {
    std::string data;
    if (!platform::ReadWholeFile(path, data)) return false;
    // Parsed into a separate document, so an unreadable or malformed file leaves the present
    // document, path and loaded state as they were.
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(platform::XmlParseText(data).c_str());
    if (document->Error()) return false;
    document_ = std::move(document);
    // The old root belonged to the document just replaced; BindSections sets the new one.
    root_ = nullptr;
    loaded_ = true;
    path_ = path;
    BindSections();
    return true;
}

void UIProfile::Close() {
    document_.reset();
    root_ = nullptr;
    loaded_ = false;
    path_.clear();
}

bool UIProfile::Create(const std::string& path, const std::string& text) {
    if (path.empty()) return false;
    document_ = std::make_unique<TiXmlDocument>();
    bool copy = !text.empty();
    if (copy) {
        document_->Parse(platform::XmlParseText(text).c_str());
        if (document_->Error()) {
            // A failed parse may leave part of a tree behind, so start again from an empty
            // document and save that instead of the text.
            document_ = std::make_unique<TiXmlDocument>();
            copy = false;
        }
    }
    root_ = nullptr;
    BindSections();
    // Bound before the file is written: a file that cannot be made is a save that failed, told as such,
    // and the profile keeps the player's settings for the next save.
    loaded_ = true;
    path_ = path;
    if (!copy) return Save();
    return Write(text); // the defaults as they stand
}

// A round compares two readings of this count: with 3 failures at its start and 5 at its end, two
// saves failed and the player gets one prompt.
unsigned UIProfile::failedWrites_ = 0;
int UIProfile::roundDepth_ = 0;
unsigned UIProfile::failedBeforeRound_ = 0;

UIProfile::SaveRound::SaveRound() {
    // Only the outermost round takes the reading; a nested one must not move it, or earlier
    // failures would go untold.
    if (roundDepth_++ == 0) failedBeforeRound_ = failedWrites_;
}

UIProfile::SaveRound::~SaveRound() {
    if (--roundDepth_ == 0 && failedWrites_ != failedBeforeRound_) TellSaveFailed();
}

bool UIProfile::SaveRound::Failed() const {
    return failedWrites_ != failedBeforeRound_;
}

void UIProfile::TellSaveFailed() {
    PromptService_Instance().ShowPromptByKey(kSaveFailedKey);
}

bool UIProfile::Save() {
    if (!loaded_ || !document_) return false;
    TiXmlPrinter printer;
    document_->Accept(&printer);
    return Write(printer.CStr());
}

std::set<std::string>& UIProfile::FailuresTold() {
    // Shared by all profiles and keyed by path, so two profiles bound to the same file log its
    // failure once between them.
    static std::set<std::string> told;
    return told;
}

bool UIProfile::Write(const std::string& text) {
    if (platform::WriteFileAtomic(path_, text)) {
        FailuresTold().erase(path_); // a later failure is news again
        return true;
    }
    // Taken before the set and string work below, which may change errno.
    const int error = errno;
    ++failedWrites_;
    // Said once a file until a save of it succeeds: a read-only folder fails every save of a run the same way.
    if (FailuresTold().insert(path_).second)
        platform::LogLine("Error, profile " + path_ + " could not be saved: " + std::strerror(error));
    // The player's change stays in this document: the next save that succeeds writes it.
    if (roundDepth_ == 0) TellSaveFailed();
    return false;
}

void UIProfile::BindSections() {
    root_ = document_->FirstChildElement("Profile");
    // LinkEndChild hands the new node to the document, which deletes it, so root_ and the pointers
    // returned by the finders are valid only while that document lives.
    if (!root_) root_ = document_->LinkEndChild(new TiXmlElement("Profile"))->ToElement();
    // A file lacking, say, UIStates gains an empty one in memory; the file itself changes at the
    // next save.
    for (const char* name : kSections)
        if (!root_->FirstChildElement(name)) root_->LinkEndChild(new TiXmlElement(name));
}

TiXmlElement* UIProfile::Section(const char* name) const {
    return loaded_ && root_ ? root_->FirstChildElement(name) : nullptr;
}

TiXmlElement* UIProfile::FindEntry(TiXmlElement* section, const char* tag, const char* name) {
    if (!section || !name) return nullptr;
    for (TiXmlElement* e = section->FirstChildElement(tag); e; e = e->NextSiblingElement(tag)) {
        // Entries without a name are skipped, and the comparison is case-sensitive.
        const char* entryName = e->Attribute("name");
        if (entryName && std::strcmp(entryName, name) == 0) return e;
    }
    return nullptr;
}

TiXmlElement* UIProfile::FindOrAddEntry(const char* sectionName, const char* tag, const char* name) {
    TiXmlElement* section = Section(sectionName);
    if (!section || !name) return nullptr;
    TiXmlElement* e = FindEntry(section, tag, name);
    if (!e) {
        e = section->LinkEndChild(new TiXmlElement(tag))->ToElement();
        e->SetAttribute("name", name);
    }
    return e;
}

bool UIProfile::GetSetting(const char* name, int& value) const {
    TiXmlElement* e = FindEntry(Section("Settings"), "Setting", name);
    // Read into a local, so the caller's value, often a default, survives a missing or non-numeric
    // entry.
    int v = 0;
    if (!e || e->QueryIntAttribute("value", &v) != TIXML_SUCCESS) return false;
    value = v;
    return true;
}

bool UIProfile::SetSetting(const char* name, int value) {
    TiXmlElement* e = FindOrAddEntry("Settings", "Setting", name);
    if (!e) return false;
    e->SetAttribute("value", value);
    return true;
}

bool UIProfile::GetStrSetting(const char* name, std::string& value) const {
    TiXmlElement* e = FindEntry(Section("StrSettings"), "StrSetting", name);
    const char* v = e ? e->Attribute("value") : nullptr;
    if (!v) return false;
    value = v;
    return true;
}

bool UIProfile::SetStrSetting(const char* name, const std::string& value) {
    TiXmlElement* e = FindOrAddEntry("StrSettings", "StrSetting", name);
    if (!e) return false;
    e->SetAttribute("value", value.c_str());
    return true;
}

bool UIProfile::GetStringList(const char* name, std::vector<std::string>& list) const {
    TiXmlElement* e = FindEntry(Section("StringLists"), "StringList", name);
    if (!e) return false;
    for (TiXmlElement* item = e->FirstChildElement("ListItem"); item; item = item->NextSiblingElement("ListItem")) {
        if (const char* v = item->Attribute("value")) list.emplace_back(v);
    }
    return true;
}

bool UIProfile::SetStringList(const char* name, const std::vector<std::string>& list) {
    TiXmlElement* e = FindOrAddEntry("StringLists", "StringList", name);
    if (!e) return false;
    // Drops the old items but not the element's attributes, so the entry keeps its name and an
    // empty list is stored as an entry without items.
    e->Clear();
    for (const auto& value : list) {
        TiXmlElement* item = e->LinkEndChild(new TiXmlElement("ListItem"))->ToElement();
        item->SetAttribute("value", value.c_str());
    }
    return true;
}

bool UIProfile::GetIntPair(const char* sectionName, const char* tag, const char* name, const char* a, const char* b,
                           int& va, int& vb) const {
    TiXmlElement* e = FindEntry(Section(sectionName), tag, name);
    if (!e) return false;
    int v = 0;
    // Both attributes are read even if the first fails: with pos_X="40" and no pos_Y, x becomes
    // 40, y keeps the caller's value and the result is false.
    const bool hasA = e->QueryIntAttribute(a, &v) == TIXML_SUCCESS;
    if (hasA) va = v;
    const bool hasB = e->QueryIntAttribute(b, &v) == TIXML_SUCCESS;
    if (hasB) vb = v;
    return hasA && hasB;
}

bool UIProfile::SetIntPair(const char* sectionName, const char* tag, const char* name, const char* a, const char* b,
                           int va, int vb) {
    TiXmlElement* e = FindOrAddEntry(sectionName, tag, name);
    if (!e) return false;
    e->SetAttribute(a, va);
    e->SetAttribute(b, vb);
    return true;
}

bool UIProfile::GetPosition(const char* name, int& x, int& y) const {
    return GetIntPair("Positions", "Position", name, "pos_X", "pos_Y", x, y);
}

bool UIProfile::SetPosition(const char* name, int x, int y) {
    return SetIntPair("Positions", "Position", name, "pos_X", "pos_Y", x, y);
}

bool UIProfile::GetSize(const char* name, int& width, int& height) const {
    return GetIntPair("Sizes", "Size", name, "nWidth", "nHeight", width, height);
}

bool UIProfile::SetSize(const char* name, int width, int height) {
    return SetIntPair("Sizes", "Size", name, "nWidth", "nHeight", width, height);
}

TiXmlElement* UIProfile::FindUIState(int ppi, const char* name) const {
    TiXmlElement* section = Section("UIStates");
    if (!section || !name) return nullptr;
    for (TiXmlElement* e = section->FirstChildElement("UIState"); e; e = e->NextSiblingElement("UIState")) {
        int entryPpi = 0;
        // The same name may occur once for each PPI, so an entry with another or unreadable PPI is
        // passed over before names are compared.
        if (e->QueryIntAttribute("PPI", &entryPpi) != TIXML_SUCCESS || entryPpi != ppi) continue;
        const char* entryName = e->Attribute("name");
        if (entryName && std::strcmp(entryName, name) == 0) return e;
    }
    return nullptr;
}

bool UIProfile::GetUIState(int ppi, const char* name, std::string& value) const {
    TiXmlElement* e = FindUIState(ppi, name);
    const char* v = e ? e->Attribute("value") : nullptr;
    if (!v) return false;
    value = v;
    return true;
}

bool UIProfile::SetUIState(int ppi, const char* name, const std::string& value) {
    TiXmlElement* section = Section("UIStates");
    if (!section || !name) return false;
    // FindOrAddEntry matches by name alone and would return an entry of a different PPI, so the
    // search and the append are done here with both keys.
    TiXmlElement* e = FindUIState(ppi, name);
    if (!e) {
        e = section->LinkEndChild(new TiXmlElement("UIState"))->ToElement();
        e->SetAttribute("PPI", ppi);
        e->SetAttribute("name", name);
    }
    e->SetAttribute("value", value.c_str());
    return true;
}
