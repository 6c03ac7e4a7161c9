// The bag window filled from scripted server messages: pages, folding, the open-slot button and its
// request, locks, cool-downs and gain marks, the lock mode, the console's "OpenAllSlot", and the bottom
// panel's money, tidy and split.
#include "BagFixture.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/items/DlgPackage_PanelBottom.h"
#include "GuiInterfaces/items/DlgPackage_PanelSlot.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "game/common/utlCurrency.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/richtext/RichCharElement.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDInputBoxNumber.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTips.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/RuleEntry.h"
#include "scene/ActionRules.h"
#include "services/timers/IntervalTimer.h"
#include "shell/CursorMgr.h"

namespace shelltest {
namespace {

// Drives the bag window through scripted server messages and reads the result from the dialog and
// from the messages the client sends back. A test fills the bag, feeds messages with Game, and
// lets Frames run before it inspects slots, sizes or captions. Outgoing traffic is checked from a
// mark: SentSize is taken first, and SentFields then returns only the requests of one id sent
// after it. Clicks that open a box or start a cursor mode need their answers queued with Script
// beforehand, because the checks right after the click already rely on those answers having run.
class PackageTest : public BagFixture {
protected:
    // A bag of 35 opened slots: a stack of five pills in slot 0, a sword in slot 3, one pill in slot 4.
    void StartWithPills() {
        // The position in the list is the slot index, so the empty strings keep slots 1 and 2
        // empty and put the sword in slot 3. Several tests depend on this: slot 1 is their empty
        // place and slot 2 their free target.
        StartWithBag(35, {"id=20201,count=5", "", "", "id=10001,count=1", "id=20001,count=1"});
        g_pDlgPackage->Show(1);
        Frames(1);
    }
    // Gives an empty string for a null window and for tips of another type, so a missing tip shows
    // up as a failed text comparison instead of a crash.
    static std::wstring Tip(CHUDWindow* window) {
        auto* tips = window ? dynamic_cast<CHUDTips*>(window->GetTipsText()) : nullptr;
        return tips ? tips->GetText() : std::wstring();
    }
    // An empty slot reads as 0, because dynamic_cast of a null object gives null. An object that
    // is not an ItemSlotObject reads as 0 too.
    static std::int32_t TemplateOn(int index) {
        auto* item = dynamic_cast<ItemSlotObject*>(BagSlot(index)->GetObject());
        return item ? item->GetTemplateId() : 0;
    }
};

TEST_F(PackageTest, ContainerMessagesFillThePagesAndOpenTheSlots) {
    StartWithPills();
    EXPECT_EQ(TemplateOn(0), 20201);
    EXPECT_EQ(TemplateOn(3), 10001);
    EXPECT_EQ(BagSlot(1)->GetObject(), nullptr);
    EXPECT_EQ(g_pDlgPackage->GetOpenedSlots(), 35);
    // Slot indexes start at 0, so 35 opened slots are indexes 0 to 34, and 35 is the first closed
    // one.
    EXPECT_TRUE(BagSlot(34)->IsSlotEnabled());
    EXPECT_FALSE(BagSlot(35)->IsSlotEnabled());
    EXPECT_EQ(BagSlot(34)->GetDefaultTips()->GetText(), L"已开启");
    EXPECT_EQ(BagSlot(99)->GetDefaultTips()->GetText(), L"未开启");

    // One slot refilled; an update of another container changes nothing here.
    Game(258, {"u32:2", "u32:3", "bits1:0", "item:id=20001,count=2"});
    // The same slot number 0, but container 4. If the container were ignored, slot 0 would now
    // hold 10001 instead of the pills checked below.
    Game(258, {"u32:4", "u32:0", "bits1:0", "item:id=10001,count=1"});
    Frames(1);
    EXPECT_EQ(TemplateOn(3), 20001);
    EXPECT_EQ(TemplateOn(0), 20201);

    // Message 800 carries the opened count in the player's attribute 24.
    Game(800, {"u32:40"});
    Frames(1);
    EXPECT_EQ(g_pDlgPackage->GetOpenedSlots(), 40);
    // 40 opened slots make index 39 the last open one; it was closed while the count was 35.
    EXPECT_TRUE(BagSlot(39)->IsSlotEnabled());
}

TEST_F(PackageTest, FoldingPagesResizesTheDialogAndPageOneStays) {
    StartWithPills();
    // The height and the gap are read while all pages are unfolded. They are the base for the sum
    // of folded heights and for the check after login.
    const int full = g_pDlgPackage->GetSize().height;
    const int gap = g_pDlgPackage->GetPageGap();
    int folded = 0;
    // Starts at 1 because the first page cannot be folded, which the end of this test checks by
    // clicking its box.
    for (int page = 1; page < DlgPackage::kPageCount; ++page) {
        // A folded page takes its own height and one gap out of the dialog. Its size is added
        // before the click, while the page is still shown.
        folded += g_pDlgPackage->GetPage(page)->GetSize().height + gap;
        ClickOn(g_pDlgPackage->GetPageCheck(page));
    }
    Frames(1);
    EXPECT_EQ(g_pDlgPackage->GetSize().height, full - folded);
    for (int page = 1; page < DlgPackage::kPageCount; ++page) EXPECT_FALSE(g_pDlgPackage->GetPage(page)->IsVisible());
    // The bottom panel follows page 1 directly.
    DlgPackage_PanelSlot* first = g_pDlgPackage->GetPage(0);
    EXPECT_EQ(g_pDlgPackage->GetBottomPanel()->GetPos().y, first->GetPos().y + first->GetSize().height + gap);

    // The click would clear an ordinary check box. Here the check must be back at 1 and the page
    // still visible.
    ClickOn(g_pDlgPackage->GetPageCheck(0));
    EXPECT_EQ(g_pDlgPackage->GetPageCheck(0)->GetCheck(), 1);
    EXPECT_TRUE(first->IsVisible());

    // Login unfolds every page again.
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    // The pages were folded when the login message arrived, so the full height below can only come
    // from unfolding them.
    Frames(1);
    EXPECT_EQ(g_pDlgPackage->GetSize().height, full);
}

TEST_F(PackageTest, OpenSlotButtonSitsOnTheFirstClosedSlot) {
    StartWithPills();
    CHUDButton* button = g_pDlgPackage->GetOpenSlotButton();
    ASSERT_TRUE(button->IsVisible());
    // With 35 slots opened, the target is index 35, and the button lies exactly over that slot on
    // the screen.
    EXPECT_EQ(g_pDlgPackage->GetOpenSlotTarget(), BagSlot(35));
    EXPECT_EQ(button->GetScreenPos(), BagSlot(35)->GetScreenPos());
    EXPECT_EQ(Tip(button), L"点击开启新格子（需要30两银币）");

    // A null tip means the text is not compared, which suits the rows where the button is hidden.
    struct Case {
        int opened;
        bool foldPage2;
        bool shown;
        const wchar_t* tip;
    };
    // The rows share one dialog and build on each other. The last row unfolds page 2 again, so its
    // hidden button is due to the count of 100 alone and not to the fold of the row before.
    const Case cases[] = {
        {25, false, true, L"点击免费开启新格子"},
        {35, true, false, nullptr},  // the first closed slot is on a folded page
        {100, false, false, nullptr}, // no slot 100
    };
    for (const Case& c : cases) {
        // Page index 1 is the second page. The fold is set on its check box and applied by
        // LayoutPages before the count changes, so SetOpenedSlots places the button against the
        // finished layout.
        g_pDlgPackage->GetPageCheck(1)->SetCheck(c.foldPage2 ? 0 : 1);
        g_pDlgPackage->LayoutPages();
        g_pDlgPackage->SetOpenedSlots(c.opened);
        EXPECT_EQ(button->IsVisible(), c.shown) << c.opened;
        if (c.tip) {
            EXPECT_EQ(Tip(button), c.tip) << c.opened;
        }
    }
}

TEST_F(PackageTest, OpenSlotAsksAndOnlyOkSends) {
    StartWithPills();
    // Filled inside the scripted step, since the box can only be read while it is open; the
    // comparison comes after the click has returned.
    std::wstring question;
    for (int button : {2, 0}) { // Cancel, then OK
        // Queued before the button is clicked, so that the step finds the box open and can answer
        // it.
        Script({{1, [&] {
                     CHUDMessageBox* box = TopBox();
                     // A failed ASSERT leaves only this lambda. The test body goes on and then
                     // fails on the text or on the request.
                     ASSERT_NE(box, nullptr);
                     question = box->GetLabel()->GetCaption();
                     box->GetButton(button)->Click();
                 }}});
        // Taken anew in each round, so the request of the OK round is not mixed with anything sent
        // earlier.
        const std::size_t before = SentSize();
        g_pDlgPackage->GetOpenSlotButton()->Click();
        EXPECT_EQ(question, L"开启这个格子需要30两银币，确定开启吗？");
        const auto sent = SentFields(DlgPackage::kMsgRequestOpenSlot, before);
        if (button == 2) {
            EXPECT_TRUE(sent.empty());
        } else {
            // The fields are container 2, the bag, and slot 35, the first closed one.
            EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{2, 35}}));
        }
    }
    // The count follows the server only.
    EXPECT_EQ(g_pDlgPackage->GetOpenedSlots(), 35);
}

