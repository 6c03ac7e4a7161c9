// The HUD's XML documents already parsed (layouts, menus, the string table), by their text. A HUD made
// again in the same process (as every test case makes one, or a screen's dialogs made anew) reads the same
// files, and parsing is most of what reading one costs: a text read before hands back its document. Only
// documents that parsed whole are kept (parsed without line bookkeeping, tab size 0); all are dropped once
// the texts kept would pass kMaxTextBytes (the sample client's HUD files come to about half of it). The
// documents are shared and read only; the cache may be asked from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class TiXmlDocument;

class HUDDocumentCache {
public:
    static constexpr std::size_t kMaxTextBytes = 4u << 20;

    static HUDDocumentCache& Instance();

    // The document of `xml` (the text as the parser takes it); check Error() on it: a document that failed
    // is parsed again at every call and not kept.
    std::shared_ptr<const TiXmlDocument> Parse(const std::string& xml);
    void Clear();
    std::size_t Count() const;

private:
    void ClearLocked();

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const TiXmlDocument>> documents_;
    std::size_t textBytes_ = 0;
};
