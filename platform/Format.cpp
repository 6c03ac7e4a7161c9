/*
 * Turns a printf-style format and an array of kind-tagged arguments into narrow or wide text. One
 * template scans the format for both character types: plain characters are copied, and each '%' is
 * parsed into a spec that is then matched with the next arguments in order. Numbers are handed to
 * the C library through a spec rebuilt from checked parts, so the caller's format never reaches
 * snprintf itself. Text, characters and pointers are laid out here, with conversions between
 * narrow and wide going through the system code page. The argument position and the output are
 * held by a formatter object that serves a single run.
 */
#include "platform/Format.h"

#include "platform/Encoding.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>

namespace platform {
namespace {

// Widths and precisions from data are capped so a format can never ask for huge output.
constexpr long kMaxField = 10240;

// The size prefix as written, not a byte count. Its meaning depends on the conversion: Long leaves
// an integer at 32 bits but selects wide text for %s, and Short means 16 bits for %d but narrow
// text for %s.
enum class Size { None, Short, Char, Long, LongLong, Int64, Int32, LongDouble, Wide, Ptr };

// One parsed conversion. The star flags mean that width or precision is still to come from the
// arguments; Convert fills them in before anything is printed. Both numbers stay within
// 0..kMaxField.
struct Spec {
    bool left = false, plus = false, space = false, alt = false, zero = false;
    bool widthStar = false, precisionStar = false, hasPrecision = false;
    long width = 0, precision = 0;
    Size size = Size::None;
    char conv = 0;
};

// Int and UInt share the field `i`, so callers can read it for either kind once this holds.
bool IsInteger(const FormatArg& a) {
    return a.kind == FormatArg::Kind::Int || a.kind == FormatArg::Kind::UInt;
}

// The zero test is needed because strchr also finds the terminating NUL and would accept it as a
// conversion.
bool IsConversion(char c) {
    return c != 0 && std::strchr("diuxXocCsSfFeEgGaApn", c) != nullptr;
}

// The C runtime formats numbers in the "C" locale whatever the process locale is.
class CLocaleScope {
public:
    // uselocale changes the calling thread only, so other threads keep their locale while a number
    // is being formatted.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }

private:
    static locale_t CLocale() {
        // Created on first use and kept for the life of the process. If creation fails, the global
        // locale is used instead.
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c ? c : LC_GLOBAL_LOCALE;
    }
    locale_t previous_;
};

// Builds a conversion for the C library's snprintf from a checked spec; `length` is "ll" or "".
std::string CSpec(const Spec& s, const char* length, char conv) {
    std::string f = "%";
    if (s.left) f += '-';
    if (s.plus) f += '+';
    if (s.space) f += ' ';
    if (s.alt) f += '#';
    if (s.zero) f += '0';
    // A zero width is left out. Precision is written even when it is 0, since "%.0f" and "%f"
    // differ. With left, width 8, precision 3 and length "ll", 'd' gives "%-8.3lld".
    if (s.width > 0) f += std::to_string(s.width);
    if (s.hasPrecision) f += '.' + std::to_string(s.precision);
    f += length;
    f += conv;
    return f;
}

// T must be the type that the spec names, as snprintf cannot check it. Short results come from the
// stack buffer; otherwise the first call's return value gives the exact size for a second one. A
// width of 200 returns 200, so 201 bytes are allocated for the NUL and then trimmed to 200.
template <typename T>
std::string CFormat(const std::string& spec, T value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), spec.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

// Use an object for one Run only: the argument index is not rewound and the output is moved out at
// the end.
template <typename Ch>
class Formatter {
public:
    using String = std::basic_string<Ch>;
    static constexpr bool kWide = sizeof(Ch) > 1;

    Formatter(const FormatArg* args, std::size_t count) : args_(args), count_(count) {}

    String Run(std::basic_string_view<Ch> format) {
        const std::size_t n = format.size();
        std::size_t i = 0;
        while (i < n) {
            Ch c = format[i];
            if (c == Ch(0)) break; // a format is a C string
            if (c != Ch('%')) {
                out_.push_back(c);
                ++i;
                continue;
            }
            // Remembers where the '%' stood so a failed parse can copy the whole attempt. In
            // "%5%d" the second '%' ends the attempt, so "%5%" is copied and the "d" after it is
            // plain text.
            const std::size_t start = i++;
            if (i < n && format[i] == Ch('%')) {
                out_.push_back(Ch('%'));
                ++i;
                continue;
            }
            Spec spec;
            if (!Parse(format, i, spec)) {
                // Not a conversion: the text stands as written and takes no argument.
                out_.append(format.substr(start, i - start));
                continue;
            }
            Convert(spec);
        }
        return std::move(out_);
    }

private:
    // Anything outside ASCII becomes 0x7F, which matches no flag, prefix or conversion. A plain
    // cast could cut a wide character down to a byte that looks like one. Negative narrow chars
    // turn into huge unsigned values and take the same path.
    static char Ascii(Ch c) { return (static_cast<unsigned long>(c) < 0x80) ? static_cast<char>(c) : '\x7F'; }

