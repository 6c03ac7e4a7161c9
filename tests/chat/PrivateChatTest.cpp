// Private chat windows in the world: person-to-person lines make minimised, blinking entries in the bar;
// the bar's places, overflow menu and removal; the window's buttons and sending; the stored lines of a
// rebuilt window and the label and log limits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GuiInterfaces/chat/ChatSendEvent.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/chat/DlgChatP2PLog.h"
#include "GuiInterfaces/chat/DlgChatP2PMin.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/chat/ShortPartnerName.h"
#include "game/hints/HintText.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDStringTable.h"
#include "invites/InviteFixture.h"
#include "platform/Format.h"

namespace {

// One decoded game message 210. The fields hold what Sent210From reads, in reading order: the
// sender's own name, the target's name, the kind of action and a value. The tests tell actions
// apart by kind, for example 1618 when a conversation opens and 1619 when it closes.
struct Sent210 {
    std::string own, target;
    std::uint32_t kind = 0, value = 0;
};

// Feeds chat lines to the ChatManager as if they had arrived and then looks at three places: the
// bar, the partner's window and the messages sent. A test notes SentSize() before the step it
// checks and passes that number to Sent210From or CountSent, so whatever was sent earlier stays
// out of the result.
class PrivateChatTest : public invitetest::InviteFixture {
protected:
    // The base set-up runs first, and the bar is then taken from the ChatManager. A failed
    // assertion here makes gtest skip the test body, so tests may use bar without checking it.
    void SetUp() override {
        InviteFixture::SetUp();
        bar = ChatManager::Instance().GetMinimisedBar();
        ASSERT_NE(bar, nullptr);
    }
    // A person-to-person line from the partner to the local player.
    void LineFrom(const std::string& partner, const std::string& text, std::uint32_t id = 9000) {
        // The line goes straight into AddMessage, with no network message involved. All partners
        // share the id 9000 unless a test passes another, so tests with several partners rely on
        // conversations being told apart by name.
        ChatMessage line;
        line.flags = ChatMessage::kPersonToPerson;
        line.senderName = partner;
        line.senderLow = id;
        line.targetName = local.name;
        line.text = invitetest::Markup(text);
        ChatManager::Instance().AddMessage(line);
    }
    // Decodes the 210 messages sent from index `from` on and skips other ids. A reader is made for
    // each match and must be released before the next one.
    std::vector<Sent210> Sent210From(std::size_t from) const {
        std::vector<Sent210> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 210) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // Two 32-bit values stand before the first string. Each read moves the reader on, so
            // they must be taken, though unused, or TakeString would start at the wrong place.
            r->TakeBits(32);
            r->TakeBits(32);
            Sent210 s;
            s.own = r->TakeString();
            s.target = r->TakeString();
            s.kind = r->TakeBits(32);
            s.value = r->TakeBits(32);
            r->Release();
            out.push_back(s);
        }
        return out;
    }
    std::size_t CountSent(std::uint32_t id, std::size_t from) const {
        std::size_t n = 0;
        for (const host::SentMessage& m : SentFrom(from)) n += m.gameId == id ? 1 : 0;
        return n;
    }
    // Fires the pressed event on the button itself, without a mouse position, so a test can press
    // a button of a window that is already closed.
    static void Press(CHUDButton* button) {
        CHUDEventArgs args(button, button->GetID(), HUDEvent::LeftPressed);
        button->FireEvent(HUDEvent::LeftPressed, args);
    }

    static std::wstring TipOf(const CHUDWindow* window) {
        const auto* tips = window ? dynamic_cast<const CHUDTips*>(window->GetTipsText()) : nullptr;
        return tips ? tips->GetText() : L"<none>";
    }
    // Builds the expected tip from the string table, so the tests follow the table's wording
    // instead of repeating it.
    static std::wstring PartnerTip(const std::string& name) {
        return platform::FormatWide(GetHUDString("IDS_DLGCHAT_P2P_CAPTION"), hints::Wide(name));
    }

    DlgChatP2PMin* bar = nullptr;
};

