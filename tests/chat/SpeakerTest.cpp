// The speaker: the input's refusals and the request it sends for the item's current place, the face limit
// (error 177), the server's answer; the banner's sound for the sender only, its time and the top view it
// shrinks so that the stack of views keeps within 595.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/GameData.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/ItemInstanceRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/hints/HintText.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDStringTable.h"
#include "invites/InviteFixture.h"
#include "platform/Encoding.h"
#include "shell/ErrorMessageTable.h"

namespace {

// Serves both as the template of the bag item and as param1 of a speaker line. The banner test
// depends on this item's time and sound.
constexpr std::int32_t kHorn = 25401; // display time 30 s, sound 12

// Puts a stack of three horns into slot 4 of container 2 before each test. Tests pass the record
// to the input with SetItem, send, and read the request back with Sent693; results from the server
// are played in with Deliver. The banner is driven separately, by adding speaker lines to the
// ChatManager.
class SpeakerTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        input = g_pDlgBugleInput;
        view = g_pDlgSpeakerView;
        ASSERT_NE(input, nullptr);
        ASSERT_NE(view, nullptr);
        ItemInstanceRecord horn;
        horn.templateId = kHorn;
        horn.count = 3;
        horn.slot = 4;
        // The guid is what identifies this stack. Horn() searches by it, so the item is found in
        // whatever slot it lies.
        horn.guid = "HORN-GUID";
        PutItem(2, horn);
    }
    // The horn moves to another bag slot.
    void MoveHorn(std::uint32_t from, std::uint32_t to) {
        // The record is copied before the old slot is overwritten, because Horn() points at stored
        // data and the guid cannot be found once that slot is empty. The horn must be in the bag,
        // and `from` must be its present slot.
        ItemInstanceRecord horn = *Horn();
        ItemInstanceRecord empty;
        empty.slot = static_cast<std::uint8_t>(from);
        PutItem(2, empty);
        horn.slot = static_cast<std::uint8_t>(to);
        PutItem(2, horn);
    }
    const ItemInstanceRecord* Horn() const { return g_pItemDAO->FindItemByGuid(2, "HORN-GUID"); }
    // Decodes each 693 request into a pair of container and slot, after skipping the two 32-bit
    // values in front.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Sent693(std::size_t from) const {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 693) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            // Read in a statement of its own: C++ does not fix the order in which arguments are
            // evaluated, so two TakeBits calls inside emplace_back could swap container and slot.
            const std::uint32_t container = r->TakeBits(32);
            out.emplace_back(container, r->TakeBits(32));
            r->Release();
        }
        return out;
    }
    // Goes directly to the ChatManager, as a line already accepted by the server would. Whether
    // the sound plays depends on the sender given here.
    ChatMessage SpeakerLine(const std::string& sender, std::uint32_t id) const {
        ChatMessage line;
        line.flags = ChatMessage::kSpeaker;
        line.senderName = sender;
        line.senderLow = id;
        line.param1 = kHorn;
        line.text = invitetest::Markup("大家好");
        return line;
    }

    // The text of the message box shown, which is closed; "" without one.
    std::wstring TakeBoxText() {
        Frames(1);
        for (CHUDWindow* child : Active()->GetDialogs()) {
            auto* box = dynamic_cast<TZorMessageBox*>(child);
            if (!box || !box->IsVisible()) continue;
            // Copied before the buttons are clicked, since the clicks close the box that owns the
            // label.
            const std::wstring text = box->GetLabel()->GetCaption();
            for (const auto& record : box->GetButtonRecords()) box->OnButtonClicked(record);
            // The frame after the clicks lets the box go, and the return ends the walk over a list
            // of dialogs that may have changed by then.
            Frames(1);
            return text;
        }
        return std::wstring();
    }

    DlgBugleInput* input = nullptr;
    DlgSpeakerView* view = nullptr;
};

