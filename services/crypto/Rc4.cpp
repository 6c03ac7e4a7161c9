/*
 * Keys a fresh RC4 cipher from a text on each call and runs it over a buffer or a stream. XOR
 * undoes itself, so the same buffer call both enciphers and deciphers.
 */
#include "services/crypto/Rc4.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "services/crypto/Rc4Cipher.h"

namespace {

constexpr std::size_t kChunk = 8;

} // namespace

bool Rc4CryptWithKeyText(const char* keyText, void* data, std::size_t length) {
    if (data == nullptr || keyText == nullptr || keyText[0] == '\0') {
        return false;
    }
    services::Rc4Cipher cipher(keyText, std::strlen(keyText));
    cipher.Apply(data, length);
    return true;
}

bool Rc4DecryptStream(const char* keyText, std::istream& in, std::ostream& out) {
    if (keyText == nullptr || keyText[0] == '\0') {
        return false;
    }
    services::Rc4Cipher cipher(keyText, std::strlen(keyText));
    bool first = true;
    char chunk[kChunk];
    while (in) {
        in.read(chunk, kChunk);
        const std::streamsize got = in.gcount();
        // A short last read puts the stream in a failed state but still reports its bytes, so the
        // tail is processed before the loop ends.
        if (got <= 0) {
            break;
        }
        if (first) {
            first = false; // the file marker
            // The marker does not advance the keystream.
            continue;
        }
        cipher.Apply(chunk, static_cast<std::size_t>(got));
        out.write(chunk, got);
        if (!out) {
            return false;
        }
    }
    return true;
}
