/*
 * Converts bytes to Base64 text and back through a 24-bit accumulator that holds three bytes or
 * four 6-bit digits. kAlphabet and ValueOf are inverse maps and must change together. No state
 * survives a call.
 */
#include "services/crypto/Base64.h"

#include <cstdint>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

bool Base64Encode(const void* bytes, std::size_t length, std::string& out) {
    out.clear();
    if (bytes == nullptr || length == 0) {
        return true;
    }
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // The bytes of "Man", 4D 61 6E, split into the digits 19, 22, 5 and 46, which give "TWFu".
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < length) {
        // One or two bytes remain. A single 4D gives the digits 19 and 16 and then two pads,
        // "TQ==".
        const bool two = i + 1 < length;
        const std::uint32_t v = (std::uint32_t{in[i]} << 16) | (two ? std::uint32_t{in[i + 1]} << 8 : 0u);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += two ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return true;
}

bool Base64Decode(const char* text, void* output, std::size_t& length) {
    const std::size_t capacity = length;
    if (text == nullptr || text[0] == '\0') {
        length = 0;
        return true;
    }
    auto* out = static_cast<std::uint8_t*>(output);
    std::size_t written = 0;
    int groupBytes = 3;
    int counted = 0;
    std::uint32_t bits = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != '\0'; ++p) {
        int value;
        if (*p == '=') {
            value = 0;
            // Each pad takes a byte off the group: "TQ==" lowers the count from 3 to 1, so only 4D
            // is written.
            --groupBytes;
        } else {
            value = ValueOf(*p);
            if (value < 0) {
                continue;
            }
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        if (++counted < 4) {
            continue;
        }
        // The first byte of a group is always written, however many "=" came before.
        const std::size_t n = groupBytes < 1 ? 1 : static_cast<std::size_t>(groupBytes);
        // The whole group is checked before its first byte is stored, so a group is never written
        // in part. A null output is refused only here, when a group is complete.
        if (written + n > capacity || out == nullptr) {
            return false;
        }
        out[written++] = static_cast<std::uint8_t>(bits >> 16);
        if (n > 1) out[written++] = static_cast<std::uint8_t>(bits >> 8);
        if (n > 2) out[written++] = static_cast<std::uint8_t>(bits);
        counted = 0;
        bits = 0;
    }
    length = written;
    return true;
}
