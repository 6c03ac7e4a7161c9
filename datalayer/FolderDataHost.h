// Data files from a folder of this machine; messages made and sent through functions the owner
// supplies (tests capture them, tools leave them empty).
#pragma once

#include <functional>
#include <string>

#include "datalayer/DataHost.h"

namespace datalayer {

class FolderDataHost : public DataHost {
public:
    using WriterFactory = std::function<engine::MessageWriter*()>;
    using SendSink = std::function<bool(engine::MessageWriter*)>;

    explicit FolderDataHost(std::string folder, WriterFactory factory = {}, SendSink sink = {})
        : folder_(std::move(folder)), factory_(std::move(factory)), sink_(std::move(sink)) {}

    // The name's separators may be '\' or '/'; a component is matched case-insensitively when the
    // exact spelling does not exist.
    bool ReadDataFile(const std::string& name, std::string& out) override;
    engine::MessageWriter* NewMessageWriter() override { return factory_ ? factory_() : nullptr; }
    bool SendToServer(engine::MessageWriter* message) override { return sink_ && message && sink_(message); }

private:
    std::string folder_;
    WriterFactory factory_;
    SendSink sink_;
};

} // namespace datalayer
