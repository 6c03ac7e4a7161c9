/*
 * Parses an XML list of named integers into one process-wide map and answers lookups by name. Load
 * reads a file's text and hands it to LoadFromText, which adds to whatever the map already holds.
 * The two free functions work on the shared table and turn a null pointer into the failure answer.
 */
#include "hudlib/HUDResIDTable.h"

#include <tinyxml.h>

#include "hudlib/HUDFileReader.h"
#include "platform/XmlParseText.h"

HUDResIDTable& HUDResIDTable::Instance() {
    static HUDResIDTable table;
    return table;
}

int HUDResIDTable::LoadFromText(const std::string& xml) {
    TiXmlDocument doc;
    // Without line and column bookkeeping (tab size 0): nothing here reads them, and they cost a walk over
    // the text behind every node.
    doc.SetTabSize(0);
    doc.Parse(platform::XmlParseText(xml).c_str());
    if (doc.Error()) return 0;
    const TiXmlElement* root = doc.FirstChildElement("ResIDTable");
    if (!root) return 0;
    for (const TiXmlElement* e = root->FirstChildElement("Int"); e; e = e->NextSiblingElement("Int")) {
        const char* id = e->Attribute("id");
        int value = 0;
        // An entry without an id or a readable integer is skipped, and the others still load.
        if (!id || e->QueryIntAttribute("value", &value) != TIXML_SUCCESS) continue;
        // emplace keeps an existing entry: an id given as 5 and later as 9 stays 5, also across
        // loads.
        ids_.emplace(id, static_cast<std::int32_t>(value));
    }
    return 1;
}

int HUDResIDTable::Load(const std::string& file) {
    std::string xml;
    if (!HUDFileReader::ReadHUDFile(file, xml)) return 0;
    return LoadFromText(xml);
}

std::int32_t HUDResIDTable::Get(std::string_view name) const {
    auto it = ids_.find(std::string(name));
    return it == ids_.end() ? -1 : it->second;
}

int LoadHUDResIDTable(const char* file) {
    return file ? HUDResIDTable::Instance().Load(file) : 0;
}

std::int32_t GetHUDResID(const char* name) {
    return name ? HUDResIDTable::Instance().Get(name) : -1;
}
