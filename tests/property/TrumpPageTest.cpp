// The trump page: the radio buttons by opened trump places, the selected trump's lines and spells, the
// mutation level of composed trumps only, greying by 407, the cultivation switch and countdown, and
// abandoning a spell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyEquipment.h"
#include "GuiInterfaces/character/PanelPropertyTrump.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "property/PropertyFixture.h"

namespace {

constexpr std::int32_t kTrumpItem = 21101; // "碧玉法宝", level 20; trump template 21101 (types 2 and 4)

class TrumpPageTest : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        page = g_pDlgProperty->GetTrumpPage();
        ASSERT_NE(page, nullptr);
        g_pTrumpSpec->Clear();
        // Open on this page: the page makes its lines only while it is on screen.
        g_pDlgProperty->ShowPage(DlgProperty::kPageTrump);
        ASSERT_TRUE(page->IsVisible());
    }
    void TearDown() override {
        if (g_pTrumpSpec) g_pTrumpSpec->Clear();
        PropertyFixture::TearDown();
    }
    // A trump worn in trump place `index` (equipment slot 11 + index) with its record.
    TrumpRecord Wear(int index, const std::string& key, std::int32_t composeCount = 0) {
        TrumpRecord r;
        r.templateId = kTrumpItem;
        r.level = 39;
        r.experience = 9500; // level 39 ends at 10000
        r.fightValue = 321;
        r.savvy = 7;
        r.physicalAttack = 40;
        r.magicAttack = 50;
        r.hpRegain = 12;
        r.aptitudes[0] = 60;
        r.spells[0] = 9001;
        r.spells[1] = 9002;
        r.spells[2] = 424242; // no such spell: its row stays empty
        r.composeCount = composeCount;
        r.itemKey = key;
        g_pTrumpSpec->SetTrump(r);
        Equip(1, 11 + index, kTrumpItem, key);
        return r;
    }
    std::wstring Caption(CHUDLabel* label) const { return label->GetCaption(); }

    PanelPropertyTrump* page = nullptr;
};

TEST_F(TrumpPageTest, RadiosFollowOpenedPlacesAndTheSelectedTrumpFillsTheLines) {
    SetAttr(26, 1);
    EXPECT_TRUE(page->m_ui.m_pRadTrump[0]->IsEnable());
    EXPECT_FALSE(page->m_ui.m_pRadTrump[1]->IsEnable());
    EXPECT_FALSE(page->m_ui.m_pRadTrump[2]->IsEnable());

    Wear(0, "trump-a");
    EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"碧玉法宝");
    EXPECT_EQ(Caption(page->m_ui.m_pLblType), L"类型：法攻型") << "the first set type flag";
    EXPECT_EQ(Caption(page->m_ui.m_pLblNeedExp), L"升级还需：500");
    EXPECT_EQ(Caption(page->m_ui.m_pLblLevelLimit), L"需要等级：20");
    EXPECT_EQ(Caption(page->m_ui.m_pLblTrumpFightValue), L"法宝战斗力：321");
    EXPECT_FALSE(page->m_ui.m_pLblMutationLevel->IsVisible()) << "never composed";
    EXPECT_EQ(page->m_ui.m_pSlotTrump->GetObject(), g_pDlgProperty->GetEquipmentPage()->GetSlot(11)->GetObject());
    EXPECT_EQ(Caption(page->m_ui.m_pLblSpell[0]), L"火球术");
    EXPECT_EQ(Caption(page->m_ui.m_pLblSpellLevel[1]), L"3级");
    EXPECT_TRUE(page->m_ui.m_pBtnAbandon[1]->IsVisible());
    EXPECT_EQ(Caption(page->m_ui.m_pLblSpell[2]), L"");
    EXPECT_FALSE(page->m_ui.m_pBtnAbandon[2]->IsVisible());
    EXPECT_EQ(page->m_ui.m_pSlotSpell[2]->GetObject(), nullptr);

    // A composed trump shows its mutation level; selecting an empty place clears the lines.
    Wear(1, "trump-b", 2);
    SetAttr(26, 2);
    Check(page->m_ui.m_pRadTrump[1]);
    EXPECT_EQ(page->GetSelection(), 1);
    EXPECT_TRUE(page->m_ui.m_pLblMutationLevel->IsVisible());
    Check(page->m_ui.m_pRadTrump[2]);
    EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"");
    EXPECT_EQ(Caption(page->m_ui.m_pLblNeedExp), L"升级还需：0");
    EXPECT_EQ(page->m_ui.m_pSlotTrump->GetObject(), nullptr);

    // An update of another place does not refresh the page.
    Check(page->m_ui.m_pRadTrump[0]);
    g_pTrumpSpec->Clear();
    Deliver(258, [](engine::MessageWriter& w) {
        w.PutBits(1, 32);
        w.PutBits(10, 32);
        w.PutBits(0, 1);
    });
    EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"碧玉法宝");
    Deliver(417, [](engine::MessageWriter& w) {
        w.PutBits(1, 32);
        w.PutBits(11, 32);
    });
    EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"") << "the record is gone";
}