TEST_F(PackageTest, ConsoleOpenAllSlotAsksForEveryClosedSlot) {
    StartWithPills();
    const std::size_t before = SentSize();
    engine_->Console().Execute("OpenAllSlot");
    const auto sent = SentFields(DlgPackage::kMsgRequestOpenSlot, before);
    // Slots 35 to 99 are closed, which makes 100 - 35 = 65 requests, one for each slot and in
    // ascending order.
    ASSERT_EQ(sent.size(), 65u);
    EXPECT_EQ(sent.front(), (std::vector<std::int32_t>{2, 35}));
    EXPECT_EQ(sent.back(), (std::vector<std::int32_t>{2, 99}));
    // Sending the requests opens nothing by itself; the count stays at 35 because no server
    // message has raised it.
    EXPECT_EQ(g_pDlgPackage->GetOpenedSlots(), 35);
}

TEST_F(PackageTest, LocksCooldownsAndGainMarksFollowTheirMessages) {
    StartWithPills();
    // The fields are container, slot and lock state: 1 locks slot 0 of the bag and 0 releases it
    // further down.
    Game(260, {"u32:2", "u32:0", "u8:1"});
    Frames(1);
    EXPECT_FALSE(BagSlot(0)->IsSlotEnabled());
    // A lock shows in three places that must agree: the slot is no longer enabled, its object
    // flags carry the lock bit, and the dialog reports the slot as disabled.
    EXPECT_TRUE(BagSlot(0)->GetObjectFlags() & SlotObject::kFlagSlotLocked);
    EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(0));
    Game(260, {"u32:2", "u32:0", "u8:0"});
    Frames(1);
    EXPECT_TRUE(BagSlot(0)->IsSlotEnabled());
    EXPECT_FALSE(BagSlot(0)->GetObjectFlags() & SlotObject::kFlagSlotLocked);

    // The pills cool down for 30 s, 10 s of which have passed; the sword does not.
    Game(265, {"u16:1", "u32:20201", "f32:30", "f32:10"});
    Frames(1);
    CHUDSprite* sweep = BagSlot(0)->GetObject()->GetMarkSprite();
    ASSERT_NE(sweep, nullptr);
    EXPECT_TRUE(sweep->IsVisible());
    // The sweep runs for the whole 30 s and starts 10 s in, so it continues where the cool-down
    // stands instead of starting over.
    EXPECT_FLOAT_EQ(sweep->GetPlayTime(), 30.0f);
    EXPECT_FLOAT_EQ(sweep->GetTimeOffset(), 10.0f);
    // The sword has a mark sprite as well, so the check is on visibility and not on a null
    // pointer.
    EXPECT_FALSE(BagSlot(3)->GetObject()->GetMarkSprite()->IsVisible());
    // A list with a count of 0 ends the running cool-down; the sprite object stays and is merely
    // hidden.
    Game(265, {"u16:0"});
    Frames(1);
    EXPECT_FALSE(sweep->IsVisible());

    // A newly gained sword is marked until the player clicks it.
    Game(750, {"u16:1", "u32:10001"});
    Frames(1);
    CHUDSprite* gain = BagSlot(3)->GetObject()->GetGainSprite();
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->IsVisible());
    // The mark goes by template: only 10001 was announced, so the pills in slot 0 stay unmarked.
    EXPECT_FALSE(BagSlot(0)->GetObject()->GetGainSprite()->IsVisible());
    // The click also picks the sword up; the right button puts it back.
    Script({{1, [] { CHUDInput_Instance().OnRightButtonDown(HUD_POSITION(5, 5)); }}});
    // The right-button step had to be queued before this click, because the click starts a drag
    // that has to be ended.
    ClickOn(BagSlot(3));
    EXPECT_FALSE(g_pItemDAO->HasItemMark(10001));
}

