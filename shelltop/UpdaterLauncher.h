// Starts the updater at shut-down: "PopUp.exe" of the update folder beside the client folder, by its
// full path with an argument vector and no shell, only when the update configuration gives it
// parameters and the program is there (its settings are read only then).
#pragma once

#include <functional>
#include <string>
#include <vector>

class UpdaterLauncher {
public:
    using Starter = std::function<bool(const std::string& path, const std::vector<std::string>& args)>;

    // The updater's path (default: "..\\update\\PopUp.exe" resolved against the client folder).
    static void SetProgramPath(const std::string& path);
    static std::string ProgramPath();
    // Replaces platform::StartProgram (tests); an empty starter restores it.
    static void SetStarter(Starter starter);
    // Reads the parameters from "..\\update" and starts the program when they are not empty. True when
    // it was started.
    static bool Launch();
};
