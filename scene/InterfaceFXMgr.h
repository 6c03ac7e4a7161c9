// The HUD-space effects manager.
#pragma once

#include <string>
#include <vector>

class InterfaceFXMgr {
public:
    void Init() { initialised_ = true; }
    // Reads the numbered entries of the section and creates them.
    void LoadSection(const char* section);
    // Stops and frees every interface effect and empties the lists.
    void Clear() { sections_.clear(); }
    void Term() {
        Clear();
        initialised_ = false;
    }
    bool IsInitialised() const { return initialised_; }
    // Draws the interface effects; false when there is nothing to draw.
    bool Render() const { return false; }
    const std::vector<std::string>& LoadedSections() const { return sections_; }

private:
    bool initialised_ = false;
    std::vector<std::string> sections_;
};

InterfaceFXMgr& InterfaceFXMgr_Instance();
