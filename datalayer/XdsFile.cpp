#include "datalayer/XdsFile.h"

#include <cstring>

#include "datalayer/DataLog.h"
#include "platform/XmlParseText.h"

namespace datalayer {

bool XdsFile::Parse(const std::string& fileName, const std::string& text, const std::string& kind) {
    fileName_ = fileName;
    rows_.clear();
    doc_.Clear();
    doc_.Parse(platform::XmlParseText(text).c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc_.Error()) {
        Refuse(doc_.ErrorRow() > 0 ? doc_.ErrorRow() : 1,
               std::string("malformed XML (") + (doc_.ErrorDesc() ? doc_.ErrorDesc() : "?") + "); file skipped");
        return false;
    }
    const TiXmlElement* root = doc_.RootElement();
    if (!root || std::strcmp(root->Value(), "xds") != 0) {
        Refuse(root ? root->Row() : 1, "root element is not <xds>; file skipped");
        return false;
    }
    const char* fileKind = root->Attribute("kind");
    if (!fileKind || kind != fileKind) {
        Refuse(root->Row(), "kind \"" + std::string(fileKind ? fileKind : "") + "\" where \"" + kind +
                                "\" was expected; file skipped");
        return false;
    }
    for (const TiXmlElement* e = root->FirstChildElement("row"); e; e = e->NextSiblingElement("row"))
        rows_.push_back(e);
    return true;
}

void XdsFile::RefuseRow(const TiXmlElement& row, const std::string& reason) const {
    Refuse(row.Row(), reason + "; row skipped");
}

void XdsFile::Refuse(int line, const std::string& reason) const {
    DataLog::Write(fileName_ + ":" + std::to_string(line) + ": " + reason);
}

} // namespace datalayer
