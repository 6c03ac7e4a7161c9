// The trump card of the synthesis pages, made by its layout reader: stars by grade, attack type pictures,
// the look, charge buttons by kind and level, drops (1027, not re-fired from its own handler) from a row or
// straight from the bag, right clicks (1026) and hit testing that keeps every point on the card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "GuiInterfaces/trumps/HUDTrumpCardReader.h"
#include "GuiInterfaces/trumps/PutSlotTrumpIntoCard.h"
#include "game/trumps/TrumpCardRules.h"
#include "game/trumps/TrumpSynthesisRules.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDTips.h"
#include "game/richtext/RichDocument.h"
#include "invites/InviteFixture.h"

namespace {

class TrumpCardTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        TiXmlElement node("HUDTrumpCard");
        TiXmlElement tips("DefaultTips");
        TiXmlText text("把法宝拖到这里");
        tips.InsertEndChild(text);
        node.InsertEndChild(tips);
        CHUDLayoutProps props;
        props.node = &node;
        props.id = 900;
        props.name = "TestCard";
        props.rect.pos = {10, 10};
        props.rect.size = {216, 214};
        HUDTrumpCardReader reader;
        card.reset(dynamic_cast<HUDTrumpCard*>(reader.Create(props)));
        ASSERT_NE(card, nullptr);
        card->BindNativeEvent(this, HUDTrumpCard::kEventDropped, &TrumpCardTest::OnDropped);
        card->BindNativeEvent(this, HUDTrumpCard::kEventRemove, &TrumpCardTest::OnRemoved);
    }
    void TearDown() override {
        card.reset();
        if (g_pTrumpSpec) g_pTrumpSpec->Clear();
        InviteFixture::TearDown();
    }
    const TrumpRecord* Trump(int container, std::uint8_t slot, const std::string& key, std::int32_t templateId,
                             std::int32_t level, std::int32_t aptitude = 1000, std::int32_t look = 0) {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.guid = key;
        PutItem(container, item);
        TrumpRecord t;
        t.templateId = templateId;
        t.level = level;
        t.composeLeft = 1;
        t.itemKey = key;
        t.lookId = look;
        t.spells[0] = 95611;
        for (std::int32_t& a : t.aptitudes) a = aptitude;
        return g_pTrumpSpec->SetTrump(t);
    }
    bool Shown(const char* name) const { return card->FindWindowByName(name)->IsVisible(); }
    void OnDropped(HUDTrumpCard::DropArgs* args) {
        drops.push_back({args->container, args->slot});
        if (refireFromHandler) card->DropItem(9, 9);
    }
    void OnRemoved(CHUDEventArgs*) { ++removes; }
    static std::size_t PromptLines() { return g_pDlgSystemPrompt->GetView()->GetParagraphs().size(); }

    std::unique_ptr<HUDTrumpCard> card;
    std::vector<std::pair<int, int>> drops;
    int removes = 0;
    bool refireFromHandler = false;
};

