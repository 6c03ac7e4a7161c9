// The chat core in the world: which view a line goes to, the reply name and the recent targets; the chat
// input's sending (301, 311), its channel rules, aliases, shortcuts and targets; the views' queue, resizing
// and click-through; the emote picker's pages; the item tips' comparison panels.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgChatChannel.h"
#include "GuiInterfaces/chat/DlgSpeakerView.h"
#include "GuiInterfaces/chat/DlgChatFace.h"
#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/chat/DlgChatItemTips.h"
#include "GuiInterfaces/chat/DlgChatItemTipsPanel.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/chat/DlgChatP2PMin.h"
#include "GuiInterfaces/chat/DlgChat_ChannelShortCut.h"
#include "GuiInterfaces/pvp/DlgPVPRevenge.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "datalayer/CChatSpec.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "datalayer/MallGoodsRecord.h"
#include "datalayer/PartnerRecord.h"
#include "datalayer/TrumpRecord.h"
#include "datalayer/ChatChannelTemplate.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/GameData.h"
#include "game/chat/ApplyEmoteShortcuts.h"
#include "game/chat/ChatChannelTable.h"
#include "game/chat/FormatChatMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/hints/HintText.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/ItemLinkData.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/GuiIntPairEvent.h"
#include "game/richtext/GuiRecordEvent.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDrawUnit.h"
#include "hudlib/HUDKeyMsg.h"
#include "game/richtext/RichCharElement.h"
#include "platform/VirtualKeys.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScrollBar.h"
#include "dialogs/DialogFixture.h"
#include "invites/InviteFixture.h"
#include "shell/EngineInterfaces.h"

namespace {

// An engine string of a sent message, as text.
std::string TakeText(engine::MessageReader* r) {
    // The reader hands over an engine string that the caller must release. The text is copied into
    // a std::string first, because the engine's pointer can't be relied on after the release.
    const engine::HSTRING str = r->TakeEngineString();
    std::string text = g_pLTClient->EngineStringText(str);
    g_pLTClient->ReleaseEngineString(str);
    return text;
}

// The text goes in unescaped, so a caller who wants < or & in a line has to write the entities.
// The outer Content element is required: a line without it fails to format.
std::string LineMarkup(const std::string& text) {
    return "<Content><Paragraph><String>" + text + "</String></Paragraph></Content>";
}

// Holds the chat manager and the three windows most tests work on. They belong to the manager, so
// nothing is deleted here, and each test starts with both views shown and empty.
class ChatCoreTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        Login();
        chat = &ChatManager::Instance();
        top = chat->GetTopView();
        bottom = chat->GetBottomView();
        input = chat->GetInput();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        ASSERT_NE(input, nullptr);
        // The views are shown before clearing because a hidden top view takes no lines, and
        // cleared because logging in may already have written some.
        top->Show(1);
        bottom->Show(1);
        top->Clear();
        bottom->Clear();
    }
    // Builds a message without a target; tests that need one set targetName themselves. The text
    // is wrapped as markup here, so callers pass the bare words.
    ChatMessage Line(std::uint32_t flags, const std::string& sender, std::uint32_t id, const std::string& text) const {
        ChatMessage m;
        m.flags = flags;
        m.senderName = sender;
        m.senderLow = id;
        m.text = LineMarkup(text);
        return m;
    }
    // LineMarkup gives one paragraph per line, so the paragraph count is the line count.
    static std::size_t Lines(ChatView* view) { return view->GetLabel()->GetParagraphs().size(); }
    struct Sent301 {
        std::uint32_t flags = 0;
        std::string markup, target;
    };
    // Decodes the chat lines (301) sent since the given SentSize. The reader only moves forward,
    // so the fields have to be taken in the order they were written: flags, markup, target.
    std::vector<Sent301> SentLines(std::size_t from) const {
        std::vector<Sent301> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 301) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // Two 32-bit words stand before the payload and are skipped.
            r->TakeBits(32);
            r->TakeBits(32);
            Sent301 s;
            s.flags = r->TakeBits(32);
            s.markup = TakeText(r);
            s.target = TakeText(r);
            r->Release();
            out.push_back(s);
        }
        return out;
    }
    // Does the same for commands (311), whose payload is read here as a single string.
    std::vector<std::string> SentCommands(std::size_t from) const {
        std::vector<std::string> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 311) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            out.push_back(TakeText(r));
            r->Release();
        }
        return out;
    }
    // Moves the HUD clock on by the time: the frame that takes it in adds its own length.
    void Wait(std::uint32_t ms) {
        // The first call measures how long a frame is: it runs one and turns the difference from
        // seconds into milliseconds, with 0.5 added to round to the nearest. That frame moves the
        // clock as well, on top of the wait asked for.
        if (frameMs_ == 0) {
            const float before = CHUDManager_Instance().GetTime();
            Frames(1);
            frameMs_ = static_cast<std::uint32_t>((CHUDManager_Instance().GetTime() - before) * 1000.0f + 0.5f);
        }
        // The subtraction is unsigned, so ms must not be smaller than one frame or it wraps to a
        // huge step. The shortest wait in these tests is 10 ms.
        engine_->StepClock(ms - frameMs_);
        Frames(1);
    }
    std::uint32_t frameMs_ = 0;
    // Characters go straight into the edit box, past the input's own handling, so OnTextChanged is
    // called by hand. It runs once after the last character, and that is when aliases and emote
    // shortcuts are replaced.
    void Type(const std::wstring& text) {
        for (wchar_t c : text) input->GetEdit()->InsertChar(static_cast<std::uint16_t>(c));
        input->OnTextChanged();
    }

    ChatManager* chat = nullptr;
    ChatView* top = nullptr;
    ChatView* bottom = nullptr;
    DlgChatInput* input = nullptr;
};

