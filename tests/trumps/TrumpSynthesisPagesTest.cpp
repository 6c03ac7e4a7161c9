// The spell and the avatar page of the trump synthesis window and the spell result: the spells a synthesis
// leaves by the material's slot flags, the silver they cost, the charge offered for trumps below level 50
// and the synthesis it holds back until the server charged (903); the avatar page's grade check, its request
// a second after OK (and none after a close or a logout in between), its model and its turning.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuiInterfaces/common/ModelTurn.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SpellSlotObject.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeInnateCheck.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesizeSpellCheck.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "GuiInterfaces/trumps/PanelTrumpSpellSynthesize.h"
#include "GuiInterfaces/trumps/PnlTrumpAvatarSynthesize.h"
#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "trumps/TrumpSynthesisFixture.h"

namespace {

constexpr std::uint32_t kEnter = 13;
constexpr int kStoredExpAttr = 127;

class TrumpSynthesisPagesTest : public trumptest::SynthesisFixture {
protected:
    // Checks the tab as a click does (the radio group's event runs the window's tab change).
    void Tab(const char* name, int kind) {
        auto* tab = dynamic_cast<CHUDRadioButton*>(g_pDlgTrumpSynthesize->FindWindowByName(name));
        ASSERT_NE(tab, nullptr);
        tab->SetCheck(1);
        if (g_pDlgTrumpSynthesize->GetKind() != kind) g_pDlgTrumpSynthesize->OnTab(nullptr);
        ASSERT_EQ(g_pDlgTrumpSynthesize->GetKind(), kind);
    }
    static PanelTrumpSpellSynthesize* Spell() { return g_pDlgTrumpSynthesize->GetSpellPage(); }
    static PnlTrumpAvatarSynthesize* Avatar() { return g_pDlgTrumpSynthesize->GetAvatarPage(); }
    static std::int32_t SpellIn(HUDSlot* slot) {
        auto* object = slot ? dynamic_cast<SpellSlotObject*>(slot->GetObject()) : nullptr;
        return object ? object->GetSpellId() : 0;
    }
    static const CHUDColorStyle* Style(int id) { return CHUDRes_Instance().GetColorStyle(id); }
    // The visible one-button or confirmation boxes of the active screen.
    std::vector<TZorMessageBox*> Boxes() const {
        std::vector<TZorMessageBox*> out;
        if (CHUDDesktop* screen = Active())
            for (CHUDWindow* w : screen->GetDialogs())
                if (auto* box = dynamic_cast<TZorMessageBox*>(w); box && box->IsVisible()) out.push_back(box);
        return out;
    }
    // An item update (258) of the bag slot, delivered at the next frame pass (a modal box's frames included).
    void QueueItem(int container, std::uint8_t slot, std::int32_t templateId, const std::string& key) {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.guid = key;
        engine::MessageWriter* w = host::NewMessageWriter();
        for (std::uint32_t v : {7u, 258u, static_cast<std::uint32_t>(container), std::uint32_t{slot}}) w->PutBits(v, 32);
        w->PutBits(1, 1);
        datalayer::PayloadCodec::WriteItem(*w, item);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }
    // The avatar page with a main trump of grade 3 in bag slot 0 and an avatar material of the grade the
    // aptitude gives in bag slot 1 on its cards.
    void AvatarCards(std::int32_t materialAptitude) {
        Trump(2, 0, 95601, 45, 300, 1300);
        Trump(2, 1, 95605, 40, 180, materialAptitude);
        Open();
        Tab("DlgTrumpSynthesize_RadAvatar", 2);
        Avatar()->GetMainCard()->DropItem(2, 0);
        Avatar()->GetMaterialCard()->DropItem(2, 1);
    }
};

TEST_F(TrumpSynthesisPagesTest, SpellGridShowsWhatTheMaterialsSlotFlagsLeave) {
    struct Case {
        const char* what;
        std::int32_t material;
        std::array<std::int32_t, 3> mainSpells, materialSpells, result;
    };
    // Main trump 95602: default spells 95611, 95613, 95614; 95611 is raised to 95612.
    const Case cases[] = {
        {"flags 0: the main's spells", 95603, {95611, 0, 95614}, {95613, 0, 0}, {95611, 0, 95614}},
        {"flags 4: slot 1 raised", 95604, {95611, 0, 95614}, {95613, 0, 0}, {95612, 0, 95614}},
        {"flags 1: slot 3 from the main's defaults", 95608, {95611, 0, 0}, {0, 0, 0}, {95611, 0, 95614}},
    };
    Open();
    Tab("DlgTrumpSynthesize_RadSpell", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Trump(2, 0, 95602, 50, 400, 1500, c.mainSpells);
        Trump(2, 1, c.material, 50, 200, 1500, c.materialSpells);
        Spell()->GetMainCard()->DropItem(2, 0);
        Spell()->GetMaterialCard()->DropItem(2, 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(SpellIn(Spell()->GetGridSlot(k)), c.mainSpells[k]);
            EXPECT_EQ(SpellIn(Spell()->GetGridSlot(3 + k)), c.materialSpells[k]);
            EXPECT_EQ(SpellIn(Spell()->GetGridSlot(6 + k)), c.result[k]) << "result slot " << k + 1;
            EXPECT_EQ(Spell()->GetGridLabel(6 + k)->GetCaption().empty(), c.result[k] == 0);
        }
        EXPECT_EQ(Spell()->GetGridLabel(0)->GetCaption(), L"一" + GetHUDString("IDS_HINT_SPELL_LEVEL"));
        EXPECT_TRUE(Spell()->GetMixButton()->IsEnable());
        Spell()->OnResetButton(nullptr);
        EXPECT_EQ(SpellIn(Spell()->GetGridSlot(6)), 0) << "Reset clears the grid";
    }
}

TEST_F(TrumpSynthesisPagesTest, SpellCostsFiveThousandSilver) {
    Trump(2, 0, 95602, 50, 400, 1500, {95611, 0, 95614});
    Trump(2, 1, 95604, 50, 200, 1500, {95613, 0, 0});
    Silver(4999);
    Open();
    Tab("DlgTrumpSynthesize_RadSpell", 1);
    Spell()->GetMainCard()->DropItem(2, 0);
    Spell()->GetMaterialCard()->DropItem(2, 1);
    EXPECT_TRUE(Spell()->GetCostLabel()->IsVisible());
    EXPECT_EQ(Spell()->GetCostLabel()->GetColorStyle(), Style(1283));
    EXPECT_FALSE(Spell()->GetMixButton()->IsEnable());
    Silver(5000);
    Spell()->ReloadCards();
    EXPECT_EQ(Spell()->GetCostLabel()->GetColorStyle(), Style(10009));
    EXPECT_TRUE(Spell()->GetMixButton()->IsEnable());
}

TEST_F(TrumpSynthesisPagesTest, SpellBelowLevelFiftyIsChargedFirstAndGoesOnAt903) {
    Trump(2, 0, 95602, 50, 400, 1500, {95611, 0, 95614});
    Trump(2, 1, 95604, 49, 200, 1500, {95613, 0, 0});
    Open();
    Tab("DlgTrumpSynthesize_RadSpell", 1);
    Spell()->GetMainCard()->DropItem(2, 0);
    Spell()->GetMaterialCard()->DropItem(2, 1);
    std::size_t before = engine_->Sent().size();
    // No stored experience: the error, no question and no request.
    Spell()->OnMix(nullptr);
    const auto shown = PromptsAfter(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("副法宝"), std::string::npos) << shown[0];
    EXPECT_TRUE(SentWithId(before, 416).empty());
    EXPECT_TRUE(SentWithId(before, 425).empty());

    SetAttr(kStoredExpAttr, 1000000);
    before = engine_->Sent().size();
    AnswerBoxes({kEnter});
    Spell()->OnMix(nullptr);
    Frames(2);
    ASSERT_EQ(boxTexts.size(), 1u) << "the charge offer";
    EXPECT_EQ(SentWithId(before, 425).size(), 1u) << "the material is charged";
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy()) << "the synthesis waits for the charge";
    EXPECT_TRUE(SentWithId(before, 416).empty());

