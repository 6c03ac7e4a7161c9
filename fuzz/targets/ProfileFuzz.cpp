// XML profiles: the input as a profile file, loaded, read and changed through every kind of setting, read
// by the option records and the system settings readers, and saved.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzScratchFolder.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/GameOptions.h"
#include "game/settings/GuideOptions.h"
#include "game/settings/SystemSettings.h"

// Writes the input to a scratch file, loads it into a local UIProfile and runs getters, option
// records and setters over it; input that fails to load ends there. No result is compared, so only
// a crash or sanitizer report marks a bad input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    folder.Write("Profile.xml", std::string(reinterpret_cast<const char*>(data), size));
    UIProfile profile;
    if (!profile.Load(folder.PathOf("Profile.xml"))) return 0;
    int value = 0;
    std::string text;
    std::vector<std::string> list;
    // Each name goes through all three getters, so a setting is also read as kinds it may not
    // hold.
    for (const char* name : {"Width", "Name", "Recent", "", "x"}) {
        (void)profile.GetSetting(name, value);
        (void)profile.GetStrSetting(name, text);
        (void)profile.GetStringList(name, list);
    }
    // Declared after profile, so both records are destroyed before the object they were bound to.
    GameOptions options;
    options.Bind(&profile);
    GuideOptions guide;
    guide.Bind(&profile);
    (void)guide.GetUIState(0, "DlgBag", text);
    // The SystemSettings getters take no profile argument, so the global is pointed at this one
    // meanwhile.
    UIProfile* const system = g_ProfileSystem;
    g_ProfileSystem = &profile;
    int width = 0, height = 0;
    (void)SystemSettings::GetResolution(width, height);
    (void)SystemSettings::GetScreenDepth(value);
    (void)SystemSettings::GetAntialiasing(value);
    (void)SystemSettings::GetModelDetail(value);
    (void)SystemSettings::GetWindowed();
    (void)SystemSettings::GetViewRange(1);
    // Restored before profile leaves scope; otherwise the global would dangle once this input
    // returns.
    g_ProfileSystem = system;
    (void)profile.SetSetting("Width", 1024);
    (void)profile.SetStrSetting("Name", "fuzz");
    (void)profile.SetStringList("Recent", {"a", "b"});
    (void)profile.GetStringList("Recent", list);
    (void)profile.Save();
    return 0;
}
