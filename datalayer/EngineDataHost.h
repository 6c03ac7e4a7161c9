// The data layer's surroundings in the running game: data files come from the client's resource
// files, messages are made through the engine's common interface and sent through the client.
#pragma once

#include "datalayer/DataHost.h"

namespace engine {
class ILTClient;
class ILTCommon;
} // namespace engine

namespace datalayer {

class EngineDataHost : public DataHost {
public:
    // `common` points at the variable holding the engine's common interface (it may be set later).
    EngineDataHost(engine::ILTClient* client, engine::ILTCommon* const* common) : client_(client), common_(common) {}

    bool ReadDataFile(const std::string& name, std::string& out) override;
    engine::MessageWriter* NewMessageWriter() override;
    bool SendToServer(engine::MessageWriter* message) override;

private:
    engine::ILTClient* client_;
    engine::ILTCommon* const* common_;
};

} // namespace datalayer