TEST_F(TrumpCardTest, ShowsStarsAttackTypeAndLook) {
    EXPECT_EQ(card->GetPictureStyle(), 1014) << "empty card";
    EXPECT_EQ(card->GetDefaultTips()->GetText(), L"把法宝拖到这里");
    EXPECT_EQ(card->GetPlacementSlot(), -1);
    struct Case {
        std::int32_t templateId, aptitude, look;
        int stars, picture, attack;
    };
    const Case cases[] = {
        {95601, 1000, 0, 1, 1000970, 1013},     // grade 1, physical attack
        {95602, 100000, 0, 11, 1000971, 1009},  // grade 11, bits 6: magic attack
        {95607, 1000, 0, 1, 1000976, 10000},    // bits 0: no attack type
        {95608, 1000, 0, 1, 1013, 1013},        // bits 32: the physical attack picture
        {95601, 1000, 99999, 1, 1000970, 1013}, // a look naming no template keeps the own picture
        {95601, 1000, 95609, 1, 1009, 1013},    // a look: its picture, the own attack type
    };
    for (const Case& c : cases) {
        const TrumpRecord* trump = Trump(2, 3, "card-key", c.templateId, 45, c.aptitude, c.look);
        ASSERT_TRUE(card->SetTrump(trump, g_pItemDAO->GetItem(2, 3)));
        EXPECT_EQ(card->CountShownStars(), c.stars) << c.templateId;
        EXPECT_EQ(card->GetPictureStyle(), c.picture) << c.templateId << " look " << c.look;
        EXPECT_EQ(card->GetAttackTypeStyle(), c.attack) << c.templateId;
        EXPECT_EQ(Shown("DlgTrumpCard_PicAttackType"), c.attack != 10000) << c.templateId;
        EXPECT_EQ(card->GetPlacementSlot(), 3);
    }
    EXPECT_TRUE(Shown("DlgTrumpCard_SlotItem"));
    card->Reset();
    EXPECT_EQ(card->CountShownStars(), 0);
    EXPECT_EQ(card->GetPictureStyle(), 1014);
    // An emptied card shows its picture only: no placeholder squares for the attack type and the item.
    EXPECT_FALSE(Shown("DlgTrumpCard_PicAttackType"));
    EXPECT_FALSE(Shown("DlgTrumpCard_SlotItem"));
    EXPECT_FALSE(card->SetTrump(nullptr, nullptr));
}

TEST_F(TrumpCardTest, ChargeButtonsBelowTheKindsLevel) {
    struct Case {
        int kind, level;
        bool shown;
    };
    const Case cases[] = {{trumpsynth::kInnate, 39, true}, {trumpsynth::kInnate, 40, false},
                          {trumpsynth::kSpell, 49, true},  {trumpsynth::kSpell, 50, false},
                          {trumpsynth::kAvatar, 39, true}};
    for (const Case& c : cases) {
        card->SetSynthesisKind(c.kind);
        const TrumpRecord* trump = Trump(2, 4, "charge", 95601, c.level);
        ASSERT_TRUE(card->SetTrump(trump, g_pItemDAO->GetItem(2, 4))) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(Shown("DlgTrumpCard_BtnBody"), c.shown) << "kind " << c.kind << " level " << c.level;
        EXPECT_EQ(Shown("DlgTrumpCard_BtnBook"), c.shown) << "kind " << c.kind << " level " << c.level;
    }
    ASSERT_NE(card->GetItem(), nullptr);
    EXPECT_EQ(card->GetItem()->guid, "charge");
}

TEST_F(TrumpCardTest, DropsFromTheBagAndRightClicks) {
    card->SetRole(trumpsynth::kRoleMain);
    card->SetSynthesisKind(trumpsynth::kInnate);
    Trump(2, 5, "bag-trump", 95601, 40);
    Trump(2, 6, "material-only", 95603, 40); // template role 2: refused on a main card
    ItemInstanceRecord plain;
    plain.templateId = 95102;
    plain.slot = 7;
    plain.guid = "not-a-trump";
    PutItem(2, plain);
    HUDSlot source(nullptr, 1, HUD_RECT());
    source.slotTag = 2;
    const std::size_t lines = PromptLines();
    for (int slot : {5, 6, 7}) {
        source.slotIndex = slot;
        PutSlotTrumpIntoCard(&source, card.get());
    }
    EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(PromptLines(), lines + 2) << "the role refusal and the non-trump each tell why";
    // A drop from within the card's own handler does not fire again.
    refireFromHandler = true;
    card->DropItem(2, 8);
    EXPECT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops.back(), std::make_pair(2, 8));
    // Right button pressed and released on the card.
    CHUDMouseMsg msg;
    card->OnRightButtonUp(msg);
    EXPECT_EQ(removes, 0) << "released without a press";
    card->OnRightButtonDown(msg);
    card->OnRightButtonUp(msg);
    EXPECT_EQ(removes, 1);
    // A point over a child (the item slot) still resolves to the card.
    HUD_POSITION local;
    const HUD_POSITION overSlot{10 + 180, 10 + 110};
    EXPECT_EQ(card->WindowFromPoint(overSlot, local), card.get());
}

} // namespace