TEST_F(PrivateChatTest, LinesFromNewPartnersBlinkInTheBarAndOpenWithTheirLines) {
    // Taken before the first line, so that the 1618 messages the new partners cause are counted.
    const std::size_t from = SentSize();
    LineFrom("甲", "你好");
    LineFrom("乙", "在吗");
    LineFrom("丙", "一起吧");
    // The second line of 乙 must neither add an entry nor change the order; it only joins the lines
    // stored for that partner.
    LineFrom("乙", "回个话");
    Frames(1);
    ASSERT_TRUE(bar->IsVisible());
    ASSERT_EQ(bar->PartnerCount(), 3u);
    const char* order[] = {"甲", "乙", "丙"};
    // One index serves both the partner list and the button array: the partner at place 0 owns
    // m_pBtnMin[0], and so on. Each window exists already but stays hidden until its entry is
    // opened.
    for (std::size_t place = 0; place < 3; ++place) {
        SCOPED_TRACE(order[place]);
        EXPECT_EQ(bar->GetPartnerAt(place), order[place]);
        EXPECT_TRUE(bar->IsBlinking(order[place]));
        EXPECT_TRUE(bar->m_ui.m_pBtnMin[place]->IsVisible());
        EXPECT_EQ(TipOf(bar->m_ui.m_pBtnMin[place]), PartnerTip(order[place])) << "whose entry it is";
        DlgChatP2P* window = ChatManager::Instance().FindPrivateChat(order[place]);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsVisible());
        EXPECT_TRUE(window->IsMinimised());
    }
    EXPECT_FALSE(bar->m_ui.m_pBtnMin[3]->IsVisible());
    const auto opened = Sent210From(from);
    ASSERT_EQ(opened.size(), 3u) << "one 1618 per new partner, none for the second line";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(opened[i].kind, 1618u);
        EXPECT_EQ(opened[i].target, order[i]);
    }

    // Opening 乙 empties place 1 and 丙 moves into it, so the argument comes from a place whose
    // content changes during the call. The right window must open all the same.
    bar->OpenPartner(bar->GetPartnerAt(1)); // the name of a place that moves
    Frames(1);
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("乙");
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsMinimised());
    EXPECT_EQ(DlgChatP2P::GetActive(), window);
    // Both lines of 乙 arrived while the window was hidden. They are stored oldest first, so index
    // 1 is the later one.
    ASSERT_EQ(window->GetStoredLines().size(), 2u);
    EXPECT_NE(window->GetStoredLines()[1].find("回个话"), std::string::npos);
    // Three partners less the opened one leaves 甲 at place 0 and 丙 at place 1, which makes button
    // 2 the first free one.
    EXPECT_EQ(bar->PartnerCount(), 2u);
    EXPECT_EQ(bar->GetPartnerAt(1), "丙") << "the partners behind move forward";
    EXPECT_EQ(TipOf(bar->m_ui.m_pBtnMin[1]), PartnerTip("丙")) << "the tips move along";
    EXPECT_EQ(TipOf(bar->m_ui.m_pBtnMin[2]), L"<none>") << "a free button has no tip";
}

TEST_F(PrivateChatTest, TheSixthMinimisedPartnerGoesToTheOverflowMenuAndMovesUp) {
    const std::vector<std::string> names = {"一号", "二号", "三号", "四号", "五号", "六号玩家名字"};
    for (const std::string& name : names) bar->AddPartner(name);
    // The mark is set while the sixth partner is still in the menu, so the later IsBlinking check
    // shows that it survives the move to a button.
    bar->SignalPartner("六号玩家名字");
    Frames(1);
    EXPECT_TRUE(bar->m_ui.m_pBtnOther->IsVisible());
    ASSERT_NE(bar->GetOverflowMenu(), nullptr);
    // Places 0 to 4 have buttons, so the partner at place 5 is item 0 of the menu.
    CHUDMenuItem* entry = bar->GetOverflowMenu()->GetItem(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetCaption(), ShortPartnerName("六号玩家名字"));
    EXPECT_FALSE(bar->AddPartner("三号")) << "listed already";

    // Removing place 1 moves everyone behind it forward by one: 三号 goes from 2 to 1 and the sixth
    // partner from 5 to 4, the last place with a button.
    ASSERT_TRUE(bar->RemovePartner("二号"));
    EXPECT_EQ(bar->GetPartnerAt(1), "三号");
    EXPECT_EQ(bar->GetPartnerAt(4), "六号玩家名字");
    EXPECT_TRUE(bar->IsBlinking("六号玩家名字")) << "the blinking mark moves along";
    EXPECT_TRUE(bar->m_ui.m_pBtnMin[4]->IsVisible());
    EXPECT_FALSE(bar->m_ui.m_pBtnOther->IsVisible()) << "five partners fit the buttons";
    EXPECT_FALSE(bar->RemovePartner("二号"));

    // Only the five partners still listed are removed here; 二号 left above.
    for (const char* name : {"一号", "三号", "四号", "五号", "六号玩家名字"}) bar->RemovePartner(name);
    EXPECT_FALSE(bar->IsVisible()) << "the bar hides with its last partner";
}

