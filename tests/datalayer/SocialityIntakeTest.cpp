// Relations, persons, the clan and the gang's members in the data layer: arrival order kept through
// refills, removals by bit, friendship changes, cut lists refused whole.
#include <gtest/gtest.h>

#include <vector>

#include "DataLayerFixture.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CSocialitySpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "social/SocialityWire.h"

namespace {

namespace msg = datalayer::msg;

class SocialityIntakeTest : public dltest::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        LoadFixture();
    }
};
using socialtest::Person;
using socialtest::PutPerson;
using socialtest::PutRelation;

std::vector<std::uint32_t> RelationOrder() {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : g_pSocialitySpec->GetRelationMap()) ids.push_back(entry.first);
    return ids;
}

TEST_F(SocialityIntakeTest, RelationsKeepArrivalOrderAndEndByBit) {
    Apply(msg::kNotifyCharRelation, [](engine::MessageWriter& w) {
        w.PutBits(3, 16);
        PutRelation(w, Person(900, "zz"), 2, 10);
        PutRelation(w, Person(5, "aa"), 16 | 64, 0);
        PutRelation(w, Person(300, "mm"), 1, 0);
    });
    EXPECT_EQ(RelationOrder(), (std::vector<std::uint32_t>{900, 5, 300}));
    // A refill of the first keeps its place; a feud without the enemy bit is still counted as a feud.
    Apply(msg::kNotifyCharRelation, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        PutRelation(w, Person(900, "zz2", false), 2 | 1, 12);
    });
    EXPECT_EQ(RelationOrder(), (std::vector<std::uint32_t>{900, 5, 300}));
    EXPECT_EQ(g_pSocialitySpec->FindPerson(900)->name, "zz2");
    EXPECT_EQ(g_pSocialitySpec->FindPerson(900)->online, 0);
    EXPECT_EQ(g_pSocialitySpec->CountRelations(2, 0), 1);
    EXPECT_EQ(g_pSocialitySpec->CountRelations(1, 0), 2);
    EXPECT_EQ(g_pSocialitySpec->GetFriendsValue(), 12);

    Apply(msg::kNotifyRelationRemove, [](engine::MessageWriter& w) {
        w.PutBits64(900);
        w.PutBits(1, 32);
    });
    EXPECT_TRUE(g_pSocialitySpec->HasRelationById(900, 2));
    EXPECT_FALSE(g_pSocialitySpec->HasRelationById(900, 1));
    Apply(msg::kNotifyRelationRemove, [](engine::MessageWriter& w) {
        w.PutBits64(5);
        w.PutBits(16 | 64, 32);
    });
    EXPECT_EQ(RelationOrder(), (std::vector<std::uint32_t>{900, 300}));
    EXPECT_NE(g_pSocialitySpec->FindPerson(5), nullptr) << "the person outlives the relation";
    EXPECT_TRUE(g_pSocialitySpec->HasRelation("zz2", 2));

    Apply(msg::kUpdateFriendInfo, [](engine::MessageWriter& w) {
        w.PutBits(900, 32);
        w.PutBits(static_cast<std::uint32_t>(-20), 32);
    });
    EXPECT_EQ(g_pSocialitySpec->GetRelationMap().Find(900)->friendship, -8);
}

TEST_F(SocialityIntakeTest, PersonFieldUpdatesReachOnlyKnownPersons) {
    Apply(msg::kNotifyCharRelation, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        PutRelation(w, Person(7, "seven", false, 20), 2);
    });
    const SocialityPerson* p = g_pSocialitySpec->FindPerson(7);
    ASSERT_NE(p, nullptr);
    Apply(msg::kNotifyCharStatus, [](engine::MessageWriter& w) {
        w.PutBits64(7);
        w.PutBits(1, 32);
        w.PutBits(1, 1);
    });
    Apply(msg::kBuddyUpdateLevel, [](engine::MessageWriter& w) {
        w.PutBits64(7);
        w.PutBits(21, 32);
    });
    Apply(msg::kBuddyUpdateThread, [](engine::MessageWriter& w) {
        w.PutBits64(7);
        w.PutBits(3, 32);
    });
    Apply(msg::kBuddyUpdateVipInfo, [](engine::MessageWriter& w) {
        w.PutBits64(7);
        w.PutBits(401, 32);
        w.PutBits(402, 32);
    });
    Apply(msg::kBuddyUpdateLevel, [](engine::MessageWriter& w) {
        w.PutBits64(8); // unknown: nothing added
        w.PutBits(99, 32);
    });
    EXPECT_EQ(g_pSocialitySpec->FindPerson(7), p) << "the record keeps its address";
    EXPECT_EQ(p->online, 1);
    EXPECT_EQ(p->level, 21);
    EXPECT_EQ(p->line, 3);
    EXPECT_EQ(p->gameVipTitle, 401);
    EXPECT_EQ(p->partnerVipTitle, 402);
    EXPECT_EQ(g_pSocialitySpec->FindPerson(8), nullptr);
}

