/*
 * Turns two comma-separated settings into the lists of display modes and multisample levels that a
 * process-wide object hands out. Each text is split into trimmed items, each item is parsed and
 * range-checked, and the accepted ones are kept in their given order without repeats. The current
 * mode is separate: Configure neither changes it nor checks it against the new list.
 */
#include "platform/DisplayModes.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

constexpr const char* kDefaultModes = "800x600x32,1024x768x32,1280x720x32,1280x1024x32,1920x1080x32";
constexpr const char* kDefaultLevels = "0,2,4";

std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // With <=, a text ending in a comma gets one last empty item, which is dropped; start then
    // becomes size + 1 and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        if (!item.empty()) items.push_back(item);
        start = end + 1;
    }
    return items;
}

bool ParseNumber(std::string_view s, unsigned limit, unsigned& value) {
    // Six digits at most keep the value below 1000000, so it cannot overflow before the limit
    // check.
    if (s.empty() || s.size() > 6) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= limit;
}

// "WIDTHxHEIGHT" or "WIDTHxHEIGHTxDEPTH" (depth 32 when left out).
bool ParseMode(std::string_view text, DisplayMode& mode) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("xX", start);
        if (end == std::string_view::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // "800x600" gives two parts and keeps the default depth of 32; "800x" also gives two, but its
    // empty second part fails in ParseNumber.
    if (parts.size() != 2 && parts.size() != 3) return false;
    mode = DisplayMode{};
    if (!ParseNumber(parts[0], 16384, mode.width) || !ParseNumber(parts[1], 16384, mode.height)) return false;
    if (mode.width == 0 || mode.height == 0) return false;
    if (parts.size() == 3) {
        if (!ParseNumber(parts[2], 32, mode.bitDepth)) return false;
        if (mode.bitDepth != 8 && mode.bitDepth != 16 && mode.bitDepth != 24 && mode.bitDepth != 32) return false;
    }
    return true;
}

std::vector<DisplayMode> ParseModes(std::string_view text) {
    std::vector<DisplayMode> modes;
    for (std::string_view item : SplitList(text)) {
        DisplayMode mode;
        if (ParseMode(item, mode) && std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
    }
    return modes;
}

std::vector<unsigned> ParseLevels(std::string_view text) {
    std::vector<unsigned> levels;
    for (std::string_view item : SplitList(text)) {
        unsigned level = 0;
        if (ParseNumber(item, 16, level) && std::find(levels.begin(), levels.end(), level) == levels.end())
            levels.push_back(level);
    }
    return levels;
}

} // namespace

DisplayModes& DisplayModes::Instance() {
    static DisplayModes modes;
    return modes;
}

DisplayModes::DisplayModes() {
    Configure("", "");
}

void DisplayModes::Configure(const std::string& modes, const std::string& multisampleLevels) {
    modes_ = ParseModes(modes);
    // Each list falls back on its own: modes "1024x768" with levels "20" keep that single mode but
    // get levels 0, 2 and 4, because 20 exceeds the limit of 16.
    if (modes_.empty()) modes_ = ParseModes(kDefaultModes);
    levels_ = ParseLevels(multisampleLevels);
    if (levels_.empty()) levels_ = ParseLevels(kDefaultLevels);
}

} // namespace platform
