// The owning part of the two message holders: one engine message (writer or reader) and the one
// reference the holder owns on it. The engine hands new writers and readers over with one reference,
// which the holder adopts. Not copyable; moving hands the reference on.
#pragma once

template <class T>
class MessageHolder {
public:
    MessageHolder() = default;
    explicit MessageHolder(T* adopted) : message_(adopted) {}
    ~MessageHolder() { Release(); }
    MessageHolder(const MessageHolder&) = delete;
    MessageHolder& operator=(const MessageHolder&) = delete;
    MessageHolder(MessageHolder&& other) noexcept : message_(other.message_) { other.message_ = nullptr; }
    MessageHolder& operator=(MessageHolder&& other) noexcept {
        if (this != &other) {
            Reset();
            message_ = other.message_;
            other.message_ = nullptr;
        }
        return *this;
    }

    // Drops the reference and empties the holder; an empty holder does nothing.
    void Reset() {
        Release();
        message_ = nullptr;
    }
    // Drops the held reference (nothing when empty) and takes over the one of `adopted`.
    void Adopt(T* adopted) {
        Reset();
        message_ = adopted;
    }

    T* Get() const { return message_; }
    T* operator->() const { return message_; }
    bool IsEmpty() const { return message_ == nullptr; }
    explicit operator bool() const { return message_ != nullptr; }

private:
    void Release() {
        if (message_) message_->Release();
    }

    T* message_ = nullptr;
};
