/*
 * Turns the display modes and multisample levels of the device into text lists and default
 * indices, and stores them in the system profile where nothing is stored yet. Construction runs
 * Load, which filters modes through AddMode, picks a default resolution and then writes and saves
 * the profile. The adapter and resolution lists are filled even without a loaded profile; only the
 * writing is left out. The stored entries are what SystemSettings later reads back by index.
 */
#include "game/settings/GraphicsOptions.h"

#include <algorithm>
#include <cstring>

#include "game/screens/UIProfiles.h"
#include "platform/DisplayModes.h"
#include "platform/Format.h"

namespace {

constexpr std::uint32_t kIntelVendor = 0x8086;
constexpr std::uint32_t kNvidiaVendor = 0x10DE;
constexpr std::uint32_t kRefusedIntel[] = {0x2562, 0x1132, 0x7121, 0x7123, 0x7125, 0x7127, 0x3577, 0x3582};
constexpr std::uint32_t kRefusedNvidia[] = {0x0110, 0x0111, 0x0150, 0x0151, 0x0152, 0x0200, 0x0201, 0x0202};

// The substitute device: one adapter with hardware transform and lighting.
constexpr const char* kDriverName = "zorhost";
constexpr const char* kDescription = "Display modes of the host";

// A value already stored is left alone, so a player's choice survives each start.
void SetWhereAbsent(UIProfile& profile, const std::string& name, int value) {
    int existing = 0;
    if (!profile.GetSetting(name.c_str(), existing)) profile.SetSetting(name.c_str(), value);
}

void WriteOption(UIProfile& profile, const char* name, const std::vector<std::string>* list, int defaultValue) {
    std::vector<std::string> existing;
    if (list && !profile.GetStringList(name, existing)) profile.SetStringList(name, *list);
    SetWhereAbsent(profile, std::string("Def") + name, defaultValue);
    SetWhereAbsent(profile, name, defaultValue);
}

} // namespace

int IsDeviceAccepted(std::uint32_t vendorId, std::uint32_t deviceId) {
    // Within an accepted vendor the table lists refusals, so an id not in it passes: 0x8086 with
    // 0x2562 gives 0, with 0x2563 gives 1.
    if (vendorId == kIntelVendor)
        return std::find(std::begin(kRefusedIntel), std::end(kRefusedIntel), deviceId) == std::end(kRefusedIntel);
    if (vendorId == kNvidiaVendor)
        return std::find(std::begin(kRefusedNvidia), std::end(kRefusedNvidia), deviceId) == std::end(kRefusedNvidia);
    return 0;
}

GraphicsOptions::GraphicsOptions() : GraphicsOptions(g_ProfileSystem) {}

GraphicsOptions::GraphicsOptions(UIProfile* profile) : profile_(profile) {
    Load();
}

// Adapters are told apart by driver name alone. For a new one the caller's mode list is dropped
// and replaced by the single given mode.
int GraphicsOptions::AddMode(const Adapter& adapter, const Mode& mode) {
    for (auto& known : adapters_) {
        if (std::strncmp(known.driver, adapter.driver, sizeof known.driver) != 0) continue;
        if (std::find(known.modes.begin(), known.modes.end(), mode) != known.modes.end()) return 0;
        known.modes.push_back(mode);
        return 1;
    }
    adapters_.push_back(adapter);
    adapters_.back().modes.assign(1, mode);
    return 2;
}

int GraphicsOptions::Load() {
    const platform::DisplayModes& device = platform::DisplayModes::Instance();
    Adapter adapter;
    // The arrays start zeroed and the last byte is never copied to, so the text stays terminated
    // even if it fills the buffer.
    std::strncpy(adapter.driver, kDriverName, sizeof adapter.driver - 1);
    std::strncpy(adapter.description, kDescription, sizeof adapter.description - 1);
    for (const platform::DisplayMode& m : device.Modes()) {
        if (m.bitDepth != 32 || m.width < 800 || m.height < 600) continue;
        // Set before AddMode, which copies the adapter when it stores the first mode.
        adapter.usable = 1;
        // A size the device reports twice gives 0 here, so each resolution text is added once.
        if (AddMode(adapter, Mode{m.width, m.height, 32}) != 0)
            resolutions_.push_back(platform::FormatNarrow("%i*%i", int(m.width), int(m.height)));
    }

    // The desktop's resolution is the default; "1024*768" wins when it comes earlier in the list.
    const platform::DisplayMode desktop = device.Current();
    if (desktop.width == 0 || desktop.height == 0) {
        defaultResolution_ = -1;
    } else {
        const std::string text = platform::FormatNarrow("%d*%d", int(desktop.width), int(desktop.height));
        // With 800*600, 1024*768 and 1920*1080 listed and a 1920*1080 desktop, found is 2 and
        // "1024*768" is 1, so the default is 1. With an 800*600 desktop, found is 0 and stays the
        // default.
        auto found = std::find(resolutions_.begin(), resolutions_.end(), text);
        if (found == resolutions_.end()) {
            // A desktop size that was filtered out or not listed is appended, so the default index
            // still names a real entry.
            resolutions_.push_back(text);
            defaultResolution_ = int(resolutions_.size()) - 1;
        } else {
            defaultResolution_ = int(found - resolutions_.begin());
            auto classic = std::find(resolutions_.begin(), resolutions_.end(), std::string("1024*768"));
            if (classic != resolutions_.end() && classic < found)
                defaultResolution_ = int(classic - resolutions_.begin());
        }
    }

    if (!profile_ || !profile_->IsLoaded()) return 0;
    const std::vector<std::string> depths = {"16", "24", "32"};
    std::vector<std::string> antialiasing = {"0x"};
    for (unsigned level : {2u, 4u, 8u})
        if (std::find(device.MultisampleLevels().begin(), device.MultisampleLevels().end(), level) !=
            device.MultisampleLevels().end())
            antialiasing.push_back(platform::FormatNarrow("%ux", level));
    // The numbers are indices into the lists: 2 selects "32" and 0 selects "0x". "Window" has no
    // list, so its 1 is the value itself.
    WriteOption(*profile_, "PPI", &resolutions_, defaultResolution_);
    WriteOption(*profile_, "ScreenDepth", &depths, 2);
    WriteOption(*profile_, "Antialiasing", &antialiasing, 0);
    WriteOption(*profile_, "Window", nullptr, 1);
    profile_->Save();
    return 0;
}
