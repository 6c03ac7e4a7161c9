// Engine strings made for one outgoing message: each text becomes an engine string that the message
// carries; all of them are released when the set goes, after the send.
#pragma once

#include <string>
#include <vector>

#include "engine/LTMessage.h"

class EngineStringSet {
public:
    EngineStringSet() = default;
    ~EngineStringSet();
    EngineStringSet(const EngineStringSet&) = delete;
    EngineStringSet& operator=(const EngineStringSet&) = delete;

    // Writes the text as a new engine string into the message (nothing without a writer).
    void Put(engine::MessageWriter* writer, const std::string& text);

private:
    std::vector<engine::HSTRING> strings_;
};
