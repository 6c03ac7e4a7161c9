// printf-style formatting of display and log texts into a string the caller supplies. The result is cut
// at 10239 elements and ends at its first terminator, as a 10240-element buffer would hold it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Format.h"

// Elements a formatted text keeps at most.
constexpr std::size_t kFormatTextLimit = 10239;

std::wstring& FormatTextWArgs(std::wstring& out, std::wstring_view format, const platform::FormatArg* args,
                              std::size_t count);
std::string& FormatTextAArgs(std::string& out, std::string_view format, const platform::FormatArg* args,
                             std::size_t count);

// Wide formats: %s and %c take wide arguments, %S and %hs narrow ones. The format may be the out string.
template <typename... Args>
std::wstring& FormatTextW(std::wstring& out, std::wstring_view format, const Args&... args) {
    const platform::FormatArg list[] = {platform::FormatArg(args)..., platform::FormatArg()};
    return FormatTextWArgs(out, format, list, sizeof...(Args));
}

template <typename... Args>
std::string& FormatTextA(std::string& out, std::string_view format, const Args&... args) {
    const platform::FormatArg list[] = {platform::FormatArg(args)..., platform::FormatArg()};
    return FormatTextAArgs(out, format, list, sizeof...(Args));
}
