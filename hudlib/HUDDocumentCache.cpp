/*
 * Keeps parsed XML documents in a map keyed by their full text; the mutex guards the map and the
 * byte count, not the parsing.
 */
#include "hudlib/HUDDocumentCache.h"

#include <tinyxml.h>

HUDDocumentCache& HUDDocumentCache::Instance() {
    static HUDDocumentCache cache;
    return cache;
}

std::shared_ptr<const TiXmlDocument> HUDDocumentCache::Parse(const std::string& xml) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = documents_.find(xml);
        if (found != documents_.end()) return found->second;
    }
    // Parsed outside the lock: another thread's read of the same text meanwhile parses it too, and the
    // first one kept stays.
    auto document = std::make_shared<TiXmlDocument>();
    document->SetTabSize(0);
    document->Parse(xml.c_str());
    if (document->Error()) return document;
    std::lock_guard<std::mutex> lock(mutex_);
    // With 4,000,000 bytes kept, a text of 200,000 would pass the limit of 4,194,304, so the map
    // is emptied and the count restarts at 200,000. Documents already handed out live on through
    // their shared pointers.
    if (textBytes_ + xml.size() > kMaxTextBytes) ClearLocked();
    const auto [kept, added] = documents_.emplace(xml, document);
    if (added) textBytes_ += xml.size();
    return kept->second;
}

void HUDDocumentCache::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    ClearLocked();
}

// The caller holds mutex_, which one thread cannot lock twice.
void HUDDocumentCache::ClearLocked() {
    documents_.clear();
    textBytes_ = 0;
}

std::size_t HUDDocumentCache::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return documents_.size();
}
