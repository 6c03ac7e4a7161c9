#include "services/text/ReadRichMarkup.h"

#include <tinyxml.h>

namespace {

constexpr std::size_t kGuardBytes = 8; // as platform::XmlParseText: a cut sequence at the end reads zeros
constexpr std::string_view kBlankReference = "&#32;";

// The walk below steps through the markup as the parser does, so that it finds the texts where the parser
// finds them, also in malformed markup (a cut UTF-8 sequence takes the bytes after its lead along).
class MarkupWalk {
public:
    explicit MarkupWalk(std::string_view markup) : m_(markup) {}

    std::string Run() {
        out_.reserve(m_.size() + kGuardBytes + 4 * kBlankReference.size());
        std::size_t i = HasLooseReference() ? m_.size() : 0;
        while (i < m_.size()) i = At('<', i) ? PastMarkup(i) : PastText(i);
        out_.append(m_.data() + copied_, m_.size() - copied_);
        out_.append(kGuardBytes, '\0');
        return std::move(out_);
    }

private:
    unsigned char Byte(std::size_t i) const { return i < m_.size() ? static_cast<unsigned char>(m_[i]) : 0; }
    bool At(char c, std::size_t i) const { return i < m_.size() && m_[i] == c; }
    bool StartsAt(std::size_t i, std::string_view what) const {
        return i <= m_.size() && m_.substr(i, what.size()) == what;
    }
    bool StartsAtNoCase(std::size_t i, std::string_view what) const {
        if (i > m_.size() || m_.size() - i < what.size()) return false;
        for (std::size_t k = 0; k < what.size(); ++k) {
            char c = m_[i + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != what[k]) return false;
        }
        return true;
    }