TEST_F(PrivateChatTest, ThePartnerButtonsKeepTheirCaptionInsideAndStandSideBySide) {
    // The names differ in length and script on purpose. As the caption is the same on every
    // button, none of them may affect the button's text, only its tip.
    const std::vector<std::string> names = {"独孤求败", "Moonwalk", "慕容紫英剑", "林月如", "ab"};
    for (const std::string& name : names) bar->AddPartner(name);
    Frames(1);
    constexpr int kMargin = 4;
    for (std::size_t place = 0; place < names.size(); ++place) {
        SCOPED_TRACE(names[place]);
        CHUDButton* button = bar->m_ui.m_pBtnMin[place];
        ASSERT_TRUE(button->IsVisible());
        EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLGCHAT_P2P_MINI_BTN")) << "the tip names the partner";
        EXPECT_EQ(TipOf(button), PartnerTip(names[place]));
        ASSERT_NE(button->GetCaptionBlock(), nullptr);
        const HUD_SIZE text = button->GetCaptionBlock()->GetTextSize();
        // An empty text would pass the two size checks below, so the width must first be shown to
        // be above zero.
        EXPECT_GT(text.width, 0);
        // The margin counts on both sides: with 4 per side, the button must be at least 8 wider
        // than its text.
        EXPECT_LE(text.width + 2 * kMargin, button->GetSize().width);
        EXPECT_LE(text.height, button->GetSize().height);
    }
    // The buttons stand side by side inside the bar.
    for (std::size_t place = 0; place + 1 < names.size(); ++place) {
        const CHUDButton* left = bar->m_ui.m_pBtnMin[place];
        EXPECT_LE(left->GetPos().x + left->GetSize().width, bar->m_ui.m_pBtnMin[place + 1]->GetPos().x);
    }
    const CHUDButton* last = bar->m_ui.m_pBtnMin[names.size() - 1];
    EXPECT_LE(last->GetPos().x + last->GetSize().width, bar->m_ui.m_pBtnOther->GetPos().x);
    // The overflow button comes last in the row, so its right edge shows that the whole row fits
    // the bar's width.
    EXPECT_LE(bar->m_ui.m_pBtnOther->GetPos().x + bar->m_ui.m_pBtnOther->GetSize().width, bar->GetSize().width);
}

TEST_F(PrivateChatTest, TheEleventhPartnerWaitsAndMovesUpWhenAPlaceFrees) {
    // Eleven partners fill the five buttons and five menu items, and p10 at index 10 waits with no
    // place on show. It is still counted and can still be signalled.
    for (int i = 0; i < 11; ++i) bar->AddPartner(platform::FormatNarrow("p%d", i));
    EXPECT_EQ(bar->PartnerCount(), 11u);
    EXPECT_TRUE(bar->SignalPartner("p10"));
    bar->RemovePartner("p0");
    // With p0 gone p10 moves from index 10 to 9, which is menu item 9 - 5 = 4. No frame runs in
    // this test, so the menu must be up to date as soon as RemovePartner returns.
    EXPECT_EQ(bar->GetPartnerAt(9), "p10");
    EXPECT_EQ(bar->GetOverflowMenu()->GetItem(4)->GetCaption(), ShortPartnerName("p10"));
}

TEST_F(PrivateChatTest, WindowButtonsSendTheirSocietyActions) {
    ASSERT_TRUE(ChatManager::Instance().CreatePrivateChat("对方"));
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
    ASSERT_NE(window, nullptr);
    Frames(1);
    // Taken after the window was created, so anything sent by opening it is not counted with the
    // buttons' messages.
    const std::size_t from = SentSize();
    Press(window->m_ui.m_pBtnFriend);
    Press(window->m_ui.m_pBtnMakeTeam);
    Press(window->m_ui.m_pBtnBlack);
    Press(window->m_ui.m_pBtnClose);
    // Pressed after the close button: the watch request must go out even though the conversation
    // has ended. It is message 610, so it does not appear among the four 210 messages.
    Press(window->m_ui.m_pBtnWatching);
    Frames(1);
    const auto sent = Sent210From(from);
    ASSERT_EQ(sent.size(), 4u);
    // The kinds stand in the order of the presses above: friend, team, black list, close. Changing
    // one order means changing the other.
    const std::uint32_t kinds[] = {257, 1, 259, 1619};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sent[i].kind, kinds[i]);
        EXPECT_EQ(sent[i].target, "对方");
        EXPECT_EQ(sent[i].own, local.name);
        EXPECT_EQ(sent[i].value, 0u);
    }
    EXPECT_FALSE(window->IsVisible()) << "closed";
    EXPECT_EQ(CountSent(610, from), 1u) << "the watch button views the partner";
}

