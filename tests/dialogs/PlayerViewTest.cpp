// The player view (observe requests and the server's answer 608 on the equipment page) and the player
// hint that follows the player under the cursor.
#include <cstdint>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/players/DlgPlayerHint.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/players/PanelPlayerViewEquipment.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "engine/EngineWindow.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichDocument.h"
#include "game/screens/CHUDModelPicture.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"

namespace shelltest {
namespace {

// The parts of the server's answer 608 that the tests vary; Answer fills in the rest with fixed
// values. Each text in items names its own place with "slot=", so the order of the list does not
// matter.
struct Viewed {
    int profession = 4; // magic; 1 to 3 are physical
    int level = 45;
    int gameVip = 0;
    int partnerVip = 0;
    // The number of trump slots the viewed player has opened: with 1, only the first of the three
    // is enabled.
    int openedTrumps = 3;
    std::vector<std::string> items; // item field texts
};

// Shows a viewed player by feeding the server's answer 608 and reads the equipment page, and
// likewise feeds message 675 for the player hint. SetUp looks up the view and its panel once, so
// the tests can use both pointers directly.
class PlayerViewTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The "item:" fields of a scripted message are written through this hook. It is static and
        // would outlive the test, so TearDown sets it back to null.
        host::Scenario::SetItemWriter(&DataLayerWriteItemField);
        StartInWorld();
        view = g_pDlgPlayerView;
        // A fatal failure in SetUp keeps the test body from running, so the tests need not check
        // these pointers again.
        ASSERT_NE(view, nullptr);
        panel = view->GetEquipmentPanel();
        ASSERT_NE(panel, nullptr) << "the layout did not load";
        ASSERT_NE(view->m_ui.m_pRadTrump, nullptr);
    }
    void TearDown() override {
        DialogFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }

    // Builds message 608 field by field. The message is read in order, so a field added, dropped
    // or moved here shifts everything after it.
    void Answer(const Viewed& v) {
        std::vector<std::string> f = {"u64:1002", "str:独孤求败", "u32:" + std::to_string(v.profession),
                                      "u32:" + std::to_string(v.level), "u32:" + std::to_string(v.gameVip),
                                      "u32:" + std::to_string(v.partnerVip), "str:青龙帮", "str:",
                                      "u32:" + std::to_string(v.openedTrumps), "u32:8650", "f32:1.25"};
        // Eight values from 100 to 107, each different, so a label that picks the wrong one shows
        // a wrong number.
        for (int i = 0; i < 8; ++i) f.push_back("u32:" + std::to_string(100 + i));
        // Six pairs of a rate and its points. All are alike: 0.05 and 100, the figures behind the
        // hit rate of 25 worked out further down.
        for (int i = 0; i < 6; ++i) {
            f.push_back("f32:0.05");
            f.push_back("u32:100");
        }
        // The count has to come before the items and match them, since it tells the reader how
        // many item fields follow.
        f.push_back("u16:" + std::to_string(v.items.size()));
        for (const std::string& item : v.items) f.push_back("item:" + item);
        for (int i = 0; i < 4; ++i) f.push_back("u16:0");
        Game(608, f);
        Frames(1);
    }
    // The ten linked places filled with pieces of that star bonus.
    static std::vector<std::string> LinkedSet(int starBonus) {
        std::vector<std::string> items;
        // Slots 0 to 8 and 15 are the ten places that count towards the shared star bonus; each
        // gets the same piece and the same star value.
        for (int slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15})
            items.push_back("id=10101,count=1,durability=100,star=" + std::to_string(starBonus) +
                            ",slot=" + std::to_string(slot));
        return items;
    }
    // Sends a full click 4 pixels inside the window's corner. The move comes first, so that the
    // window is already under the cursor when the button goes down.
    void ClickAt(CHUDWindow* w) {
        const HUD_POSITION p = w->GetScreenPos();
        engine_->Mouse(engine::kWmMouseMove, p.x + 4, p.y + 4);
        engine_->Mouse(engine::kWmLButtonDown, p.x + 4, p.y + 4);
        engine_->Mouse(engine::kWmLButtonUp, p.x + 4, p.y + 4);
        Frames(1);
    }
    std::size_t PromptLines() const { return g_pDlgSystemPrompt->GetView()->GetParagraphs().size(); }

    DlgPlayerView* view = nullptr;
    PanelPlayerViewEquipment* panel = nullptr;
};

