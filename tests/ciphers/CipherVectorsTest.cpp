// Standard vectors of the digests and ciphers, and the framing this client puts around them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestBytes.h"
#include "services/crypto/AesContext.h"
#include "services/crypto/Base64.h"
#include "services/crypto/DesCrypt.h"
#include "services/crypto/Md5Hex.h"

using testbytes::FromHex;
using testbytes::ToHex;

namespace {

// The output string starts with old text to show that the digest replaces it rather than being
// appended. The digest must come back both as the return value and in the output argument.
TEST(Md5Hex, Rfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        std::string out = "previous";
        EXPECT_EQ(Md5Hex(out, c.first, std::strlen(c.first)), c.second) << c.first;
        EXPECT_EQ(out, c.second);
    }
}

// DES ignores the lowest bit of each key byte, so 0x13 and 0x12 act as the same key byte. Each
// case enciphers a block in place and then deciphers it in the same buffer.
TEST(DesCrypt, Fips46VectorsIgnoringParityBits) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
        {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
        // The same keys with every parity bit flipped give the same results.
        {"123556789abddef0", "0123456789abcdef", "85e813540f0ab405"},
        {"0f339333eb6c0c72", "8787878787878787", "0000000000000000"},
    };
    for (const Case& c : cases) {
        const auto key = FromHex(c.key);
        auto data = FromHex(c.plain);
        EXPECT_EQ(DesCrypt(key.data(), data.data(), data.size(), 0, data.size()), 1);
        EXPECT_EQ(ToHex(data), c.cipher) << c.key;
        // With these flags success is reported as 0, while the enciphering call above, with flags
        // 0, reports 1.
        EXPECT_EQ(DesCrypt(key.data(), data.data(), data.size(), kDesDecipher | kDesResultZero, data.size()), 0);
        EXPECT_EQ(ToHex(data), c.plain) << c.key;
    }
}

TEST(DesCrypt, RoundsTheLengthUpAndRefusesASmallBuffer) {
    const auto key = FromHex("133457799bbcdff1");
    // Length 5 processes the whole first block.
    std::vector<std::uint8_t> data = FromHex(
        "0123456789abcdef"
        "1111111111111111");
    EXPECT_EQ(DesCrypt(key.data(), data.data(), 5, 0, data.size()), 1);
    EXPECT_EQ(ToHex(data),
              "85e813540f0ab405"
              "1111111111111111");
    // A buffer that cannot hold the rounded length is left alone.
    std::vector<std::uint8_t> small = FromHex("0123456789abcdef");
    // Length 9 rounds up to 16, more than the 8 bytes available. On the next line length 5 rounds
    // up to 8, one more than the stated capacity of 7.
    EXPECT_EQ(DesCrypt(key.data(), small.data(), 9, 0, small.size()), -1);
    EXPECT_EQ(DesCrypt(key.data(), small.data(), 5, 0, 7), -1);
    EXPECT_EQ(ToHex(small), "0123456789abcdef");
    // Length 0 is a success with nothing to process, even with a capacity of 0, while a null key
    // is an error.
    EXPECT_EQ(DesCrypt(key.data(), small.data(), 0, 2, 0), 0);
    EXPECT_EQ(DesCrypt(nullptr, small.data(), 8, 0, 8), -1);
}

// Runs one plaintext block under keys of 16, 24 and 32 bytes, the three lengths AES defines. The
// key length is given in bytes.
TEST(AesContext, Fips197Vectors) {
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    const auto plain = FromHex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        const auto key = FromHex(c.key);
        AesContext context;
        ASSERT_EQ(AesSetKey(context, key.data(), key.size()), 0);
        std::vector<std::uint8_t> block(16);
        context.EncryptBlocks(16, block.data(), plain.data());
        EXPECT_EQ(ToHex(block), c.cipher) << key.size();
        // Input and output are the same buffer here, so deciphering in place is covered too.
        context.DecryptBlocks(16, block.data(), block.data());
        EXPECT_EQ(block, plain);
    }
    AesContext context;
    // 20 bytes is not an AES key length. The call must fail and leave the context without a key.
    const std::vector<std::uint8_t> key20(20, 7);
    EXPECT_EQ(AesSetKey(context, key20.data(), key20.size()), -1);
    EXPECT_FALSE(context.HasKey());
}

