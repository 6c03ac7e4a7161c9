// Where font files are found on this machine outside the client's resources: one system fonts folder
// (default "/usr/share/fonts", where the Debian font packages install), searched with its sub-folders for
// a file name compared without ASCII case. It stands for both the Windows fonts folder and the system
// fonts folder. The default font is the HUD manager's default font name found the same way.
#pragma once

#include <string>

class HUDSystemFonts {
public:
    static void SetFontsFolder(const std::string& folder);
    static const std::string& FontsFolder();

    // The path of the file named by the part of `file` after its last '\\' or '/', when a readable file
    // of that name is in the fonts folder: 1 and `out` set; 0 otherwise, and `out` unchanged when that
    // name is empty.
    static int FindSystemFont(std::string& out, const std::string& file);
    // Appends the default font's path (fonts folder, "/" and the default font name, or the file found
    // by that name in a sub-folder) to `out`. Answers 1.
    static int GetDefaultFontPath(std::string& out);
};
