/*
 * Owns the profile instances, opens the system profile and builds the file names for account and
 * character profiles. The system profile is a heap object that exists from the first
 * LoadSystemProfile until FreeSystemProfile, so its pointer is null outside that span. The other
 * three are static objects that are only closed here, never destroyed early.
 */
#include "game/screens/UIProfiles.h"

#include <cstdio>

#include "game/screens/UIProfileRepair.h"
#include "platform/PathResolver.h"

UIProfile* g_ProfileSystem = nullptr;
UIProfile g_ProfileAccount;
UIProfile g_ProfileAccountDefault;
UIProfile g_ProfileCharacter;

UIProfile* LoadSystemProfile() {
    // A repeated call reloads into the same object, so pointers taken earlier stay valid until
    // FreeSystemProfile.
    if (!g_ProfileSystem) g_ProfileSystem = new UIProfile;
    // Temporary files of saves a killed run never finished.
    platform::RemoveAtomicWriteLeftovers(platform::PathResolver::Instance().Resolve("..\\Profiles"));
    const std::string path = platform::PathResolver::Instance().Resolve("..\\Profiles\\SystemSetting.xml");
    if (!platform::FileExists(path)) platform::CreateDirectories(platform::PathResolver::Instance().Resolve("..\\Profiles"));
    // A damaged file is kept aside and a new one made (the machine's settings have no defaults file).
    UIProfileRepair::Load(*g_ProfileSystem, path, std::string());
    return g_ProfileSystem;
}

void FreeSystemProfile() {
    delete g_ProfileSystem;
    g_ProfileSystem = nullptr;
}

void CloseAccountProfiles() {
    g_ProfileAccount.Close();
    g_ProfileAccountDefault.Close();
    g_ProfileCharacter.Close();
}

std::string MakeSafeFileName(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string safe;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        const bool keep = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' ||
                          b == '-' || b >= 0x80;
        if (keep) {
            safe += c;
        } else {
            // '%' is not in the kept set, so it is escaped too and two different names cannot give
            // the same text: "a.b" becomes "a%2Eb", while a literal "a%2Eb" becomes "a%252Eb".
            safe += '%';
            safe += kHex[b >> 4];
            safe += kHex[b & 0x0F];
        }
    }
    return safe;
}

std::string GetProfileFileName(int serverNumber, const std::string& account, int characterNumber) {
    char server[32];
    std::snprintf(server, sizeof(server), "Server%02d", serverNumber);
    std::string path = std::string("..\\Profiles\\") + server + "\\" + MakeSafeFileName(account);
    // Character 0 is a real character, hence the negative default: server 3, account "bob" gives
    // "..\Profiles\Server03\bob.xml", and character 0 gives "..\Profiles\Server03\bob\0.xml".
    if (characterNumber >= 0) path += "\\" + std::to_string(characterNumber);
    return path + ".xml";
}
