// The partner records the data layer keeps from the partner family of messages, the furnace records, the
// talent commit it sends, and the partner templates of the furnace and the talent tree.
#include <gtest/gtest.h>

#include "DataLayerFixture.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDAORefine.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameMessageIds.h"

namespace {

namespace msg = datalayer::msg;
using engine::MessageWriter;

class PartnerIntakeTest : public dltest::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        auto sink = [this](MessageWriter* w) {
            engine::MessageReader* r = w->ToReader();
            std::vector<std::uint32_t> words;
            while (!r->AtEnd()) words.push_back(r->TakeBits(32));
            r->Release();
            sent.push_back(words);
            return true;
        };
        InitDataTemplateWithHost(".xds", std::make_shared<datalayer::FolderDataHost>(
                                             dltest::FixtureFolder(), [] { return host::NewMessageWriter(); }, sink));
    }
    static void PutTalent(MessageWriter& w, std::uint32_t talent, std::uint32_t owner, int level, int slot, int bank) {
        for (std::uint32_t v : {talent, owner, std::uint32_t(level), std::uint32_t(slot), std::uint32_t(bank)})
            w.PutBits(v, 32);
    }
    static void PutPartner(MessageWriter& w, const PartnerRecord& p) {
        const PartnerRecord::Bytes b = p.ToBytes();
        w.PutData(b.data(), b.size() * 8);
    }
    std::vector<std::vector<std::uint32_t>> sent;
};

TEST_F(PartnerIntakeTest, TalentListReplacesAndOneDetailUpdates) {
    Apply(msg::kTalentOneDetail, [](MessageWriter& w) { PutTalent(w, 9, 1, 1, 0, 0); });
    Apply(msg::kTalentAllDetail, [](MessageWriter& w) {
        w.PutBits(2, 32);
        PutTalent(w, 1, 1234, 2, 3, 0);
        PutTalent(w, 2, 1234, 1, -1, 1);
    });
    auto ids = [] {
        std::vector<std::int32_t> v;
        for (const TalentRecord& t : g_pDaoFellow->GetFellowList()) v.push_back(t.talentId);
        return v;
    };
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2})) << "653 replaces what was known";
    Apply(msg::kTalentOneDetail, [](MessageWriter& w) { PutTalent(w, 2, 1234, 2, 12, 1); });
    ASSERT_NE(g_pDaoFellow->GetFellowTemplateInfo(2), nullptr);
    EXPECT_EQ(g_pDaoFellow->GetFellowTemplateInfo(2)->slot, 12);
    // A cut list and a count beyond reason change nothing.
    Apply(msg::kTalentAllDetail, [](MessageWriter& w) {
        w.PutBits(3, 32);
        PutTalent(w, 5, 1234, 1, 0, 0);
    });
    Apply(msg::kTalentAllDetail, [](MessageWriter& w) { w.PutBits(0xFFFFFFFF, 32); });
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(Logged("message 653"));
}

TEST_F(PartnerIntakeTest, PartnerRecordsAndBriefs) {
    PartnerRecord p;
    p.ownerId = 1234;
    p.templateId = 24701;
    p.level = 31;
    p.furnaceSlots = 4;
    p.name = "小白";
    Apply(msg::kPartnerUpdate, [&](MessageWriter& w) {
        w.PutBits(1234, 32);
        PutPartner(w, p);
    });
    ASSERT_NE(g_pDaoFellow->GetFellow(1234), nullptr);
    EXPECT_EQ(g_pDaoFellow->GetFellow(1234)->name, "小白");
    EXPECT_EQ(g_pDaoFellow->GetFellow(1234)->furnaceSlots, 4);

    Apply(msg::kPartnerUpdate4Pack, [&](MessageWriter& w) {
        w.PutBits(1, 32);
        w.PutBits(14, 32);
        w.PutText("ABCD-1");
        PutPartner(w, p);
    });
    ASSERT_NE(g_pDaoFellow->FindFellowByItem("ABCD-1"), nullptr);
    EXPECT_EQ(g_pDaoFellow->FindFellowByItem("ABCD-1")->level, 31);

    Apply(msg::kFriendPartnerBrief, [](MessageWriter& w) {
        for (std::uint32_t v : {77u, 12u, 3u, 2u}) w.PutBits(v, 32);
    });
    ASSERT_NE(g_pDaoFellow->GetFellowSlot(77), nullptr);
    EXPECT_EQ(g_pDaoFellow->GetFellowSlot(77)->level, 12);
    EXPECT_EQ(g_pDaoFellow->GetFellowSlot(77)->status, 3);
    EXPECT_EQ(g_pDaoFellow->GetFellowSlot(77)->refiningState, 2);

    // Short payloads are refused whole.
    Apply(msg::kPartnerUpdate, [](MessageWriter& w) { w.PutBits(88, 32); });
    Apply(msg::kFriendPartnerBrief, [](MessageWriter& w) { w.PutBits(88, 32); });
    EXPECT_EQ(g_pDaoFellow->GetFellow(88), nullptr);
    EXPECT_EQ(g_pDaoFellow->GetFellowSlot(88), nullptr);

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(g_pDaoFellow->GetFellowSlot(77), nullptr);
}