TEST_F(SocialityIntakeTest, CutListsChangeNothing) {
    Apply(msg::kNotifyCharRelation, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        PutRelation(w, Person(1, "one"), 2);
    });
    Apply(msg::kNotifyCharRelation, [](engine::MessageWriter& w) {
        w.PutBits(2, 16); // claims two, carries one
        PutRelation(w, Person(2, "two"), 2);
    });
    EXPECT_EQ(RelationOrder(), (std::vector<std::uint32_t>{1}));
    Apply(msg::kClanMemberNotify, [](engine::MessageWriter& w) {
        w.PutBits(2, 16);
        PutPerson(w, Person(11, "c1"));
        PutPerson(w, Person(12, "c2"));
    });
    Apply(msg::kClanMemberNotify, [](engine::MessageWriter& w) {
        w.PutBits(40000, 16);
        PutPerson(w, Person(13, "c3"));
    });
    EXPECT_EQ(g_pClanSpec->GetClanMemberList(), (std::vector<std::uint32_t>{11, 12}));
    EXPECT_TRUE(g_pClanSpec->IsClanMember(12));
    EXPECT_EQ(g_pSocialitySpec->GetPerson(12)->name, "c2");
}

TEST_F(SocialityIntakeTest, ClanAndGangRecords) {
    Apply(msg::kClanUpdate, [](engine::MessageWriter& w) {
        w.PutBits(77, 32);
        w.PutText("clan");
        for (std::uint32_t v : {3u, 5000u, 120u, 1u, 0u}) w.PutBits(v, 32);
        w.PutText("bulletin");
    });
    EXPECT_EQ(g_pClanSpec->GetMyClan().id, 77u);
    EXPECT_EQ(g_pClanSpec->GetMyClan().bulletin, "bulletin");
    Apply(msg::kClanLeave, [](engine::MessageWriter& w) { w.PutBits(1000, 32); });
    EXPECT_EQ(g_pClanSpec->GetMyClan().id, 0u);

    // The gang record's tail is optional: without it quota, notice and clans stay zero.
    Apply(msg::kGangDataNotify, [](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(5, 32);
        w.PutText("gang");
        for (std::uint32_t v : {2u, 100u, 50u}) w.PutBits(v, 32);
    });
    ASSERT_NE(g_pGangSpec->GetMyGang(), nullptr);
    EXPECT_EQ(g_pGangSpec->GetMyGang()->notice, "");
    Apply(msg::kGangDataNotify, [](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(5, 32);
        w.PutText("gang");
        for (std::uint32_t v : {2u, 100u, 50u, 9u}) w.PutBits(v, 32);
        w.PutText("notice");
        w.PutBits(3, 32);
    });
    EXPECT_EQ(g_pGangSpec->GetMyGang()->notice, "notice");
    EXPECT_EQ(g_pGangSpec->GetMyGang()->clanCount, 3);
    Apply(msg::kGangPlayerMemberNotify, [](engine::MessageWriter& w) {
        w.PutBits(2, 16);
        SocialityPerson a = Person(21, "g1");
        a.gangFigure = 4;
        PutPerson(w, a);
        PutPerson(w, Person(22, "g2"));
    });
    EXPECT_EQ(g_pGangSpec->GetGangList(), (std::vector<std::uint32_t>{21, 22}));
    ASSERT_NE(g_pGangSpec->FindGangMember(21), nullptr);
    EXPECT_EQ(g_pGangSpec->FindGangMember(21)->name, "g1");
    EXPECT_EQ(g_pGangSpec->FindGangMember(21)->figure, 4);
    EXPECT_EQ(g_pGangSpec->FindGangMember(23), nullptr);
    EXPECT_EQ(g_pGangSpec->GetGangMemberList().size(), 2u);
    Apply(msg::kGangLeave);
    EXPECT_TRUE(g_pGangSpec->GetGangList().empty());
}

} // namespace
