// An RC4 keystream over a binary key. The state keeps its indices between calls, so one cipher can
// process a stream piece by piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include <nettle/arcfour.h>

namespace services {

class Rc4Cipher {
public:
    // Builds the state from the key. Keys longer than 256 bytes give the same state as their first 256
    // bytes; an empty key cannot key the cipher and leaves it unusable (IsKeyed() false).
    Rc4Cipher(const void* key, std::size_t keyLength);
    ~Rc4Cipher();

    Rc4Cipher(const Rc4Cipher&) = delete;
    Rc4Cipher& operator=(const Rc4Cipher&) = delete;

    bool IsKeyed() const { return keyed_; }

    // XORs the keystream into the bytes in place. Does nothing when the cipher is not keyed.
    void Apply(void* data, std::size_t length);

private:
    arcfour_ctx ctx_{};
    bool keyed_ = false;
};

} // namespace services
