// Parsing of attribute values in data files. Integers are decimal or 0x-hexadecimal with an optional
// sign, floats are decimal, lists are comma-separated. Surrounding spaces are allowed; anything else
// left over makes the value malformed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datalayer {

class XdsValue {
public:
    static bool ParseInt(const char* text, std::int64_t min, std::int64_t max, std::int64_t& out);
    static bool ParseUInt64(const char* text, std::uint64_t& out);
    static bool ParseFloat(const char* text, float& out);
    static bool ParseIntList(const char* text, std::vector<std::int32_t>& out);
    static bool ParseFloatList(const char* text, std::vector<float>& out);
};

} // namespace datalayer
