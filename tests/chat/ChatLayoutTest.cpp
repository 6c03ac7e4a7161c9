// The chat layout in the account profile, the channel filter's masks, the name menu's
// requests, the shared character-information throttle and the information line of 314, and the reading
// of its fixed name fields.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/chat/DlgChatChannel.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/MapTemplate.h"
#include "game/chat/ChatCharInfoRecord.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDStringTable.h"
#include "invites/InviteFixture.h"
#include "platform/Format.h"

namespace {

// Builds the 132-byte record that the tests feed to FromBytes and deliver as message 314: name in
// bytes 0 to 39, level at 40, profession at 44, gang in 48 to 83, family in 84 to 123, map at 124
// and the last value at 128. The offsets are written out by hand here, so a change to the record's
// layout has to be made here too.
std::array<std::uint8_t, ChatCharInfoRecord::kBytes> Block(const std::string& name, std::int32_t level,
                                                           std::int32_t profession, const std::string& gang,
                                                           const std::string& family, std::int32_t map,
                                                           std::int32_t last) {
    // The zero fill ends a name shorter than its field. A name that fills its field gets no
    // terminator at all.
    std::array<std::uint8_t, ChatCharInfoRecord::kBytes> b{};
    auto put = [&](std::size_t at, std::int32_t v) {
        // Low byte first, whatever the host's byte order: -7 becomes 0xFFFFFFF9 and is laid down
        // as F9 FF FF FF. The cast to unsigned comes before the shift so that negative values
        // shift as plain bits.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    // Copies at most the field's 40 bytes, since a longer name would run into the level at offset
    // 40. The gang and family copies are capped in the same way.
    std::memcpy(b.data(), name.data(), std::min<std::size_t>(name.size(), 40));
    put(40, level);
    put(44, profession);
    std::memcpy(b.data() + 48, gang.data(), std::min<std::size_t>(gang.size(), 36));
    std::memcpy(b.data() + 84, family.data(), std::min<std::size_t>(family.size(), 40));
    put(124, map);
    put(128, last);
    return b;
}

TEST(ChatCharInfoRecordTest, NamesAreReadWithinTheirFields) {
    struct Case {
        const char* what;
        std::string name, gang, family;
    };
    // Names as long as their fields leave no zero byte before the next field. Level 52 follows the
    // full name directly, and its first byte is the character '4', so a reader that looked only
    // for a terminator would return a longer name and fail the comparison.
    const std::string full40(40, 'n'), full36(36, 'g');
    const Case cases[] = {
        {"short names", "Ann", "Guild", "Kin"},
        {"fields filled to the last byte", full40, full36, full40},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto block = Block(c.name, 52, 3, c.gang, c.family, 12, -7);
        const ChatCharInfoRecord r = ChatCharInfoRecord::FromBytes(block.data(), block.size());
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.gangName, c.gang);
        EXPECT_EQ(r.familyName, c.family);
        EXPECT_EQ(r.level, 52);
        EXPECT_EQ(r.profession, 3);
        EXPECT_EQ(r.mapId, 12);
        EXPECT_EQ(r.lastValue, -7);
    }
    const auto block = Block("Ann", 52, 3, "G", "F", 12, 9);
    // 44 bytes end exactly after the level (40 to 43) and before the profession at 44. The block
    // itself holds profession 3, so reading 0 shows that nothing past the given size was used.
    const ChatCharInfoRecord cut = ChatCharInfoRecord::FromBytes(block.data(), 44);
    EXPECT_EQ(cut.name, "Ann");
    EXPECT_EQ(cut.level, 52);
    EXPECT_EQ(cut.profession, 0) << "a short block reads as zero-filled";
}

// Runs the chat manager on the invite fixture, which supplies the clock, the delivered messages
// and the record of sent ones. The manager is a shared instance, so a test that depends on a mask,
// a visibility or the throttle first brings it to a known state.
class ChatLayoutTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        chat = &ChatManager::Instance();
        ASSERT_NE(chat->GetTopView(), nullptr);
        ASSERT_NE(chat->GetBottomView(), nullptr);
        ASSERT_NE(chat->GetChannelDialog(), nullptr);
        // The layout is saved to and loaded from this profile, so it has to exist before a test
        // calls SaveLayout or LoadLayout.
        ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    }
    // Returns the kind of each 210 message sent since the given position, in sending order. The
    // reader is sequential: the two numbers and two strings ahead of the kind must be taken in
    // exactly this order, or the kind is read from the wrong bits.
    std::vector<std::uint32_t> SocietyKinds(std::size_t from) const {
        std::vector<std::uint32_t> kinds;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 210) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            r->TakeString();
            r->TakeString();
            kinds.push_back(r->TakeBits(32));
            r->Release();
        }
        return kinds;
    }
    std::size_t CountSent(std::uint32_t id, std::size_t from) const {
        std::size_t n = 0;
        for (const host::SentMessage& m : SentFrom(from)) n += m.gameId == id ? 1 : 0;
        return n;
    }

    ChatManager* chat = nullptr;
};

