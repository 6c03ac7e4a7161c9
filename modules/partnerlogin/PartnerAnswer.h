// The answer a partner library gives, and the thread it gives it from.
#pragma once

#include <mutex>
#include <string>
#include <thread>

#include "engine/PartnerLogin.h"

class PartnerAnswer {
public:
    PartnerAnswer(std::string bytes, int code) : bytes_(std::move(bytes)), code_(code) {}
    ~PartnerAnswer() { Join(); }

    void Set(const char* bytes, int length, int code) {
        std::lock_guard<std::mutex> lock(mutex_);
        bytes_ = bytes && length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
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
            callback(bytes.c_str(), code);
            return;
        }
        Join();
        thread_ = std::thread([callback, bytes, code] { callback(bytes.c_str(), code); });
    }

    void Join() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex mutex_;
    std::string bytes_;
    int code_ = 0;
    bool ownThread_ = false;
    int calls_ = 0;
    std::thread thread_;
};
