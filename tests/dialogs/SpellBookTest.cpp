// The spell book, its pages and the shortcut bar in the shell, fed from the scripted server: one shared
// object per book position, the page fills, the bar's keys, its experience bar and the PK-mode switch.
#include <array>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BagFixture.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/combat/DlgSkillGet.h"
#include "GuiInterfaces/combat/DlgSpell.h"
#include "GuiInterfaces/combat/DlgSpell_PanelBusiness.h"
#include "GuiInterfaces/combat/DlgSpell_PanelCharacter.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/combat/PanelSpellStudy.h"
#include "hudlib/HUDArrow.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SpellSlotObject.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CShortcutSpec.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "shell/PromptService.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTips.h"
#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "datalayer/GuideLabelTemplate.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/social/DlgSociality.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "GuiInterfaces/character/PnlPropNoble.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/screens/UIProfiles.h"

namespace shelltest {
namespace {

struct Learned {
    int spell, position, level, proficiency;
};

class SpellBookTest : public BagFixture {
protected:
    // Character 77 of profession 1 at the level, in the world with a small bag.
    void Start(int level = 30, int experience = 580000, int pkMode = 0, int recoupable = 0) {
        StartInWorld();
        std::vector<std::string> fields = {"u16:181"};
        for (int a = 0; a < 181; ++a) {
            int v = 0;
            if (a == 0) v = 77;
            if (a == 20) v = 1;
            if (a == 34) v = level;
            if (a == 35) v = experience;
            if (a == 95) v = pkMode;
            if (a == 167) v = recoupable;
            fields.push_back("u32:" + std::to_string(v));
        }
        for (const char* s : {"str:Hero", "str:", "str:", "str:"}) fields.push_back(s);
        Game(3, fields);
        Frames(1);
        ASSERT_NE(g_pDlgSpell, nullptr);
        ASSERT_TRUE(g_pDlgSpell->IsLoaded());
        ASSERT_NE(g_pDlgShortcutBar, nullptr);
        ASSERT_TRUE(g_pDlgShortcutBar->IsLoaded());
    }
    void Book(std::uint32_t id, const std::vector<Learned>& spells) {
        std::vector<std::string> f = {"u16:" + std::to_string(spells.size())};
        for (const Learned& s : spells)
            for (int v : {s.spell, s.position, s.level, s.proficiency}) f.push_back("i32:" + std::to_string(v));
        Game(id, f);
        Frames(1);
    }
    void Shortcuts(const std::vector<std::array<int, 3>>& entries) {
        std::vector<std::string> f = {"u16:" + std::to_string(entries.size())};
        for (const auto& e : entries) {
            f.push_back("u8:" + std::to_string(e[0] & 0xFF));
            f.push_back("u8:" + std::to_string(e[1]));
            f.push_back("u32:" + std::to_string(e[2]));
        }
        Game(333, f);
        Frames(1);
    }
    static SpellSlotObject* Shown(HUDSlot* slot) { return slot ? dynamic_cast<SpellSlotObject*>(slot->GetObject()) : nullptr; }
};

TEST_F(SpellBookTest, OneObjectPerPositionSharedByBookBarAndPage) {
    Start();
    Book(111, {{1101, 0, 1, 0}, {1102, 0, 2, 0}, {1104, 2, 1, 0}});
    SpellSlotObject* palm = g_pDlgSpell->FindSpellObject(0);
    ASSERT_NE(palm, nullptr);
    EXPECT_EQ(palm->GetSpellId(), 1102); // the higher of the two learned levels
    Shortcuts({{0, 0, 0}});
    EXPECT_EQ(g_pDlgShortcutBar->GetSlot(0)->GetObject(), palm);
    g_pDlgSpell->Show(1);
    Frames(1);
    EXPECT_EQ(g_pDlgSpell->GetStudyPage()->GetSlot(0)->GetObject(), palm);

    // A higher level replaces the object everywhere on the next book change.
    Book(112, {{1101, 0, 1, 0}, {1102, 0, 2, 0}, {1106, 0, 3, 0}, {1104, 2, 1, 0}});
    SpellSlotObject* raised = g_pDlgSpell->FindSpellObject(0);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->GetSpellId(), 1106);
    EXPECT_EQ(Shown(g_pDlgShortcutBar->GetSlot(0)), raised);
    EXPECT_EQ(Shown(g_pDlgSpell->GetStudyPage()->GetSlot(0)), raised);

    // Asking for positions never adds entries; logout empties the table.
    const std::size_t entries = g_pDlgSpell->GetObjectTable().EntryCount();
    for (int position : {-1, 5, 77, 5800}) EXPECT_EQ(g_pDlgSpell->FindSpellObject(position), nullptr);
    EXPECT_EQ(g_pDlgSpell->GetObjectTable().EntryCount(), entries);
    EXPECT_EQ(g_pDlgSpell->FindSpellObjectBySpellId(1104), g_pDlgSpell->FindSpellObject(2));
    Game(4);
    Frames(1);
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(0), nullptr);
}

// A kind-14 spell cannot be dragged; the bar's rebuild, which ends any drag mark on its objects, must not
// make it draggable again.
TEST_F(SpellBookTest, AKindFourteenSpellStaysUndraggableThroughBarRebuilds) {
    Start();
    Book(111, {{95003, 3, 1, 0}, {1101, 0, 1, 0}});
    SpellSlotObject* fixed = g_pDlgSpell->FindSpellObject(3);
    SpellSlotObject* palm = g_pDlgSpell->FindSpellObject(0);
    ASSERT_NE(fixed, nullptr);
    ASSERT_NE(palm, nullptr);
    EXPECT_NE(fixed->GetFlags() & SlotObject::kNoDragMask, 0u);
    EXPECT_EQ(palm->GetFlags() & SlotObject::kNoDragMask, 0u);
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        Shortcuts({{0, 0, 3}, {1, 0, 0}});
        EXPECT_EQ(g_pDlgShortcutBar->GetSlot(0)->GetObject(), fixed);
        EXPECT_NE(fixed->GetFlags() & SlotObject::kNoDragMask, 0u) << "rebuild " << rebuild;
        EXPECT_EQ(palm->GetFlags() & SlotObject::kNoDragMask, 0u) << "rebuild " << rebuild;
    }
}

