/*
 * Keeps clipboard contents in one process-wide object: a map from format id to raw bytes, beside a
 * map from lower-cased format name to id. Text is stored twice, as UTF-16LE and in the system code
 * page, and is read back from the UTF-16LE copy when there is one. One mutex guards both maps.
 */
#include "platform/Clipboard.h"

#include "platform/AsciiCase.h"
#include "platform/Encoding.h"

namespace platform {
namespace {

constexpr unsigned kFirstRegisteredFormat = 0xC000;

// The text in the system code page; characters it lacks become '?'.
std::string ToSystemCodePage(const std::wstring& text) {
    std::string whole = WideToMultiByteText(text, kCodePageSystem);
    // Empty output for non-empty text, as when iconv does not know the code page, leads to the
    // character-by-character pass below.
    if (!whole.empty() || text.empty()) return whole;
    std::string out;
    for (wchar_t c : text) {
        const std::string one = WideToMultiByteText(std::wstring_view(&c, 1), kCodePageSystem);
        out += one.empty() ? std::string("?") : one;
    }
    return out;
}

} // namespace

Clipboard& Clipboard::Instance() {
    static Clipboard clipboard;
    return clipboard;
}

unsigned Clipboard::RegisterFormat(const std::string& name) {
    if (name.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string key = LowerAscii(name); // format names compare without case
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    // Names are not removed, even by Empty, so the count gives the next free id: first 0xC000,
    // then 0xC001.
    const unsigned id = kFirstRegisteredFormat + static_cast<unsigned>(formats_.size());
    formats_.emplace(key, id);
    return id;
}

void Clipboard::Empty() {
    std::lock_guard<std::mutex> lock(mutex_);
    data_.clear();
}

void Clipboard::SetData(unsigned format, const std::string& bytes) {
    if (format == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    data_[format] = bytes;
}

bool Clipboard::GetData(unsigned format, std::string& bytes) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = data_.find(format);
    if (it == data_.end()) {
        bytes.clear();
        return false;
    }
    bytes = it->second;
    return true;
}

bool Clipboard::HasFormat(unsigned format) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return data_.count(format) != 0;
}

void Clipboard::SetText(const std::wstring& text) {
    // Both conversions run before the lock, which then covers just the two stores.
    std::string utf16 = WideToUtf16LeBytes(text);
    std::string narrow = ToSystemCodePage(text);
    std::lock_guard<std::mutex> lock(mutex_);
    data_[kClipboardUnicodeText] = std::move(utf16);
    data_[kClipboardText] = std::move(narrow);
}

std::wstring Clipboard::GetText() const {
    std::string bytes;
    // GetData locks the non-recursive mutex itself, so holding it here would deadlock.
    if (GetData(kClipboardUnicodeText, bytes)) return Utf16LeBytesToWide(bytes);
    if (GetData(kClipboardText, bytes)) return MultiByteToWideText(bytes, kCodePageSystem);
    return {};
}

} // namespace platform
