// The trump synthesis window in the world: opened and closed by the server, its list pages, trumps put on
// the innate page's cards (bag slot and row locked until removed or closed), the request after Yes and the
// busy state until the result of its kind, the item move of an unequipped trump (733) and what closing sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "GuiInterfaces/trumps/HUDTrumpItem.h"
#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDMouseMsg.h"
#include "scene/ActionRules.h"
#include "trumps/TrumpSynthesisFixture.h"

namespace {

constexpr std::uint32_t kEnterKey = 13;

class TrumpSynthesisWindowTest : public trumptest::SynthesisFixture {
protected:
    // A bag of four opened, empty slots, so that its window marks the ones taken.
    void SendFourSlotBag() {
        Deliver(259, [](engine::MessageWriter& w) {
            w.PutBits(2, 32);
            w.PutBits(4, 16);
            for (std::uint8_t i = 0; i < 4; ++i) {
                ItemInstanceRecord empty;
                empty.slot = i;
                datalayer::PayloadCodec::WriteItem(w, empty);
            }
        });
    }
};

TEST_F(TrumpSynthesisWindowTest, ListPagesAndRule) {
    Open();
    EXPECT_TRUE(RuleActive());
    EXPECT_EQ(RowsShown(), 0) << "an empty list";
    Deliver(411, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_FALSE(RuleActive());
    for (std::uint8_t slot = 0; slot < 5; ++slot) Trump(2, slot, 95601, 40 + slot);
    Trump(1, 11, 95602, 41);
    Open();
    ASSERT_EQ(g_pDlgTrumpSynthesize->GetList().size(), 6u);
    EXPECT_EQ(RowsShown(), 4);
    g_pDlgTrumpSynthesize->OnPageDown(nullptr);
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetListPage(), 1);
    EXPECT_EQ(RowsShown(), 2);
    g_pDlgTrumpSynthesize->OnPageDown(nullptr);
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetListPage(), 1) << "no third page";
    auto trumpUpdate = [this] {
        Deliver(417, [](engine::MessageWriter& w) {
            w.PutBits(2, 32);
            w.PutBits(0, 32);
            w.PutBits(1, 1); // changed: the list is built again
        });
    };
    auto button = [](const char* name) { return g_pDlgTrumpSynthesize->FindWindowByName(name); };
    // The list shrinks to three while its second page shows: the page is not clamped, it shows no row, and
    // only the way back up is open.
    for (const char* key : {"trump-2-0", "trump-2-1", "trump-2-2"}) g_pTrumpSpec->RemoveTrump(key);
    trumpUpdate();
    ASSERT_EQ(g_pDlgTrumpSynthesize->GetList().size(), 3u);
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetListPage(), 1);
    EXPECT_EQ(RowsShown(), 0);
    EXPECT_TRUE(button("DlgTrumpSynthesize_BtnPageUp")->IsEnable());
    EXPECT_FALSE(button("DlgTrumpSynthesize_BtnPageDown")->IsEnable());
    // 417 while hidden changes nothing: the trumps come back, but neither the list nor the page follows.
    Deliver(43);
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsVisible());
    for (std::uint8_t slot = 0; slot < 3; ++slot) Trump(2, slot, 95601, 40 + slot);
    trumpUpdate();
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetList().size(), 3u);
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetListPage(), 1);
    EXPECT_EQ(RowsShown(), 0);
    Open();
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetListPage(), 0) << "opening starts on the first page";
    EXPECT_EQ(g_pDlgTrumpSynthesize->GetList().size(), 6u);
    EXPECT_EQ(RowsShown(), 4);
}