TEST_F(SpellBookTest, UnlearnedProfessionSpellIsGreyedReportedAndDraggable) {
    Start();
    Book(111, {{1102, 0, 2, 0}});
    SpellSlotObject* healing = g_pDlgSpell->FindSpellObject(1);
    ASSERT_NE(healing, nullptr);
    EXPECT_EQ(healing->GetSpellId(), 1103);
    EXPECT_NE(healing->GetFlags() & SlotObject::kFlagNotLearned, 0u);
    EXPECT_EQ(g_pDlgSpell->FindSpellObject(0)->GetFlags() & SlotObject::kFlagNotLearned, 0u);

    g_pDlgSpell->Show(1);
    Frames(1);
    HUDSlot* row1 = g_pDlgSpell->GetStudyPage()->GetSlot(1);
    ASSERT_EQ(row1->GetObject(), healing);
    const std::size_t before = SentSize();
    // Not learned: a right click casts nothing, a left press only reports it.
    CHUDEventArgs right(row1, row1->GetID(), HUDSlot::kEventRightClick);
    row1->FireNativeEvent(HUDSlot::kEventRightClick, right);
    CHUDEventArgs press(row1, row1->GetID(), HUDEvent::LeftPressed);
    row1->FireNativeEvent(HUDEvent::LeftPressed, press);
    Frames(1);
    EXPECT_TRUE(SentIds(before).empty());
    EXPECT_EQ(row1->slotIndex, 1); // the drag's source number is the book position
}

TEST_F(SpellBookTest, PagesNameLevelsAndPaging) {
    Start();
    std::vector<Learned> titles;
    for (int i = 0; i < 14; ++i) titles.push_back({9201, 1000 + i, 1, 0});
    Book(111, {{9201, 1013, 1, 0}, {1102, 0, 2, 0}, {6101, 6000, 1, 35}, {8101, 8000, 2, 60}});
    g_pDlgSpell->Show(1);
    g_pDlgSpell->SelectTab(1000);
    DlgSpell_PanelCharacter* page = g_pDlgSpell->GetCharacterPage();
    ASSERT_TRUE(page->IsVisible());
    EXPECT_EQ(page->GetLastPage(), 1); // position 1013 is index 13: the second page
    EXPECT_FALSE(page->GetPrevButton()->IsEnable());
    EXPECT_TRUE(page->GetNextButton()->IsEnable());
    ClickOn(page->GetNextButton());
    EXPECT_EQ(page->GetPage(), 1);
    EXPECT_NE(page->GetSlot(1)->GetObject(), nullptr);
    EXPECT_EQ(page->GetPageLabel()->GetCaption(), L"2");
    EXPECT_FALSE(page->GetNextButton()->IsEnable());

    g_pDlgSpell->SelectTab(6000);
    DlgSpell_PanelBusiness* life = g_pDlgSpell->GetBusinessPage();
    ASSERT_TRUE(life->IsVisible());
    EXPECT_TRUE(life->GetBar(0)->IsVisible());
    EXPECT_EQ(life->GetBar(0)->GetProgress(), 35);
    EXPECT_EQ(life->GetBar(0)->GetCaption(), L"35/100");
    EXPECT_TRUE(life->GetForgetButton(0)->IsVisible());
    EXPECT_TRUE(life->GetForgetButton(0)->IsEnable());
    EXPECT_FALSE(life->GetForgetButton(1)->IsEnable());
    g_pDlgSpell->SelectTab(8000);
    for (int r = 0; r < DlgSpell_PanelBusiness::kRows; ++r) EXPECT_FALSE(life->GetForgetButton(r)->IsVisible());

    // Names longer than twelve characters are cut on the character and study pages.
    EXPECT_EQ(SpellBookPage::ShortName("一二三四五六七八九十甲乙丙"), L"一二三四五六七八九十甲乙..");
    EXPECT_EQ(SpellBookPage::ShortName("一二三四五六七八九十甲乙"), L"一二三四五六七八九十甲乙");
}

TEST_F(SpellBookTest, StudyButtonsFollowTheLevelAndTheArrowJoinsLinkedRows) {
    struct Case {
        int level;
        bool visible, enabled;
    };
    // The breaking strike (row 3) needs level 35: hidden up to 25, shown but disabled below 35.
    for (const Case& c : {Case{25, false, false}, Case{30, true, false}, Case{35, true, true}}) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        Book(111, {{1104, 2, 1, 0}});
        g_pDlgSpell->Show(1);
        PanelSpellStudy* study = g_pDlgSpell->GetStudyPage();
        EXPECT_EQ(study->GetStudyButton(3)->IsVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(study->GetStudyButton(3)->IsEnable(), c.enabled);
        }
        EXPECT_EQ(study->GetArrows().size(), 1u); // row 2 links to position 3
        // Each fill makes the arrow anew; it must be among the page's children, or it is never drawn.
        Book(111, {{1104, 2, 1, 0}});
        Book(111, {{1104, 2, 1, 0}});
        ASSERT_EQ(study->GetArrows().size(), 1u);
        EXPECT_TRUE(study->IsChild(study->GetArrows()[0]));
        TearDown();
        SetUp();
    }
}