// A logout tells the server every conversation it closes, once: the open window's and each minimised partner's
// (1619), before the session's end closes what is left; a conversation closed before tells it nothing more.
TEST_F(PrivateChatTest, TheLogoutClosesTheOpenAndTheMinimisedConversationsEachOnce) {
    // Four partners cover three states at logout: 乙 is open, 甲 and 丙 are minimised, and 丁 has been
    // closed beforehand.
    for (const char* partner : {"甲", "乙", "丙", "丁"}) LineFrom(partner, "你好");
    Frames(1);
    bar->OpenPartner("乙");
    Frames(1);
    DlgChatP2P* open = ChatManager::Instance().FindPrivateChat("乙");
    ASSERT_TRUE(open->IsVisible());
    // CloseChat ends the conversation and RemovePartner takes the entry out of the bar, so 丁 is
    // neither open nor minimised when the logout comes.
    ChatManager::Instance().FindPrivateChat("丁")->CloseChat();
    bar->RemovePartner("丁");
    Frames(1);
    // Taken after 丁 was closed, so its own 1619 is left out and any further one would show up as
    // an extra name.
    const std::size_t from = SentSize();
    Deliver(4);
    // A multiset keeps duplicates, so a conversation closed twice makes the comparison fail; a
    // plain set would hide it.
    std::multiset<std::string> closed;
    for (const Sent210& sent : Sent210From(from)) {
        EXPECT_EQ(sent.kind, 1619u) << sent.target;
        closed.insert(sent.target);
    }
    EXPECT_EQ(closed, (std::multiset<std::string>{"甲", "乙", "丙"}));
    EXPECT_FALSE(open->IsVisible());
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(bar->PartnerCount(), 0u);
}

TEST_F(PrivateChatTest, SendingFiresOneEventWithTheMarkupAndAnEmptyInputNone) {
    ASSERT_TRUE(ChatManager::Instance().CreatePrivateChat("对方"));
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
    std::vector<ChatSendEvent> events;
    // The handler receives the base type, so the cast picks out the send events. Each is copied
    // into the vector, to be looked at after Send has returned.
    window->BindNativeEvent(this, ChatSendEvent::kEventId, [&events](CHUDEventArgs* args) {
        if (auto* send = dynamic_cast<ChatSendEvent*>(args)) events.push_back(*send);
    });
    window->Send();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(window->m_ui.m_pRichEditBox->GetHistoryCount(), 0) << "nothing committed";

    window->m_ui.m_pRichEditBox->SetText(L"晚上见");
    window->Send();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].flags, 0x100u);
    EXPECT_EQ(events[0].target, L"对方");
    EXPECT_NE(events[0].markup.find("晚上见"), std::string::npos);
    // A successful send moves the text into the input's history and leaves the input empty, ready
    // for the next line.
    EXPECT_EQ(window->m_ui.m_pRichEditBox->GetHistoryCount(), 1);
    EXPECT_TRUE(window->m_ui.m_pRichEditBox->GetElements().empty());
}

TEST_F(PrivateChatTest, AClosedWindowIsRebuiltFromItsLastFiveLinesAndTheLogKeepsMore) {
    for (int i = 0; i < 7; ++i) LineFrom("对方", platform::FormatNarrow("第%d句", i));
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
    ASSERT_NE(window, nullptr);
    bar->OpenPartner("对方");
    window->CloseChat();
    // Closing empties the label only. The stored lines and the log remain, and the label is filled
    // again from the former when the next line arrives.
    EXPECT_TRUE(window->m_ui.m_pRbl->GetParagraphs().empty());
    LineFrom("对方", "第7句");
    const auto& stored = window->GetStoredLines();
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_NE(stored.front().find("第3句"), std::string::npos);
    EXPECT_NE(stored.back().find("第7句"), std::string::npos);
    // The five earlier lines and the new one, each two paragraphs: the head, and the body on a line of
    // its own.
    EXPECT_EQ(window->m_ui.m_pRbl->GetParagraphs().size(), 12u);
    EXPECT_TRUE(bar->IsBlinking("对方"));
    // The log was not cleared by the close and holds all eight lines: 8 * 2 = 16 paragraphs.
    EXPECT_EQ(window->GetLog()->m_ui.m_pRbl->GetParagraphs().size(), 16u);
}

