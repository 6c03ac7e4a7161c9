/*
 * Keeps the single mall cache and its grid of page tasks. RequestPage starts the task of one grid
 * cell, Update later collects finished tasks and announces each by a message looped back to the
 * client, and CancelAll stops them. The web root is read when a request starts, so it must be set
 * before the first one.
 */
#include "game/mall/MallGoodsCache.h"

#include <new>

#include "shell/ShellMessages.h"

namespace {
MallGoodsCache* g_mallGoodsCache = nullptr;
}

MallGoodsCache::MallGoodsCache() {
    for (unsigned c = 0; c < kCatalogues; ++c)
        for (unsigned s = 0; s < kSubCatalogues; ++s) {
            auto page = std::make_unique<MallPageQueryTask>();
            page->SetIndices(static_cast<std::int32_t>(c), static_cast<std::int32_t>(s));
            // Every cell gets a task here, which is why GetPage can dereference without a null
            // check. Catalogue 2, sub-catalogue 3 is cell 2 x 5 + 3 = 13.
            pages_[c * kSubCatalogues + s] = std::move(page);
        }
    enabled_ = 1;
}

MallGoodsCache::~MallGoodsCache() {
    // Cancels while the page tasks still exist; the members are destroyed only after this body.
    CancelAll();
}

void MallGoodsCache::SetWebRoot(const char* root) {
    if (root) webRoot_ = root;
}

void MallGoodsCache::RequestPage(unsigned catalogue, unsigned sub, std::int32_t page) {
    if (!enabled_ || catalogue >= kCatalogues || sub >= kSubCatalogues) return;
    MallPageQueryTask& task = GetPage(catalogue, sub);
    task.SetPage(page);
    task.Start(webRoot_.c_str());
}

void MallGoodsCache::Update() {
    for (auto& page : pages_) {
        bool success = false;
        // A false result means this page has nothing to announce in this pass.
        if (!page->Collect(success)) continue;
        MessageWriterHolder message = NewGameMessage(7, kMsgMallUpdate);
        if (!message) continue;
        message->PutBits(success ? 1u : 0u, 1);
        LoopBackToClient(message, 0);
    }
}

void MallGoodsCache::CancelAll() {
    for (auto& page : pages_) page->Cancel();
}

MallGoodsCache* MallGoodsCache_Instance() {
    // If the cache object cannot be allocated the result is null, so callers must check it; the
    // next call tries again.
    if (!g_mallGoodsCache) g_mallGoodsCache = new (std::nothrow) MallGoodsCache;
    return g_mallGoodsCache;
}

// Never creates the cache, so it suits code that must not bring it to life, such as cleanup.
MallGoodsCache* MallGoodsCache_Existing() {
    return g_mallGoodsCache;
}

void MallGoodsCache_Destroy() {
    delete g_mallGoodsCache;
    // Cleared so that a later MallGoodsCache_Instance builds a new cache instead of returning a
    // dead pointer.
    g_mallGoodsCache = nullptr;
}
