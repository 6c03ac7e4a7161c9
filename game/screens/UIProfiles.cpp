#include "game/screens/UIProfiles.h"

#include "platform/PathResolver.h"

UIProfile* g_ProfileSystem = nullptr;
UIProfile g_ProfileAccount;
UIProfile g_ProfileAccountDefault;
UIProfile g_ProfileCharacter;

UIProfile* LoadSystemProfile() {
    if (!g_ProfileSystem) g_ProfileSystem = new UIProfile;
    const std::string path = platform::PathResolver::Instance().Resolve("..\\Profiles\\SystemSetting.xml");
    if (platform::FileExists(path)) {
        g_ProfileSystem->Load(path);
    } else {
        platform::CreateDirectories(platform::PathResolver::Instance().Resolve("..\\Profiles"));
        g_ProfileSystem->Create(path);
    }
    return g_ProfileSystem;
}

void FreeSystemProfile() {
    delete g_ProfileSystem;
    g_ProfileSystem = nullptr;
}