TEST_F(PackageTest, HeldSlotsAndGainEquipMarks) {
    StartWithPills();
    // Only slot 0 holds template 20201. Slot 4 holds 20001 and must stay usable, although it is a
    // pill too.
    g_pDlgPackage->DisableSlotsByTemplate(20201);
    EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(0));
    EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(4));
    // A slot held this way carries kFlagHeld, not the kFlagSlotLocked bit that a server lock sets.
    EXPECT_TRUE(BagSlot(0)->GetObjectFlags() & SlotObject::kFlagHeld);
    g_pDlgPackage->ShowGainEquipMark(3, true);
    EXPECT_TRUE(BagSlot(3)->GetSprite()->IsVisible());

    // Logout gives every slot back and hides the marks.
    Game(4);
    // Both the held slot and the equip mark were set by direct calls, so the logout has to clear
    // state that no server message created.
    Frames(1);
    EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(0));
    EXPECT_FALSE(BagSlot(3)->GetSprite()->IsVisible());
}

TEST_F(PackageTest, ShowingIsRefusedUnderRule308) {
    StartWithPills();
    // StartWithPills leaves the dialog open. It has to be closed first, or a refused Show(1) could
    // not be told from one that worked.
    g_pDlgPackage->Show(0);
    RuleEntry entry;
    entry.actionKey = DlgPackage::kShowRule;
    // Puts a rule set under id 9308 whose single entry names the action of showing the bag;
    // EnterRule then makes it apply.
    g_pDataTemplate->SetRuleEntries(9308, {entry});
    EnterRule(9308);
    g_pDlgPackage->Show(1);
    EXPECT_FALSE(g_pDlgPackage->IsVisible());
    LeaveRule(9308);
    // The same call succeeds once the rule is left, so the refusal above came from the rule and
    // not from the dialog's state.
    g_pDlgPackage->Show(1);
    EXPECT_TRUE(g_pDlgPackage->IsVisible());
}

