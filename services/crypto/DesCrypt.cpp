/*
 * Runs single DES over the caller's buffer, building the key schedule anew for each call, so calls
 * share no state.
 */
#include "services/crypto/DesCrypt.h"

#include <nettle/des.h>

int DesCrypt(const std::uint8_t* key, void* buffer, std::size_t length, int flags, std::size_t capacity) {
    if (key == nullptr || (buffer == nullptr && length > 0)) {
        return -1;
    }
    // A length of 13 becomes 16, and the 3 bytes after the data are processed as they stand, so
    // the caller sets them beforehand.
    const std::size_t rounded = (length + DES_BLOCK_SIZE - 1) / DES_BLOCK_SIZE * DES_BLOCK_SIZE;
    // A sum that wrapped comes out smaller than length.
    if (rounded < length || rounded > capacity) {
        return -1;
    }
    des_ctx ctx;
    // The answer only flags the standard's weak keys; their schedule is still built and used.
    (void)des_set_key(&ctx, key);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    if (rounded > 0) {
        if ((flags & kDesDecipher) != 0) {
            des_decrypt(&ctx, rounded, bytes, bytes);
        } else {
            des_encrypt(&ctx, rounded, bytes, bytes);
        }
    }
    return (flags & kDesResultZero) != 0 ? 0 : 1;
}
