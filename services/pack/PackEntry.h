// Packed resource entries: LZO1X-compressed data enciphered with RC4 under the pack key, behind a 12-byte
// header {marker FD CA 21 21 00, 3 unused bytes, u32 little-endian unpacked size}. Files without the
// marker are plain and come back as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class ILTClient;
class ILTStream;
} // namespace engine

class PackEntry {
public:
    static constexpr std::size_t kHeaderSize = 12;

    // True when the bytes start with the packed marker and hold a whole header.
    static bool IsPacked(const std::uint8_t* data, std::size_t length);

    // Gives the plain bytes of a whole file. A packed file is deciphered and decompressed; it is refused
    // (false, out emptied) when the compressed data is corrupt or does not produce exactly the unpacked
    // size of the header, or when that much memory cannot be had. The file bytes are consumed.
    static bool Unpack(std::vector<std::uint8_t>&& file, std::vector<std::uint8_t>& out);

    // Reads the whole stream, releases it and unpacks what it read. An empty stream gives true and no
    // bytes; a read error gives false.
    static bool ReadStream(engine::ILTStream* stream, std::vector<std::uint8_t>& out);
};

// Reads a resource file through the engine and gives its plain bytes (see PackEntry). False when the file
// does not open, cannot be read or is a corrupt packed entry; out is empty then.
bool ReadPackEntry(engine::ILTClient* client, const char* fileName, std::vector<std::uint8_t>& out);
