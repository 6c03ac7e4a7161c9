// The character's guide switch ("ShowGuide") and the dialogs' UI states, both kept in the character
// profile.
#pragma once

#include <string>

class UIProfile;

class GuideOptions {
public:
    static constexpr int kDefaultShowGuide = 1; // the value restored by the options' defaults

    // Keeps the profile and, when it is loaded, reads "ShowGuide" (1 when the profile has none).
    void Bind(UIProfile* profile);
    UIProfile* GetProfile() const { return profile_; }
    int GetShowGuide() const { return showGuide_; }
    void SetShowGuide(int value) { showGuide_ = value; }
    // Writes "ShowGuide" and saves the profile file. False without a profile.
    bool Save();
    // Stores the dialog's state for the resolution index, writes "ShowGuide" and saves; the store's result.
    bool SetUIState(int ppi, const char* name, const std::string& value);
    // The "value" of the first "UIStates"/"UIState" element with that "PPI" and "name"; false when none
    // matches, the match has no value, or without a loaded profile.
    bool GetUIState(int ppi, const char* name, std::string& value) const;

private:
    UIProfile* profile_ = nullptr;
    int showGuide_ = kDefaultShowGuide;
};

extern GuideOptions g_GuideOptions;