TEST_F(ChatLayoutTest, AnEmptyProfileGivesEveryChannelAndTheTopView) {
    // Hidden first, so that the view being visible afterwards can only come from LoadLayout.
    chat->ShowTopView(false);
    chat->LoadLayout();
    EXPECT_TRUE(chat->GetTopView()->IsVisible());
    EXPECT_EQ(chat->GetTopMask(), 0xFFFFFFFFu);
    EXPECT_EQ(chat->GetBottomMask(), 0xFFFFFFFFu);
    ASSERT_NE(chat->GetViewMenu(), nullptr);
    EXPECT_EQ(chat->GetViewMenu()->FindItemByID(1)->GetCaption(), GetHUDString("IDS_MENU_CHAT_HIDE_TOP_CHATVIEW"));
}

// The bottom view's menu as the player uses it: its first item hides the top view and then offers to show
// it, the filter item keeps its caption, and the first item shows the view again.
TEST_F(ChatLayoutTest, TheViewMenuTogglesTheTopViewAndCaptionsItsOwnItem) {
    // The loop below expects its first click to hide the view, so the view must start out shown.
    chat->ShowTopView(true);
    CHUDMenu* menu = chat->GetViewMenu();
    ASSERT_NE(menu, nullptr);
    CHUDWindow* spot = chat->GetBottomView()->FindChildByID(ChatView::kMenuSpotId);
    ASSERT_NE(spot, nullptr);
    auto click = [](const HUD_POSITION& at) {
        CHUDInput_Instance().OnLeftButtonDown(at);
        CHUDInput_Instance().OnLeftButtonUp(at);
    };
    auto open = [&] {
        const HUD_RECT r = spot->GetScreenRect();
        click(HUD_POSITION(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2));
        ASSERT_TRUE(Active()->IsPopup(menu));
    };
    auto captions = [&] {
        std::vector<std::wstring> out;
        for (int i = 0; i < menu->GetItemCount(); ++i) out.push_back(std::wstring(menu->GetItem(i)->GetCaption()));
        return out;
    };
    const std::wstring hide = GetHUDString("IDS_MENU_CHAT_HIDE_TOP_CHATVIEW");
    const std::wstring show = GetHUDString("IDS_MENU_CHAT_SHOW_TOP_CHATVIEW");
    const std::wstring filter = GetHUDString("IDS_MENU_CHAT_CHANNEL_FILTER");
    ASSERT_EQ(menu->GetItem(0)->GetID(), 1) << "the top view's item comes first";
    // The value is the visibility expected after the click: the first pass hides the view and must
    // then find the "show" caption, the second shows it and must find "hide".
    for (bool shownAfter : {false, true}) {
        SCOPED_TRACE(shownAfter ? "show" : "hide");
        open();
        // The item's position is relative to the menu, so the menu's own position is added; the
        // last offset moves the point from the item's corner to its inside.
        click(menu->GetPos() + menu->GetItemPos(menu->GetItem(0)) + HUD_POSITION(10, 6));
        EXPECT_FALSE(Active()->IsPopup(menu));
        EXPECT_EQ(chat->GetTopView()->IsVisible(), shownAfter);
        open();
        EXPECT_EQ(captions(), (std::vector<std::wstring>{shownAfter ? hide : show, filter}));
        // The menu was opened again just to read its captions. It is closed here so that the next
        // pass starts without a popup.
        Active()->ClosePopups();
    }
}

