// The modal boxes run in the shell's nested frames: the count-down box (its clock advances only while
// it is drawn), the rich-text question and the money input box.
#include <limits>

#include "DialogFixture.h"
#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

using ModalBoxesTest = DialogFixture;

// A Show call returns only when its box has ended, so each script has to be queued before the
// call; its steps then act on the live box from inside the nested frames.
TEST_F(ModalBoxesTest, TickBoxCountsOnlyWhileDrawnAndEndsByTimeButtonOrClose) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);

    // 0 seconds: nothing happens until a draw comes more than a second after the box was shown.
    CDlgTickMessageBox* box = nullptr;
    // Starts false, so the check after the run also fails when step 2 never came or the box had
    // already gone by then.
    bool runningAfterHalf = false;
    Script({{1, [&] { engine_->StepClock(500); }},
            {2, [&] { runningAfterHalf = box != nullptr && box->IsVisible(); }},
            {3, [&] { engine_->StepClock(600); }}});
    // The two steps add 500 + 600 = 1100 ms, just past the one second. Step 2 looks in between, at
    // about half a second, when the box must still be up.
    EXPECT_EQ(ShowTickMessageBox(0, L"", L"%s", L"继续", &box), HUDRC_OK);
    EXPECT_TRUE(runningAfterHalf);
    EXPECT_EQ(box, nullptr);

    // A stall of 3.6 s takes 4 s at once; the button then answers 3.
    std::int32_t afterStall = 0;
    // The remaining time and the label text are copied out during the run, because box is null
    // again once the call has returned.
    std::wstring label;
    Script({{1, [&] { engine_->StepClock(3600 - 33); }},
            {2,
             [&] {
                 afterStall = box->GetRemaining();
                 label = box->GetMessageLabel()->GetCaption();
             }},
            {3, [&] { box->GetButton()->Click(); }}});
    // The count goes from 10 to 6 in one draw, as the started fourth second is taken whole. The
    // click ends the box long before zero, so the answer is the button's and not HUDRC_OK.
    EXPECT_EQ(ShowTickMessageBox(10, L"返回", L"还有%s", L"继续", &box), HUDRC_CANCEL);
    EXPECT_EQ(afterStall, 6);
    EXPECT_EQ(label, L"还有6秒");

    // Closing it from outside counts as the time having run out.
    Script({{1, [&] { CDlgTickMessageBox::Close(box); }}});
    // Nine or more seconds are still left when Close comes, yet the answer is the same HUDRC_OK as
    // for a clock that ran down.
    EXPECT_EQ(ShowTickMessageBox(10, L"", L"%s", L"继续", &box), HUDRC_OK);
    EXPECT_EQ(box, nullptr);
}

// Wraps n copies of one sentence, each in a pair of tag 2, in a single pair of tag 1. With the
// same text in each paragraph, one more paragraph adds a height that can be compared across box,
// label and buttons.
std::string Paragraphs(int n) {
    std::string body;
    for (int i = 0; i < n; ++i) {
        // A fresh string for each pass, so no markup is carried over from the paragraph before.
        std::string element;
        RichMarkup_String(element, 0, "确定要这样做吗？", 0xFFFFFFFF, 10000);
        body += RichMarkup_Open(2) + element + RichMarkup_Close(2);
    }
    return RichMarkup_Open(1) + body + RichMarkup_Close(1);
}

TEST_F(ModalBoxesTest, RichBoxAnswersByKeyAndGrowsWithItsText) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    // Holds copies of what step 1 measured, since the box can no longer be asked after the run.
    struct Seen {
        int height = 0;
        int labelHeight = 0;
        int buttonY = 0;
        std::wstring caption;
    };
    // Opens one box, measures it in step 1 and answers it by key in step 2, then hands back the
    // answer. Measuring must come first, because the key ends the run and with it the box.
    auto run = [&](int paragraphs, std::uint32_t key, const std::wstring& caption, Seen& seen) {
        DlgRichMessageBox* box = nullptr;
        Script({{1,
                 [&] {
                     seen = {box->GetSize().height, box->GetRichLabel()->GetSize().height,
                             box->GetOkButton()->GetPos().y, box->GetCaption()};
                     EXPECT_EQ(box->GetCancelButton()->GetPos().y, seen.buttonY);
                 }},
                {2, [&] { Press(key); }}});
        const int answer = ShowRichMessageBox(Paragraphs(paragraphs), caption, 0, &box, true);
        EXPECT_EQ(box, nullptr);
        return answer;
    };
    Seen one, two;
    EXPECT_EQ(run(1, 'Y', L"", one), DlgRichMessageBox::kAnswerOk);
    // An empty caption is replaced by the IDS_MESSAGEBOX string, while a given one is shown as it
    // is.
    EXPECT_EQ(one.caption, GetHUDString("IDS_MESSAGEBOX"));
    EXPECT_EQ(run(2, 'N', L"请确认", two), DlgRichMessageBox::kAnswerCancel);
    EXPECT_EQ(two.caption, L"请确认");
    // The label's growth for the second paragraph is the yardstick: the box must grow and the
    // buttons must move down by just that much. No pixel figure is written down, so another font
    // height doesn't break the test.
    const int line = two.labelHeight - one.labelHeight;
    EXPECT_GT(line, 0);
    EXPECT_EQ(two.height - one.height, line);
    EXPECT_EQ(two.buttonY - one.buttonY, line);

    // Only the answers matter here: Enter has to act like Y and Escape like N.
    Seen seen;
    EXPECT_EQ(run(1, platform::VK_RETURN, L"", seen), DlgRichMessageBox::kAnswerOk);
    EXPECT_EQ(run(1, platform::VK_ESCAPE, L"", seen), DlgRichMessageBox::kAnswerCancel);
}