TEST_F(SpeakerTest, SendingIsRefusedWhileFlyingDeadOrEmptyAndElseNamesTheItemsPlace) {
    struct Case {
        const char* what;
        bool flying, dead;
        const wchar_t* text;
        bool sent;
    };
    // Each refused case differs from the sent one in a single condition, so a refusal can be put
    // down to that condition.
    const Case cases[] = {
        {"flying", true, false, L"喊一声", false},
        {"dead", false, true, L"喊一声", false},
        {"empty", false, false, L"", false},
        {"sent", false, false, L"喊一声", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows the input and gives it the horn as it lies in slot 4. The move to slot 7 follows,
        // so a request built from the slot remembered here would name the wrong place.
        input->SetItem(*Horn());
        ASSERT_TRUE(input->IsVisible());
        g_pGameStatusSpec->SetObjectStatus(invitetest::kLocalId, 0, DlgBugleInput::kFlyingStatus, c.flying);
        SetAttr(PlayerRecord::kLifeState, c.dead ? PlayerRecord::kLifeDead : 0);
        // The item moved in the bag after it was used.
        MoveHorn(4, 7);
        input->m_ui.m_pRdtInput->SetText(c.text);
        const std::size_t from = SentSize();
        input->Send();
        const std::wstring box = TakeBoxText();
        const auto prompts = PromptsAfter();
        const auto sent = Sent693(from);
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], std::make_pair(2u, 7u)) << "the item's current place";
            EXPECT_FALSE(input->IsVisible());
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(input->IsVisible());
        }
        if (c.flying) {
            ASSERT_EQ(prompts.size(), 1u);
            EXPECT_EQ(prompts[0], hints::Utf8(GetHUDString("IDS_DLGBUGLEINPUT_FLYING")));
        }
        // Only the empty text opens a box. Flying is refused with a prompt instead, and the dead
        // case must show no box either.
        EXPECT_EQ(box, *c.text ? std::wstring() : GetHUDString("IDS_CHART_SPEAKER_CONTENT_EMPTY"));
        // Puts everything back for the next case: both states cleared, the input hidden and the
        // horn in slot 4 again, where the next MoveHorn expects it.
        g_pGameStatusSpec->SetObjectStatus(invitetest::kLocalId, 0, DlgBugleInput::kFlyingStatus, false);
        SetAttr(PlayerRecord::kLifeState, 0);
        input->Show(0);
        MoveHorn(7, 4);
    }
}

// The line goes only for the horn used. Gone from the bag (used up, or another horn in its slot), nothing is
// sent for whatever lies where it was: the refusal is logged and the input closes.
TEST_F(SpeakerTest, ALineIsNotSentForAHornThatHasLeftTheBag) {
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "another horn in its slot" : "its slot emptied");
        input->SetItem(*Horn());
        input->m_ui.m_pRdtInput->SetText(L"喊一声");
        // Without the branch below this is a record with nothing but a slot, which empties slot 4.
        // With it, the new horn has the same template, count and slot, and only the guid differs,
        // so a check by template or slot would wrongly send the line.
        ItemInstanceRecord now;
        now.slot = 4;
        if (another) {
            now.templateId = kHorn;
            now.count = 3;
            now.guid = "OTHER-HORN";
        }
        PutItem(2, now);
        const std::size_t from = SentSize();
        input->Send();
        EXPECT_TRUE(Sent693(from).empty());
        EXPECT_FALSE(input->IsVisible());
        EXPECT_TRUE(Logged("DlgBugleInput: the speaker item used has left the bag; nothing sent"));
        // Returns the original horn to slot 4, so that Horn() finds it again in the second pass.
        ItemInstanceRecord horn = now;
        horn.templateId = kHorn;
        horn.count = 3;
        horn.guid = "HORN-GUID";
        PutItem(2, horn);
    }
}

TEST_F(SpeakerTest, TheEleventhFaceIsRefusedWithError177) {
    input->SetItem(*Horn());
    for (int i = 0; i < 10; ++i) input->OnFaceChosen(1);
    EXPECT_EQ(input->GetFaceCount(), 10);
    // No prompt after ten faces, so the one found below comes from the eleventh.
    EXPECT_TRUE(PromptsAfter().empty());
    input->OnFaceChosen(1);
    EXPECT_EQ(input->m_ui.m_pRdtInput->GetChatFaceCount(), 10);
    const auto prompts = PromptsAfter();
    ASSERT_EQ(prompts.size(), 1u);
    // The built-in error texts are GBK and the prompts UTF-8, hence the conversion.
    EXPECT_EQ(prompts[0], platform::GbkToUtf8(FindBuiltInErrorText(177)));
}

// A shortcut typed character by character (each character raises only the edit's Char event) becomes a face.
TEST_F(SpeakerTest, ATypedShortcutBecomesAFace) {
    // Calling front() on an empty list is undefined, so the test stops here if no emotes were
    // loaded.
    ASSERT_FALSE(g_pDataTemplate->GetEmoteList().empty());
    input->SetItem(*Horn());
    for (wchar_t c : hints::Wide(g_pDataTemplate->GetEmoteList().front().shortcut))
        input->m_ui.m_pRdtInput->InsertChar(static_cast<std::uint16_t>(c));
    // The whole shortcut counts as one face, however many characters it took to type.
    EXPECT_EQ(input->m_ui.m_pRdtInput->GetChatFaceCount(), 1);
}

