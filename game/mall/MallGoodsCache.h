// The mall catalogue: one page record for each of the 6 catalogues and 5 sub-catalogues, fetched from the
// operator's goods pages on request. Every frame the cache collects the finished fetches, and for each
// that answers its newest request loops INLMSG_S2C_MALL_UPDATE (277) back to the client: one bit, 1 when
// the page came (its rows are then in the record), 0 when the fetch failed. The message names no record;
// the receiver reads the one of its current selection. Created with the scene singletons.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/mall/MallPageQueryTask.h"

class MallGoodsCache {
public:
    static constexpr unsigned kCatalogues = 6;
    static constexpr unsigned kSubCatalogues = 5;
    static constexpr std::uint32_t kMsgMallUpdate = 277; // INLMSG_S2C_MALL_UPDATE

    MallGoodsCache();
    ~MallGoodsCache();
    MallGoodsCache(const MallGoodsCache&) = delete;
    MallGoodsCache& operator=(const MallGoodsCache&) = delete;

    // A null root is ignored.
    void SetWebRoot(const char* root);
    const std::string& GetWebRoot() const { return webRoot_; }
    // Nothing for a catalogue from 6 or a sub-catalogue from 5.
    void RequestPage(unsigned catalogue, unsigned sub, std::int32_t page);
    // The caller keeps the indices in range.
    MallPageQueryTask& GetPage(unsigned catalogue, unsigned sub) { return *pages_[catalogue * kSubCatalogues + sub]; }
    bool IsEnabled() const { return enabled_ != 0; }

    // Engine thread, once a frame: collects the finished fetches and loops 277 back for each.
    void Update();
    // Stops and joins every running fetch.
    void CancelAll();

private:
    std::array<std::unique_ptr<MallPageQueryTask>, kCatalogues * kSubCatalogues> pages_;
    std::uint8_t enabled_ = 0;
    std::string webRoot_;
};

MallGoodsCache* MallGoodsCache_Instance();
MallGoodsCache* MallGoodsCache_Existing();
void MallGoodsCache_Destroy();
