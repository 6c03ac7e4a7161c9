#include "game/screens/UIProfiles.h"

#include <cstdio>
#include <cstring>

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

std::string MakeSafeFileName(const std::string& name) {
    if (name.empty()) return "_";
    if (name == "." || name == "..") return std::string(name.size() + 1, '_');
    std::string safe = name;
    for (char& c : safe) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || std::strchr("/\\:*?\"<>|", c)) c = '_';
    }
    if (safe.back() == '.' || safe.back() == ' ') safe.back() = '_';
    return safe;
}

std::string GetProfileFileName(int serverNumber, const std::string& account, int characterNumber) {
    char server[32];
    std::snprintf(server, sizeof(server), "Server%02d", serverNumber);
    std::string path = std::string("..\\Profiles\\") + server + "\\" + MakeSafeFileName(account);
    if (characterNumber >= 0) path += "\\" + std::to_string(characterNumber);
    return path + ".xml";
}
