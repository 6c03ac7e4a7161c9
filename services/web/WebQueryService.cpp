/*
 * Tracks queries as plain pointers that it does not own, with the list, the shut-down flag and the
 * start count all behind one lock. Register and Unregister keep the list current, Shutdown cancels
 * what is in it, and the counts ask each query in turn.
 */
#include "services/web/WebQueryService.h"

#include <algorithm>

#include "services/web/WebQuery.h"

WebQueryService::~WebQueryService() {
    Shutdown();
}

namespace {
// Not a static object: queries held by other static objects may outlive any destruction order. Module
// shut-down calls Shutdown() explicitly and Release() last.
WebQueryService* g_webQueryService = nullptr;
} // namespace

WebQueryService& WebQueryService::Instance() {
    if (!g_webQueryService) g_webQueryService = new WebQueryService();
    return *g_webQueryService;
}

void WebQueryService::Release() {
    delete g_webQueryService;
    // Reset so that a later Instance() makes a new service, with an empty list and the shut-down
    // flag down again.
    g_webQueryService = nullptr;
}

void WebQueryService::Shutdown() {
    platform::ScopedCriticalSection lock(lock_);
    // Raised under the same lock as the walk below, so whoever still reads false from IsShutDown
    // did so before the first Cancel.
    shutDown_ = true;
    for (WebQuery* query : queries_) {
        query->Cancel();
    }
}

bool WebQueryService::IsShutDown() const {
    platform::ScopedCriticalSection lock(lock_);
    return shutDown_;
}

int WebQueryService::BusyCount() const {
    platform::ScopedCriticalSection lock(lock_);
    return static_cast<int>(
        std::count_if(queries_.begin(), queries_.end(), [](const WebQuery* q) { return q->IsBusy(); }));
}

int WebQueryService::FetchingCount() const {
    platform::ScopedCriticalSection lock(lock_);
    return static_cast<int>(
        std::count_if(queries_.begin(), queries_.end(), [](const WebQuery* q) { return q->IsFetching(); }));
}

std::uint32_t WebQueryService::StartedCount() const {
    platform::ScopedCriticalSection lock(lock_);
    return started_;
}

void WebQueryService::Register(WebQuery* query) {
    platform::ScopedCriticalSection lock(lock_);
    queries_.push_back(query);
}

void WebQueryService::Unregister(WebQuery* query) {
    platform::ScopedCriticalSection lock(lock_);
    // Drops each occurrence of the pointer; one that is not in the list changes nothing.
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}
