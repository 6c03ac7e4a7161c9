// One page of one mall catalogue and sub-catalogue: the goods and header of the last answer read, and the
// query that fetches the page. The address is built on the engine thread; the answer is parsed on the
// worker and swapped in on the engine thread under the page's lock. A request made while the previous one
// still runs waits for it, and the newer one wins: the older answer is dropped and the newer fetched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datalayer/MallGoodsRecord.h"
#include "game/mall/MallGoodsList.h"
#include "platform/CriticalSection.h"

class WebQuery;

class MallPageQueryTask {
public:
    // Whole-transfer limit of a page fetch, in seconds.
    static constexpr long kTimeoutSeconds = 300;

    MallPageQueryTask();
    ~MallPageQueryTask(); // cancels and joins a running fetch
    MallPageQueryTask(const MallPageQueryTask&) = delete;
    MallPageQueryTask& operator=(const MallPageQueryTask&) = delete;

    void SetIndices(std::int32_t gt, std::int32_t bt) {
        gt_ = gt;
        bt_ = bt;
    }
    std::int32_t GetCatalogue() const { return gt_; }
    std::int32_t GetSubCatalogue() const { return bt_; }
    void SetPage(std::int32_t page) { page_ = page; }
    std::int32_t GetPage() const { return page_; }

    // "<root>/goodsshopquery.php?gt=..&bt=..&p=..": starts the fetch, or queues it behind the running one.
    // Nothing for a null root.
    void Start(const char* root);
    // Engine thread, every frame: true when the newest request has finished; success tells whether a body
    // came back (its rows, when it was a goods answer, are then in the record).
    bool Collect(bool& success);
    // Stops a running fetch and forgets a queued one.
    void Cancel();

    const std::string& GetUrl() const { return url_; }
    bool GetSuccess() const { return success_ != 0; }
    bool IsBusy() const;

    // Under Lock(): the goods and header of the last answer read.
    platform::CriticalSection& Lock() { return lock_; }
    const std::vector<MallGoodsRecord>& GetGoods() const { return goods_; }
    std::vector<MallGoodsRecord>& GetGoods() { return goods_; }
    const MallPageQuery& GetHeader() const { return header_; }
    const MallGoodsRecord* FindGoods(std::int32_t goodsId) const { return FindGoodsById(goods_, goodsId); }
    MallGoodsRecord* FindGoods(std::int32_t goodsId) { return FindGoodsById(goods_, goodsId); }
    void ClearGoods();

private:
    std::int32_t gt_ = -1;
    std::int32_t bt_ = -1;
    std::int32_t page_ = 0;
    std::string url_;
    std::string queuedUrl_; // the newest request while an older one runs
    std::uint8_t success_ = 0;
    std::unique_ptr<WebQuery> query_;
    platform::CriticalSection lock_;
    std::vector<MallGoodsRecord> goods_;
    MallPageQuery header_;
};