    // The player has learned the third spell: it shows in its own colour in the result.
    Deliver(111, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        for (std::uint32_t v : {95614u, 0xFFFFFFFFu, 3u, 0u}) w.PutBits(v, 32);
    });
    Deliver(903);
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    Frames(10); // the effect's one pass (0.2 s) first
    const auto sent = SentWithId(before, 416);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, Request(0, 1, 1));
    Result(1, true);
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_EQ(Spell()->GetEffectState(), 0);
    ASSERT_NE(g_pDlgTrumpSynthesizeSpellCheck, nullptr);
    ASSERT_TRUE(g_pDlgTrumpSynthesizeSpellCheck->IsVisible());
    EXPECT_EQ(SpellIn(g_pDlgTrumpSynthesizeSpellCheck->GetSlot(3)), 95613) << "the material's spells before";
    EXPECT_EQ(g_pDlgTrumpSynthesizeSpellCheck->GetLabel(0)->GetColorStyle(), Style(1283)) << "not learned";
    EXPECT_EQ(g_pDlgTrumpSynthesizeSpellCheck->GetLabel(2)->GetColorStyle(), Style(1282)) << "learned";

    // A result whose trump left the bag slot hides the dialog; closing the window hides it too.
    g_pDlgTrumpSynthesizeSpellCheck->ShowResult(nullptr, nullptr, 0);
    EXPECT_FALSE(g_pDlgTrumpSynthesizeSpellCheck->IsVisible());
    TrumpRecord record;
    g_pDlgTrumpSynthesizeSpellCheck->ShowResult(&record, &record, 7);
    EXPECT_FALSE(g_pDlgTrumpSynthesizeSpellCheck->IsVisible());
}