TEST_F(PackageTest, LockModeAsksForBagItemsOnlyAndRestoresTheCursor) {
    StartWithPills();
    struct Case {
        int slot;   // -1: the dialog's caption
        bool sent;
    };
    // Slot 0 holds the pills and is the only click that may send a request. Slot 1 is empty, and
    // the caption is no slot at all.
    for (const Case c : {Case{0, true}, Case{1, false}, Case{-1, false}}) {
        const std::size_t before = SentSize();
        // The first step runs while the lock mode is active: it checks the lock cursor and then
        // clicks the place under test.
        Script({{1,
                 [&] {
                     EXPECT_EQ(CursorMgr_Instance().GetCurrent(), DlgPackage::kLockCursor);
                     if (c.slot >= 0)
                         ClickOn(BagSlot(c.slot));
                     else
                         ClickAt(g_pDlgPackage->GetScreenPos() + HUD_POSITION(60, 8));
                 }},
                {3, [&] {
                     // A click on a wrong place may leave the mode running. The right button then
                     // ends it, so that the next case starts clean.
                     if (CHUDInput_Instance().IsDragging()) CHUDInput_Instance().OnRightButtonDown(HUD_POSITION(5, 5));
                 }}});
        g_pDlgPackage->GetLockButton()->Click();
        const auto sent = SentFields(DlgPackage::kMsgLockItemRequest, before);
        if (c.sent) {
            // The request names container 2 and slot 0. The password dialog must hold the same
            // item and place, because its later answer refers to them.
            EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{2, 0}}));
            const HeldItem& held = g_pDlgItemPassword->GetLockItem();
            EXPECT_EQ(held.Record().templateId, 20201);
            EXPECT_EQ(held.Container(), 2);
            EXPECT_EQ(held.Slot(), 0);
        } else {
            EXPECT_TRUE(sent.empty()) << c.slot;
        }
        // Cursor 1 has to be back after each of the three cases, whether a request went out or
        // not.
        EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1) << c.slot;
        EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    }

    // The answer opens the password dialog in the mode it asks for.
    const std::pair<int, int> answers[] = {{5, 0}, {3, DlgItemPassword::kModeSet}, {7, DlgItemPassword::kModeCheck}};
    // A mode of 0 in the table stands for no dialog: code 5 must leave it closed, while 3 and 7
    // open it to set or to check a password.
    for (const auto& [code, mode] : answers) {
        // Hidden before each answer, so that its visibility afterwards is the work of this answer
        // alone.
        g_pDlgItemPassword->Show(0);
        Game(773, {"u32:" + std::to_string(code)});
        Frames(1);
        EXPECT_EQ(g_pDlgItemPassword->IsVisible(), mode != 0) << code;
        if (mode) {
            EXPECT_EQ(g_pDlgItemPassword->GetMode(), mode);
        }
    }
}

