/*
 * Reads video choices from the system profile on each call and caches nothing. Depth, resolution
 * and antialiasing are stored as an index plus a list of texts, so they go through ListChoice and
 * then ParseInt; the others are plain numbers. LoadSystemProfile has to run first, otherwise the
 * readers give their failure or fallback answers.
 */
#include "game/settings/SystemSettings.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "game/screens/UIProfiles.h"

namespace {

bool ListChoice(const char* name, std::string& entry) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded()) return false;
    int index = 0;
    std::vector<std::string> list;
    if (!g_ProfileSystem->GetSetting(name, index) || !g_ProfileSystem->GetStringList(name, list)) return false;
    // The sign is tested before the cast, which would turn -1 into a huge index. GraphicsOptions
    // can store -1 when the desktop size is unknown.
    if (index < 0 || std::size_t(index) >= list.size()) return false;
    entry = list[std::size_t(index)];
    return true;
}

// Trailing text is accepted but a leading number is required: "4x" gives 4 and "x4" fails. Base 10
// makes "0x" read as 0.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str()) return false;
    value = int(v);
    return true;
}

} // namespace

bool SystemSettings::GetScreenDepth(int& depth) {
    std::string entry;
    return ListChoice("ScreenDepth", entry) && ParseInt(entry, depth);
}

bool SystemSettings::GetResolution(int& width, int& height) {
    std::string entry;
    if (!ListChoice("PPI", entry)) return false;
    const auto star = entry.find('*');
    if (star == std::string::npos) return false;
    // Both halves are parsed into locals, so the caller's width and height stay unchanged if
    // either fails.
    int w = 0, h = 0;
    if (!ParseInt(entry.substr(0, star), w) || !ParseInt(entry.substr(star + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

int SystemSettings::GetWindowed() {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded()) return 0;
    int value = 1;
    if (!g_ProfileSystem->GetSetting("Window", value)) return 1;
    return value != 0 ? 1 : 0;
}

bool SystemSettings::GetAntialiasing(int& samples) {
    std::string entry;
    return ListChoice("Antialiasing", entry) && ParseInt(entry, samples);
}

bool SystemSettings::GetModelDetail(int& size) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded()) return false;
    int level = 0;
    if (!g_ProfileSystem->GetSetting("DrawModel", level)) return false;
    size = level == 1 ? 1024 : level == 2 ? 2048 : 512;
    return true;
}

int SystemSettings::GetViewRange(int fallback) {
    int level = fallback;
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded() || !g_ProfileSystem->GetSetting("ViewRange", level))
        return fallback;
    return level;
}

bool SystemSettings::AnyDefaultMissing(const char* const* keys, int count) {
    if (!g_ProfileSystem || !g_ProfileSystem->IsLoaded()) return true;
    for (int i = 0; i < count; ++i) {
        int value = 0;
        // Only the key's presence counts; its value is ignored. A count of 0 gives false when the
        // profile is loaded.
        if (!g_ProfileSystem->GetSetting(Key(keys[i], true).c_str(), value)) return true;
    }
    return false;
}
