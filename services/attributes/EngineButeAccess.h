// The attribute managers' access to a running engine: resource files through ILTClient::OpenResourceFile,
// the console and the engine stop. The shell installs one with SetButeEngineAccess once it holds the
// client interface, and removes it before the interface goes away.
#pragma once

#include "engine/ILTClient.h"
#include "services/attributes/ButeEngineAccess.h"

class EngineButeAccess : public ButeEngineAccess {
public:
    explicit EngineButeAccess(engine::ILTClient* client) : client_(client) {}

    bool ReadResourceFile(const char* name, std::string& data) override;
    void DebugPrint(const char* text) override;
    bool GetConsoleValue(const char* name, float& value) override;
    void StopEngineWithMessage(const char* text) override;

private:
    engine::ILTClient* client_;
};
