/*
 * Parses one data file into a TinyXML document and collects pointers to its row elements, logging
 * a reason with a line number whenever a file or row is refused. Line numbers are worked out only
 * on a refusal, by parsing the kept text again with position tracking on and finding the same node
 * in that second tree.
 */
#include "datalayer/XdsFile.h"

#include <cstring>

#include "datalayer/DataLog.h"
#include "platform/XmlParseText.h"

namespace datalayer {

bool XdsFile::Parse(const std::string& fileName, const std::string& text, const std::string& kind) {
    fileName_ = fileName;
    // The row pointers lead into doc_ and lines_ belongs to the previous text, so both go before a
    // new parse.
    rows_.clear();
    lines_.reset();
    doc_.Clear();
    // A tab size of 0 turns off TinyXML's row and column tracking.
    doc_.SetTabSize(0);
    text_ = platform::XmlParseText(text);
    doc_.Parse(text_.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc_.Error()) {
        Refuse(LineOf(nullptr),
               std::string("malformed XML (") + (doc_.ErrorDesc() ? doc_.ErrorDesc() : "?") + "); file skipped");
        return false;
    }
    const TiXmlElement* root = doc_.RootElement();
    if (!root || std::strcmp(root->Value(), "xds") != 0) {
        Refuse(root ? LineOf(root) : 1, "root element is not <xds>; file skipped");
        return false;
    }
    const char* fileKind = root->Attribute("kind");
    if (!fileKind || kind != fileKind) {
        Refuse(LineOf(root), "kind \"" + std::string(fileKind ? fileKind : "") + "\" where \"" + kind +
                                 "\" was expected; file skipped");
        return false;
    }
    // Only direct children of the root named "row" are taken; other elements are passed over.
    for (const TiXmlElement* e = root->FirstChildElement("row"); e; e = e->NextSiblingElement("row"))
        rows_.push_back(e);
    return true;
}

void XdsFile::RefuseRow(const TiXmlElement& row, const std::string& reason) const {
    Refuse(LineOf(&row), reason + "; row skipped");
}

int XdsFile::LineOf(const TiXmlNode* node) const {
    if (!lines_) {
        lines_ = std::make_unique<TiXmlDocument>();
        lines_->Parse(text_.c_str(), nullptr, TIXML_ENCODING_UTF8);
    }
    if (!node) return lines_->ErrorRow() > 0 ? lines_->ErrorRow() : 1;
    // The same text gives the same tree: the node is found again by its place among its parent's children,
    // from the document down.
    std::vector<int> places;
    // Records the node's index among its siblings at each level, innermost first. The third child
    // of a root that follows an XML declaration gives 2, then 1.
    for (const TiXmlNode* n = node; n && n->Parent(); n = n->Parent()) {
        int place = 0;
        for (const TiXmlNode* before = n->PreviousSibling(); before; before = before->PreviousSibling()) ++place;
        places.push_back(place);
    }
    const TiXmlNode* found = lines_.get();
    // Walks the recorded indexes backwards, from the document down to the node.
    for (auto place = places.rbegin(); place != places.rend() && found; ++place) {
        found = found->FirstChild();
        for (int i = 0; i < *place && found; ++i) found = found->NextSibling();
    }
    return found && found->Row() > 0 ? found->Row() : 1;
}

void XdsFile::Refuse(int line, const std::string& reason) const {
    DataLog::Write(fileName_ + ":" + std::to_string(line) + ": " + reason);
}

} // namespace datalayer
