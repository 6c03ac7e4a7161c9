// Texts owned by the engine, handed to the module as 32-bit handles. Reference counted; handle 0 is
// the null string. Process-wide and thread-safe (message writers on worker threads use it).
//
// On the wire (MessageWriter::PutEngineString) an engine string is a 16-bit byte length followed by
// that many bytes; length 0xFFFF stands for the null handle. Longer texts are cut to 65534 bytes.
// The receiving reader makes a fresh handle (reference count 1) that its caller releases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/LTMessage.h"

namespace host {

class EngineStringTable {
public:
    static EngineStringTable& Instance();

    engine::HSTRING Make(const char* text); // null text gives handle 0
    engine::HSTRING Make(const std::string& text);
    void AddRef(engine::HSTRING handle);
    void Release(engine::HSTRING handle);
    // The text of a live handle; "" for handle 0 or an unknown handle, never null. Valid until the
    // handle's last release.
    const char* Text(engine::HSTRING handle) const;
    bool Exists(engine::HSTRING handle) const;
    // Copies the text of a live handle; false for handle 0 or an unknown handle.
    bool Lookup(engine::HSTRING handle, std::string* text) const;
    std::size_t LiveCount() const;

    static constexpr std::uint32_t kWireNull = 0xFFFF;
    static constexpr std::size_t kWireMaxBytes = 0xFFFE;

private:
    struct Entry {
        std::string text;
        int refs = 0;
    };
    mutable std::mutex mutex_;
    std::unordered_map<engine::HSTRING, Entry> entries_;
    engine::HSTRING next_ = 1;
};

} // namespace host
