/*
 * Checks who owns the references that message holders keep, and that what is written through a
 * holder arrives bit for bit. The first test adopts a writer that counts its calls, so each
 * missing or extra Release shows as a number. The others use the fixture's engine, either reading
 * a sent message back or taking the engine interface away to see that failure is reported and
 * nothing is sent. Tests that set g_pLTCommon to null must put it back, since it is global.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/ShellCoreFixture.h"
#include "host/BitMessage.h"
#include "scene/PlayerMgr.h"
#include "shell/MessageReaderHolder.h"
#include "shell/MessageWriterHolder.h"
#include "shell/ShellMessages.h"

namespace shellcore {
namespace {

// A writer and reader that only count their references.
struct CountingReader : engine::MessageReader {
    // Release only counts and never deletes, so these objects can live on the stack and be
    // inspected after their holders are gone.
    int adds = 0, releases = 0;
    void AddRef() override { ++adds; }
    void Release() override { ++releases; }
    std::uint32_t TakeBits(unsigned) override { return 0; }
    std::uint64_t TakeBits64(unsigned) override { return 0; }
    void TakeData(void*, std::size_t) override {}
    std::size_t TakeText(char*, std::size_t) override { return 0; }
    std::string TakeString() override { return {}; }
    engine::HOBJECT TakeObject() override { return 0; }
    engine::HSTRING TakeEngineString() override { return 0; }
    void Seek(std::size_t) override {}
    std::size_t Tell() const override { return 0; }
    std::size_t BitSize() const override { return 0; }
    bool AtEnd() const override { return true; }
    bool Overrun() const override { return false; }
    engine::MessageReader* SubReader(std::size_t) override { return nullptr; }
};

struct CountingWriter : engine::MessageWriter {
    int adds = 0, releases = 0, readers = 0;
    // A member, so its counts can still be read after the writer's holder has released the writer.
    CountingReader reader;
    void AddRef() override { ++adds; }
    void Release() override { ++releases; }
    void PutBits(std::uint32_t, unsigned) override {}
    void PutBits64(std::uint64_t, unsigned) override {}
    void PutData(const void*, std::size_t) override {}
    void PutText(const char*) override {}
    void PutObject(engine::HOBJECT) override {}
    void PutEngineString(engine::HSTRING) override {}
    engine::MessageReader* ToReader() override {
        ++readers;
        return &reader; // handed over with one reference
    }
    std::size_t BitCount() const override { return 0; }
};

TEST(MessageHolderTest, EachHolderReleasesTheOneReferenceItAdopted) {
    engine::ILTCommon* saved = g_pLTCommon;
    g_pLTCommon = nullptr; // no engine: holders start empty
    CountingWriter writer;
    {
        MessageWriterHolder empty;
        EXPECT_FALSE(empty);
        empty.Reset(); // nothing to release
        MessageReaderHolder noReader;
        // Asking an empty holder for a reader is allowed and leaves the target empty.
        empty.GetReader(noReader);
        EXPECT_FALSE(noReader);
    }
    {
        // Declared outside the inner block so that it outlives the writer's holder.
        MessageReaderHolder reader;
        {
            MessageWriterHolder holder;
            holder.Adopt(&writer);
            holder.GetReader(reader);
            EXPECT_EQ(writer.readers, 1);
        } // the writer goes first; the reader's reference is its own
        EXPECT_EQ(writer.releases, 1);
        EXPECT_EQ(writer.reader.releases, 0);
    }
    // Adopt takes over the reference it is given without adding one, so a single Release balances
    // it. The same holds for the reader handed out by ToReader.
    EXPECT_EQ(writer.adds, 0);
    EXPECT_EQ(writer.reader.adds, 0);
    EXPECT_EQ(writer.reader.releases, 1);
    {
        MessageWriterHolder holder;
        holder.Adopt(&writer);
        holder.Reset();
        EXPECT_EQ(writer.releases, 2);
        // The first Reset left the holder empty, so neither this one nor the destructor releases
        // again.
        holder.Reset();
    }
    EXPECT_EQ(writer.releases, 2); // not a second time after Reset
    // The checks above are all EXPECT, which carry on after a failure, so this line is still
    // reached.
    g_pLTCommon = saved;
}

TEST_F(ShellCoreTest, HolderSendsReachTheServerWithTheirExactBits) {
    MessageWriterHolder message = NewGameMessage(6, 500);
    ASSERT_TRUE(message);
    // One single bit puts everything after it off the byte boundaries, so the floats and the
    // 64-bit value must be shifted correctly to survive.
    message->PutBits(1, 1);
    const float xyz[3] = {1.5f, -2.0f, 1000.25f};
    message->PutData(xyz, 96);
    // The low half comes first: 0xDEADBEEF and 0x01234567 read back as 0x01234567DEADBEEF.
    message.WriteU64(0xDEADBEEF, 0x01234567);
    ASSERT_EQ(SendToServer(message, 0), engine::LT_OK);
    ASSERT_EQ(engine->Sent().size(), 1u);
    const auto& sent = engine->Sent()[0];
    EXPECT_EQ(sent.bits, 32u + 32u + 1u + 96u + 64u);
    // Takes the exact length of 225 bits. Whole bytes would make it 232, and AtEnd below would
    // then see 7 padding bits unread.
    engine::MessageReader* r = host::NewMessageReader(sent.bytes.data(), sent.bits);
    EXPECT_EQ(r->TakeBits(32), 6u);
    EXPECT_EQ(r->TakeBits(32), 500u);
    EXPECT_EQ(r->TakeBits(1), 1u);
    float back[3] = {};
    r->TakeData(back, 96);
    EXPECT_EQ(std::memcmp(back, xyz, sizeof xyz), 0);
    EXPECT_EQ(r->TakeBits64(64), 0x01234567DEADBEEFull);
    EXPECT_TRUE(r->AtEnd());
    // A plain pointer with no holder around it, so its reference is given back by hand.
    r->Release();

    // The holder keeps its writer: the same message goes back to the client as well.
    EXPECT_EQ(LoopBackToClient(message, 0), engine::LT_OK);
}

TEST_F(ShellCoreTest, AMessageTheEngineCouldNotMakeSendsNothing) {
    engine::ILTCommon* saved = g_pLTCommon;
    g_pLTCommon = nullptr;
    EXPECT_FALSE(NewGameMessage(6, 75));
    // The empty holder goes straight into the send, which has to report LT_ERROR and not use the
    // writer that is absent.
    EXPECT_EQ(SendToServer(NewEngineMessage(260), 0), engine::LT_ERROR);
    EXPECT_EQ(LoopBackToClient(NewGameMessage(7, 911), 0), engine::LT_ERROR);
    PlayerMgr_Instance().StopFollow();
    EXPECT_EQ(PlayerMgr_Instance().SendMoveRequest(1, {1, 2, 3}), engine::LT_ERROR);
    g_pLTCommon = saved;
    // Runs a frame with the interface back in place, so a message merely put off until later would
    // show up in Sent.
    Frame();
    EXPECT_TRUE(engine->Sent().empty());
}

} // namespace
} // namespace shellcore
