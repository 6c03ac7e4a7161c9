// Display modes and multisample levels: on the original read from the graphics device; here they come
// from a host setting such as "1024x768x32,1280x720x32" and "0,2,4".
#pragma once

#include <string>
#include <vector>

namespace platform {

struct DisplayMode {
    unsigned width = 0, height = 0, bitDepth = 32;
    bool operator==(const DisplayMode& o) const {
        return width == o.width && height == o.height && bitDepth == o.bitDepth;
    }
};

class DisplayModes {
public:
    static DisplayModes& Instance();
    // Entries are "WxH" or "WxHxDEPTH"; malformed and repeated entries are skipped, and a list left empty
    // gives the defaults: "800x600x32,1024x768x32,1280x720x32,1280x1024x32,1920x1080x32"
    // and "0,2,4".
    void Configure(const std::string& modes, const std::string& multisampleLevels);
    const std::vector<DisplayMode>& Modes() const { return modes_; }
    const std::vector<unsigned>& MultisampleLevels() const { return levels_; }
    DisplayMode Current() const { return current_; }
    void SetCurrent(const DisplayMode& mode) { current_ = mode; }

private:
    DisplayModes();
    std::vector<DisplayMode> modes_;
    std::vector<unsigned> levels_;
    DisplayMode current_{1024, 768, 32};
};

} // namespace platform
