// MD5 digests as text.
#pragma once

#include <cstddef>
#include <string>

// The MD5 digest of the bytes as 32 lower-case hexadecimal digits; the out string is replaced and returned.
std::string& Md5Hex(std::string& out, const void* bytes, std::size_t count);
