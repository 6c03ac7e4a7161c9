#include "game/screens/UIProfileRepair.h"

#include <tinyxml.h>

#include <filesystem>
#include <system_error>

#include "engine/ILTClient.h"
#include "game/screens/UIProfile.h"
#include "platform/Log.h"
#include "platform/PathResolver.h"
#include "platform/XmlParseText.h"
#include "shell/EngineInterfaces.h"

namespace {

// A file's text, or why it cannot be used.
bool ReadSound(const std::string& path, std::string& text, std::string& reason) {
    if (!platform::ReadWholeFile(path, text)) {
        reason = "it cannot be read";
        return false;
    }
    return UIProfileRepair::IsSound(text, &reason);
}

// The defaults' text when they are sound; "" (an empty profile) otherwise, reported.
std::string DefaultsText(const std::string& defaultsPath, const UIProfileRepair::Report& report) {
    if (defaultsPath.empty() || !platform::FileExists(defaultsPath)) return std::string();
    std::string text, reason;
    if (ReadSound(defaultsPath, text, reason)) return text;
    report("Error, Profile " + defaultsPath + ": the default profile is damaged (" + reason +
           "); it is not copied, the new profile starts empty");
    return std::string();
}

// A new profile file from the defaults (or empty), loaded.
bool MakeAfresh(UIProfile& profile, const std::string& path, const std::string& defaultsPath,
                const UIProfileRepair::Report& report) {
    // A file that cannot be written is reported by the profile as a failed save; the profile holds the
    // defaults all the same.
    return profile.Create(path, DefaultsText(defaultsPath, report));
}

} // namespace

bool UIProfileRepair::IsSound(const std::string& text, std::string* reason) {
    TiXmlDocument document;
    document.Parse(platform::XmlParseText(text).c_str());
    if (document.Error()) {
        if (reason)
            *reason = std::string("not XML: ") + document.ErrorDesc() + " at line " + std::to_string(document.ErrorRow());
        return false;
    }
    if (!document.RootElement()) {
        if (reason) *reason = "it is empty";
        return false;
    }
    return true;
}

std::string UIProfileRepair::AsideName(const std::string& path) {
    std::string aside = path + ".damaged";
    for (int n = 2; platform::FileExists(aside) && n < 1000; ++n) aside = path + ".damaged" + std::to_string(n);
    return aside;
}

bool UIProfileRepair::Load(UIProfile& profile, const std::string& path, const std::string& defaultsPath,
                           const Report& report) {
    if (!platform::FileExists(path)) return MakeAfresh(profile, path, defaultsPath, report);
    std::string text, reason;
    if (ReadSound(path, text, reason)) return profile.Load(path);
    const std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    platform::PathResolver::Instance().ClearCache();
    if (ec) {
        report("Error, Profile " + path + " is damaged (" + reason + ") and cannot be kept aside (" + ec.message() +
               "); it is left as it is and not used");
        return false;
    }
    report("Error, Profile " + path + " is damaged (" + reason + "): kept as " + aside +
           ", replaced by the defaults");
    return MakeAfresh(profile, path, defaultsPath, report);
}

bool UIProfileRepair::LoadDefaults(UIProfile& profile, const std::string& path, const Report& report) {
    std::string text, reason;
    if (!platform::FileExists(path)) return false;
    if (!ReadSound(path, text, reason)) {
        report("Error, Profile " + path + ": the default profile is damaged (" + reason + "); not used");
        return false;
    }
    return profile.Load(path);
}

UIProfileRepair::Report UIProfileRepair::DefaultReport() {
    return [](const std::string& line) {
        if (g_pLTClient) {
            g_pLTClient->ConsolePrint((line + "\n").c_str());
        } else {
            // Before the engine is there (the machine's settings load first): the program's log, which
            // the host keeps with the engine's lines; standard error in a program without one.
            platform::LogLine(line);
        }
    };
}
