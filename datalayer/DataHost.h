// What the data layer needs of its surroundings: the data files of the client folder and a way to
// send game messages to the server. The engine's client interface provides both in the running game;
// tests and tools use a plain folder.
#pragma once

#include <string>

namespace engine {
class MessageWriter;
}

namespace datalayer {

class DataHost {
public:
    virtual ~DataHost() = default;

    // Reads a file of the client folder (a Windows-style relative name such as "Data\\MapTemplate.xds").
    virtual bool ReadDataFile(const std::string& name, std::string& out) = 0;

    // A new, empty message writer (reference count 1), or null when messages cannot be made.
    virtual engine::MessageWriter* NewMessageWriter() = 0;
    // Sends an engine message to the server. The writer holds the whole message: engine class 6, the
    // 32-bit game message id, then the payload. The caller keeps its reference.
    virtual bool SendToServer(engine::MessageWriter* message) = 0;
};

} // namespace datalayer
