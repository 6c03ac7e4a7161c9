/*
 * Hands out numeric handles for engine texts and keeps each text until its reference count runs
 * out. Make stores a text under a fresh handle with one reference, AddRef and Release move that
 * count, and the remaining methods read by handle. Every access to the entries happens under one
 * mutex, so calls from several threads are serialized.
 */
#include "host/EngineStringTable.h"

namespace host {

EngineStringTable& EngineStringTable::Instance() {
    static EngineStringTable* table = new EngineStringTable; // lives until process exit
    return *table;
}

engine::HSTRING EngineStringTable::Make(const char* text) {
    if (!text) return 0;
    // Called without the lock held: the other overload takes mutex_, which is not recursive.
    return Make(std::string(text));
}

engine::HSTRING EngineStringTable::Make(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    // If the counter comes round, handle 0 and handles still live are skipped, so a live text is
    // never overwritten.
    engine::HSTRING handle = next_++;
    while (handle == 0 || entries_.count(handle)) handle = next_++;
    Entry& e = entries_[handle];
    e.text = text;
    e.refs = 1;
    return handle;
}

void EngineStringTable::AddRef(engine::HSTRING handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    if (it != entries_.end()) ++it->second.refs;
}

void EngineStringTable::Release(engine::HSTRING handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    // Unknown handles, 0 included, are ignored.
    if (it != entries_.end() && --it->second.refs <= 0) entries_.erase(it);
}

const char* EngineStringTable::Text(engine::HSTRING handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    // The pointer outlives the lock because unordered_map entries stay in place when others are
    // added or erased.
    return it == entries_.end() ? "" : it->second.text.c_str();
}

bool EngineStringTable::Exists(engine::HSTRING handle) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.count(handle) != 0;
}

bool EngineStringTable::Lookup(engine::HSTRING handle, std::string* text) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(handle);
    if (it == entries_.end()) return false;
    if (text) *text = it->second.text;
    return true;
}

std::size_t EngineStringTable::LiveCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

} // namespace host