TEST_F(ChatCoreTest, LinesGoToTheViewsTheirFlagsAndMasksChoose) {
    // The last two numbers are the paragraphs expected in the top and the bottom view after one
    // message, so 0 and 0 means that neither view takes it.
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool topVisible;
        std::uint32_t topMask, bottomMask;
        std::size_t toTop, toBottom;
    };
    const Case cases[] = {
        {"normal, both masks", 0x2, true, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1},
        {"system: bottom only", 0x2000, true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1},
        {"bubble only: no view", 0x200002, true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
        {"top view hidden", 0x2, false, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1},
        {"filter bit replaces the channel bit", 0x100002, true, 0x100000, 0x1, 1, 0},
        {"masks without the channel", 0x8, true, 0x2, 0x2, 0, 0},
        {"speaker: bottom only", 0x8000, true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1},
        {"person to person: no view", 0x100, true, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        top->Clear();
        bottom->Clear();
        top->Show(c.topVisible ? 1 : 0);
        // The masks are set the way the channel dialog does it: event 1003 carries the top view's
        // mask and 1004 the bottom view's. The cast to a signed value keeps the bits, so
        // 0xFFFFFFFF travels as -1.
        CHUDValueEventArgs topMask(nullptr, 0, 1003), bottomMask(nullptr, 0, 1004);
        topMask.value = static_cast<std::int32_t>(c.topMask);
        bottomMask.value = static_cast<std::int32_t>(c.bottomMask);
        chat->GetChannelDialog()->FireEvent(1003, topMask);
        chat->GetChannelDialog()->FireEvent(1004, bottomMask);
        ChatMessage m = Line(c.flags, "他人", 9001, "内容");
        // The line is addressed to the local player, so the person-to-person case is one that
        // concerns him and still reaches no view.
        m.targetName = local.name;
        chat->AddMessage(m);
        // Take flags 0x100002 with masks 0x100000 and 0x1. The top mask lacks 0x2 but has the
        // filter bit, and the line is shown there, so the filter bit is what gets tested; the
        // bottom mask has neither.
        EXPECT_EQ(Lines(top), c.toTop);
        EXPECT_EQ(Lines(bottom), c.toBottom);
    }
}

TEST_F(ChatCoreTest, OthersLinesPlayTheirChannelsSoundAndOwnLinesNone) {
    // The sample's channels are silent: give the world channel a sound for this test.
    auto* world = const_cast<ChatChannelTemplate*>(g_pDataTemplate->GetChatChannelTemplate(0x8));
    ASSERT_NE(world, nullptr);
    // The template is shared by the whole client, so the sound is put back to 0 below, or later
    // tests would hear it.
    world->sound = 77;
    std::vector<int> played;
    // The hook writes to a local vector and therefore has to be removed before the test ends.
    CHUDManager_Instance().SetPlaySoundHook([&played](int sound) { played.push_back(sound); });
    chat->AddMessage(Line(0x8, "他人", 9001, "喊话"));
    chat->AddMessage(Line(0x8, local.name, invitetest::kLocalId, "我的话"));
    chat->AddMessage(Line(0x2, "他人", 9001, "附近"));
    CHUDManager_Instance().SetPlaySoundHook(nullptr);
    world->sound = 0;
    EXPECT_EQ(played, std::vector<int>{77}) << "one sound: the other's world line; own lines and silent channels none";
}

// A line that cannot be formatted stops where it fails: no view, no recent target and no head bubble.
TEST_F(ChatCoreTest, ALineThatFailsToFormatGoesNoFurther) {
    HeadGUIMgr_Instance().DropAllBubbles();
    ChatMessage own = Line(0x2, local.name, invitetest::kLocalId, "");
    // The target is set so that a recent target would be added if the line went on after the
    // failure; without it the check on the list would prove nothing.
    own.targetName = "好友甲";
    own.text = "<Paragraph><String>没有外层</String></Paragraph>";
    chat->AddMessage(own);
    EXPECT_EQ(Lines(bottom), 0u);
    EXPECT_TRUE(input->GetRecentTargets().empty());
    EXPECT_EQ(HeadGUIMgr_Instance().BubbleCount(), 0u);
    // Only the markup changes between the two attempts, so the differing results come from the
    // formatting alone.
    own.text = LineMarkup("有外层");
    chat->AddMessage(own);
    EXPECT_EQ(Lines(bottom), 1u) << "the same line, formatted, goes on";
    EXPECT_EQ(input->GetRecentTargets().size(), 1u);
}

TEST_F(ChatCoreTest, AReceivedPrivateLineSetsTheReplyNameAndTheOwnLineOffersItsTarget) {
    // Flag 0x1 is the private channel. The sender is the local player, so the other person is
    // found in targetName and not in senderName.
    ChatMessage own = Line(0x1, local.name, invitetest::kLocalId, "我的话");
    own.targetName = "好友甲";
    chat->AddMessage(own);
    EXPECT_TRUE(chat->GetReplyTarget().empty()) << "the own line sets no reply name";
    ASSERT_EQ(input->GetRecentTargets().size(), 1u);
    EXPECT_EQ(input->GetRecentTargets().back(), L"好友甲");
    EXPECT_FALSE(chat->WhisperTo(L"", true)) << "nothing to reply to yet";

    chat->AddMessage(Line(0x1, "好友乙", 9002, "在吗"));
    EXPECT_EQ(chat->GetReplyTarget(), L"好友乙");
    // An empty name counts as a reply only when the second argument asks for it. Without it the
    // call fails even though a reply name is now known.
    EXPECT_FALSE(chat->WhisperTo(L"", false));
    ASSERT_TRUE(chat->WhisperTo(L"", true));
    EXPECT_TRUE(input->IsOpen());
    // Replying opens the input, switches it to the private channel and fills in the target, so all
    // three are checked.
    EXPECT_EQ(chat_channels::FlagOf(input->GetChannel()), 0x1u);
    EXPECT_EQ(input->GetTargetBox()->GetText(), L"好友乙");
}

TEST_F(ChatCoreTest, TheInputSendsTheLineWithItsFlagAndTargetAndWaitsTheChannelsInterval) {
    input->SelectChannelByFlag(0x2);
    // A long wait first, so that no earlier line can keep the channel busy.
    Wait(5000);
    const std::size_t from = SentSize();
    Type(L"你好");
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Sent);
    // The time is taken right after sending, since the interval is measured from here.
    const float sentAt = CHUDManager_Instance().GetTime();
    auto sent = SentLines(from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].flags, 0x2u);
    EXPECT_NE(sent[0].markup.find("你好"), std::string::npos);
    EXPECT_EQ(sent[0].target, "");
    // 1.5 s and exactly 2.0 s after it the normal channel is still busy; later the line goes.
    Wait(1500);
    // Nothing is typed again in this test: the text stays in the edit box after it was sent, so
    // each later Submit has a line to send.
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Busy);
    Wait(500);
    // Makes sure the helper stopped at exactly 2.0 s. The next Submit then tests the limit itself,
    // where the channel is still busy: the interval has to be exceeded, not just reached.
    ASSERT_FLOAT_EQ(CHUDManager_Instance().GetTime() - sentAt, 2.0f);
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Busy);
    Wait(10);
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Sent);
    EXPECT_EQ(SentLines(from).size(), 2u);

    // A private line carries the target box's name.
    input->SetPrivateTarget(L"好友丙");
    // One second is less than the normal channel's interval, yet the private line goes, so a line
    // just sent on the normal channel does not hold it back.
    Wait(1000);
    const std::size_t privateFrom = SentSize();
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Sent);
    sent = SentLines(privateFrom);
    ASSERT_EQ(sent.size(), 1u);
    // Setting a private target has also switched the channel, as the flag changes from 0x2 to 0x1
    // without a channel being selected here.
    EXPECT_EQ(sent[0].flags, 0x1u);
    EXPECT_EQ(sent[0].target, "好友丙");
}

TEST_F(ChatCoreTest, AnEmptyInputSendsNothingAndEnterOnACollapsedInputOnlyOpensIt) {
    input->Collapse();
    const std::size_t from = SentSize();
    // The first Submit finds the input collapsed and opens it; the second finds it open with no
    // text. Neither puts anything on the wire.
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Opened);
    EXPECT_TRUE(input->IsOpen());
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Empty);
    EXPECT_TRUE(SentLines(from).empty());
}

TEST_F(ChatCoreTest, GameMasterCommandsGoWithoutTheirAtOnlyAboveGradeZero) {
    input->SelectChannelByFlag(0x2);
    Wait(5000);
    std::size_t from = SentSize();
    // At grade 0 the @ has no meaning and the text goes out as a normal chat line, @ included.
    Type(L"@kick x");
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Sent);
    EXPECT_TRUE(SentCommands(from).empty());
    EXPECT_EQ(SentLines(from).size(), 1u) << "grade 0: ordinary chat";

    SetAttr(PlayerRecord::kGmGrade, 2);
    input->Open();
    // The text of the first attempt is still in the box, so it is cleared before the command is
    // typed again.
    input->GetEdit()->Clear();
    Type(L"@kick x");
    from = SentSize();
    EXPECT_EQ(input->Submit(), DlgChatInput::Result::Sent);
    const auto commands = SentCommands(from);
    ASSERT_EQ(commands.size(), 1u);
    // The command goes out as 311 with its first character cut off, and no 301 is sent beside it,
    // so other players do not see it as chat.
    EXPECT_EQ(commands[0], "kick x");
    EXPECT_TRUE(SentLines(from).empty());
}

TEST_F(ChatCoreTest, AboveLevelFortyTheLowLevelChannelIsOutOfReach) {
    // 41 is the first level at which channel 0 is closed.
    SetAttr(PlayerRecord::kLevel, 41);
    input->SelectChannel(0);
    EXPECT_EQ(input->GetChannel(), 1) << "selecting channel 0 moves on to channel 1";
    // Channel 0's menu entry is looked up by id 1, not 0; it stays in the menu but is disabled.
    EXPECT_FALSE(input->GetChannelMenu()->IsItemEnabled(input->GetChannelMenu()->FindItemByID(1)));
    // Tab from the last channel wraps past channel 0.
    input->SelectChannel(10);
    // Channel 10 is the last one. The step forward would land on 0, which is closed at this level,
    // so the next open one, 1, is taken.
    input->CycleChannel(false);
    EXPECT_EQ(input->GetChannel(), 1);
    // Its alias is ignored; another channel's alias switches and leaves the rest of the text.
    input->SelectChannel(1);
    input->GetEdit()->Clear();
    // The blank ends the alias, so this one is complete and is refused because of the level, not
    // for being unfinished.
    Type(L"//x 你好");
    EXPECT_EQ(input->GetChannel(), 1);
    input->GetEdit()->Clear();
    Type(L"//t 你好");
    EXPECT_EQ(chat_channels::FlagOf(input->GetChannel()), 0x8u);
    // The alias goes together with its blank; the words after it stay in the edit box.
    EXPECT_EQ(GetEditPlainText(*input->GetEdit()), L"你好");
    // Without the trailing blank an alias does nothing.
    input->SelectChannel(1);
    input->GetEdit()->Clear();
    Type(L"//t");
    EXPECT_EQ(input->GetChannel(), 1);
}