TEST_F(PlayerViewTest, ObserveRequestsAtLeastThreeSecondsApart) {
    ASSERT_NE(g_pDlgSystemPrompt, nullptr);
    const std::size_t from = SentSize();
    const std::size_t lines = PromptLines();
    // The first request goes out and starts the three seconds.
    DlgPlayerView::RequestObserve("甲");
    engine_->StepClock(1000);
    Frames(1);
    DlgPlayerView::RequestObserve("甲"); // 1 s later: refused with the wait text
    EXPECT_EQ(PromptLines(), lines + 1);
    engine_->StepClock(2500);
    Frames(1);
    // Only 2.5 s have passed since the refused request. That this one is sent shows that a refusal
    // does not restart the waiting time.
    DlgPlayerView::RequestObserve("乙"); // 3.5 s after the first
    Frames(1);
    // Three calls, two messages: the refused one left only its line in the system messages.
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{610, 610}));
}

TEST_F(PlayerViewTest, AnswerFillsTheEquipmentPageOrHidesTheView) {
    Viewed v;
    v.gameVip = 303; // only the game VIP title: its picture at the marker
    v.openedTrumps = 1;
    v.items = LinkedSet(701);
    v.items.push_back("id=27001,count=1,slot=16");
    v.items.push_back("id=27002,count=1,slot=25"); // no such place: left out
    Answer(v);
    ASSERT_TRUE(view->IsVisible());
    EXPECT_EQ(view->GetCaption(), L"独孤求败（" + GetProfessionName(4) + L"）");
    EXPECT_FALSE(view->m_ui.m_pHrrVipPic->IsVisible());
    EXPECT_TRUE(view->m_ui.m_pGameVipPic->IsVisible());
    // With only one title to show, its picture moves to the marker's position instead of keeping a
    // gap for the hidden one.
    EXPECT_EQ(view->m_ui.m_pGameVipPic->GetPos().x, view->m_ui.m_pVipPosFlag->GetPos().x);

    int filled = 0;
    for (HUDSlot* slot : panel->m_ui.m_pSlotEquit) {
        if (slot->GetObject()) ++filled;
        EXPECT_FALSE(slot->IsDraggable());
    }
    // Ten linked pieces and the one in slot 16 make 11; the item for slot 25 is not counted.
    EXPECT_EQ(filled, 11);
    EXPECT_NE(panel->m_ui.m_pSlotEquit[BODY_SLOT_RING1]->GetObject(), nullptr);
    // openedTrumps is 1 here, so the first trump slot is enabled and the other two are not.
    EXPECT_TRUE(panel->m_ui.m_pSlotEquit[BODY_SLOT_TRUMP1]->IsEnable());
    EXPECT_FALSE(panel->m_ui.m_pSlotEquit[BODY_SLOT_TRUMP2]->IsEnable());
    EXPECT_FALSE(panel->m_ui.m_pSlotEquit[BODY_SLOT_TRUMP3]->IsEnable());
    // The value 701 in all ten places gives five stars; 704 further down gives twelve, which the
    // row cuts to nine.
    EXPECT_EQ(panel->GetShownStars(), 5);

    // Texts by profession: magic values for profession 4, physical ones for 1.
    CHUDString text;
    // 102 and 103 are the third and fourth of the eight values. Profession 1 below reads the first
    // two, 100 and 101, from the same message layout.
    EXPECT_EQ(panel->m_ui.m_pLblAttack->GetCaption(),
              FormatHUDStringInt2(text, "IDS_DLG_PROPERTY_EQUIPMENT_MAGIC_ATTACK", 102, 103));
    v.profession = 1;
    v.items = LinkedSet(704); // twelve stars: the row shows nine
    Answer(v);
    EXPECT_EQ(panel->m_ui.m_pLblAttack->GetCaption(),
              FormatHUDStringInt2(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_ATTACK", 100, 101));
    // (100 points x 20 x the row's 0.0001 + 0.05) x 100
    EXPECT_EQ(panel->m_ui.m_pLblHitRate->GetCaption(),
              FormatHUDStringFloat(text, "IDS_DLG_PROPERTY_EQUIPMENT_PHYSICAL_HIT_RATE", 25.0));
    EXPECT_EQ(panel->GetShownStars(), 9);

    // No level row for profession 3: the view hides.
    v.profession = 3;
    // The view is still open from the answer before, so it has to be closed by this one and not
    // merely stay hidden.
    Answer(v);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(PlayerViewTest, ModelRadiosAndMessagesFourAndFive) {
    Answer(Viewed{});
    ASSERT_TRUE(view->IsVisible());
    // The preview takes its model from a message of its own, 494, and not from answer 608.
    Game(494, {"obj:7"});
    Frames(1);
    EXPECT_EQ(panel->m_ui.m_pMpicPreview->GetModel(), 7u);

    ClickAt(view->m_ui.m_pRadTrump);
    EXPECT_FALSE(panel->IsVisible());
    ClickAt(view->m_ui.m_pRadEquipment);
    EXPECT_TRUE(panel->IsVisible());

    // Entering a world hides the view and asks for the same player again.
    engine_->StepClock(4000);
    // The 4 s step keeps the repeated request clear of the three-second limit between observe
    // requests.
    Frames(1);
    // Marked after the clock step, so that only what message 5 sends is counted.
    const std::size_t from = SentSize();
    Game(5);
    Frames(1);
    EXPECT_FALSE(view->IsVisible());
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{610}));
    Answer(Viewed{});
    ASSERT_TRUE(view->IsVisible());
    // Message 4 closes the view as well; it is opened again just before so that this can be seen.
    Game(4);
    Frames(1);
    EXPECT_FALSE(view->IsVisible());
}

TEST_F(PlayerViewTest, HoldingATurnButtonSpeedsUpToSixAndShowingResets) {
    Answer(Viewed{});
    ASSERT_TRUE(panel->IsVisible());
    const HUD_POSITION p = panel->m_ui.m_pBtnTurnLeft->GetScreenPos();
    engine_->Mouse(engine::kWmMouseMove, p.x + 4, p.y + 4);
    engine_->Mouse(engine::kWmLButtonDown, p.x + 4, p.y + 4);
    Frames(1);
    // The turning depends on the button being held, so the test stops here if the press did not
    // reach it.
    ASSERT_TRUE(panel->m_ui.m_pBtnTurnLeft->IsLeftButtonPressed());
    // 20 steps of 250 ms hold the button for 5 s, by which time the speed is close to its limit of
    // 6.
    for (int i = 0; i < 20; ++i) {
        engine_->StepClock(250);
        Frames(1);
    }
    EXPECT_NEAR(panel->GetSpeed(), 6.0f, 0.3f); // about 5 s held
    for (int i = 0; i < 20; ++i) {
        engine_->StepClock(250);
        Frames(1);
    }
    // Another 5 s of holding must not raise the speed beyond 6, so this check is exact while the
    // first allows 0.3.
    EXPECT_FLOAT_EQ(panel->GetSpeed(), 6.0f);
    EXPECT_GT(panel->GetYaw(), 20.0f);
    // Released before the reset, so that the held button does not turn the model any further.
    engine_->Mouse(engine::kWmLButtonUp, p.x + 4, p.y + 4);
    Frames(1);
    // The yaw goes back to 0 even when the call hides the panel.
    panel->Show(0);
    EXPECT_FLOAT_EQ(panel->GetYaw(), 0.0f);
}

TEST_F(PlayerViewTest, HintColoursFollowThePkValueAndTheMark) {
    DlgPlayerHint* hint = g_pDlgPlayerHint;
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->m_ui.m_pLblName, nullptr);
    // Players 31 and 32 lie on both sides of the limit: 499 still gets style 1250, 500 already
    // 1251. Players 33 and 34 carry flag 2, which gives 1252 with a PK value of 900 as well as 0,
    // so the mark outranks the value.
    struct Case {
        std::uint32_t id;
        int pk;
        int flags;
        int color;
    } cases[] = {{31, 499, 0, 1250}, {32, 500, 0, 1251}, {33, 900, 2, 1252}, {34, 0, 2, 1252}};
    for (const Case& c : cases) {
        std::vector<std::string> f = {"u64:" + std::to_string(c.id), "obj:none", "u32:2", "u8:2", "u16:180"};
        // The count of 180 sent just before must match this loop. Only the indexes that matter are
        // set; index 0 repeats the player's id and the others stay 0.
        for (int i = 0; i < 180; ++i) {
            int v = i == 0 ? static_cast<int>(c.id) : 0;
            if (i == 34) v = 30;
            if (i == 37) v = c.pk;
            if (i == 96) v = c.flags;
            // Set for player 31 alone, so the PVP picture must appear for that player and stay
            // hidden for the other three.
            if (i == 98) v = c.id == 31 ? 1 : 0;
            f.push_back("u32:" + std::to_string(v));
        }
        for (const char* s : {"str:某人", "str:", "str:", "str:"}) f.push_back(s);
        Game(675, f);
    }
    // All four players are known before the first target is set, so SetTarget only has to switch
    // between them.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hint->SetTarget(c.id);
        EXPECT_TRUE(hint->IsVisible());
        EXPECT_EQ(hint->m_ui.m_pLblName->GetColorStyle(), CHUDRes_Instance().GetColorStyle(c.color));
        EXPECT_EQ(hint->m_ui.m_pPicPVP->IsVisible(), c.id == 31);
    }
    // A caption that no player has: it would be overwritten if the hint were filled again. Player
    // 34 was the last target in the loop, so the next call names the same player.
    hint->m_ui.m_pLblName->SetCaption(L"x");
    hint->SetTarget(34); // the same player: nothing is refilled
    EXPECT_EQ(hint->m_ui.m_pLblName->GetCaption(), L"x");
    // An id of 0 means no player under the cursor and closes the hint.
    hint->SetTarget(0);
    EXPECT_FALSE(hint->IsVisible());
}

} // namespace
} // namespace shelltest
