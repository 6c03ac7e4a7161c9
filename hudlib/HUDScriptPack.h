// Script packs: files that start with the marker "Rar!lua!", then the plain length L (u32,
// little-endian), then the DES-enciphered body of 8 x (L / 8 + 1) bytes.
#pragma once

#include <cstddef>
#include <cstdint>

class HUDScriptPack {
public:
    static constexpr std::size_t kHeaderSize = 12;

    static bool IsPack(const std::uint8_t* data, std::size_t size);
    // Body size B for a plain length L.
    static std::uint64_t BodySize(std::uint64_t plainLength);

    // Deciphers a pack in place: the buffer then starts with the L plain bytes and the rest is zero, and
    // `outSize` is L. Any other content is left as it is (outSize = size). A damaged pack (its body does
    // not fit in the file) is refused: the buffer stays unchanged, outSize = size, and the answer is false.
    static bool Unpack(std::uint8_t* buffer, std::size_t size, std::size_t& outSize);
};

// The deciphering step of the HUD file reader.
inline bool UnpackHUDFile(std::uint8_t* buffer, std::size_t size, std::size_t& outSize) {
    return HUDScriptPack::Unpack(buffer, size, outSize);
}
