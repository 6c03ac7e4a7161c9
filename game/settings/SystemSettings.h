// Readers of the video choices kept in the system profile.
#pragma once

#include <string>

class SystemSettings {
public:
    // The colour depth of the "ScreenDepth" choice (16, 24 or 32); false when the profile, the setting
    // or the list is missing.
    static bool GetScreenDepth(int& depth);
    // The "PPI" choice as width and height (the list entry split at the first "*").
    static bool GetResolution(int& width, int& height);
    // 1 when "Window" is set or absent; 0 without a profile.
    static int GetWindowed();
    // The "Antialiasing" choice as its text ("0x", "2x" ...).
    static bool GetAntialiasing(std::string& text);
    // The "DrawModel" setting.
    static bool GetModelDetail(int& detail);
};
