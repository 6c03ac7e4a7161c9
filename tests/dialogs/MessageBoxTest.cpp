// The general message box on the shell's screens: its size and button places for zero to three buttons
// and short and long texts, the background style's minimum, keys, button and close callbacks, and its
// deletion at the screen's next update.
#include <algorithm>
#include <fstream>
#include <memory>

#include "DialogFixture.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "game/common/utlCurrency.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

// An owner and close target that records what the box called.
class Owner : public CHUDDialog {
public:
    // Has no parent and an empty rectangle, as it only takes callbacks. Whether it belongs to a
    // screen is up to the test, and the close callback depends on that.
    Owner() : CHUDDialog(nullptr, -1, HUD_RECT()) {}
    // A call with a box other than the expected one is noted with a question mark, so a wrong
    // argument fails the same comparison that checks the order of calls.
    void OnOk(TZorMessageBox* box) { calls.push_back(box == expected ? "ok" : "ok?"); }
    void OnCancelPressed(TZorMessageBox* box) { calls.push_back(box == expected ? "cancel" : "cancel?"); }
    void OnClosed(TZorMessageBox* box) {
        // The box is hidden and marked, but still valid.
        calls.push_back(box == expected && !box->IsVisible() && box->IsDeleteLater() ? "closed" : "closed?");
    }
    // In the order the calls came in, so one comparison checks which callbacks ran, how often and
    // in what sequence.
    std::vector<std::string> calls;
    // Must be set once the box exists and before it is pressed or closed. While it is null, a call
    // with a real box is noted with the question mark.
    TZorMessageBox* expected = nullptr;
};

class MessageBoxTest : public DialogFixture {
protected:
    // The layout metrics of the sample's "DlgMessageBox.xml".
    static constexpr int kButtonWidth = 80, kSpacing = 10, kGap = 16, kLeft = 20, kRight = 20, kTop = 40, kBottom = 18,
                         kButtonHeight = 26;

    // Tells whether the screens still list the box. A hidden box stays listed until the update
    // that deletes it, so this differs from being visible.
    static bool OnScreen(CHUDWindow* box) { return CHUDInput_Instance().IsScreenDialog(box); }
};

TEST_F(MessageBoxTest, SizeAndButtonPlacesFollowTextAndButtonCount) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    struct Case {
        const char* name;
        int buttons;
        std::wstring text;
    };
    const std::wstring longText(200, L'长');
    const std::vector<Case> cases = {
        {"no buttons, short text", 0, L"好"},
        {"one button", 1, L"好"},
        {"two buttons", 2, L"好"},
        {"three buttons", 3, L"好"},
        {"two buttons, long text", 2, longText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZorMessageBox* box = TZorMessageBox_Create(nullptr, L"caption", c.text, nullptr);
        ASSERT_NE(box, nullptr);
        const int ids[3] = {kMessageBoxYes, kMessageBoxNo, kMessageBoxCancel};
        for (int i = 0; i < c.buttons; ++i) box->SetButton(ids[i], nullptr);
        box->ShowExclusive();

        CHUDLabel* label = box->GetLabel();
        // Gives the label the greatest text width before measuring, so the size is that of the
        // text wrapped as the box would wrap it. The expected values below are worked out from
        // this and not from the box's own layout.
        label->SetSize(HUD_SIZE(box->GetMaxTextWidth(), 0));
        HUD_SIZE text;
        label->GetTextSize(text);
        const int n = c.buttons;
        // Three buttons give 3 * 80 + 2 * 10 = 260, two give 170. Without buttons the result is
        // -10, which does no harm because the text's width wins the max below.
        const int row = n * kButtonWidth + (n - 1) * kSpacing;
        // The wider of button row and text decides. With three buttons and a short text that is
        // 260 + 20 + 20 = 300, and the row then starts at (300 - 260) / 2 = 20.
        const int width = std::max(row, text.width) + kLeft + kRight;
        EXPECT_EQ(box->GetSize(), HUD_SIZE(width, kButtonHeight + kGap + text.height + kBottom + kTop));
        EXPECT_LE(width, box->GetMaxTextWidth() + kLeft + kRight);
        const int x0 = (width - row) / 2;
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(box->GetButtonWindow(i)->GetPos(),
                      HUD_POSITION(x0 + i * (kSpacing + kButtonWidth), kGap + kTop + text.height));
        // The windows of buttons that were not added still exist, so they have to be hidden and
        // not merely left without a place.
        for (int i = n; i < 3; ++i) EXPECT_FALSE(box->GetButtonWindow(i)->IsVisible());
        if (c.text == longText) {
            // More than 24 in height, so the text takes more than two rows of 12. Otherwise the
            // long case could pass without any wrapping.
            EXPECT_GT(text.height, 2 * 12) << "the long text wraps";
        }
        // Each case closes its box and marks it for deletion, so an exclusive box does not stay up
        // over the next one.
        box->Close();
        box->SetDeleteLater(1);
    }
}