TEST_F(ChatCoreTest, TheSeventhTargetDropsTheOldestAndAReusedOneMovesToTheNewestPlace) {
    // Seven names go in and six are kept. The oldest stands at the front, so the first name falls
    // out.
    for (const wchar_t* name : {L"一", L"二", L"三", L"四", L"五", L"六", L"七"}) input->AddRecentTarget(name);
    std::vector<std::wstring> names(input->GetRecentTargets().begin(), input->GetRecentTargets().end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"二", L"三", L"四", L"五", L"六", L"七"}));
    // A name already in the list is moved, not added twice: the third name leaves its old place,
    // goes to the end, and the count stays at six.
    input->AddRecentTarget(L"三");
    names.assign(input->GetRecentTargets().begin(), input->GetRecentTargets().end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"二", L"四", L"五", L"六", L"七", L"三"}));
    EXPECT_EQ(input->GetTargetBox()->GetItemCount(), 6);
    // The box also shows the name used last, not just the list behind it.
    EXPECT_EQ(input->GetTargetBox()->GetText(), L"三");
}

TEST_F(ChatCoreTest, ChoosingOrEnteringATargetMovesTheFocusToTheLine) {
    input->Open();
    for (const int event : {HUDEvent::SelectedItem, HUDEvent::Enter}) {
        // The focus is put into the target box's edit first. Otherwise the line might have had it
        // already and the check below would pass without the event doing anything.
        input->SetFocusWindow(input->GetTargetBox()->GetEdit());
        ASSERT_FALSE(input->GetEdit()->GetFocus());
        CHUDEventArgs args(input->GetTargetBox(), input->GetTargetBox()->GetID(), event);
        input->GetTargetBox()->FireEvent(event, args);
        EXPECT_TRUE(input->GetEdit()->GetFocus()) << event;
    }
}

TEST_F(ChatCoreTest, ATypedShortcutBecomesAFaceInItsPlace) {
    ASSERT_FALSE(g_pDataTemplate->GetEmoteList().empty());
    // The first emote of the loaded table is used, so the test does not depend on a certain
    // shortcut.
    const EmoteRecord& emote = g_pDataTemplate->GetEmoteList().front();
    input->Open();
    // One character stands on each side of the shortcut, which shows that the face replaces
    // exactly the shortcut and keeps its place.
    Type(L"好" + hints::Wide(emote.shortcut) + L"的");
    const auto& elements = input->GetEdit()->GetElements();
    // However long the shortcut is, it ends as one face element between two character elements.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->GetText(), L"好");
    EXPECT_EQ(elements[1]->GetTypeId(), RichElement::kChatFace);
    EXPECT_EQ(elements[2]->GetText(), L"的");
}

TEST_F(ChatCoreTest, TheShortcutBarOpensTheInputOnItsChannel) {
    DlgChat_ChannelShortCut* bar = input->GetShortcutBar();
    ASSERT_NE(bar, nullptr);
    // The bar is visible while the input is collapsed and hides when it opens, so the test begins
    // with the input collapsed.
    input->Collapse();
    EXPECT_TRUE(bar->IsVisible());
    CHUDButton* gang = bar->GetButton(2);
    CHUDEventArgs args(gang, gang->GetID(), HUDEvent::Click);
    gang->FireEvent(HUDEvent::Click, args);
    EXPECT_TRUE(input->IsOpen());
    EXPECT_FALSE(bar->IsVisible());
    // Flag 0x10 is the channel belonging to button 2. Opening the input by itself would not select
    // it.
    EXPECT_EQ(chat_channels::FlagOf(input->GetChannel()), 0x10u);
}

TEST_F(ChatCoreTest, AScrolledUpViewQueuesFortyNineLinesAndReloadsAtTheFiftieth) {
    // Thirty lines are more than the view can show at once, which the visible scroll bar confirms.
    // Without it the view could not be scrolled away from its end.
    for (int i = 0; i < 30; ++i) bottom->AddLine(LineMarkup("行" + std::to_string(i)));
    CHUDScrollBar* bar = bottom->GetScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    CHUDMouseMsg wheel;
    // A positive wheel delta scrolls up, towards older lines.
    wheel.wheelDelta = 1000;
    bottom->OnMouseWheel(wheel);
    ASSERT_FALSE(bar->IsAtEnd());
    const std::size_t shown = Lines(bottom);
    for (int i = 0; i < 49; ++i) bottom->AddLine(LineMarkup("新" + std::to_string(i)));
    EXPECT_EQ(bottom->GetQueue().size(), 49u);
    // While the player reads further up, the label is left as it was; just the new-message mark
    // tells of the waiting lines.
    EXPECT_EQ(Lines(bottom), shown);
    EXPECT_TRUE(bottom->IsNewMessageShown());
    bottom->AddLine(LineMarkup("第五十"));
    EXPECT_TRUE(bottom->GetQueue().empty());
    // 30 lines shown and 50 queued make 80, yet 50 paragraphs remain: the reload drops older lines
    // instead of appending to them.
    EXPECT_EQ(Lines(bottom), 50u);
    EXPECT_TRUE(bar->IsAtEnd());
    EXPECT_FALSE(bottom->IsNewMessageShown());
}

// Lines the chat manager hands a view while the player reads further up wait as markup and, taken in when
// the player comes back down, show what the same lines show in the other view, which took them at once.
TEST_F(ChatCoreTest, LinesQueuedWhileReadingBackShowAsLinesTakenAtOnce) {
    // Gives the newest paragraphs as text with a bar after each element, so two lines that read
    // the same but are split differently still count as different.
    const auto texts = [](ChatView* view, std::size_t last) {
        std::vector<std::wstring> out;
        const auto& paragraphs = view->GetLabel()->GetParagraphs();
        for (std::size_t p = paragraphs.size() - last; p < paragraphs.size(); ++p) {
            std::wstring line;
            for (const RichElement* e : paragraphs[p]->GetElements()) line += e->GetText() + L"|";
            out.push_back(line);
        }
        return out;
    };
    for (int i = 0; i < 30; ++i) chat->AddMessage(Line(0x2, "他人", 9001, "行" + std::to_string(i)));
    CHUDMouseMsg wheel;
    wheel.wheelDelta = 1000;
    bottom->OnMouseWheel(wheel);
    ASSERT_FALSE(bottom->GetScrollBar()->IsAtEnd());
    // Repeated and trailing blanks, entities and a plain character: the places where markup
    // written out and read again would most likely change a line.
    const std::vector<std::string> bodies = {"新的  一行  with   blanks ", "&lt;b&gt; &amp; 第二行", "三"};
    for (const std::string& body : bodies) chat->AddMessage(Line(0x2, "云中客", 9002, body));
    EXPECT_EQ(bottom->GetQueue().size(), bodies.size());
    // The view has to be at its end before the queue is taken in, which is the state of a player
    // who has come back down.
    bottom->ScrollToEnd();
    bottom->FlushQueue();
    EXPECT_TRUE(bottom->GetQueue().empty());
    const std::vector<std::wstring> queued = texts(bottom, bodies.size()), direct = texts(top, bodies.size());
    EXPECT_EQ(queued, direct);
    // Guards against two equal but useless results: the sender's name has to be in the text.
    EXPECT_NE(direct.front().find(L"云中客"), std::wstring::npos);
}

