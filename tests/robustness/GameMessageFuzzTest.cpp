// Malformed game and engine messages: random and truncated payloads for every message the data layer
// takes in and every engine message class the client shell handles. Nothing may crash or read outside
// a buffer; the records stay usable afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "datalayer/GameDataAll.h"
#include "Mutator.h"
#include "platform/Log.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "scene/SmokeCreateRecord.h"
#include "scene/SprinklesCreateRecord.h"
#include "shell/EngineMessageClass.h"
#include "common/ShellCoreFixture.h"

namespace shellcore {

namespace {

namespace msg = datalayer::msg;

// Feeds seeded random payloads to the data layer's intake, to the shell's engine message handler
// and to its special effect handler. PutFieldSoup fills a writer with plausible fields, CutReader
// turns it into a reader that may end too early, and the first two tests pass that reader on and
// then release it. State is kept between the rounds of a test, so later payloads meet whatever
// earlier ones left behind. These ids are also used by the shell test as the inner id of game
// messages.
constexpr std::uint32_t kDataLayerIds[] = {
    msg::kPlayerLogin,
    msg::kPlayerLogout,
    msg::kReturnToCharSel,
    msg::kReturnToLogin,
    msg::kCharPickInfoList,
    msg::kWorldEnterConfirm,
    msg::kCharData,
    msg::kCharDataInit,
    msg::kSwitchScreenIntoWorld,
    msg::kObjectSelected,
    msg::kAddQuest,
    msg::kUpdateQuest,
    msg::kQuestCancel,
    msg::kQuestRemove,
    msg::kQuestInit,
    msg::kFinishInit,
    msg::kItemInstanceUpdate,
    msg::kItemContainerUpdate,
    msg::kPvpContestStandInfo,
    msg::kCharBuffs,
    msg::kBuffUpdate,
    msg::kClearBuff,
    msg::kNetLagInfo,
    msg::kMapUpdateMapId,
    msg::kNotifyUrl,
    msg::kWorldObjectAdd,
    msg::kWorldObjectRemove,
    msg::kWorldObjectReset,
    msg::kCharDataUpdate,
    msg::kBagSlotsUpdate,
    msg::kStorageSlotsUpdate,
};

// The three plain numbers at the end take the same path as the named classes; 0 and 0xFFFFFFFF are
// the ends of the 32-bit range.
constexpr std::uint32_t kEngineClasses[] = {
    kEngineMessageGame,
    kEngineMessageCameraPlacements,
    kEngineMessagePreviewObject,
    kEngineMessageWorldSettings,
    kEngineMessageComposeTexture,
    kEngineMessageWorldName,
    kEngineMessageLeaveRule,
    kEngineMessageEnterRule,
    kEngineMessageEffectRequest,
    kEngineMessageAddDebugLine,
    kEngineMessageRemoveDebugLine,
    kEngineMessageFarZ,
    kEngineMessageCameraSelect,
    0u,
    6u,
    0xFFFFFFFFu,
};

// Appends a random run of the fields the payloads are made of: counts (small, at a limit or huge),
// numbers, ids, texts, whole item and mission records, and raw bytes.
void PutFieldSoup(robustness::Mutator& m, engine::MessageWriter& w) {
    // Zero fields is a possible draw and leaves the writer as it was, so empty payloads are tried
    // too.
    const int fields = static_cast<int>(m.Int(0, 10));
    for (int f = 0; f < fields; ++f) {
        // Int includes both ends, so there are eleven equally likely outcomes and the default
        // branch stands for 10 alone.
        switch (m.Int(0, 10)) {
            case 0:
                w.PutBits(static_cast<std::uint32_t>(m.Int(0, 3)), 16);
                break;
            case 1:
                // Half of these are the largest 16-bit value. A reader that takes one as a count
                // finds at most nine more fields behind it, so it has to stop on its own.
                w.PutBits(m.Chance(50) ? 0xFFFFu : static_cast<std::uint32_t>(m.Int(200, 5000)), 16);
                break;
            case 2:
                w.PutBits(m.Bits32(), 32);
                break;
            case 3:
                w.PutBits(static_cast<std::uint32_t>(m.Int(0, 4)), 8);
                break;
            case 4:
                w.PutBits64((static_cast<std::uint64_t>(m.Bits32()) << 32) | m.Bits32());
                break;
            case 5:
                w.PutBits64(static_cast<std::uint64_t>(m.Int(0, 3)));
                break;
            case 6:
                w.PutText(m.NastyValue().c_str());
                break;
            case 7: {
                const auto raw = m.Bytes(ItemInstanceRecord::Bytes().size());
                // PutData takes its length in bits, hence the factor of 8.
                w.PutData(raw.data(), raw.size() * 8);
                break;
            }
            case 8: {
                const auto raw = m.Bytes(PlayerMissionRecord::kImageSize);
                w.PutData(raw.data(), raw.size() * 8);
                break;
            }
            case 9: {
                // Only the name is set; the other members keep their defaults. The codec's own
                // layout lets some payloads get further into a reader than loose fields would.
                PlayerRecord record;
                record.name = m.NastyValue();
                datalayer::PayloadCodec::WritePlayerBody(w, record, static_cast<unsigned>(m.Int(0, 300)));
                break;
            }
            default: {
                const auto raw = m.Bytes(static_cast<std::size_t>(m.Int(0, 40)));
                // An empty vector may hand out a null data pointer, so a zero-length write is
                // skipped.
                if (!raw.empty()) w.PutData(raw.data(), raw.size() * 8);
                break;
            }
        }
    }
}

// A reader over a random prefix (cut at any bit) of what the writer holds, or over all of it.
engine::MessageReader* CutReader(robustness::Mutator& m, engine::MessageWriter& w) {
    // The bytes and the bit count have to be taken before Release, because the new reader is built
    // from them afterwards.
    engine::MessageReader* whole = w.ToReader();
    const std::vector<std::uint8_t> bytes = host::MessageBytes(*whole);
    const std::size_t bits = whole->BitSize();
    whole->Release();
    // The cut counts bits, not bytes. A 16-bit count followed by a 32-bit number makes 48 bits;
    // cut at 20, the count is whole but only 4 bits of the number remain.
    const std::size_t cut = m.Chance(30) ? bits : static_cast<std::size_t>(m.Int(0, static_cast<std::int64_t>(bits)));
    return host::NewMessageReader(bytes.data(), cut);
}

class GameMessageFuzz : public ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        // Each logged line counts as one refusal, whatever its text says.
        platform::SetLogSink([this](const std::string&) { ++refusals; });
        InitDataTemplateWithHost(
            ".xds", std::make_shared<datalayer::FolderDataHost>(std::string(ZOR_SOURCE_DIR) + "/sample/client"));
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture is
        // destroyed, or a later log line would write through a dangling pointer.
        platform::SetLogSink(nullptr);
        ShellCoreTest::TearDown();
    }

