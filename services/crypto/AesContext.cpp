/*
 * Expands an AES key into an encrypting and a decrypting schedule and runs whole blocks through
 * them, with a framed form on top that puts the byte count before the ciphertext. SetKey fills
 * both unions and records the key size, and that size later selects the union member the block
 * methods read. AesEncrypt and AesDecrypt share one context that is built on first need, so they
 * depend on what CipherKeys holds at that moment.
 */
#include "services/crypto/AesContext.h"

#include <algorithm>
#include <vector>

#include "services/crypto/CipherKeys.h"

AesContext::~AesContext() {
    Wipe();
}

void AesContext::Wipe() {
    // The stores go through a volatile pointer because the object is about to end and nothing
    // reads the unions again; plain stores could be dropped as dead.
    volatile std::uint8_t* p = reinterpret_cast<volatile std::uint8_t*>(&enc_);
    for (std::size_t i = 0; i < sizeof(enc_); ++i) p[i] = 0;
    p = reinterpret_cast<volatile std::uint8_t*>(&dec_);
    for (std::size_t i = 0; i < sizeof(dec_); ++i) p[i] = 0;
    keySize_ = 0;
}

bool AesContext::SetKey(const std::uint8_t* key, std::size_t length) {
    if (key == nullptr) {
        return false;
    }
    switch (length) {
        case AES128_KEY_SIZE:
            aes128_set_encrypt_key(&enc_.k128, key);
            // The decrypting schedule is derived from the encrypting one, so the expansion has to
            // come first.
            aes128_invert_key(&dec_.k128, &enc_.k128);
            break;
        case AES192_KEY_SIZE:
            aes192_set_encrypt_key(&enc_.k192, key);
            aes192_invert_key(&dec_.k192, &enc_.k192);
            break;
        case AES256_KEY_SIZE:
            aes256_set_encrypt_key(&enc_.k256, key);
            aes256_invert_key(&dec_.k256, &enc_.k256);
            break;
        default:
            return false;
    }
    // Recorded only once both schedules are built, so a refused key leaves the earlier one in
    // force.
    keySize_ = length;
    return true;
}

void AesContext::EncryptBlocks(std::size_t length, std::uint8_t* dst, const std::uint8_t* src) const {
    switch (keySize_) {
        case AES128_KEY_SIZE:
            aes128_encrypt(&enc_.k128, length, dst, src);
            break;
        case AES192_KEY_SIZE:
            aes192_encrypt(&enc_.k192, length, dst, src);
            break;
        case AES256_KEY_SIZE:
            aes256_encrypt(&enc_.k256, length, dst, src);
            break;
        // Without a key the size is 0, no case matches and dst keeps its old bytes; HasKey tells a
        // caller beforehand.
        default:
            break;
    }
}

void AesContext::DecryptBlocks(std::size_t length, std::uint8_t* dst, const std::uint8_t* src) const {
    switch (keySize_) {
        case AES128_KEY_SIZE:
            aes128_decrypt(&dec_.k128, length, dst, src);
            break;
        case AES192_KEY_SIZE:
            aes192_decrypt(&dec_.k192, length, dst, src);
            break;
        case AES256_KEY_SIZE:
            aes256_decrypt(&dec_.k256, length, dst, src);
            break;
        default:
            break;
    }
}

AesContext& AesContext_Instance() {
    static AesContext context;
    // The static initialiser runs SetKey on the first call only, so a key loaded into CipherKeys
    // later does not reach this context.
    static const bool keyed = context.SetKey(CipherKeys::PasswordBoxAesKey(), CipherKeys::kPasswordBoxAesKeyLength);
    (void)keyed;
    return context;
}

int AesSetKey(AesContext& context, const std::uint8_t* key, std::size_t length) {
    return context.SetKey(key, length) ? 0 : -1;
}

namespace {

constexpr std::size_t kAesBlock = 16;
constexpr std::size_t kFrameHeader = 4;

} // namespace

int AesEncrypt(const void* input, void* output, std::size_t length, std::size_t outputCapacity) {
    // The limit is the largest multiple of 16 that fits a signed 32-bit number, the type
    // AesDecrypt reads the length back into. A length of 32 needs a capacity of 36.
    if (length % kAesBlock != 0 || length > 0x7FFFFFF0u || output == nullptr || (input == nullptr && length > 0) ||
        outputCapacity < length + kFrameHeader) {
        return 1;
    }
    // The blocks go through a copy, so the caller may encipher a buffer into itself.
    std::vector<std::uint8_t> plain(static_cast<const std::uint8_t*>(input),
                                    static_cast<const std::uint8_t*>(input) + length);
    auto* out = static_cast<std::uint8_t*>(output);
    out[0] = static_cast<std::uint8_t>(length >> 24);
    out[1] = static_cast<std::uint8_t>(length >> 16);
    out[2] = static_cast<std::uint8_t>(length >> 8);
    out[3] = static_cast<std::uint8_t>(length);
    if (length > 0) {
        AesContext_Instance().EncryptBlocks(length, out + kFrameHeader, plain.data());
    }
    std::fill(plain.begin(), plain.end(), 0);
    return 0;
}

int AesDecrypt(const void* input, std::size_t inputLength, void* output, std::size_t outputCapacity) {
    if (input == nullptr || inputLength < kFrameHeader) {
        return 1;
    }
    const auto* in = static_cast<const std::uint8_t*>(input);
    // Each byte is widened to unsigned before its shift, so the top one cannot run into an int's
    // sign bit. Bytes 00 00 00 20 give 32; a first byte of 80 or more gives a negative length.
    const std::int32_t length = static_cast<std::int32_t>((std::uint32_t{in[0]} << 24) | (std::uint32_t{in[1]} << 16) |
                                                          (std::uint32_t{in[2]} << 8) | std::uint32_t{in[3]});
    // The remainder is signed: -5 is refused here, while -16 passes and ends at the next test with
    // answer 0.
    if (length % static_cast<std::int32_t>(kAesBlock) != 0) {
        return 1;
    }
    if (length <= 0) {
        return 0;
    }
    const std::size_t n = static_cast<std::size_t>(length);
    // The subtraction cannot wrap, because inputLength was checked to be at least the header size.
    if (n > inputLength - kFrameHeader || n > outputCapacity || output == nullptr) {
        return 1;
    }
    // The copy allows deciphering in place, where each plain block lands four bytes before its
    // cipher block and would overwrite input still to be read.
    std::vector<std::uint8_t> cipher(in + kFrameHeader, in + kFrameHeader + n);
    AesContext_Instance().DecryptBlocks(n, static_cast<std::uint8_t*>(output), cipher.data());
    return 0;
}
