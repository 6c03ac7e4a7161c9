#include "platform/Encoding.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::atomic<unsigned> g_systemCodePage{kCodePageGbk};

// The iconv name of a code page.
std::string CodePageName(unsigned codePage) {
    if (codePage == kCodePageSystem) codePage = g_systemCodePage.load();
    switch (codePage) {
        case kCodePageUtf8:
            return "UTF-8";
        case kCodePageGbk:
            return "CP936"; // GBK with 0x80 as the euro sign
        case 1200:
            return "UTF-16LE";
        case 1201:
            return "UTF-16BE";
        case 20127:
            return "ASCII";
        case 28591:
            return "ISO-8859-1";
        default:
            return "CP" + std::to_string(codePage);
    }
}

const char* const kWideName = "WCHAR_T";

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// iconv descriptors are not thread-safe, so a descriptor is lent to one conversion at a time. Idle
// descriptors wait in a process-wide pool. No thread_local state: a library holding thread-local
// objects with destructors cannot be unloaded while the thread lives, and the shell module must unload.
class ConverterPool {
public:
    ~ConverterPool() {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& entry : idle_)
            for (iconv_t cd : entry.second) iconv_close(cd);
        idle_.clear();
        s_alive = false;
    }

    iconv_t Take(const std::string& from, const std::string& to) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = idle_.find(std::make_pair(from, to));
            if (it != idle_.end() && !it->second.empty()) {
                iconv_t cd = it->second.back();
                it->second.pop_back();
                return cd;
            }
        }
        return iconv_open(to.c_str(), from.c_str());
    }

    void Give(const std::string& from, const std::string& to, iconv_t cd) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto& list = idle_[std::make_pair(from, to)];
        if (list.size() < kMaxIdlePerPair)
            list.push_back(cd);
        else
            iconv_close(cd);
    }

    // False once the pool has been destroyed (conversions made by other destructors at exit).
    static bool Alive() { return s_alive; }

private:
    static constexpr std::size_t kMaxIdlePerPair = 8;
    static inline bool s_alive = true;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::vector<iconv_t>> idle_;
};

ConverterPool g_pool;

class Descriptor {
public:
    Descriptor(const std::string& from, const std::string& to) : from_(from), to_(to) {
        pooled_ = ConverterPool::Alive();
        cd_ = pooled_ ? g_pool.Take(from, to) : iconv_open(to.c_str(), from.c_str());
    }
    ~Descriptor() {
        if (cd_ == kNoDescriptor) return;
        if (pooled_ && ConverterPool::Alive())
            g_pool.Give(from_, to_, cd_);
        else
            iconv_close(cd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    iconv_t Get() const { return cd_; }

private:
    const std::string& from_;
    const std::string& to_;
    iconv_t cd_ = kNoDescriptor;
    bool pooled_ = false;
};

// Converts `inBytes` from one iconv encoding to another, as the system's converter does without its error
// flag: input that does not decode, or a character the target cannot hold, becomes `replacement` and the
// conversion goes on `step` bytes later; a sequence cut by the end of the input ends the result with what
// comes before it. False only for an unknown encoding.
bool Convert(const std::string& from, const std::string& to, const char* in, std::size_t inBytes, std::string& out,
             const std::string& replacement, std::size_t step) {
    out.clear();
    if (inBytes == 0) return true;
    Descriptor descriptor(from, to);
    iconv_t cd = descriptor.Get();
    if (cd == kNoDescriptor) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr); // reset the shift state

    out.resize(inBytes * 4 + 16);
    char* inPtr = const_cast<char*>(in);
    std::size_t inLeft = inBytes;
    std::size_t produced = 0;
    while (inLeft > 0) {
        char* outPtr = &out[produced];
        std::size_t outLeft = out.size() - produced;
        const std::size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        produced = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else if (errno == EILSEQ) {
            if (out.size() - produced < replacement.size()) out.resize(out.size() * 2 + replacement.size());
            out.replace(produced, replacement.size(), replacement);
            produced += replacement.size();
            const std::size_t skip = step < inLeft ? step : inLeft;
            inPtr += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        } else { // EINVAL: cut inside a character
            break;
        }
    }
    // Flush any pending shift state.
    for (;;) {
        char* outPtr = &out[produced];
        std::size_t outLeft = out.size() - produced;
        const std::size_t r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        produced = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1) || errno != E2BIG) break;
        out.resize(out.size() * 2);
    }
    out.resize(produced);
    return true;
}

std::wstring BytesToWide(const std::string& bytes) {
    std::wstring wide(bytes.size() / sizeof(wchar_t), L'\0');
    if (!wide.empty()) std::memcpy(&wide[0], bytes.data(), wide.size() * sizeof(wchar_t));
    return wide;
}

// U+FFFD in the bytes of a wide character.
std::string WideReplacementBytes() {
    const wchar_t c = 0xFFFD;
    return std::string(reinterpret_cast<const char*>(&c), sizeof c);
}