TEST_F(TrumpSynthesisWindowTest, CardsLockTheirTrumpsUntilRemovedOrClosed) {
    Trump(2, 0, 95601, 45);
    Trump(2, 1, 95603, 42);
    Open();
    HUDTrumpCard* main = Page()->GetMainCard();
    HUDTrumpCard* material = Page()->GetMaterialCard();
    main->DropItem(2, 0);
    material->DropItem(2, 1);
    EXPECT_EQ(main->GetPlacementSlot(), 0);
    EXPECT_EQ(material->GetPlacementSlot(), 1);
    auto used = [](int slot) {
        for (const auto& entry : g_pDlgTrumpSynthesize->GetList())
            if (entry.container == 2 && entry.slot == slot) return entry.used;
        return -1;
    };
    EXPECT_EQ(used(0), 1);
    EXPECT_EQ(used(1), 1);
    // The rows of trumps on cards cannot be dragged again.
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(g_pDlgTrumpSynthesize->GetRow(i)->GetSlot()->IsSlotEnabled());
    // A right click on the main card gives its trump back.
    CHUDMouseMsg msg;
    main->OnRightButtonDown(msg);
    main->OnRightButtonUp(msg);
    EXPECT_EQ(main->GetPlacementSlot(), -1);
    EXPECT_EQ(used(0), 0);
    EXPECT_EQ(used(1), 1);
    // Closing gives the other back and tells the server (213 [0x80000][2]).
    const std::size_t before = engine_->Sent().size();
    g_pDlgTrumpSynthesize->OnClose(nullptr);
    Frames(1);
    EXPECT_EQ(used(1), 0);
    EXPECT_EQ(material->GetPlacementSlot(), -1);
    EXPECT_FALSE(RuleActive());
    const auto sent = SentWithId(before, 213);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, invitetest::Bytes([](engine::MessageWriter& w) {
                  w.PutBits(6, 32);
                  w.PutBits(213, 32);
                  w.PutBits64(0x80000, 64);
                  w.PutBits(2, 8);
              }));
}

TEST_F(TrumpSynthesisWindowTest, MixSendsAfterYesAndStaysBusyUntilItsResult) {
    Trump(2, 3, 95601, 45);
    Trump(2, 5, 95603, 42);
    Open();
    Page()->GetMainCard()->DropItem(2, 3);
    Page()->GetMaterialCard()->DropItem(2, 5);
    std::size_t before = engine_->Sent().size();
    AnswerBoxes({'N'});
    Page()->OnMix(nullptr);
    Frames(2);
    EXPECT_TRUE(SentWithId(before, 416).empty()) << "No";
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    AnswerBoxes({'Y'});
    Page()->OnMix(nullptr);
    Frames(10); // the effect's one pass (0.2 s) plays before the request goes out
    const auto sent = SentWithId(before, 416);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, invitetest::Bytes([](engine::MessageWriter& w) {
                  for (std::uint32_t v : {6u, 416u, 3u, 5u, 0u}) w.PutBits(v, 32);
              }));
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    Deliver(420, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(1, 1);
    });
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy()) << "a result of a kind no page asked for";
    Deliver(420, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1, 1);
    });
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_EQ(Page()->GetEffectState(), 0);
    ASSERT_NE(g_pDlgTrumpSynthesizeInnateCheck, nullptr);
    EXPECT_TRUE(g_pDlgTrumpSynthesizeInnateCheck->IsVisible());
    EXPECT_EQ(Page()->GetMainCard()->GetPlacementSlot(), 3) << "the main trump stays on its card";
}

// The bag sent again under the cards, slot by slot, with another trump in the main trump's old slot: the card
// keeps the trump put on it and the request after Yes names the slot it lies in now; a trump gone from the bag
// leaves its card, and nothing goes out for the one now in its old slot. The old slot is free in the bag and
// the list either way.
TEST_F(TrumpSynthesisWindowTest, ACardFollowsItsTrumpWhenTheBagIsSentAgain) {
    struct Case {
        const char* what;
        int movedTo; // the main trump's bag slot afterwards, -1 gone
    };
    const Case cases[] = {{"moved to slot 2", 2}, {"gone", -1}};
    auto put = [this](std::uint8_t slot, std::int32_t templateId, const std::string& key) {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.guid = key;
        PutItem(2, item);
    };
    auto used = [](int slot) {
        for (const auto& entry : g_pDlgTrumpSynthesize->GetList())
            if (entry.container == 2 && entry.slot == slot) return entry.used;
        return -1;
    };
    SendFourSlotBag();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(2, 0, "");
        TrumpRecord other = Trump(2, 0, 95601, 45);
        Trump(2, 1, 95603, 42);
        other.itemKey = "trump-other";
        g_pTrumpSpec->SetTrump(other);
        Open();
        HUDTrumpCard* main = Page()->GetMainCard();
        main->DropItem(2, 0);
        Page()->GetMaterialCard()->DropItem(2, 1);
        ASSERT_TRUE(g_pDlgPackage->IsSlotDisabled(0));
        // The slot moved to comes first; then another trump of the same template takes slot 0.
        if (c.movedTo >= 0) put(static_cast<std::uint8_t>(c.movedTo), 95601, "trump-2-0");
        put(0, 95601, "trump-other");
        EXPECT_EQ(main->GetPlacementSlot(), c.movedTo);
        const ItemInstanceRecord* shown = main->GetItem();
        EXPECT_EQ(shown ? shown->guid : std::string(), c.movedTo >= 0 ? "trump-2-0" : "");
        EXPECT_EQ(used(0), 0);
        EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(0));
        if (c.movedTo >= 0) {
            EXPECT_EQ(used(c.movedTo), 1);
            EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(c.movedTo));
        }
        const std::size_t before = engine_->Sent().size();
        AnswerBoxes({'Y'});
        Page()->OnMix(nullptr);
        Frames(10);
        const auto sent = SentWithId(before, 416);
        if (c.movedTo < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes, Request(static_cast<std::uint32_t>(c.movedTo), 1, 0));
        }
        g_pDlgTrumpSynthesize->OnClose(nullptr);
        Frames(1);
    }
}