TEST_F(TrumpSynthesisPagesTest, AvatarMainBelowTheMaterialsGradeIsRefused) {
    AvatarCards(1450); // grade 4 against the main's 3
    EXPECT_TRUE(Avatar()->GetCostLabel()->IsVisible());
    EXPECT_NE(Avatar()->GetModelPicture()->GetModel(), engine::kNullObject) << "the material's preview model";
    const std::size_t before = engine_->Sent().size();
    Avatar()->OnMix(nullptr);
    Frames(2);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->GetLabel()->GetCaption(), GetHUDString("IDS_SYNTH_AVATAR_INVALID_QA"));
    EXPECT_EQ(boxes[0]->GetButtonRecords().size(), 1u);
    EXPECT_FALSE(Avatar()->IsRequestPending());
    Frames(40);
    EXPECT_TRUE(SentWithId(before, 416).empty());
}

TEST_F(TrumpSynthesisPagesTest, AvatarRequestGoesASecondAfterOkUnlessClosedOrLoggedOutBetween) {
    AvatarCards(1300); // grade 3, 5000 silver
    EXPECT_TRUE(Avatar()->GetMixButton()->IsEnable());
    std::size_t before = engine_->Sent().size();
    Avatar()->OnMix(nullptr);
    Frames(1);
    Press(kEnter);
    Frames(1);
    EXPECT_TRUE(Avatar()->IsRequestPending());
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_TRUE(SentWithId(before, 416).empty()) << "not before the second is over";
    Frames(40);
    auto sent = SentWithId(before, 416);
    ASSERT_EQ(sent.size(), 1u) << "one request";
    EXPECT_EQ(sent[0].bytes, Request(0, 1, 2));
    Result(2, true);
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->GetLabel()->GetCaption(), GetHUDString("IDS_AVATAR_SYNTH_SUCC"));
    EXPECT_EQ(Avatar()->GetModelPicture()->GetModel(), engine::kNullObject) << "the preview goes";
    EXPECT_EQ(Avatar()->GetMainCard()->GetPlacementSlot(), 0) << "the main trump stays on its card";
    Press(kEnter);
    Frames(1);

    // Closed between OK and the timer: nothing is sent.
    Avatar()->GetMaterialCard()->DropItem(2, 1);
    before = engine_->Sent().size();
    Avatar()->OnMix(nullptr);
    Frames(1);
    Press(kEnter);
    Frames(1);
    ASSERT_TRUE(Avatar()->IsRequestPending());
    g_pDlgTrumpSynthesize->OnClose(nullptr);
    EXPECT_FALSE(Avatar()->IsRequestPending());
    Frames(40);
    EXPECT_TRUE(SentWithId(before, 416).empty());

    // Logged out between OK and the timer: nothing is sent.
    Open();
    Tab("DlgTrumpSynthesize_RadAvatar", 2);
    Avatar()->GetMainCard()->DropItem(2, 0);
    Avatar()->GetMaterialCard()->DropItem(2, 1);
    Avatar()->OnMix(nullptr);
    Frames(1);
    Press(kEnter);
    Frames(1);
    ASSERT_TRUE(Avatar()->IsRequestPending());
    Deliver(4);
    EXPECT_FALSE(Avatar()->IsRequestPending());
    EXPECT_EQ(Avatar()->GetMainCard()->GetPlacementSlot(), -1);
    Frames(40);
    EXPECT_TRUE(SentWithId(before, 416).empty());
}

