/*
 * Writes effect creation records into a bit message, reads them back, and compares the fields, the
 * exact bit counts and the wire order. The Message helper turns its writer into a reader on the
 * first Read() call, so a test puts everything on the wire before that. Text fields are handles
 * into the shared EngineStringTable, and the round-trip tests release by hand both the handles
 * they made and those that reading produced. The other tests cover a type count above the limit, a
 * message that ends early, and null writers and readers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/BitMessage.h"
#include "host/EngineStringTable.h"
#include "scene/SmokeCreateRecord.h"
#include "scene/SprinklesCreateRecord.h"

namespace {

using host::EngineStringTable;

// Owns both ends of one message; the destructor releases the reader, if one was made, and then the
// writer.
struct Message {
    engine::MessageWriter* writer = host::NewMessageWriter();
    engine::MessageReader* reader = nullptr;
    ~Message() {
        if (reader) reader->Release();
        writer->Release();
    }
    // The reader is made once and reused, so a later call goes on from the same position and sees
    // the overrun state that the record's Read left behind.
    engine::MessageReader& Read() {
        if (!reader) reader = writer->ToReader();
        return *reader;
    }
};

std::string Text(engine::HSTRING h) {
    return EngineStringTable::Instance().Text(h);
}
// Handle 0 means no string, so there is nothing to give back to the table.
void Release(engine::HSTRING h) {
    if (h) EngineStringTable::Instance().Release(h);
}

// Exact comparison works because the floats travel as their 32 raw bits, with no rounding to allow
// for.
bool Same(const engine::LTVector& a, const engine::LTVector& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The components differ from each other, so a swap shows: Vec(3.0f) is (3, 3.25, -3).
engine::LTVector Vec(float base) {
    return engine::LTVector{base, base + 0.25f, -base};
}

// An engine string on the wire: 16-bit length and the bytes (0xFFFF for none).
std::size_t StringBits(const char* text) {
    // "Chimney" takes 16 + 56 = 72 bits; a null text takes the 16 of the length alone.
    return 16 + (text ? 8 * std::strlen(text) : 0);
}

SprinkleTypeRecord MakeType(int i) {
    SprinkleTypeRecord t;
    t.hFileName = EngineStringTable::Instance().Make("Leaf" + std::to_string(i) + ".ltb");
    // Odd types have a skin and even ones have none, so both forms of a string on the wire are
    // covered.
    t.hSkinName = i % 2 ? EngineStringTable::Instance().Make("skin.dtx") : 0;
    t.itemCount = 10u + i;
    t.driftSpeed = 1.5f * i;
    t.spriteSize = 32.0f;
    t.spawnRadius = 500.0f + i;
    t.spinLimits = Vec(0.5f * i);
    t.colour1 = Vec(10.0f * i);
    t.colour2 = Vec(200.0f);
    return t;
}

TEST(SmokeCreateRecord, RoundTripsAndSendsTheVectorsInWireOrder) {
    SmokeCreateRecord out;
    // Pointers let one loop give the ten floats different values, 1.5 to 10.5, so a field read
    // back into the wrong place is noticed.
    float* values[] = {&out.travelDistance, &out.speed,     &out.soundRadius, &out.particleRadius,   &out.startAlpha,
                       &out.endAlpha,       &out.startSize, &out.endSize,     &out.emissionInterval, &out.spreadRadius};
    for (int i = 0; i < 10; ++i) *values[i] = 1.5f + i;
    out.particlesPerEmission = 200;
    out.hSoundName = EngineStringTable::Instance().Make("Chimney");
    out.hTextureName = 0;
    out.colourMin = Vec(1.0f);
    out.colourMax = Vec(2.0f);
    out.velocityOffsetMin = Vec(3.0f);
    out.velocityOffsetMax = Vec(4.0f);
    // The field travels as a single bit, so this 5 is read back as 1.
    out.distanceThinning = 5;
    out.nearDistance = 100.0f;
    out.farDistance = 200.0f;

    Message m;
    // Eight bits ahead of the record: Write appends at the writer's position and Read goes on from
    // the reader's, so a record need not start at bit 0.
    m.writer->PutBits(35, 8);
    out.Write(m.writer);
    // 8 + 320 + 8 + 72 + 16 + 384 + 1 + 64 = 873 bits.
    EXPECT_EQ(m.writer->BitCount(), 8 + 10 * 32 + 8 + StringBits("Chimney") + StringBits(nullptr) + 4 * 96 + 1 + 64);

    engine::MessageReader& r = m.Read();
    ASSERT_EQ(r.TakeBits(8), 35u);
    SmokeCreateRecord in;
    in.hServerObj = 77;
    in.Read(&r);
    EXPECT_FALSE(r.Overrun());
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(in.hServerObj, 77u); // never on the wire
    float* back[] = {&in.travelDistance, &in.speed,     &in.soundRadius, &in.particleRadius,   &in.startAlpha,
                     &in.endAlpha,       &in.startSize, &in.endSize,     &in.emissionInterval, &in.spreadRadius};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*back[i], *values[i]) << i;
    EXPECT_EQ(in.particlesPerEmission, 200);
    EXPECT_EQ(Text(in.hSoundName), "Chimney");
    EXPECT_EQ(in.hTextureName, 0u);
    EXPECT_TRUE(Same(in.colourMin, out.colourMin));
    EXPECT_TRUE(Same(in.colourMax, out.colourMax));
    EXPECT_TRUE(Same(in.velocityOffsetMin, out.velocityOffsetMin));
    EXPECT_TRUE(Same(in.velocityOffsetMax, out.velocityOffsetMax));
    EXPECT_EQ(in.distanceThinning, 1);
    EXPECT_EQ(in.nearDistance, 100.0f);
    EXPECT_EQ(in.farDistance, 200.0f);

    // The bytes after the texts: velocity offsets, then colours, each three little-endian floats.
    r.Seek(8 + 10 * 32 + 8 + StringBits("Chimney") + StringBits(nullptr));
    // Bases 3 and 4 were given to the velocity offsets, 1 and 2 to the colours. Comparing in with
    // out could not show this order, since a Write and Read that agreed on another one would pass
    // too.
    for (float base : {3.0f, 4.0f, 1.0f, 2.0f}) {
        for (float expected : {base, base + 0.25f, -base}) {
            std::uint32_t bits = r.TakeBits(32);
            float value;
            // Copies the bit pattern; a plain conversion would turn the integer's value into a
            // float.
            std::memcpy(&value, &bits, sizeof value);
            EXPECT_EQ(value, expected);
        }
    }
    EXPECT_EQ(r.TakeBits(1), 1u);

    Release(out.hSoundName);
    Release(in.hSoundName);
}

TEST(SprinklesCreateRecord, AtMostSevenTypesTravel) {
    struct Case {
        std::uint32_t count;
        std::uint32_t typesOnWire;
    };
    // Seven is the largest count whose types are sent. From 8 up the message is just the 32-bit
    // count.
    const Case cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {9, 0}, {0xFFFFFFFF, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SprinklesCreateRecord out;
        out.typeCount = c.count;
        std::size_t expectedBits = 32;
        for (std::uint32_t i = 0; i < SprinklesCreateRecord::kMaxTypes; ++i) {
            // Every slot is filled whatever the count, so a type sent beyond the count would
            // change the bit total.
            out.types[i] = MakeType(static_cast<int>(i));
            if (i < c.typesOnWire) {
                // Type 0 takes 88 bits for Leaf0.ltb, 16 for its missing skin, 128 for four
                // numbers and 288 for three vectors, 520 in all. Type 1 has an 80-bit skin and
                // takes 584.
                expectedBits += StringBits(Text(out.types[i].hFileName).c_str()) +
                                StringBits(out.types[i].hSkinName ? "skin.dtx" : nullptr) + 4 * 32 + 3 * 96;
            }
        }
        Message m;
        out.Write(m.writer);
        EXPECT_EQ(m.writer->BitCount(), expectedBits);

        SprinklesCreateRecord in;
        in.Read(&m.Read());
        EXPECT_FALSE(m.Read().Overrun());
        // The count comes back as sent even when it is too large and no types followed it.
        EXPECT_EQ(in.typeCount, c.count);
        for (std::uint32_t i = 0; i < SprinklesCreateRecord::kMaxTypes; ++i) {
            const SprinkleTypeRecord& a = in.types[i];
            if (i < c.typesOnWire) {
                const SprinkleTypeRecord& b = out.types[i];
                EXPECT_EQ(Text(a.hFileName), Text(b.hFileName));
                EXPECT_EQ(a.hSkinName != 0, b.hSkinName != 0);
                EXPECT_EQ(a.itemCount, b.itemCount);
                EXPECT_EQ(a.driftSpeed, b.driftSpeed);
                EXPECT_EQ(a.spriteSize, b.spriteSize);
                EXPECT_EQ(a.spawnRadius, b.spawnRadius);
                EXPECT_TRUE(Same(a.spinLimits, b.spinLimits));
                EXPECT_TRUE(Same(a.colour1, b.colour1));
                EXPECT_TRUE(Same(a.colour2, b.colour2));
            } else {
                EXPECT_EQ(a.hFileName, 0u); // untouched: a new type
                EXPECT_EQ(a.hSkinName, 0u);
                EXPECT_EQ(a.itemCount, 0u);
            }
            // Slots that were not sent hold 0 here, which Release skips; the handles in out were
            // made for every slot.
            Release(a.hFileName);
            Release(a.hSkinName);
            Release(out.types[i].hFileName);
            Release(out.types[i].hSkinName);
        }
    }
}

TEST(SprinklesCreateRecord, CountOfEightKeepsTheReadersTypesAndShortMessagesReadZeros) {
    SprinklesCreateRecord keep;
    // A value already in the reader shows whether Read clears the types when the count is out of
    // range.
    keep.types[0].itemCount = 42;
    {
        Message m;
        m.writer->PutBits(8, 32);
        keep.Read(&m.Read());
        EXPECT_EQ(keep.typeCount, 8u);
        EXPECT_EQ(keep.types[0].itemCount, 42u);
    }
    {
        Message m; // a count of 2 with nothing after it
        m.writer->PutBits(2, 32);
        SprinklesCreateRecord in;
        in.Read(&m.Read());
        // Reading past the end yields zeros and sets the overrun state while the count stays 2, so
        // Overrun() is what tells this record from one with two blank types.
        EXPECT_TRUE(m.Read().Overrun());
        EXPECT_EQ(in.typeCount, 2u);
        EXPECT_EQ(in.types[1].itemCount, 0u);
        EXPECT_EQ(in.types[1].spawnRadius, 0.0f);
    }
}

TEST(CreateRecords, NullWriterAndReaderDoNothing) {
    // Values other than the defaults come first, so a Read that reset the record on a null reader
    // would be caught.
    SprinklesCreateRecord sprinkles;
    sprinkles.typeCount = 3;
    sprinkles.types[0].itemCount = 9;
    SmokeCreateRecord smoke;
    smoke.speed = 2.0f;
    SFXCreateStruct base;

    sprinkles.Write(nullptr);
    sprinkles.Read(nullptr);
    sprinkles.types[0].Read(nullptr);
    smoke.Write(nullptr);
    smoke.Read(nullptr);
    EXPECT_EQ(sprinkles.typeCount, 3u);
    EXPECT_EQ(sprinkles.types[0].itemCount, 9u);
    EXPECT_EQ(smoke.speed, 2.0f);

    Message m;
    base.Write(m.writer); // the base writes nothing
    EXPECT_EQ(m.writer->BitCount(), 0u);
}

} // namespace
