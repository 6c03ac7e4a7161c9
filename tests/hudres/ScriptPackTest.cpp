/*
 * Checks how enciphered script packs become plain text, first on byte buffers in memory and then
 * through the file reader. MakePack builds the packs and takes the stated length and the body size
 * separately, so that the two can be made to disagree. Unpacking works in place in the caller's
 * buffer, so the tests look at the reported size as well as the bytes left behind the text.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/HudFixture.h"
#include "hudlib/HUDFileReader.h"
#include "hudlib/HUDScriptPack.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/DesCrypt.h"

namespace {

// A pack as the packing tool makes it: marker, plain length, body enciphered under the pack key with
// zero padding.
std::vector<std::uint8_t> MakePack(const std::string& plain, std::uint32_t statedLength, std::size_t bodySize) {
    std::vector<std::uint8_t> body(bodySize, 0);
    // The copy stops at the body size: 17 characters lose the last one in a 16 byte body, but
    // leave seven zeros of padding in a 24 byte body.
    std::memcpy(body.data(), plain.data(), std::min(plain.size(), bodySize));
    // DES works on blocks of eight bytes, so callers must pass a body size that is a multiple of
    // eight.
    DesCrypt(reinterpret_cast<const std::uint8_t*>(CipherKeys::ScriptPackKeyText()), body.data(), body.size(), 0,
             body.size());
    std::vector<std::uint8_t> out = {'R', 'a', 'r', '!', 'l', 'u', 'a', '!'};
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(statedLength >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(HUDScriptPack, BodySizeHasAWholeExtraBlockOnMultiplesOfEight) {
    EXPECT_EQ(HUDScriptPack::BodySize(16), 24u);
    EXPECT_EQ(HUDScriptPack::BodySize(17), 24u);
    EXPECT_EQ(HUDScriptPack::BodySize(0), 8u);
    // The next multiple of eight no longer fits in 32 bits, so the sum has to be done in a wider
    // type or it would wrap to 0.
    EXPECT_EQ(HUDScriptPack::BodySize(0xFFFFFFFFull), 0x100000000ull);
}

TEST(HUDScriptPack, UnpacksGoodPacksAndLeavesOtherOrDamagedContentUnchanged) {
    const std::string plain16 = "print('hello')\n-";
    const std::string plain17 = plain16 + "x";
    // The cut body has 16 bytes where a length of 17 needs 24, and the huge length would need
    // 0xFFFFFFF8 bytes but has 24.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        bool unpacked;
        std::string plain;
    } cases[] = {
        {"L=16", MakePack(plain16, 16, 24), true, plain16},
        {"L=17", MakePack(plain17, 17, 24), true, plain17},
        {"empty", MakePack("", 0, 8), true, ""},
        {"short", {'R', 'a', 'r', '!'}, false, ""},
        {"marker only", {'R', 'a', 'r', '!', 'l', 'u', 'a', '!', 1, 0}, false, ""},
        {"other bytes", {'-', '-', ' ', 'l', 'u', 'a', ' ', 's', 'c', 'r', 'i', 'p', 't'}, false, ""},
        {"body cut short", MakePack(plain17, 17, 16), false, ""},
        {"huge length", MakePack(plain16, 0xFFFFFFF0u, 24), false, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> buffer = c.file;
        buffer.push_back(0); // the reader's terminator
        std::size_t outSize = 0;
        UnpackHUDFile(buffer.data(), c.file.size(), outSize);
        if (c.unpacked) {
            EXPECT_EQ(outSize, c.plain.size());
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), outSize), c.plain);
            // For L=16 the file is 12 header bytes plus 24 of body, so with the terminator indexes
            // 16 to 36 must be zero and no ciphertext may remain.
            for (std::size_t i = outSize; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0) << i;
        } else {
            EXPECT_EQ(outSize, c.file.size());
            EXPECT_TRUE(std::equal(c.file.begin(), c.file.end(), buffer.begin()));
        }
    }
}

using HUDFileReaderTest = HudFixture;

TEST_F(HUDFileReaderTest, ReadsPlainAndPackedFilesCaseInsensitively) {
    const std::string script = "return 1 + 2";
    const std::vector<std::uint8_t> pack = MakePack(script, static_cast<std::uint32_t>(script.size()), 16);
    WriteFile("HUD/Packed.lua", std::string(pack.begin(), pack.end()));
    // The explicit length keeps the zero byte and the text behind it: ReadHUDFile ends at that
    // zero, while ReadHUDFileBuffer reports all 7 bytes.
    WriteFile("HUD/Plain.txt", std::string("abc\0def", 7));

    std::string text;
    ASSERT_TRUE(HUDFileReader::ReadHUDFile("hud\\PACKED.lua", text));
    EXPECT_EQ(text, script);
    ASSERT_TRUE(HUDFileReader::ReadHUDFile("HUD/Plain.txt", text));
    EXPECT_EQ(text, "abc");

    std::vector<std::uint8_t> buffer;
    std::size_t size = 0;
    ASSERT_TRUE(HUDFileReader::ReadHUDFileBuffer("HUD\\Plain.txt", buffer, size));
    EXPECT_EQ(size, 7u);
    ASSERT_TRUE(HUDFileReader::ReadHUDFileBuffer("HUD\\Packed.lua", buffer, size));
    EXPECT_EQ(size, script.size());

    text = "kept";
    EXPECT_FALSE(HUDFileReader::ReadHUDFile("HUD\\Nothing.lua", text));
    EXPECT_FALSE(HUDFileReader::ReadHUDFileBuffer("HUD\\Nothing.lua", buffer, size));
    EXPECT_EQ(size, 0u);
    // A name that leads to a folder is refused like a missing file (a folder once "opened" with a length
    // of 2^63 and ended the process).
    EXPECT_FALSE(HUDFileReader::ReadHUDFile("HUD", text));
    EXPECT_FALSE(HUDFileReader::ReadHUDFileBuffer("////", buffer, size));
    EXPECT_EQ(size, 0u);
    // Both readers log a failed open, with the name as the caller spelled it, and the successful
    // reads above add no line.
    EXPECT_EQ(ReadFile("HudDebugMsg.log"), "Error, Open File Failed HUD\\Nothing.lua\nError, Open File Failed "
                                           "HUD\\Nothing.lua\nError, Open File Failed HUD\nError, Open File "
                                           "Failed ////\n");
}

} // namespace
