/*
 * Scans just the beginning of a page by hand, without parsing it as a document. It moves past the
 * prologue, takes the element's name, then walks the attributes of the start tag until it meets
 * the id. Each early return hands back what was found so far, so a caller has to look at both the
 * name and hasId.
 */
#include "game/npc/TalkPageFirstNode.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Plain ASCII ranges keep the test independent of the locale. Bytes of multi-byte characters are
// not name characters and end a name.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == ':' || c == '.';
}

} // namespace

TalkPageFirstNode ReadTalkPageFirstNode(const std::string& text) {
    TalkPageFirstNode node;
    std::size_t at = 0;
    for (;;) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
        // The position may equal the text's size here; compare accepts that and finds no match, so
        // the loop ends.
        if (text.compare(at, 2, "<?") == 0) {
            const std::size_t end = text.find("?>", at + 2);
            if (end == std::string::npos) return node;
            at = end + 2;
        } else if (text.compare(at, 4, "<!--") == 0) {
            const std::size_t end = text.find("-->", at + 4);
            if (end == std::string::npos) return node;
            at = end + 3;
        } else {
            break;
        }
    }
    if (at >= text.size() || text[at] != '<') return node;
    std::size_t end = ++at;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    node.name = text.substr(at, end - at);
    // This is the first '>' after the name, even if it stands inside a quoted value.
    const std::size_t close = text.find('>', end);
    if (close == std::string::npos) {
        node.name.clear();
        return node;
    }
    // Attributes: name="value" or name='value'.
    std::size_t pos = end;
    while (pos < close) {
        while (pos < close && !IsNameChar(text[pos])) ++pos;
        std::size_t nameEnd = pos;
        while (nameEnd < close && IsNameChar(text[nameEnd])) ++nameEnd;
        const std::string attribute = text.substr(pos, nameEnd - pos);
        std::size_t eq = nameEnd;
        while (eq < close && text[eq] == ' ') ++eq;
        // An attribute without '=' is skipped. Moving one past its end also guarantees progress
        // when no name was found.
        if (eq >= close || text[eq] != '=') {
            pos = nameEnd + 1;
            continue;
        }
        std::size_t quote = eq + 1;
        while (quote < close && text[quote] == ' ') ++quote;
        if (quote >= close || (text[quote] != '"' && text[quote] != '\'')) return node;
        const std::size_t valueEnd = text.find(text[quote], quote + 1);
        // A value that runs past the tag's end stops the scan; the name is kept and the id stays
        // unset.
        if (valueEnd == std::string::npos || valueEnd > close) return node;
        if (attribute == "id") {
            const std::string value = text.substr(quote + 1, valueEnd - quote - 1);
            char* stop = nullptr;
            const long id = std::strtol(value.c_str(), &stop, 10);
            // The whole value must be consumed: "12" is taken, "12a" and an empty value are not.
            // The range test protects the cast where long is wider than 32 bits.
            if (stop != value.c_str() && *stop == '\0' && id >= INT32_MIN && id <= INT32_MAX) {
                node.hasId = true;
                node.id = static_cast<std::int32_t>(id);
            }
            // The first id attribute decides, even when its value was refused.
            return node;
        }
        pos = valueEnd + 1;
    }
    return node;
}

