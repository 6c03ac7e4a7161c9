// Keeps every live web query so that shut-down can stop and join all workers before the module goes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/CriticalSection.h"

class WebQuery;

class WebQueryService {
public:
    WebQueryService() = default;
    ~WebQueryService(); // shuts down
    WebQueryService(const WebQueryService&) = delete;
    WebQueryService& operator=(const WebQueryService&) = delete;

    static WebQueryService& Instance();
    // Shuts down and frees the instance (module tear-down, after every query is gone).
    static void Release();

    // Cancels and joins every running worker and refuses new starts from then on.
    void Shutdown();
    bool IsShutDown() const;
    // Queries with a worker not yet collected.
    int BusyCount() const;
    // Queries whose worker is still fetching (answers not arrived, so a frame cannot collect them yet).
    int FetchingCount() const;
    // Queries started since the service was made (a count that only grows).
    std::uint32_t StartedCount() const;

private:
    friend class WebQuery;
    void Register(WebQuery* query);
    void Unregister(WebQuery* query);

    mutable platform::CriticalSection lock_;
    std::vector<WebQuery*> queries_;
    bool shutDown_ = false;
    std::uint32_t started_ = 0;
};