// The buttons' captions read on the button face: the glyphs are drawn over the face with no dark
// ring round them that would fill the small characters' gaps ("是", "否"). Inside each button, away from
// its frame, no pixel is darker than the face itself.
TEST_F(MessageBoxTest, ButtonCaptionsReadOnTheFaceWithoutADarkRing) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    TZorMessageBox* box = TZorMessageBox_Create(nullptr, L"请确认", L"确定要退出游戏吗？", nullptr);
    ASSERT_NE(box, nullptr);
    box->SetButton(kMessageBoxYes, nullptr);
    box->SetButton(kMessageBoxNo, nullptr);
    box->SetButtonText(kMessageBoxYes, L"是");
    box->SetButtonText(kMessageBoxNo, L"否");
    box->ShowExclusive();
    // The box has to be drawn before the framebuffer is read; right after ShowExclusive there are
    // no pixels of it yet.
    Frames(2);
    // A whole-number brightness with green weighted most. The weights add up to 10, so grey keeps
    // its value and white gives 255.
    const auto luma = [](const host::Rgba& p) { return (p.r * 3 + p.g * 6 + p.b) / 10; };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "是" : "否");
        const HUD_RECT button = box->GetButtonWindow(i)->GetScreenRect();
        // The face: the button's middle row, just inside its left frame.
        const int face = luma(engine_->Framebuffer().Pixel(button.pos.x + 6, button.pos.y + button.size.height / 2));
        int bright = 0, dark = 0;
        // Four pixels are left out on each side so that the button's frame, which may be darker
        // than the face, is not counted. An 80 by 26 button leaves 72 by 18 pixels to look at.
        for (int y = button.pos.y + 4; y < button.pos.y + button.size.height - 4; ++y)
            for (int x = button.pos.x + 4; x < button.pos.x + button.size.width - 4; ++x) {
                const int v = luma(engine_->Framebuffer().Pixel(x, y));
                bright += v > 180;
                // Allows a difference of up to 12 for shading in the face. With a face of 100, a
                // pixel of 88 still passes and one of 87 counts as dark.
                dark += v + 12 < face;
            }
        // Without this a button with no caption at all would pass, since it has no dark pixels
        // either.
        EXPECT_GT(bright, 20) << "the caption is drawn";
        EXPECT_EQ(dark, 0) << "pixels darker than the face " << face;
    }
    box->Close();
    box->SetDeleteLater(1);
}

