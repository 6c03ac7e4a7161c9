// The name a minimised private chat shows in the bar's overflow menu: at most eight columns of the name
// in the system code page, a double-byte character never split.
#pragma once

#include <string>

// `utf8Name` in the system code page: up to 7 bytes centred in 8 columns with blanks, exactly 8 as it is,
// longer ones cut within their first 6 bytes with ".." (or 5 bytes and "..." when byte 5 starts a
// double-byte character).
std::wstring ShortPartnerName(const std::string& utf8Name);
