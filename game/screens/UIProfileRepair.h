// Loading a profile file that a crash, a full disk or a hand may have damaged. A damaged file (it cannot
// be read, or it is not XML: cut short, or something else altogether) is reported, kept aside under
// another name ("NAME.damaged", then "NAME.damaged2" ...) and replaced by the defaults; a defaults file
// that is itself damaged is reported and never copied: the profile then starts empty.
#pragma once

#include <functional>
#include <string>

class UIProfile;

class UIProfileRepair {
public:
    // One line for the player: "Error, Profile ..." through the engine's console (the log and standard
    // error), through the program's log before the engine is there (standard error without one).
    using Report = std::function<void(const std::string&)>;

    // Loads the profile from `path` (a resolved file name). A missing or damaged file is made afresh
    // from `defaultsPath` (none when empty) or as an empty profile. True when the profile is loaded.
    static bool Load(UIProfile& profile, const std::string& path, const std::string& defaultsPath,
                     const Report& report = DefaultReport());
    // Loads a defaults file itself, which is never repaired: a damaged one is reported and left unloaded.
    static bool LoadDefaults(UIProfile& profile, const std::string& path, const Report& report = DefaultReport());

    // Whether the text reads as a profile (XML); the reason when it does not.
    static bool IsSound(const std::string& text, std::string* reason = nullptr);
    // The name a damaged file is kept under: the first of NAME.damaged, NAME.damaged2 ... that is free.
    static std::string AsideName(const std::string& path);

    static Report DefaultReport();
};