TEST_F(PackageTest, DeadPlayerCannotStartLockOrSplitMode) {
    StartWithPills();
    // Message 776 carries a count, then pairs of attribute id and value. Here one pair sets the
    // life state to dead.
    Game(776, {"u16:1", "u16:" + std::to_string(PlayerRecord::kLifeState),
               "u32:" + std::to_string(PlayerRecord::kLifeDead)});
    Frames(1);
    const std::size_t before = SentSize();
    // No steps are queued for these two clicks: neither may start a mode, so there is nothing to
    // end or answer.
    g_pDlgPackage->GetLockButton()->Click();
    g_pDlgPackage->GetBottomPanel()->GetSplitButton()->Click();
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    EXPECT_TRUE(SentFields(DlgPackage::kMsgLockItemRequest, before).empty());
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
}

// ---------------------------------------------------------------------------------------------------
// Bottom panel

TEST_F(PackageTest, MoneyAndConsumeCurrency) {
    StartWithPills();
    DlgPackage_PanelBottom* bottom = g_pDlgPackage->GetBottomPanel();
    Game(322, {"u64:12345", "u64:20000", "u64:300", "u64:0", "u8:0", "u8:1"});
    Frames(1);
    // The amounts count in the smallest unit: 100 make one 两 and 10000 one 锭. So 12345 splits into
    // 1, 23 and 45, and units with a zero amount are left out, as in 20000 and 300.
    EXPECT_EQ(bottom->GetRemainButton(0)->GetCaption(), L"1锭23两45文");
    EXPECT_EQ(bottom->GetRemainButton(1)->GetCaption(), L"2锭");
    EXPECT_EQ(bottom->GetRemainButton(2)->GetCaption(), L"3两");
    EXPECT_EQ(bottom->GetRemainButton(3)->GetCaption(), L"0");
    // The last two message fields choose the coin. Radios 0 and 1 belong to the first and 2 and 3
    // to the second, so the values 0 and 1 check radios 0 and 3.
    EXPECT_EQ(bottom->GetRadio(0)->GetCheck(), 1);
    EXPECT_EQ(bottom->GetRadio(3)->GetCheck(), 1);

    // Gold tickets first from now on; silver stays on tickets. The button already in use sends anyway.
    std::size_t before = SentSize();
    bottom->GetUseButton(1)->Click();
    EXPECT_EQ(SentFields(DlgPackage_PanelBottom::kMsgSetConsumeCoinType, before),
              (std::vector<std::vector<std::int32_t>>{{1, 1}}));
    // The second request again starts with 1, so the choice made by the first click is kept in the
    // client without waiting for an answer.
    before = SentSize();
    bottom->GetUseButton(3)->Click();
    EXPECT_EQ(SentFields(DlgPackage_PanelBottom::kMsgSetConsumeCoinType, before),
              (std::vector<std::vector<std::int32_t>>{{1, 1}}));
}