// A frame is a four-byte big-endian length followed by the enciphered blocks. AesEncrypt and
// AesDecrypt return 0 when they accept their input and 1 when they refuse it, and a refusal must
// leave the output untouched.
TEST(AesFraming, LengthPrefixAndRefusals) {
    std::vector<std::uint8_t> plain(32);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>('a' + i % 26);

    // Not a multiple of 16: 1, nothing written.
    std::vector<std::uint8_t> out(64, 0xEE);
    EXPECT_EQ(AesEncrypt(plain.data(), out.data(), 20, out.size()), 1);
    EXPECT_EQ(out, std::vector<std::uint8_t>(64, 0xEE));
    // Output too small for length + 4.
    EXPECT_EQ(AesEncrypt(plain.data(), out.data(), 32, 35), 1);
    EXPECT_EQ(out, std::vector<std::uint8_t>(64, 0xEE));

    // 32 bytes give 36: the big-endian length, then two blocks; they decipher back.
    ASSERT_EQ(AesEncrypt(plain.data(), out.data(), 32, 36), 0);
    EXPECT_EQ(ToHex(out.data(), 4), "00000020");
    EXPECT_EQ(out[36], 0xEE);
    std::vector<std::uint8_t> back(32);
    ASSERT_EQ(AesDecrypt(out.data(), 36, back.data(), back.size()), 0);
    EXPECT_EQ(back, plain);

    // Enciphering a buffer into itself works too.
    std::vector<std::uint8_t> inPlace(36);
    std::memcpy(inPlace.data(), plain.data(), 32);
    // The output lies four bytes ahead of the input: the first enciphered block covers bytes 4 to
    // 19, while the second plain block starts at byte 16. Unread input must therefore not be
    // overwritten, and the result must equal the frame made in a separate buffer.
    ASSERT_EQ(AesEncrypt(inPlace.data(), inPlace.data(), 32, inPlace.size()), 0);
    EXPECT_TRUE(std::equal(inPlace.begin(), inPlace.end(), out.begin()));

    struct Frame {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t capacity;
        int result;
    };
    // 20 bytes hold the length and only the first of the two blocks it promises.
    std::vector<std::uint8_t> truncated(out.begin(), out.begin() + 20);
    std::vector<std::uint8_t> huge = out;
    // The length becomes 0x7F000020, still positive and a multiple of 16, so only a comparison
    // with the input size can refuse it.
    huge[0] = 0x7F; // claims far more blocks than follow
    // A zero length and a negative one (fffffff0 is -16 as a signed 32-bit number) count as empty
    // frames and give 0. The length 0x14 is 20, which is not a whole number of blocks.
    const Frame frames[] = {
        {"length 0", FromHex("00000000"), 32, 0},
        {"negative length", FromHex("fffffff0"), 32, 0},
        {"not a multiple of 16", FromHex("00000014"), 32, 1},
        {"blocks missing", truncated, 32, 1},
        {"length beyond the input", huge, 32, 1},
        {"output too small", std::vector<std::uint8_t>(out.begin(), out.begin() + 36), 16, 1},
        {"shorter than the length", FromHex("0000"), 32, 1},
    };
    for (const Frame& f : frames) {
        // The target is prefilled so that the check below can show that none of these frames
        // writes a byte, including the two that return 0.
        std::vector<std::uint8_t> target(32, 0xEE);
        EXPECT_EQ(AesDecrypt(f.bytes.data(), f.bytes.size(), target.data(), f.capacity), f.result) << f.name;
        EXPECT_EQ(target, std::vector<std::uint8_t>(32, 0xEE)) << f.name;
    }
}

// Base64Encode replaces the text it is given. For Base64Decode the length argument works both
// ways: it carries the buffer's capacity in and the number of decoded bytes out, so it must be set
// again before each call.
TEST(Base64, Rfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        std::string text = "old";
        EXPECT_TRUE(Base64Encode(c.first, std::strlen(c.first), text));
        EXPECT_EQ(text, c.second);
        char buffer[16] = {};
        std::size_t length = sizeof(buffer);
        ASSERT_TRUE(Base64Decode(c.second, buffer, length)) << c.second;
        EXPECT_EQ(std::string(buffer, length), c.first);
    }
    // Every byte value survives the round trip.
    std::vector<std::uint8_t> all(256);
    // 256 bytes are 85 groups of three and one byte left over, so the round trip also passes
    // through a padded last group.
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    std::string text;
    Base64Encode(all.data(), all.size(), text);
    std::vector<std::uint8_t> back(256);
    std::size_t length = back.size();
    ASSERT_TRUE(Base64Decode(text.c_str(), back.data(), length));
    EXPECT_EQ(length, 256u);
    EXPECT_EQ(back, all);
}

// Pins down how the decoder treats input that is not tidy Base64, so that a stricter or looser
// replacement shows up here.
TEST(Base64, DecodingRules) {
    struct Case {
        const char* text;
        std::size_t capacity;
        bool ok;
        const char* bytes;
    };
    // In "Zm==Zm9v" the first group gives one byte, "f". The two "=" still count in the second
    // group, which alone would give "foo", so it gives only "f" and the result is "ff". In
    // "Zm9vYg" the last two characters do not fill a group of four and are dropped.
    const Case cases[] = {
        {"Zm9v YmFy", 16, true, "foobar"}, // a space is skipped
        {"Zm9v\r\nYm\x80"
         "Fy",
         16, true, "foobar"},        // so are line breaks and bytes from 128 up
        {"Zg==", 16, true, "f"},     // one byte and two "="
        {"Zm9vYg", 16, true, "foo"}, // a short last group is dropped
        {"Zm9vYmFy", 5, false, ""},  // does not fit
        {"Zm9vYmFy", 6, true, "foobar"},
        {"Zm==Zm9v", 16, true, "ff"}, // "=" keeps lowering later groups
        {"====", 0, false, ""},       // even a group of "=" needs room for its byte
        {"", 0, true, ""},
    };
    for (const Case& c : cases) {
        char buffer[16] = {};
        // The capacity may be smaller than the real buffer, which lets a case ask for a refusal:
        // "Zm9vYmFy" needs 6 bytes and is refused with 5.
        std::size_t length = c.capacity;
        EXPECT_EQ(Base64Decode(c.text, buffer, length), c.ok) << c.text;
        // After a refusal neither the length nor the bytes are checked, so callers should not rely
        // on them.
        if (c.ok) {
            EXPECT_EQ(std::string(buffer, length), c.bytes) << c.text;
        }
    }
}

} // namespace
