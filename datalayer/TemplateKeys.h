// What the template readers share: the keys their tables are indexed by, and the check that a list
// field holds no more entries than its record has room for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace datalayer {

inline std::uint64_t Key32(std::int32_t id) {
    return static_cast<std::uint32_t>(id);
}

inline std::uint64_t KeyPair(std::int32_t a, std::int32_t b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// The key of a record by its `id` field.
template <class T>
std::uint64_t KeyById(const T& r) {
    return Key32(r.id);
}

// A list field holds at most `capacity` entries; a longer one is refused with the reason.
template <class List>
bool CheckList(const char* name, const List& list, std::size_t capacity, std::string& reason) {
    if (list.size() <= capacity) return true;
    reason =
        std::string(name) + " has " + std::to_string(list.size()) + " entries, more than " + std::to_string(capacity);
    return false;
}

} // namespace datalayer
