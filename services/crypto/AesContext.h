// AES in ECB mode behind a 4-byte big-endian length, with one process-wide context.
#pragma once

#include <cstddef>
#include <cstdint>

#include <nettle/aes.h>

class AesContext {
public:
    AesContext() = default;
    ~AesContext();
    AesContext(const AesContext&) = delete;
    AesContext& operator=(const AesContext&) = delete;

    // The standard key expansion for 16, 24 or 32 bytes; false for any other length (context unchanged).
    bool SetKey(const std::uint8_t* key, std::size_t length);
    bool HasKey() const { return keySize_ != 0; }

    // Whole 16-byte blocks; dst may equal src.
    void EncryptBlocks(std::size_t length, std::uint8_t* dst, const std::uint8_t* src) const;
    void DecryptBlocks(std::size_t length, std::uint8_t* dst, const std::uint8_t* src) const;

private:
    void Wipe();

    std::size_t keySize_ = 0;
    union {
        aes128_ctx k128;
        aes192_ctx k192;
        aes256_ctx k256;
    } enc_{}, dec_{};
};

// The process-wide context, expanded at first use from the password box's key.
AesContext& AesContext_Instance();

// 0 after the standard key expansion of a 16-, 24- or 32-byte key; -1 for any other length or null.
int AesSetKey(AesContext& context, const std::uint8_t* key, std::size_t length);

// With the process-wide context. Answers 1, writing nothing, when the length is not a multiple of 16 or
// the output cannot hold length + 4 bytes. Else the output gets the length as a 4-byte big-endian number
// followed by the ECB encryption of length / 16 blocks; answers 0. Input and output may overlap.
int AesEncrypt(const void* input, void* output, std::size_t length, std::size_t outputCapacity);

// Reads the frame above (inputLength bytes). Answers 1, writing nothing, when the input is shorter than
// the 4-byte length, when the length is not a multiple of 16, or when its blocks are not all in the input
// or do not fit the output's capacity. Else deciphers length / 16 blocks into the output (nothing for a
// length of 0 or below) and answers 0.
int AesDecrypt(const void* input, std::size_t inputLength, void* output, std::size_t outputCapacity);
