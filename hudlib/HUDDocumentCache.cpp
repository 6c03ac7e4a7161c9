#include "hudlib/HUDDocumentCache.h"

#include <tinyxml.h>

HUDDocumentCache& HUDDocumentCache::Instance() {
    static HUDDocumentCache cache;
    return cache;
}

std::shared_ptr<const TiXmlDocument> HUDDocumentCache::Parse(const std::string& xml) {
    const auto found = documents_.find(xml);
    if (found != documents_.end()) return found->second;
    auto document = std::make_shared<TiXmlDocument>();
    document->SetTabSize(0);
    document->Parse(xml.c_str());
    if (document->Error()) return document;
    if (textBytes_ + xml.size() > kMaxTextBytes) Clear();
    textBytes_ += xml.size();
    documents_.emplace(xml, document);
    return document;
}

void HUDDocumentCache::Clear() {
    documents_.clear();
    textBytes_ = 0;
}