// A private line's text takes one colour whatever its markup says: green when received, white when the
// player's own.
TEST_F(PrivateChatTest, ReceivedLinesAreGreenAndOwnLinesWhite) {
    // Red is neither of the two expected colours, so a colour taken over from the markup cannot
    // pass for the right one.
    const std::string red =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Content><Paragraph><String color=\"0xffff0000\">红字</String>"
        "</Paragraph></Content>";
    ChatMessage received;
    received.flags = ChatMessage::kPersonToPerson;
    received.senderName = "对方";
    received.senderLow = 9000;
    received.targetName = local.name;
    received.text = red;
    // A copy with sender and target swapped. The partner is 对方 in both lines, so both end up in
    // the same window.
    ChatMessage own = received;
    own.senderName = local.name;
    own.senderLow = invitetest::kLocalId;
    own.targetName = "对方";
    const struct {
        const char* what;
        const ChatMessage* line;
        const char* colour;
    } cases[] = {{"received", &received, "0xff00ff00"}, {"own", &own, "0xffffffff"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChatManager::Instance().AddMessage(*c.line);
        DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->GetStoredLines().empty());
        const std::string& stored = window->GetStoredLines().back();
        // The colour given in the markup must be gone from the whole stored line, not just
        // overridden.
        EXPECT_EQ(stored.find("0xffff0000"), std::string::npos) << stored;
        const std::size_t text = stored.find("红字");
        ASSERT_NE(text, std::string::npos) << stored;
        // Searches backwards from the text for the nearest opening String element. Only the part
        // between the two is checked, so a matching colour elsewhere in the line, such as in its
        // head, does not count.
        const std::size_t element = stored.rfind("<String", text);
        ASSERT_NE(element, std::string::npos) << stored;
        EXPECT_NE(stored.substr(element, text - element).find(c.colour), std::string::npos) << stored;
    }
}

TEST_F(PrivateChatTest, TheLabelKeepsSixtyParagraphsAndTheLogFourHundred) {
    ASSERT_TRUE(ChatManager::Instance().CreatePrivateChat("对方"));
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
    // The count is chosen to pass the log's limit: at two paragraphs a notice, 201 notices make
    // 402, two more than it keeps. The label's 60 then hold the last 30 notices. Notices are
    // stored like chat lines, so the limit of five applies to them too.
    for (int i = 0; i < 201; ++i) window->AddNotice(platform::FormatNarrow("notice %d", i));
    EXPECT_EQ(window->m_ui.m_pRbl->GetParagraphs().size(), 60u);
    EXPECT_EQ(window->GetLog()->m_ui.m_pRbl->GetParagraphs().size(), 400u);
    EXPECT_EQ(window->GetStoredLines().size(), 5u);
}

// Mouse moves over the window's background or its label away from a link reach what lies beneath.
TEST_F(PrivateChatTest, MouseMovesAwayFromALinkPassThroughTheWindow) {
    LineFrom("对方", "你好");
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("对方");
    ASSERT_NE(window, nullptr);
    RichDocument* label = window->m_ui.m_pRbl;
    ASSERT_NE(label, nullptr);
    const HUD_POSITION labelPos = label->GetPos();
    // Four units inside the label's right edge and four below its top. The line is short and has
    // no link, so there is nothing to hit at this point.
    const HUD_POSITION empty(labelPos.x + label->GetSize().width - 4, labelPos.y + 4);
    for (CHUDWindow* handler : {static_cast<CHUDWindow*>(window), static_cast<CHUDWindow*>(label)}) {
        CHUDMouseMsg msg;
        msg.code = CHUDMouseMsg::kMove;
        // The message starts out marked as handled, by the window or by its label. OnMouseMove has
        // to take that mark back, and a null handledBy is what lets the move go on to whatever
        // lies beneath.
        msg.point = empty;
        msg.handledBy = handler;
        window->OnMouseMove(msg);
        EXPECT_EQ(msg.handledBy, nullptr) << (handler == window ? "background" : "label");
    }
}

TEST_F(PrivateChatTest, TheServerOpensAWindowWithItsNotice) {
    // The message carries only the partner's name. Unlike a window made by an incoming line, this
    // one is shown at once and does not start in the bar.
    Deliver(318, [](engine::MessageWriter& w) { w.PutText("离线者"); });
    DlgChatP2P* window = ChatManager::Instance().FindPrivateChat("离线者");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    ASSERT_EQ(window->GetStoredLines().size(), 1u);
    // Stored lines are UTF-8 and the string table is wide, so the expected text is converted
    // before the search.
    EXPECT_NE(window->GetStoredLines()[0].find(hints::Utf8(GetHUDString("IDS_CHAT_PRIVATE_NO_PLAYER"))),
              std::string::npos);
}

} // namespace
