/*
 * Reads the distributor's ini settings and opens web pages chosen from them. The paths start at
 * ModuleFolder: OperatorFile adds the settings file to it, and GetUpdateFolder derives from it the
 * folder of the file that holds the on/off switch. OpenPage and UseCustomGoldRateFormat obey that
 * switch, while GetVendorSetting and GetCameraParam read their values whether it is on or off.
 */
#include "game/common/VendorConfig.h"

#include "hudlib/HUDStringTable.h"
#include "platform/IniFile.h"
#include "services/system/FileHelpers.h"
#include "services/system/ShellHelpers.h"
#include "services/text/TextConversion.h"

namespace {

std::string g_moduleFolder;

std::string ModuleFolder() {
    std::string folder = g_moduleFolder;
    if (folder.empty()) GetModuleFolder(folder);
    return folder;
}

std::string OperatorFile() {
    // No separator is inserted, so the folder must already end with one.
    return ModuleFolder() + "OperatorSet.ini";
}

void OpenPage(const char* settingKey, const char* fallbackKey) {
    const std::string url = GetVendorSetting(settingKey);
    if (IsVendorConfigEnabled() && !url.empty()) {
        ShellOpen(url.c_str());
        return;
    }
    std::string page;
    WideToString(GetHUDString(fallbackKey), page, false);
    ShellOpen(page.c_str());
}

} // namespace

std::string& GetUpdateFolder(std::string& out) {
    out = ModuleFolder();
    std::size_t cut = out.rfind("bin\\");
    const std::size_t slash = out.rfind("bin/");
    if (cut == std::string::npos || (slash != std::string::npos && slash > cut)) cut = slash;
    if (cut != std::string::npos) out.replace(cut, std::string::npos, "update");
    return out;
}

bool IsVendorConfigEnabled() {
    std::string folder;
    GetUpdateFolder(folder);
    // GetUpdateFolder's replacement ends without a separator, hence the one added here; an absent
    // file or key reads as 0, which is off.
    return platform::GetPrivateProfileIntA("VendorSet", "UseVendorCfg", 0, folder + "\\UseVendorCfg.ini") != 0;
}

std::string GetVendorSetting(const char* key) {
    char buffer[1024] = {};
    platform::GetPrivateProfileStringA("VendorSetting", key, "", buffer, sizeof(buffer), OperatorFile());
    return buffer;
}

int GetCameraParam(const char* key, int defaultValue) {
    return platform::GetPrivateProfileIntA("Game_Camera_Param", key, defaultValue, OperatorFile());
}

bool UseCustomGoldRateFormat() {
    if (!IsVendorConfigEnabled()) return false;
    return platform::GetPrivateProfileIntA("VendorSetting", "UseCstmGoldRateFMT", 0, OperatorFile()) != 0;
}

void OpenChargePage() {
    OpenPage("ChargeUrl", "IDS_URL_CHARGE");
}

void OpenAccountCenterPage() {
    OpenPage("ChargeUrl", "IDS_URL_ACCOUNT_CENTER");
}

void OpenOfficialPage() {
    OpenPage("Official", "IDS_URL_OFFICIAL");
}

void SetVendorModuleFolder(const std::string& folder) {
    g_moduleFolder = folder;
}