TEST_F(MessageBoxTest, BackgroundStyleMinimumRaisesATinyBox) {
    // A layout without margins: the computed box is smaller than its frame can be drawn.
    std::ofstream(client_ + "/HUD/DlgMessageBox.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HUDDialog id=\"-1\" name=\"DlgMessageBox\">\n"
           "<Rect x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>\n"
           "<Style color=\"10000\" background=\"10000\" split=\"1000\" font=\"2\"/><Visible>0</Visible>\n<Children>\n"
           "<HUDLabel id=\"1\" name=\"DlgMessageBox_Label\"><Rect x=\"0\" y=\"0\" width=\"40\" "
           "height=\"10\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDLabel>\n"
           "<HUDTimerLabel id=\"5\" name=\"DlgMessageBox_Lbl\"><Rect x=\"0\" y=\"0\" width=\"40\" "
           "height=\"10\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/>"
           "<Visible>0</Visible></HUDTimerLabel>\n"
           "<HUDButton id=\"2\" name=\"DlgMessageBox_Button_YES_OK\"><Rect x=\"0\" y=\"10\" width=\"4\" "
           "height=\"4\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDButton>\n"
           "<HUDButton id=\"3\" name=\"DlgMessageBox_Button_NO\"><Rect x=\"4\" y=\"10\" width=\"4\" "
           "height=\"4\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDButton>\n"
           "<HUDButton id=\"4\" name=\"DlgMessageBox_Button_Cancel\"><Rect x=\"8\" y=\"16\" width=\"4\" "
           "height=\"4\"/><Style color=\"10000\" background=\"10000\" split=\"10000\" font=\"10000\"/></HUDButton>\n"
           "</Children>\n</HUDDialog>\n";
    // The layout file has to be written before the start so that the shell reads this one. The
    // stream above is a temporary, so the file is already flushed and closed when its statement
    // ends.
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    TZorMessageBox* box = TZorMessageBox_Show(nullptr, L"", L"", nullptr);
    ASSERT_NE(box, nullptr);
    // No title: the frame without the caption band, corners 12 + 12 wide, 11 + 12 high.
    EXPECT_EQ(box->GetSize(), HUD_SIZE(24, 23));
    // A title keeps the layout's frame (split style 1000): 28 + 12 high.
    TZorMessageBox* titled = TZorMessageBox_Show(nullptr, L"提示", L"", nullptr);
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->GetSize(), HUD_SIZE(24, 40));
}

TEST_F(MessageBoxTest, KeysPressTheirButtonsAndCallbacksRunInOrder) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    auto* owner = new Owner();
    // The owner is made on the heap and handed to the active screen. Being listed there is what
    // lets it receive the close callback.
    ASSERT_TRUE(Active()->AddDialog(owner));
    struct Case {
        const char* name;
        bool confirm;
        std::uint32_t key;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"Confirm: Enter is OK", true, platform::VK_RETURN, {"ok", "closed"}},
        {"Confirm: Escape is CANCEL", true, platform::VK_ESCAPE, {"cancel", "closed"}},
        {"Ok: Enter", false, platform::VK_RETURN, {"ok", "closed"}},
        {"Ok: Escape is OK too", false, platform::VK_ESCAPE, {"ok", "closed"}},
        {"Confirm: another key does nothing", true, 'A', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->calls.clear();
        // Confirm takes one callback for OK and one for cancel. Ok takes only the first, which is
        // why Escape has to end in "ok" there.
        TZorMessageBox* box =
            c.confirm ? TZorMessageBox_Confirm(owner, &Owner::OnOk, &Owner::OnCancelPressed, L"", L"问", nullptr)
                      : TZorMessageBox_Ok(owner, &Owner::OnOk, L"", L"好", nullptr, true);
        ASSERT_NE(box, nullptr);
        owner->expected = box;
        box->SetCloseCallback(owner, &Owner::OnClosed);
        EXPECT_TRUE(box->IsVisible());
        EXPECT_TRUE(box->IsExclusive());
        const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
        // Centred on the screen with whole-number halves, so an odd difference rounds down.
        EXPECT_EQ(box->GetPos(),
                  HUD_POSITION((screen.width - box->GetSize().width) / 2, (screen.height - box->GetSize().height) / 2));
        // Taken before the key press. Once the box is deleted its pointer may not be used, but the
        // token can still be asked.
        std::weak_ptr<const char> alive = box->GetLifeToken();
        Press(c.key);
        // The button's callback comes first and the close callback after it, so an owner can act
        // on the answer before it is told that the box has gone.
        EXPECT_EQ(owner->calls, c.calls);
        // The key was ignored, so the box is still up and exclusive. It is closed and freed by
        // hand before the next case, and the owner's list is cleared there, so calls made by this
        // close do not count.
        if (c.calls.empty()) {
            EXPECT_TRUE(box->IsVisible());
            box->Close();
            box->SetDeleteLater(1);
            Frames(1);
            continue;
        }
        EXPECT_FALSE(box->IsVisible());
        EXPECT_FALSE(box->IsExclusive());
        // Deletion waits for the update, so the code that handles the press can still use the box.
        // The pointer is valid up to the frame below and dangling after it.
        EXPECT_TRUE(OnScreen(box)) << "deleted only at the screen's next update";
        Frames(1);
        EXPECT_TRUE(alive.expired());
    }
}