// A line shown in both views is read once and copied into the second view: each view's newest paragraph
// holds what the view's label reading the line at its own width holds.
TEST_F(ChatCoreTest, ALineInBothViewsShowsInEachWhatItsOwnReadShows) {
    // Formats the message again, reads it into a separate document of the label's size and
    // compares that paragraph with the newest one in the view, element by element.
    const auto expectShowsItsRead = [](ChatView* view, const ChatMessage& message) {
        TiXmlDocument read;
        ASSERT_TRUE(FormatChatDocument(read, message));
        RichDocument* label = view->GetLabel();
        // The label's own size matters because it decides where lines wrap and so where the
        // elements stand.
        RichDocument alone(nullptr, 1, HUD_RECT(HUD_POSITION(), label->GetSize()));
        ASSERT_EQ(alone.AppendDocument(read), 1);
        ASSERT_EQ(alone.GetParagraphs().size(), 1u);
        const RichParagraph& shown = *label->GetParagraphs().back();
        const RichParagraph& own = *alone.GetParagraphs().back();
        EXPECT_EQ(shown.GetSize(), own.GetSize());
        ASSERT_EQ(shown.GetElements().size(), own.GetElements().size());
        for (std::size_t e = 0; e < own.GetElements().size(); ++e) {
            const RichElement& x = *shown.GetElements()[e];
            const RichElement& y = *own.GetElements()[e];
            // A copied element must point to the paragraph that holds it now. If it still named
            // the paragraph of the other view, it would work on the wrong view or on one already
            // cleared.
            EXPECT_EQ(x.GetParagraph(), &shown);
            EXPECT_EQ(x.GetTypeId(), y.GetTypeId());
            EXPECT_EQ(x.GetMarkup(), y.GetMarkup());
            EXPECT_EQ(x.GetPos(), y.GetPos());
            EXPECT_EQ(x.GetSize(), y.GetSize());
            ASSERT_EQ(x.GetPartCount(), y.GetPartCount());
            for (int k = 0; k < x.GetPartCount(); ++k) {
                // Elements are made of parts that have a paragraph pointer too, so a copy has to
                // set theirs as well.
                EXPECT_EQ(x.GetPart(k)->GetParagraph(), &shown);
                EXPECT_EQ(x.GetPart(k)->GetPos(), y.GetPart(k)->GetPos());
            }
        }
    };
    const std::vector<std::string> bodies = {"短", "一行很长很长的话，长到在窄的那个窗口里要换两三次行 and some more words to wrap"};
    // With 0 both views have the same width and the lines wrap alike. With 60 the top view is
    // narrower, so a copy that kept the other view's line breaks would differ from its own read.
    for (const int narrower : {0, 60}) {
        SCOPED_TRACE(narrower);
        if (narrower) {
            // The limits are widened first, or the new width could be cut to the old minimum or
            // maximum.
            for (ChatView* view : {top, bottom}) view->SetLimits(HUD_SIZE(115, 40), HUD_SIZE(700, 600));
            top->SetWidth(bottom->GetSize().width - narrower);
        }
        // Checks on the labels themselves that the width really differs by the wanted amount,
        // since the text wraps at the label and not at the view.
        ASSERT_EQ(top->GetLabel()->GetSize().width + narrower, bottom->GetLabel()->GetSize().width);
        for (const std::string& body : bodies) {
            const ChatMessage line = Line(0x2, "云中客", 9002, body);
            chat->AddMessage(line);
            expectShowsItsRead(top, line);
            expectShowsItsRead(bottom, line);
        }
    }
}

// The chat input and the views are walked only when marked (their rich edit box and rich documents mark
// every change to what they show): in frames walked for another dialog, verify mode finds each of them
// drawing what it drew when last walked after every kind of change.
TEST_F(ChatCoreTest, TheInputAndTheViewsMarkEveryChangeAndAreWalkedOnlyThen) {
    // The test counts misses found by verify mode; with the mode off a count of zero would say
    // nothing.
    ASSERT_TRUE(CHUDChangeStamp::IsVerify());
    HUDRichEditBox* edit = input->GetEdit();
    ASSERT_NE(edit, nullptr);
    // Goes up to the outermost window, since it is the root that is shown, moved and asked for its
    // draw unit below.
    CHUDWindow* inputRoot = edit;
    while (inputRoot->GetParent()) inputRoot = inputRoot->GetParent();
    inputRoot->Show(1);
    EXPECT_FALSE(inputRoot->GetDrawUnit().drawsGameWork);
    EXPECT_FALSE(bottom->GetDrawUnit().drawsGameWork);
    // On screen (the collapsed input lies left of it).
    inputRoot->SetPos(inputRoot->GetPos() + HUD_POSITION(100 - edit->GetScreenPos().x, 0));    RichDocument* label = bottom->GetLabel();
    const auto key = [&edit](std::int32_t virtualKey) {
        CHUDKeyMsg msg;
        msg.virtualKey = virtualKey;
        edit->OnKeyDown(msg);
    };
    // The link is searched afresh at every call instead of being kept, because the paragraphs that
    // hold it come and go with the changes below. It gives null when no link is there.
    const auto nameLink = [&]() -> RichElement* {
        return label->FindElement([](RichElement* e, void*) { return e->GetTypeId() == RichElement::kLink ? 1 : 0; },
                                  nullptr);
    };
    // The order matters, as each step builds on the ones before: deleting needs the typed text and
    // the caret moved home, hovering needs the line just added, and the view is cleared last
    // because the steps before it need its line.
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"focus", [&] { edit->SetFocus(1); }},
        {"typed", [&] { Type(L"abc 你好"); }},
        {"caret home", [&] { key(platform::VK_HOME); }},
        {"caret right", [&] { key(platform::VK_RIGHT); }},
        {"deleted", [&] { edit->Delete(); }},
        {"backspace", [&] { edit->Backspace(); }},
        {"colour", [&] { edit->SetTextColor(0xFF00FF00); }},
        {"scrolled by a long text", [&] { edit->SetText(std::wstring(200, L'x')); }},
        {"caret home again", [&] { key(platform::VK_HOME); }},
        {"all selected", [&] {
             CHUDMouseMsg msg;
             // A double click selects the whole text, which changes the picture without changing a
             // character.
             edit->OnLeftButtonDblClk(msg);
         }},
        {"blinked", [&] { Wait(700); }},
        {"cleared", [&] { edit->Clear(); }},
        {"focus gone", [&] { edit->SetFocus(0); }},
        {"a line", [&] { chat->AddMessage(Line(0x2, "云中客", 9002, "新的一行")); }},
        {"name link hovered", [&] {
             RichElement* link = nameLink();
             ASSERT_NE(link, nullptr);
             CHUDMouseMsg msg;
             // A point one pixel inside the first part, so the mouse is surely on the link and not
             // on its edge.
             msg.point = link->GetPart(0)->GetPos() + HUD_POSITION(1, 1);
             link->GetParagraph()->OnMouseMove(msg);
         }},
        {"name link left", [&] { nameLink()->GetParagraph()->OnMouseLeave(); }},
        {"a character recoloured", [&] {
             for (RichElement* e : label->GetParagraphs().back()->GetElements())
                 if (e->GetTypeId() == RichElement::kChar) static_cast<RichCharElement*>(e)->SetColor(0xFF123456);
         }},
        {"translucent", [&] { label->SetAlpha(0x80); }},
        {"cleared view", [&] { bottom->Clear(); }},
    };
    int tick = 0;
    // The extra line goes to the top view only. It causes the walk, while the input and the bottom
    // view have to rely on their own marks.
    const auto frames = [&] {
        top->AddLine(LineMarkup("tick " + std::to_string(++tick))); // the frame is walked for the other view
        Frames(2);
    };
    // One round before counting takes in what the setup itself changed, so it is not charged to
    // the first step.
    frames();
    CHUDChangeStamp::ResetMissedMarks();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        frames();
        EXPECT_EQ(CHUDChangeStamp::GetMissedMarks(), 0) << CHUDChangeStamp::GetLastMiss();
        // Resetting after each step keeps one miss from being reported again under the names of
        // the steps that follow.
        CHUDChangeStamp::ResetMissedMarks();
    }
    // A timer changes by the clock: the view showing one is walked in every walked frame, as before.
    bottom->AddLine("<Content><Paragraph><Timer id=\"4\" second=\"30\">t</Timer></Paragraph></Content>");
    // The timer sits in the bottom view, so the mark belongs there; the input's window stays free
    // of it.
    EXPECT_TRUE(bottom->GetDrawUnit().drawsGameWork);
    EXPECT_FALSE(inputRoot->GetDrawUnit().drawsGameWork);
}

