// Shared fixtures of the attribute-file tests: a temporary client folder and a fake engine access.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/PathResolver.h"
#include "services/attributes/ButeEngineAccess.h"

// A temporary folder the path resolver takes as the client folder while it lives.
class TempClientFolder {
public:
    TempClientFolder();
    ~TempClientFolder();
    // Writes a file under the folder; `name` uses '/'.
    void Write(const std::string& name, const std::string& data) const;
    std::string Read(const std::string& name) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    TempFolder folder_;
    std::filesystem::path root_;
    std::string previousFolder_;
};

// Resource files are files of the client folder, as in the host.
class FakeEngineAccess : public ButeEngineAccess {
public:
    FakeEngineAccess() { SetButeEngineAccess(this); }
    ~FakeEngineAccess() override { SetButeEngineAccess(nullptr); }

    bool ReadResourceFile(const char* name, std::string& data) override;
    void DebugPrint(const char* text) override { printed.push_back(text); }
    bool GetConsoleValue(const char* name, float& value) override;
    void StopEngineWithMessage(const char* text) override { stops.push_back(text); }

    bool hasDebugLevel = true;
    float debugLevel = 5.0f;
    std::vector<std::string> printed;
    std::vector<std::string> stops;
};

// "Rar!Bute" followed by the text enciphered with the key text.
std::string EncipherAttributeFile(const std::string& plain, const char* keyText);
