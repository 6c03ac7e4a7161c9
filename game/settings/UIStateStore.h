// The dialogs' UI states in the character profile, one text per (resolution index, dialog name), as the
// dialog state helper reads and writes them; kept by the guide options record bound to that profile.
#pragma once

#include <string>

class UIProfile;

class UIStateStore {
public:
    static UIStateStore& Instance();

    // Binds the guide options record to the character profile (null unbinds).
    void Bind(UIProfile* profile);
    UIProfile* GetProfile() const;
    // False without a bound profile or without such a state.
    bool Get(int ppi, const char* name, std::string& value) const;
    // Stores the text and saves the profile file. False without a bound profile.
    bool Set(int ppi, const char* name, const std::string& value);
};
