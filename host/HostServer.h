// The engine's server interface in the host: loop-backs into the client queue, engine strings.
#pragma once

#include "engine/ILTServer.h"
#include "platform/CrtRandom.h"
#include "host/EngineHost.h"
#include "host/EngineStringTable.h"

namespace host {

// Serves game-side server calls inside the host process. Messages for the client go straight into
// the EngineHost's queue, engine strings are made and released in the one shared string table, and
// random numbers come from the runtime generator. Its one field is a reference, so the host must
// outlive it.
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
    // The Microsoft runtime generator, as the engine uses it.
    float RandomFloat(float min, float max) override {
        return min + (max - min) * static_cast<float>(platform::CrtRand()) / static_cast<float>(platform::kCrtRandMax);
    }
    std::int32_t RandomInt(std::int32_t min, std::int32_t max) override {
        if (max <= min) return min;
        // Both ends can come up, and 64 bits keep the count of a full-width range from
        // overflowing: 1 to 6 gives span 6, and a draw of 13 gives 1 + 1 = 2.
        const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
        return static_cast<std::int32_t>(min + platform::CrtRand() % span);
    }

private:
    EngineHost& host_;
};

} // namespace host
