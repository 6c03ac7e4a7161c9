// The per-account game switches, mirrored from a profile: one record bound to the account profile and one
// to the default account profile.
#pragma once

class UIProfile;

class GameOptions {
public:
    // Keeps the profile the switches are read from and written to.
    void Bind(UIProfile* profile) { profile_ = profile; }
    UIProfile* GetProfile() const { return profile_; }

private:
    UIProfile* profile_ = nullptr;
};

extern GameOptions g_GameOptions;        // bound to the account profile
extern GameOptions g_DefaultGameOptions; // bound to the default account profile
