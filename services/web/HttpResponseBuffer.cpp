/*
 * Collects bytes in one realloc-grown block, and gives it up whole through Release, which Clear
 * and the destructor also go through to free it.
 */
#include "services/web/HttpResponseBuffer.h"

#include <cstdlib>
#include <cstring>

HttpResponseBuffer::~HttpResponseBuffer() {
    Clear();
}

bool HttpResponseBuffer::Append(const void* bytes, std::size_t count) {
    if (count == 0) {
        return true;
    }
    // Compared by subtraction so that the sum cannot overflow: with a limit of 100 and 90 used, 11
    // more are refused because 90 exceeds 89.
    if (count > limit_ || used_ > limit_ - count) {
        overLimit_ = true;
        return false;
    }
    if (capacity_ - used_ < count) {
        const std::size_t needed = used_ + count; // cannot wrap: at most the limit
        std::size_t grown = 1024;
        if (data_ != nullptr) {
            grown = capacity_ > static_cast<std::size_t>(-1) / 2 ? static_cast<std::size_t>(-1) : capacity_ * 2;
        }
        if (grown > limit_) grown = limit_; // never more than the limit allows
        if (grown < needed) grown = needed;
        // The result is kept apart because a failed realloc leaves the old block valid and still
        // owned by data_.
        char* storage = static_cast<char*>(std::realloc(data_, grown));
        if (storage == nullptr) {
            return false;
        }
        data_ = storage;
        capacity_ = grown;
    }
    std::memcpy(data_ + used_, bytes, count);
    used_ += count;
    return true;
}

char* HttpResponseBuffer::Release() {
    char* data = data_;
    data_ = nullptr;
    used_ = 0;
    capacity_ = 0;
    return data;
}

void HttpResponseBuffer::Clear() {
    std::free(Release());
}
