// The play-time notice on the sample client's layout: what each play time shows, the modal run, the links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "PromptsFixture.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDStringTable.h"
#include "platform/SystemSinks.h"
#include "services/text/FormatText.h"

namespace {

// Runs the play-time notice with chosen numbers of seconds and checks its text, its return value,
// the bottom prompt it sends and the pages it opens. Show queues a step, then calls ShowNotice;
// the step runs inside the modal run, copies the paragraphs into shownText_ and closes the notice.
// Prompts wait in the capturing server until Pump delivers them to the system prompt window, and
// opened addresses collect in opened_.
std::wstring ParagraphText(const RichParagraph* paragraph) {
    std::wstring text;
    for (const RichElement* element : paragraph->GetElements()) text += element->GetText();
    return text;
}

class PlayTimeNoticeTest : public PromptsFixture {
protected:
    void SetUp() override {
        PromptsFixture::SetUp();
        LoadBulletins("");
        system_ = Make<DlgSystemPrompt>("DlgSystem_Prompt.xml");
        notice_ = Make<DlgMessage_IDLink>("DlgMessage_IDLink.xml");
        ASSERT_TRUE(system_ && notice_);
        // Takes the place of opening a real page: the address is recorded and true is answered as
        // success.
        platform::SetShellOpenSink([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The sink captures this, so it is removed before the fixture is torn down.
        platform::SetShellOpenSink(nullptr);
        PromptsFixture::TearDown();
    }

    // Runs the notice; during its modal run the paragraphs are read and then `whileShown` acts.
    bool Show(std::int64_t seconds, const std::function<void()>& whileShown = {}) {
        // Queued before ShowNotice is called, because that call does not return until the modal
        // run is over. The text is copied here, while the notice is still up.
        script.push_back([this, whileShown] {
            shownVisible_ = notice_->IsVisible();
            shownText_.clear();
            for (const RichParagraph* p : notice_->GetLabel()->GetParagraphs()) shownText_.push_back(ParagraphText(p));
            if (whileShown) whileShown();
            // Skipped when whileShown has already closed the notice, as the link button does.
            if (notice_->IsVisible()) Click(notice_->GetCloseButton());
        });
        return notice_->ShowNotice(seconds);
    }
    static void Click(CHUDButton* button) {
        CHUDEventArgs args(button, button->GetID(), HUDEvent::Click);
        button->FireEvent(HUDEvent::Click, args);
    }
    static std::wstring Text(const char* key) { return GetHUDString(key); }

    DlgSystemPrompt* system_ = nullptr;
    DlgMessage_IDLink* notice_ = nullptr;
    std::vector<std::string> opened_;
    bool shownVisible_ = false;
    std::vector<std::wstring> shownText_;
};

TEST_F(PlayTimeNoticeTest, OneHourGivesABottomPromptAndTheNoticeAndAnswersFalse) {
    EXPECT_FALSE(Show(3600));
    EXPECT_TRUE(shownVisible_);
    EXPECT_FALSE(notice_->IsVisible());
    const std::wstring url = Text("IDS_DLG_MESSAGEBOX_ILLTIME_ADULTAUTH");
    // Without this character in the address, the text comparison below would not show that it
    // survives the rich text markup.
    ASSERT_NE(url.find(L'&'), std::wstring::npos); // the sample's address holds a markup character
    EXPECT_EQ(shownText_, (std::vector<std::wstring>{Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL11") + url +
                                                         Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL12"),
                                                     Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL13")}));

    // The dialog fits the text and keeps the buttons' distance from its bottom.
    const HUD_SIZE label = notice_->GetLabel()->GetSize();
    // Both distances are fixed whatever the text's height: a label 100 high gives a dialog 190
    // high with the close button at y 150.
    EXPECT_EQ(notice_->GetSize().height - label.height, 150 - 60);
    EXPECT_EQ(notice_->GetSize().height - notice_->GetCloseButton()->GetPos().y, 40);

    // The prompt is still queued at this point; Pump delivers it, and only then can the system
    // window hold its paragraph.
    EXPECT_EQ(server_->Pump(), 1u);
    std::wstring tip;
    FormatTextW(tip, Text("IDS_DLG_MESSAGEBOX_ILLTIME_TIP2"), FormatDuration(3600, 2));
    ASSERT_EQ(system_->GetView()->GetParagraphs().size(), 1u);
    EXPECT_EQ(ParagraphText(system_->GetView()->GetParagraphs()[0]), tip);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(PlayTimeNoticeTest, TheLimitShowsTheLimitNoticeOnlyAndAnswersTrue) {
    // 10800 seconds are three hours.
    EXPECT_TRUE(Show(10800));
    EXPECT_TRUE(shownVisible_);
    ASSERT_EQ(shownText_.size(), 2u);
    EXPECT_EQ(shownText_[0], Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL21"));
    EXPECT_EQ(shownText_[1], Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL22") +
                                 Text("IDS_DLG_MESSAGEBOX_ILLTIME_ADULTAUTH") +
                                 Text("IDS_DLG_MESSAGEBOX_ILLTIME_RICHLABEL23"));
    // Nothing was queued, so the limit sends no bottom prompt beside the notice.
    EXPECT_EQ(server_->Pump(), 0u);
}

TEST_F(PlayTimeNoticeTest, BetweenTheTipAndTheLimitNothingShows) {
    // 10801 is one second past the limit and shows nothing either, so the limit notice belongs to
    // exactly 10800, not to every later time.
    for (std::int64_t seconds : {10501, 10600, 10799, 10801}) {
        SCOPED_TRACE(seconds);
        script.clear();
        frames = 0;
        // Called directly, since Show would queue a closing step that no modal run takes up. The
        // frame count staying at 0 tells that no modal run began.
        EXPECT_FALSE(notice_->ShowNotice(seconds));
        EXPECT_EQ(frames, 0);
        EXPECT_FALSE(notice_->IsVisible());
    }
    EXPECT_EQ(server_->Pump(), 0u);
}

TEST_F(PlayTimeNoticeTest, TheLinksOpenTheVerificationPage) {
    const std::string url = DlgMessage_IDLink::VerificationUrl();
    // A link in the text opens the page and leaves the notice up; the link button closes it first.
    Show(3600, [this] {
        // The text link comes first because the button after it closes the notice.
        GuiStringEvent link(1, DlgMessage_IDLink::kLinkEvent, "111");
        notice_->GetLabel()->FireEvent(DlgMessage_IDLink::kLinkEvent, link);
        EXPECT_TRUE(notice_->IsVisible());
        Click(notice_->GetLinkButton());
        EXPECT_FALSE(notice_->IsVisible());
    });
    // One entry comes from the text link and one from the button, both with the same address.
    EXPECT_EQ(opened_, (std::vector<std::string>{url, url}));
}

} // namespace