    static void Digits(std::basic_string_view<Ch> f, std::size_t& i, long& value) {
        value = 0;
        while (i < f.size() && f[i] >= Ch('0') && f[i] <= Ch('9')) {
            // Accumulation stops once the value reaches the cap, so it cannot exceed 10239 * 10 +
            // 9 = 102399 and never overflows. The remaining digits are still skipped, so they
            // don't end up being read as the conversion.
            if (value < kMaxField) value = value * 10 + (static_cast<long>(f[i]) - '0');
            ++i;
        }
        if (value > kMaxField) value = kMaxField;
    }

    // Reads flags, width, precision, size and the conversion character after '%'. On failure `i`
    // stops after the character that ended the attempt (or at the end of the format).
    static bool Parse(std::basic_string_view<Ch> f, std::size_t& i, Spec& s) {
        const std::size_t n = f.size();
        for (; i < n; ++i) {
            char c = Ascii(f[i]);
            if (c == '-')
                s.left = true;
            else if (c == '+')
                s.plus = true;
            else if (c == ' ')
                s.space = true;
            else if (c == '#')
                s.alt = true;
            else if (c == '0')
                s.zero = true;
            else
                break;
        }
        if (i < n && f[i] == Ch('*')) {
            s.widthStar = true;
            ++i;
        } else {
            Digits(f, i, s.width);
        }
        if (i < n && f[i] == Ch('.')) {
            ++i;
            // Set before any digits are seen: a bare '.' means precision 0, so "%.s" prints no
            // characters.
            s.hasPrecision = true;
            if (i < n && f[i] == Ch('*')) {
                s.precisionStar = true;
                ++i;
            } else {
                Digits(f, i, s.precision);
            }
        }
        // Looks ahead without passing the end of the format; positions beyond it read as NUL,
        // which matches no prefix.
        auto at = [&](std::size_t k) { return i + k < n ? Ascii(f[i + k]) : '\0'; };
        switch (at(0)) {
            case 'h':
                if (at(1) == 'h') {
                    s.size = Size::Char;
                    i += 2;
                } else {
                    s.size = Size::Short;
                    ++i;
                }
                break;
            case 'l':
                if (at(1) == 'l') {
                    s.size = Size::LongLong;
                    i += 2;
                } else {
                    s.size = Size::Long;
                    ++i;
                }
                break;
            case 'L':
                s.size = Size::LongDouble;
                ++i;
                break;
            case 'w':
                s.size = Size::Wide;
                ++i;
                break;
            case 'q':
            case 'j':
            case 'z':
            case 't':
                s.size = Size::Int64;
                ++i;
                break;
            case 'I':
                if (at(1) == '6' && at(2) == '4') {
                    s.size = Size::Int64;
                    i += 3;
                } else if (at(1) == '3' && at(2) == '2') {
                    s.size = Size::Int32;
                    i += 3;
                } else {
                    // A bare 'I' is pointer-sized, which Integer treats as 64 bits.
                    s.size = Size::Ptr;
                    ++i;
                }
                break;
            default:
                break;
        }
        if (i >= n) return false;
        char conv = Ascii(f[i]);
        ++i;
        if (!IsConversion(conv)) return false;
        s.conv = conv;
        return true;
    }

    // Hands out arguments strictly in order and gives null once they run out, without moving
    // further.
    const FormatArg* Take() {
        if (next_ < count_) return &args_[next_++];
        return nullptr;
    }