// A guide label's shortcut anchor (kind 6, "prefix&3&spell") points at the centre of the shortcut bar's
// slot holding that spell; another spell, or a kind other than 3 and 5, points below the screen.
TEST_F(SpellBookTest, AGuideShortcutAnchorPointsAtTheSlotOfItsSpell) {
    Start();
    Book(111, {{1102, 0, 2, 0}, {1104, 2, 1, 0}});
    Shortcuts({{7, 0, 2}});
    SpellSlotObject* spell = g_pDlgSpell->FindSpellObject(2);
    ASSERT_NE(spell, nullptr);
    HUDSlot* slot = g_pDlgShortcutBar->GetSlotForShortcut(7);
    ASSERT_NE(slot, nullptr);
    const HUD_RECT r = slot->GetScreenRect();
    const HUD_POSITION centre(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
    const std::string key = std::to_string(spell->GetSpellId());
    const struct {
        std::string text;
        HUD_POSITION point;
    } cases[] = {{"x&3&" + key, centre}, {"x&3&424242", GuideLabelOffscreenPoint},
                 {"x&4&" + key, GuideLabelOffscreenPoint}, {"x&3", GuideLabelOffscreenPoint}};
    for (const auto& c : cases) {
        GuideLabelTemplate label;
        label.anchorKind = guide_anchor::kShortcut;
        label.anchorText = c.text;
        const HUD_POSITION p = ResolveLabelAnchor(label);
        EXPECT_TRUE(p.x == c.point.x && p.y == c.point.y) << c.text << ": " << p.x << "," << p.y;
    }
}

TEST_F(SpellBookTest, ShortcutKeysUseTheirSlots) {
    Start();
    Book(111, {{1102, 0, 2, 0}, {1104, 2, 1, 0}});
    Shortcuts({{0, 0, 0}, {35, 0, 2}, {12, 0, 2}});
    EXPECT_EQ(DlgShortcutBar::GetKeyCaption(0), "1");
    EXPECT_EQ(DlgShortcutBar::GetKeyCaption(11), "=");
    EXPECT_EQ(DlgShortcutBar::GetKeyCaption(23), "F12");
    EXPECT_EQ(DlgShortcutBar::GetKeyCaption(34), "Shift\n-");
    EXPECT_EQ(DlgShortcutBar::GetKeyCaption(47), "Shift\nF12");

    std::size_t before = SentSize();
    EXPECT_EQ(g_pDlgShortcutBar->OnHotkey('1'), 1);
    ASSERT_EQ(engine_->Sent().size(), before + 1);
    EXPECT_EQ(engine_->Sent().back().engineClass, 10u); // the cast
    EXPECT_EQ(g_pDlgShortcutBar->OnHotkey('5'), 1);     // an empty slot is used, doing nothing
    engine_->KeyDown(0x12);
    EXPECT_EQ(g_pDlgShortcutBar->OnHotkey(0x73), 0); // Alt+F4 stays the window's
    engine_->KeyUp(0x12);
    engine_->KeyDown(0x10);
    EXPECT_EQ(g_pDlgShortcutBar->GetSlot(35)->GetObject(), g_pDlgSpell->FindSpellObject(2));
    before = SentSize();
    EXPECT_EQ(g_pDlgShortcutBar->OnHotkey(187), 1); // Shift+'=' is slot 35
    EXPECT_EQ(engine_->Sent().size(), before + 1);
    engine_->KeyUp(0x10);
    g_pDlgShortcutBar->GetSlot(3)->Enable(0);
    EXPECT_EQ(g_pDlgShortcutBar->OnHotkey('4'), 0); // a disabled slot is not taken

    // Under stance 2 the main row shows numbers 48..59; 12..47 stay.
    Game(57, {"u32:2"});
    Frames(1);
    EXPECT_EQ(g_pDlgShortcutBar->GetSlot(0)->GetObject(), nullptr);
    EXPECT_EQ(g_pDlgShortcutBar->GetSlotForShortcut(53), g_pDlgShortcutBar->GetSlot(5));
    EXPECT_EQ(g_pDlgShortcutBar->GetSlotForShortcut(5), nullptr);
    EXPECT_EQ(g_pDlgShortcutBar->GetSlotForShortcut(20), g_pDlgShortcutBar->GetSlot(20));
    EXPECT_NE(g_pDlgShortcutBar->GetSlot(12)->GetObject(), nullptr);

    // A stance whose slot numbers would overflow is refused: the bar stays on stance 2.
    for (const char* extreme : {"u32:2147483647", "u32:2147483648", "u32:44739244", "u32:4250228052"}) {
        Game(57, {extreme});
        Frames(1);
        EXPECT_EQ(g_pDlgShortcutBar->GetStance(), 2) << extreme;
        EXPECT_EQ(g_pDlgShortcutBar->GetSlotForShortcut(53), g_pDlgShortcutBar->GetSlot(5)) << extreme;
    }
}

TEST_F(SpellBookTest, ExperienceBarScalesTheSpanAndKeepsNegativesAtZero) {
    Start(30);
    Game(746, {"u32:60"});
    Game(747, {"u32:60"});
    Frames(1);
    // Level 30 runs from level 29's row (400000) to level 30's (520000): 580000 is 180000 inside a span
    // of 120000, shown as a full bar of 1000 per mille (the level-up is ready).
    EXPECT_EQ(g_pDlgShortcutBar->GetExperience(), 180000u);
    int low = 0, high = 0;
    g_pDlgShortcutBar->GetExpBar()->GetProgressRange(low, high);
    EXPECT_EQ(high, 1000);
    EXPECT_EQ(g_pDlgShortcutBar->GetExpBar()->GetProgress(), 1000);
    g_pDlgShortcutBar->SetExperience(static_cast<std::uint64_t>(-5));
    EXPECT_EQ(g_pDlgShortcutBar->GetExperience(), 0u);
}

// The recoup layer: its cursor stands at what the bar would show with the recoupable experience added,
// and the recoupable amount rides along as the bar's extra value (the pending segment after the fill).
TEST_F(SpellBookTest, RecoupLayerCarriesTheRecoupableAmount) {
    // Level 30 runs from 400000 to 520000: 460000 is half the span, 12000 recoupable is a tenth of it.
    Start(30, 460000, 0, 12000);
    Game(745, {"u32:1"});
    Game(746, {"u32:60"});
    Game(747, {"u32:60"});
    Frames(1);
    CHUDProgressBar* bar = g_pDlgShortcutBar->GetExpBar();
    EXPECT_TRUE(bar->IsCursorShown());
    EXPECT_EQ(bar->GetProgress(), 500);
    EXPECT_EQ(bar->GetCursorProgess(), 600);
    const int width = bar->GetFillArea().size.width;
    ASSERT_GT(width, 100);
    EXPECT_EQ(bar->GetPendingWidth(), 100 * width / 1000) << "a tenth of the span after the fill";
    // Recouping closed: no cursor and no extra value.
    Game(745, {"u32:0"});
    Frames(1);
    EXPECT_FALSE(bar->IsCursorShown());
    EXPECT_EQ(bar->GetPendingWidth(), 0);
}

TEST_F(SpellBookTest, FunctionPanelIsMadeByTheBarAndSwitchesPkMode) {
    Start();
    ASSERT_NE(g_pPanelShortcutFunc, nullptr);
    EXPECT_EQ(g_pDlgShortcutBar->GetFuncPanel(), g_pPanelShortcutFunc);
    g_pDlgSpell->Show(1);
    EXPECT_TRUE(g_pPanelShortcutFunc->IsFuncChecked(1));
    g_pDlgSpell->Show(0);
    EXPECT_FALSE(g_pPanelShortcutFunc->IsFuncChecked(1));
    g_pPanelShortcutFunc->SetFuncChecked(5, true); // the system button, never the PK state
    EXPECT_TRUE(g_pPanelShortcutFunc->GetButton(PanelShortcutFunc::ST_SYSTEM)->GetCheck());
    EXPECT_FALSE(g_pPanelShortcutFunc->GetButton(PanelShortcutFunc::ST_PKSTATE)->GetCheck());
    // The PK-state button, pressed and released, opens and says nothing and stays up.
    struct PromptCatcher {
        int count = 0;
        int OnMessage(std::uint32_t, engine::MessageReader*) { return ++count, 1; }
    } catcher;
    DataLayer_Instance().Subscribe(PromptService::kBottomPromptId,
                                   NewDataLayerMessageHandler(&catcher, &PromptCatcher::OnMessage));
    CHUDCheckBox* pkState = g_pPanelShortcutFunc->GetButton(PanelShortcutFunc::ST_PKSTATE);
    CHUDMouseMsg press;
    press.point = HUD_POSITION(pkState->GetSize().width / 2, pkState->GetSize().height / 2);
    pkState->OnLeftButtonDown(press);
    pkState->OnLeftButtonUp(press);
    Frames(2);
    DataLayer_Instance().Unsubscribe(PromptService::kBottomPromptId, &catcher);
    EXPECT_EQ(catcher.count, 0);
    EXPECT_FALSE(pkState->GetCheck());

    // Mode 0 without the confirmation counter: the next mode goes at once.
    std::size_t before = SentSize();
    g_pPanelShortcutFunc->ChangePKMode(0, 0);
    ASSERT_EQ(SentFields(339, before).size(), 1u);
    // With the counter set, leaving peace mode asks once; a second press while asked does nothing.
    g_pMiscSpec->SetCounter(3, 1);
    before = SentSize();
    g_pPanelShortcutFunc->ChangePKMode(0, 0);
    EXPECT_TRUE(g_pPanelShortcutFunc->IsConfirmPending());
    g_pPanelShortcutFunc->ChangePKMode(0, 0);
    EXPECT_TRUE(SentIds(before).empty());
    // OK sends the remembered mode (1) and ends the wait; a new press may ask again.
    TZorMessageBox* box = dynamic_cast<TZorMessageBox*>(Active()->FindDialogIf(
        [](CHUDWindow* w, void*) { return dynamic_cast<TZorMessageBox*>(w) && w->IsVisible(); }, nullptr, true));
    ASSERT_NE(box, nullptr);
    for (const auto& record : box->GetButtonRecords())
        if (record.buttonId == kMessageBoxOk) {
            const TZorMessageBox::ButtonRecord copy = record;
            box->OnButtonClicked(copy);
            break;
        }
    Frames(1);
    EXPECT_FALSE(g_pPanelShortcutFunc->IsConfirmPending());
    const auto sent = SentFields(339, before);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_FALSE(sent[0].empty());
    EXPECT_EQ(sent[0][0], 1 << 8) << "[u8 parameter 0][u32 mode 1]: the remembered mode";
    // A logout while asked ends the wait (the data layer has dropped the character's record by then), and
    // says it took the message.
    g_pPanelShortcutFunc->ChangePKMode(0, 0);
    ASSERT_TRUE(g_pPanelShortcutFunc->IsConfirmPending());
    Game(4);
    Frames(1);
    EXPECT_FALSE(g_pPanelShortcutFunc->IsConfirmPending());
    EXPECT_FALSE(Logged("Error, Call Datalayer Message Function return LTFALSE, MessageID=4"));
}

// Each function button opens its own window and closes it again; the window's own show and hide keep the
// button checked exactly while it is shown.
TEST_F(SpellBookTest, EachFunctionButtonOpensAndClosesItsWindow) {
    Start();
    using F = PanelShortcutFunc;
    const std::pair<int, CHUDWindow*> buttons[] = {
        {F::ST_PROPERTY, g_pDlgProperty},   {F::ST_SPELL, g_pDlgSpell},         {F::ST_MISSION, g_pMissionGuiProxy},
        {F::ST_PACKAGE, g_pDlgPackage},     {F::ST_SOCIALITY, g_pDlgSociality}, {F::ST_PKSTATE, nullptr},
        {F::ST_SYSTEM, g_pDlgSystem},       {F::ST_GOLDTRADE, g_pDlgGoldTrade}, {F::ST_ACTION, g_pDlgAction},
        {F::ST_FELLOWFRIEND, g_pDlgFellow}, {F::ST_GUIDE, g_pDlgGuideSystem},   {F::ST_MALL, g_pMallGuiProxy},
    };
    // A click toggles the box, then tells the panel.
    auto click = [](CHUDCheckBox* button) {
        CHUDCheckEventArgs args(button, button->GetID(), HUDEvent::Checked);
        args.checked = button->SetCheck(button->GetCheck() ? 0 : 1);
        button->FireEvent(HUDEvent::Checked, args);
    };
    for (const auto& [index, window] : buttons) {
        SCOPED_TRACE(index);
        CHUDCheckBox* button = g_pPanelShortcutFunc->GetButton(index);
        ASSERT_NE(button, nullptr);
        if (!window) { // the PK-state button opens nothing
            CHUDEventArgs args(button, button->GetID(), HUDEvent::Checked);
            button->FireEvent(HUDEvent::Checked, args);
            EXPECT_FALSE(button->GetCheck());
            continue;
        }
        ASSERT_FALSE(window->IsVisible());
        if (index == F::ST_SYSTEM) {
            // The system menu is modal: the click runs its loop, which a frame of that loop ends.
            bool seen = false;
            engine_->SetFrameHook([&](std::uint64_t) {
                if (seen || !window->IsVisible()) return;
                seen = true;
                EXPECT_TRUE(button->GetCheck());
                static_cast<CHUDDialog*>(window)->OnCancel();
            });
            click(button);
            engine_->SetFrameHook({});
            EXPECT_TRUE(seen);
            Frames(1);
            EXPECT_FALSE(window->IsVisible());
            EXPECT_FALSE(button->GetCheck());
            continue;
        }
        click(button);
        Frames(1);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_TRUE(button->GetCheck());
        click(button);
        Frames(1);
        EXPECT_FALSE(window->IsVisible());
        EXPECT_FALSE(button->GetCheck());
    }
}

// The fields of the last game message of the id the client sent from the index on (none: empty).
std::vector<std::int32_t> LastSent(const std::vector<std::vector<std::int32_t>>& all) {
    return all.empty() ? std::vector<std::int32_t>() : all.back();
}

class SpellDragTest : public SpellBookTest {
protected:
    // Drags from the source slot over the target and drops it there (null: empty screen); the drag's
    // result word.
    static std::int32_t DragDrop(HUDSlot* source, CHUDWindow* target, bool* accepted = nullptr) {
        SlotDragData data;
        CHUDDragArgs drag(source, &data);
        const int over = drag.FireDragOver(target);
        if (accepted) *accepted = over != 0;
        drag.FireDrop(target);
        drag.FireDragEnd(1, target);
        return drag.result;
    }
    // Picks the slot up with a click, runs `meanwhile` (if any) two frames later and `drop` two frames after
    // that; the drag has ended and a frame has passed when it returns. The number of messages sent before.
    std::size_t ClickDrag(HUDSlot* picked, const std::function<void()>& meanwhile, std::function<void()> drop) {
        const std::size_t before = SentSize();
        std::map<std::uint64_t, std::function<void()>> steps = {{4, std::move(drop)}};
        if (meanwhile) steps[2] = meanwhile;
        Script(steps);
        ClickOn(picked);
        engine_->SetFrameHook({});
        EXPECT_FALSE(CHUDInput_Instance().IsDragging());
        Frames(1);
        return before;
    }
    static std::unique_ptr<HUDSlot> FakeSlot(std::int32_t container, std::int32_t number) {
        auto slot = std::make_unique<HUDSlot>(nullptr, 900 + container, HUD_RECT());
        slot->slotTag = container;
        slot->slotIndex = number;
        return slot;
    }
};

TEST_F(SpellDragTest, ShortcutBarDropsFollowTheirTable) {
    Start();
    Book(111, {{1102, 0, 2, 0}});
    Shortcuts({{0, 0, 0}});
    HUDSlot* source = g_pDlgShortcutBar->GetSlot(0);
    ASSERT_NE(source->GetObject(), nullptr);
    struct Case {
        std::int32_t container;
        std::vector<std::int32_t> exchange; // 338's fields; empty: none sent
        int handled;                        // the handled bit after the drop: 1 set, 0 cleared, -1 untouched
    };
    const Case cases[] = {
        {2, {7, 0, 2, 5}, 1},  {7, {7, 0, 7, 5}, 1}, {5, {}, -1}, {28, {}, -1}, {29, {}, -1},
        {31, {}, -1},          {6, {}, 0},           {9, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.container);
        const auto target = FakeSlot(c.container, 5);
        SlotDragData data;
        CHUDDragArgs drag(source, &data);
        drag.result = 0x4 | 0x8; // the handled bit and a bit no rule touches
        const std::size_t before = SentSize();
        drag.FireDrop(target.get());
        EXPECT_EQ(LastSent(SentFields(338, before)), c.exchange);
        if (c.handled >= 0) EXPECT_EQ((drag.result & 0x4) != 0, c.handled == 1);
        else EXPECT_NE(drag.result & 0x4, 0);
        EXPECT_NE(drag.result & 0x8, 0);
    }
    // Onto empty screen the entry is removed; onto itself nothing happens.
    std::size_t before = SentSize();
    bool accepted = false;
    EXPECT_NE(DragDrop(source, nullptr, &accepted) & 0x4, 0);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(LastSent(SentFields(338, before)), (std::vector<std::int32_t>{7, 0, 0, -1}));
    before = SentSize();
    DragDrop(source, source, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(SentIds(before).empty());
    // Over a container outside the list, or an unusable slot, the drag is refused.
    const auto other = FakeSlot(9, 1);
    DragDrop(source, other.get(), &accepted);
    EXPECT_FALSE(accepted);
    const auto unusable = FakeSlot(7, 3);
    unusable->SetSlotEnabled(0);
    DragDrop(source, unusable.get(), &accepted);
    EXPECT_FALSE(accepted);
}

// Containers 47 and 48 of the drop table: the auto-battle page's potion slots take the bag stack a bar
// item stands for, its spell slots take a bar spell; neither touches the handled bit.
TEST_F(SpellDragTest, ShortcutBarDropsFillTheAutoBattleSlots) {
    Start();
    Book(111, {{1102, 0, 2, 0}});
    Container(2, 8, {"id=20001,count=3", "id=74301,count=2"});
    Frames(1);
    Shortcuts({{0, 0, 0}, {1, 1, 20001}, {2, 1, 74301}});
    ASSERT_NE(g_pDlgProperty, nullptr);
    PanelPropertyAssistant* page = g_pDlgProperty->GetAssistantPage();
    ASSERT_NE(page, nullptr);
    HUDSlot* spell = g_pDlgShortcutBar->GetSlot(0);
    HUDSlot* life = g_pDlgShortcutBar->GetSlot(1);
    HUDSlot* mana = g_pDlgShortcutBar->GetSlot(2);
    ASSERT_NE(life->GetObject(), nullptr);
    ASSERT_NE(mana->GetObject(), nullptr);
    // The template of the bag stack a potion slot shows (its defaults show templates, not bag stacks).
    const auto potion = [page](int slot) {
        const auto* object = dynamic_cast<const ItemSlotObject*>(page->GetRecoverSlotObject(slot));
        return object && object->GetMode() == ItemSlotObject::kPackPosition ? object->GetTemplateId() : 0;
    };
    struct Case {
        const char* name;
        HUDSlot* source;
        std::int32_t container, number;
        std::int32_t life, mana;        // the potion slots' templates afterwards
        const SlotObject* fightSlot3;   // the spell slot 3 afterwards
    };
    // The mana slot starts with the bag's mana stack (the page's defaults); the life slot with none.
    EXPECT_EQ(potion(0), 0);
    const Case cases[] = {
        {"life potion on the life slot", life, 47, 0, 20001, 74301, nullptr},
        {"mana potion on the life slot: refused", mana, 47, 0, 20001, 74301, nullptr},
        {"mana potion on the mana slot", mana, 47, 1, 20001, 74301, nullptr},
        {"a spell on a potion slot", spell, 47, 0, 20001, 74301, nullptr},
        {"a potion on a spell slot", life, 48, 3, 20001, 74301, nullptr},
        {"a spell on a spell slot", spell, 48, 3, 20001, 74301, spell->GetObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto target = FakeSlot(c.container, c.number);
        SlotDragData data;
        CHUDDragArgs drag(c.source, &data);
        EXPECT_EQ(drag.FireDragOver(target.get()), 1);
        drag.result = 0x4;
        const std::size_t before = SentSize();
        drag.FireDrop(target.get());
        EXPECT_NE(drag.result & 0x4, 0) << "the handled bit is left as it was";
        EXPECT_TRUE(SentFields(338, before).empty());
        EXPECT_EQ(potion(0), c.life);
        EXPECT_EQ(potion(1), c.mana);
        EXPECT_EQ(g_pDlgProperty->GetAssistantSlot(3), c.fightSlot3);
    }
}

TEST_F(SpellDragTest, ControlEffectDisablesTheBarUntilTheFrameAfterItEnds) {
    Start();
    Book(111, {{1102, 0, 2, 0}});
    Shortcuts({{0, 0, 0}, {1, 0, 1}}); // the learned palm and the unlearned healing spell
    SlotObject* palm = g_pDlgShortcutBar->GetSlot(0)->GetObject();
    SlotObject* healing = g_pDlgShortcutBar->GetSlot(1)->GetObject();
    ASSERT_NE(palm, nullptr);
    ASSERT_NE(healing, nullptr);
    const std::vector<std::string> burn = {"u32:300002", "u32:6", "u8:1", "u32:1", "f32:0", "f32:0", "f32:0", "f32:0", "f32:0"};
    std::vector<std::string> add = {"u64:77", "u8:1"};
    add.insert(add.end(), burn.begin(), burn.end());
    Game(341, add);
    Frames(1);
    EXPECT_TRUE(g_pDlgShortcutBar->IsAllDisabled());
    EXPECT_EQ(palm->GetFlags() & DlgShortcutBar::kAllDisabled, DlgShortcutBar::kAllDisabled);
    Game(341, {"u64:77", "u8:0", "u32:300002"});
    Frames(1);
    EXPECT_FALSE(g_pDlgShortcutBar->IsAllDisabled());
    EXPECT_EQ(palm->GetFlags() & DlgShortcutBar::kAllDisabled, 0u);
    // The unlearned spell keeps its greyed bit; only the disabled mark goes.
    EXPECT_NE(healing->GetFlags() & SlotObject::kFlagHeld, 0u);
    EXPECT_EQ(healing->GetFlags() & SlotObject::kFlagMarked, 0u);
}

TEST_F(SpellDragTest, NewSkillNoticeListsMovesAndRemovesAfterAnyDrop) {
    Start();
    Book(111, {{2101, 2000, 1, 0}, {3101, 3000, 1, 0}, {4101, 4000, 1, 0}, {9201, 1000, 1, 0}});
    ASSERT_NE(g_pDlgSkillGet, nullptr);
    ASSERT_TRUE(g_pDlgSkillGet->IsLoaded());
    EXPECT_FALSE(g_pDlgSkillGet->IsVisible());
    const auto notice = [this](int kind, int position) {
        Game(121, {"u8:" + std::to_string(kind), "u32:0", "i32:" + std::to_string(position)});
        Frames(1);
    };
    for (int position : {2000, 3000, 4000}) notice(1, position);
    notice(2, 1000); // the title tab is not announced
    notice(1, -1);   // passes the tab test, never listed
    notice(0, 6000); // kinds 0 and 3 only refresh
    notice(3, 8000);
    EXPECT_EQ(g_pDlgSkillGet->GetList(), (std::deque<std::int32_t>{4000, 3000, 2000}));
    EXPECT_TRUE(g_pDlgSkillGet->IsVisible());
    EXPECT_EQ(g_pDlgSkillGet->GetSlot(0)->GetObject(), g_pDlgSpell->FindSpellObject(4000));
    EXPECT_EQ(g_pDlgSkillGet->GetSlot(2)->slotIndex, 2000);
    notice(2, 2000); // listed already: to the front
    EXPECT_EQ(g_pDlgSkillGet->GetList(), (std::deque<std::int32_t>{2000, 4000, 3000}));

    // Dropped on the bar: the swap request; removed in the next frame.
    HUDSlot* first = g_pDlgSkillGet->GetSlot(0);
    HUDSlot* bar = g_pDlgShortcutBar->GetSlot(6);
    std::size_t before = SentSize();
    bool accepted = false;
    EXPECT_NE(DragDrop(first, bar, &accepted) & 0x4, 0);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(LastSent(SentFields(338, before)), (std::vector<std::int32_t>{6, 2000, 7, 6}));
    EXPECT_EQ(g_pDlgSkillGet->GetList().size(), 3u);
    Frames(1);
    EXPECT_EQ(g_pDlgSkillGet->GetList(), (std::deque<std::int32_t>{4000, 3000}));
    // Dropped back on the notice itself: refused, still removed.
    DragDrop(g_pDlgSkillGet->GetSlot(1), g_pDlgSkillGet->GetSlot(0), &accepted);
    EXPECT_FALSE(accepted);
    Frames(1);
    EXPECT_EQ(g_pDlgSkillGet->GetList(), (std::deque<std::int32_t>{4000}));
    RightClickOn(g_pDlgSkillGet->GetSlot(0));
    Frames(1);
    EXPECT_TRUE(g_pDlgSkillGet->GetList().empty());
    EXPECT_FALSE(g_pDlgSkillGet->IsVisible());

    // Twenty listed: nothing more is added and a listed position stays where it is.
    for (int p = 2000; p < 2020; ++p) g_pDlgSkillGet->AddSpell(p);
    ASSERT_EQ(g_pDlgSkillGet->GetList().size(), 20u);
    g_pDlgSkillGet->AddSpell(3000);
    g_pDlgSkillGet->AddSpell(2005);
    EXPECT_EQ(g_pDlgSkillGet->GetList().front(), 2019);
    EXPECT_EQ(g_pDlgSkillGet->GetList().size(), 20u);
    Game(4);
    Frames(1);
    EXPECT_TRUE(g_pDlgSkillGet->GetList().empty());
}

// A spell carried from the notice onto the bar is the one picked up. A new spell listed in front of it, or
// a logout emptying the notice, while it is carried ends the drag: nothing is placed and nothing leaves
// the notice.
TEST_F(SpellDragTest, NewSkillNoticeDragEndsWhenItsSlotChanges) {
    Start();
    Book(111, {{2101, 2000, 1, 0}, {3101, 3000, 1, 0}, {4101, 4000, 1, 0}});
    const auto notice = [this](int position) {
        Game(121, {"u8:1", "u32:0", "i32:" + std::to_string(position)});
    };
    struct Case {
        const char* name;
        std::function<void()> meanwhile;    // during the drag (may be empty)
        bool sent;                          // the exchange for the spell picked up
        std::deque<std::int32_t> listAfter; // the notice a frame after the drop
    };
    const Case cases[] = {
        {"nothing meanwhile", {}, true, {3000}},
        {"a new spell listed", [&] { notice(4000); }, false, {4000, 2000, 3000}},
        {"a logout", [this] { Game(4); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notice(3000);
        notice(2000);
        Frames(1);
        HUDSlot* picked = g_pDlgSkillGet->GetSlot(0);
        ASSERT_EQ(picked->slotIndex, 2000);
        const std::size_t before = ClickDrag(picked, c.meanwhile, [] { ClickOn(g_pDlgShortcutBar->GetSlot(6)); });
        const std::vector<std::vector<std::int32_t>> exchange = {{6, 2000, 7, 6}};
        EXPECT_EQ(SentFields(338, before), c.sent ? exchange : std::vector<std::vector<std::int32_t>>{});
        EXPECT_EQ(g_pDlgSkillGet->GetList(), c.listAfter);
    }
}

// A bar entry dragged off the bar is the one picked up: a stance change (or the bar sent again) while it
// is carried rebinds the row, and the drag ends without a request.
TEST_F(SpellDragTest, ShortcutBarDragEndsWhenTheBarIsRebuilt) {
    Start();
    Book(111, {{1102, 0, 2, 0}, {1104, 2, 1, 0}});
    const HUD_POSITION away = EmptySpot();
    struct Case {
        const char* name;
        std::function<void()> meanwhile; // during the drag (may be empty)
        bool sent;                       // the removal of the entry picked up
    };
    const Case cases[] = {
        {"nothing meanwhile", {}, true},
        {"a stance change", [this] { Game(57, {"u32:2"}); }, false},
        {"the bar sent again", [this] { Game(333, {"u16:1", "u8:0", "u8:0", "u32:2"}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game(57, {"u32:1"});
        Shortcuts({{0, 0, 0}});
        HUDSlot* picked = g_pDlgShortcutBar->GetSlot(0);
        ASSERT_NE(picked->GetObject(), nullptr);
        const std::size_t before = ClickDrag(picked, c.meanwhile, [away] { ClickAt(away); });
        const std::vector<std::vector<std::int32_t>> removal = {{7, 0, 0, -1}};
        EXPECT_EQ(SentFields(338, before), c.sent ? removal : std::vector<std::vector<std::int32_t>>{});
    }
}

TEST_F(SpellBookTest, ForgetAsksAndSendsOnlyOnYes) {
    Start();
    Book(111, {{6101, 6000, 1, 35}});
    g_pDlgSpell->Show(1);
    g_pDlgSpell->SelectTab(6000);
    DlgSpell_PanelBusiness* life = g_pDlgSpell->GetBusinessPage();
    for (const auto& [button, sent] : {std::pair<int, bool>{1, false}, std::pair<int, bool>{0, true}}) {
        SCOPED_TRACE(button);
        Script({{1, [button = button] {
                     if (CHUDMessageBox* box = TopBox()) box->GetButton(button)->Click();
                 }}});
        const std::size_t before = SentSize();
        life->Forget(0);
        EXPECT_EQ(SentFields(60, before), sent ? std::vector<std::vector<std::int32_t>>{{6101}}
                                                : std::vector<std::vector<std::int32_t>>{});
    }
}

TEST_F(SpellBookTest, StudyGoesOnOnlyOnOkAndUpgradesNameTheLearnedLevel) {
    Start(30);
    Game(322, {"i64:0", "i64:0", "i64:1000", "i64:0"});
    Book(111, {{1101, 0, 1, 0}});
    g_pDlgSpell->Show(1);
    PanelSpellStudy* study = g_pDlgSpell->GetStudyPage();
    // Row 1: the healing spell, not learned (cost list "1"). Cancel sends nothing, OK studies it.
    for (const auto& [key, sent] : {std::pair<char, bool>{'N', false}, std::pair<char, bool>{'Y', true}}) {
        Script({{2, [this, key = key] { Press(key); }}});
        const std::size_t before = SentSize();
        study->Study(1);
        EXPECT_EQ(SentFields(58, before).size(), sent ? 1u : 0u);
        if (sent) {
            EXPECT_EQ(SentFields(58, before)[0], std::vector<std::int32_t>{1103});
        }
    }
    // Row 0: level 1 learned; the upgrade to level 2 (500 silver) names level 1.
    Script({{2, [this] { Press('Y'); }}});
    std::size_t before = SentSize();
    study->Study(0);
    EXPECT_EQ(SentFields(58, before), (std::vector<std::vector<std::int32_t>>{{1101}}));
    // Without the silver the upgrade is refused locally.
    Game(322, {"i64:0", "i64:0", "i64:0", "i64:0"});
    Frames(1);
    Script({{2, [this] { Press('Y'); }}});
    before = SentSize();
    study->Study(0);
    EXPECT_TRUE(SentFields(58, before).empty());
}

// Bottom prompts the client loops back to itself (error texts included), as UTF-8 texts.
class BottomPrompts {
public:
    BottomPrompts() { DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &BottomPrompts::On)); }
    ~BottomPrompts() { DataLayer_Instance().Unsubscribe(196, this); }
    int On(std::uint32_t, engine::MessageReader* reader) {
        const engine::HSTRING text = reader->TakeEngineString();
        const char* chars = g_pLTClient ? g_pLTClient->EngineStringText(text) : nullptr;
        texts.emplace_back(chars ? chars : "");
        if (g_pLTClient) g_pLTClient->ReleaseEngineString(text);
        return 1;
    }
    std::vector<std::string> texts;
};

// An upgrade is checked after its question: a required spell not learned, or a cost record the player cannot
// pay, is refused with "无法升级该技能" (764) and sends nothing; a cost id without a record counts as paid.
TEST_F(SpellBookTest, UpgradesRefusedLocallyShowError764AndSendNothing) {
    {
        const std::string path = client_ + "/Data/Spell.xds";
        std::ifstream in(path);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const auto edit = [&data](const std::string& row, const std::string& attributes) {
            const std::string start = "<row id=\"" + row + "\" ";
            const std::size_t at = data.find(start);
            ASSERT_NE(at, std::string::npos) << row;
            data.insert(at + start.size(), attributes);
        };
        edit("1102", "prerequisiteSpellId=\"1105\" ");
        edit("1103", "nextLevelId=\"1108\" ");
        edit("1104", "nextLevelId=\"1109\" ");
        const std::size_t end = data.find("</xds>");
        ASSERT_NE(end, std::string::npos);
        data.insert(end, "  <row id=\"1108\" profession=\"1\" name=\"回春术\" level=\"2\" requiredLevel=\"10\" "
                         "iconStyle=\"1201\" bookPosition=\"1\" costList=\"1\"/>\n"
                         "  <row id=\"1109\" profession=\"1\" name=\"金刚不坏神功\" level=\"2\" requiredLevel=\"5\" "
                         "iconStyle=\"1154\" bookPosition=\"2\" costList=\"9\"/>\n");
        std::ofstream(path) << data;
    }
    Start(30);
    Book(111, {{1101, 0, 1, 0}, {1103, 1, 1, 0}, {1104, 2, 1, 0}});
    g_pDlgSpell->Show(1);
    PanelSpellStudy* study = g_pDlgSpell->GetStudyPage();
    BottomPrompts prompts;
    const std::string refused = "无法升级该技能";
    const struct {
        const char* name;
        int row;
        const char* silver;
        std::vector<std::vector<std::int32_t>> sent;
    } cases[] = {
        {"level 2 needs 破军击, not learned", 0, "i64:1000", {}},
        {"500 silver wanted, none held", 1, "i64:0", {}},
        {"cost id 9 has no record: paid", 2, "i64:0", {{1104}}},
        {"500 silver wanted, 1000 held", 1, "i64:1000", {{1103}}},
    };
    for (const auto& c : cases) {
        Game(322, {"i64:0", "i64:0", c.silver, "i64:0"});
        Frames(1);
        prompts.texts.clear();
        Script({{2, [this] { Press('Y'); }}});
        const std::size_t before = SentSize();
        study->Study(c.row);
        Frames(1);
        EXPECT_EQ(SentFields(58, before), c.sent) << c.name;
        EXPECT_EQ(prompts.texts, c.sent.empty() ? std::vector<std::string>{refused} : std::vector<std::string>{})
            << c.name;
    }
    // Once the required spell is learned, the same upgrade goes out.
    Book(111, {{1101, 0, 1, 0}, {1103, 1, 1, 0}, {1104, 2, 1, 0}, {1105, 3, 1, 0}});
    prompts.texts.clear();
    Script({{2, [this] { Press('Y'); }}});
    const std::size_t before = SentSize();
    study->Study(0);
    Frames(1);
    EXPECT_EQ(SentFields(58, before), (std::vector<std::vector<std::int32_t>>{{1101}}));
    EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(SpellBookTest, RangeMarksFollowTheHorizontalDistance) {
    Start();
    Book(111, {{1102, 0, 2, 0}, {1104, 2, 1, 0}});
    host::Scenario::Action player;
    player.verb = "player";
    player.words = {"0", "0", "0"};
    ASSERT_TRUE(host::Scenario::Run(*engine_, player));
    host::Scenario::Action object;
    object.verb = "object";
    object.words = {"bandit", "at", "3", "40", "4"}; // 5 units away on the ground, 40 above
    ASSERT_TRUE(host::Scenario::Run(*engine_, object));
    Game(675, {"u64:5001", "obj:bandit", "u32:4", "u8:1", "u32:7001", "u8:3", "u32:0", "u8:0", "u32:18", "u32:50",
               "u32:100", "u64:0", "str:山贼", "str:"});
    Game(118, {"u64:5001"});
    Frames(1);
    g_pDlgSpell->UpdateRangeMarks();
    SpellSlotObject* palm = g_pDlgSpell->FindSpellObject(0);     // range 5
    SpellSlotObject* hardening = g_pDlgSpell->FindSpellObject(2); // range 0: never marked
    SpellSlotObject* breaking = g_pDlgSpell->FindSpellObject(3);  // range 3, not learned
    EXPECT_NE(palm->GetFlags() & DlgSpell::kOutOfRange, 0u);
    EXPECT_EQ(hardening->GetFlags() & DlgSpell::kOutOfRange, 0u);
    EXPECT_NE(breaking->GetFlags() & DlgSpell::kOutOfRange, 0u);
    EXPECT_TRUE(g_pDlgSpell->AreRangeMarksShown());

    // Deselected: the timer clears every mark within 300 ms.
    Game(118, {"u64:0"});
    Frames(1);
    engine_->StepClock(300);
    Frames(1);
    EXPECT_EQ(palm->GetFlags() & DlgSpell::kOutOfRange, 0u);
    EXPECT_FALSE(g_pDlgSpell->AreRangeMarksShown());
}

TEST_F(SpellBookTest, BlinkQueryIsAnsweredWithTheValueAndPoint) {
    Start();
    struct Case {
        std::uint32_t x, y, z; // float bits
    };
    // A plain point with nothing in the way, and one with a coordinate that is not a number.
    for (const Case& c : {Case{0x41200000u, 0u, 0x41A00000u}, Case{0x7FC00000u, 0x3F800000u, 0x40000000u}}) {
        const std::size_t before = SentSize();
        Game(55, {"u32:42", "u32:" + std::to_string(c.x), "u32:" + std::to_string(c.y), "u32:" + std::to_string(c.z)});
        Frames(1);
        EXPECT_EQ(SentFields(56, before),
                  (std::vector<std::vector<std::int32_t>>{{42, static_cast<std::int32_t>(c.x),
                                                           static_cast<std::int32_t>(c.y), static_cast<std::int32_t>(c.z)}}));
    }
}

TEST_F(SpellBookTest, StorageLimitIsTheLevelAfterTheServerMaximum) {
    // Level 30 with 700000: level 32 starts at 660000, level 35 at 1200000.
    for (const auto& [maximum, full] : {std::pair<int, bool>{31, true}, std::pair<int, bool>{60, false}}) {
        SCOPED_TRACE(maximum);
        Start(30, 700000);
        Game(746, {"u32:" + std::to_string(maximum)});
        Game(747, {"u32:" + std::to_string(maximum)});
        Frames(1);
        auto* tip = dynamic_cast<CHUDTips*>(g_pDlgShortcutBar->GetExpBar()->GetTipsText());
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetText().find(GetHUDString("IDS_STORE_EXP_FULL")) != std::wstring::npos, full);
        TearDown();
        SetUp();
    }
}

TEST_F(SpellBookTest, ExpandStateComesBackAtLogin) {
    Start();
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    CHUDCheckBox* left = dynamic_cast<CHUDCheckBox*>(g_pDlgShortcutBar->FindWindowByName("DlgShortcutBar_ChkLeft"));
    ASSERT_NE(left, nullptr);
    left->SetCheck(1);
    CHUDCheckEventArgs checked(left, left->GetID(), HUDEvent::Checked);
    checked.checked = 1;
    left->FireNativeEvent(HUDEvent::Checked, checked);
    int stored = 0;
    EXPECT_TRUE(g_ProfileAccount.GetSetting("ShortcutExpandLeft", stored));
    EXPECT_EQ(stored, 1);
    left->SetCheck(0);
    Game(4);
    Frames(1);
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Frames(1);
    EXPECT_TRUE(left->GetCheck());
    EXPECT_TRUE(g_pDlgShortcutBar->GetSlot(24)->GetParent()->IsVisible());
}

TEST_F(SpellBookTest, WindowsCheckTheirFunctionButtonsAndPkModeThreeGoesAtOnce) {
    Start(30, 580000, 3);
    ASSERT_NE(g_pPanelShortcutFunc, nullptr);
    struct Window {
        CHUDWindow* window;
        int number;
    };
    for (const Window& w : {Window{g_pDlgPackage, 3}, Window{g_pDlgAction, 7}}) {
        SCOPED_TRACE(w.number);
        ASSERT_NE(w.window, nullptr);
        w.window->Show(1);
        EXPECT_TRUE(g_pPanelShortcutFunc->IsFuncChecked(w.number));
        w.window->Show(0);
        EXPECT_FALSE(g_pPanelShortcutFunc->IsFuncChecked(w.number));
    }
    // Mode 3 steps to 0 without a question, even with the confirmation counter set.
    g_pMiscSpec->SetCounter(3, 1);
    const std::size_t before = SentSize();
    g_pPanelShortcutFunc->ChangePKMode(0, 0);
    EXPECT_FALSE(g_pPanelShortcutFunc->IsConfirmPending());
    const auto sent = SentFields(339, before);
    ASSERT_EQ(sent.size(), 1u);
}

TEST_F(SpellBookTest, AKindTwoEntryThatIsNoActionShowsTheNoblePrivilegeOfItsKey) {
    Start();
    PnlPropNoble* noble = g_pDlgProperty ? g_pDlgProperty->GetNoblePage() : nullptr;
    ASSERT_NE(noble, nullptr);
    HUDSlot* privilege = nullptr;
    for (HUDSlot* slot : noble->GetSlots())
        if (slot && slot->slotIndex == 301) privilege = slot;
    ASSERT_NE(privilege, nullptr);
    ASSERT_NE(privilege->GetObject(), nullptr);
    ASSERT_EQ(g_pDlgAction->FindSlotObject(301), nullptr) << "301 must be no action for the fallback to show";

    Shortcuts({{20, 2, 301}});
    HUDSlot* bar = g_pDlgShortcutBar->GetSlotForShortcut(20);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetObject(), privilege->GetObject());
}

} // namespace
} // namespace shelltest