    // Reads what the intake keeps, so records a message left half-made would show up.
    static void TouchRecords() {
        // The local player record can be null here. The results of these reads are dropped; what
        // matters is that the stored records can still be walked.
        if (const PlayerRecord* local = g_pServerObjectMgr->GetLocalPlayerRecord()) (void)local->name.size();
        (void)g_pItemDAO->FindItemByGuidString("x");
        (void)g_pBuffSpec->LocalHasBuffKind(1);
        (void)g_pPVPContestDao->GetContestSide(0);
    }

    int refusals = 0;
};

// Runs 24 seeds over 31 ids with 6 rounds each, 4464 payloads in all. One mutator serves a whole
// seed, so to repeat a failure the seed has to be run from its first id.
TEST_F(GameMessageFuzz, DataLayerIntakeTakesRandomAndCutPayloadsOfEveryMessage) {
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        robustness::Mutator m(seed);
        for (std::uint32_t id : kDataLayerIds) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " message " + std::to_string(id));
            for (int round = 0; round < 6; ++round) {
                engine::MessageWriter* w = host::NewMessageWriter();
                PutFieldSoup(m, *w);
                engine::MessageReader* r = CutReader(m, *w);
                DataLayerApply(id, r);
                // The position is checked against the cut size, so an intake that steps past the
                // end on the strength of a large count is caught here.
                EXPECT_LE(r->Tell(), r->BitSize());
                r->Release();
                w->Release();
                TouchRecords();
            }
        }
    }
    EXPECT_GT(refusals, 0); // short lists and records are reported, not taken
}

