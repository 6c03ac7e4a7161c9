// The system prompt window on the sample client's layout: messages, scrolling, resizing and clicks.
#include <gtest/gtest.h>

#include <string>

#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "PromptsFixture.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDScrollBar.h"

namespace {

std::wstring TextOf(const RichParagraph* paragraph) {
    std::wstring text;
    for (const RichElement* element : paragraph->GetElements()) text += element->GetText();
    return text;
}

class SystemPromptTest : public PromptsFixture {
protected:
    void SetUp() override {
        PromptsFixture::SetUp();
        LoadBulletins("<row id=\"30\" kind=\"2\" interval=\"20\" text=\"Saved\"/>\n");
        window_ = Make<DlgSystemPrompt>("DlgSystem_Prompt.xml");
        ASSERT_NE(window_, nullptr);
    }
    const std::vector<RichParagraph*>& Paragraphs() const { return window_->GetView()->GetParagraphs(); }

    DlgSystemPrompt* window_ = nullptr;
};

TEST_F(SystemPromptTest, MessagesStayTextAndTheNewestHundredAreKept) {
    window_->AddMessageA("a <b> & c\r\nsecond line", -1);
    ASSERT_EQ(Paragraphs().size(), 2u);
    EXPECT_EQ(TextOf(Paragraphs()[0]), L"a <b> & c");
    EXPECT_EQ(TextOf(Paragraphs()[1]), L"second line");

    for (int i = 3; i <= 101; ++i) window_->AddMessageA(("line " + std::to_string(i)).c_str(), -1);
    ASSERT_EQ(Paragraphs().size(), 100u);
    EXPECT_EQ(TextOf(Paragraphs().front()), L"second line");
    EXPECT_EQ(TextOf(Paragraphs().back()), L"line 101");

    // A bottom prompt arrives the same way; its engine string is released.
    EnginePrompt(196, "bottom & prompt");
    EXPECT_EQ(TextOf(Paragraphs().back()), L"bottom & prompt");
    EXPECT_EQ(window_->HandleGameMessage(999, nullptr), 0);
}

TEST_F(SystemPromptTest, AppendingBelowTheViewShowsTheNewMessageSignUntilTheEndIsReached) {
    for (int i = 0; i < 30; ++i) window_->AddMessageA("filler", -1);
    CHUDScrollBar* bar = window_->GetScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    EXPECT_TRUE(bar->IsAtEnd()); // the first overflow scrolls to the end
    EXPECT_TRUE(window_->GetBottomButton()->IsEnable());
    EXPECT_FALSE(window_->IsNewMessageShown());

    // At the end, a new message keeps the view at the end.
    window_->AddMessageA("at the end", -1);
    EXPECT_TRUE(bar->IsAtEnd());
    EXPECT_FALSE(window_->IsNewMessageShown());

    // Scrolled up, the view stays and the sign shows.
    CHUDMouseMsg wheel;
    wheel.code = CHUDMouseMsg::kWheel;
    wheel.wheelDelta = 120;
    window_->OnMouseWheel(wheel);
    const int position = bar->GetPos();
    EXPECT_FALSE(bar->IsAtEnd());
    window_->AddMessageA("below", -1);
    EXPECT_EQ(bar->GetPos(), position);
    EXPECT_EQ(window_->GetView()->GetClientOffset().y, -position);
    EXPECT_TRUE(window_->IsNewMessageShown());

    window_->ScrollToBottom();
    EXPECT_TRUE(bar->IsAtEnd());
    EXPECT_FALSE(window_->IsNewMessageShown());
}

TEST_F(SystemPromptTest, ResizingStopsAtTheLimitsWithTheBottomRightCornerKept) {
    const HUD_RECT start = window_->GetRect();
    const HUD_POSITION corner(start.pos.x + start.size.width, start.pos.y + start.size.height);
    struct Case {
        HUD_POSITION drag;
        HUD_SIZE size;
    };
    const Case cases[] = {
        {HUD_POSITION(-40, -20), HUD_SIZE(start.size.width + 40, start.size.height + 20)},
        {HUD_POSITION(1000, 1000), DlgSystemPrompt::kMinSize},
        {HUD_POSITION(-1000, -1000), DlgSystemPrompt::kMaxSize},
        {HUD_POSITION(-1000, 1000), HUD_SIZE(500, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag.x);
        window_->BeginResize();
        window_->ResizeBy(c.drag);
        EXPECT_EQ(window_->GetSize(), c.size);
        EXPECT_EQ(window_->GetPos(), HUD_POSITION(corner.x - c.size.width, corner.y - c.size.height));
        window_->ResizeBy(HUD_POSITION(0, 0)); // back to the size at the drag's start
    }
}

TEST_F(SystemPromptTest, HoverShowsTheResizeButtonAndTheWindowsOwnBackground) {
    const CHUDSplitStyle* own = CHUDRes_Instance().GetSplitStyle(1005); // the layout's
    const CHUDSplitStyle* idle = CHUDRes_Instance().GetSplitStyle(DlgSystemPrompt::kIdleSplitStyle);
    EXPECT_EQ(window_->GetSplitStyle(), idle);
    EXPECT_FALSE(window_->GetResizeButton()->IsVisible());
    CHUDMouseMsg enter;
    window_->OnMouseEnter(enter);
    EXPECT_EQ(window_->GetSplitStyle(), own);
    EXPECT_TRUE(window_->GetResizeButton()->IsVisible());
    window_->OnMouseLeave();
    EXPECT_EQ(window_->GetSplitStyle(), idle);
    EXPECT_FALSE(window_->GetResizeButton()->IsVisible());
}

TEST_F(SystemPromptTest, ClicksOnTheTextReachTheWorldButNotClicksOnItsButtons) {
    window_->SetPos(100, 100);
    auto press = [&](const HUD_POSITION& at) {
        CHUDMouseMsg msg;
        msg.code = CHUDMouseMsg::kLeftDown;
        msg.point = at;
        return screen_->OnLeftButtonDown(msg);
    };
    const HUD_RECT view = window_->GetView()->GetScreenRect();
    EXPECT_EQ(press(HUD_POSITION(view.pos.x + 20, view.pos.y + 20)), 0);
    const HUD_RECT button = window_->GetBottomButton()->GetScreenRect();
    window_->GetBottomButton()->Enable(1);
    EXPECT_EQ(press(HUD_POSITION(button.pos.x + 2, button.pos.y + 2)), 1);
}

TEST_F(SystemPromptTest, LoginPlacesItAboveTheChatInputAndLogoutResetsIt) {
    // A stand-in of the chat input: only its place counts.
    auto* input = new CHUDDialog(nullptr, 3, HUD_RECT(0, 0, 340, 24));
    input->SetWindowName("DlgChat_Input");
    ASSERT_TRUE(screen_->AddDialog(input));
    // The window keeps its own column (the chat views take the input's left end) and stands right above
    // the input's row, wherever the input is slid.
    window_->SetPos(384, 100);
    input->SetPos(-300, 700);
    Dispatch(3);
    EXPECT_EQ(window_->GetPos(), HUD_POSITION(384, 700 - window_->GetSize().height));
    input->SetPos(10, 650);
    Dispatch(3);
    EXPECT_EQ(window_->GetPos(), HUD_POSITION(384, 650 - window_->GetSize().height));
    const HUD_SIZE home = window_->GetSize();

    Dispatch(306);
    Advance(20001);
    ASSERT_EQ(Paragraphs().size(), 1u);
    EXPECT_EQ(TextOf(Paragraphs()[0]), L"Saved");

    window_->BeginResize();
    window_->ResizeBy(HUD_POSITION(-50, -50));
    // The pointer over the window when the character leaves: the world is left with it, and the window
    // comes back idle (no frame, no resize button) rather than as it was under the pointer.
    CHUDMouseMsg move;
    move.point = window_->GetView()->GetScreenRect().pos + HUD_POSITION(20, 20);
    screen_->OnMouseMove(move);
    ASSERT_EQ(screen_->GetHoverWindow(), window_);
    ASSERT_TRUE(window_->GetResizeButton()->IsVisible());
    Dispatch(4);
    EXPECT_TRUE(Paragraphs().empty());
    EXPECT_EQ(window_->GetRect(), HUD_RECT(384, 650 - home.height, home.width, home.height));
    EXPECT_TRUE(window_->GetRepeatTimers().Timers().empty());
    EXPECT_EQ(window_->GetSplitStyle(), CHUDRes_Instance().GetSplitStyle(DlgSystemPrompt::kIdleSplitStyle));
    EXPECT_FALSE(window_->GetResizeButton()->IsVisible());
    EXPECT_NE(screen_->GetHoverWindow(), window_) << "the next move over it would not show its frame";
}

} // namespace