TEST_F(PartnerIntakeTest, FurnaceAndProducts) {
    Apply(msg::kRefineFurnaceNotify, [](MessageWriter& w) {
        for (std::uint32_t v : {1234u, 1u, 2u, /*slot*/ 0u, 20001u, 2u, 6u, /*slot*/ 3u, 20002u, 4u, 0u})
            w.PutBits(v, 32);
    });
    const CDAORefine& r = *g_pDaoFellowRefine;
    ASSERT_NE(r.GetRefineRecord(1234), nullptr);
    EXPECT_EQ(r.GetRefineRecord(1234)->size(), 2u);
    EXPECT_TRUE(r.IsRefining(1234));
    ASSERT_NE(r.GetRefineSlot(1234, 0, 0), nullptr);
    EXPECT_EQ(r.GetRefineSlot(1234, 0, 0)->flags, 6);
    EXPECT_EQ(r.GetRefineSlotState(1234, 0, 3), 4);
    EXPECT_EQ(r.GetRefineSlotState(1234, 0, 1), 0) << "an unused slot is empty";
    EXPECT_EQ(r.GetRefineSlot(1234, 1, 0), nullptr);

    Apply(msg::kRefineProductNotify, [](MessageWriter& w) {
        for (std::uint32_t v : {1234u, 1u, 3u, 20001u}) w.PutBits(v, 32);
    });
    ASSERT_EQ(r.GetRefineProduct(1234).size(), 1u);
    EXPECT_EQ(r.GetRefineProduct(1234)[0].slot, 3);
    EXPECT_TRUE(r.GetRefineProduct(99).empty());

    // A slot number beyond the furnace and a cut record leave the furnace as it was.
    Apply(msg::kRefineFurnaceNotify, [](MessageWriter& w) {
        for (std::uint32_t v : {1234u, 0u, 1u, 15u, 20001u, 1u, 0u}) w.PutBits(v, 32);
    });
    Apply(msg::kRefineFurnaceNotify, [](MessageWriter& w) {
        for (std::uint32_t v : {1234u, 0u, 2u, 1u, 20001u}) w.PutBits(v, 32);
    });
    EXPECT_EQ(r.GetRefineRecord(1234)->size(), 2u);
    EXPECT_TRUE(r.IsRefining(1234));
    EXPECT_TRUE(Logged("message 636"));

    Apply(msg::kPlayerLogout);
    EXPECT_EQ(r.GetRefineRecord(1234), nullptr);
}

TEST_F(PartnerIntakeTest, CommitSendsTheChangesAlsoWhenEmpty) {
    ASSERT_TRUE(g_pDaoFellow->RemoveFellow({{2, 22, 0}, {1, 10, 7}}));
    ASSERT_TRUE(g_pDaoFellow->RemoveFellow({}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::vector<std::uint32_t>{6, 655, 2, 2, 22, 0, 1, 10, 7}));
    EXPECT_EQ(sent[1], (std::vector<std::uint32_t>{6, 655, 0}));
}

TEST_F(PartnerIntakeTest, FurnaceAndTreeTemplates) {
    const CDataTemplate& dt = *g_pDataTemplate;
    const SlotOpenCost* cost = dt.GetFellowInnateSlotCost(1, 1);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->level, 5);
    EXPECT_EQ(cost->naza, 200);
    EXPECT_EQ(cost->itemIds[0], 20001);
    EXPECT_EQ(cost->itemCounts[0], 2);
    EXPECT_EQ(dt.GetFellowInnateSlotCost(2, 1), nullptr);

    const RefineRule* rule = dt.GetFellowRefineRule(49, 0, 1, 1);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->durations, (std::vector<std::int32_t>{0, 1, 30}));
    EXPECT_EQ(rule->experience, 120);
    EXPECT_EQ(dt.GetFellowRefineRule(49, 0, 1, 2), nullptr);
    EXPECT_NE(dt.GetFellowRefineRule(1, 3, 2, 4), nullptr);

    const auto& nodes = dt.GetTalentTreeNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].talentId, 2);
    EXPECT_EQ(nodes[1].kind, 1);
    EXPECT_EQ(nodes[1].row, 1);
    EXPECT_EQ(nodes[2].profession, 2);
}

} // namespace