TEST_F(GameMessageFuzz, ShellTakesRandomPayloadsOfEveryEngineMessageClass) {
    for (std::uint32_t seed = 11; seed <= 40; ++seed) {
        robustness::Mutator m(seed);
        for (std::uint32_t engineClass : kEngineClasses) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " class " + std::to_string(engineClass));
            for (int round = 0; round < 6; ++round) {
                engine::MessageWriter* w = host::NewMessageWriter();
                // The class comes first, as 32 bits. CutReader may cut inside it, so the shell
                // also gets messages too short to name their class.
                w->PutBits(engineClass, 32);
                // Game messages carry a second id. Seven in ten use a listed one so that the
                // payload gets past the dispatch; the rest are arbitrary 32-bit values.
                if (engineClass == kEngineMessageGame)
                    w->PutBits(m.Chance(70) ? kDataLayerIds[m.Int(0, std::size(kDataLayerIds) - 1)] : m.Bits32(), 32);
                if (m.Chance(50)) {
                    PutFieldSoup(m, *w);
                } else {
                    const auto raw = m.Bytes(static_cast<std::size_t>(m.Int(0, 120)));
                    if (!raw.empty()) w->PutData(raw.data(), raw.size() * 8);
                }
                engine::MessageReader* r = CutReader(m, *w);
                shell->OnEngineMessage(r);
                r->Release();
                w->Release();
            }
        }
    }
    // Through the host's loop as well, and the shell still answers afterwards.
    robustness::Mutator m(99);
    for (std::uint32_t engineClass : kEngineClasses) {
        // These messages are delivered whole: the class and then up to 16 random bytes.
        Deliver([&](engine::MessageWriter& w) {
            w.PutBits(engineClass, 32);
            const auto raw = m.Bytes(static_cast<std::size_t>(m.Int(0, 16)));
            if (!raw.empty()) w.PutData(raw.data(), raw.size() * 8);
        });
    }
    Frame();
    // A null reader has to be tolerated, as the checks below run only if this call returns.
    shell->OnEngineMessage(nullptr);
    // A well-formed message after all the damaged ones: reading its text back shows that the
    // intake still stores values.
    DeliverGame(msg::kNotifyUrl, [](engine::MessageWriter& w) { w.PutText("http://example.invalid/"); });
    Frame();
    EXPECT_EQ(g_pSaleAgentSpec->GetWebRootUrl(), "http://example.invalid/");
}

TEST_F(GameMessageFuzz, SpecialEffectMessagesAndEffectRecordsFromRandomPayloads) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        robustness::Mutator m(seed);
        const auto bytes = m.Bytes(static_cast<std::size_t>(m.Int(0, 160)));
        // The bit length is drawn separately and may end inside a byte, but it is at most the size
        // of the buffer in bits.
        engine::MessageReader* r =
            host::NewMessageReader(bytes.data(), static_cast<std::size_t>(m.Int(0, bytes.size() * 8)));
        const engine::HOBJECT object = m.Chance(50) ? engine::kNullObject : m.Bits32();
        shell->OnSpecialEffectMessage(object, r);
        // The handler and both record types read the same payload, so the position has to go back
        // to the start before each of them.
        r->Seek(0);
        SprinklesCreateRecord sprinkles;
        sprinkles.Read(r);
        // The strings are released whatever Read made of the payload, so a record that was only
        // partly filled has to cope with it too.
        sprinkles.ReleaseStrings(g_pLTClient);
        r->Seek(0);
        SmokeCreateRecord smoke;
        smoke.Read(r);
        smoke.ReleaseStrings(g_pLTClient);
        // Removal names the same object as the message did, including the null object, so anything
        // kept for it is exercised as well.
        shell->OnObjectRemoved(object);
        r->Release();
    }
}

} // namespace
} // namespace shellcore
