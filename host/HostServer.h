// The engine's server interface in the host: loop-backs into the client queue, engine strings.
#pragma once

#include "engine/ILTServer.h"
#include "host/EngineHost.h"
#include "host/EngineStringTable.h"

namespace host {

class HostServer : public engine::ILTServer {
public:
    explicit HostServer(EngineHost& host) : host_(host) {}
    const char* GetClassName() override { return "HostServer"; }
    engine::LTRESULT LoopMessageToClient(engine::MessageReader* message, engine::HOBJECT, std::uint32_t) override {
        if (!message) return engine::LT_INVALIDPARAMS;
        host_.QueueToClient(message);
        return engine::LT_OK;
    }
    engine::HSTRING MakeEngineString(const char* text) override { return EngineStringTable::Instance().Make(text); }
    void ReleaseEngineString(engine::HSTRING str) override { EngineStringTable::Instance().Release(str); }

private:
    EngineHost& host_;
};

} // namespace host