TEST_F(ChatCoreTest, GrowingAtTheMaximumChangesNothingAndFiresNothing) {
    int resized = 0;
    struct Counter {
        int* n;
        // The handler counts the events and ignores their content. Both the counter and the number
        // it points to live in this test, as does the last use of the view's event.
        void On(CHUDEventArgs*) { ++*n; }
    } counter{&resized};
    bottom->BindNativeEvent(&counter, HUDEvent::Resizing, &Counter::On);
    // The maximum height is set 10 pixels above the present one, so a single Grow reaches it.
    bottom->SetLimits(HUD_SIZE(115, 85), HUD_SIZE(560, bottom->GetSize().height + 10));
    const HUD_RECT before = bottom->GetRect();
    bottom->Grow();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(bottom->GetSize().height, before.size.height + 10);
    // The bottom edge stays where it was: the view grows upwards, which means its y has to fall by
    // as much as its height rises.
    EXPECT_EQ(bottom->GetPos().y + bottom->GetSize().height, before.pos.y + before.size.height);
    // At the maximum the size can't change, so no Resizing event may go out; the counter stays at
    // 1.
    bottom->Grow();
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(bottom->GetSize().height, before.size.height + 10);
}

// Resizing one view gives the other its width (the top view sitting on the bottom one); with the speaker
// banner shown, a drag that would make the views and the banner taller than their stack keeps the height
// and takes only the width.
TEST_F(ChatCoreTest, TheViewsShareTheirWidthAndTheBannerLimitsADragsHeight) {
    for (ChatView* view : {top, bottom}) view->SetLimits(HUD_SIZE(115, 40), HUD_SIZE(700, 600));
    top->BeginDrag();
    // The drag moves the upper edge, so a negative y makes the view taller and a positive x makes
    // it wider.
    top->DragBy(HUD_POSITION(40, -20));
    EXPECT_EQ(bottom->GetSize().width, top->GetSize().width);
    bottom->BeginDrag();
    bottom->DragBy(HUD_POSITION(-30, -10));
    EXPECT_EQ(top->GetSize().width, bottom->GetSize().width);
    // The top view's lower edge is the bottom view's upper edge. When the bottom view changes its
    // height, the top view has to move with it.
    EXPECT_EQ(top->GetPos().y + top->GetSize().height, bottom->GetPos().y);

    ASSERT_NE(g_pDlgSpeakerView, nullptr);
    g_pDlgSpeakerView->Show(1);
    // What is left for the bottom view once the banner and the top view have taken their share of
    // the stack.
    const int room = DlgSpeakerView::kMaxStackHeight - g_pDlgSpeakerView->GetSize().height - top->GetSize().height;
    ASSERT_GT(room, 40);
    // Within the stack: taken; past it by one pixel: the height stays, the width follows.
    bottom->BeginDrag();
    const int from = bottom->GetSize().height;
    // With a height of 100 and room for 150 the drag is -50, which makes the view exactly 150
    // tall: the limit itself is still allowed.
    bottom->DragBy(HUD_POSITION(0, from - room));
    EXPECT_EQ(bottom->GetSize().height, room);
    bottom->BeginDrag();
    const int width = bottom->GetSize().width;
    // One pixel more would break the limit, so the height part is refused, while the 20 pixels of
    // width are taken by both views.
    bottom->DragBy(HUD_POSITION(20, -1));
    EXPECT_EQ(bottom->GetSize().height, room);
    EXPECT_EQ(bottom->GetSize().width, width + 20);
    EXPECT_EQ(top->GetSize().width, width + 20);
    // The same one-pixel drag that was refused above is accepted once the banner is hidden.
    g_pDlgSpeakerView->Show(0);
    bottom->BeginDrag();
    bottom->DragBy(HUD_POSITION(0, -1));
    EXPECT_EQ(bottom->GetSize().height, room + 1) << "without the banner the stack does not count";
}

TEST_F(ChatCoreTest, ClicksOnEmptyViewSpaceReachTheWorldAndOnANameLinkDoNot) {
    bottom->AddLine("<Content><Paragraph><Link id=\"某人\" customdata=\"1\">某人某人某人</Link></Paragraph></Content>");
    RichDocument* label = bottom->GetLabel();
    ASSERT_EQ(label->GetParagraphs().size(), 1u);
    // The last line sits at the bottom of the label; its first characters are the link.
    const HUD_POSITION labelPos = label->GetPos();
    // Four pixels in from the left and six up from the bottom lies on the first characters of the
    // single line.
    const HUD_POSITION onLink(labelPos.x + 4, labelPos.y + label->GetSize().height - 6);
    // The upper right corner of the label, far from the one line at its bottom.
    const HUD_POSITION empty(labelPos.x + label->GetSize().width - 4, labelPos.y + 4);
    for (const auto& [point, handled] : {std::pair{onLink, true}, std::pair{empty, false}}) {
        CHUDMouseMsg msg;
        msg.code = CHUDMouseMsg::kLeftDown;
        msg.point = point;
        // The message arrives as if the label had already taken the click. The view has to set
        // handledBy back to null over empty space, and leave it alone over a link.
        msg.handledBy = label;
        bottom->OnLeftButtonDown(msg);
        EXPECT_EQ(msg.handledBy != nullptr, handled) << point.x << "," << point.y;
    }
}

TEST_F(ChatCoreTest, TheFacePickerPagesThroughTheEmotesAndSendsTheChosenOne) {
    DlgChatFace* picker = chat->GetFacePicker();
    ASSERT_NE(picker, nullptr);
    const int count = g_pDataTemplate->GetEmoteCount();
    // Rounds up to full pages of 30: 30 emotes give 59 / 30 = 1, and 31 give 60 / 30 = 2.
    EXPECT_EQ(picker->GetPageCount(), (count + 29) / 30);
    EXPECT_FALSE(picker->ShowPage(picker->GetPageCount()));
    EXPECT_EQ(picker->GetEmoteAt(0), g_pDataTemplate->GetEmoteList().front().id);
    // Holds as long as the sample has fewer than 30 emotes; the test class below covers more than
    // one page.
    EXPECT_EQ(picker->GetEmoteAt(29), 0) << "past the last emote the buttons are empty";
    // The input is collapsed so that its opening shows whether a choice had an effect.
    input->Collapse();
    picker->Choose(29);
    EXPECT_FALSE(input->IsOpen()) << "an empty button does nothing";
    picker->Choose(0);
    EXPECT_TRUE(input->IsOpen());
    EXPECT_EQ(input->GetEdit()->GetChatFaceCount(), 1);
}


// A client with 61 emotes: the picker's 30 buttons take them over three pages.
class ChatFacePagesTest : public shelltest::DialogFixture {
protected:
    // Replaces the emote table in the client's data folder before the world starts, because the
    // data is read during the start; a table written later would go unnoticed.
    void SetUp() override {
        DialogFixture::SetUp();
        std::ofstream out(client_ + "/Data/Emote.xds");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"Emote\">\n";
        for (int id = 1; id <= 61; ++id)
            out << "  <row id=\"" << id << "\" name=\"e" << id << "\" spriteFile=\"hud\\Sprite\\Face\\Smile.spr\" shortcut=\"/e"
                << id << "\"/>\n";
        out << "</xds>\n";
        // Closing writes out what is still buffered, so the client reads a complete file.
        out.close();
        StartInWorld();
    }
};

