/*
 * Builds packed entries in memory and checks that PackEntry turns them back into the original
 * bytes, passes unmarked files through as they are and refuses damaged ones. PackForTest does the
 * reverse of Unpack: it compresses, adds a header and enciphers under the current pack key. The
 * size in the header is given separately from the data, so a test can make the two disagree. The
 * last test reads the same kinds of bytes through a fake engine stream and counts its releases.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <lzo/lzo1x.h>

#include "engine/LTResult.h"
#include "engine/LTTypes.h"
#include "services/crypto/CipherKeys.h"
#include "services/crypto/Rc4Cipher.h"
#include "services/pack/PackEntry.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs the bytes the way the packing tool does: LZO1X, then RC4 under the pack key, behind the header.
Bytes PackForTest(const Bytes& plain, std::uint32_t claimedSize) {
    EXPECT_EQ(lzo_init(), LZO_E_OK);
    Bytes work(LZO1X_1_MEM_COMPRESS);
    // LZO can make data that does not compress slightly larger, by up to n / 16 + 64 + 3 bytes.
    // For 5000 bytes that is 5000 + 312 + 67, plus 12 for the header. The buffer is cut to the
    // real size after the call.
    Bytes packed(12 + plain.size() + plain.size() / 16 + 64 + 3);
    lzo_uint compressed = packed.size() - 12;
    EXPECT_EQ(lzo1x_1_compress(plain.data(), plain.size(), packed.data() + 12, &compressed, work.data()), LZO_E_OK);
    packed.resize(12 + compressed);
    // The first five bytes are the marker. The last four hold the unpacked size with the lowest
    // byte first, so 5000 (0x1388) is written as 88 13 00 00.
    const std::uint8_t header[12] = {0xFD,
                                     0xCA,
                                     0x21,
                                     0x21,
                                     0x00,
                                     0xAA,
                                     0xBB,
                                     0xCC,
                                     static_cast<std::uint8_t>(claimedSize),
                                     static_cast<std::uint8_t>(claimedSize >> 8),
                                     static_cast<std::uint8_t>(claimedSize >> 16),
                                     static_cast<std::uint8_t>(claimedSize >> 24)};
    std::memcpy(packed.data(), header, sizeof(header));
    services::Rc4Cipher cipher(CipherKeys::PackEntryKey(), CipherKeys::kPackEntryKeyLength);
    // Only the data after the header is enciphered, so the marker and the size can be read without
    // the key. RC4 is its own inverse, so applying it once more with a fresh cipher gives back the
    // compressed bytes.
    cipher.Apply(packed.data() + 12, compressed);
    return packed;
}

// The first term repeats every 23 bytes and the second rises by one every 100, so the data
// compresses but is not uniform. The largest possible value is 22 + 49 = 71, so the cast loses
// nothing.
Bytes SamplePlain() {
    Bytes plain;
    for (int i = 0; i < 5000; ++i) {
        plain.push_back(static_cast<std::uint8_t>((i * 7) % 23 + (i / 100)));
    }
    return plain;
}

TEST(PackEntry, PackedEntriesUnpack) {
    const Bytes plain = SamplePlain();
    // The output starts with other bytes to show that Unpack replaces them.
    Bytes out = {1, 2, 3};
    ASSERT_TRUE(PackEntry::Unpack(PackForTest(plain, plain.size()), out));
    EXPECT_EQ(out, plain);

    ASSERT_TRUE(PackEntry::Unpack(PackForTest(Bytes{}, 0), out));
    EXPECT_TRUE(out.empty());
}

// A file without the full marker or the whole 12-byte header is not an error: Unpack returns true
// and hands back the same bytes.
TEST(PackEntry, UnmarkedOrShortFilesComeBackRaw) {
    const Bytes cases[] = {
        {},
        {0xFD, 0xCA, 0x21, 0x21},                                        // 4 bytes
        {0xFD, 0xCA, 0x21, 0x21, 0x01, 0, 0, 0, 4, 0, 0, 0, 9, 9, 9, 9}, // marker ends in 01
        {0xFD, 0xCA, 0x21, 0x21, 0x00, 0, 0, 0, 4, 0, 0},                // 11 bytes: no whole header
    };
    for (const Bytes& file : cases) {
        Bytes out = {7};
        ASSERT_TRUE(PackEntry::Unpack(Bytes(file), out));
        EXPECT_EQ(out, file);
    }
}

TEST(PackEntry, HighlyCompressedEntriesUnpack) {
    // 8 MB of zeros packs to about 1/250 of it: the largest ratio the format allows still unpacks, while a
    // stated size beyond it is refused before anything that large is allocated.
    const Bytes zeros(8u << 20, 0);
    const Bytes packed = PackForTest(zeros, static_cast<std::uint32_t>(zeros.size()));
    EXPECT_LT(packed.size(), zeros.size() / 200);
    Bytes out;
    ASSERT_TRUE(PackEntry::Unpack(Bytes(packed), out));
    EXPECT_EQ(out, zeros);
    // 64 bytes of data claim to unpack to almost 4 GB, far beyond what the format's ratio allows
    // for so short an input.
    EXPECT_FALSE(PackEntry::Unpack(PackForTest(Bytes(64, 0), 0xFFFFFFFFu), out));
    EXPECT_TRUE(out.empty());
}

TEST(PackEntry, CorruptOrMissizedEntriesAreRefused) {
    const Bytes plain = SamplePlain();
    const std::uint32_t size = static_cast<std::uint32_t>(plain.size());
    Bytes flipped = PackForTest(plain, size);
    // RC4 combines each byte with the key stream by exclusive or, so flipping bits here flips the
    // same bits of the deciphered byte and changes no other byte.
    flipped.back() ^= 0x5A; // the end-of-stream code: a changed literal byte would go unnoticed
    Bytes cut = PackForTest(plain, size);
    cut.resize(cut.size() / 2);
    Bytes headerOnly = PackForTest(plain, size);
    headerOnly.resize(12);
    struct Case {
        const char* name;
        Bytes file;
    };
    // The stated size must match exactly: 5100 leaves the output 100 bytes short, and 4999 leaves
    // no room for the last byte.
    const Case cases[] = {
        {"header larger than the data", PackForTest(plain, size + 100)},
        {"header smaller than the data", PackForTest(plain, size - 1)},
        {"header size zero", PackForTest(plain, 0)},
        {"huge header", PackForTest(plain, 0xFFFFFFF0u)},
        {"corrupt byte", flipped},
        {"cut short", cut},
        {"header only", headerOnly},
    };
    for (const Case& c : cases) {
        // A refusal must also empty the output, so that a caller cannot take old or half-unpacked
        // bytes for the entry.
        Bytes out = {1, 2, 3};
        EXPECT_FALSE(PackEntry::Unpack(Bytes(c.file), out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

// A resource stream over bytes; counts its releases.
class FakeStream : public engine::ILTStream {
public:
    FakeStream(Bytes bytes, bool failRead) : bytes_(std::move(bytes)), failRead_(failRead) {}
    // Reads from the first byte on each call, since no position is kept, and fails if more is
    // asked for than there is. With failRead_ set, GetLen still succeeds, so the error comes only
    // after the length is known.
    engine::LTRESULT Read(void* out, std::uint32_t count) override {
        if (failRead_ || count > bytes_.size()) return engine::LT_ERROR;
        std::memcpy(out, bytes_.data(), count);
        return engine::LT_OK;
    }
    engine::LTRESULT GetLen(std::uint32_t* length) override {
        *length = static_cast<std::uint32_t>(bytes_.size());
        return engine::LT_OK;
    }
    engine::LTRESULT GetPos(std::uint32_t* position) override {
        *position = 0;
        return engine::LT_OK;
    }
    engine::LTRESULT SeekTo(std::uint32_t) override { return engine::LT_OK; }
    // Only counts, because the test keeps the stream on the stack and the object must outlive its
    // release.
    void Release() override { ++releases; }
    int releases = 0;

private:
    Bytes bytes_;
    bool failRead_;
};

TEST(PackEntry, ReadsStreamsAndReleasesThemOnEveryPath) {
    const Bytes plain = SamplePlain();
    struct Case {
        const char* name;
        Bytes file;
        bool failRead;
        bool ok;
        Bytes expected;
    };
    const Case cases[] = {
        {"packed", PackForTest(plain, static_cast<std::uint32_t>(plain.size())), false, true, plain},
        {"plain", Bytes{1, 2, 3, 4}, false, true, Bytes{1, 2, 3, 4}},
        {"empty", Bytes{}, false, true, Bytes{}},
        {"read error", Bytes{1, 2, 3}, true, false, Bytes{}},
        {"corrupt", PackForTest(plain, 7), false, false, Bytes{}},
    };
    for (const Case& c : cases) {
        FakeStream stream(c.file, c.failRead);
        Bytes out = {9};
        EXPECT_EQ(PackEntry::ReadStream(&stream, out), c.ok) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
        // Exactly one release is expected on success and on failure alike: none would leak a real
        // stream, and two would release it twice.
        EXPECT_EQ(stream.releases, 1) << c.name;
    }
}

} // namespace