TEST_F(ChatLayoutTest, TheLayoutRoundTripsAndStacksOnTheInput) {
    {
        const float scale = CHUDManager_Instance().GetScaleFactor();
        ChatView* top = chat->GetTopView();
        ChatView* bottom = chat->GetBottomView();
        // The limits are set wide enough for every size used below, from 120 by 90 up to 330 by
        // 150.
        top->SetLimits(HUD_SIZE(10, 10), HUD_SIZE(900, 900));
        bottom->SetLimits(HUD_SIZE(10, 10), HUD_SIZE(900, 900));
        top->SetRect(HUD_RECT(30, 99, 330, 120));
        bottom->SetRect(HUD_RECT(30, 219, 330, 150));
        chat->ShowTopView(false);
        chat->SaveLayout();
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(g_ProfileAccount.GetPosition("ChatViewTop_Pos", x, y));
        ASSERT_TRUE(g_ProfileAccount.GetSize("ChatViewBottom_Size", w, h));
        // Sizes and positions are divided by the scale and rounded to the nearest whole number. At
        // a scale of 1.5, for example, a width of 330 would be stored as 220.
        EXPECT_EQ(x, static_cast<int>(30 / scale + 0.5f)) << "stored unscaled";
        EXPECT_EQ(w, static_cast<int>(330 / scale + 0.5f));
        EXPECT_EQ(h, static_cast<int>(150 / scale + 0.5f));

        // Both views get a different x, width and height, so the values checked after the load
        // must have come from the profile.
        top->SetRect(HUD_RECT(600, 0, 120, 90));
        bottom->SetRect(HUD_RECT(600, 0, 120, 90));
        chat->LoadLayout();
        EXPECT_FALSE(top->IsVisible());
        EXPECT_EQ(top->GetRect().pos.x, 30);
        EXPECT_EQ(top->GetRect().size.width, 330);
        EXPECT_EQ(top->GetRect().size.height, 120);
        EXPECT_EQ(bottom->GetRect().size.height, 150);
        CHUDWindow* input = Active()->FindDialog("DlgChat_Input");
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(bottom->GetRect().pos.y, input->GetPos().y - 150) << "only x, width and height come back";
        // The views stack upwards from the input: the bottom view's y is the input's y less 150,
        // and the top view's is a further 120 less. The y values of 99 and 219 set before saving
        // play no part.
        EXPECT_EQ(top->GetRect().pos.y, bottom->GetRect().pos.y - 120);
    }
}

TEST_F(ChatLayoutTest, TheFilterClearsOnlyListedBitsAndReportsTheNewMask) {
    // The argument holds the bits to keep. Eight bits that have a box but are not in it are
    // cleared, which leaves 0xFFEFAF62; a bit such as 0x20 was not asked for either, yet stays set
    // because no box stands for it.
    DlgChatChannel* filter = chat->GetChannelDialog();
    EXPECT_EQ(filter->ApplyTopMask(0x2000 | 0x8000 | 0x2), 0xFFFFFFFFu & ~(0x1000u | 0x8 | 0x1 | 0x4 | 0x4000 | 0x10 | 0x100000 | 0x80))
        << "bits without a box stay set";
    filter->ApplyTopMask(0xFFFFFFFFu);
    filter->ApplyBottomMask(0xFFFFFFFFu);
    chat->LoadLayout();
    // The box is changed directly, so Recompute has to be called afterwards to carry its state
    // into the view's mask. Only bit 0x2 goes, giving 0xFFFFFFFD.
    filter->m_pChkTop[1]->SetCheck(0); // the normal channel
    filter->Recompute();
    EXPECT_EQ(chat->GetTopMask(), ~0x2u);
    EXPECT_EQ(chat->GetTopMask() & (0x2000u | 0x8000u), 0x2000u | 0x8000u);
    EXPECT_EQ(chat->GetBottomMask(), 0xFFFFFFFFu);
    chat->SaveLayout();
    int stored = 0;
    ASSERT_TRUE(g_ProfileAccount.GetSetting("ChatViewTop_Channel", stored));
    // Settings are signed, so this mask is held as -3 and must be cast back before it is compared.
    EXPECT_EQ(static_cast<std::uint32_t>(stored), ~0x2u);
}

TEST_F(ChatLayoutTest, TheNameMenuSendsItsRequestsAndNoneForTheOwnName) {
    CHUDMenu* menu = chat->GetNameMenu();
    ASSERT_NE(menu, nullptr);
    chat->ShowNameMenu(menu, 0, local.name);
    EXPECT_NE(menu->GetItem(0)->GetCaption(), hints::Wide(local.name)) << "no menu for the own name";

    // For another player the name becomes the caption of item 0, which is disabled and serves as a
    // heading.
    chat->ShowNameMenu(menu, 5, "路人");
    EXPECT_EQ(menu->GetItem(0)->GetCaption(), L"路人");
    EXPECT_FALSE(menu->IsItemEnabled(menu->GetItem(0)));
    EXPECT_EQ(menu->GetItem(9)->GetCaption(), GetHUDString("IDS_MENU_CHAT_RIGHTCLICK_APPLY_GANG"));
    // Taken before the clicks, so that messages sent earlier do not count.
    const std::size_t from = SentSize();
    for (int item : {2, 3, 5, 8, 9, 11}) chat->OnNameMenu(item);
    Frames(1);
    // The kinds follow the order of the clicks: item 2 sends 1, item 3 sends 257, item 5 sends
    // 1617, item 8 sends 259, item 9 sends 516 and item 11 sends 1536. Item 10 is tested apart
    // because it sends message 610 instead of 210.
    EXPECT_EQ(SocietyKinds(from), (std::vector<std::uint32_t>{1, 257, 1617, 259, 516, 1536}));
    chat->OnNameMenu(10);
    Frames(1);
    EXPECT_EQ(CountSent(610, from), 1u);
}

