/*
 * Binds a named engine console variable to a small record. Init looks the name up, creates the
 * variable by running a console line if it is absent, and stores client and handle together only
 * on success; the reads depend on both being set.
 */
#include "shell/ConsoleVariable.h"

#include <string>

#include "engine/ILTClient.h"
#include "platform/Format.h"

namespace {

// The text fits a buffer of `size` bytes with its terminator.
std::string Bounded(std::string text, std::size_t size) {
    // One byte is left for the terminator, so a size of 128 keeps at most 127 characters. The size
    // must be at least 1.
    if (text.size() > size - 1) text.resize(size - 1);
    return text;
}

} // namespace

int ConsoleVariable::Init(engine::ILTClient* client, const char* name, const char* defaultText, float defaultFloat) {
    // Only the pointer is kept, so the name has to outlive this record.
    name_ = name;
    handle_ = 0;
    client_ = nullptr;
    if (!client || !name) return 0;
    // The 5 is just a minimum width: 512.0f becomes "512.000000".
    std::string value =
        defaultText ? std::string(defaultText) : Bounded(platform::FormatNarrow("%5f", defaultFloat), 128);
    engine::HCONSOLEVAR handle = client->FindConsoleVariable(name);
    if (handle == 0) {
        const std::string line = Bounded(platform::FormatNarrow("\"%s\" \"%s\"", name, value), 256);
        client->ExecuteConsoleLine(line.c_str());
        // Running the line yields no handle, so a second lookup fetches it and also shows whether
        // the creation worked.
        handle = client->FindConsoleVariable(name);
        if (handle == 0) return 0;
    }
    handle_ = handle;
    client_ = client;
    return 1;
}

float ConsoleVariable::GetFloat(float fallback) const {
    return IsUsable() ? client_->ConsoleVariableFloat(handle_) : fallback;
}

const char* ConsoleVariable::GetText() const {
    return IsUsable() ? client_->ConsoleVariableText(handle_) : nullptr;
}

engine::LTRESULT ConsoleVariable::SetFloat(float value) const {
    if (!client_ || !name_) return 0;
    const std::string line = Bounded(platform::FormatNarrow("%s %f", name_, value), 256);
    return client_->ExecuteConsoleLine(line.c_str());
}
