/*
 * Recognises an enciphered script by its marker and deciphers it within the caller's buffer. The
 * work is done on a copy, so a refusal at any step leaves the caller's bytes as they were.
 */
#include "hudlib/HUDScriptPack.h"

#include <cstring>
#include <vector>

#include "services/crypto/CipherKeys.h"
#include "services/crypto/DesCrypt.h"

namespace {
const char kMarker[8] = {'R', 'a', 'r', '!', 'l', 'u', 'a', '!'};

const std::uint8_t* PackKey() {
    return reinterpret_cast<const std::uint8_t*>(CipherKeys::ScriptPackKeyText());
}
} // namespace

bool HUDScriptPack::IsPack(const std::uint8_t* data, std::size_t size) {
    return data && size >= sizeof kMarker && std::memcmp(data, kMarker, sizeof kMarker) == 0;
}

// A length that is already a multiple of 8 still gains a block: 13 gives 16, but 16 gives 24.
std::uint64_t HUDScriptPack::BodySize(std::uint64_t plainLength) {
    return 8 * (plainLength / 8 + 1);
}

bool HUDScriptPack::Unpack(std::uint8_t* buffer, std::size_t size, std::size_t& outSize) {
    outSize = size;
    // A plain file is no failure: it passes through with its own size.
    if (!IsPack(buffer, size)) return true;
    if (size < kHeaderSize) return false;
    // Widened to 64 bits so that adding the header and the last block to a huge stated length
    // cannot wrap.
    const std::uint64_t plain = static_cast<std::uint64_t>(buffer[8]) | (static_cast<std::uint64_t>(buffer[9]) << 8) |
                                (static_cast<std::uint64_t>(buffer[10]) << 16) |
                                (static_cast<std::uint64_t>(buffer[11]) << 24);
    const std::uint64_t body = BodySize(plain);
    // The stated length must fit the file: 12 + B bytes present and L within B.
    if (kHeaderSize + body > size || plain > body) return false;
    std::vector<std::uint8_t> work(static_cast<std::size_t>(body) + 8, 0);
    std::memcpy(work.data(), buffer + kHeaderSize, static_cast<std::size_t>(body));
    if (DesCrypt(PackKey(), work.data(), static_cast<std::size_t>(body), kDesDecipher | kDesResultZero, work.size()) <
        0) {
        return false;
    }
    std::memset(buffer, 0, size);
    // Fits, since the header and body together were checked against `size`.
    std::memcpy(buffer, work.data(), static_cast<std::size_t>(body));
    outSize = static_cast<std::size_t>(plain);
    return true;
}
