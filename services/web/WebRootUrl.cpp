/*
 * Joins the announced web root with a page path, and percent-encodes single values for the query
 * part.
 */
#include "services/web/WebRootUrl.h"

#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/GameData.h"

std::string WebRootUrl(const CSaleAgentSpec* spec, const std::string& pathAndQuery) {
    if (spec == nullptr || spec->GetWebRootUrl().empty()) {
        return std::string();
    }
    return spec->GetWebRootUrl() + pathAndQuery;
}

std::string WebRootUrl(const std::string& pathAndQuery) {
    return WebRootUrl(g_pSaleAgentSpec, pathAndQuery);
}

std::string EncodeQueryValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the loop never has to grow the string.
    out.reserve(text.size() * 3);
    // Unsigned, so that bytes from 0x80 up give a table index of 8 to 15 below, not a negative
    // one.
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first: a space, 0x20, becomes "%20", and 0xE9 becomes "%E9".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