    void Convert(Spec& s) {
        bool ok = true;
        if (s.widthStar) {
            const FormatArg* a = Take();
            if (a && IsInteger(*a)) {
                // A star width uses the low 32 bits of the argument. A negative one means
                // left-justified with its magnitude: -12 becomes left with width 12.
                long w = static_cast<std::int32_t>(a->i);
                if (w < 0) {
                    s.left = true;
                    w = -w;
                }
                s.width = w > kMaxField || w < 0 ? kMaxField : w;
            } else {
                ok = false;
            }
        }
        if (s.precisionStar) {
            const FormatArg* a = Take();
            if (a && IsInteger(*a)) {
                long p = static_cast<std::int32_t>(a->i);
                if (p < 0)
                    s.hasPrecision = false; // a negative precision counts as none
                else
                    s.precision = p > kMaxField ? kMaxField : p;
            } else {
                ok = false;
            }
        }
        // The value is taken even after a bad star argument, so later conversions stay in step.
        // With "%*d %d" and the arguments "x", 5, 7, the first conversion uses "x" and 5 and
        // prints nothing, and the second prints 7.
        const FormatArg* value = Take(); // %n takes its argument too, and writes nothing
        if (!ok || !value || s.conv == 'n') return;

        switch (s.conv) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                Integer(s, *value);
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                Floating(s, *value);
                break;
            case 's':
            case 'S':
                Text(s, *value);
                break;
            case 'c':
            case 'C':
                Character(s, *value);
                break;
            case 'p':
                Pointer(s, *value);
                break;
            default:
                break;
        }
    }

    // For snprintf output only: each byte is widened as it is, with no code-page conversion.
    void AppendAscii(const std::string& text) {
        for (char c : text) out_.push_back(static_cast<Ch>(static_cast<unsigned char>(c)));
    }

    void Pad(long count, Ch fill) {
        if (count > 0) out_.append(static_cast<std::size_t>(count), fill);
    }

    // Width counts units of the output type: bytes in narrow text, wchar_t in wide. The zero flag
    // pads with '0' on the left, and left-justifying overrides it. Text longer than the width
    // gives a negative pad, which Pad ignores.
    void AppendField(const String& text, const Spec& s) {
        const long pad = s.width - static_cast<long>(text.size());
        if (!s.left) Pad(pad, s.zero ? Ch('0') : Ch(' '));
        out_.append(text);
        if (s.left) Pad(pad, Ch(' '));
    }

    // The value is first cut to the size the format asks for, then widened again so that one "ll"
    // spec serves every size. The signedness of the cast decides the result: 200 under %hhd prints
    // -56, 70000 under %hu prints 4464, and -1 under %x prints ffffffff rather than sixteen
    // digits.
    void Integer(const Spec& s, const FormatArg& a) {
        if (!IsInteger(a)) return;
        const auto raw = static_cast<std::uint64_t>(a.i);
        const bool is64 = s.size == Size::LongLong || s.size == Size::Int64 || s.size == Size::Ptr;
        const std::string spec = CSpec(s, "ll", s.conv);
        if (s.conv == 'd' || s.conv == 'i') {
            long long v;
            if (is64)
                v = static_cast<long long>(raw);
            else if (s.size == Size::Short)
                v = static_cast<std::int16_t>(raw);
            else if (s.size == Size::Char)
                v = static_cast<std::int8_t>(raw);
            else
                v = static_cast<std::int32_t>(raw);
            AppendAscii(CFormat(spec, v));
        } else {
            unsigned long long v;
            if (is64)
                v = raw;
            else if (s.size == Size::Short)
                v = static_cast<std::uint16_t>(raw);
            else if (s.size == Size::Char)
                v = static_cast<std::uint8_t>(raw);
            else
                v = static_cast<std::uint32_t>(raw);
            AppendAscii(CFormat(spec, v));
        }
    }

    // Integers are not converted to floating point; they print nothing here. The size prefix is
    // dropped because the argument is stored as a double, and passing 'L' on would make snprintf
    // read a long double.
    void Floating(const Spec& s, const FormatArg& a) {
        if (a.kind != FormatArg::Kind::Double) return;
        CLocaleScope cLocale;
        AppendAscii(CFormat(CSpec(s, "", s.conv), a.d));
    }

    // Whether a %s/%S/%c/%C conversion takes wide text in this format.
    bool TakesWide(const Spec& s) const {
        const bool shortSize = s.size == Size::Short || s.size == Size::Char;
        const bool longSize =
            s.size == Size::Long || s.size == Size::Wide || s.size == Size::LongLong || s.size == Size::LongDouble;
        const bool upper = s.conv == 'S' || s.conv == 'C';
        // Upper case picks the opposite width to the format's own, and a prefix can override
        // either. In a narrow format %s is narrow, while %ls and %S are wide; in a wide format %s
        // is wide, while %hs and %S are narrow.
        if (kWide) return upper ? longSize : !shortSize;
        return upper ? !shortSize : longSize;
    }

    static String FromNarrow(std::string_view text) {
        if constexpr (kWide) {
            return MultiByteToWideText(text, kCodePageSystem);
        } else {
            return String(text);
        }
    }