// A result (420) is the answer to a page's own request: a success no page asked for, of each kind, shows no
// result against records never kept ("0 → 1500"), leaves the cards where they are and the window as it was.
TEST_F(TrumpSynthesisPagesTest, AResultNoPageAskedForChangesNothing) {
    struct Case {
        const char* tab;
        int kind;
        std::int32_t main, material;
    };
    const Case cases[] = {
        {"DlgTrumpSynthesize_RadInnate", 0, 95601, 95603},
        {"DlgTrumpSynthesize_RadSpell", 1, 95602, 95604},
        {"DlgTrumpSynthesize_RadAvatar", 2, 95601, 95605},
    };
    ASSERT_NE(g_pDlgTrumpSynthesizeInnateCheck, nullptr);
    ASSERT_NE(g_pDlgTrumpSynthesizeSpellCheck, nullptr);
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Trump(2, 0, c.main, 50, 300, 1300);
        Trump(2, 1, c.material, 50, 200, 1300);
        Tab(c.tab, c.kind);
        HUDTrumpCard* main = c.kind == 0 ? Page()->GetMainCard()
                             : c.kind == 1 ? Spell()->GetMainCard()
                                           : Avatar()->GetMainCard();
        HUDTrumpCard* material = c.kind == 0 ? Page()->GetMaterialCard()
                                 : c.kind == 1 ? Spell()->GetMaterialCard()
                                               : Avatar()->GetMaterialCard();
        main->DropItem(2, 0);
        material->DropItem(2, 1);
        Result(static_cast<std::uint32_t>(c.kind), true);
        Frames(1);
        EXPECT_FALSE(g_pDlgTrumpSynthesizeInnateCheck->IsVisible());
        EXPECT_FALSE(g_pDlgTrumpSynthesizeSpellCheck->IsVisible());
        EXPECT_TRUE(Boxes().empty()) << "no success box";
        EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
        EXPECT_EQ(main->GetPlacementSlot(), 0);
        EXPECT_EQ(material->GetPlacementSlot(), 1);
        if (c.kind == 2) {
            EXPECT_NE(Avatar()->GetModelPicture()->GetModel(), engine::kNullObject) << "the preview stays";
        }
    }
}

