// The assistant's potion settings: the 108-byte little-endian block stored in the character profile and,
// as Base64, on the server, and the two last-use times that are never stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct RecoverSettings {
    static constexpr std::size_t kSize = 108;
    static constexpr std::size_t kBase64Size = 144;
    static constexpr std::size_t kGuidField = 37; // 36 characters and a terminating zero
    static constexpr std::size_t kGuidLength = 36;

    std::uint32_t stamp = 0;           // @0
    std::uint8_t autoEat = 0;          // @4
    std::uint8_t mode[2] = {};         // @5 0 by points, 1 by percent
    std::int32_t point[2] = {};        // @8
    std::int32_t percent[2] = {};      // @16
    std::int32_t item[2] = {};         // @24 item template ids
    std::string guid[2];               // @32, @69 char[37] each
                                       // @106 padding
    float lastUse[2] = {};             // not stored

    static RecoverSettings Defaults();

    using Bytes = std::array<std::uint8_t, kSize>;
    Bytes ToBytes() const;
    // The GUID fields are read up to their first zero within their 37 bytes; a GUID that is not exactly
    // 36 characters long is dropped.
    static RecoverSettings FromBytes(const Bytes& bytes);
    std::string ToBase64() const;
    // False unless the text decodes to exactly one record.
    static bool FromBase64(const char* text, RecoverSettings& out);

    // Keeps a GUID only when it is exactly 36 characters long.
    static std::string ValidGuid(const std::string& guid);
};
