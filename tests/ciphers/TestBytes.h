// Small byte helpers shared by the service tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testbytes {

// Takes two digits a byte and ignores an odd digit at the end, so "abc" gives only 0xAB. A pair
// that does not start with a number makes std::stoul throw.
inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Writes lower case, so expected values in the tests must be lower case too.
inline std::string ToHex(const void* data, std::size_t length) {
    static const char* digits = "0123456789abcdef";
    const auto* p = static_cast<const std::uint8_t*>(data);
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

inline std::string ToHex(const std::vector<std::uint8_t>& v) {
    return ToHex(v.data(), v.size());
}

} // namespace testbytes