// A logout empties the cards of every page: after a new login with the same trumps in the same bag slots,
// no card holds one and no mix can go out for them.
TEST_F(TrumpSynthesisPagesTest, ALogoutEmptiesTheCardsOfEveryPage) {
    struct Case {
        const char* tab;
        int kind;
        std::int32_t main, material;
    };
    const Case cases[] = {
        {"DlgTrumpSynthesize_RadInnate", 0, 95601, 95603},
        {"DlgTrumpSynthesize_RadSpell", 1, 95602, 95604},
        {"DlgTrumpSynthesize_RadAvatar", 2, 95601, 95605},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Trump(2, 0, c.main, 50, 300, 1300);
        Trump(2, 1, c.material, 50, 200, 1300);
        Open();
        Tab(c.tab, c.kind);
        HUDTrumpCard* main = c.kind == 0 ? Page()->GetMainCard()
                             : c.kind == 1 ? Spell()->GetMainCard()
                                           : Avatar()->GetMainCard();
        HUDTrumpCard* material = c.kind == 0 ? Page()->GetMaterialCard()
                                 : c.kind == 1 ? Spell()->GetMaterialCard()
                                               : Avatar()->GetMaterialCard();
        main->DropItem(2, 0);
        material->DropItem(2, 1);
        ASSERT_EQ(main->GetPlacementSlot(), 0);
        Deliver(4);
        Login();
        Silver(300000);
        Trump(2, 0, c.main, 50, 300, 1300);
        Trump(2, 1, c.material, 50, 200, 1300);
        EXPECT_EQ(main->GetPlacementSlot(), -1);
        EXPECT_EQ(material->GetPlacementSlot(), -1);
        EXPECT_EQ(TrumpCardPair::ItemOn(main), nullptr);
        EXPECT_EQ(TrumpCardPair::ItemOn(material), nullptr);
        g_pDlgTrumpSynthesize->OnClose(nullptr);
        Frames(1);
    }
}

// While the spell page (then the avatar page) waits for its answer, a result of the innate kind is not its
// answer: the window stays busy until the result of the waiting page's kind.
TEST_F(TrumpSynthesisPagesTest, AResultOfAnotherKindLeavesTheWaitingPageBusy) {
    auto* innateTab = g_pDlgTrumpSynthesize->FindWindowByName("DlgTrumpSynthesize_RadInnate");
    ASSERT_NE(innateTab, nullptr);
    Trump(2, 0, 95602, 50, 400, 1500, {95611, 0, 95614});
    Trump(2, 1, 95604, 50, 200, 1500, {95613, 0, 0});
    Open();
    Tab("DlgTrumpSynthesize_RadSpell", 1);
    Spell()->GetMainCard()->DropItem(2, 0);
    Spell()->GetMaterialCard()->DropItem(2, 1);
    std::size_t before = engine_->Sent().size();
    AnswerBoxes({'Y'});
    Spell()->OnMix(nullptr);
    Frames(10);
    ASSERT_EQ(SentWithId(before, 416).size(), 1u);
    ASSERT_EQ(Spell()->GetEffectState(), 2);
    Result(0, true);
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_FALSE(innateTab->IsEnable()) << "the tabs stay locked";
    EXPECT_EQ(Spell()->GetEffectState(), 2) << "still waiting";
    EXPECT_FALSE(g_pDlgTrumpSynthesizeInnateCheck->IsVisible());
    Result(1, true);
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_TRUE(g_pDlgTrumpSynthesizeSpellCheck->IsVisible());
    g_pDlgTrumpSynthesizeSpellCheck->Show(0);
    engine_->SetFrameHook(nullptr);

    Trump(2, 2, 95601, 45, 300, 1300);
    Trump(2, 3, 95605, 40, 180, 1300);
    Tab("DlgTrumpSynthesize_RadAvatar", 2);
    Avatar()->GetMainCard()->DropItem(2, 2);
    Avatar()->GetMaterialCard()->DropItem(2, 3);
    before = engine_->Sent().size();
    Avatar()->OnMix(nullptr);
    Frames(1);
    Press(kEnter);
    Frames(40);
    ASSERT_EQ(SentWithId(before, 416).size(), 1u);
    ASSERT_TRUE(Avatar()->IsAwaitingResult());
    Result(0, true);
    EXPECT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_TRUE(Boxes().empty());
    Result(2, true);
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_FALSE(Avatar()->IsAwaitingResult());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->GetLabel()->GetCaption(), GetHUDString("IDS_AVATAR_SYNTH_SUCC"));
}

