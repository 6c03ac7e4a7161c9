// The partner login's answer as it travels in INLMSG_HARRIER_LOGIN_SUCCESS.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The 122-byte record of INLMSG_HARRIER_LOGIN_SUCCESS: the credential (bytes 0-99) and the account
// (bytes 100-121), both NUL-padded.
struct HarrierLoginRecord {
    static constexpr std::size_t kSize = 122;
    static constexpr std::size_t kCredentialBytes = 100;
    static constexpr std::size_t kAccountBytes = 22;
    std::array<std::uint8_t, kSize> bytes{};

    // From the library's answer: with a length of 2 or more the first `length` bytes are the account and
    // the text after them the credential; with 0 or 1 the first 122 bytes are copied as they are.
    static HarrierLoginRecord FromAnswer(const char* answer, int length);
    // Each field read bounded by its room.
    std::string Account() const;
    std::string CredentialText() const;
};
