/*
 * Hashes a byte range with MD5 and spells the digest as hexadecimal text, high half of each byte
 * first; null or empty input gives the digest of no bytes.
 */
#include "services/crypto/Md5Hex.h"

#include <cstdint>

#include <nettle/md5.h>

std::string& Md5Hex(std::string& out, const void* bytes, std::size_t count) {
    static const char kDigits[] = "0123456789abcdef";
    md5_ctx ctx;
    md5_init(&ctx);
    if (bytes != nullptr && count > 0) {
        md5_update(&ctx, count, static_cast<const std::uint8_t*>(bytes));
    }
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof(digest), digest);
    // Cleared only after hashing, so bytes may point into out itself.
    out.clear();
    out.reserve(2 * MD5_DIGEST_SIZE);
    for (std::uint8_t b : digest) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}
