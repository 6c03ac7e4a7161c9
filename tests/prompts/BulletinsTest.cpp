// The bulletin ticker, the rolling middle prompt and the system bulletins on the sample client's layouts.
#include <gtest/gtest.h>

#include <string>

#include "GuiInterfaces/screens/DlgBulletin.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/screens/ExpandCoinMarker.h"
#include "GuiInterfaces/common/ReplaceLineBreaks.h"
#include "PromptsFixture.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDRoller.h"
#include "hudlib/HUDTicker.h"
#include "services/text/TextConversion.h"

namespace {

// The expected text comes from the game's own formatter, so the tests do not depend on how money
// is written.
std::string Money(std::int64_t amount) {
    CHUDString text;
    FormatMoney(text, amount, false, 0);
    std::string utf8;
    WideToString(text, utf8, true);
    return utf8;
}

// Fires the restart event by hand, so the next queued text comes up without waiting for the
// scroll.
void TickerScrolledOut(DlgBulletin* bulletin) {
    CHUDEventArgs args(bulletin->GetTicker(), 1, HUDEvent::TickerRestart);
    bulletin->GetTicker()->FireNativeEvent(HUDEvent::TickerRestart, args);
}

class BulletinsTest : public PromptsFixture {};

TEST(CoinMarkerTest, OnlyTheFirstMarkerBecomesMoney) {
    EXPECT_EQ(ExpandCoinMarker("Reward #coin:12345# today"), "Reward " + Money(12345) + " today");
    // Without a closing '#' only the marker goes; the digits stay after the money text.
    EXPECT_EQ(ExpandCoinMarker("Pay #coin:5 now"), "Pay " + Money(5) + "5 now");
    EXPECT_EQ(ExpandCoinMarker("#coin:1#+#coin:2#"), Money(1) + "+#coin:2#");
    // With no digits the amount is 0, and the closing '#' goes with the marker.
    EXPECT_EQ(ExpandCoinMarker("#coin:#x"), Money(0) + "x");
    EXPECT_EQ(ExpandCoinMarker("no marker"), "no marker");
}

TEST(ReplaceLineBreaksTest, EachPairBecomesTwoBlanks) {
    // Only the pair "\r\n" is replaced; the lone "\n" stays. Two blanks for two characters keep
    // the length at 10.
    std::wstring text = L"a\r\nb\nc\r\n\r\n";
    ReplaceLineBreaks(text);
    EXPECT_EQ(text, L"a  b\nc    ");
}

TEST_F(BulletinsTest, TheTickerQueuesRepeatsOnceAndNeverTheOneItShows) {
    LoadBulletins(
        "<row id=\"1\" kind=\"0\" oneOff=\"1\" text=\"Once\"/>\n"
        "<row id=\"7\" kind=\"0\" interval=\"10\" text=\"Seven\"/>\n"
        "<row id=\"8\" kind=\"0\" interval=\"10\" text=\"Eight\"/>\n"
        "<row id=\"9\" kind=\"1\" interval=\"10\" text=\"Not the ticker's\"/>\n");
    auto* bulletin = Make<DlgBulletin>("DlgBulletin.xml");
    ASSERT_NE(bulletin->GetTicker(), nullptr);

    // The message carries two 32-bit numbers, the first being the kind of update. They are sent in
    // this order in all the tests here that fill it in.
    Dispatch(306, [](engine::MessageWriter& w) { w.PutBits(0, 32), w.PutBits(0, 32); });
    EXPECT_EQ(bulletin->GetTicker()->GetText(), L"Once");
    // Rows 7 and 8 get a timer each. Row 1 has no interval, and row 9 is of the kind that the
    // middle prompt shows.
    EXPECT_EQ(bulletin->GetRepeatTimers().Timers().size(), 2u);

    // One millisecond more than the interval of 10 s, so each timer has surely come due.
    Advance(10001);
    Advance(10001); // each fired twice, each queued once
    EXPECT_EQ(bulletin->GetQueue(), (std::deque<std::int32_t>{7, 8}));

    TickerScrolledOut(bulletin);
    // The shown text has left the queue, which is why the next round can tell 7, on the ticker,
    // from 8, still waiting.
    EXPECT_EQ(bulletin->GetShownId(), 7);
    EXPECT_EQ(bulletin->GetTicker()->GetText(), L"Seven");
    Advance(10001); // 7 is on the ticker, 8 already waits
    EXPECT_EQ(bulletin->GetQueue(), (std::deque<std::int32_t>{8}));

    // A refresh while a text runs does not cut it off and takes nothing from the queue.
    Dispatch(306, [](engine::MessageWriter& w) { w.PutBits(2, 32), w.PutBits(0, 32); });
    EXPECT_EQ(bulletin->GetTicker()->GetText(), L"Seven");
    EXPECT_EQ(bulletin->GetQueue(), (std::deque<std::int32_t>{8}));

    TickerScrolledOut(bulletin);
    EXPECT_EQ(bulletin->GetTicker()->GetText(), L"Eight");
    TickerScrolledOut(bulletin);
    EXPECT_EQ(bulletin->GetTicker()->GetText(), L"");
    // With nothing left in the queue the ticker goes blank and the shown id falls back to -1.
    EXPECT_EQ(bulletin->GetShownId(), -1);

    // Logout empties the ticker and drops the timers.
    Dispatch(4);
    EXPECT_TRUE(bulletin->GetRepeatTimers().Timers().empty());
}

TEST_F(BulletinsTest, LoginSpreadsTheTickerBetweenThePortraitAndTheMiniMap) {
    auto* bulletin = Make<DlgBulletin>("DlgBulletin.xml");
    Dispatch(3); // without the portrait and the mini-map the bar stays
    EXPECT_EQ(bulletin->GetRect(), HUD_RECT(0, 0, 1024, 24));

    auto* head = Make<DlgCharHead>("DlgChar_Head.xml");
    auto* map = Make<DlgMiniMap>("DlgMiniMap.xml");
    // Sizes set here, so that the expected numbers do not hang on the two layouts.
    head->SetSize(180, 90);
    map->SetSize(150, 150);
    Dispatch(3);
    // The bar starts at the portrait's right edge, 180, and is 1024 - 180 - 150 = 694 wide, ending
    // where the mini-map begins.
    EXPECT_EQ(bulletin->GetRect(), HUD_RECT(180, 0, 1024 - 180 - 150, 24));
    // The ticker inside has to be resized along with its dialog.
    EXPECT_EQ(bulletin->GetTicker()->GetSize(), HUD_SIZE(1024 - 180 - 150, 24));
}

TEST_F(BulletinsTest, OnlyUpdateKindsZeroToTwoAndFiveTouchTheTicker) {
    // Kinds 3, 4 and 6 must leave the ticker blank; 5 shows that the same bulletin does appear
    // when the kind is right.
    for (std::uint32_t kind : {3u, 4u, 6u, 5u}) {
        SCOPED_TRACE(kind);
        LoadBulletins("<row id=\"1\" kind=\"0\" standing=\"1\" text=\"Standing\"/>\n");
        auto* bulletin = Make<DlgBulletin>("DlgBulletin.xml");
        Dispatch(306, [kind](engine::MessageWriter& w) { w.PutBits(kind, 32), w.PutBits(0, 32); });
        EXPECT_EQ(bulletin->GetTicker()->GetText(), kind == 5 ? L"Standing" : L"");
        // Each round gets a new screen and dialog, so a text from the round before cannot be
        // mistaken for this one's.
        CHUDInput_Instance().DeleteScreens();
        screen_ = AddScreen(2, "ScreenWorld");
    }
}

TEST_F(BulletinsTest, APinnedLinePausesTheAgeingOfTheOthers) {
    LoadBulletins(
        "<row id=\"5\" kind=\"1\" standing=\"1\" text=\"Pinned\"/>\n"
        "<row id=\"6\" kind=\"1\" interval=\"30\" text=\"Again\"/>\n");
    auto* prompt = Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    CHUDRoller* roller = prompt->GetRoller();
    ASSERT_NE(roller, nullptr); // the layout: lines stay 5 s and fade over 2 s

    prompt->AddRollingMessage(L"first\r\nline", -1);
    ASSERT_EQ(roller->GetLines().size(), 1u);
    EXPECT_EQ(roller->GetLines()[0].text, L"first  line");
    // The line is 3 s old when the message below brings in the standing bulletin.
    Advance(3000);
    Dispatch(306);
    // Row 6 has an interval, but no repeat timer runs while a line is pinned.
    EXPECT_TRUE(prompt->GetRepeatTimers().Timers().empty());
    Advance(60000); // pinned: only the pinned line is drawn and nothing ages

    // Without a standing bulletin the pin ends, the line ages on from 3 s and the repeats start.
    FreeDataTemplate();
    LoadBulletins("<row id=\"6\" kind=\"1\" interval=\"30\" text=\"Again\"/>\n");
    Dispatch(306);
    EXPECT_EQ(prompt->GetRepeatTimers().Timers().size(), 1u);
    // 3 + 1.5 = 4.5 s, still under the 5 s a line stays. Had the 60 s under the pin counted, the
    // line would be gone by now.
    Advance(1500);
    roller->FadeLines();
    EXPECT_EQ(roller->GetLines().size(), 1u);
    // 4.5 + 3 = 7.5 s, past the 5 s of staying and the 2 s of fading.
    Advance(3000);
    roller->FadeLines();
    EXPECT_TRUE(roller->GetLines().empty());
    // The repeat timer has run since the pin ended, so its 30 s are over and the text comes up by
    // itself.
    Advance(30001);
    ASSERT_EQ(roller->GetLines().size(), 1u);
    EXPECT_EQ(roller->GetLines()[0].text, L"Again");
}

TEST_F(BulletinsTest, SystemBulletinFlagsChooseThePlaces) {
    LoadBulletins("");
    auto* system = Make<DlgSystemPrompt>("DlgSystem_Prompt.xml");
    auto* prompt = Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    struct Case {
        std::int32_t flags;
        std::size_t system, middle, chat;
    };
    // The flags are bits: 1 is the system prompt, 2 the middle prompt and 4 the chat. 7 sets all
    // three and 0 shows the notice nowhere.
    const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 1, 0}, {4, 0, 0, 1}, {7, 1, 1, 1}};
    // The lists grow from row to row, so each row is judged by the difference from the totals
    // before it. Counting starts at 0, so all three lists must be empty at the beginning.
    std::size_t system0 = 0, middle0 = 0, chat0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SystemBulletin(c.flags, "Notice");
        EXPECT_EQ(system->GetView()->GetParagraphs().size() - system0, c.system);
        EXPECT_EQ(prompt->GetRoller()->GetLines().size() - middle0, c.middle);
        EXPECT_EQ(ChatManager::Instance().GetLines().size() - chat0, c.chat);
        system0 = system->GetView()->GetParagraphs().size();
        middle0 = prompt->GetRoller()->GetLines().size();
        chat0 = ChatManager::Instance().GetLines().size();
    }
}