TEST_F(TrumpSynthesisWindowTest, UnequippedTrumpArrivesThroughItsItemMove) {
    SendFourSlotBag();
    Trump(1, 11, 95601, 45);
    Open();
    AnswerBoxes({kEnterKey});
    Page()->GetMainCard()->DropItem(1, 11);
    Frames(2);
    EXPECT_EQ(Page()->GetPendingUnequipKey(), "trump-1-11");
    auto swap = [this](std::uint32_t textSize, const std::string& key) {
        Deliver(733, [&](engine::MessageWriter& w) {
            for (std::uint32_t v : {1u, 1u, 11u, 2u, textSize}) w.PutBits(v, 32);
            w.PutData(key.c_str(), (key.size() + 1) * 8);
        });
    };
    // The server moved it to bag slot 2.
    Trump(2, 2, 95601, 45);
    g_pTrumpSpec->SetTrump([] {
        TrumpRecord t;
        t.templateId = 95601;
        t.level = 45;
        t.composeLeft = 2;
        t.itemKey = "trump-1-11";
        return t;
    }());
    ItemInstanceRecord moved;
    moved.templateId = 95601;
    moved.slot = 2;
    moved.guid = "trump-1-11";
    PutItem(2, moved);
    swap(1000, "trump-1-11"); // a text size beyond the message: ignored
    EXPECT_EQ(Page()->GetMainCard()->GetPlacementSlot(), -1);
    g_pDlgTrumpSynthesize->ForgetPendingUnequips();
    swap(11, "trump-1-11");
    EXPECT_EQ(Page()->GetMainCard()->GetPlacementSlot(), -1) << "forgotten";
    AnswerBoxes({kEnterKey});
    Page()->GetMainCard()->DropItem(1, 11);
    Frames(2);
    swap(11, "trump-1-11");
    EXPECT_EQ(Page()->GetMainCard()->GetPlacementSlot(), 2);
}

TEST_F(TrumpSynthesisWindowTest, ATrumpDroppedFromThePropertyWindowWaitsToBeTakenOff) {
    SendFourSlotBag();
    Trump(1, 11, 95601, 45);
    Open();
    ASSERT_NE(g_pPanelPropertyEquipment, nullptr);
    HUDSlot* slot = g_pPanelPropertyEquipment->GetSlot(11);
    ASSERT_NE(slot, nullptr);
    AnswerBoxes({kEnterKey});
    SlotDragData data(g_pItemDAO->GetItem(1, 11)); // picked up just before the drop
    CHUDDragArgs args(slot, &data);
    args.FireDrop(Page()->GetMainCard());
    Frames(2);
    EXPECT_EQ(Page()->GetPendingUnequipKey(), "trump-1-11");
}

TEST_F(TrumpSynthesisWindowTest, UnequipIntoAFullBagShowsItsError) {
    Trump(1, 11, 95601, 45);
    Open();
    AnswerBoxes({kEnterKey});
    Page()->GetMainCard()->DropItem(1, 11);
    const auto shown = PromptsAfter(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("背包已满"), std::string::npos) << shown[0];
    EXPECT_TRUE(Page()->GetPendingUnequipKey().empty());
}

} // namespace
