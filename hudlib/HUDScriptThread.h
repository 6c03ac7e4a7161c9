// The script side of an event sink: one thread of the HUD's script state. The script host implements
// it; the sink only names a global function and hands over plain arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HUDScriptArg {
    enum Kind { kNumber, kUnsigned, kPointer } kind = kNumber;
    std::int64_t number = 0; // kNumber: signed; kUnsigned: the unsigned 32-bit value
    void* pointer = nullptr; // kPointer: passed as a light user value
};

class IHUDScriptThread {
public:
    virtual ~IHUDScriptThread() = default;
    // Calls the global function `name` protected with the arguments and no results. 1 on success; 0 on
    // failure, with the thread's stack as it was before the call.
    virtual int CallFunction(const std::string& name, const std::vector<HUDScriptArg>& args) = 0;
    // Pushes `object` as a script object of `className` and stores it as the global `globalName`.
    virtual int SetGlobalObject(void* object, const char* className, const char* globalName) = 0;
    // Runs a script file in this thread: 1 when it ran, 0 when the file could not be read, -1 on a load
    // or run error. The thread's stack is as it was before.
    virtual int RunFile(const char* file) = 0;
};