TEST_F(MessageBoxTest, CloseCallbackOnlyForALiveTargetAndNoButtonCallbackWithoutOwner) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    Owner detached; // not a dialog of any screen
    TZorMessageBox* box = TZorMessageBox_Ok(&detached, &Owner::OnOk, L"", L"好", nullptr, true);
    ASSERT_NE(box, nullptr);
    detached.expected = box;
    box->SetCloseCallback(&detached, &Owner::OnClosed);
    box->GetButtonWindow(0)->Click();
    // The button callback reaches an owner that is on no screen, while the close callback first
    // looks for its target among the screens' dialogs and is dropped when it is not there.
    EXPECT_EQ(detached.calls, std::vector<std::string>{"ok"}) << "the close target is no screen dialog";

    auto* target = new Owner();
    ASSERT_TRUE(Active()->AddDialog(target));
    // A callback is passed but no owner to call it on, so the press must skip it and still close
    // the box.
    TZorMessageBox* ownerless = TZorMessageBox_Ok(nullptr, &Owner::OnOk, L"", L"好", nullptr, true);
    ASSERT_NE(ownerless, nullptr);
    target->expected = ownerless;
    ownerless->SetCloseCallback(target, &Owner::OnClosed);
    ownerless->GetButtonWindow(0)->Click();
    // Close target and owner are separate: a box without an owner still tells a listed target that
    // it closed.
    EXPECT_EQ(target->calls, std::vector<std::string>{"closed"});
    EXPECT_TRUE(ownerless->IsDeleteLater());
}

