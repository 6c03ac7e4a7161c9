/*
 * Runs a GET on a worker and hands the result over through a WebQueryParams block that both sides
 * share. Start fills the block before the worker runs; the worker publishes the result and done
 * under the block's lock, and Poll takes the result out under the same lock before joining. Cancel
 * stops and joins the worker, then marks the block collected. The worker touches neither busy_ nor
 * requestId_, so those need no lock against it.
 */
#include "services/web/WebQuery.h"

#include <utility>

#include "services/web/HttpGetRequest.h"
#include "services/web/WebQueryService.h"

namespace {

// The worker: everything it reads is in its own block.
std::uint32_t RunWebQuery(const std::shared_ptr<WebQueryParams>& params, const std::atomic<bool>& stop) {
    HttpGetRequest request;
    request.SetUrl(params->url);
    request.SetCancelFlag(&stop);
    request.AllowLocalFile(params->allowLocalFile);

    WebQueryResult result;
    result.requestId = params->requestId;
    result.transferred = request.Get(result.body, params->timeoutSeconds);
    result.responseCode = request.ResponseCode();
    result.error = request.LastError();
    if (result.transferred && params->parseAnswer && !stop.load()) {
        result.parsed = result.answer.Parse(result.body);
    }
    // Decided once, so the stored result and the exit code agree. A stopped worker leaves the
    // block's result as it was but still sets done.
    const bool handOver = !stop.load();
    platform::ScopedCriticalSection lock(params->lock);
    if (handOver) {
        params->result = std::move(result);
    }
    params->done = true;
    return handOver ? 0u : 1u;
}

} // namespace

WebQuery::WebQuery(WebQueryService& service) : service_(service) {
    service_.Register(this);
}

WebQuery::WebQuery() : WebQuery(WebQueryService::Instance()) {}

WebQuery::~WebQuery() {
    // Leave the service first, so its shut-down can no longer reach this query while it goes.
    service_.Unregister(this);
    Cancel();
}

bool WebQuery::Start(const std::string& url, const WebQueryOptions& options) {
    if (url.empty() || worker_.IsRunning()) {
        return false;
    }
    // Held until Start returns, so the shut-down check, the thread start and the count form one
    // step for others taking this lock.
    platform::ScopedCriticalSection serviceLock(service_.lock_);
    if (service_.shutDown_) {
        return false;
    }
    worker_.Join(); // a finished, uncollected worker
    auto params = std::make_shared<WebQueryParams>();
    params->url = url;
    params->timeoutSeconds = options.timeoutSeconds;
    params->parseAnswer = options.parseAnswer;
    params->allowLocalFile = options.allowLocalFile;
    // The member itself moves on only after the worker has started, so a failed Start uses up no
    // id.
    params->requestId = requestId_ + 1;
    if (!worker_.Start([params](const std::atomic<bool>& stop) { return RunWebQuery(params, stop); })) {
        return false;
    }
    params_ = std::move(params);
    ++requestId_;
    ++service_.started_; // under the service's lock
    busy_ = true;
    return true;
}

bool WebQuery::IsBusy() const {
    return busy_;
}

bool WebQuery::IsFetching() const {
    return worker_.IsRunning();
}

bool WebQuery::Poll(WebQueryResult& out) {
    if (!busy_ || !params_) {
        return false;
    }
    {
        platform::ScopedCriticalSection lock(params_->lock);
        if (!params_->done || params_->collected) {
            return false;
        }
        params_->collected = true;
        out = std::move(params_->result);
    }
    worker_.Join();
    busy_ = false;
    return true;
}

void WebQuery::Cancel() {
    worker_.RequestStop();
    worker_.Join();
    if (params_) {
        platform::ScopedCriticalSection lock(params_->lock);
        params_->collected = true;
    }
    busy_ = false;
}
