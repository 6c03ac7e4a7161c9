// The growing body of one HTTP answer: C-heap bytes, not terminated. The first storage holds the larger of
// the first chunk and 1024 bytes; when an append does not fit, the storage grows to the larger of what is
// needed and twice what it was, so a large answer costs few copies. A limit, when set, refuses any append
// that would take the body beyond it.
#pragma once

#include <cstddef>

class HttpResponseBuffer {
public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    HttpResponseBuffer() = default;
    explicit HttpResponseBuffer(std::size_t limit) : limit_(limit) {}
    ~HttpResponseBuffer();
    HttpResponseBuffer(const HttpResponseBuffer&) = delete;
    HttpResponseBuffer& operator=(const HttpResponseBuffer&) = delete;

    // False when the bytes would pass the limit or memory is refused (nothing stored then).
    bool Append(const void* bytes, std::size_t count);
    // Hands the storage to the caller (free it with free()); the buffer is empty afterwards.
    char* Release();
    void Clear();

    const char* Data() const { return data_; }
    std::size_t Used() const { return used_; }
    std::size_t Capacity() const { return capacity_; }
    // An append was refused because of the limit.
    bool OverLimit() const { return overLimit_; }

private:
    char* data_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t limit_ = kNoLimit;
    bool overLimit_ = false;
};
