// One web query of a feature: an HTTP GET on a worker thread whose answer the owner collects on the engine
// thread. Destroying the query (or Cancel) stops the worker and joins it; no thread is ever terminated.
// Every live query belongs to a WebQueryService, which cancels and joins them all at shut-down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/WorkerThread.h"
#include "services/web/WebQueryParams.h"

class WebQueryService;

struct WebQueryOptions {
    long timeoutSeconds = -1;    // whole-transfer limit; -1: only the settings' connect and stall limits
    bool parseAnswer = true;     // parse the body as a "query"/"row" answer on the worker
    bool allowLocalFile = false; // accept a file:// address (local test pages only)
};

class WebQuery {
public:
    explicit WebQuery(WebQueryService& service);
    WebQuery(); // on the process-wide service
    ~WebQuery();
    WebQuery(const WebQuery&) = delete;
    WebQuery& operator=(const WebQuery&) = delete;

    // Starts a worker on its own copy of the address. False when a worker is still running, the address
    // is empty or the service has shut down. An uncollected earlier result is dropped.
    bool Start(const std::string& url, const WebQueryOptions& options = WebQueryOptions());
    // True from Start until the result has been collected (or the query cancelled).
    bool IsBusy() const;
    // True while the worker is still fetching: its answer has not arrived yet.
    bool IsFetching() const;
    // Engine thread: when the worker has finished, moves its result out, joins the worker and answers
    // true (once per Start).
    bool Poll(WebQueryResult& out);
    // Stops a running worker and joins it; its result is dropped.
    void Cancel();
    // The id of the latest Start (0 before the first); each result carries the id it answers.
    std::uint32_t RequestId() const { return requestId_; }

private:
    WebQueryService& service_;
    std::shared_ptr<WebQueryParams> params_;
    platform::WorkerThread worker_;
    std::uint32_t requestId_ = 0;
    bool busy_ = false;
};
