#include "services/text/XmlAsReadBack.h"

#include <cstring>
#include <string>
#include <vector>

#include <tinyxml.h>

namespace {

// Whole UTF-8 without control characters and without a character reference the printer passes through
// unescaped. The printer escapes the five markup characters, which read back as they were; a cut sequence
// would take the byte after it (a closing quote or "<") along when read.
bool PrintsAsItIs(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        const unsigned char c = *p;
        int follow = 0;
        if (c < 0x20) return false;
        if (c < 0x80) {
            if (c == '&' && p[1] == '#' && p[2] == 'x') return false;
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF)
            follow = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            follow = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            follow = 3;
        else
            return false;
        for (int i = 1; i <= follow; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += follow + 1;
    }
    return true;
}

// What the reader keeps of a printed text: a run of blanks inside it one blank; the blanks it begins and ends
// with as they are (the rich-text reader keeps them). (The printer writes every other white space character
// as a reference, which reads back as that character.)
std::string Condensed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    std::string out(text, 0, first);
    bool blank = false;
    for (std::size_t i = first; i <= last; ++i) {
        if (text[i] == ' ') {
            blank = true;
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += text[i];
    }
    out.append(text.size() - 1 - last, ' ');
    return out;
}

// The reader skips byte order marks before a text's first character.
bool StartsWithOrderMark(const std::string& text) {
    return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
           ((static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) ||
            (static_cast<unsigned char>(text[1]) == 0xBF &&
             (static_cast<unsigned char>(text[2]) == 0xBE || static_cast<unsigned char>(text[2]) == 0xBF)));
}

bool PlainWord(const char* text) {
    for (const char* p = text; *p; ++p)
        if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '.' ||
              *p == '-' || *p == '_'))
            return false;
    return true;
}

// A name the reader takes whole: a letter or '_', then letters, digits, '_', '-', '.' or ':'. A name built in
// memory with anything else would print as markup of another shape.
bool PlainName(const char* name) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(*name)) return false;
    for (const char* p = name + 1; *p; ++p)
        if (!letter(*p) && !(*p >= '0' && *p <= '9') && *p != '-' && *p != '.' && *p != ':') return false;
    return true;
}

struct TextChange {
    TiXmlText* text;
    std::string value;
};

// Checks an element and everything below it, noting the texts that read back condensed.
bool Check(const TiXmlElement* element, std::vector<TextChange>& changes) {
    if (!PlainName(element->Value())) return false;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
        if (!PlainName(a->Name()) || !PrintsAsItIs(a->Value())) return false;
    bool afterText = false;
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (const TiXmlElement* e = child->ToElement()) {
            if (!Check(e, changes)) return false;
            afterText = false;
            continue;
        }
        const TiXmlText* text = child->ToText();
        if (!text || text->CDATA() || afterText || !PrintsAsItIs(text->Value())) return false;
        afterText = true;
        const std::string& value = text->ValueStr();
        if (!std::strchr(text->Value(), ' ')) {
            if (value.empty() || StartsWithOrderMark(value)) return false;
            continue;
        }
        const std::size_t first = value.find_first_not_of(' ');
        if (first == std::string::npos || StartsWithOrderMark(value.substr(first))) return false;
        // Beside elements, a printer that indents puts the text on a line of its own, whose line break and
        // indent the reader trims together with the text's own edge blanks; one that does not, keeps them.
        const bool edgeBlank = first > 0 || value.back() == ' ';
        if (edgeBlank && (element->FirstChild() != child || element->LastChild() != child)) return false;
        std::string condensed = Condensed(value);
        if (condensed != value) changes.push_back({const_cast<TiXmlText*>(text), std::move(condensed)});
    }
    return true;
}

// Checks the document, noting the texts that read back condensed.
bool CheckDocument(const TiXmlDocument& document, std::vector<TextChange>& changes) {
    if (document.Error()) return false;
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling()) {
        if (const TiXmlElement* e = node->ToElement()) {
            if (!Check(e, changes)) return false;
            continue;
        }
        const TiXmlDeclaration* declaration = node->ToDeclaration();
        if (!declaration || !PlainWord(declaration->Version()) || !PlainWord(declaration->Encoding()) ||
            !PlainWord(declaration->Standalone()))
            return false;
    }
    return true;
}

} // namespace

bool XmlAsReadBack(TiXmlDocument& document) {
    std::vector<TextChange> changes;
    if (!CheckDocument(document, changes)) return false;
    for (TextChange& change : changes) change.text->SetValue(change.value);
    return true;
}

bool XmlReadsBack(const TiXmlDocument& document) {
    std::vector<TextChange> changes;
    return CheckDocument(document, changes);
}
