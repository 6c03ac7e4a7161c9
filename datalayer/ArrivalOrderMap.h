// A map from a key to a value that is walked in the order the keys first arrived. Values keep their
// addresses while their key stays (callers hold pointers to person records).
#pragma once

#include <list>
#include <unordered_map>
#include <utility>

template <class Key, class Value>
class ArrivalOrderMap {
public:
    using Entry = std::pair<const Key, Value>;
    using const_iterator = typename std::list<Entry>::const_iterator;

    ArrivalOrderMap() = default;
    ArrivalOrderMap(const ArrivalOrderMap&) = delete; // the index points into the list
    ArrivalOrderMap& operator=(const ArrivalOrderMap&) = delete;

    // The value of the key, added at the end when the key is new.
    Value& operator[](const Key& key) {
        auto it = index_.find(key);
        if (it != index_.end()) return it->second->second;
        entries_.emplace_back(key, Value());
        auto last = std::prev(entries_.end());
        index_.emplace(key, last);
        return last->second;
    }
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    const Value* Find(const Key& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second->second;
    }
    void Erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        entries_.erase(it->second);
        index_.erase(it);
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::list<Entry> entries_;
    std::unordered_map<Key, typename std::list<Entry>::iterator> index_;
};
