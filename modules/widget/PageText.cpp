#include "modules/widget/PageText.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// Asks whether the page is still wanted; once it is not, says so for good.
class Asker {
public:
    explicit Asker(const std::function<bool()>& dropped) : dropped_(dropped) {}
    // True when the reading is to stop; asks only every PageText::kAskEvery characters read.
    bool Stop(std::size_t at) {
        if (stopped_) return true;
        if (!dropped_ || at < next_) return false;
        next_ = at + PageText::kAskEvery;
        stopped_ = dropped_();
        return stopped_;
    }
    bool Stopped() const { return stopped_; }
    // A new pass over the page: asks again at its start.
    void Restart() { next_ = 0; }

private:
    const std::function<bool()>& dropped_;
    std::size_t next_ = 0;
    bool stopped_ = false;
};

// The page's characters: UTF-8 decoded, a byte that starts no valid sequence read as U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes, Asker& asker) {
    std::u32string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (asker.Stop(i)) break;
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t need = 0;
        char32_t value = 0;
        char32_t least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) need = 1, value = lead & 0x1F, least = 0x80;
        else if (lead >= 0xE0 && lead <= 0xEF) need = 2, value = lead & 0x0F, least = 0x800;
        else if (lead >= 0xF0 && lead <= 0xF4) need = 3, value = lead & 0x07, least = 0x10000;
        bool good = need > 0;
        for (std::size_t k = 1; good && k <= need; ++k) {
            if (i + k >= bytes.size()) {
                good = false;
                break;
            }
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) good = false;
            else value = (value << 6) | (next & 0x3F);
        }
        if (good && (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) good = false;
        if (good) {
            out.push_back(value);
            i += need + 1;
        } else {
            out.push_back(kReplacement);
            ++i;
        }
    }
    return out;
}

char32_t Lower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Characters of the wide scripts (CJK and their punctuation, kana, hangul, full-width forms): a line end
// between two of them joins them without a space.
bool IsWide(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

struct NamedReference {
    const char* name;
    char32_t value;
    bool bare; // also read without its closing ';'
};

const NamedReference kNamed[] = {
    {"amp", '&', true},       {"lt", '<', true},        {"gt", '>', true},        {"quot", '"', true},
    {"apos", '\'', false},    {"nbsp", 0xA0, true},     {"copy", 0xA9, false},    {"reg", 0xAE, false},
    {"trade", 0x2122, false}, {"middot", 0xB7, false},  {"mdash", 0x2014, false}, {"ndash", 0x2013, false},
    {"hellip", 0x2026, false}, {"ldquo", 0x201C, false}, {"rdquo", 0x201D, false}, {"lsquo", 0x2018, false},
    {"rsquo", 0x2019, false}, {"laquo", 0xAB, false},   {"raquo", 0xBB, false},   {"yen", 0xA5, false},
    {"times", 0xD7, false},   {"divide", 0xF7, false},  {"deg", 0xB0, false},     {"bull", 0x2022, false},
};

// A tag's name in lower case, when it is at most kLongest ASCII letters and digits long; else empty (no
// element this reader knows has such a name).
class TagName {
public:
    static constexpr std::size_t kLongest = 15;
    void Add(char32_t c) {
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        const bool known = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!known || size_ >= kLongest) long_ = true;
        else text_[size_++] = static_cast<char>(c);
    }
    std::string_view View() const { return long_ ? std::string_view() : std::string_view(text_, size_); }

private:
    char text_[kLongest] = {};
    std::size_t size_ = 0;
    bool long_ = false;
};