TEST_F(ModalBoxesTest, ABoxShownInsideAnotherEndsBothRunsAndTheOuterAnswersZero) {
    // The HUD keeps one modal-run flag: the inner box's answer ends the outer run too, which then
    // answers 0 (no consent).
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CDlgTickMessageBox* outer = nullptr;
    // Not an answer expected of the box, so a step 2 that never ran can't pass for a consent.
    int inner = -1;
    // Step 4 comes in a frame of the inner box's run.
    Script({{2, [&] { inner = ShowRichMessageBox(Paragraphs(1), L"", 0, nullptr, false); }}, {4, [&] { Press('Y'); }}});
    // Step 2 opens the inner box from within a frame of this call, so the inner run must finish
    // before this one can go on. The outer clock still had most of its 30 seconds, which shows
    // that it was not the time that ended it.
    EXPECT_EQ(ShowTickMessageBox(30, L"", L"%s", L"继续", &outer), HUDRC_UNKNOWN);
    EXPECT_EQ(inner, DlgRichMessageBox::kAnswerOk);
    EXPECT_EQ(outer, nullptr);
}

TEST_F(ModalBoxesTest, MoneyBoxCombinesUnitsAndWritesOnlyOnOk) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    DlgMoneyInputBox* box = nullptr;
    // A value the typed digits can't produce, so an amount that was not written can be told from
    // one written as 0.
    std::int64_t amount = -5;
    Script({{1,
             [&] {
                 box->GetField(0)->SetText(L"3");
                 box->GetField(1)->SetText(L"5");
                 box->GetField(2)->SetText(L"7");
             }},
            {2, [&] { Press(platform::VK_RETURN); }}});
    EXPECT_EQ(ShowMoneyInputBox(&amount, DlgMoneyInputBox::kFocusWen, L"", L"", &box), 1);
    // Fields 0, 1 and 2 weigh 10000, 100 and 1: 3 * 10000 + 5 * 100 + 7 = 30507.
    EXPECT_EQ(amount, 30507);
    EXPECT_EQ(box, nullptr) << "the caller's pointer is cleared on return";

    // Flags 20: no wen field, liang focused; Tab goes back and forth between the two fields.
    std::vector<int> focus;
    // Notes the index of the field that has the focus, or -1 when none of the three has it.
    auto focused = [&] {
        CHUDWindow* f = box->GetFocusChild();
        focus.push_back(f == box->GetField(0) ? 0 : f == box->GetField(1) ? 1 : f == box->GetField(2) ? 2 : -1);
    };
    Script({{1,
             [&] {
                 EXPECT_FALSE(box->GetField(2)->IsVisible());
                 focused();
                 box->GetField(1)->SetText(L"42");
                 Press(platform::VK_TAB);
             }},
            {2,
             [&] {
                 focused();
                 Press(platform::VK_TAB);
             }},
            {3, [&] {
                 focused();
                 Press(platform::VK_ESCAPE);
             }}});
    amount = -5;
    EXPECT_EQ(
        ShowMoneyInputBox(&amount, DlgMoneyInputBox::kHideWen | DlgMoneyInputBox::kFocusLiang, L"存钱", L"银币", &box),
        8);
    // Each step notes the focus before it presses its key, so the list shows the start and the
    // effect of both Tabs. The hidden field 2 is skipped: 1, then 0, then 1 again.
    EXPECT_EQ(focus, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(amount, -5) << "Cancel leaves the amount as it was";

    // A run ended from outside answers 0 and writes nothing.
    Script({{1, [&] { Active()->CancelModals(); }}});
    EXPECT_EQ(ShowMoneyInputBox(&amount, 0, L"", L"", &box), 0);
    EXPECT_EQ(amount, -5);
}

TEST_F(ModalBoxesTest, MoneyFieldsReadTheirLeadingDigitsIn64Bits) {
    struct Case {
        std::wstring text;
        std::int32_t value;
    };
    // The last text is above 2147483647 and must stop at that limit instead of wrapping. Text
    // without a leading digit counts as 0.
    const std::vector<Case> cases = {
        {L"12abc", 12}, {L"", 0}, {L"abc", 0}, {L"007", 7}, {L"99999999999", std::numeric_limits<std::int32_t>::max()}};
    // The failure message narrows each wide character to a char, which works only while the case
    // texts are plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(DlgMoneyInputBox::LeadingNumber(c.text), c.value) << std::string(c.text.begin(), c.text.end());

    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    DlgMoneyInputBox* box = nullptr;
    std::int64_t amount = 0;
    Script({{1, [&] {
                 // The qualified name calls the base class's SetText directly, past any override
                 // in the field's own class, so that the letters reach the box's reading of the
                 // text.
                 box->GetField(0)->CHUDEditBox::SetText(L"300000abc");
                 box->GetField(1)->SetText(L"");
                 box->GetField(2)->SetText(L"1");
                 box->GetOkButton()->Click();
             }}});
    EXPECT_EQ(ShowMoneyInputBox(&amount, 0, L"", L"", &box), 1);
    // 300000 * 10000 + 0 * 100 + 1 is above the 32-bit limit of 2147483647, so the product has to
    // be formed in 64 bits. The empty middle field counts as 0.
    EXPECT_EQ(amount, 3000000001LL) << "no 32-bit wrap";
}

} // namespace
} // namespace shelltest