// The bag and the purse are the next character's: at the logout they show what the data layer emptied (the
// bag's items, the bottom panel's four amounts, the mail form's silver), not the last character's.
TEST_F(PackageTest, TheLogoutEmptiesTheBagAndThePurseWithTheDataLayer) {
    StartWithPills();
    DlgPackage_PanelBottom* bottom = g_pDlgPackage->GetBottomPanel();
    ASSERT_NE(g_pPnlMailSend, nullptr);
    Game(322, {"u64:12345", "u64:20000", "u64:2000000", "u64:0", "u8:0", "u8:0"});
    Frames(1);
    ASSERT_EQ(bottom->GetRemainButton(2)->GetCaption(), L"200锭");
    // The expected text for no silver comes from the same formatter that the client uses, so the
    // test does not repeat its wording.
    CHUDString none;
    FormatCurrency(none, kCurrencySilver, 0, 0);
    // Makes sure that the mail form showed a real amount before the logout; otherwise the last
    // check would pass without anything having been emptied.
    ASSERT_NE(g_pPnlMailSend->m_ui.m_pLblCash->GetCaption(), none);
    Game(4, {});
    // No bag or money message follows this login, so what the windows show afterwards is what the
    // logout left behind.
    Game(3, {"u16:1", "u32:78", "str:Other", "str:", "str:", "str:"});
    Frames(1);
    // These are the three slots that StartWithPills filled.
    for (int index : {0, 3, 4}) EXPECT_EQ(BagSlot(index)->GetObject(), nullptr) << "bag index " << index;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bottom->GetRemainButton(i)->GetCaption(), L"0") << "amount " << i;
    EXPECT_EQ(g_pPnlMailSend->m_ui.m_pLblCash->GetCaption(), none);
}

TEST_F(PackageTest, TidyLocksOutBothTidyButtonsForAMinute) {
    StartWithPills();
    CHUDButton* bagTidy = g_pDlgPackage->GetBottomPanel()->GetTidyButton();
    CHUDButton* storageTidy = g_pDlgStorage->GetTidyButton();
    std::size_t before = SentSize();
    bagTidy->Click();
    EXPECT_EQ(SentFields(DlgPackage_PanelBottom::kMsgArrangePack, before),
              (std::vector<std::vector<std::int32_t>>{{2}}));
    // The click only sends the request. The lock-out starts with the server's answer 250, and only
    // if its second field is 1.
    EXPECT_TRUE(bagTidy->IsEnable());

    Game(250, {"u32:2", "u32:0"});
    Frames(1);
    EXPECT_TRUE(bagTidy->IsEnable());
    Game(250, {"u32:2", "u32:1"});
    Frames(1);
    EXPECT_FALSE(bagTidy->IsEnable());
    EXPECT_FALSE(storageTidy->IsEnable());
    // 59 s is still inside the minute. The next step of 1.5 s brings the total to 60.5 s, just
    // past it.
    engine_->StepClock(59000);
    Frames(1);
    EXPECT_FALSE(bagTidy->IsEnable());
    engine_->StepClock(1500);
    Frames(1);
    EXPECT_TRUE(bagTidy->IsEnable());
    EXPECT_TRUE(storageTidy->IsEnable());

    // Logout ends the lock-out at once.
    Game(250, {"u32:2", "u32:1"});
    Frames(1);
    // No time passes on the test clock between the answer and the logout, so it cannot be the
    // minute running out that enables the buttons.
    Game(4);
    Frames(1);
    EXPECT_TRUE(bagTidy->IsEnable());
    EXPECT_TRUE(storageTidy->IsEnable());
}

