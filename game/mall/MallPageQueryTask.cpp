/*
 * Fetches one catalogue page through a WebQuery and publishes the parsed goods and header to
 * readers under the lock. Start builds the address and either starts the query or stores the
 * address in queuedUrl_ while an older fetch runs. Collect has to be called repeatedly: it polls
 * the query, then either launches the queued address or publishes the answer.
 */
#include "game/mall/MallPageQueryTask.h"

#include <utility>

#include "services/web/WebQuery.h"
#include "services/web/WebQueryParams.h"

MallPageQueryTask::MallPageQueryTask() : query_(std::make_unique<WebQuery>()) {}

MallPageQueryTask::~MallPageQueryTask() = default; // the query cancels and joins its worker

void MallPageQueryTask::Start(const char* root) {
    if (!root) return;
    url_ = std::string(root) + "/goodsshopquery.php?gt=" + std::to_string(gt_) + "&bt=" + std::to_string(bt_) +
           "&p=" + std::to_string(page_);
    if (query_->IsBusy()) {
        queuedUrl_ = url_;
        return;
    }
    queuedUrl_.clear();
    WebQueryOptions options;
    options.timeoutSeconds = kTimeoutSeconds;
    query_->Start(url_, options);
}

bool MallPageQueryTask::Collect(bool& success) {
    WebQueryResult result;
    if (!query_->Poll(result)) return false;
    if (!queuedUrl_.empty()) {
        // Superseded: this answer is for an older request.
        const std::string url = std::move(queuedUrl_);
        // A moved-from string has no specified content, so it is emptied before the next Collect
        // tests it.
        queuedUrl_.clear();
        WebQueryOptions options;
        options.timeoutSeconds = kTimeoutSeconds;
        query_->Start(url, options);
        return false;
    }
    success_ = result.transferred ? 1 : 0;
    if (result.transferred && result.parsed) {
        std::vector<MallGoodsRecord> goods;
        ParseGoodsList(result, goods);
        MallPageQuery header;
        ParseMallQueryHeader(result.answer, header);
        // Parsing is finished before the lock is taken, so readers wait only for the swap and the
        // move.
        platform::ScopedCriticalSection lock(lock_);
        goods_.swap(goods);
        header_ = std::move(header);
    }
    success = success_ != 0;
    return true;
}

void MallPageQueryTask::Cancel() {
    queuedUrl_.clear();
    query_->Cancel();
}

bool MallPageQueryTask::IsBusy() const {
    return query_->IsBusy();
}

void MallPageQueryTask::ClearGoods() {
    platform::ScopedCriticalSection lock(lock_);
    // Swapping with an empty temporary gives up the storage, which clear() would keep.
    std::vector<MallGoodsRecord>().swap(goods_);
}
