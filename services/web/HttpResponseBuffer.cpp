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
    const std::size_t step = count > 1024 ? count : 1024;
    if (data_ == nullptr) {
        data_ = static_cast<char*>(std::malloc(step));
        if (data_ == nullptr) {
            return false;
        }
        capacity_ = step;
    }
    if (capacity_ - used_ < count) {
        if (capacity_ > static_cast<std::size_t>(-1) - step) {
            return false;
        }
        char* grown = static_cast<char*>(std::realloc(data_, capacity_ + step));
        if (grown == nullptr) {
            return false;
        }
        data_ = grown;
        capacity_ += step;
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