// A box of an ended session answers no one, yet ends as a press ends it: the close callback tells its target (the
// owner forgets it) and the box is freed, whether the session's end closes it or it is pressed after the window that
// asked it closed with a group left. A box without an owner on the world screen goes with the session too.
TEST_F(MessageBoxTest, ABoxOfAnEndedSessionTellsItsCloseTargetButAnswersNoOne) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(2);
    ASSERT_NE(world, nullptr);
    struct Case {
        const char* name;
        // Ends the box in one of the ways under test. It gets both pointers because the second way
        // closes the owner before it presses the box.
        std::function<void(Owner*, TZorMessageBox*)> end;
    };
    const Case cases[] = {
        {"the session ends", [](Owner*, TZorMessageBox*) { HUDSession::End("logout"); }},
        {"pressed after its window closed with the group",
         [](Owner* owner, TZorMessageBox* box) {
             // The order matters: leaving the group ends what the question was about, the owner's
             // window closes, and only then is the button pressed. That late press must not reach
             // OnOk.
             HUDSession::LeaveGroup("the gang was left", nullptr);
             owner->Close();
             box->GetButtonWindow(0)->Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* owner = new Owner();
        ASSERT_TRUE(world->AddDialog(owner));
        TZorMessageBox* box = TZorMessageBox_Confirm(owner, &Owner::OnOk, &Owner::OnCancelPressed, L"", L"问", world);
        ASSERT_NE(box, nullptr);
        owner->expected = box;
        box->SetCloseCallback(owner, &Owner::OnClosed);
        std::weak_ptr<const char> alive = box->GetLifeToken();
        c.end(owner, box);
        // Neither "ok" nor "cancel" may appear. Only the close callback runs, and with the box
        // already hidden and marked for deletion, as otherwise the entry would carry a question
        // mark.
        EXPECT_EQ(owner->calls, std::vector<std::string>{"closed"});
        EXPECT_FALSE(box->IsVisible());
        Frames(1);
        EXPECT_TRUE(alive.expired());
        // Looked at again after the frame that frees the box, since the deletion must not tell the
        // target a second time.
        EXPECT_EQ(owner->calls.size(), 1u) << "told once";
    }

    TZorMessageBox* ownerless = TZorMessageBox_Ok(nullptr, nullptr, L"", L"好", world, true);
    ASSERT_NE(ownerless, nullptr);
    std::weak_ptr<const char> alive = ownerless->GetLifeToken();
    // This box has neither an owner nor a close target that could put it away, so the session's
    // end has to find it through the world screen.
    HUDSession::End("logout");
    Frames(1);
    EXPECT_TRUE(alive.expired()) << "not left hidden in the world screen's list";
}

TEST_F(MessageBoxTest, ButtonsAddedAgainKeepTheirWindowAndAFourthIsRefused) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    TZorMessageBox* box = TZorMessageBox_Create(nullptr, L"", L"好", nullptr);
    ASSERT_NE(box, nullptr);
    box->SetButton(kMessageBoxOk, nullptr);
    box->SetButton(kMessageBoxNo, nullptr);
    // Adding OK a second time reuses its record, so three calls leave two buttons, and No keeps
    // the second window.
    box->SetButton(kMessageBoxOk, nullptr);
    ASSERT_EQ(box->GetButtonRecords().size(), 2u);
    EXPECT_EQ(box->GetButtonRecords()[0].windowId, box->GetButtonWindow(0)->GetID());
    EXPECT_EQ(box->GetButtonWindow(1)->GetCaption(), GetHUDString("IDS_NO"));
    // The unknown id still takes the third and last window, so the Cancel button added next has no
    // place and is refused.
    box->SetButton(16, nullptr);
    EXPECT_EQ(box->GetButtonWindow(2)->GetCaption(), L"") << "an unknown id gets an empty label";
    EXPECT_FALSE(box->AddButton(kMessageBoxCancel, L"x", nullptr));
    EXPECT_EQ(box->SetButtonText(kMessageBoxNo, L"不要"), 1);
    EXPECT_EQ(box->GetButtonWindow(1)->GetCaption(), L"不要");
    // Setting a text returns 1 when the id has a button and 0 when it has none. Cancel was refused
    // above, so there is nothing to rename.
    EXPECT_EQ(box->SetButtonText(kMessageBoxCancel, L"x"), 0);
}

TEST_F(MessageBoxTest, CountdownBoxAndInsufficientMoneyNotices) {
    ASSERT_EQ(AttachAndStart(), engine::LT_OK);
    // The count-down form: the timer label replaces the text and the box stays visible, not blocking.
    TZorMessageBox* box = TZorMessageBox_Ok(nullptr, nullptr, L"", L"好", nullptr, true);
    ASSERT_NE(box, nullptr);
    box->ShowTimer(true);
    box->SetTimerFormat(L"还有%s");
    box->SetCountdown(30);
    box->SetButtonText(kMessageBoxOk, GetHUDString("IDS_CANCEL"));
    // The box came up exclusive. Closing it and showing it again with Show brings it back without
    // the exclusive state, so the count-down does not block the screen; the timer and its text
    // must survive the close.
    box->Close();
    box->Show(1);
    EXPECT_TRUE(box->IsVisible());
    EXPECT_FALSE(box->IsExclusive());
    // The format's %s is replaced by the remaining time together with its unit, so 30 appears as
    // "30秒" and the format must not add a unit itself.
    EXPECT_EQ(box->GetTimerLabel()->GetCaption(), L"还有30秒");
    EXPECT_FALSE(box->GetLabel()->IsVisible());

    TZorMessageBox* gold = ShowInsufficientGold();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->GetCaption(), GetHUDString("IDS_ERROR"));
    EXPECT_EQ(gold->GetLabel()->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_GOLD"));
    TZorMessageBox* silver = ShowInsufficientSilver();
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->GetLabel()->GetCaption(), GetHUDString("IDS_DLG_MALL_GOLDTRADE_INSUFFICIENT_SILVER"));
    EXPECT_TRUE(silver->IsVisible());
    // The notice only informs, so it has a single button and asks for no decision.
    EXPECT_EQ(silver->GetButtonRecords().size(), 1u);
}

} // namespace
} // namespace shelltest
