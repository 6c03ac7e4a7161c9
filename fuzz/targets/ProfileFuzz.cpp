// XML profiles: the input as a profile file, loaded, read and changed through every kind of setting, and
// saved.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzScratchFolder.h"
#include "game/screens/UIProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzScratchFolder& folder = fuzz::FuzzScratchFolder::Instance();
    folder.Write("Profile.xml", std::string(reinterpret_cast<const char*>(data), size));
    UIProfile profile;
    if (!profile.Load(folder.PathOf("Profile.xml"))) return 0;
    int value = 0;
    std::string text;
    std::vector<std::string> list;
    for (const char* name : {"Width", "Name", "Recent", "", "x"}) {
        (void)profile.GetSetting(name, value);
        (void)profile.GetStrSetting(name, text);
        (void)profile.GetStringList(name, list);
    }
    (void)profile.SetSetting("Width", 1024);
    (void)profile.SetStrSetting("Name", "fuzz");
    (void)profile.SetStringList("Recent", {"a", "b"});
    (void)profile.GetStringList("Recent", list);
    (void)profile.Save();
    return 0;
}