TEST_F(TrumpPageTest, OffScreenTheLinesWaitUntilThePageIsShownAndTheTrumpBarFollowsAtOnce) {
    // Off screen in either way: the window closed, or the window open on another page.
    for (int way = 0; way < proptest::kOffScreenWays; ++way) {
        g_pDlgProperty->ShowPage(DlgProperty::kPageTrump);
        ItemInstanceRecord none;
        none.slot = 11;
        PutItem(1, none);
        SetAttr(154, 100);
        SetAttr(41, 10);
        ASSERT_EQ(Caption(page->m_ui.m_pLblName), L"") << way;
        ASSERT_EQ(Caption(page->m_ui.m_pLblSpiritValue), L"灵力：10/100") << way;
        proptest::TakeOffScreen(way, DlgProperty::kPageTrump);
        Frames(1);
        Wear(0, "trump-a");
        SetAttr(41, 77);
        SetAttr(128, 90);
        EXPECT_TRUE(page->IsStale()) << way;
        EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"") << way;
        EXPECT_EQ(Caption(page->m_ui.m_pLblSpiritValue), L"灵力：10/100") << way;
        EXPECT_EQ(page->GetTimeLeft(), 90) << way;
        EXPECT_TRUE(g_pDlgTrumpShortcutBar->IsVisible()) << way;

        proptest::BringOnScreen(way, DlgProperty::kPageTrump);
        EXPECT_FALSE(page->IsStale()) << way;
        EXPECT_EQ(Caption(page->m_ui.m_pLblName), L"碧玉法宝") << way;
        EXPECT_EQ(Caption(page->m_ui.m_pLblSpiritValue), L"灵力：77/100") << way;
        EXPECT_EQ(page->m_ui.m_pSlotTrump->GetObject(), g_pDlgProperty->GetEquipmentPage()->GetSlot(11)->GetObject())
            << way;
    }
}

TEST_F(TrumpPageTest, GreyingNeedsAWornTrump) {
    Wear(0, "trump-a");
    auto greyed = [](HUDSlot* slot) { return (slot->GetObjectFlags() & 4u) != 0; };
    HUDSlot* equipped = g_pDlgProperty->GetEquipmentPage()->GetSlot(11);
    Deliver(407, [](engine::MessageWriter& w) {
        w.PutBits(11, 32);
        w.PutBits(1, 8);
    });
    EXPECT_TRUE(greyed(page->m_ui.m_pSlotTrump));
    EXPECT_TRUE(greyed(page->m_ui.m_pSlotSpell[0]));
    EXPECT_TRUE(greyed(equipped));
    Deliver(407, [](engine::MessageWriter& w) {
        w.PutBits(11, 32);
        w.PutBits(0, 8);
    });
    EXPECT_FALSE(greyed(equipped));
    EXPECT_FALSE(greyed(page->m_ui.m_pSlotSpell[0]));
    // Place 12 holds nothing: no change anywhere.
    Deliver(407, [](engine::MessageWriter& w) {
        w.PutBits(12, 32);
        w.PutBits(1, 8);
    });
    EXPECT_FALSE(greyed(page->m_ui.m_pSlotTrump));
    // A state for a slot that is no trump place touches nothing, even with an item worn there.
    Equip(1, 5, 27010, "glove");
    for (std::uint32_t slot : {5u, 10u, 14u, 0xFFFFFFFFu}) {
        Deliver(407, [slot](engine::MessageWriter& w) {
            w.PutBits(slot, 32);
            w.PutBits(1, 8);
        });
        EXPECT_FALSE(greyed(page->m_ui.m_pSlotTrump)) << "slot " << slot;
        EXPECT_FALSE(greyed(page->m_ui.m_pSlotSpell[0])) << "slot " << slot;
        EXPECT_FALSE(greyed(g_pDlgProperty->GetEquipmentPage()->GetSlot(5))) << "slot " << slot;
    }
}

TEST_F(TrumpPageTest, CultivationSwitchAndCountdown) {
    CHUDButton* button = page->m_ui.m_pBtnCultivate;
    auto state = [&](std::uint32_t s) { Deliver(408, [&](engine::MessageWriter& w) { w.PutBits(s, 8); }); };
    state(0);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE_CANCEL"));
    state(2);
    EXPECT_EQ(page->GetCultivationState(), 2);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE_CANCEL")) << "2 keeps the caption";

    // The button asks for the other state: 1 while cultivating, else 0.
    std::size_t from = engine_->Sent().size();
    Click(button);
    state(0);
    Click(button);
    std::vector<std::vector<std::uint8_t>> asked;
    for (const auto& m : SentFrom(from))
        if (m.gameId == 414) asked.push_back(std::vector<std::uint8_t>(m.bytes.begin() + 8, m.bytes.end()));
    EXPECT_EQ(asked, (std::vector<std::vector<std::uint8_t>>{{0}, {1}}));

    // The countdown runs only while the page is drawn; the next player update restores the server's value.
    g_pDlgProperty->Show(0);
    SetAttr(128, 100);
    Frames(60);
    EXPECT_EQ(page->GetTimeLeft(), 100) << "hidden";
    g_pDlgProperty->ShowPage(DlgProperty::kPageTrump);
    for (int i = 0; i < 10; ++i) {
        engine_->StepClock(500);
        Frames(1);
    }
    EXPECT_LT(page->GetTimeLeft(), 100);
    EXPECT_GE(page->GetTimeLeft(), 90);
    SetAttr(128, 100);
    EXPECT_EQ(page->GetTimeLeft(), 100);

    // Logout: not cultivating, first radio checked.
    Check(page->m_ui.m_pRadTrump[1]);
    Deliver(4);
    EXPECT_EQ(page->GetCultivationState(), PanelPropertyTrump::kNotCultivating);
    EXPECT_EQ(page->GetSelection(), 0);
    EXPECT_EQ(page->m_ui.m_pRadTrump[0]->GetCheck(), 1);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_PROPERTY_TALISMAN_CULTIVATE"));
}

