// Base64 with the standard alphabet and "=" padding.
#pragma once

#include <cstddef>
#include <string>

// Replaces out with the Base64 text of the bytes (no line breaks). Always true.
bool Base64Encode(const void* bytes, std::size_t length, std::string& out);

// Decodes the text into the output. length holds the output's capacity on entry and the number of bytes
// written on return. Characters outside the alphabet and "=" are skipped; every "=" counts as 0 and takes
// one byte off the current and all later groups, so it belongs at the end only; a last group of fewer
// than four characters is dropped. False when a group does not fit the capacity (what fitted before is
// written, length is left as given). A null or empty text gives length 0 and true.
bool Base64Decode(const char* text, void* output, std::size_t& length);
