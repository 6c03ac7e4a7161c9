// The HUD-space effects manager.
#pragma once

#include <string>
#include <vector>

#include "engine/LTTypes.h"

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

    // Starting effects by name. Until the effects play, every request is kept (in order) and no
    // instance is made.
    struct FXRequest {
        const void* handle = nullptr;
        std::string name;
        engine::LTVector position;
        bool unique = false;
    };
    void* CreateFX(const void* handle, const char* name, const engine::LTVector& position, bool unique);
    const std::vector<FXRequest>& CreatedFX() const { return created_; }
    void ClearCreatedFX() { created_.clear(); }
    // A point of the current screen (pixels, depth) to the effects' space: x and y truncated, the depth
    // scaled by min(width / 1024, 1) unless the screen is exactly 1024 x 768.
    static void ScaleToScreen(engine::LTVector& position);

private:
    std::vector<FXRequest> created_;
    bool initialised_ = false;
    std::vector<std::string> sections_;
};

InterfaceFXMgr& InterfaceFXMgr_Instance();
