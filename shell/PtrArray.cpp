/*
 * Keeps pointers in one heap block that the array owns, while the items stay the caller's; removal
 * lowers the count and keeps the block.
 */
#include "shell/PtrArray.h"

#include <cstring>

namespace shell {

PtrArray::~PtrArray() {
    delete[] items_;
}

void PtrArray::Insert(std::uint32_t index, void* item) {
    if (count_ == capacity_) {
        const std::uint32_t capacity = capacity_ == 0 ? 1 : capacity_ * 2;
        void** items = new void*[capacity];
        // The first growth has no old block to copy from.
        if (count_) std::memcpy(items, items_, count_ * sizeof(void*));
        delete[] items_;
        items_ = items;
        capacity_ = capacity;
    }
    if (index > count_) index = count_;
    // Inserting at 1 among three items moves two pointers up.
    if (index < count_) std::memmove(items_ + index + 1, items_ + index, (count_ - index) * sizeof(void*));
    items_[index] = item;
    ++count_;
}

std::int32_t PtrArray::IndexOf(const void* item) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (items_[i] == item) return std::int32_t(i);
    return -1;
}

void PtrArray::RemoveKeepOrder(std::uint32_t index) {
    if (index >= count_) return;
    std::memmove(items_ + index, items_ + index + 1, (count_ - index - 1) * sizeof(void*));
    --count_;
}

void PtrArray::RemoveSwapLast(std::uint32_t index) {
    if (index >= count_) return;
    // Order is lost: removing index 0 from A, B, C leaves C, B.
    items_[index] = items_[count_ - 1];
    --count_;
}

} // namespace shell