TEST_F(ChatFacePagesTest, SixtyOneEmotesWrapOverThreePages) {
    DlgChatFace* picker = ChatManager::Instance().GetFacePicker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(g_pDataTemplate->GetEmoteCount(), 61);
    EXPECT_EQ(picker->GetPageCount(), 3);
    // 61 emotes at 30 to a page make 1 to 30, 31 to 60 and 61 alone, so the 30th button of the
    // last page is empty and gives 0.
    const std::vector<std::array<int, 3>> pages = {{1, 30, 30}, {31, 60, 30}, {61, 0, 0}}; // first, last, 30th
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(picker->ShowPage(page));
        EXPECT_EQ(picker->GetEmoteAt(0), pages[page][0]) << "page " << page;
        EXPECT_EQ(picker->GetEmoteAt(29), pages[page][1]) << "page " << page;
        // The second button shows that the ids run on without a gap, and on the last page that it
        // is empty too.
        EXPECT_EQ(picker->GetEmoteAt(1), page == 2 ? 0 : pages[page][0] + 1) << "page " << page;
    }
    EXPECT_FALSE(picker->ShowPage(3));
    // The page buttons wrap: down from the last page shows the first, up from the first the last.
    picker->ShowPage(0);
    picker->PageDown();
    // Two steps down from page 0 end on page 2, the last; the third step is the one that wraps.
    picker->PageDown();
    EXPECT_EQ(picker->GetPage(), 2);
    EXPECT_EQ(picker->GetEmoteAt(0), 61);
    picker->PageDown();
    EXPECT_EQ(picker->GetPage(), 0);
    EXPECT_EQ(picker->GetEmoteAt(0), 1);
    picker->PageUp();
    EXPECT_EQ(picker->GetPage(), 2);
}

TEST_F(ChatCoreTest, ALinkedRingShowsBesideBothWornRingsAndFollowsEquipmentChanges) {
    DlgChatItemTips* tips = g_pDlgChatItemTips;
    ASSERT_NE(tips, nullptr);
    // The record is zeroed and gets just the template id in its first four bytes, which is all a
    // link of kind 2 needs.
    std::array<std::uint8_t, DlgChatItemTips::kRecordSize> link{};
    const std::int32_t ring = 27010;
    std::memcpy(link.data(), &ring, sizeof(ring));
    tips->ShowLink(2, link.data());
    EXPECT_TRUE(tips->IsVisible());
    EXPECT_EQ(tips->VisiblePanelCount(), 1) << "nothing worn: the item alone";

    // Two rings worn in the kind's two places: the next item update with 1 brings both in.
    for (std::uint8_t place : {16, 17}) {
        ItemInstanceRecord worn;
        // The worn rings differ from the linked one and from each other, so three different items
        // have to be shown.
        worn.templateId = place == 16 ? 27011 : 27002;
        worn.slot = place;
        worn.guid = "ring-" + std::to_string(place);
        PutItem(1, worn);
    }
    // The linked ring and the two worn ones. ShowLink is not called again, so the open tip has
    // followed the item updates by itself.
    EXPECT_EQ(tips->VisiblePanelCount(), 3);
    int width = 0;
    int height = 0;
    for (int i = 0; i < 3; ++i) {
        DlgChatItemTipsPanel* panel = tips->GetPanel(i);
        // The panels stand side by side without gaps: each x is the sum of the widths before it,
        // starting at 0.
        EXPECT_EQ(panel->GetPos().x, width) << i;
        width += panel->GetSize().width;
        height = std::max(height, panel->GetSize().height);
    }
    // The window encloses its panels: as wide as all of them together and as tall as the tallest.
    EXPECT_EQ(tips->GetSize(), HUD_SIZE(width, height));

    // A link kind without a builder fills no panel.
    tips->ShowLink(7, link.data());
    EXPECT_TRUE(tips->IsVisible());
    EXPECT_EQ(tips->VisiblePanelCount(), 0);
}

// The text a panel's label shows, all paragraphs run together.
std::wstring PanelText(DlgChatItemTipsPanel* panel) {
    std::wstring text;
    for (RichParagraph* paragraph : panel->GetLabel()->GetParagraphs())
        for (RichElement* element : paragraph->GetElements()) text += element->GetText();
    return text;
}

