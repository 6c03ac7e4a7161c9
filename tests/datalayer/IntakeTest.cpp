/*
 * Feeds hand-built server messages into the data layer and checks what its global holder objects
 * answer afterwards. Most tests load the fixture data, write a payload field by field, apply it
 * under a message id and query the holder that keeps the result. The same rules return throughout:
 * a payload that is cut short leaves the earlier state as it was, records are refilled in place so
 * that pointers to them stay valid, and logout drops what belongs to the session. Other tests
 * cover the life of the holders themselves and the text form of an item record.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "datalayer/GameDataAll.h"
#include "DataLayerFixture.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"

namespace {

namespace msg = datalayer::msg;
using datalayer::PayloadCodec;
using dltest::DataLayerTest;
using engine::MessageWriter;

// The character the tests log in as. Other ids stand for other characters and objects, so
// ownership and local-only rules can be told apart.
constexpr std::uint32_t kLocalId = 1234;

// The smallest useful character: level 35, life state 1. A later update to life state 2 is what
// makes IsDead answer true.
PlayerRecord MakePlayer(std::uint32_t id, const char* name, int profession = 1) {
    PlayerRecord p;
    p.SetAttr(PlayerRecord::kCharacterId, static_cast<std::int32_t>(id));
    p.SetAttr(PlayerRecord::kProfession, profession);
    p.SetAttr(PlayerRecord::kLevel, 35);
    p.SetAttr(PlayerRecord::kLifeState, 1);
    p.name = name;
    return p;
}

class IntakeTest : public DataLayerTest {
protected:
    // The base class is set up first and the fixture data loaded after it, so each test of this
    // class starts with templates and without a logged-in player.
    void SetUp() override {
        DataLayerTest::SetUp();
        LoadFixture();
    }
    // The message id is a parameter because kCharDataInit carries the same body as the login and
    // is tried with it too.
    void Login(const PlayerRecord& p, std::uint32_t id = msg::kPlayerLogin) {
        Apply(id, [&](MessageWriter& w) { PayloadCodec::WritePlayerBody(w, p, 340); });
    }
    // Appends one item image. A template id of 0 stands for an empty slot, which still takes its
    // place in a container's list.
    static void PutItem(MessageWriter& w, std::int32_t templateId, std::int32_t count, std::uint8_t flags = 0,
                        const char* guid = "") {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.count = count;
        item.flags = flags;
        item.guid = guid;
        PayloadCodec::WriteItem(w, item);
    }
    // Appends one mission image with just its first condition set. Init and add messages carry one
    // image for a mission, updates carry two.
    static void PutMission(MessageWriter& w, std::int32_t id, std::int32_t state, std::int32_t cond0State = 0) {
        PlayerMissionRecord m;
        m.missionId = id;
        m.state = state;
        m.conditions[0].state = cond0State;
        PayloadCodec::WriteMissionImage(w, m);
    }
};

// The 49 exported pointers, for the lifecycle checks.
std::vector<const void*> AllSingletons() {
    // The pointers are copied at the time of the call, so a check after freeing or reloading has
    // to call this again instead of keeping an old list.
    return {g_pActivityDao,    g_pBuffSpec,        g_pBusinessSpec,       g_pCharListInfoSpec,
            g_pChatSpec,       g_pClanSpec,        g_pCurrencyManageSpec, g_pDaoBee,
            g_pDaoFellow,      g_pDaoFellowRefine, g_pDaoFriendPresent,   g_pDaoMail,
            g_pDAOPVPRevenge,  g_pDataTemplate,    g_pGameStatusSpec,     g_pGangSpec,
            g_pGangStorageDAO, g_pGuideManage,     g_pGuildBattleSpec,    g_pGuildChallengeSpec,
            g_pHonorSpec,      g_pItemDAO,         g_pJugdeSpec,          g_pLaborageSpec,
            g_pLoginSpec,      g_pMakeItemSpec,    g_pMakeMaterialSpec,   g_pMallFittingSpec,
            g_pMapInstanceDao, g_pMiscSpec,        g_pMissionManage,      g_pNpcSpec,
            g_pPVPContestDao,  g_pPlayerViewSpec,  g_pQuizSpec,           g_pRequtationSpec,
            g_pRouletteSpec,   g_pSaleAgentSpec,   g_pServerObjectMgr,    g_pShopManage,
            g_pShortcutSpec,   g_pSocialitySpec,   g_pSpellSpec,          g_pStallSpec,
            g_pSystemInfoSpec, g_pTeamManage,      g_pTitelSpec,          g_pTrumpSpec,
            g_pWorldInfoSpec};
}

// Taken before any test runs: the objects exist from library load, empty, in front-end state.
struct LoadState {
    bool allExist = false;
    // The values start at -1, which the checks do not accept, so a probe that did not run or found
    // no object shows up as a failure.
    int viewMode = -1;
    int ready = -1;
} g_atLoad;

// The test library runs an environment's SetUp before the first test, which is the one moment when
// no fixture has yet loaded or freed anything.
class LoadStateProbe : public ::testing::Environment {
public:
    void SetUp() override {
        const auto all = AllSingletons();
        // The size is compared first, so a pointer added to or taken from the list fails here
        // until the number 49 is changed with it.
        g_atLoad.allExist = all.size() == 49 && std::all_of(all.begin(), all.end(), [](const void* p) { return p; });
        g_atLoad.viewMode = g_pGameStatusSpec ? g_pGameStatusSpec->GetViewMode() : -1;
        g_atLoad.ready = g_pGameStatusSpec ? g_pGameStatusSpec->IsStatusReady() : -1;
    }
};
// Registering in the initialiser of a global places the probe ahead of the test run without a main
// of its own. The test library takes ownership of the object and deletes it.
const auto* const g_probe = ::testing::AddGlobalTestEnvironment(new LoadStateProbe);

// Walks through the whole life of the holders: present at load, filled by the first loading, gone
// after freeing, and created again by a second loading.
TEST_F(DataLayerTest, SingletonsLiveFromLoadUntilFreedAndReturnWithInit) {
    EXPECT_TRUE(g_atLoad.allExist);
    EXPECT_EQ(g_atLoad.viewMode, 0);
    EXPECT_EQ(g_atLoad.ready, 0);

    LoadFixture();
    for (const void* p : AllSingletons()) EXPECT_NE(p, nullptr);
    EXPECT_EQ(g_pGameStatusSpec->IsStatusReady(), 1);

    // Freeing sets every exported pointer to null, and the host is gone as well. Code that keeps a
    // copy of a pointer across this call is left with a stale one.
    FreeDataTemplate();
    for (const void* p : AllSingletons()) EXPECT_EQ(p, nullptr);
    Apply(msg::kPlayerLogin); // harmless without the objects
    EXPECT_EQ(DataLayerHost(), nullptr);

    // A second loading has to work like the first: templates can be found again and no player
    // record is left over.
    LoadFixture();
    EXPECT_NE(g_pDataTemplate->GetMapTemplate(998), nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
}

// Follows one record pointer through login, sparse updates, a full refresh and a refused message,
// and then checks that logout ends it. Callers may hold the pointer during a session but not past
// logout.
TEST_F(IntakeTest, LocalRecordFollowsLoginUpdatesAndLogout) {
    ASSERT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
    PlayerRecord p = MakePlayer(kLocalId, "云中客");
    p.gangName = "天下会";
    p.SetAttr(PlayerRecord::kExperience, 5);
    // Experience is 64 bits wide and takes two 32-bit attributes, low half first. A low half of 5
    // and a high half of 1 read back as 0x100000005.
    p.SetAttr(PlayerRecord::kExperience + 1, 1);
    Login(p);
    const PlayerRecord* rec = g_pServerObjectMgr->GetLocalPlayerRecord();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerId(), kLocalId);
    EXPECT_EQ(rec->name, "云中客");
    EXPECT_EQ(rec->gangName, "天下会");
    EXPECT_EQ(rec->Level(), 35);
    EXPECT_EQ(rec->AttrU64(PlayerRecord::kExperience), 0x100000005ULL);
    // The second argument is the high half of the object id, which is 0 for this character.
    EXPECT_EQ(g_pServerObjectMgr->GetPlayerRecord(kLocalId, 0), rec);

    // Sparse update, then the unnamed slot-count messages; the record keeps its address.
    Apply(msg::kCharDataUpdate, [](MessageWriter& w) {
        // The update is a 16-bit count followed by pairs of a 16-bit attribute index and a 32-bit
        // value. An index outside the record is skipped without stopping the rest of the message.
        w.PutBits(2, 16);
        w.PutBits(PlayerRecord::kLifeState, 16);
        w.PutBits(2, 32);
        w.PutBits(9999, 16); // beyond the record: ignored
        w.PutBits(1, 32);
    });
    Apply(msg::kBagSlotsUpdate, [](MessageWriter& w) { w.PutBits(60, 32); });
    Apply(msg::kStorageSlotsUpdate, [](MessageWriter& w) { w.PutBits(80, 32); });
    EXPECT_TRUE(rec->IsDead());
    EXPECT_EQ(rec->Attr(PlayerRecord::kBagSlots), 60);
    EXPECT_EQ(rec->Attr(PlayerRecord::kStorageSlots), 80);

    // The same character arrives again in full. The record is refilled where it stands, so rec is
    // still valid and shows the new profession.
    Login(MakePlayer(kLocalId, "云中客", 2), msg::kCharDataInit);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord(), rec);
    EXPECT_EQ(rec->Attr(PlayerRecord::kProfession), 2);

    // A cut body leaves the record as it was.
    Apply(msg::kCharData, [](MessageWriter& w) {
        // The body announces 300 attributes and brings one. Had it been taken in part, the
        // character id might have become 77; instead it stays as it was.
        w.PutBits(300, 16);
        w.PutBits(77, 32);
    });
    EXPECT_TRUE(Logged("message 109: character record too short"));
    EXPECT_EQ(rec->CharacterId(), kLocalId);

    // rec must not be read from here on, since the record behind it is gone. The player id falls
    // back to 0.
    Apply(msg::kPlayerLogout);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerId(), 0u);

    Apply(msg::kPlayerLogin); // no body: a blank record for the session
    ASSERT_NE(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord()->Level(), 0);
}

// Adds one object of each sort along with several damaged ones, then checks that each lands in its
// own lookup and that removal and reset take away just what they should.
TEST_F(IntakeTest, WorldObjectAddCarriesTheRecordAfterTheShellsPrefix) {
    Login(MakePlayer(kLocalId, "本人"));
    // The high half is 7 and the low half 0x42, so a lookup that ignored the high half would be
    // caught by the object 0x42 added later.
    const std::uint64_t creature = 0x0000000700000042ULL;
    // Writes the prefix and then whatever body is given. An empty function stands for a message
    // that ends after the prefix.
    auto add = [&](std::uint64_t id, std::uint32_t type, const std::function<void(MessageWriter&)>& body) {
        Apply(msg::kWorldObjectAdd, [&](MessageWriter& w) {
            w.PutBits64(id);
            w.PutObject(17);
            w.PutBits(type, 32);
            if (body) body(w);
        });
    };
    add(creature, 4, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(9001, 32); // template
        w.PutBits(6, 8);     // kind: owned
        w.PutBits(0, 32);    // state
        w.PutBits(1, 8);     // flags
        w.PutBits(12, 32);   // level
        w.PutBits(80, 32);
        w.PutBits(100, 32);
        // The owner is a 64-bit id, here the local player. The two texts after it close the
        // required part of the record.
        w.PutBits64(kLocalId);
        w.PutText("小青蛇");
        w.PutText("本人的宠物");
    });
    add(55, 2, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kCharacter, 8);
        PayloadCodec::WritePlayerBody(w, MakePlayer(55, "路人甲"), 60);
    });
    add(56, 32, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kSceneObject, 8);
        w.PutBits(5001, 32);
        w.PutBits(3, 32);
        w.PutText("王掌柜");
        w.PutText("杂货");
    });
    add(57, 4, {}); // the shell's prefix only
    // A record kind the intake does not know is logged with its number and nothing is stored.
    add(58, 4, [](MessageWriter& w) { w.PutBits(9, 8); });
    // The kind is valid but the record stops after the template id, so it is logged as too short.
    add(59, 4, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(1, 32);
    });
    // The optional tail: the level follows the owner's, the name colour, the gang building.
    add(60, 4, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(9001, 32);
        w.PutBits(17, 8);
        w.PutBits(0, 32);
        w.PutBits(0, 8);
        w.PutBits(3, 32);
        w.PutBits(500, 32);
        w.PutBits(500, 32);
        w.PutBits64(12);
        w.PutText("聚义厅");
        w.PutText("");
        // The tail is two 8-bit values and one 32-bit value, which come back below as
        // levelFollowsOwner 1, colour 1 and buildingId 4.
        w.PutBits(1, 8);
        w.PutBits(1, 8);
        w.PutBits(4, 32);
    });

    // An object can be asked for by the two halves of its id, low half first, or by the whole
    // 64-bit id. Both must lead to the same record.
    const WorldObjectRecord* o = g_pServerObjectMgr->GetWorldObject(0x42u, 7u);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetWorldObject(creature), o);
    EXPECT_EQ(o->kind, 6);
    EXPECT_EQ(o->name, "小青蛇");
    EXPECT_EQ(o->maxHp, 100);
    EXPECT_EQ(g_pServerObjectMgr->GetPlayerRecord(55)->name, "路人甲");
    EXPECT_EQ(g_pServerObjectMgr->GetObjectTemplateRecord(56)->npcTemplateId, 5001);
    EXPECT_EQ(g_pServerObjectMgr->GetObjectTemplateRecord(56)->contestPointId, 3);
    // A record without the tail is still accepted, and its optional fields read as 0.
    EXPECT_EQ(o->levelFollowsOwner, 0); // without the tail
    EXPECT_EQ(o->buildingId, 0);
    const WorldObjectRecord* hall = g_pServerObjectMgr->GetWorldObject(60);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->levelFollowsOwner, 1);
    EXPECT_EQ(hall->colour, 1);
    EXPECT_EQ(hall->buildingId, 4);
    // With nothing after the prefix there is no record to keep, and this is not treated as a
    // damaged message like 58 and 59.
    EXPECT_EQ(g_pServerObjectMgr->GetWorldObject(57), nullptr);
    EXPECT_TRUE(Logged("message 675: unknown record kind 9"));
    EXPECT_TRUE(Logged("message 675: object record too short"));
    // Characters can be interacted with, the local one included, while the scene object 56 cannot.
    EXPECT_TRUE(g_pMiscSpec->IsObjectInteractive(55));
    EXPECT_TRUE(g_pMiscSpec->IsObjectInteractive(kLocalId, 0));
    EXPECT_FALSE(g_pMiscSpec->IsObjectInteractive(56));

    // Same low half as the creature but a high half of 0, so this is a second object beside it.
    // Its owner is read back through the short id.
    add(0x42, 4, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(9002, 32);
        w.PutBits(6, 8);
        w.PutBits(0, 32);
        w.PutBits(0, 8);
        for (int i = 0; i < 3; ++i) w.PutBits(0, 32);
        w.PutBits64(kLocalId);
        w.PutText("");
        w.PutText("");
    });
    EXPECT_EQ(g_pServerObjectMgr->GetOwnerId(0x42), kLocalId);

    // Removal goes by the whole 64-bit id.
    Apply(msg::kWorldObjectRemove, [&](MessageWriter& w) { w.PutBits64(creature); });
    EXPECT_EQ(g_pServerObjectMgr->GetWorldObject(creature), nullptr);
    // A reset empties the surroundings but not the session: the listed character and the scene
    // object go, and the logged-in player's record stays.
    Apply(msg::kWorldObjectReset);
    EXPECT_EQ(g_pServerObjectMgr->GetPlayerRecord(55), nullptr);
    EXPECT_EQ(g_pServerObjectMgr->GetObjectTemplateRecord(56), nullptr);
    EXPECT_NE(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
}

// Covers drops on the ground and the questions asked about owners. The owned unit 0x700000042
// belongs to character 55, who is listed too, so the two can be compared.
TEST_F(IntakeTest, GroundItemsOwnersAndGangKeysOfListedObjects) {
    Login(MakePlayer(kLocalId, "本人"));
    auto add = [&](std::uint64_t id, std::uint32_t type, const std::function<void(MessageWriter&)>& body) {
        Apply(msg::kWorldObjectAdd, [&](MessageWriter& w) {
            w.PutBits64(id);
            w.PutObject(17);
            w.PutBits(type, 32);
            body(w);
        });
    };
    const std::uint64_t drop = 0x0000000900000001ULL;
    // After the kind come the template, the count, the value and a 64-bit guid. The numbers differ
    // from one another, so swapped fields would show.
    add(drop, 16, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kGroundItem, 8);
        w.PutBits(20001, 32);
        w.PutBits(5, 32);
        w.PutBits(77, 32);
        w.PutBits64(0x123456789ULL);
    });
    // This drop ends after its template id. It gets an id of its own, so the check below cannot be
    // met by the whole drop next to it.
    add(0x0000000900000002ULL, 16, [](MessageWriter& w) { // cut short
        w.PutBits(CServerObjectMgr::kGroundItem, 8);
        w.PutBits(20001, 32);
    });
    add(55, 2, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kCharacter, 8);
        PayloadCodec::WritePlayerBody(w, MakePlayer(55, "路人甲"), 60);
    });
    add(0x0000000700000042ULL, 4, [](MessageWriter& w) {
        w.PutBits(CServerObjectMgr::kWorldObject, 8);
        w.PutBits(9001, 32);
        w.PutBits(6, 8);
        w.PutBits(0, 32);
        w.PutBits(0, 8);
        for (int i = 0; i < 3; ++i) w.PutBits(0, 32);
        w.PutBits64(55);
        w.PutText("");
        w.PutText("");
    });

    const GroundItemRecord* item = g_pServerObjectMgr->GetGroundItemRecord(drop);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->templateId, 20001);
    EXPECT_EQ(item->count, 5);
    EXPECT_EQ(item->value, 77);
    EXPECT_EQ(item->guid, 0x123456789ULL);
    EXPECT_EQ(g_pServerObjectMgr->GetGroundItemRecord(0x0000000900000002ULL), nullptr);
    EXPECT_TRUE(Logged("message 675: object record too short"));
    // Owners are characters: the unit record of an owner id is its character record.
    EXPECT_EQ(g_pServerObjectMgr->GetUnitRecord(55ULL), g_pServerObjectMgr->GetPlayerRecord(55));
    // The second argument is the high half of the id. Character 55 has a high half of 0, so asking
    // with 1 finds nothing.
    EXPECT_EQ(g_pServerObjectMgr->GetUnitRecord(55, 1), nullptr);
    // Gang keys: an owned unit goes by its owner, anything else by its own id's low half.
    EXPECT_EQ(g_pServerObjectMgr->GetCharacterGangId(0x0000000700000042ULL), 55u);
    EXPECT_EQ(g_pServerObjectMgr->GetCharacterGangId(55), 55u);

    Apply(msg::kWorldObjectRemove, [&](MessageWriter& w) { w.PutBits64(drop); });
    EXPECT_EQ(g_pServerObjectMgr->GetGroundItemRecord(drop), nullptr);
}

// Fills container 2, changes slots in it, grows it and then sends damaged messages. The pointer
// first has to stay valid through all of them, since callers may hold item pointers between
// updates.
TEST_F(IntakeTest, ContainersKeepRecordAddressesAcrossUpdates) {
    Apply(msg::kItemContainerUpdate, [](MessageWriter& w) {
        w.PutBits(2, 32);
        w.PutBits(4, 16);
        PutItem(w, 20001, 5, 0, "aaaa");
        // This empty slot counts towards the container's size of 4 but has no item, so it is also
        // the first free slot found.
        PutItem(w, 0, 0);
        PutItem(w, 20001, 7, ItemInstanceRecord::kFlagBound);
        PutItem(w, 20002, 3);
    });
    CItemDAO& dao = *g_pItemDAO;
    ASSERT_EQ(dao.GetContainer(2).size(), 4u);
    // Slot 1 is inside the container but empty, and slot 4 is past its end. Both answer null.
    EXPECT_EQ(dao.GetItem(2, 1), nullptr);
    EXPECT_EQ(dao.GetItem(2, 4), nullptr);
    EXPECT_EQ(dao.FindFreeSlot(2), 1);
    EXPECT_EQ(dao.GetItem(2, 2)->slot, 2);
    EXPECT_EQ(dao.GetItem(2, 2)->container, 2);
    struct Count {
        int filter;
        int expected;
    };
    // Slots 0 and 2 hold the same template with 5 and 7 pieces, and slot 2 is bound. That gives 12
    // in all, 7 bound and 5 unbound.
    for (Count c : {Count{CItemDAO::kAny, 12}, Count{CItemDAO::kBoundOnly, 7}, Count{CItemDAO::kUnboundOnly, 5}})
        EXPECT_EQ(dao.CountItemsByTemplate(2, 20001, c.filter), c.expected) << c.filter;
    // Locking is separate from binding: no item here is locked, so the locked count is 0 and the
    // unlocked count is the full 12.
    EXPECT_EQ(dao.CountItemsByTemplateEx(2, 20001, CItemDAO::kLockedOnly), 0);
    EXPECT_EQ(dao.CountItemsByTemplateEx(2, 20001, CItemDAO::kUnlockedOnly), 12);
    EXPECT_EQ(dao.CountFreeSlots(2), 1);
    EXPECT_EQ(dao.FindItemByTemplate(2, 20001, CItemDAO::kBoundOnly), dao.GetItem(2, 2));
    EXPECT_EQ(dao.FindItemByGuidString("aaaa"), dao.GetItem(2, 0));
    // Three slots were written with an empty guid, yet an empty search text matches none of them.
    EXPECT_EQ(dao.FindItemByGuidString(""), nullptr);

    const ItemInstanceRecord* first = dao.GetItem(2, 0);
    // The payload is the container, the slot, one single bit and then the item image. The slot is
    // rewritten in place, which is why first shows the new count of 9.
    Apply(msg::kItemInstanceUpdate, [](MessageWriter& w) {
        w.PutBits(2, 32);
        w.PutBits(0, 32);
        w.PutBits(1, 1);
        PutItem(w, 20001, 9);
    });
    Apply(msg::kItemInstanceUpdate, [](MessageWriter& w) { // grows the container
        w.PutBits(2, 32);
        // Slot 9 lies beyond the four slots, so the container grows to 10 and the slots between
        // stay empty. Growing must not move the records already there.
        w.PutBits(9, 32);
        w.PutBits(0, 1);
        PutItem(w, 10001, 1);
    });
    EXPECT_EQ(dao.GetItem(2, 0), first);
    EXPECT_EQ(first->count, 9);
    EXPECT_EQ(dao.GetContainer(2).size(), 10u);
    EXPECT_EQ(dao.GetItem(2, 9)->templateId, 10001);

    Apply(msg::kItemInstanceUpdate, [](MessageWriter& w) { // ids only: nothing for the records
        w.PutBits(2, 32);
        w.PutBits(0, 32);
    });
    Apply(msg::kItemContainerUpdate, [](MessageWriter& w) {
        w.PutBits(2, 32);
        // A container of 300 slots is refused on its count alone.
        w.PutBits(300, 16);
    });
    Apply(msg::kItemContainerUpdate, [](MessageWriter& w) {
        w.PutBits(2, 32);
        // Two slots are announced and one follows. The item that did arrive is not stored either,
        // so slot 0 keeps its count of 9.
        w.PutBits(2, 16);
        PutItem(w, 1, 1);
    });
    EXPECT_TRUE(Logged("message 259: 300 slots; refused"));
    EXPECT_TRUE(Logged("message 259: container 2 too short"));
    EXPECT_EQ(dao.GetItem(2, 0), first);
    EXPECT_EQ(first->count, 9);

    Apply(msg::kPlayerLogout);
    EXPECT_TRUE(dao.GetContainer(2).empty());
}

// Follows the mission log through a session: the first list, changes to single missions, endings
// and logout, with a damaged message of each main sort in between.
TEST_F(IntakeTest, MissionLogFollowsInitAddUpdateAndCancel) {
    CMissionManage& mm = *g_pMissionManage;
    Apply(msg::kQuestInit, [](MessageWriter& w) {
        w.PutBits(2, 16);
        PutMission(w, 7001, PlayerMissionRecord::kRunning);
        PutMission(w, 7002, PlayerMissionRecord::kRunning);
    });
    // The list is filled but does not count as ready until the server says that its initial data
    // is complete.
    EXPECT_FALSE(mm.IsMissionListReady());
    Apply(msg::kFinishInit);
    EXPECT_TRUE(mm.IsMissionListReady());
    ASSERT_EQ(mm.GetMissionCount(), 2);
    PlayerMissionRecord* m = mm.GetMission(7001);
    ASSERT_NE(m, nullptr);
    // The record is linked to its template when the fixture data has one for the id. Mission 7003
    // below has none and carries a null link, so callers must check it.
    ASSERT_NE(m->missionTemplate, nullptr);
    EXPECT_EQ(m->missionTemplate->name, "初入江湖");
    // The tracked mark is set locally and is not sent in these messages. It is here to show that
    // an update from the server does not wipe it.
    m->SetTracked(true);
    // A list cut short changes nothing, the ready flag included.
    Apply(msg::kQuestInit, [](MessageWriter& w) {
        w.PutBits(2, 16);
        PutMission(w, 7003, PlayerMissionRecord::kRunning);
    });
    EXPECT_TRUE(Logged("message 233: mission list too short"));
    EXPECT_TRUE(mm.IsMissionListReady());
    EXPECT_EQ(mm.GetMissionCount(), 2);
    EXPECT_EQ(mm.GetMission(7001), m);
    EXPECT_EQ(mm.GetMission(7003), nullptr);

    // An update is the mission id followed by two images. The second one is what counts: it brings
    // the state kComplete and the finished condition checked below.
    Apply(msg::kUpdateQuest, [](MessageWriter& w) {
        w.PutBits(7001, 32);
        PutMission(w, 7001, PlayerMissionRecord::kRunning);
        PutMission(w, 7001, PlayerMissionRecord::kComplete, 1);
    });
    // The record is updated in place, so m stays valid and keeps its tracked mark.
    EXPECT_EQ(mm.GetMission(7001), m);
    EXPECT_EQ(m->state, PlayerMissionRecord::kComplete);
    EXPECT_EQ(m->conditions[0].state, 1);
    EXPECT_TRUE(m->IsTracked());

    // An image cut short adds nothing; without one the mission is taken as it is.
    Apply(msg::kAddQuest, [](MessageWriter& w) {
        // Four bytes after the id are the start of an image but not a whole one. This is told
        // apart from the next message, which ends cleanly after the id.
        w.PutBits(7003, 32);
        w.PutBits(1, 32);
    });
    EXPECT_EQ(mm.GetMission(7003), nullptr);
    EXPECT_TRUE(Logged("message 229: mission image too short"));
    Apply(msg::kAddQuest, [](MessageWriter& w) { w.PutBits(7003, 32); });
    EXPECT_NE(mm.GetMission(7003), nullptr);
    EXPECT_EQ(mm.GetMission(7003)->missionTemplate, nullptr);

    // A mission whose new image says kDone leaves the log, unlike one that is kComplete and stays
    // in it.
    Apply(msg::kUpdateQuest, [](MessageWriter& w) {
        w.PutBits(7002, 32);
        PutMission(w, 7002, PlayerMissionRecord::kRunning);
        PutMission(w, 7002, PlayerMissionRecord::kDone);
    });
    Apply(msg::kQuestCancel, [](MessageWriter& w) {
        w.PutBits(7003, 32);
        w.PutBits(0, 8);
    });
    Apply(msg::kUpdateQuest, [](MessageWriter& w) { w.PutBits(7001, 32); }); // images missing
    EXPECT_EQ(mm.GetMission(7002), nullptr);
    EXPECT_EQ(mm.GetMission(7003), nullptr);
    // Three missions were in the log. 7002 ended as done and 7003 was cancelled, which leaves
    // 7001.
    EXPECT_EQ(mm.GetMissionCount(), 1);
    EXPECT_TRUE(Logged("message 230: mission images missing"));
    EXPECT_EQ(m->state, PlayerMissionRecord::kComplete);

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(mm.GetMissionCount(), 0);
}

// Buffs are sent by id but asked for by effect kind, which the intake finds through the fixture's
// templates: buff 300002 answers for kind 9 and 300001 for kind 114.
TEST_F(IntakeTest, BuffsAnswerByEffectKind) {
    Login(MakePlayer(kLocalId, "本人"));
    // One buff record: the id, a 32-bit, an 8-bit and a 32-bit value, then five more 32-bit
    // fields. It has to be written whole or the list it belongs to is refused.
    auto putBuff = [](MessageWriter& w, std::uint32_t buffId) {
        w.PutBits(buffId, 32);
        w.PutBits(30, 32);
        w.PutBits(1, 8);
        w.PutBits(1, 32);
        for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
    };
    Apply(msg::kCharBuffs, [&](MessageWriter& w) {
        w.PutBits64(kLocalId);
        w.PutBits(1, 16);
        putBuff(w, 300002);
    });
    EXPECT_TRUE(g_pBuffSpec->LocalHasBuffKind(9));
    EXPECT_FALSE(g_pBuffSpec->LocalHasBuffKind(114));

    // The 8-bit flag after the character id decides what follows: 1 adds a whole buff record, 0
    // removes and needs just the buff id. The list then holds 2 buffs.
    Apply(msg::kBuffUpdate, [&](MessageWriter& w) {
        w.PutBits64(kLocalId);
        w.PutBits(1, 8);
        putBuff(w, 300001);
    });
    EXPECT_TRUE(g_pBuffSpec->LocalHasBuffKind(114));
    ASSERT_NE(g_pBuffSpec->GetObjectBuffs(kLocalId), nullptr);
    EXPECT_EQ(g_pBuffSpec->GetObjectBuffs(kLocalId)->size(), 2u);

    Apply(msg::kBuffUpdate, [&](MessageWriter& w) {
        w.PutBits64(kLocalId);
        w.PutBits(0, 8);
        w.PutBits(300001, 32);
    });
    EXPECT_FALSE(g_pBuffSpec->LocalHasBuffKind(114));

    Apply(msg::kCharBuffs, [&](MessageWriter& w) { // count promises more than follows: list kept
        w.PutBits64(kLocalId);
        w.PutBits(3, 16);
        putBuff(w, 300001);
    });
    // The single buff that did arrive is 300001. It is not added, and the old list with 300002
    // still answers for kind 9.
    EXPECT_TRUE(Logged("message 340: buff list too short"));
    EXPECT_TRUE(g_pBuffSpec->LocalHasBuffKind(9));

    Apply(msg::kClearBuff, [&](MessageWriter& w) { w.PutBits64(kLocalId); });
    EXPECT_FALSE(g_pBuffSpec->LocalHasBuffKind(9));
    // After clearing, the character has no list at all: the answer is null, not an empty list.
    EXPECT_EQ(g_pBuffSpec->GetObjectBuffs(kLocalId), nullptr);
}

TEST_F(IntakeTest, ContestPointSidesComeWith272AndACutListChangesNothing) {
    // One point as it goes over the wire, with the numbers unsigned because PutBits takes them so.
    struct Side {
        std::uint32_t id;
        const char* holder;
        std::uint32_t side, state, start, end;
        const char* extra;
    };
    // The count is passed separately from the list so that a test can announce more points than it
    // writes.
    auto put = [](MessageWriter& w, const std::vector<Side>& sides, std::uint16_t count) {
        w.PutBits(count, 16);
        for (const Side& s : sides) {
            w.PutBits(s.id, 32);
            w.PutText(s.holder);
            for (std::uint32_t v : {s.side, s.state, s.start, s.end}) w.PutBits(v, 32);
            w.PutText(s.extra);
        }
    };
    Apply(msg::kPvpContestInfo, [&](MessageWriter& w) {
        // Point 78 has no holder but an extra line, and 77 the reverse, so each text is checked
        // once empty and once filled.
        put(w, {{77, "天下会", 1, 3, 1000, 1600, ""}, {78, "", 2, 2, 0, 0, "守卫未出"}}, 2);
    });
    const ContestPointSide* a = g_pPVPContestDao->GetContestSide(77);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->holder, "天下会");
    EXPECT_EQ(a->side, 1);
    EXPECT_EQ(a->state, ContestPointSide::kContesting);
    EXPECT_EQ(a->start, 1000u);
    EXPECT_EQ(a->end, 1600u);
    EXPECT_EQ(a->extraLine, "");
    ASSERT_NE(g_pPVPContestDao->GetContestSide(78), nullptr);
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(78)->extraLine, "守卫未出");

    // A later list names one point again: it is replaced, the other kept. A list that says three points
    // but holds two is refused whole.
    Apply(msg::kPvpContestInfo, [&](MessageWriter& w) { put(w, {{77, "青云门", 1, 4, 1000, 1600, ""}}, 1); });
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(77)->holder, "青云门");
    EXPECT_NE(g_pPVPContestDao->GetContestSide(78), nullptr);
    Apply(msg::kPvpContestInfo, [&](MessageWriter& w) {
        // Both points are whole and just the count is wrong. Point 77 must keep its holder and 79
        // must not appear, which shows that nothing is stored until the list has been read to its
        // end.
        put(w, {{77, "坏", 1, 1, 0, 0, ""}, {79, "坏", 1, 1, 0, 0, ""}}, 3);
    });
    EXPECT_TRUE(Logged("message 272: point list too short; refused"));
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(77)->holder, "青云门");
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(79), nullptr);

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(77), nullptr);
}

// A group of small messages with one answer each. All are applied before the checks, so one that
// wrote into another's state would be noticed.
TEST_F(IntakeTest, SmallStatesTakeTheirMessages) {
    Apply(msg::kNotifyUrl, [](MessageWriter& w) { w.PutText("https://web.example.test/game"); });
    Apply(msg::kNetLagInfo, [](MessageWriter& w) {
        w.PutBits(20, 32);
        // The second value is in seconds. GetServerTime answers in milliseconds, so 1700000000
        // comes back as 1700000000000.
        w.PutBits(1700000000u, 32);
    });
    Apply(msg::kObjectSelected, [](MessageWriter& w) { w.PutBits64(0x500000009ULL); });
    // 274 is the contest needle's stand record (100 bytes a gang pair): no contest point comes of it.
    Apply(msg::kPvpContestStandInfo, [](MessageWriter& w) {
        std::uint8_t stand[100] = {};
        const std::int32_t range = 100, band = 25;
        std::memcpy(stand + 0, &range, 4);
        std::memcpy(stand + 4, &band, 4);
        std::memcpy(stand + 12, "AAAA", 4);
        // PutData takes its length in bits, so the 100 bytes are passed as 800.
        w.PutData(stand, sizeof(stand) * 8);
    });
    // The points tried are those a wrong reading could make up. Read like message 272 on a
    // little-endian machine, the record would give a count of 100 and then the bytes 00 00 19 00
    // as a point id, which is 25 * 65536 = 1638400.
    for (std::int32_t point : {0, 1, 100, 1638400}) EXPECT_EQ(g_pPVPContestDao->GetContestSide(point), nullptr);
    ContestPointSide described;
    described.pointId = 3;
    described.holder = "天下会";
    described.state = ContestPointSide::kUnoccupied;
    // Sides can also be set by a direct call without a message, and the lookup finds them the same
    // way.
    g_pPVPContestDao->SetContestSide(described);
    EXPECT_EQ(g_pSaleAgentSpec->GetWebRootUrl(), "https://web.example.test/game");
    EXPECT_EQ(g_pSystemInfoSpec->GetServerTime(), 1700000000000LL);
    EXPECT_EQ(g_pMiscSpec->GetSelectedTargetId(), 0x500000009ULL);
    ASSERT_NE(g_pPVPContestDao->GetContestSide(3), nullptr);
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(3)->state, ContestPointSide::kUnoccupied);
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(3)->holder, "天下会");
    EXPECT_EQ(g_pPVPContestDao->GetContestSide(4), nullptr);

    struct MapCase {
        std::uint32_t code;
        std::int32_t mapId;
    };
    // A map code may be longer than the map id it stands for. In 1000101 the id 101 is in the last
    // three digits, in 2101001 it is in the middle three, and the short 998 is the id itself.
    for (MapCase c : {MapCase{1000101, 101}, MapCase{2101001, 101}, MapCase{998, 998}}) {
        Apply(msg::kMapUpdateMapId, [&](MessageWriter& w) { w.PutBits(c.code, 32); });
        EXPECT_EQ(g_pWorldInfoSpec->GetCurrentMapId(), c.mapId) << c.code;
    }
    Apply(msg::kNotifyUrl); // empty payload: keeps the root
    EXPECT_EQ(g_pSaleAgentSpec->GetWebRootUrl(), "https://web.example.test/game");
}

// 289 names the summoned follower, its mode optional after the id: one cut inside the mode is refused whole.
TEST_F(IntakeTest, FollowerComesWithOrWithoutItsModeAndACutOneChangesNothing) {
    Apply(msg::kGfCreate, [](MessageWriter& w) {
        w.PutBits64(0x9001, 64);
        w.PutBits(2, 8);
    });
    EXPECT_EQ(g_pMiscSpec->GetFollowTargetId(), 0x9001u);
    // Four of the mode's eight bits are written. The id before them is whole, but the message is
    // refused, so the follower stays 0x9001.
    Apply(msg::kGfCreate, [](MessageWriter& w) {
        w.PutBits64(0x9002, 64);
        w.PutBits(2, 4);
    });
    EXPECT_EQ(g_pMiscSpec->GetFollowTargetId(), 0x9001u);
    EXPECT_TRUE(Logged("message 289"));
    // Here the id itself is cut, with 32 of its 64 bits present.
    Apply(msg::kGfCreate, [](MessageWriter& w) { w.PutBits(3, 32); });
    EXPECT_EQ(g_pMiscSpec->GetFollowTargetId(), 0x9001u);
    // The id alone is a valid message, which shows that the refusals above were about cut fields
    // and not about a missing mode.
    Apply(msg::kGfCreate, [](MessageWriter& w) { w.PutBits64(0x9003, 64); });
    EXPECT_EQ(g_pMiscSpec->GetFollowTargetId(), 0x9003u);
}

// 81 carries one global value: an 8-bit kind and its 32-bit value, as the operation placard reads the
// campaign's title (kind 9) from the same message.
TEST_F(IntakeTest, GlobalValuesComeOneAMessageAsTheCampaignNoticeHasThem) {
    const auto value = [this](std::uint32_t kind, std::uint32_t v) {
        Apply(msg::kNotifyGlobalValList, [kind, v](MessageWriter& w) {
            w.PutBits(kind, 8);
            w.PutBits(v, 32);
        });
    };
    value(9, 3);
    value(5, 30);
    value(3, 1);
    // Checked before the cut message is sent, since the log keeps its lines and could not show
    // afterwards that whole messages cause none.
    EXPECT_FALSE(Logged("message 81: global value cut short; ignored"));
    // Starts at a value no message brings, so a lookup that reports success without writing would
    // fail the comparison.
    std::int32_t got = -1;
    EXPECT_TRUE(g_pMiscSpec->GetCounter(9, got));
    EXPECT_EQ(got, 3);
    EXPECT_TRUE(g_pMiscSpec->GetCounter(5, got));
    EXPECT_EQ(got, 30);
    EXPECT_TRUE(g_pMiscSpec->GetCounter(3, got));
    EXPECT_EQ(got, 1);
    // A kind without its value, and an empty message, change nothing.
    Apply(msg::kNotifyGlobalValList, [](MessageWriter& w) { w.PutBits(4, 8); });
    EXPECT_TRUE(Logged("message 81: global value cut short; ignored"));
    Apply(msg::kNotifyGlobalValList);
    // Kind 4 arrived without its value, so it is not stored as 0 but stays unknown. The kinds
    // known before keep their values.
    EXPECT_FALSE(g_pMiscSpec->GetCounter(4, got));
    EXPECT_TRUE(g_pMiscSpec->GetCounter(5, got));
    EXPECT_EQ(got, 30);
}

// The front end's state is driven by messages, by a direct setter and by the tick. The test takes
// each way in turn and then checks the status bits kept for the local character.
TEST_F(IntakeTest, GameStatusFollowsTheFrontEndAndWorldMessages) {
    CGameStatusManage& gs = *g_pGameStatusSpec;
    struct Step {
        std::uint32_t message;
        int status;
        int viewMode;
    };
    // The rows run in order and each starts from the status the one before left. The character
    // list appears twice for that reason: it leads to character selection at first, but changes
    // nothing once the player is in the world.
    const Step steps[] = {
        {msg::kCharPickInfoList, CGameStatusManage::kCharacterSelection, 0},
        {msg::kWorldEnterConfirm, CGameStatusManage::kEnteringWorld, 0},
        {msg::kSwitchScreenIntoWorld, CGameStatusManage::kInWorld, 1},
        {msg::kCharPickInfoList, CGameStatusManage::kInWorld, 1},
        {msg::kPlayerLogout, CGameStatusManage::kLoggedOut, 0},
        {msg::kReturnToCharSel, CGameStatusManage::kCharacterSelection, 0},
        {msg::kReturnToLogin, CGameStatusManage::kNotLoggedIn, 0},
    };
    EXPECT_EQ(gs.GetGameStatus(), 0);
    for (const Step& s : steps) {
        Apply(s.message);
        EXPECT_EQ(gs.GetGameStatus(), s.status) << s.message;
        EXPECT_EQ(gs.GetViewMode(), s.viewMode) << s.message;
        EXPECT_EQ(gs.IsInWorld(), s.status == CGameStatusManage::kInWorld) << s.message;
    }
    // Character creation is another state the character list must not overwrite.
    gs.SetGameStatus(CGameStatusManage::kCharacterCreation);
    Apply(msg::kCharPickInfoList);
    EXPECT_EQ(gs.GetGameStatus(), CGameStatusManage::kCharacterCreation);

    // A tick with 0 leaves the view as it is. A tick with 1 puts the game in the world, and the
    // view mode follows without any message.
    gs.OnGameStatusTick(0);
    EXPECT_EQ(gs.GetViewMode(), 0);
    gs.OnGameStatusTick(1);
    EXPECT_TRUE(gs.IsInWorld());
    EXPECT_EQ(gs.GetViewMode(), 1);

    Login(MakePlayer(kLocalId, "本人"));
    // Status bits are kept for the local character alone, so the bit 0x40 set for the next id is
    // dropped and must not show up for this one.
    gs.SetObjectStatus(kLocalId, 0, 0x2000, true);
    gs.SetObjectStatus(kLocalId + 1, 0, 0x40, true); // not the local character
    // A mask matches when one of its bits is set: 0x2040 is true because of 0x2000, although 0x40
    // by itself is false.
    EXPECT_TRUE(gs.GetObjectStatus(kLocalId, 0, 0x2000 | 0x40));
    EXPECT_FALSE(gs.GetObjectStatus(kLocalId, 0, 0x40));
    // The middle argument is the high half of the object id. With 1 it names a different object,
    // so the answer is false.
    EXPECT_FALSE(gs.GetObjectStatus(kLocalId, 1, 0x2000));
    gs.SetObjectStatus(kLocalId, 0, 0x2000, false);
    EXPECT_FALSE(gs.GetObjectStatus(kLocalId, 0, 0x2000));
}

TEST_F(IntakeTest, PoseSpellsFollowTheLocalProfession) {
    struct Case {
        bool loggedIn;
        int pose;
        std::int32_t spell; // 0 = none
    };
    // The rows without a login come first because the loop logs in once and does not log out
    // again. Without a player the common spells 2001 and 2002 answer; profession 1 has its own for
    // poses 0 and 1 and nothing for 2 or -1.
    const Case cases[] = {{false, 0, 2001}, {false, 1, 2002}, {true, 0, 1002},
                          {true, 1, 1001},  {true, 2, 0},     {true, -1, 0}};
    for (const Case& c : cases) {
        if (c.loggedIn && !g_pServerObjectMgr->GetLocalPlayerRecord()) Login(MakePlayer(kLocalId, "本人", 1));
        const SpellTemplate* s = g_pSpellSpec->GetPoseSpell(c.pose);
        EXPECT_EQ(s ? s->id : 0, c.spell) << c.loggedIn << " pose " << c.pose;
    }
    Login(MakePlayer(kLocalId, "本人", 3)); // a profession without pose spells falls back to the common ones
    EXPECT_EQ(g_pSpellSpec->GetPoseSpell(1)->id, 2002);
    // A learned spell of the stance comes first; a gathering stance answers only from the book.
    g_pSpellSpec->LearnSpell(1001, 1);
    EXPECT_EQ(g_pSpellSpec->GetPoseSpell(1)->id, 1001);
    // Pose 2 has no fallback, so it stays null until a fitting spell, here 3001, has been learned.
    EXPECT_EQ(g_pSpellSpec->GetPoseSpell(2), nullptr);
    g_pSpellSpec->LearnSpell(3001, 1);
    ASSERT_NE(g_pSpellSpec->GetPoseSpell(2), nullptr);
    EXPECT_EQ(g_pSpellSpec->GetPoseSpell(2)->id, 3001);
}

TEST_F(IntakeTest, GuideEventsAndTeamClearAreHarmless) {
    g_pGuideManage->NotifyGuideEvent(20, 5, "1");
    EXPECT_EQ(g_pGuideManage->LastEvent().type, 20);
    EXPECT_EQ(g_pGuideManage->LastEvent().text, "1");
    // A null text is recorded as having no text, which is kept apart from an empty one by hasText.
    g_pGuideManage->NotifyGuideEvent(22, 3, nullptr);
    EXPECT_FALSE(g_pGuideManage->LastEvent().hasText);
    g_pGuideManage->TriggerGuide(20, 7, 0);
    EXPECT_EQ(g_pGuideManage->LastTrigger().argument, 7);
    // Clearing twice checks that a team which is already empty can be cleared again.
    g_pTeamManage->ClearTeam();
    g_pTeamManage->ClearTeam();
    EXPECT_FALSE(g_pTeamManage->IsInTeam());
    g_pMiscSpec->LoadMiscSettings("fast");
    EXPECT_EQ(g_pMiscSpec->GetMiscSettings(), "fast");
    // Null settings are stored as an empty string, so they replace "fast" instead of leaving it in
    // place.
    g_pMiscSpec->LoadMiscSettings(nullptr);
    EXPECT_EQ(g_pMiscSpec->GetMiscSettings(), "");
}

} // namespace

namespace {

// Sends a float as its raw 32 bits. memcpy copies the pattern without converting the value, so
// 10.0f goes out as 0x41200000 and not as the integer 10.
void PutFloat(MessageWriter& w, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    w.PutBits(bits, 32);
}

} // namespace

// Takes the item cooldowns, the item marks, the money and the slot locks in turn. Each is filled
// by a whole message, then mostly tried with a cut one, and logout at the end has to clear what
// the item holder keeps.
TEST_F(IntakeTest, CooldownsMarksAndMoneyTakeTheirMessagesAndCutOnesChangeNothing) {
    CItemDAO& dao = *g_pItemDAO;
    Apply(265, [](MessageWriter& w) {
        w.PutBits(3, 16);
        // Each entry is a template id, the total time and the time already passed. An entry with a
        // total of 0 or a negative passed time gives no cooldown, but does not spoil the rest of
        // the list.
        w.PutBits(20201, 32), PutFloat(w, 30), PutFloat(w, 10);
        w.PutBits(20202, 32), PutFloat(w, 0), PutFloat(w, 0); // not cooling
        w.PutBits(20001, 32), PutFloat(w, 5), PutFloat(w, -1); // nonsense: left out
    });
    float total = 0, passed = 0;
    // The call returns 1 and fills both references while the item is cooling, and returns 0
    // otherwise.
    ASSERT_EQ(dao.GetItemCooldown(total, passed, 20201), 1);
    EXPECT_FLOAT_EQ(total, 30);
    EXPECT_FLOAT_EQ(passed, 10);
    EXPECT_EQ(dao.GetItemCooldown(total, passed, 20202), 0);
    EXPECT_EQ(dao.GetItemCooldown(total, passed, 20001), 0);
    // A cut list keeps the cooldowns it would have replaced.
    Apply(265, [](MessageWriter& w) {
        w.PutBits(2, 16);
        w.PutBits(20202, 32), PutFloat(w, 8), PutFloat(w, 1);
    });
    EXPECT_EQ(dao.GetItemCooldown(total, passed, 20201), 1);
    EXPECT_EQ(dao.GetItemCooldown(total, passed, 20202), 0);
    EXPECT_TRUE(Logged("message 265"));

    // The list is a 16-bit count and then item ids. A marked item is usable, and clearing one mark
    // leaves the others.
    Apply(750, [](MessageWriter& w) {
        w.PutBits(2, 16);
        w.PutBits(10001, 32);
        w.PutBits(20201, 32);
    });
    EXPECT_TRUE(dao.IsItemUsable(10001));
    dao.ClearItemMark(10001);
    EXPECT_FALSE(dao.HasItemMark(10001));
    EXPECT_TRUE(dao.HasItemMark(20201));
    // Three ids are announced and one follows. Had the list been taken in part, 10001 would be
    // marked again.
    Apply(750, [](MessageWriter& w) { w.PutBits(3, 16), w.PutBits(10001, 32); });
    EXPECT_FALSE(dao.HasItemMark(10001));

    // Four 64-bit balances are followed by two 8-bit preferences. gold comes first and
    // silverTicket last.
    Apply(322, [](MessageWriter& w) {
        for (std::uint64_t v : {12345u, 2u, 300u, 4u}) w.PutBits64(v, 64);
        w.PutBits(1, 8);
        w.PutBits(0, 8);
    });
    const CurrencyBalance* balance = g_pCurrencyManageSpec->GetCurrencyBalance();
    EXPECT_EQ(balance->gold, 12345);
    EXPECT_EQ(balance->silverTicket, 4);
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyFlags()[0], 1);
    // A single balance is too little, so gold stays 12345 instead of becoming 7.
    Apply(322, [](MessageWriter& w) { w.PutBits64(7, 64); });
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 12345);
    // The balances whole but the preferences cut part way: refused whole, as the balances alone are taken.
    Apply(322, [](MessageWriter& w) {
        for (std::uint64_t v : {7u, 0u, 0u, 0u}) w.PutBits64(v, 64);
        w.PutBits(0, 8);
    });
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 12345);
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyFlags()[0], 1);
    // The balances without any preferences are a complete message. The new gold is taken and the
    // preference set earlier stays 1.
    Apply(322, [](MessageWriter& w) {
        for (std::uint64_t v : {7u, 0u, 0u, 0u}) w.PutBits64(v, 64);
    });
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 7);
    EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyFlags()[0], 1);

    // The payload is the container, the slot and an 8-bit lock state.
    Apply(msg::kItemLockInfoUpdate, [](MessageWriter& w) {
        w.PutBits(2, 32);
        w.PutBits(3, 32);
        w.PutBits(1, 8);
    });
    EXPECT_TRUE(dao.IsSlotLocked(2, 3));
    // Logout forgets locks, cooldowns and marks with the containers.
    Apply(msg::kPlayerLogout);
    EXPECT_FALSE(dao.IsSlotLocked(2, 3));
    EXPECT_EQ(dao.GetItemCooldown(total, passed, 20201), 0);
    EXPECT_FALSE(dao.HasItemMark(20201));
}

// Needs no loaded data, since the text is turned into a record by itself. Parsing either fills the
// record from the whole text or leaves it as it was.
TEST(ItemFields, DescribeAWholeRecordOrAreRefused) {
    ItemInstanceRecord item;
    std::string error;
    // flags=8 is the bit that makes IsLocked true, and a time above 0 makes the item time-limited.
    ASSERT_TRUE(PayloadCodec::ParseItemFields("id=20201,count=5,flags=8,guid=abc,durability=0.5,time=60", item, &error))
        << error;
    EXPECT_EQ(item.templateId, 20201);
    EXPECT_EQ(item.count, 5);
    EXPECT_TRUE(item.IsLocked());
    EXPECT_EQ(item.guid, "abc");
    EXPECT_FLOAT_EQ(item.durability, 0.5f);
    EXPECT_TRUE(item.IsTimeLimited());

    // Each text breaks one rule: no equals sign, no number, an unknown key, flags beyond 8 bits, a
    // count beyond 32 bits, a durability that is not a number, and a guid of 40 characters. The 7
    // set beforehand shows that nothing was written.
    for (const char* bad : {"id", "id=x", "colour=1", "flags=256", "count=99999999999", "durability=nan",
                            "guid=0123456789012345678901234567890123456789"}) {
        ItemInstanceRecord untouched;
        untouched.templateId = 7;
        EXPECT_FALSE(PayloadCodec::ParseItemFields(bad, untouched, &error)) << bad;
        EXPECT_EQ(untouched.templateId, 7) << bad;
    }

    // Through the plain-C door the host uses: the record's bytes.
    unsigned char bytes[ItemInstanceRecord::kSize] = {};
    char reason[64] = {};
    // The call returns 1 and writes the record's bytes, which FromBytes turns back into a record.
    // The size of the buffer is passed in and checked.
    ASSERT_EQ(DataLayerWriteItemField("id=30001,count=3", bytes, sizeof bytes, reason, sizeof reason), 1);
    const ItemInstanceRecord back = ItemInstanceRecord::FromBytes(bytes, sizeof bytes);
    EXPECT_EQ(back.templateId, 30001);
    EXPECT_EQ(back.count, 3);
    // Ten bytes are too few for a record, so the call returns 0. The unknown key fails in the same
    // way and puts its explanation into reason.
    EXPECT_EQ(DataLayerWriteItemField("id=1", bytes, 10, reason, sizeof reason), 0);
    EXPECT_EQ(DataLayerWriteItemField("bogus=1", bytes, sizeof bytes, reason, sizeof reason), 0);
    EXPECT_STREQ(reason, "unknown item key: bogus");
}

// A run of many message sequences on one loading forgets the records between them: what a message brought
// is gone, the templates stay as loaded, and only the chat's bulletins are read again.
TEST_F(DataLayerTest, ForgettingTheRecordsKeepsTheLoadedData) {
    // A folder host that notes the name of each data file asked for, so the test can tell which
    // files a step reads again. The name is noted before the read, so a failed read counts too.
    struct CountingHost : datalayer::FolderDataHost {
        using FolderDataHost::FolderDataHost;
        bool ReadDataFile(const std::string& name, std::string& out) override {
            reads.push_back(name);
            return FolderDataHost::ReadDataFile(name, out);
        }
        std::vector<std::string> reads;
    };
    // The test keeps its own share of the host so it can look at reads after handing it to the
    // layer. The variable does not hide the namespace in host::NewMessageWriter, because a name
    // before :: is not looked up among variables.
    auto host = std::make_shared<CountingHost>(dltest::FixtureFolder(), [] { return host::NewMessageWriter(); });
    InitDataTemplateWithHost(".xds", host);
    const CDataTemplate* templates = g_pDataTemplate;
    // The first loading must have read files, or the later check that they are not read again
    // would prove nothing.
    ASSERT_GT(host->reads.size(), 1u);
    Apply(322, [](MessageWriter& w) {
        for (std::uint64_t v : {12345u, 2u, 300u, 4u}) w.PutBits64(v, 64);
        w.PutBits(1, 8);
        w.PutBits(0, 8);
    });
    ASSERT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 12345);
    // The second pass forgets records that arrived after the first one, which shows that the call
    // can be repeated.
    for (int run = 0; run < 2; ++run) {
        const std::size_t readsBefore = host->reads.size();
        ForgetDataLayerRecords();
        EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 0);
        // The template object is the same one at the same address, so pointers to it remain valid,
        // unlike pointers to the holders' records.
        EXPECT_EQ(g_pDataTemplate, templates);
        for (std::size_t i = readsBefore; i < host->reads.size(); ++i) // the bulletins alone
            EXPECT_NE(host->reads[i].find("Bulletin"), std::string::npos) << host->reads[i];
        EXPECT_EQ(DataLayerHost(), host.get());
        // The intake takes messages again, into the new holders.
        Apply(322, [](MessageWriter& w) {
            for (std::uint64_t v : {7u, 0u, 0u, 0u}) w.PutBits64(v, 64);
            w.PutBits(0, 8);
            w.PutBits(0, 8);
        });
        // The balance is fetched through the global pointer each time, because the holder behind
        // it is a new one after forgetting.
        EXPECT_EQ(g_pCurrencyManageSpec->GetCurrencyBalance()->gold, 7);
    }
}
