/*
 * Turns the two XML answers into lists of servers and levels. Both parsers clear the caller's list
 * only once the document has parsed and its root element is found, so a bad answer leaves the
 * earlier list in place. Entries are built locally and moved into the list when their required
 * attributes are present, so no half-read entry gets in.
 */
#include "game/login/ServerListAnswer.h"

#include <cstdlib>

#include <tinyxml.h>

#include "services/text/TextConversion.h"
#include "platform/XmlParseText.h"

namespace {

// The integer attribute as the XML reader reads it (leading digits; 0 when none).
bool IntAttribute(const TiXmlElement* e, const char* name, std::int32_t& out) {
    const char* text = e->Attribute(name);
    // An absent attribute leaves the output untouched, which lets the entry's default survive. One
    // that is present but not numeric still counts as read and gives 0.
    if (!text) return false;
    out = static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
    return true;
}

std::wstring WideAttribute(const TiXmlElement* e, const char* name) {
    std::wstring out;
    if (const char* text = e->Attribute(name)) MultiByteToWide(text, out, true);
    return out;
}

bool ParseDocument(TiXmlDocument& document, const std::string& text) {
    // The temporary XmlParseText lives until the end of this statement, long enough for Parse,
    // which copies what it keeps into the document's nodes.
    document.Parse(platform::XmlParseText(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

} // namespace

namespace ServerListAnswer {

bool ParseServers(const std::string& text, std::vector<ServerListEntry>& servers) {
    TiXmlDocument document;
    if (!ParseDocument(document, text)) return false;
    const TiXmlElement* list = document.FirstChildElement("ServerList");
    if (!list) return false;
    servers.clear();
    for (const TiXmlElement* info = list->FirstChildElement("ServerInfo"); info;
         info = info->NextSiblingElement("ServerInfo")) {
        ServerListEntry entry;
        const char* name = info->Attribute("name");
        const char* ip = info->Attribute("ip");
        const char* port = info->Attribute("port");
        // A missing required attribute stops the whole loop: if the third of five servers has no
        // port, only the first two are kept.
        if (!IntAttribute(info, "id", entry.id) || !name || !ip || !port) break;
        MultiByteToWide(name, entry.name, true);
        entry.address = ip;
        entry.port = port;
        entry.openTime = WideAttribute(info, "opentime");
        // The results are ignored because these attributes are optional; a missing one stays 0.
        IntAttribute(info, "agent", entry.agent);
        IntAttribute(info, "workload", entry.workload);
        IntAttribute(info, "isnew", entry.newMark);
        IntAttribute(info, "Lv", entry.level);
        entry.description = WideAttribute(info, "desc");
        entry.notOpenTip = WideAttribute(info, "noopentip");
        servers.push_back(std::move(entry));
    }
    return true;
}

bool ParseLevels(const std::string& text, std::vector<ServerLevelEntry>& levels) {
    TiXmlDocument document;
    if (!ParseDocument(document, text)) return false;
    // The root's name is not checked here, unlike in ParseServers; any first element will do.
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return false;
    levels.clear();
    for (const TiXmlElement* item = root->FirstChildElement("I"); item; item = item->NextSiblingElement("I")) {
        ServerLevelEntry entry;
        const char* description = item->Attribute("dsc");
        // Skips just this element, where ParseServers would stop. An empty description is still
        // accepted, since only its absence counts.
        if (!IntAttribute(item, "lv", entry.level) || !description) continue;
        // Kept as the bytes TinyXML returns, without the conversion to wide text that the server
        // names get.
        entry.description = description;
        levels.push_back(std::move(entry));
    }
    return true;
}

} // namespace ServerListAnswer