// Links in a view's lines reach their handlers from both views: a channel link (1015) opens the input on
// its channel, except the speaker's and none; an item link to insert (1013) goes into the private chat that
// has the focus, otherwise into the chat input; a transport link (1006) moves to a listed revenge record,
// not to an unlisted one nor from a name; a stall link (1014) asks for the item on the own stall's buy list,
// and sends nothing without an open stall or without an item.
TEST_F(ChatCoreTest, LinksReachTheirHandlersFromBothViews) {
    // Fires the event at the view's label, where a click on a link would come from. The first
    // number of the pair is the channel's flag.
    const auto channelLink = [](ChatView* view, std::uint32_t flag) {
        GuiIntPairEvent args(0, 1015);
        args.SetPair(static_cast<std::int32_t>(flag), 0);
        view->GetLabel()->FireNativeEvent(1015, args);
    };
    for (ChatView* view : {top, bottom}) {
        // Starts at 1 because channel 0 is the starting point each time; going from 0 to 0 would
        // not show whether the link did anything.
        for (int index = 1; index < chat_channels::kCount; ++index) {
            const std::uint32_t flag = chat_channels::FlagOf(index);
            if (flag == 0 || flag == ChatMessage::kSpeaker) continue;
            input->SelectChannelByFlag(chat_channels::FlagOf(0));
            // The input is collapsed before every link, so the check that it is open can't pass on
            // the state left by the previous one.
            input->Collapse();
            channelLink(view, flag);
            EXPECT_EQ(input->GetChannel(), index) << "flag " << flag;
            EXPECT_TRUE(input->IsOpen() && !input->IsCollapsed()) << "flag " << flag;
        }
        const int before = input->GetChannel();
        for (std::uint32_t flag : {0u, ChatMessage::kSpeaker}) {
            channelLink(view, flag);
            EXPECT_EQ(input->GetChannel(), before) << "flag " << flag;
        }
    }

    // Revenge record 7, ten seconds old, and the player a gang officer, who transports without a fee.
    const std::int32_t now = 1700000000;
    Game(344, {"u32:0", "u32:" + std::to_string(now)});
    Game(597, {"i32:2500", "u16:1", "u32:7", "u32:0", "u32:11", "str:林月如", "u32:12", "str:甲", "u32:1",
               "str:青石镇", "u32:" + std::to_string(now - 10), "u32:3"});
    Game(776, {"u16:1", "u16:33", "u32:1"});
    Frames(1);
    // The private chat is made once and then shown or hidden per case; its being shown is what the
    // cases call focused.
    ASSERT_TRUE(ChatManager::Instance().CreatePrivateChat("对方"));
    DlgChatP2P* privateChat = ChatManager::Instance().FindPrivateChat("对方");
    ASSERT_NE(privateChat, nullptr);
    privateChat->Show(0);
    DlgStallHost* stall = g_pDlgStallHost;
    ASSERT_NE(stall, nullptr);

    enum class Stall { Closed, BuyList };
    enum class Into { Nothing, Input, PrivateChat };
    struct Case {
        const char* name;
        int event;
        int value;
        const char* text;
        std::int32_t templateId; // at the start of the link's record
        bool privateChatFocused;
        Stall stall;
        Into inserted;
        std::uint32_t transported; // the revenge record sent, 0 for none
        const wchar_t* askedFor;   // the item the stall's price dialog asks about
        const char* whisperTo = nullptr; // the private target the link sets (null: left as it was)
        bool nameMenu = false;           // the name menu opens, titled with the link's name
        std::size_t infoRequests = 0;    // character information requests (313) sent
    } cases[] = {
        {"insert, no private chat", 1013, 2, "", 27010, false, Stall::Closed, Into::Input, 0, L""},
        {"insert, private chat focused", 1013, 2, "", 27010, true, Stall::Closed, Into::PrivateChat, 0, L""},
        {"transport, listed record", 1006, 7, "", 0, false, Stall::Closed, Into::Nothing, 7, L""},
        {"transport, unlisted record", 1006, 4242, "", 0, false, Stall::Closed, Into::Nothing, 0, L""},
        {"transport, from a name", 1006, 7, "甲", 0, false, Stall::Closed, Into::Nothing, 0, L""},
        {"stall link, no stall", 1014, 1, "", 20201, false, Stall::Closed, Into::Nothing, 0, L""},
        {"stall link, own stall's buy list", 1014, 1, "", 20201, false, Stall::BuyList, Into::Nothing, 0, L"续命丹"},
        {"stall link without an item", 1014, 1, "", 0, false, Stall::BuyList, Into::Nothing, 0, L""},
        {"whisper", 1007, 0, "路人", 0, false, Stall::Closed, Into::Nothing, 0, L"", "路人"},
        {"whisper, own name", 1007, 0, "本人", 0, false, Stall::Closed, Into::Nothing, 0, L""},
        {"name menu", 1008, 3, "路人", 0, false, Stall::Closed, Into::Nothing, 0, L"", nullptr, true},
        {"name menu, own name", 1008, 3, "本人", 0, false, Stall::Closed, Into::Nothing, 0, L""},
        {"character information", 1009, 0, "路人", 0, false, Stall::Closed, Into::Nothing, 0, L"", nullptr, false, 1},
        {"character information, own name", 1009, 0, "本人", 0, false, Stall::Closed, Into::Nothing, 0, L""},
    };
    // The cases for the own name have it written out, so they would test a stranger's name if the
    // fixture's player were called something else.
    ASSERT_EQ(local.name, "本人");
    CHUDMenu* nameMenu = chat->GetNameMenu();
    ASSERT_NE(nameMenu, nullptr);
    // Collects the revenge ids from the transport requests. The id stands after the 8 header
    // bytes, lowest byte first, and a message shorter than 12 bytes is passed over. The top byte
    // is made unsigned before the shift by 24, which could otherwise overflow a signed int.
    const auto transports = [this](std::size_t from) {
        std::vector<std::uint32_t> ids;
        for (const host::SentMessage& m : SentFrom(from))
            if (m.gameId == DlgPVPRevenge::kMsgTransmit && m.bytes.size() >= 12)
                ids.push_back(m.bytes[8] | m.bytes[9] << 8 | m.bytes[10] << 16 |
                              static_cast<std::uint32_t>(m.bytes[11]) << 24);
        return ids;
    };
    for (ChatView* view : {top, bottom}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (view == top ? ", top view" : ", bottom view"));
            // Both edit boxes are emptied, so a link count of 1 afterwards comes from this case.
            input->GetEdit()->SetText(L"");
            privateChat->m_ui.m_pRichEditBox->SetText(L"");
            if (c.privateChatFocused)
                privateChat->Show(1);
            else
                privateChat->Show(0);
            if (c.stall == Stall::BuyList) {
                // Opens the own stall with one item on its buy list, and the buy side is then
                // chosen. SetCheck sets the button's state and the fired event tells the dialog
                // about it.
                Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
                Game(660, {"u32:0"});
                Frames(1);
                stall->GetBuyRadio()->SetCheck(1);
                CHUDCheckEventArgs checked(stall->GetBuyRadio(), stall->GetBuyRadio()->GetID(), HUDEvent::Checked);
                checked.checked = 1;
                stall->GetBuyRadio()->FireEvent(HUDEvent::Checked, checked);
            } else if (stall->IsVisible()) {
                // Closes a stall that an earlier case left open, which the bottom view's round
                // needs after the top view's.
                Game(660, {"u32:3"});
                Frames(1);
            }
            std::wstring askedFor;
            // The step reads the name off the price dialog and cancels it, so the next case does
            // not find it still open. Without a dialog askedFor stays empty, which is what the
            // other cases expect.
            Script({{2, [&askedFor] {
                         if (g_pDlgStall_SetUniPrice && g_pDlgStall_SetUniPrice->IsVisible()) {
                             askedFor = g_pDlgStall_SetUniPrice->GetNameLabel()->GetCaption();
                             g_pDlgStall_SetUniPrice->OnCancel();
                         }
                     }}});
            // Past the character information throttle, the name menu closed and no whisper target.
            engine_->StepClock(2100);
            if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->ClosePopups();
            // The caption is emptied, or a name left by an earlier case would look like one set by
            // this link.
            nameMenu->SetItemCaption(nameMenu->GetItem(0), CHUDString(std::wstring()));
            // Remembered because the cases without a whisper target expect it unchanged, not
            // empty.
            const std::string whisperBefore = chat->GetWhisperTarget();
            const std::size_t sent = SentSize();
            std::uint8_t record[GuiRecordEvent::kRecordSize] = {};
            // Only the template id at the start is filled in. For the cases without an item it is
            // 0, and the whole record stays zero.
            std::memcpy(record, &c.templateId, sizeof(c.templateId));
            // Events 1006 to 1009 carry a text and a value; 1013 and 1014 carry an item record and
            // a value. Each kind needs its own event class, because the handlers read the matching
            // fields.
            if (c.event >= 1006 && c.event <= 1009) {
                GuiStringEvent args(0, c.event, c.text);
                args.value = c.value;
                view->GetLabel()->FireNativeEvent(c.event, args);
            } else {
                GuiRecordEvent args(0, c.event, record);
                args.value = c.value;
                view->GetLabel()->FireNativeEvent(c.event, args);
            }
            Frames(3);
            // Takes the scripted step away before askedFor, which it refers to, goes out of scope.
            Script({});
            EXPECT_EQ(input->GetEdit()->GetItemLinkCount(), c.inserted == Into::Input ? 1 : 0);
            EXPECT_EQ(privateChat->m_ui.m_pRichEditBox->GetItemLinkCount(), c.inserted == Into::PrivateChat ? 1 : 0);
            EXPECT_EQ(transports(sent), c.transported ? std::vector<std::uint32_t>{c.transported}
                                                      : std::vector<std::uint32_t>{});
            EXPECT_EQ(askedFor, std::wstring(c.askedFor));
            EXPECT_EQ(chat->GetWhisperTarget(), c.whisperTo ? std::string(c.whisperTo) : whisperBefore);
            const CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
            EXPECT_EQ(screen && screen->IsPopup(nameMenu), c.nameMenu);
            EXPECT_EQ(nameMenu->GetItem(0)->GetCaption(), c.nameMenu ? hints::Wide(c.text) : std::wstring());
            std::size_t infoRequests = 0;
            // The comparison gives 0 or 1, so the sum is the number of information requests.
            for (const host::SentMessage& m : SentFrom(sent)) infoRequests += m.gameId == ChatManager::kMsgCharInfoRequest;
            EXPECT_EQ(infoRequests, c.infoRequests);
        }
    }
}

