// An in-memory clipboard with named formats (such as "CF_RICHEDITBOX"), as the host's window offers it.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace platform {

constexpr unsigned kClipboardText = 1;         // CF_TEXT (system code page)
constexpr unsigned kClipboardUnicodeText = 13; // CF_UNICODETEXT

class Clipboard {
public:
    static Clipboard& Instance();

    // Same name -> same id (ids from 0xC000 up, as registered formats are).
    unsigned RegisterFormat(const std::string& name);
    void Empty();
    void SetData(unsigned format, const std::string& bytes);
    bool GetData(unsigned format, std::string& bytes) const;
    bool HasFormat(unsigned format) const;
    void SetText(const std::wstring& text); // stores both text formats
    std::wstring GetText() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, unsigned> formats_;
    std::map<unsigned, std::string> data_;
};

} // namespace platform