    static String FromWide(std::wstring_view text) {
        if constexpr (kWide) {
            return String(text);
        } else {
            return WideToMultiByteText(text, kCodePageSystem);
        }
    }

    // A text argument of the wrong width class prints nothing rather than being reinterpreted. The
    // null test looks at the pointer, so an empty string with a valid pointer prints as empty, not
    // "(null)".
    void Text(const Spec& s, const FormatArg& a) {
        String text;
        if (TakesWide(s)) {
            if (a.kind != FormatArg::Kind::WideText) return;
            if (!a.wide) {
                text = FromWide(L"(null)");
            } else {
                std::wstring_view v(a.wide, a.wideLen);
                // The stored length bounds the search, so the text need not be NUL-terminated.
                // When no NUL is found, npos makes substr keep everything.
                text = FromWide(v.substr(0, v.find(L'\0')));
            }
        } else {
            if (a.kind != FormatArg::Kind::NarrowText) return;
            if (!a.narrow) {
                text = FromNarrow("(null)");
            } else {
                std::string_view v(a.narrow, a.narrowLen);
                text = FromNarrow(v.substr(0, v.find('\0')));
            }
        }
        // Precision is applied after conversion, so it too counts output units. It also shortens
        // "(null)": "%.3s" gives "(nu".
        if (s.hasPrecision && static_cast<long>(text.size()) > s.precision)
            text.resize(static_cast<std::size_t>(s.precision));
        AppendField(text, s);
    }

    void Character(const Spec& s, const FormatArg& a) {
        if (!IsInteger(a)) return;
        const auto raw = static_cast<std::uint64_t>(a.i);
        String text;
        if (TakesWide(s)) {
            const auto c = static_cast<std::uint32_t>(raw);
            // Rejects values that are not Unicode scalar values: surrogates and anything above
            // 0x10FFFF. Zero prints nothing, not even the padding of its width.
            if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
            const wchar_t w = static_cast<wchar_t>(c);
            text = FromWide(std::wstring_view(&w, 1));
        } else {
            const char b = static_cast<char>(raw & 0xFF);
            if (b == 0) return;
            text = FromNarrow(std::string_view(&b, 1));
        }
        // When conversion yields no text, the field is dropped altogether instead of leaving bare
        // padding.
        if (text.empty()) return;
        // Works on a copy without the zero flag, since AppendField would otherwise pad a character
        // with '0'.
        Spec plain = s;
        plain.zero = false;
        AppendField(text, plain);
    }

    // Prints upper-case hex digits, zero-filled to twice the pointer size and without "0x": with
    // 8-byte pointers 0x1234 gives 0000000000001234. Precision has no effect, and a wider field is
    // padded with spaces. A floating argument prints nothing.
    void Pointer(const Spec& s, const FormatArg& a) {
        std::uint64_t v;
        switch (a.kind) {
            case FormatArg::Kind::Pointer:
                v = reinterpret_cast<std::uintptr_t>(a.ptr);
                break;
            case FormatArg::Kind::NarrowText:
                v = reinterpret_cast<std::uintptr_t>(a.narrow);
                break;
            case FormatArg::Kind::WideText:
                v = reinterpret_cast<std::uintptr_t>(a.wide);
                break;
            case FormatArg::Kind::Int:
            case FormatArg::Kind::UInt:
                v = static_cast<std::uint64_t>(a.i);
                break;
            default:
                return;
        }
        char digits[32];
        std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(sizeof(void*) * 2),
                      static_cast<unsigned long long>(v));
        String text;
        for (const char* p = digits; *p; ++p) text.push_back(static_cast<Ch>(*p));
        Spec plain = s;
        plain.zero = false;
        AppendField(text, plain);
    }

    // Borrowed, not copied: the array and the texts its entries point to must stay alive until Run
    // returns.
    const FormatArg* args_;
    std::size_t count_;
    std::size_t next_ = 0;
    String out_;
};

} // namespace

// `count` must not exceed the real number of entries, as it is the only bound on reading `args`.
// The FormatNarrow template adds one default entry that it does not count, so its array is never
// of zero length.
std::string FormatNarrowArgs(std::string_view format, const FormatArg* args, std::size_t count) {
    return Formatter<char>(args, count).Run(format);
}

// Same rules as the narrow entry point, but plain %s and %c expect wide arguments here.
std::wstring FormatWideArgs(std::wstring_view format, const FormatArg* args, std::size_t count) {
    return Formatter<wchar_t>(args, count).Run(format);
}

} // namespace platform