// The mix question spans frames in which the bag may be sent again without a trump the question named (another
// in its slot): Yes holds only for the two trumps the question named. The innate page asks in a modal box, the
// avatar page in a box the game goes on under; the avatar page's OK also asks the level and grade rules again,
// and its request, a second later, goes only while the cards still hold those trumps.
TEST_F(TrumpSynthesisPagesTest, AgreementHoldsOnlyForTheTrumpsItNamed) {
    TrumpRecord other = Trump(2, 0, 95601, 45);
    Trump(2, 1, 95603, 45);
    // Another trump of the same template, which the server puts into bag slot 0 while the question is open.
    other.itemKey = "trump-other";
    g_pTrumpSpec->SetTrump(other);
    Open();
    Page()->GetMainCard()->DropItem(2, 0);
    Page()->GetMaterialCard()->DropItem(2, 1);
    std::size_t before = engine_->Sent().size();
    // The question's frames: the bag comes at the first, Yes at the fourth.
    int asked = 0;
    std::map<std::uint64_t, std::function<void()>> steps;
    for (int f = 1; f <= 16; ++f)
        steps[f] = [&] {
            if (Active()->GetModalStack().empty()) return;
            if (++asked == 1) QueueItem(2, 0, 95601, "trump-other");
            else if (asked == 4)
                Press('Y');
        };
    Script(steps);
    Page()->OnMix(nullptr);
    ASSERT_GE(asked, 4) << "the question was asked";
    ASSERT_EQ(TrumpCardPair::ItemOn(Page()->GetMainCard()), nullptr)
        << "the bag came while the question was open, without the main trump";
    engine_->SetFrameHook(nullptr);
    Frames(10);
    EXPECT_TRUE(SentWithId(before, 416).empty()) << "not for a trump the player was not asked about";
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_EQ(Page()->GetEffectState(), 0);

    // The avatar page: a material below level 40 by the time of OK is refused as at Mix.
    Trump(2, 2, 95601, 45, 300, 1300);
    Trump(2, 3, 95605, 40, 180, 1300);
    Tab("DlgTrumpSynthesize_RadAvatar", 2);
    Avatar()->GetMainCard()->DropItem(2, 2);
    Avatar()->GetMaterialCard()->DropItem(2, 3);
    before = engine_->Sent().size();
    Avatar()->OnMix(nullptr);
    Frames(1);
    TrumpRecord lowered = *g_pTrumpSpec->GetTrump("trump-2-3");
    lowered.level = 39;
    g_pTrumpSpec->SetTrump(lowered);
    Press(kEnter);
    Frames(1);
    EXPECT_FALSE(Avatar()->IsRequestPending()) << "level 39 at OK";
    // A material of a higher grade than the main's by the time of OK: the grade box.
    Trump(2, 3, 95605, 40, 180, 1300);
    Avatar()->OnMix(nullptr);
    Frames(1);
    Trump(2, 3, 95605, 40, 180, 1600);
    Press(kEnter);
    Frames(1);
    EXPECT_FALSE(Avatar()->IsRequestPending()) << "grade above the main's at OK";
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->GetLabel()->GetCaption(), GetHUDString("IDS_SYNTH_AVATAR_INVALID_QA"));
    Press(kEnter);
    Frames(1);
    // Another avatar trump put into the material's slot while the box is open, and then on the card.
    Trump(2, 3, 95605, 40, 180, 1300);
    Avatar()->OnMix(nullptr);
    Frames(1);
    TrumpRecord swapped = *g_pTrumpSpec->GetTrump("trump-2-3");
    swapped.itemKey = "trump-swapped";
    g_pTrumpSpec->SetTrump(swapped);
    QueueItem(2, 3, 95605, "trump-swapped");
    Frames(1);
    ASSERT_EQ(TrumpCardPair::ItemOn(Avatar()->GetMaterialCard()), nullptr) << "the material left the bag";
    Avatar()->GetMaterialCard()->DropItem(2, 3);
    ASSERT_EQ(TrumpCardPair::ItemOn(Avatar()->GetMaterialCard())->guid, "trump-swapped");
    Press(kEnter);
    Frames(1);
    EXPECT_FALSE(Avatar()->IsRequestPending()) << "another material at OK";
    // Agreed to, then the material leaves its slot within the second: no request, the window unlocked.
    Avatar()->OnMix(nullptr);
    Frames(1);
    Press(kEnter);
    Frames(1);
    ASSERT_TRUE(Avatar()->IsRequestPending());
    ASSERT_TRUE(g_pDlgTrumpSynthesize->IsBusy());
    QueueItem(2, 3, 0, "");
    Frames(40);
    EXPECT_TRUE(SentWithId(before, 416).empty());
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
}