// The elements whose content is no text of the page: read up to their end tag and dropped.
bool IsSkipped(std::string_view name) {
    static constexpr std::string_view kNames[] = {"script", "style", "title", "textarea", "template",
                                                  "iframe", "noembed", "noframes", "xmp", "svg", "object"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// The elements that stand on lines of their own.
bool IsBlock(std::string_view name) {
    static constexpr std::string_view kNames[] = {
        "p",      "div",    "h1",   "h2",      "h3",      "h4",     "h5",         "h6",     "li",    "ul",
        "ol",     "dl",     "dt",   "dd",      "table",   "tr",     "blockquote", "section", "article", "header",
        "footer", "nav",    "aside", "main",   "center",  "pre",    "hr",         "form",   "fieldset", "address",
        "figure", "figcaption", "caption", "html", "body", "head", "menu", "details", "summary", "tbody",
        "thead",  "tfoot"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

class Reader {
public:
    Reader(std::u32string text, Asker& asker) : s_(std::move(text)), asker_(asker) { asker_.Restart(); }

    std::vector<PageText::Block> Run() {
        std::size_t i = 0;
        while (i < s_.size() && blocks_.size() < PageText::kMaxBlocks) {
            if (asker_.Stop(i)) break;
            const char32_t c = s_[i];
            if (c == '<') i = Markup(i);
            else if (c == '&') i = Reference(i);
            else {
                Text(c);
                ++i;
            }
        }
        Flush(PageText::Block::kParagraph);
        return std::move(blocks_);
    }

private:
    // From a '<': a comment, a declaration, a tag, or a plain '<'. The index after it.
    std::size_t Markup(std::size_t i) {
        if (s_.compare(i, 4, U"<!--") == 0) {
            const std::size_t end = s_.find(U"-->", i + 4);
            return end == std::u32string::npos ? s_.size() : end + 3;
        }
        const char32_t next = i + 1 < s_.size() ? s_[i + 1] : 0;
        const bool closing = next == '/';
        if (next == '!' || next == '?' || (closing && !(i + 2 < s_.size() && IsAsciiLetter(s_[i + 2])))) {
            // A declaration, a processing instruction or a bogus end tag: up to the next '>'.
            if (closing && i + 2 >= s_.size()) {
                Text('<');
                return i + 1;
            }
            const std::size_t end = s_.find(U'>', i + 1);
            return end == std::u32string::npos ? s_.size() : end + 1;
        }
        if (!closing && !IsAsciiLetter(next)) {
            Text('<');
            return i + 1;
        }
        std::size_t k = i + (closing ? 2 : 1);
        TagName tag;
        while (k < s_.size() && !IsSpace(s_[k]) && s_[k] != '/' && s_[k] != '>') {
            tag.Add(s_[k]);
            ++k;
        }
        const std::string_view name = tag.View();
        // The attributes, their quoted values may hold '>'.
        char32_t quote = 0;
        while (k < s_.size() && (quote || s_[k] != '>')) {
            if (quote) {
                if (s_[k] == quote) quote = 0;
            } else if ((s_[k] == '"' || s_[k] == '\'') && k > 0 && (s_[k - 1] == '=' || IsSpace(s_[k - 1]))) {
                quote = s_[k];
            }
            ++k;
        }
        if (k >= s_.size()) return s_.size(); // a tag left open at the end: nothing more to show
        ++k;
        if (closing) EndTag(name);
        else k = StartTag(name, k);
        return k;
    }

    // The index after the start tag's content where the element's text is dropped.
    std::size_t StartTag(std::string_view name, std::size_t after) {
        if (IsSkipped(name)) {
            // Up to "</name" followed by a space, '/' or '>', in either case.
            for (std::size_t k = after; k + 2 + name.size() <= s_.size(); ++k) {
                if (s_[k] != '<' || s_[k + 1] != '/') continue;
                bool same = true;
                for (std::size_t n = 0; same && n < name.size(); ++n)
                    same = Lower(s_[k + 2 + n]) == static_cast<char32_t>(name[n]);
                const std::size_t end = k + 2 + name.size();
                if (same && (end == s_.size() || IsSpace(s_[end]) || s_[end] == '/' || s_[end] == '>')) {
                    const std::size_t close = s_.find(U'>', end);
                    return close == std::u32string::npos ? s_.size() : close + 1;
                }
            }
            return s_.size();
        }
        if (name == "br") {
            Break();
        } else if (name == "td" || name == "th") {
            Space(false);
        } else if (IsBlock(name)) {
            if (name == "pre") ++pre_;
            PageText::Block::Kind kind = PageText::Block::kParagraph;
            if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') kind = PageText::Block::kHeading;
            else if (name == "li") kind = PageText::Block::kListItem;
            Flush(kind);
        }
        return after;
    }

    void EndTag(std::string_view name) {
        if (name == "br") Break(); // "</br>" reads as a line break
        else if (IsBlock(name)) {
            if (name == "pre" && pre_ > 0) --pre_;
            Flush(PageText::Block::kParagraph);
        }
    }

    // From a '&': the character it names, or the '&' itself.
    std::size_t Reference(std::size_t i) {
        std::size_t k = i + 1;
        if (k < s_.size() && s_[k] == '#') {
            ++k;
            const bool hex = k < s_.size() && (s_[k] == 'x' || s_[k] == 'X');
            if (hex) ++k;
            std::uint32_t value = 0;
            std::size_t digits = 0;
            for (; k < s_.size(); ++k) {
                const char32_t d = s_[k];
                int v = -1;
                if (d >= '0' && d <= '9') v = static_cast<int>(d - '0');
                else if (hex && d >= 'a' && d <= 'f') v = static_cast<int>(d - 'a' + 10);
                else if (hex && d >= 'A' && d <= 'F') v = static_cast<int>(d - 'A' + 10);
                if (v < 0) break;
                if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                ++digits;
            }
            if (digits == 0) {
                Text('&');
                return i + 1;
            }
            if (k < s_.size() && s_[k] == ';') ++k;
            if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = kReplacement;
            Char(static_cast<char32_t>(value));
            return k;
        }
        for (const NamedReference& ref : kNamed) {
            const std::size_t length = std::char_traits<char>::length(ref.name);
            if (k + length > s_.size()) continue;
            bool same = true;
            for (std::size_t n = 0; same && n < length; ++n) same = s_[k + n] == static_cast<char32_t>(ref.name[n]);
            if (!same) continue;
            const bool semicolon = k + length < s_.size() && s_[k + length] == ';';
            if (!semicolon && !ref.bare) continue;
            Char(ref.value);
            return k + length + (semicolon ? 1 : 0);
        }
        Text('&');
        return i + 1;
    }

    // A character of the text as written: white space collapses outside "pre".
    void Text(char32_t c) {
        if (IsSpace(c)) {
            if (pre_ > 0) {
                if (c == '\n') Break();
                else if (c != '\r') Char(' ');
            } else {
                Space(c == '\n' || c == '\r');
            }
            return;
        }
        Char(c);
    }

    // A character that shows (a no-break space is a space that does not collapse).
    void Char(char32_t c) {
        if (c == 0xA0) c = ' ';
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return; // control characters draw nothing
        if (c == ' ' && pre_ == 0 && !pending_) {
            Put(' ');
            return;
        }
        if (pending_ && !text_.empty() && text_.back() != L'\n') {
            const bool joined = pendingLineEnd_ && IsWide(text_.back()) && IsWide(static_cast<wchar_t>(c));
            if (!joined) Put(' ');
        }
        pending_ = false;
        pendingLineEnd_ = false;
        Put(static_cast<wchar_t>(c));
    }

    void Space(bool lineEnd) {
        if (text_.empty() || text_.back() == L'\n' || text_.back() == L' ') return;
        pending_ = true;
        pendingLineEnd_ = pendingLineEnd_ || lineEnd;
    }

    void Break() {
        pending_ = false;
        pendingLineEnd_ = false;
        while (!text_.empty() && text_.back() == L' ') text_.pop_back();
        // Two line feeds at most in a row: an empty line, no more.
        if (text_.size() >= 2 && text_[text_.size() - 1] == L'\n' && text_[text_.size() - 2] == L'\n') return;
        Put(L'\n');
    }

    void Put(wchar_t c) {
        if (text_.size() < PageText::kMaxBlockChars) text_.push_back(c);
    }

    // The block so far, when it holds anything, and the kind of the next.
    void Flush(PageText::Block::Kind next) {
        std::size_t begin = 0, end = text_.size();
        while (begin < end && (text_[begin] == L' ' || text_[begin] == L'\n')) ++begin;
        while (end > begin && (text_[end - 1] == L' ' || text_[end - 1] == L'\n')) --end;
        if (end > begin && blocks_.size() < PageText::kMaxBlocks) {
            PageText::Block block;
            block.kind = kind_;
            block.text = text_.substr(begin, end - begin);
            blocks_.push_back(std::move(block));
        }
        text_.clear();
        pending_ = false;
        pendingLineEnd_ = false;
        kind_ = next;
    }

    std::u32string s_;
    Asker& asker_;
    std::vector<PageText::Block> blocks_;
    std::wstring text_;
    PageText::Block::Kind kind_ = PageText::Block::kParagraph;
    bool pending_ = false;        // white space met since the last character
    bool pendingLineEnd_ = false; // ... and a line end among it
    int pre_ = 0;                 // open "pre" elements
};

} // namespace

std::vector<PageText::Block> PageText::Read(std::string_view html) {
    return Read(html, nullptr).blocks;
}

PageText::Reading PageText::Read(std::string_view html, const std::function<bool()>& dropped) {
    if (html.size() > kMaxBytes) html = html.substr(0, kMaxBytes);
    Asker asker(dropped);
    Reading reading;
    std::u32string text = DecodeUtf8(html, asker);
    if (!asker.Stopped()) reading.blocks = Reader(std::move(text), asker).Run();
    reading.stopped = asker.Stopped();
    return reading;
}
