// The answer a partner library gives, and the thread it gives it from.
#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "engine/PartnerLogin.h"

class PartnerAnswer {
public:
    // Answers are handed over at least kMinBytes long (zero-padded): a login-window answer is read up to
    // its account and the 100-byte credential after it, a ticket answer is a whole 122-byte record.
    static constexpr std::size_t kMinBytes = 128;

    PartnerAnswer(std::string bytes, int code) : bytes_(Padded(std::move(bytes))), code_(code) {}
    ~PartnerAnswer() { Join(); }

    void Set(const char* bytes, int length, int code) {
        std::lock_guard<std::mutex> lock(mutex_);
        bytes_ = Padded(bytes && length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string());
        code_ = code;
    }
    void SetOwnThread(bool own) {
        std::lock_guard<std::mutex> lock(mutex_);
        ownThread_ = own;
    }
    int Calls() {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

    // Calls back with the answer (the bytes NUL-terminated), now or from a thread of its own.
    void Answer(engine::PartnerLoginCallback callback) {
        if (!callback) return;
        std::string bytes;
        int code = 0;
        bool own = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++calls_;
            bytes = bytes_;
            code = code_;
            own = ownThread_;
        }
        if (!own) {
            callback(bytes.data(), code);
            return;
        }
        Join();
        thread_ = std::thread([callback, bytes, code] { callback(bytes.data(), code); });
    }

    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    static std::string Padded(std::string bytes) {
        if (bytes.size() < kMinBytes) bytes.resize(kMinBytes, '\0');
        return bytes;
    }

    std::mutex mutex_;
    std::string bytes_;
    int code_ = 0;
    bool ownThread_ = false;
    int calls_ = 0;
    std::thread thread_;
};
