// The printf dialect the system's formats are written in, with type-checked arguments.
//   Narrow formats: %s/%hs take narrow text, %S/%ls take wide text, %c a narrow char, %C/%lc a wide char.
//   Wide formats:   %s/%ls/%c take wide text/char, %S/%hs/%hc narrow ones.
//   %d %i %u %x %X %o (32-bit; %ld is 32-bit too), %I64d %I64u %I64x %lld %llu, %I32d, %f %e %g %E %G,
//   %p, %%; flags "-+ #0", width, precision, '*' for both (taken from an integer argument).
// Formats often come from data: a conversion whose argument is missing or of the wrong kind prints
// nothing for itself; %n is never honoured (prints nothing); nothing reads a missing argument.
// Details: each conversion uses its arguments ('*' ones first) whether it prints or not; a '%' that
// does not start a conversion ("%y", a trailing '%') is kept as written and uses no argument; kinds
// are integer (any width: 32-bit conversions keep the low 32 bits, %h/%hh 16/8, 64-bit ones widen),
// floating, narrow text, wide text and pointer (%p also takes integers and texts' addresses);
// text of the other width converts through the system code page; a text stops at its first NUL and a
// null one prints "(null)"; %c of 0 prints nothing; widths and precisions are capped at 10240;
// floating-point output always uses '.', whatever the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

struct FormatArg {
    enum class Kind { Int, UInt, Double, NarrowText, WideText, Pointer };
    Kind kind = Kind::Int;
    std::int64_t i = 0; // Int (sign-extended) and UInt (zero-extended)
    double d = 0;
    const char* narrow = nullptr;
    std::size_t narrowLen = 0;
    const wchar_t* wide = nullptr;
    std::size_t wideLen = 0;
    const void* ptr = nullptr;
    bool is64 = false; // the argument was a 64-bit integer

    FormatArg() = default;
    template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : kind(Kind::Int), i(static_cast<std::int64_t>(v)), is64(sizeof(T) == 8) {}
    template <typename T,
              std::enable_if_t<std::is_integral_v<T> && !std::is_signed_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v)
        : kind(Kind::UInt), i(static_cast<std::int64_t>(static_cast<std::uint64_t>(v))), is64(sizeof(T) == 8) {}
    FormatArg(bool v) : kind(Kind::Int), i(v ? 1 : 0) {}
    FormatArg(char v) : kind(Kind::Int), i(static_cast<unsigned char>(v)) {}
    FormatArg(wchar_t v) : kind(Kind::UInt), i(static_cast<std::int64_t>(v)) {}
    template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : FormatArg(static_cast<std::underlying_type_t<T>>(v)) {}
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(float v) : kind(Kind::Double), d(v) {}
    FormatArg(const char* s)
        : kind(Kind::NarrowText), narrow(s), narrowLen(s ? std::char_traits<char>::length(s) : 0) {}
    FormatArg(char* s) : FormatArg(static_cast<const char*>(s)) {}
    FormatArg(const std::string& s) : kind(Kind::NarrowText), narrow(s.c_str()), narrowLen(s.size()) {}
    FormatArg(std::string_view s) : kind(Kind::NarrowText), narrow(s.data()), narrowLen(s.size()) {}
    FormatArg(const wchar_t* s)
        : kind(Kind::WideText), wide(s), wideLen(s ? std::char_traits<wchar_t>::length(s) : 0) {}
    FormatArg(wchar_t* s) : FormatArg(static_cast<const wchar_t*>(s)) {}
    FormatArg(const std::wstring& s) : kind(Kind::WideText), wide(s.c_str()), wideLen(s.size()) {}
    FormatArg(std::wstring_view s) : kind(Kind::WideText), wide(s.data()), wideLen(s.size()) {}
    FormatArg(const void* p) : kind(Kind::Pointer), ptr(p) {}
    FormatArg(std::nullptr_t) : kind(Kind::Pointer), ptr(nullptr) {}
};

// Core entry points: format with an argument array.
std::string FormatNarrowArgs(std::string_view format, const FormatArg* args, std::size_t count);
std::wstring FormatWideArgs(std::wstring_view format, const FormatArg* args, std::size_t count);

template <typename... Args>
std::string FormatNarrow(std::string_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatNarrowArgs(format, list, sizeof...(Args));
}

template <typename... Args>
std::wstring FormatWide(std::wstring_view format, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)..., FormatArg()};
    return FormatWideArgs(format, list, sizeof...(Args));
}

} // namespace platform
