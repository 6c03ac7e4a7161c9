/*
 * Checks the bit format of host messages by writing fields, turning the writer into a reader and
 * taking the fields back in the same order and width. Short or damaged input is covered too: a
 * fixed-width field or engine string that does not fit reads as zero and marks the reader overrun,
 * and a seek back clears the mark. Writers, readers and engine strings are released by hand, and
 * the string table is one instance shared by all threads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "host/BitMessage.h"
#include "host/EngineStringTable.h"

namespace {

// Takes over the reference from NewMessageWriter, so an ASSERT that leaves the test early still
// releases the writer.
struct WriterRef {
    engine::MessageWriter* w = host::NewMessageWriter();
    ~WriterRef() { w->Release(); }
    engine::MessageWriter* operator->() { return w; }
};
// Takes over the caller's reference; the test must not release that reader again.
struct ReaderRef {
    engine::MessageReader* r;
    explicit ReaderRef(engine::MessageReader* reader) : r(reader) {}
    ~ReaderRef() { r->Release(); }
    engine::MessageReader* operator->() { return r; }
};

TEST(BitMessage, EveryFieldKindReadsBackIdentically) {
    host::EngineStringTable& strings = host::EngineStringTable::Instance();
    // The table is shared by the whole process, so the end of the test compares against this count
    // and not against zero.
    const std::size_t liveBefore = strings.LiveCount();
    const engine::HSTRING hs = strings.Make("prompt text");
    const float vec[3] = {1.5f, -2.0f, 1e6f};

    WriterRef w;
    w->PutBits(1, 1);
    w->PutBits(5, 3);
    w->PutBits(0xABCD, 16);
    w->PutBits(0xDEADBEEF, 32);
    w->PutBits64(0x0123456789ABCDEFull);
    w->PutBits64(0x1FFFFFFFFFull, 37);
    w->PutData(vec, 96);
    w->PutText("hello");
    w->PutText("");
    w->PutObject(0x12345678);
    w->PutEngineString(hs);
    w->PutEngineString(0);
    w->PutBits(0xFFFFFFFF, 7); // only the low 7 bits go in
    // Fields lie back to back without padding. "hello" and its terminator take 6 * 8 = 48 bits. An
    // engine string is a 16-bit length and its bytes, 16 + 11 * 8 for "prompt text", so the null
    // handle costs just 16.
    EXPECT_EQ(w->BitCount(), 1u + 3 + 16 + 32 + 64 + 37 + 96 + 48 + 8 + 32 + (16 + 88) + 16 + 7);
    // Released before anything is read: the message must carry the text, not the handle.
    strings.Release(hs);

    ReaderRef r(w->ToReader());
    EXPECT_EQ(r->TakeBits(1), 1u);
    EXPECT_EQ(r->TakeBits(3), 5u);
    EXPECT_EQ(r->TakeBits(16), 0xABCDu);
    EXPECT_EQ(r->TakeBits(32), 0xDEADBEEFu);
    EXPECT_EQ(r->TakeBits64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(r->TakeBits64(37), 0x1FFFFFFFFFull);
    float back[3];
    r->TakeData(back, 96);
    EXPECT_EQ(std::memcmp(back, vec, sizeof vec), 0);
    char text[16];
    EXPECT_EQ(r->TakeText(text, sizeof text), 5u);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(r->TakeString(), "");
    EXPECT_EQ(r->TakeObject(), 0x12345678u);
    const engine::HSTRING got = r->TakeEngineString();
    EXPECT_STREQ(strings.Text(got), "prompt text");
    strings.Release(got);
    EXPECT_EQ(r->TakeEngineString(), 0u);
    EXPECT_EQ(r->TakeBits(7), 0x7Fu);
    EXPECT_TRUE(r->AtEnd());
    EXPECT_FALSE(r->Overrun());
    EXPECT_EQ(strings.LiveCount(), liveBefore);
}

TEST(BitMessage, PackingIsLittleEndianBitOrder) {
    WriterRef w;
    w->PutBits(7, 32);
    w->PutBits(196, 32);
    w->PutBits(1, 1);
    w->PutBits(0x7F, 7);
    w->PutBits(0x3, 2);
    ReaderRef r(w->ToReader());
    // 74 bits fill ten bytes. The single 1 takes bit 0 of the ninth byte and 0x7F goes above it,
    // giving 0xFF; the last two bits give 0x03 with zeros above.
    const std::vector<std::uint8_t> want = {7, 0, 0, 0, 196, 0, 0, 0, 0xFF, 0x03};
    EXPECT_EQ(host::MessageBytes(*r.r), want);

    ReaderRef fromBytes(host::NewMessageReader(want));
    EXPECT_EQ(fromBytes->TakeBits(32), 7u);
    EXPECT_EQ(fromBytes->TakeBits(32), 196u);
    EXPECT_EQ(fromBytes->TakeBits(8), 0xFFu);
}

TEST(BitMessage, ReadingPastTheEndGivesZerosAndMarksOverrun) {
    WriterRef w;
    w->PutBits(0x2F, 6);
    ReaderRef r(w->ToReader());
    // 0x2F is 101111 in binary and low bits come first, so this takes 1111 and leaves two bits for
    // the next read.
    EXPECT_EQ(r->TakeBits(4), 0xFu);
    EXPECT_FALSE(r->Overrun());
    EXPECT_EQ(r->TakeBits(32), 0u); // cut part way: not the two bits left of it
    EXPECT_TRUE(r->Overrun());
    EXPECT_TRUE(r->AtEnd());
    EXPECT_EQ(r->TakeBits64(), 0u);
    unsigned char data[40];
    std::memset(data, 0xCC, sizeof data);
    // 300 bits round up to 38 bytes, so bytes 0 to 37 are zeroed even with the reader at its end.
    r->TakeData(data, 300);
    for (std::size_t i = 0; i < 38; ++i) ASSERT_EQ(data[i], 0) << i;
    EXPECT_EQ(data[38], 0xCC); // nothing written beyond the requested width
    char text[4] = "xyz";
    EXPECT_EQ(r->TakeText(text, sizeof text), 0u);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(r->TakeString(), "");
    EXPECT_EQ(r->TakeObject(), 0u);
    EXPECT_EQ(r->TakeEngineString(), 0u);

    // Seek back clears the mark; seeking past the end reads zeros again.
    r->Seek(0);
    EXPECT_FALSE(r->Overrun());
    EXPECT_EQ(r->TakeBits(6), 0x2Fu);
    r->Seek(1000);
    EXPECT_EQ(r->TakeBits(8), 0u);
    EXPECT_TRUE(r->Overrun());
}

TEST(BitMessage, AFieldCutPartWayReadsAsZero) {
    // Every field kind with only some of its bits in the message (all of them ones): the field reads as
    // zero, not as the bits that are there, and the reader is marked overrun at its end.
    enum Kind { Bits32, Bits64, Data, Object };
    const struct {
        Kind kind;
        unsigned width;
        unsigned present;
    } cases[] = {
        {Bits32, 32, 1}, {Bits32, 32, 16}, {Bits32, 32, 31}, {Bits32, 8, 7},
        {Bits64, 64, 40}, {Bits64, 40, 39}, {Data, 24, 16}, {Data, 12, 9}, {Object, 32, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " width " << c.width << " present " << c.present);
        const std::vector<std::uint8_t> ones(8, 0xFF);
        // The reader's limit is this bit count, not the end of the eight-byte buffer.
        ReaderRef r(host::NewMessageReader(ones.data(), c.present));
        std::uint64_t value = 1;
        switch (c.kind) {
            case Bits32: value = r->TakeBits(c.width); break;
            case Bits64: value = r->TakeBits64(c.width); break;
            case Data: {
                std::uint8_t out[8];
                std::memset(out, 0xCC, sizeof out);
                r->TakeData(out, c.width);
                value = 0;
                // Joins the field's bytes, low byte first; 12 bits round up to (12 + 7) / 8 = 2
                // bytes. A byte still at 0xCC would make the value non-zero, so the whole field
                // must have been overwritten.
                for (unsigned i = 0; i < (c.width + 7) / 8; ++i) value |= std::uint64_t(out[i]) << (8 * i);
                EXPECT_EQ(out[(c.width + 7) / 8], 0xCC); // nothing written past the field
                break;
            }
            case Object: value = r->TakeObject(); break;
        }
        EXPECT_EQ(value, 0u);
        EXPECT_TRUE(r->Overrun());
        EXPECT_TRUE(r->AtEnd());
    }
}

TEST(BitMessage, TruncatedTextsAndEngineStringsStayInside) {
    // A text without terminator, cut to the caller's buffer, and an engine string whose length
    // claims more than the message holds.
    const char raw[] = {'a', 'b', 'c', 'd', 'e'};
    ReaderRef r(host::NewMessageReader(raw, 40));
    char small[3];
    // Three bytes hold two characters and the terminator. The overrun below shows that reading
    // goes on past what fits, in search of the message's own terminator.
    EXPECT_EQ(r->TakeText(small, sizeof small), 2u);
    EXPECT_STREQ(small, "ab");
    EXPECT_TRUE(r->Overrun());

    // The first two bytes are the length, low byte first: 0x0010 claims 16 bytes where two follow.
    const std::uint8_t lying[] = {0x10, 0x00, 'x', 'y'};
    ReaderRef s(host::NewMessageReader(lying, 32));
    EXPECT_EQ(s->TakeEngineString(), 0u);
    EXPECT_TRUE(s->Overrun());

    // A null pointer gives an empty message whatever size is claimed.
    ReaderRef empty(host::NewMessageReader(nullptr, 64));
    EXPECT_EQ(empty->BitSize(), 0u);
    EXPECT_EQ(empty->TakeBits(32), 0u);
    EXPECT_TRUE(empty->Overrun());
}

TEST(BitMessage, SubReaderTellAndReferenceCounts) {
    WriterRef w;
    w->PutBits(7, 32);
    w->PutBits(42, 32);
    w->PutText("payload");
    ReaderRef r(w->ToReader());
    EXPECT_EQ(r->TakeBits(32), 7u);
    EXPECT_EQ(r->Tell(), 32u);

    // The start is an absolute bit position of the parent; the sub reader counts its own from 0.
    engine::MessageReader* sub = r->SubReader(r->Tell());
    EXPECT_EQ(sub->BitSize(), r->BitSize() - 32);
    EXPECT_EQ(sub->Tell(), 0u);
    sub->AddRef();
    sub->Release();
    EXPECT_EQ(sub->TakeBits(32), 42u);
    EXPECT_EQ(sub->TakeString(), "payload");
    EXPECT_TRUE(sub->AtEnd());
    // The sub reader keeps its bytes alive after the parent and the writer are gone.
    engine::MessageReader* tail = sub->SubReader(32);
    // The tail began at bit 32 of sub, just past the 42, so it starts with the text.
    sub->Release();
    EXPECT_EQ(tail->TakeString(), "payload");
    // A start past the end gives an empty reader, not null, and it still needs its Release.
    engine::MessageReader* none = tail->SubReader(10000);
    EXPECT_EQ(none->BitSize(), 0u);
    none->Release();
    tail->Release();
    EXPECT_EQ(r->TakeBits(32), 42u); // the parent's cursor is its own

    // A writer can go on after ToReader; the earlier reader is a snapshot.
    w->PutBits(9, 8);
    EXPECT_EQ(r->BitSize() + 8, w->BitCount());
}

TEST(BitMessage, UnalignedDataAndLongTextsRoundTrip) {
    std::vector<std::uint8_t> blob(1184 / 8);
    for (std::size_t i = 0; i < blob.size(); ++i) blob[i] = std::uint8_t(i * 37 + 11);
    std::string longText(70000, 'q');
    host::EngineStringTable& strings = host::EngineStringTable::Instance();
    const engine::HSTRING hs = strings.Make(longText);

    WriterRef w;
    // Three leading bits put both data fields off the byte boundary. Since 3 + 1184 + 13 = 1200,
    // the engine string starts on one again.
    w->PutBits(3, 3);
    w->PutData(blob.data(), blob.size() * 8);
    w->PutData(blob.data(), 13);
    w->PutEngineString(hs);
    strings.Release(hs);

    ReaderRef r(w->ToReader());
    EXPECT_EQ(r->TakeBits(3), 3u);
    std::vector<std::uint8_t> back(blob.size());
    r->TakeData(back.data(), back.size() * 8);
    EXPECT_EQ(back, blob);
    std::uint8_t part[2] = {0xFF, 0xFF};
    r->TakeData(part, 13);
    EXPECT_EQ(part[0], blob[0]);
    // 13 bits are the first byte and the low 5 bits of the second, hence the mask 0x1F. The
    // earlier 0xFF shows that the 3 bits above are cleared.
    EXPECT_EQ(part[1], blob[1] & 0x1F);
    const engine::HSTRING got = r->TakeEngineString();
    // A longer text is cut to kWireMaxBytes, and the written length matches the cut, as the reader
    // then stands exactly at its end.
    EXPECT_EQ(std::strlen(strings.Text(got)), host::EngineStringTable::kWireMaxBytes);
    strings.Release(got);
    EXPECT_TRUE(r->AtEnd());
    EXPECT_FALSE(r->Overrun());
}

TEST(BitMessage, WritersAndStringsWorkFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                host::EngineStringTable& strings = host::EngineStringTable::Instance();
                // With i below 200 the number differs for each thread and turn, as 2005 for thread
                // 2 at turn 5, so a text mixed up between threads would show.
                const engine::HSTRING hs = strings.Make(std::to_string(t * 1000 + i));
                engine::MessageWriter* w = host::NewMessageWriter();
                w->PutEngineString(hs);
                strings.Release(hs);
                engine::MessageReader* r = w->ToReader();
                w->Release();
                const engine::HSTRING got = r->TakeEngineString();
                // A failed ASSERT here returns from this thread's lambda alone; the other threads
                // run on and are still joined.
                ASSERT_EQ(std::string(strings.Text(got)), std::to_string(t * 1000 + i));
                strings.Release(got);
                r->Release();
            }
        });
    }
    for (auto& th : threads) th.join();
}

} // namespace
