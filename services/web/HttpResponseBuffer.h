// The growing body of one HTTP answer: C-heap bytes, not terminated. Each append grows the storage by the
// larger of the appended count and 1024 bytes when it does not fit.
#pragma once

#include <cstddef>

class HttpResponseBuffer {
public:
    HttpResponseBuffer() = default;
    ~HttpResponseBuffer();
    HttpResponseBuffer(const HttpResponseBuffer&) = delete;
    HttpResponseBuffer& operator=(const HttpResponseBuffer&) = delete;

    // False when memory is refused (nothing stored then).
    bool Append(const void* bytes, std::size_t count);
    // Hands the storage to the caller (free it with free()); the buffer is empty afterwards.
    char* Release();
    void Clear();

    const char* Data() const { return data_; }
    std::size_t Used() const { return used_; }
    std::size_t Capacity() const { return capacity_; }

private:
    char* data_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};