TEST_F(SpeakerTest, AFullQueueKeepsTheInputAndOtherAnswersCloseIt) {
    // Two lines sent: a full queue answers the first with the box, the second closes the input shown again.
    for (int i = 0; i < 2; ++i) {
        input->SetItem(*Horn());
        input->m_ui.m_pRdtInput->SetText(L"喊一声");
        input->Send();
    }
    input->SetItem(*Horn());
    // Result 0 means a full queue: the box opens and the input stays, so the player can try again.
    // Result 1 closes the input.
    Deliver(255, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_EQ(TakeBoxText(), GetHUDString("IDS_CHART_SPEAKER_FULL"));
    EXPECT_TRUE(input->IsVisible());
    Deliver(255, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    EXPECT_FALSE(input->IsVisible());
}

// A result with no line waiting for it (none sent, or every one answered) opens no box and closes nothing.
TEST_F(SpeakerTest, AResultNobodyAskedForIsRefused) {
    input->SetItem(*Horn());
    // Both results are tried with nothing sent, as each would have a visible effect if accepted: 0
    // the box, 1 the closing of the input.
    for (std::uint32_t result : {0u, 1u}) {
        Deliver(255, [result](engine::MessageWriter& w) { w.PutBits(result, 32); });
        EXPECT_EQ(TakeBoxText(), L"") << result;
        EXPECT_TRUE(input->IsVisible()) << result;
    }
    EXPECT_TRUE(Logged("DlgBugleInput: a speaker result nobody asked for was refused"));
    input->m_ui.m_pRdtInput->SetText(L"喊一声");
    input->Send();
    Deliver(255, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_EQ(TakeBoxText(), GetHUDString("IDS_CHART_SPEAKER_FULL"));
    // The same result a second time. The first one used up the only line waiting, so this one must
    // be refused.
    Deliver(255, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_EQ(TakeBoxText(), L"") << "the one line sent is answered";
}

// A line sent before a logout is not awaited after the next login: its late result opens no box.
TEST_F(SpeakerTest, ALogoutForgetsTheLinesAwaitingTheirResult) {
    input->SetItem(*Horn());
    input->m_ui.m_pRdtInput->SetText(L"喊一声");
    input->Send();
    // The line is still unanswered when the session ends. After the new login its result counts as
    // one nobody asked for.
    Deliver(4);
    Login();
    Deliver(255, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_EQ(TakeBoxText(), L"");
    EXPECT_TRUE(Logged("DlgBugleInput: a speaker result nobody asked for was refused"));
}

TEST_F(SpeakerTest, TheBannerPlaysTheSoundOnlyForTheSendersOwnLineAndExpires) {
    ChatManager::Instance().AddMessage(SpeakerLine("路人", 9000));
    EXPECT_TRUE(view->IsVisible());
    // -1 stands for no sound playing. The other player's line comes first, so the 12 below can
    // only come from the player's own.
    EXPECT_EQ(view->GetPlayingSound(), -1) << "no sound for another player's line";
    ASSERT_FALSE(view->GetLabel()->GetParagraphs().empty());
    ChatManager::Instance().AddMessage(SpeakerLine(local.name, invitetest::kLocalId));
    EXPECT_EQ(view->GetPlayingSound(), 12);
    // The engine's clock is moved by hand, in milliseconds. After 29 s the banner must still
    // stand; 1.5 s more makes 30.5 s, just past the item's 30.
    engine_->StepClock(29000);
    Frames(1);
    EXPECT_TRUE(view->IsVisible());
    engine_->StepClock(1500);
    Frames(1);
    EXPECT_FALSE(view->IsVisible()) << "the item's 30 s are over";
    EXPECT_EQ(view->GetPlayingSound(), -1);
    EXPECT_TRUE(view->GetLabel()->GetParagraphs().empty());
}

TEST_F(SpeakerTest, ShowingTheBannerShrinksTheTopViewToKeepTheStackWithin595) {
    ChatView* top = ChatManager::Instance().GetTopView();
    ChatView* bottom = ChatManager::Instance().GetBottomView();
    top->SetLimits(HUD_SIZE(115, 70), HUD_SIZE(560, 400));
    bottom->SetLimits(HUD_SIZE(115, 85), HUD_SIZE(560, 335));
    // The heights 335 and 260 add up to exactly 595, so there is no room to spare and the banner's
    // full height has to come out of the top view. Its minimum of 70 lets it give up as much as
    // 190.
    bottom->SetRect(HUD_RECT(4, 260, 340, 335));
    top->SetRect(HUD_RECT(4, 0, 340, 260));
    top->Show(1);
    bottom->Show(1);
    // Noted before the banner appears, because the top view's position and height both change with
    // it. The edge is at 0 + 260 = 260, where the bottom view begins.
    const int topBottomEdge = top->GetRect().pos.y + top->GetRect().size.height;
    ChatManager::Instance().AddMessage(SpeakerLine("路人", 9000));
    ASSERT_TRUE(view->IsVisible());
    // For a banner of height h the sum is (260 - h) + 335 + h = 595. The top view then starts at y
    // = h, and the banner fills the space from 0 to h above it.
    EXPECT_EQ(top->GetSize().height + bottom->GetSize().height + view->GetSize().height, 595);
    EXPECT_EQ(top->GetRect().pos.y + top->GetRect().size.height, topBottomEdge) << "shrunk at its top edge";
    EXPECT_EQ(view->GetPos().y + view->GetSize().height, top->GetPos().y) << "the banner sits on the top view";
    EXPECT_EQ(view->GetPos().x, top->GetPos().x);
}

} // namespace