TEST_F(ChatCoreTest, EachLinkKindShowsTheTooltipOfItsOwnRecord) {
    DlgChatItemTips* tips = g_pDlgChatItemTips;
    ASSERT_NE(tips, nullptr);
    TrumpRecord trump;
    trump.templateId = 21101;
    trump.level = 8;
    // The same key as the jade item's guid below, which ties the trump's record to its item.
    trump.itemKey = "JADE-1";
    PartnerRecord fellow;
    fellow.templateId = 24701;
    fellow.level = 12;
    ItemInstanceRecord potion;
    potion.templateId = 20201;
    potion.count = 5;
    potion.guid = "POTION-1";
    // Copied from the potion and then changed in what differs; a field added to the potion above
    // therefore reaches the jade and the pet as well.
    ItemInstanceRecord jade = potion;
    jade.templateId = 21101;
    jade.count = 1;
    jade.guid = "JADE-1";
    ItemInstanceRecord pet = jade;
    pet.templateId = 24701;
    pet.guid = "PET-1";
    // Consignment goods whose potions have two hours left; mall goods that last three hours.
    ConsignmentGoodsRecord offer;
    offer.itemTemplateId = 20201;
    offer.count = 3;
    offer.item = potion;
    offer.item.remainingSeconds = 7200;
    offer.saleId = "SALE-77";
    MallGoodsRecord goods;
    goods.goodsId = 102;
    goods.itemTemplateId = 20201;
    goods.lifeTime = 10800;
    goods.goodsName = "回春丹";

    using Record = std::array<std::uint8_t, DlgChatItemTips::kRecordSize>;
    // Copies a record's bytes to an offset in the link record. Nothing is checked, so the offset
    // and the size together have to fit into kRecordSize.
    const auto put = [](Record& r, std::size_t at, const auto& bytes) {
        std::memcpy(r.data() + at, bytes.data(), bytes.size());
    };
    struct Case {
        const char* name;
        int kind;
        Record record;
        std::string expected; // the builder's document; empty: no panel
        std::int32_t picture;
    };
    std::vector<Case> cases;
    {
        Case c{"1 an item", 1, {}, {}, 20201};
        put(c.record, 0, potion.ToBytes());
        // The expected document comes from the same builder the game uses, given the original
        // record. If packing or unpacking loses a field, the two texts differ.
        AppendItemInstanceHint(c.expected, &potion, 0, 0);
        cases.push_back(c);
    }
    {
        Case c{"2 a template", 2, {}, {}, 20201};
        // Kind 2 carries no instance, so four bytes of template id are all that is written.
        std::memcpy(c.record.data(), &potion.templateId, 4);
        AppendItemTemplateHint(c.expected, g_pDataTemplate->GetItemTemplate(20201), nullptr);
        cases.push_back(c);
    }
    {
        Case c{"3 a trump", 3, {}, {}, 21101};
        put(c.record, 0, jade.ToBytes());
        // The trump follows directly after the item it belongs to.
        put(c.record, ItemInstanceRecord::kSize, trump.ToBytes());
        AppendTrumpHint(c.expected, &jade, &trump, 0);
        cases.push_back(c);
    }
    {
        Case c{"4 consignment goods, with the offered item's time left", 4, {}, {}, 20201};
        // The entry starts where a second record would, after the space of one item, and that
        // space stays zero.
        put(c.record, ItemInstanceRecord::kSize, offer.ToEntryBytes());
        AppendItemEntryHint(c.expected, &offer);
        cases.push_back(c);
    }
    {
        Case c{"5 mall goods, with their own time limit", 5, {}, {}, 20201};
        put(c.record, 0, goods.ToBytes());
        AppendItemRecordHint(c.expected, &goods);
        cases.push_back(c);
    }
    {
        Case c{"6 a partner", 6, {}, {}, 24701};
        put(c.record, 0, pet.ToBytes());
        // The partner is placed four bytes further on than the trump of kind 3; a reader using the
        // trump's offset would get shifted fields.
        put(c.record, ItemInstanceRecord::kSize + 4, fellow.ToBytes());
        AppendFellowHint(c.expected, &pet, &fellow, 0);
        cases.push_back(c);
    }
    cases.push_back(Case{"7 no builder", 7, {}, {}, 0});

    // What a template-only tip of the potion would say: kinds 4 and 5 must say more.
    std::string templateOnly;
    AppendItemTemplateHint(templateOnly, g_pDataTemplate->GetItemTemplate(20201), nullptr);

    // Panel 3 is not among those shown here, so it can lay out the expected text without touching
    // panel 0.
    DlgChatItemTipsPanel* reference = tips->GetPanel(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tips->ShowLink(c.kind, c.record.data());
        ASSERT_TRUE(tips->IsVisible());
        DlgChatItemTipsPanel* panel = tips->GetPanel(0);
        if (c.kind == 7) {
            EXPECT_EQ(tips->VisiblePanelCount(), 0);
            continue;
        }
        ASSERT_FALSE(c.expected.empty()) << "the builder gives a document";
        EXPECT_EQ(tips->VisiblePanelCount(), 1) << "the player wears nothing to compare";
        EXPECT_TRUE(panel->GetPicture()->IsVisible());
        // The text is taken as the panel shows it, and the expected document goes through a panel
        // too, so both have passed the same reading of the markup.
        const std::wstring shown = PanelText(panel);
        ASSERT_TRUE(reference->SetContent(c.expected, c.picture));
        EXPECT_EQ(shown, PanelText(reference));
        if (c.kind == 4 || c.kind == 5) {
            ASSERT_TRUE(reference->SetContent(templateOnly, c.picture));
            // Equality above proves little if the builder ignored the time; differing from the
            // plain template tip shows that it is in the text.
            EXPECT_NE(shown, PanelText(reference)) << "the record's own time is shown";
        }
    }
    // Kind 4 carries its entry whole behind 236 zero bytes; the link's template id is the entry's.
    const ConsignmentGoodsRecord back = ConsignmentGoodsRecord::FromEntryBytes(
        cases[3].record.data() + ItemInstanceRecord::kSize, ConsignmentGoodsRecord::kEntrySize);
    EXPECT_EQ(back.itemTemplateId, 20201);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.item.remainingSeconds, 7200);
    EXPECT_EQ(back.saleId, "SALE-77");
    // The template id of kind 4 lies inside the entry, not at the start of the record, where there
    // are zeros; the lookup has to know the kind.
    EXPECT_EQ(ItemLinkData::TemplateId(4, cases[3].record.data()), 20201);
    const MallGoodsRecord mall = MallGoodsRecord::FromBytes(cases[4].record.data(), MallGoodsRecord::kSize);
    EXPECT_EQ(mall.goodsId, 102);
    EXPECT_EQ(mall.lifeTime, 10800);
    EXPECT_EQ(mall.goodsName, "回春丹");
    EXPECT_EQ(ItemLinkData::TemplateId(5, cases[4].record.data()), 20201);
}

TEST_F(ChatCoreTest, TheFiftyFirstPrivateChatEvictsTheLeastRecentlyActiveHiddenOneFirst) {
    // A line from a partner to the local player, which opens a private chat with that partner if
    // there is none yet.
    auto lineFrom = [&](const std::string& partner) {
        ChatMessage m = Line(ChatMessage::kPersonToPerson, partner, 9000, "你好");
        m.targetName = local.name;
        chat->AddMessage(m);
    };
    for (int i = 0; i < 50; ++i) {
        lineFrom("伙伴" + std::to_string(100 + i));
        // A second passes between partners, so each window has its own time of last activity and
        // "least recent" is clear: partner 100 is the oldest, 149 the newest.
        engine_->StepClock(1000);
        Frames(1);
    }
    ASSERT_EQ(chat->PrivateChatCount(), 50u);
    // Every window is minimised into the bar, so none can go: the registry grows by one.
    lineFrom("新来的");
    EXPECT_EQ(chat->PrivateChatCount(), 51u);
    // Hidden and off the bar, the oldest partner's window is the one that goes before the next line.
    chat->GetMinimisedBar()->RemovePartner("伙伴100");
    // Two windows may go now, but one line needs just one place, so the older of the two is
    // dropped and 101 stays.
    chat->GetMinimisedBar()->RemovePartner("伙伴101");
    lineFrom("又一个");
    EXPECT_FALSE(chat->HasPrivateChat("伙伴100"));
    EXPECT_TRUE(chat->HasPrivateChat("伙伴101"));
    EXPECT_TRUE(chat->HasPrivateChat("又一个"));
}

TEST_F(ChatCoreTest, ABulletinUpdateStartsOneTimerPerRepeatedChatPrompt) {
    Deliver(306);
    // Counts the prompts with a repeat interval, skipping null entries. The assertion after it
    // makes sure the test data has at least one.
    std::size_t repeated = 0;
    for (const BulletinRecord* record : g_pChatSpec->GetPromptList(ChatManager::kPromptKind))
        repeated += record && record->interval > 0 ? 1 : 0;
    ASSERT_GT(repeated, 0u);
    EXPECT_EQ(chat->PromptTimerCount(), repeated);
    // Each tick shows the prompt's text as a system line.
    bottom->Clear();
    std::int32_t longest = 0;
    for (const BulletinRecord* record : g_pChatSpec->GetPromptList(ChatManager::kPromptKind))
        longest = std::max(longest, record->interval);
    // The interval is in seconds and the clock in milliseconds; the extra 100 ms carry the longest
    // timer past its due time.
    engine_->StepClock(static_cast<std::uint32_t>(longest) * 1000u + 100u);
    Frames(2);
    // At least one line per timer is asked for, not an exact number, since a timer with a shorter
    // interval may tick more than once.
    EXPECT_GE(Lines(bottom), repeated);
    Deliver(306);
    EXPECT_EQ(chat->PromptTimerCount(), repeated) << "the old timers are replaced";
    // The logout stops the timers, so no prompt is written into the chat once the player has left
    // the world.
    chat->ResetOnLogout();
    EXPECT_EQ(chat->PromptTimerCount(), 0u);
}

} // namespace
