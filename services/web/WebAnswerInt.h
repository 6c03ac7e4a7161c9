// Reading an integer attribute of a web answer the way the XML reader's own integer query does: optional
// leading blanks, an optional sign and at least one digit; what follows the digits is ignored.
#pragma once

#include <cstdint>
#include <string>

class WebQueryRow;

// True, with the value (held to the 32-bit range), when the attribute is present and reads as an integer;
// otherwise false and `out` unchanged.
bool ReadWebAnswerInt(const WebQueryRow& row, const std::string& name, std::int32_t& out);
// The attribute as an integer, or `fallback` when it is missing or does not read as one.
std::int32_t WebAnswerIntOr(const WebQueryRow& row, const std::string& name, std::int32_t fallback);
