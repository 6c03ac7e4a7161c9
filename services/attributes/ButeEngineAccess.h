// What the attribute-file managers need of the engine: its resource files, its console and its stop.
// While no access is installed the managers read disk files, as they do without an engine.
#pragma once

#include <string>

class ButeEngineAccess {
public:
    virtual ~ButeEngineAccess() = default;

    // The whole contents of a resource file of the engine; false when it does not open.
    virtual bool ReadResourceFile(const char* name, std::string& data) = 0;
    // Prints a text on the engine console; the text is not a format.
    virtual void DebugPrint(const char* text) = 0;
    // The value of a console variable; false when it does not exist.
    virtual bool GetConsoleValue(const char* name, float& value) = 0;
    virtual void StopEngineWithMessage(const char* text) = 0;
};

// The installed access, or null. The shell installs the engine's at start-up; tests install fakes.
ButeEngineAccess* GetButeEngineAccess();
void SetButeEngineAccess(ButeEngineAccess* access);

// Prints the text on the engine console only while the console variable "DebugLevel" exists and is 5
// or more.
void ButeMgrDebugLog(const char* text);
