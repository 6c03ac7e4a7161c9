// The module's console commands: developer and test tools registered with the engine's console
// the first time the registrar is asked for.
#pragma once

#include <cstdint>
#include <string>

class ConsoleCommands {
public:
    ConsoleCommands();

    // The text of an engine console variable; empty for an empty name or an unknown variable.
    static std::string GetVariableText(const char* name);
};

// Creates the registrar on the first call, which registers the commands.
ConsoleCommands* ConsoleCommands_Instance();
// Deletes the registrar; the commands stay registered with the engine.
void ConsoleCommands_Destroy();
// Registers the 39 commands in their fixed order.
void RegisterConsoleCommands();