TEST_F(BulletinsTest, ChatLinesTakeTheirChannelFromTheFlagsAndKeepMarkupCharactersAsText) {
    struct Case {
        std::int32_t flags;
        std::uint32_t channel;
        std::int32_t second;
    };
    LoadBulletins("");
    Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    // Bit 4 alone gives channel 0x2000. Adding 0x1000000 changes it to 0x4000 and adding 0x4000
    // changes it to 16; with both set, 0x4000 decides.
    const Case cases[] = {
        {4, 0x2000, 0}, {4 | 0x1000000, 0x4000, 100}, {4 | 0x4000, 16, 100}, {4 | 0x4000 | 0x1000000, 16, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ChatManager::Instance().ClearLines();
        SystemBulletin(c.flags, "1 < 2 & #coin:30#", 77);
        ASSERT_EQ(ChatManager::Instance().GetLines().size(), 1u);
        const ChatMessage& line = ChatManager::Instance().GetLines()[0];
        EXPECT_EQ(line.flags, c.channel);
        EXPECT_EQ(line.param0, 77u);
        EXPECT_EQ(line.param1, static_cast<std::uint32_t>(c.second));
        // '<' and '&' are escaped so that the chat shows them as text, while the coin marker is
        // still turned into money. A search is used because the line may hold more around the
        // message.
        EXPECT_NE(line.text.find("1 &lt; 2 &amp; " + Money(30)), std::string::npos) << line.text;
    }
}

TEST_F(BulletinsTest, MiddlePromptsTakeTheStyleColourOrTheirOwn) {
    LoadBulletins("");
    auto* prompt = Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml");
    // This prompt names a style, here 1, and its line must take that style's colour from the
    // resources.
    EnginePrompt(197, "styled", 1);
    // This message brings its own colour, written ahead of the text, and the line must use it as
    // it is.
    Dispatch(307, [](engine::MessageWriter& w) {
        w.PutBits(0xFF102030u, 32);
        w.PutText("fixed");
    });
    const auto& lines = prompt->GetRoller()->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, L"styled");
    EXPECT_EQ(lines[0].colour, CHUDRes_Instance().GetColor(1));
    EXPECT_EQ(lines[1].text, L"fixed");
    EXPECT_EQ(lines[1].colour, 0xFF102030u);
}

} // namespace