    static bool White(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    // The byte order marks the parser skips as white space.
    bool OrderMark(std::size_t i) const {
        return Byte(i) == 0xEF && ((Byte(i + 1) == 0xBB && Byte(i + 2) == 0xBF) ||
                                   (Byte(i + 1) == 0xBF && (Byte(i + 2) == 0xBE || Byte(i + 2) == 0xBF)));
    }
    // The bytes the parser takes as one character: a UTF-8 lead byte takes its whole sequence.
    static std::size_t CharLength(unsigned char c) {
        if (c >= 0xC2 && c <= 0xDF) return 2;
        if (c >= 0xE0 && c <= 0xEF) return 3;
        if (c >= 0xF0 && c <= 0xF4) return 4;
        return 1;
    }
    static bool NameByte(unsigned char c) {
        return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ':';
    }
    static bool NameStart(unsigned char c) {
        return c >= 127 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    // The parser ends a character reference ("&#...") at the first ';' after it anywhere in the markup and
    // reads back from there: a reference not closed by its own digits and ';' would end in an inserted one.
    // Such markup is read as it stands.
    bool HasLooseReference() const {
        for (std::size_t at = m_.find("&#"); at != std::string_view::npos; at = m_.find("&#", at + 2)) {
            const std::size_t end = m_.find(';', at + 2);
            if (end == std::string_view::npos) return true;
            for (std::size_t k = at + 2; k < end; ++k) {
                const char c = m_[k];
                if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x'))
                    return true;
            }
        }
        return false;
    }

    std::size_t SkipWhite(std::size_t i) const {
        while (i < m_.size()) {
            if (OrderMark(i))
                i += 3;
            else if (White(Byte(i)))
                ++i;
            else
                break;
        }
        return i;
    }
    std::size_t PastByteWise(std::size_t i, std::string_view end) const {
        const std::size_t at = m_.find(end, i);
        return at == std::string_view::npos ? m_.size() : at + end.size();
    }

    // A text runs to the next '<' the parser stops at. Its edge runs of blanks are written as references.
    std::size_t PastText(std::size_t start) {
        std::size_t i = start;
        std::size_t first = std::string_view::npos; // where the first character that is not white starts
        std::size_t last = start;                   // where the white space after the last one starts
        bool leadingBlanksOnly = true;
        while (i < m_.size() && !At('<', i)) {
            if (first == std::string_view::npos && OrderMark(i)) {
                leadingBlanksOnly = false;
                i += 3;
                continue;
            }
            const unsigned char c = Byte(i);
            if (White(c)) {
                if (first == std::string_view::npos && c != ' ') leadingBlanksOnly = false;
                ++i;
                continue;
            }
            if (first == std::string_view::npos) first = i;
            i += CharLength(c);
            last = i;
        }
        const std::size_t end = i < m_.size() ? i : m_.size();
        if (first == std::string_view::npos) return end; // white space alone: dropped by the parser
        if (leadingBlanksOnly) Protect(start, first);
        bool trailingBlanksOnly = At('<', end);
        for (std::size_t k = last; k < end && trailingBlanksOnly; ++k) trailingBlanksOnly = m_[k] == ' ';
        if (trailingBlanksOnly) Protect(last, end);
        return end;
    }

    void Protect(std::size_t from, std::size_t to) {
        if (from >= to) return;
        out_.append(m_.data() + copied_, from - copied_);
        for (std::size_t k = from; k < to; ++k) out_.append(kBlankReference);
        copied_ = to;
    }

    // Past a tag, a comment, a CDATA section, a declaration or other "<" markup starting at `i`.
    std::size_t PastMarkup(std::size_t i) const {
        if (StartsAt(i, "<!--")) return PastByteWise(i + 4, "-->");
        if (StartsAt(i, "<![CDATA[")) return PastByteWise(i + 9, "]]>");
        if (StartsAtNoCase(i, "<?xml")) return PastDeclaration(i + 5);
        if (StartsAt(i, "</") || !NameStart(Byte(i + 1))) return PastByteWise(i + 1, ">");
        // An element's opening tag: a name, then attributes whose quoted values may hold '>' and '/'.
        i += 1;
        while (i < m_.size() && NameByte(Byte(i))) ++i;
        for (;;) {
            i = SkipWhite(i);
            if (i >= m_.size()) return i;
            if (At('>', i)) return i + 1;
            if (At('/', i)) return PastByteWise(i, ">");
            if (!NameStart(Byte(i))) return PastByteWise(i, ">"); // refused by the parser
            i = PastAttribute(i);
        }
    }

    // The parser reads "version", "encoding" and "standalone" as attributes and steps over anything else.
    std::size_t PastDeclaration(std::size_t i) const {
        while (i < m_.size()) {
            if (At('>', i)) return i + 1;
            i = SkipWhite(i);
            if (StartsAtNoCase(i, "version") || StartsAtNoCase(i, "encoding") || StartsAtNoCase(i, "standalone")) {
                i = PastAttribute(i);
                continue;
            }
            while (i < m_.size() && !At('>', i) && !White(Byte(i))) ++i;
        }
        return i;
    }

    // A name, '=' and a value: quoted (read a character at a time up to the same quote) or not (up to white
    // space, '/' or '>').
    std::size_t PastAttribute(std::size_t i) const {
        while (i < m_.size() && NameByte(Byte(i))) ++i;
        i = SkipWhite(i);
        if (!At('=', i)) return PastByteWise(i, ">"); // refused by the parser
        i = SkipWhite(i + 1);
        const char quote = i < m_.size() ? m_[i] : '\0';
        if (quote == '"' || quote == '\'') {
            ++i;
            while (i < m_.size() && m_[i] != quote) i += CharLength(Byte(i));
            return i + 1;
        }
        while (i < m_.size() && !White(Byte(i)) && !At('/', i) && !At('>', i)) ++i;
        return i;
    }

    std::string_view m_;
    std::string out_;
    std::size_t copied_ = 0;
};

} // namespace

std::string RichMarkupParseText(std::string_view markup) {
    return MarkupWalk(markup).Run();
}

void ReadRichMarkup(TiXmlDocument& document, std::string_view markup) {
    document.Clear();
    document.ClearError();
    document.SetTabSize(0); // lines and columns go unrecorded: nothing reads them
    document.Parse(RichMarkupParseText(markup).c_str(), nullptr, TIXML_ENCODING_UTF8);
}
