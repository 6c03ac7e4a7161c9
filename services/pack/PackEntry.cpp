#include "services/pack/PackEntry.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <lzo/lzo1x.h>

#include "engine/ILTClient.h"
#include "engine/LTTypes.h"
#include "platform/Log.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/Rc4Cipher.h"

namespace {

const std::uint8_t kMarker[5] = {0xFD, 0xCA, 0x21, 0x21, 0x00};

bool LzoReady() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

void ApplyPackCipher(std::uint8_t* data, std::size_t length) {
    services::Rc4Cipher cipher(CipherKeys::PackEntryKey(), CipherKeys::kPackEntryKeyLength);
    cipher.Apply(data, length);
}

} // namespace

bool PackEntry::IsPacked(const std::uint8_t* data, std::size_t length) {
    return data != nullptr && length >= kHeaderSize && std::memcmp(data, kMarker, sizeof(kMarker)) == 0;
}

bool PackEntry::Unpack(std::vector<std::uint8_t>&& file, std::vector<std::uint8_t>& out) {
    out.clear();
    if (!IsPacked(file.data(), file.size())) {
        out = std::move(file);
        return true;
    }
    if (!LzoReady()) {
        platform::LogLine("PackEntry: the LZO library did not initialise");
        return false;
    }
    const std::uint32_t unpackedSize =
        static_cast<std::uint32_t>(file[8]) | (static_cast<std::uint32_t>(file[9]) << 8) |
        (static_cast<std::uint32_t>(file[10]) << 16) | (static_cast<std::uint32_t>(file[11]) << 24);
    std::uint8_t* compressed = file.data() + kHeaderSize;
    const std::size_t compressedLength = file.size() - kHeaderSize;
    // LZO1X makes at most 255 bytes of one compressed byte (a long match adds 255 per zero byte of its
    // length): a larger stated size cannot be this entry's, and is refused before it is allocated.
    if (unpackedSize > static_cast<std::uint64_t>(compressedLength) * 256 + 4096) {
        platform::LogLine("PackEntry: refused an entry of " + std::to_string(compressedLength) +
                          " packed bytes that states " + std::to_string(unpackedSize) + " unpacked bytes");
        return false;
    }
    ApplyPackCipher(compressed, compressedLength);

    // Left uninitialised: it is handed out only when the decompressor filled every byte of it.
    std::unique_ptr<std::uint8_t[]> plain(new (std::nothrow) std::uint8_t[unpackedSize > 0 ? unpackedSize : 1]);
    if (!plain) {
        platform::LogLine("PackEntry: no memory for the unpacked size " + std::to_string(unpackedSize));
        return false;
    }
    lzo_uint produced = unpackedSize;
    const int result = lzo1x_decompress_safe(compressed, compressedLength, plain.get(), &produced, nullptr);
    if (result != LZO_E_OK || produced != unpackedSize) {
        platform::LogLine("PackEntry: refused a corrupt entry (decompressor " + std::to_string(result) + ", " +
                          std::to_string(produced) + " of " + std::to_string(unpackedSize) + " bytes)");
        return false;
    }
    try {
        out.assign(plain.get(), plain.get() + unpackedSize);
    } catch (const std::bad_alloc&) {
        out.clear();
        return false;
    }
    return true;
}

bool PackEntry::ReadStream(engine::ILTStream* stream, std::vector<std::uint8_t>& out) {
    out.clear();
    if (stream == nullptr) {
        return false;
    }
    std::uint32_t length = 0;
    if (stream->GetLen(&length) != engine::LT_OK) {
        stream->Release();
        return false;
    }
    if (length == 0) {
        stream->Release();
        return true;
    }
    std::vector<std::uint8_t> file;
    try {
        file.resize(length);
    } catch (const std::bad_alloc&) {
        stream->Release();
        return false;
    }
    const engine::LTRESULT read = stream->Read(file.data(), length);
    stream->Release();
    if (read != engine::LT_OK) {
        return false;
    }
    return Unpack(std::move(file), out);
}

bool ReadPackEntry(engine::ILTClient* client, const char* fileName, std::vector<std::uint8_t>& out) {
    out.clear();
    if (client == nullptr || fileName == nullptr) {
        return false;
    }
    engine::ILTStream* stream = nullptr;
    if (client->OpenResourceFile(fileName, &stream) != engine::LT_OK || stream == nullptr) {
        return false;
    }
    return PackEntry::ReadStream(stream, out);
}