TEST_F(PackageTest, SplitMovesOnlyTheAskedCountOrDiscardsIt) {
    StartWithPills();
    DlgPackage_PanelBottom* bottom = g_pDlgPackage->GetBottomPanel();
    // A stack of one cannot be split: not by shift-click, not by the split button.
    EXPECT_EQ(bottom->SplitRequest(BagSlot(4)), 0);
    EXPECT_FALSE(CHUDInput_Instance().IsDragging());
    // Called without using the result, so that the call after the click returns the split warning
    // and nothing older.
    PromptsAfter();
    Script({{1, [] { ClickOn(BagSlot(4)); }}});
    bottom->GetSplitButton()->Click();
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"这个物品不能拆分"});
    // The refused item must not stay held, or the player could no longer use slot 4.
    EXPECT_FALSE(BagSlot(4)->GetObjectFlags() & SlotObject::kFlagHeld);

    // Answers the number box with two of the five pills. The step number in each script has to
    // match the moment when this box is open.
    const auto answerTwo = [] {
        auto* box = TopBox<CHUDInputBoxNumber>();
        ASSERT_NE(box, nullptr);
        box->GetNumberEdit()->SetNumber(2);
        box->GetOKButton()->Click();
    };
    // Shift-click path: two pills to the empty slot 2.
    std::size_t before = SentSize();
    // Step 1 answers the box, and step 3 drops the part once it hangs on the cursor. Slot 2 is
    // empty, so the pills can go there.
    Script({{1, answerTwo}, {3, [] { ClickOn(BagSlot(2)); }}});
    EXPECT_EQ(bottom->SplitRequest(BagSlot(0)), 1);
    // Read as source container 2 and slot 0, target container 2 and slot 2, and a count of 2.
    EXPECT_EQ(SentFields(261, before), (std::vector<std::vector<std::int32_t>>{{2, 0, 2, 2, 2}}));
    EXPECT_FALSE(BagSlot(0)->GetObjectFlags() & SlotObject::kFlagHeld);
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);

    // Split button path, dropped outside any slot: only Yes throws the two away.
    for (int button : {1, 0}) { // No, then Yes
        before = SentSize();
        // The steps follow the course of the split: pick the stack, give the count, drop the part
        // outside any slot, and answer the question. Swapping them would click on something that
        // is not open yet.
        Script({{1, [] { ClickOn(BagSlot(0)); }},
                {2, answerTwo},
                {4, [] { ClickAt(EmptySpot()); }},
                {6, [button] {
                     if (CHUDMessageBox* box = TopBox()) box->GetButton(button)->Click();
                 }}});
        bottom->GetSplitButton()->Click();
        const auto drops = SentFields(263, before);
        if (button == 1) {
            EXPECT_TRUE(drops.empty());
        } else {
            // Container 2, slot 0 and a count of 2: only the split part is thrown away, not the
            // whole stack of five.
            EXPECT_EQ(drops, (std::vector<std::vector<std::int32_t>>{{2, 0, 2}}));
        }
        // A part dropped outside any slot must not be sent as a move as well, whichever way the
        // question is answered.
        EXPECT_TRUE(SentFields(261, before).empty());
        EXPECT_FALSE(CHUDInput_Instance().IsDragging());
        EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
    }
}

