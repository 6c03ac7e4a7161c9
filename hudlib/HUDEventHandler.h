// One entry of an event sink's handler map: at most one native handler and at most one script function.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CHUDEventArgs;
class CHUDEventSink;

class CHUDEventHandler {
public:
    using Native = std::function<void(CHUDEventArgs*)>;

    bool HasNative() const { return owner != nullptr && static_cast<bool>(native); }
    bool HasScript() const { return scriptOwner != nullptr && !functionName.empty(); }

    void* owner = nullptr;                // the object whose operation is the native handler
    Native native;                        // bound to the owner
    CHUDEventSink* scriptOwner = nullptr; // the sink whose script thread runs the function
    std::string functionName;
    std::int32_t busy = 0; // raised while a guarded event is being delivered
};
