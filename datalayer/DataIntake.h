// The data layer's message intake: the shell hands every game message here just before its own
// handlers see it, so the records are current when they run. Each class registers the messages it
// takes in; several classes may take the same message (they run in registration order, each reading
// the payload from its start). Unknown ids are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {
class MessageReader;
}

namespace datalayer {

class DataIntake {
public:
    using Handler = std::function<void(engine::MessageReader& payload)>;

    void On(std::uint32_t messageId, Handler handler);
    // Applies a message; the reader stands at the payload (after the game message id) and is left
    // where the last handler stopped (the shell rewinds it). True when a handler ran past the payload's
    // end (the message was cut short: its handlers refuse it).
    bool Apply(std::uint32_t messageId, engine::MessageReader& payload) const;
    void Clear();

private:
    std::unordered_map<std::uint32_t, std::vector<Handler>> handlers_;
};

} // namespace datalayer