// The request goes out after the effect (or after the charge the player agreed to) only while the cards still
// hold the two trumps agreed to: the server may send the bag again without one of them (another trump in its
// slot) meanwhile.
TEST_F(TrumpSynthesisPagesTest, TheRequestAfterTheEffectGoesOnlyForTheAgreedTrumps) {
    // Another trump of the main's template, which the server puts into bag slot 0 during the effect.
    TrumpRecord other = Trump(2, 0, 95601, 45);
    Trump(2, 1, 95603, 45);
    other.itemKey = "trump-other";
    g_pTrumpSpec->SetTrump(other);
    Open();
    Page()->GetMainCard()->DropItem(2, 0);
    Page()->GetMaterialCard()->DropItem(2, 1);
    std::size_t before = engine_->Sent().size();
    AnswerBoxes({'Y'});
    Page()->OnMix(nullptr);
    engine_->SetFrameHook(nullptr);
    ASSERT_EQ(Page()->GetEffectState(), 1) << "agreed: the effect plays";
    QueueItem(2, 0, 95601, "trump-other");
    Frames(1);
    ASSERT_EQ(TrumpCardPair::ItemOn(Page()->GetMainCard()), nullptr) << "the main trump left the bag";
    ASSERT_EQ(Page()->GetEffectState(), 1) << "the bag came during the effect";
    Frames(10);
    EXPECT_TRUE(SentWithId(before, 416).empty()) << "innate: not for a trump the player did not agree to";
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_EQ(Page()->GetEffectState(), 0);

    // The spell page: the charge agreed to for a material below level 50; the server charges (903) after
    // another trump took the material's bag slot.
    Trump(2, 2, 95602, 50, 400, 1500, {95611, 0, 95614});
    TrumpRecord material = Trump(2, 3, 95604, 49, 200, 1500, {95613, 0, 0});
    material.itemKey = "trump-swapped";
    g_pTrumpSpec->SetTrump(material);
    Tab("DlgTrumpSynthesize_RadSpell", 1);
    Spell()->GetMainCard()->DropItem(2, 2);
    Spell()->GetMaterialCard()->DropItem(2, 3);
    SetAttr(kStoredExpAttr, 1000000);
    before = engine_->Sent().size();
    AnswerBoxes({kEnter});
    Spell()->OnMix(nullptr);
    Frames(2);
    engine_->SetFrameHook(nullptr);
    ASSERT_EQ(SentWithId(before, 425).size(), 1u) << "the material is charged";
    QueueItem(2, 3, 95604, "trump-swapped");
    Frames(1);
    ASSERT_EQ(TrumpCardPair::ItemOn(Spell()->GetMaterialCard()), nullptr) << "the material left the bag";
    Deliver(903);
    Frames(10);
    EXPECT_TRUE(SentWithId(before, 416).empty()) << "spell: not for a trump the charge was not agreed for";
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
    EXPECT_EQ(Spell()->GetEffectState(), 0);
}

TEST_F(TrumpSynthesisPagesTest, AvatarModelTurnsWhileATurnButtonIsHeld) {
    AvatarCards(1300);
    CHUDButton* left = Avatar()->GetTurnButton(true);
    const HUD_RECT r = left->GetScreenRect();
    const int x = r.pos.x + r.size.width / 2, y = r.pos.y + r.size.height / 2;
    engine_->Mouse(0x200, x, y);
    engine_->Mouse(0x201, x, y);
    Frames(30);
    EXPECT_EQ(Avatar()->GetModelPicture()->GetTrackSocket(), 0) << "the camera stays where it is";
    EXPECT_GT(Avatar()->GetTurn().yaw, 0.0f) << "left turns positive";
    EXPECT_GT(Avatar()->GetTurn().speed, ModelTurn::kStartSpeed);
    engine_->Mouse(0x202, x, y);
    const float yaw = Avatar()->GetTurn().yaw;
    Frames(5);
    EXPECT_EQ(Avatar()->GetTurn().yaw, yaw) << "released";
}

