// A growable array of pointers: capacity starts at 1 and doubles when an insertion finds it full.
#pragma once

#include <cstdint>

namespace shell {

class PtrArray {
public:
    PtrArray() = default;
    ~PtrArray();
    PtrArray(const PtrArray&) = delete;
    PtrArray& operator=(const PtrArray&) = delete;

    std::uint32_t Count() const { return count_; }
    void* At(std::uint32_t index) const { return index < count_ ? items_[index] : nullptr; }
    void Insert(std::uint32_t index, void* item); // index past the end appends
    void Append(void* item) { Insert(count_, item); }
    // Index of item or -1.
    std::int32_t IndexOf(const void* item) const;
    void RemoveKeepOrder(std::uint32_t index);
    void RemoveSwapLast(std::uint32_t index);

private:
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = 0;
    void** items_ = nullptr;
};

} // namespace shell
