/*
 * Fills one shared table of texts from XML and hands out references into it. Load reads a file and
 * passes its contents to LoadFromText, which adds the entries; the free functions work on the
 * shared instance, and a null file name or key never reaches it.
 */
#include "hudlib/HUDStringTable.h"

#include <memory>

#include <tinyxml.h>

#include "hudlib/HUDDocumentCache.h"
#include "hudlib/HUDFileReader.h"
#include "platform/Encoding.h"
#include "platform/XmlParseText.h"

namespace {
const std::wstring& EmptyText() {
    // Static, so that the reference Get returns for an unknown key outlives the call.
    static const std::wstring empty;
    return empty;
}
} // namespace

HUDStringTable& HUDStringTable::Instance() {
    static HUDStringTable table;
    return table;
}

std::wstring HUDStringTable::Unescape(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\\' && i + 1 < text.size()) {
            const wchar_t next = text[i + 1];
            if (next == L'n') {
                out += L'\n';
                ++i;
                continue;
            }
            // Both backslashes are consumed together, so two backslashes followed by "n" give one
            // backslash and an "n", not a line feed. A lone backslash at the end has no next
            // character and is copied.
            if (next == L'\\') {
                out += L'\\';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

int HUDStringTable::LoadFromText(const std::string& xml) {
    const std::shared_ptr<const TiXmlDocument> doc = HUDDocumentCache::Instance().Parse(platform::XmlParseText(xml));
    if (doc->Error()) return 0;
    const TiXmlElement* root = doc->FirstChildElement("StringTable");
    if (!root) return 0;
    for (const TiXmlElement* e = root->FirstChildElement("String"); e; e = e->NextSiblingElement("String")) {
        const char* id = e->Attribute("id");
        if (!id) continue;
        const char* data = e->Attribute("data");
        std::wstring text = data ? Unescape(platform::Utf8ToWide(data)) : std::wstring();
        // emplace leaves an existing key alone, so loading a second file adds new keys without
        // disturbing references already handed out.
        texts_.emplace(id, std::move(text));
    }
    return 1;
}

int HUDStringTable::Load(const std::string& file) {
    std::string xml;
    if (!HUDFileReader::ReadHUDFile(file, xml)) return 0;
    return LoadFromText(xml);
}

const std::wstring& HUDStringTable::Get(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? EmptyText() : it->second;
}

int LoadHUDStringTable(const char* file) {
    return file ? HUDStringTable::Instance().Load(file) : 0;
}

const std::wstring& GetHUDString(const char* key) {
    return key ? HUDStringTable::Instance().Get(key) : EmptyText();
}

const std::wstring& GetHUDStringA(const std::string& key) {
    return HUDStringTable::Instance().Get(key);
}
