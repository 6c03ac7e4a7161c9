// The engine's server side as the client module reaches it: loop-backs and engine strings.
#pragma once

#include <cstdint>

#include "engine/IBase.h"
#include "engine/LTMessage.h"
#include "engine/LTTypes.h"

namespace engine {

class ILTServer : public IBase {
public:
    // Queues the message for the client; it is delivered on the engine thread at the next frame
    // pass, never inside this call. Callable from any thread. The engine keeps its own reference.
    virtual LTRESULT LoopMessageToClient(MessageReader* message, HOBJECT sender, std::uint32_t flags) = 0;
    // A new engine string (reference count 1) of the text; null text gives 0.
    virtual HSTRING MakeEngineString(const char* text) = 0;
    virtual void ReleaseEngineString(HSTRING str) = 0;
    // Random numbers: a float in [min, max] and an integer in [min, max].
    virtual float RandomFloat(float min, float max) { return min; }
    virtual std::int32_t RandomInt(std::int32_t min, std::int32_t max) { return min; }

protected:
    ~ILTServer() = default;
};

} // namespace engine
