/*
 * Checks RC4 in its two forms: in place on a buffer with a text key, and from one stream to
 * another after an eight-byte marker. The buffer form is held to published vectors first and then
 * used to build the input of the stream test.
 */
#include "services/crypto/Rc4.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The unsigned loop variable keeps bytes from 128 up from becoming negative indexes.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Published RC4 test vectors (key, plaintext, ciphertext).
TEST(Rc4, PublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    };
    const Case cases[] = {
        {"Key", "Plaintext", "bbf316e8d940af0ad3"},
        {"Wiki", "pedia", "1021bf0420"},
        {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"},
    };
    for (const Case& c : cases) {
        std::string data = c.plain;
        ASSERT_TRUE(Rc4CryptWithKeyText(c.key, data.data(), data.size()));
        EXPECT_EQ(Hex(data), c.cipherHex) << c.key;
        // Each call starts the key stream afresh, so a second call with the same key restores the
        // plaintext.
        ASSERT_TRUE(Rc4CryptWithKeyText(c.key, data.data(), data.size()));
        EXPECT_EQ(data, c.plain) << c.key;
    }
}

TEST(Rc4, RefusesNullDataAndMissingKey) {
    char data[4] = {1, 2, 3, 4};
    EXPECT_FALSE(Rc4CryptWithKeyText("Key", nullptr, 4));
    EXPECT_FALSE(Rc4CryptWithKeyText(nullptr, data, 4));
    EXPECT_FALSE(Rc4CryptWithKeyText("", data, 4));
    // A refused call must leave the data as it was. An empty buffer with a valid key is a success.
    EXPECT_EQ(data[0], 1);
    EXPECT_TRUE(Rc4CryptWithKeyText("Key", data, 0));
}

TEST(Rc4, StreamDropsMarkerAndDeciphersTheRestInChunks) {
    // Bodies of several lengths around the 8-byte chunk size, including none at all.
    for (std::size_t bodyLength : {0u, 1u, 7u, 8u, 9u, 23u}) {
        std::string plain;
        for (std::size_t i = 0; i < bodyLength; ++i) {
            plain += static_cast<char>('a' + i % 26);
        }
        std::string body = plain;
        ASSERT_TRUE(Rc4CryptWithKeyText("stream key", body.data(), body.size()));
        // The body was enciphered on its own, so the key stream has to start after the marker and
        // not at the start of the stream.
        std::istringstream in(std::string("Rar!Bute") + body, std::ios::binary);
        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(Rc4DecryptStream("stream key", in, out));
        EXPECT_EQ(out.str(), plain) << bodyLength;
    }
    // A stream shorter than the marker yields nothing.
    std::istringstream shortIn("Rar!");
    std::ostringstream out;
    EXPECT_TRUE(Rc4DecryptStream("k", shortIn, out));
    EXPECT_TRUE(out.str().empty());
    std::istringstream in("Rar!Bute123");
    // Without a key the result is false, although the stream holds a whole marker and a body.
    EXPECT_FALSE(Rc4DecryptStream("", in, out));
}

} // namespace