// The split part rides on the cursor as the item's icon; a wrong place says so in the system messages' own
// colour; the discard asked for drops nothing when another item has taken the slot meanwhile.
TEST_F(PackageTest, SplitCarriesTheIconWarnsVisiblyAndDiscardsOnlyTheSameItem) {
    // The guid tells this stack from the one that replaces it later; template and count will be
    // the same for both.
    StartWithBag(35, {"id=20201,count=5,guid=PILLS-A"});
    g_pDlgPackage->Show(1);
    Frames(1);
    ASSERT_NE(g_pDlgSystemPrompt, nullptr);
    DlgPackage_PanelBottom* bottom = g_pDlgPackage->GetBottomPanel();
    const auto answerTwo = [] {
        auto* box = TopBox<CHUDInputBoxNumber>();
        ASSERT_NE(box, nullptr);
        box->GetNumberEdit()->SetNumber(2);
        box->GetOKButton()->Click();
    };
    // Gives 0 when there is no paragraph or its first element is not a character. That can never
    // equal the opaque white expected below, so a missing message fails the check.
    const auto lastSystemColour = [] {
        const auto& paragraphs = g_pDlgSystemPrompt->GetView()->GetParagraphs();
        if (paragraphs.empty() || paragraphs.back()->GetElements().empty()) return std::uint32_t(0);
        auto* glyph = dynamic_cast<RichCharElement*>(paragraphs.back()->GetElements().front());
        return glyph ? glyph->GetColor() : std::uint32_t(0);
    };

    // Shift-click path: the icon is on the cursor while the part waits for its place.
    bool shiftIcon = false;
    // Step 3 notes the icon and then cancels the drag, which ends the split without a target. The
    // request still counts as started and returns 1.
    Script({{1, answerTwo},
             {3, [&] {
                  shiftIcon = CHUDInput_Instance().IsDragIconShown();
                  CHUDInput_Instance().CancelDrag();
              }}});
    EXPECT_EQ(bottom->SplitRequest(BagSlot(0)), 1);
    EXPECT_TRUE(shiftIcon);

    // Split button path: the icon, then a click on a place the part cannot go.
    bool buttonIcon = false;
    std::size_t warnings = 0;
    Script({{1, [] { ClickOn(BagSlot(0)); }},
            {2, answerTwo},
            {4, [&] {
                 buttonIcon = CHUDInput_Instance().IsDragIconShown();
                 // Counted right before the wrong click, so the comparison afterwards covers only
                 // the lines that this click adds.
                 warnings = g_pDlgSystemPrompt->GetView()->GetParagraphs().size();
                 ClickOn(bottom->GetTidyButton());
             }}});
    bottom->GetSplitButton()->Click();
    EXPECT_TRUE(buttonIcon);
    EXPECT_GT(g_pDlgSystemPrompt->GetView()->GetParagraphs().size(), warnings) << "the wrong place was told";
    EXPECT_EQ(lastSystemColour(), 0xFFFFFFFFu);

    // A discard whose slot another item takes while the box asks.
    const std::size_t before = SentSize();
    // The stack is swapped at step 6, between the drop that opens the question at step 4 and the
    // Yes at step 8. Slot 0 then holds the same template and count, and only the guid differs, so
    // a check of template or slot alone would throw away the wrong item.
    Script({{1, [] { ClickOn(BagSlot(0)); }},
            {2, answerTwo},
            {4, [] { ClickAt(EmptySpot()); }},
            {6, [this] { Container(2, 35, {"id=20201,count=5,guid=PILLS-B"}); }},
            {8, [] {
                 if (CHUDMessageBox* box = TopBox()) box->GetButton(0)->Click(); // Yes
             }}});
    bottom->GetSplitButton()->Click();
    EXPECT_TRUE(SentFields(263, before).empty()) << "another item lies in the slot now";
    EXPECT_EQ(CursorMgr_Instance().GetCurrent(), 1);
}

} // namespace
} // namespace shelltest