TEST_F(ChatLayoutTest, CharacterInformationIsAskedAtMostOnceInTwoSeconds) {
    const std::size_t from = SentSize();
    // Steps past the two seconds first, so that a request made earlier cannot hold back the first
    // one here.
    engine_->StepClock(2100);
    chat->RequestCharInfo("路人");
    chat->OnNameMenu(6); // the name menu shares the throttle
    engine_->StepClock(1900);
    chat->RequestCharInfo("路人");
    Frames(1);
    EXPECT_EQ(CountSent(313, from), 1u);
    // Now 2100 ms after the request that was sent, but only 200 ms after the one dropped at 1900.
    // That this one goes out shows that a dropped request does not start the wait again.
    engine_->StepClock(200);
    chat->RequestCharInfo("路人");
    Frames(1);
    EXPECT_EQ(CountSent(313, from), 2u);
}

TEST_F(ChatLayoutTest, AnAnswerBecomesAnEscapedSystemLine) {
    const auto& maps = g_pDataTemplate->GetMapTemplateList();
    ASSERT_FALSE(maps.empty());
    const MapTemplate& map = maps.front();
    // The name holds markup characters to test the escaping, the empty gang must appear as the
    // IDS_NULL text, and the map id is taken from the loaded list so that its display name can be
    // looked up.
    const auto block = Block("<A&B>", 40, 1, "", "家", map.id, 77);
    const std::size_t lines = chat->GetLines().size();
    Deliver(314, [&](engine::MessageWriter& w) { w.PutData(block.data(), block.size() * 8); });
    ASSERT_EQ(chat->GetLines().size(), lines + 1);
    const ChatMessage& line = chat->GetLines().back();
    EXPECT_EQ(line.flags, 0x2000u);
    EXPECT_TRUE(line.senderName.empty());
    std::wstring expected = platform::FormatWide(
        GetHUDString("IDS_DLG_CHAT_CHARINFO_FMT"), std::wstring(L"<A&B>"), 40, std::wstring(GetProfessionName(1)),
        GetHUDString("IDS_NULL"), std::wstring(L"家"), hints::Wide(map.displayName), std::wstring(), 77);
    // Escaped once, after formatting, so the expected text covers the whole line and not just the
    // name.
    XmlEscape(expected);
    EXPECT_NE(line.text.find(hints::Utf8(expected)), std::string::npos) << line.text;
    // Checked against a literal as well, because the expected text above relies on XmlEscape
    // itself.
    EXPECT_NE(line.text.find("&lt;A&amp;B&gt;"), std::string::npos);
}

TEST_F(ChatLayoutTest, AnswersCutShortOrWithFiguresNoCharacterHasAreRefused) {
    // A record with acceptable values, so the two cases that use it can only be refused for their
    // length. 130 bytes stop halfway through the last value, which fills 128 to 131.
    const auto whole = Block("路人", 40, 1, "", "", 0, 77);
    struct Case {
        const char* what;
        std::array<std::uint8_t, ChatCharInfoRecord::kBytes> block;
        std::size_t bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"empty", whole, 0, "ChatManager: a character information cut short was refused"},
        {"cut inside the last field", whole, 130, "ChatManager: a character information cut short was refused"},
        {"no name", Block("", 40, 1, "", "", 0, 77), 132, "ChatManager: a character information with no name was refused"},
        {"level -5", Block("路人", -5, 1, "", "", 0, 77), 132,
         "ChatManager: a character information with a level below 1 was refused"},
        {"level 0", Block("路人", 0, 1, "", "", 0, 77), 132,
         "ChatManager: a character information with a level below 1 was refused"},
        {"reputation at int's bottom", Block("路人", 40, 1, "", "", 0, INT32_MIN), 132,
         "ChatManager: a character information with a negative reputation was refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t lines = chat->GetLines().size();
        Deliver(314, [&](engine::MessageWriter& w) {
            if (c.bytes) w.PutData(c.block.data(), c.bytes * 8);
        });
        EXPECT_EQ(chat->GetLines().size(), lines);
        EXPECT_TRUE(Logged(c.logged));
    }
    // Reputation 0 and level 1 are a character's.
    const auto low = Block("路人", 1, 1, "", "", 0, 0);
    const std::size_t lines = chat->GetLines().size();
    Deliver(314, [&](engine::MessageWriter& w) { w.PutData(low.data(), low.size() * 8); });
    EXPECT_EQ(chat->GetLines().size(), lines + 1);
}

} // namespace
