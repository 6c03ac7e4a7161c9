#include "services/crypto/Rc4Cipher.h"

#include <algorithm>

namespace services {

Rc4Cipher::Rc4Cipher(const void* key, std::size_t keyLength) {
    if (key == nullptr || keyLength == 0) {
        return;
    }
    const std::size_t used = std::min<std::size_t>(keyLength, ARCFOUR_MAX_KEY_SIZE);
    arcfour_set_key(&ctx_, used, static_cast<const std::uint8_t*>(key));
    keyed_ = true;
}

Rc4Cipher::~Rc4Cipher() {
    // The state would let anyone continue the keystream; do not leave it on the stack.
    volatile std::uint8_t* p = reinterpret_cast<volatile std::uint8_t*>(&ctx_);
    for (std::size_t i = 0; i < sizeof(ctx_); ++i) {
        p[i] = 0;
    }
}

void Rc4Cipher::Apply(void* data, std::size_t length) {
    if (!keyed_ || data == nullptr || length == 0) {
        return;
    }
    auto* bytes = static_cast<std::uint8_t*>(data);
    arcfour_crypt(&ctx_, length, bytes, bytes);
}

} // namespace services