TEST_F(TrumpSynthesisPagesTest, InnateBelowLevelFortyWithoutStoredExperienceOnlyTellsWhy) {
    Trump(2, 0, 95601, 39);
    Trump(2, 1, 95603, 45);
    Open();
    Page()->GetMainCard()->DropItem(2, 0);
    Page()->GetMaterialCard()->DropItem(2, 1);
    const std::size_t before = engine_->Sent().size();
    AnswerBoxes({'Y'});
    Page()->OnMix(nullptr);
    const auto shown = PromptsAfter(2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("主法宝"), std::string::npos) << shown[0];
    EXPECT_TRUE(boxTexts.empty()) << "neither the charge nor the synthesis is asked";
    EXPECT_TRUE(SentWithId(before, 416).empty());
    EXPECT_FALSE(g_pDlgTrumpSynthesize->IsBusy());
}

TEST_F(TrumpSynthesisPagesTest, InnateResultComparesTheMainTrumpBeforeAndAfter) {
    Trump(2, 0, 95601, 45);
    Trump(2, 1, 95603, 45);
    Open();
    Page()->GetMainCard()->DropItem(2, 0);
    Page()->GetMaterialCard()->DropItem(2, 1);
    AnswerBoxes({'Y'});
    Page()->OnMix(nullptr);
    Frames(10);
    ASSERT_EQ(Page()->GetEffectState(), 2) << "the request went out";
    // The server raised the physical attack aptitude (index 0, row 1) from 1500 to 1620.
    TrumpRecord after = *g_pTrumpSpec->GetTrump("trump-2-0");
    after.aptitudes[0] = 1620;
    g_pTrumpSpec->SetTrump(after);
    Result(0, true);
    ASSERT_NE(g_pDlgTrumpSynthesizeInnateCheck, nullptr);
    ASSERT_TRUE(g_pDlgTrumpSynthesizeInnateCheck->IsVisible());
    auto* change = dynamic_cast<CHUDLabel*>(g_pDlgTrumpSynthesizeInnateCheck->FindWindowByID(40024 + 1));
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->IsVisible());
    EXPECT_EQ(change->GetCaption(), L"1620（+120）");
    EXPECT_EQ(change->GetColorStyle(), Style(1282));
    for (int row : {0, 2, 3, 4}) {
        auto* dash = g_pDlgTrumpSynthesizeInnateCheck->FindWindowByID(40016 + row);
        ASSERT_NE(dash, nullptr);
        EXPECT_FALSE(dash->IsVisible()) << "unchanged row " << row;
    }
}

TEST(ModelTurnSpeed, RisesByOneASecondUpToSix) {
    struct Step {
        float at;
        float speed;
    };
    ModelTurn turn;
    turn.Press(10.0f);
    EXPECT_FLOAT_EQ(turn.speed, 1.0f);
    for (const Step s : {Step{11.0f, 2.0f}, Step{13.0f, 4.0f}, Step{15.0f, 6.0f}, Step{20.0f, 6.0f}}) {
        turn.Step(true, false, s.at);
        EXPECT_FLOAT_EQ(turn.speed, s.speed) << "at " << s.at - 10.0f << " s";
    }
    const float yaw = turn.yaw;
    turn.Step(false, true, 21.0f);
    EXPECT_FLOAT_EQ(turn.yaw, yaw - 6.0f) << "right turns negative at the top speed";
    turn.Press(30.0f);
    EXPECT_FLOAT_EQ(turn.speed, 1.0f) << "a new press starts slow again";
}

} // namespace