// What stands for a character the target code page cannot hold: U+FFFD in UTF-8, else "?".
std::string NarrowReplacement(const std::string& codePageName) {
    return codePageName == "UTF-8" ? std::string("\xEF\xBF\xBD") : std::string("?");
}

bool IsValidScalar(std::uint32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// Well-formed UTF-8 decoded directly (what the converter gives for it: the same code points); false, with
// nothing written, for a text with any ill-formed sequence, which the converter handles.
bool DecodeWellFormedUtf8(std::string_view text, std::wstring& out) {
    std::wstring wide;
    wide.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            wide.push_back(static_cast<wchar_t>(c));
            ++p;
            continue;
        }
        int follow = 0;
        std::uint32_t code = 0;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            follow = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2;
            code = c & 0x0F;
            if (c == 0xE0) low = 0xA0;  // no overlong form
            if (c == 0xED) high = 0x9F; // no surrogate
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3;
            code = c & 0x07;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= follow || p[1] < low || p[1] > high) return false;
        for (int i = 1; i <= follow; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        wide.push_back(static_cast<wchar_t>(code));
        p += follow + 1;
    }
    out = std::move(wide);
    return true;
}

} // namespace

unsigned SystemCodePage() {
    return g_systemCodePage.load();
}

void SetSystemCodePage(unsigned codePage) {
    g_systemCodePage.store(codePage == kCodePageSystem ? kCodePageGbk : codePage);
}

std::wstring MultiByteToWideText(std::string_view text, unsigned codePage) {
    if (codePage == kCodePageUtf8 || (codePage == kCodePageSystem && g_systemCodePage.load() == kCodePageUtf8)) {
        std::wstring wide;
        if (DecodeWellFormedUtf8(text, wide)) return wide;
    }
    std::string bytes;
    if (!Convert(CodePageName(codePage), kWideName, text.data(), text.size(), bytes, WideReplacementBytes(), 1))
        return {};
    return BytesToWide(bytes);
}

std::string WideToMultiByteText(std::wstring_view text, unsigned codePage) {
    // To UTF-8 directly: each character's sequence, U+FFFD for a surrogate or a value beyond U+10FFFF
    // (what the converter gives for the checked text below).
    if (codePage == kCodePageUtf8 || (codePage == kCodePageSystem && g_systemCodePage.load() == kCodePageUtf8)) {
        std::string out;
        out.reserve(text.size() * 3);
        for (wchar_t wc : text) {
            std::uint32_t c = static_cast<std::uint32_t>(wc);
            if (!IsValidScalar(c)) c = 0xFFFD;
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (c >> 18)));
                out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
        }
        return out;
    }
    // Surrogates and values beyond U+10FFFF are no characters: they convert as U+FFFD does.
    std::wstring checked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsValidScalar(static_cast<std::uint32_t>(text[i]))) continue;
        if (checked.empty()) checked.assign(text);
        checked[i] = static_cast<wchar_t>(0xFFFD);
    }
    if (!checked.empty()) text = checked;
    const std::string target = CodePageName(codePage);
    std::string out;
    if (!Convert(kWideName, target, reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t), out,
                 NarrowReplacement(target), sizeof(wchar_t)))
        return {};
    return out;
}

std::wstring GbkToWide(std::string_view gbk) {
    return MultiByteToWideText(gbk, kCodePageSystem);
}
std::string WideToGbk(std::wstring_view wide) {
    return WideToMultiByteText(wide, kCodePageSystem);
}
std::wstring Utf8ToWide(std::string_view utf8) {
    return MultiByteToWideText(utf8, kCodePageUtf8);
}
std::string WideToUtf8(std::wstring_view wide) {
    return WideToMultiByteText(wide, kCodePageUtf8);
}

std::string GbkToUtf8(std::string_view gbk) {
    return WideToUtf8(GbkToWide(gbk));
}

std::string Utf8ToGbk(std::string_view utf8) {
    return WideToGbk(Utf8ToWide(utf8));
}

std::u16string WideToUtf16(std::wstring_view wide) {
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t wc : wide) {
        auto c = static_cast<std::uint32_t>(wc);
        if (!IsValidScalar(c)) c = 0xFFFD;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view utf16) {
    std::wstring out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= utf16.size()) break; // cut inside a surrogate pair
            if (utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) {
                c = 0xFFFD;
            } else {
                c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
                ++i;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

std::size_t Utf16Length(std::wstring_view wide) {
    std::size_t units = 0;
    for (wchar_t wc : wide) units += (static_cast<std::uint32_t>(wc) >= 0x10000 && IsValidScalar(wc)) ? 2 : 1;
    return units;
}

std::string WideToUtf16LeBytes(std::wstring_view wide) {
    std::u16string units = WideToUtf16(wide);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::wstring Utf16LeBytesToWide(std::string_view bytes) {
    std::u16string units(bytes.size() / 2, u'\0'); // a last odd byte is a cut unit
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return Utf16ToWide(units);
}

bool IsGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

} // namespace platform
