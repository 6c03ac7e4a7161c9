// Text helpers of the tooltip builders: key texts of the UI string table used as checked formats, in wide
// form or converted to UTF-8.
#pragma once

#include <string>

#include "hudlib/HUDStringTable.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"

namespace hints {

inline std::string Utf8(const std::wstring& text) {
    std::string out;
    WideToString(text, out, true);
    return out;
}

inline std::wstring Wide(const std::string& utf8) {
    std::wstring out;
    StringToWide(utf8, out, true);
    return out;
}

// The key's text in UTF-8.
inline std::string KeyTextA(const char* key) {
    return Utf8(GetHUDString(key));
}

// The key's text used as a wide format.
template <typename... Args>
std::wstring FormatKeyW(const char* key, const Args&... args) {
    std::wstring out;
    FormatTextW(out, GetHUDString(key), args...);
    return out;
}

// The key's text converted to UTF-8 and used as a narrow format.
template <typename... Args>
std::string FormatKeyA(const char* key, const Args&... args) {
    std::string out;
    FormatTextA(out, KeyTextA(key), args...);
    return out;
}

} // namespace hints
