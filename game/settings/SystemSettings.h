// Readers of the video choices kept in the system profile.
#pragma once

#include <string>

class SystemSettings {
public:
    // The colour depth of the "ScreenDepth" choice (16, 24 or 32); false when the profile, the setting
    // or the list is missing, and when the index lies outside the list (no depth to ask the display for).
    static bool GetScreenDepth(int& depth);
    // The "PPI" choice as width and height (the list entry split at the first "*").
    static bool GetResolution(int& width, int& height);
    // 1 when "Window" is set or absent; 0 without a profile.
    static int GetWindowed();
    // The sample count of the "Antialiasing" choice: the entry's leading number ("4x" gives 4); false as
    // for the depth.
    static bool GetAntialiasing(int& samples);
    // The model texture size of "DrawModel": 1024 for 1, 2048 for 2, 512 for any other value; false when
    // the setting is absent.
    static bool GetModelDetail(int& size);
    // The "ViewRange" level, or the fallback when absent (or without a profile).
    static int GetViewRange(int fallback);

    // The option pages' profile key: the key itself, or its default with "Def" before it.
    static std::string Key(const char* key, bool defaults) { return defaults ? std::string("Def") + key : key; }
    // Any of the keys' "Def" forms missing from the system profile (true without the profile).
    static bool AnyDefaultMissing(const char* const* keys, int count);
};