TEST_F(TrumpPageTest, AbandonAsksAndSendsOnlyOnYes) {
    Wear(0, "trump-a");
    std::size_t from = engine_->Sent().size();
    AnswerBoxes({'N', 'Y'});
    Click(page->m_ui.m_pBtnAbandon[1]);
    Click(page->m_ui.m_pBtnAbandon[1]);
    ASSERT_EQ(boxTexts.size(), 2u);
    EXPECT_EQ(boxTexts[0], L"确定要遗忘法宝技能“星火诀”吗？");
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(from))
        if (m.gameId == 415) sent.push_back(std::vector<std::uint8_t>(m.bytes.begin() + 8, m.bytes.end()));
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{{0x2A, 0x23, 0, 0, 11, 0, 0, 0}}));
}

// Taking the selected trump off: a right click moves it into the first free bag slot with its whole count,
// and does nothing with the bag full; a drop on an equipment or bag slot asks the server to move it there
// (count 0) and marks the drop handled while the bag has room; a drop anywhere else is refused.
TEST_F(TrumpPageTest, TheTrumpComesOffByRightClickOrByADropOnAnItemSlot) {
    Wear(0, "trump-a");
    Equip(2, 4, kTrumpItem, "bag-4"); // a five-slot bag: slots 0 to 3 free
    HUDSlot* trump = page->m_ui.m_pSlotTrump;
    const auto moves = [this](std::size_t from) {
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& m : SentFrom(from)) {
            if (m.gameId != 261 || m.bytes.size() < 28) continue;
            std::vector<std::int32_t> fields(5);
            std::memcpy(fields.data(), m.bytes.data() + 8, 20);
            out.push_back(fields);
        }
        return out;
    };
    const auto rightClick = [trump] {
        CHUDEventArgs args(trump, trump->GetID(), HUDSlot::kEventRightClick);
        trump->FireEvent(HUDSlot::kEventRightClick, args);
    };

    std::size_t from = engine_->Sent().size();
    rightClick();
    Frames(1);
    EXPECT_EQ(moves(from), (std::vector<std::vector<std::int32_t>>{{1, 11, 2, 0, 1}}));

    // Slot targets: the equipment page's place 12, a bag slot, a storage slot, none.
    HUDSlot bagSlot(nullptr, 1, HUD_RECT());
    bagSlot.slotTag = 2;
    bagSlot.slotIndex = 3;
    HUDSlot storageSlot(nullptr, 1, HUD_RECT());
    storageSlot.slotTag = 4;
    storageSlot.slotIndex = 3;
    HUDSlot* wornPlace = g_pDlgProperty->GetEquipmentPage()->GetSlot(12);
    ASSERT_NE(wornPlace, nullptr);
    struct Case {
        const char* name;
        bool bagFull;
        CHUDWindow* target;
        std::vector<std::vector<std::int32_t>> sent;
    };
    const Case cases[] = {
        {"an equipment place", false, wornPlace, {{1, 11, 1, 12, 0}}},
        {"a bag slot", false, &bagSlot, {{1, 11, 2, 3, 0}}},
        {"a storage slot", false, &storageSlot, {}},
        {"no slot", false, nullptr, {}},
        {"an equipment place, bag full", true, wornPlace, {}},
        {"a bag slot, bag full", true, &bagSlot, {}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            ItemInstanceRecord item;
            item.slot = static_cast<std::uint8_t>(i);
            if (c.bagFull) {
                item.templateId = kTrumpItem;
                item.count = 1;
                item.guid = "bag-" + std::to_string(i);
            }
            PutItem(2, item);
        }
        from = engine_->Sent().size();
        SlotDragData carried(g_pItemDAO->GetItem(1, 11)); // what the page's drag carries
        CHUDDragArgs drop(trump, &carried);
        drop.result = bagitems::kHandled; // a refusal clears it
        drop.FireDrop(c.target);
        Frames(1);
        EXPECT_EQ(moves(from), c.sent) << c.name;
        EXPECT_EQ(drop.TestResultFlag(bagitems::kHandled), !c.sent.empty()) << c.name;
    }

    // The bag is full now: a right click sends nothing.
    from = engine_->Sent().size();
    rightClick();
    Frames(1);
    EXPECT_TRUE(moves(from).empty());
}

} // namespace
