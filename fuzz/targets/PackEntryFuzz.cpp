// Pack entries: the input as a packed resource entry. An entry that is not packed passes through as it is;
// a packed one unpacks to a refusal with nothing, or to its bytes. When the first byte is odd, the rest is
// an entry whose compressed bytes are still plain: the target enciphers them as the packing tool does, so
// the fuzzer reaches the decompressor with streams of its own making.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "services/crypto/CipherKeys.h"
#include "services/crypto/Rc4Cipher.h"
#include "services/pack/PackEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool encipher = data[0] & 1;
    ++data;
    --size;
    std::vector<std::uint8_t> file(data, data + size);
    if (encipher && PackEntry::IsPacked(file.data(), file.size())) {
        services::Rc4Cipher cipher(CipherKeys::PackEntryKey(), CipherKeys::kPackEntryKeyLength);
        cipher.Apply(file.data() + PackEntry::kHeaderSize, file.size() - PackEntry::kHeaderSize);
    }
    const std::vector<std::uint8_t> input = file;
    std::vector<std::uint8_t> out = {1, 2, 3};
    const bool packed = PackEntry::IsPacked(input.data(), input.size());
    const bool ok = PackEntry::Unpack(std::move(file), out);
    if (!packed && (!ok || out != input)) std::abort();
    if (packed && !ok && !out.empty()) std::abort();
    return 0;
}
