// The UI states of the character profile: one text per (resolution index, dialog name), and the
// "ShowGuide" flag the profile carries beside them.
#pragma once

#include <string>

class UIProfile;

class UIStateStore {
public:
    static UIStateStore& Instance();

    // Keeps the profile and reads its "ShowGuide" setting (1 when the profile has none; null unbinds).
    void Bind(UIProfile* profile);
    UIProfile* GetProfile() const { return profile_; }
    // False without a bound profile or without such a state.
    bool Get(int ppi, const char* name, std::string& value) const;
    // Stores the text, writes "ShowGuide" and saves the profile file. False without a bound profile.
    bool Set(int ppi, const char* name, const std::string& value);

    int GetShowGuide() const { return showGuide_; }
    void SetShowGuide(int value) { showGuide_ = value; }
    // Writes "ShowGuide" and saves the profile file. False without a bound profile.
    bool Save();

private:
    UIProfile* profile_ = nullptr;
    int showGuide_ = 1;
};
