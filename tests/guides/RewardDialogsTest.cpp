// The small reward dialogs in the running shell: the gained items' row (kinds shown, the two seconds and
// the fade, the list's bound, map changes), the newbie online reward (count-down and clock, collecting
// early and when ready, the same item again, the end) and the rank reward page (pages, link requests).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "GuiInterfaces/activities/PnlActivityReward.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/DlgRankReward.h"
#include "GuiInterfaces/guides/DlgShowGainItem.h"
#include "GuiInterfaces/guides/DlgTyroReward.h"
#include "game/slots/HUDSlot.h"
#include "common/PictureReferences.h"
#include "common/TestPaths.h"
#include "game/slots/ItemSlotObject.h"
#include "dialogs/BagFixture.h"
#include "engine/LTMessage.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "host/BitMessage.h"
#include "datalayer/ItemTemplate.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTimerLabel.h"
#include "game/screens/FindWorldScreenDialog.h"

namespace shelltest {
namespace {

constexpr std::int32_t kGem = 30001;     // kind 9: shown
constexpr std::int32_t kTalisman = 21101; // kind 11: shown
constexpr std::int32_t kPotion = 20001;  // kind 2: not shown

class RewardDialogsTest : public BagFixture {
protected:
    void Start() { StartWithBag(4, {}); }
    template <class T>
    static T* World(const char* name) {
        // Null when no dialog has that name or when it is of another type, so callers check the
        // result before using it.
        return dynamic_cast<T*>(FindWorldScreenDialog(name));
    }
    // Empty when the slot is missing, holds nothing or has no count text. A count of 1 is shown
    // without a number too, so an empty text alone doesn't prove an empty slot.
    static std::wstring CountText(HUDSlot* slot) {
        SlotObject* object = slot ? slot->GetObject() : nullptr;
        CHUDTextBlock* text = object ? object->GetCountTextBlock() : nullptr;
        return text ? text->GetText() : std::wstring();
    }
};

TEST_F(RewardDialogsTest, GainsShowTwoSecondsThenFadeOverFourAndAQuarter) {
    Start();
    auto* gains = World<DlgShowGainItem>("DlgGetItem");
    ASSERT_NE(gains, nullptr);
    ASSERT_TRUE(gains->IsLoaded());
    EXPECT_FALSE(gains->IsVisible());

    // An item of a kind that isn't shown leaves no entry behind, and the dialog stays hidden.
    gains->AddGainAt(kPotion, 1, 100.0f);
    EXPECT_TRUE(gains->GetEntries().empty());
    EXPECT_FALSE(gains->IsVisible());

    // The time is handed in rather than read from a clock, so the ages below are exact: the gain
    // arrives at 100.0 and its two seconds end at 102.0.
    gains->AddGainAt(kGem, 5, 100.0f);
    ASSERT_TRUE(gains->IsVisible());
    gains->UpdateAt(101.9f);
    ASSERT_EQ(gains->GetEntries().size(), 1u);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 255);
    // A fade start of 0 means that the fade hasn't begun.
    EXPECT_EQ(gains->GetEntries()[0].fadeStart, 0.0f);
    EXPECT_TRUE(gains->GetSlot(0)->IsVisible());
    EXPECT_FALSE(gains->GetSlot(1)->IsVisible());
    EXPECT_EQ(CountText(gains->GetSlot(0)), L"5");

    gains->UpdateAt(102.0f); // the fade starts; still fully shown this frame
    EXPECT_EQ(gains->GetEntries()[0].alpha, 255);
    // The alpha falls by 60 a second from the start of the fade: after 2 seconds it is 255 - 60 x
    // 2 = 135, and after 4.2 seconds 255 - 60 x 4.2 = 3.
    gains->UpdateAt(104.0f);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 135);
    gains->UpdateAt(106.2f);
    ASSERT_EQ(gains->GetEntries().size(), 1u);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 3);
    // After 4.25 seconds 255 - 60 x 4.25 is exactly 0. The entry is removed in that same update,
    // and the dialog hides with its last entry.
    gains->UpdateAt(106.25f);
    EXPECT_TRUE(gains->GetEntries().empty());
    EXPECT_FALSE(gains->IsVisible());
}

TEST_F(RewardDialogsTest, GainsKeepSixDropTheOldestAndClearOnMapOrLogin) {
    Start();
    auto* gains = World<DlgShowGainItem>("DlgGetItem");
    ASSERT_NE(gains, nullptr);
    // The count doubles as a mark for the order of arrival. Seven gains go in, the seventh pushes
    // out the first, and counts 2 to 7 remain.
    for (int i = 1; i <= 7; ++i) gains->AddGainAt(i % 2 ? kGem : kTalisman, i, 10.0f);
    ASSERT_EQ(gains->GetEntries().size(), 6u);
    EXPECT_EQ(gains->GetEntries().front().count, 2);
    EXPECT_EQ(gains->GetEntries().back().count, 7);
    // The slots are filled by the update, not by adding, so their texts are read after it. Slot 0
    // holds the oldest entry, and slot 4 the fifth, with count 6.
    gains->UpdateAt(10.5f);
    EXPECT_EQ(CountText(gains->GetSlot(0)), L"2");
    EXPECT_EQ(CountText(gains->GetSlot(4)), L"6");

    // The list is full, so this gain drops count 2 and leaves 3, 4, 5, 6, 7, 1. Each entry moves
    // up one slot, which puts 7 in slot 4.
    gains->AddGainAt(kGem, 1, 10.0f);
    gains->UpdateAt(10.5f);
    EXPECT_EQ(CountText(gains->GetSlot(4)), L"7");

    for (std::uint32_t id : {43u, 3u}) {
        SCOPED_TRACE(id);
        // This gain comes as a server message with the item and its count, the way it does in
        // play. It is there so that each of the two clearing messages has something to clear.
        Game(768, {"u32:" + std::to_string(kGem), "u32:1"});
        Frames(1);
        ASSERT_FALSE(gains->GetEntries().empty());
        EXPECT_TRUE(gains->IsVisible());
        if (id == 3)
            Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
        else
            Game(43);
        Frames(1);
        EXPECT_TRUE(gains->GetEntries().empty());
        EXPECT_FALSE(gains->IsVisible());
    }
}

// Entries that fade out in a frame give their slots to the entries after them in that same frame: every
// remaining entry is shown and aged in order, and no slot keeps a removed one.
TEST_F(RewardDialogsTest, FadedOutGainsGiveTheirSlotsToTheNextInTheSameFrame) {
    Start();
    auto* gains = World<DlgShowGainItem>("DlgGetItem");
    ASSERT_NE(gains, nullptr);
    gains->AddGainAt(kGem, 1, 0.0f);
    gains->AddGainAt(kGem, 2, 0.0f);
    // These four arrive three seconds before the end of the first two's fade needs their slots: at
    // 6.25 they are 1.25 seconds old, still within their two seconds and fully shown.
    for (int i = 3; i <= 6; ++i) gains->AddGainAt(kGem, i, 5.0f);
    gains->UpdateAt(2.0f);  // the first two start fading
    gains->UpdateAt(6.25f); // and are gone: 255 - 60 x 4.25 = 0
    ASSERT_EQ(gains->GetEntries().size(), 4u);
    EXPECT_EQ(gains->GetEntries().front().count, 3);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(gains->GetSlot(k)->IsVisible());
        // Slot k must show count k + 3: slots 0 and 1 now hold the third and fourth gains, not the
        // two that have gone.
        EXPECT_EQ(CountText(gains->GetSlot(k)), std::to_wstring(k + 3));
    }
    EXPECT_FALSE(gains->GetSlot(4)->IsVisible());
    // Hiding the slot isn't enough; the object of the entry that used it must be gone as well.
    EXPECT_EQ(gains->GetSlot(4)->GetObject(), nullptr);

    // Their two seconds ended at 7.0, and this is the first update to see it. At 12.25 the alpha
    // is 255 - 60 x 4.25 = 0 for all four, so one update removes the whole list.
    gains->UpdateAt(8.0f); // the rest start fading together, and go together
    gains->UpdateAt(12.25f);
    EXPECT_TRUE(gains->GetEntries().empty());
    for (int k = 0; k < DlgShowGainItem::kSlotCount; ++k) EXPECT_EQ(gains->GetSlot(k)->GetObject(), nullptr) << k;
    EXPECT_FALSE(gains->IsVisible());
}

TEST_F(RewardDialogsTest, NewbieRewardCountsDownWithItsClockAndCollectsOnlyWhenReady) {
    Start();
    auto* tyro = World<DlgTyroReward>("DlgReward_NewHand");
    ASSERT_NE(tyro, nullptr);
    ASSERT_TRUE(tyro->IsLoaded());
    EXPECT_FALSE(tyro->IsVisible());

    // Message 489 carries the state, the whole waiting time, the time left, the item and its
    // count: here state 0 with 150 of 600 seconds to go.
    Game(489, {"u8:0", "u32:600", "u32:150", "u32:" + std::to_string(kGem), "u32:3"});
    Frames(1);
    ASSERT_TRUE(tyro->IsVisible());
    EXPECT_EQ(tyro->GetState(), 0);
    EXPECT_TRUE(tyro->GetCountDown()->IsVisible());
    EXPECT_FALSE(tyro->GetPicture()->IsVisible());
    // Kept to be compared further down, where the same item arrives again.
    SlotObject* object = tyro->GetSlot()->GetObject();
    ASSERT_NE(object, nullptr);
    CHUDSprite* clock = object->GetOverlaySprite();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetName(), "HUD\\Sprite\\iconmark.spr");
    EXPECT_FALSE(clock->IsLoop());
    EXPECT_FLOAT_EQ(clock->GetPlayTime(), 600.0f);
    // The clock begins where the waiting stands, not at zero: (600 - 150) / 600 = 0.75 of the way
    // round. Its play time is the whole wait, and it doesn't loop, so it runs out together with
    // the waiting time.
    EXPECT_FLOAT_EQ(clock->GetTimeOffset() / clock->GetPlayTime(), 0.75f);
    EXPECT_TRUE(clock->IsVisible());
    EXPECT_EQ(CountText(tyro->GetSlot()), L"3");

    // Pressed while waiting: 18818, nothing sent.
    std::size_t mark = SentSize();
    tyro->OnCollect(nullptr);
    EXPECT_EQ(PromptsAfter(2), (std::vector<std::string>{"在线时间未到，还不能领取奖励"}));
    EXPECT_TRUE(SentFields(DlgTyroReward::kMsgGainRequest, mark).empty());

    // Ready, same item: the object stays, only its count changes; each press sends once.
    Game(489, {"u8:1", "u32:600", "u32:0", "u32:" + std::to_string(kGem), "u32:1"});
    Frames(1);
    EXPECT_EQ(tyro->GetSlot()->GetObject(), object);
    // The count fell from 3 to 1, and a single item shows no number; a stale "3" would mean that
    // the kept object wasn't updated.
    EXPECT_EQ(CountText(tyro->GetSlot()), L"");
    EXPECT_TRUE(tyro->GetPicture()->IsVisible());
    EXPECT_FALSE(tyro->GetCountDown()->IsVisible());
    mark = SentSize();
    // The dialog keeps no note of having asked already, so two presses give two requests. Its
    // state changes when the server sends a new one.
    tyro->OnCollect(nullptr);
    tyro->OnCollect(nullptr);
    EXPECT_EQ(SentFields(DlgTyroReward::kMsgGainRequest, mark).size(), 2u);
    EXPECT_TRUE(PromptsAfter(1).empty());

    // No reward to show, then the end.
    Game(489, {"u8:2", "u32:0", "u32:0", "u32:" + std::to_string(kGem), "u32:1"});
    Frames(1);
    EXPECT_FALSE(tyro->IsVisible());
    // Shown again first, so that message 490 has a visible dialog to close.
    Game(489, {"u8:1", "u32:600", "u32:0", "u32:" + std::to_string(kGem), "u32:1"});
    Frames(1);
    EXPECT_TRUE(tyro->IsVisible());
    Game(490);
    Frames(1);
    EXPECT_FALSE(tyro->IsVisible());
}

TEST_F(RewardDialogsTest, RankRewardPageShowsTheNpcsPage) {
    // The picture is saved in the case's own temporary folder, not where the test runs.
    const std::string out = root_.File("out");
    std::filesystem::create_directories(out);
    // Set before Start, which brings the shell up with these options. The lambda keeps its own
    // copy of the path, as it is called later.
    adjustOptions_ = [out](host::HostOptions& options) { options.outFolder = out; };
    Start();
    Press(27); // the system menu the start-up script opens
    Frames(1);
    ASSERT_NE(g_pDlgRankReward, nullptr);
    g_pDlgRankReward->ShowPage(
        "<Content><Paragraph><String color=\"0xFFFFE03D\" fontstyle=\"10000\">本周排行奖励</String></Paragraph>"
        "<Paragraph><String fontstyle=\"10000\">等级排行前十名可领取：</String></Paragraph>"
        "<Paragraph><Link id=\"101\" color=\"0xFF38FF45\" fontstyle=\"10000\">领取等级排行奖励</Link></Paragraph>"
        "<Paragraph><Link id=\"102\" color=\"0xFF38FF45\" fontstyle=\"10000\">领取财富排行奖励</Link></Paragraph>"
        "</Content>");
    Frames(2);
    // Just a file name: the picture lands in the output folder set above, where the next line
    // looks for it.
    ASSERT_TRUE(engine_->SaveScreenshot("rank-reward.png"));
    // Checked on its own, so that a picture that was never written is told apart from one that
    // differs from its reference.
    ASSERT_TRUE(std::filesystem::exists(out + "/rank-reward.png"));
    ExpectPicturesMatchReferences("guides", out, {"rank-reward.png"});
}

TEST_F(RewardDialogsTest, RankRewardPageReplacesItselfAndEveryLinkAsksTheServer) {
    Start();
    ASSERT_NE(g_pDlgRankReward, nullptr);
    ASSERT_TRUE(g_pDlgRankReward->IsLoaded());
    const std::string paragraph = "<Paragraph><String>page</String></Paragraph>";
    g_pDlgRankReward->ShowPage("<Content>" + paragraph + paragraph + "</Content>");
    EXPECT_TRUE(g_pDlgRankReward->IsVisible());
    EXPECT_EQ(g_pDlgRankReward->GetPage()->GetParagraphs().size(), 2u);
    // One paragraph, not three: a new page takes the place of the old one instead of being added
    // to it.
    g_pDlgRankReward->ShowPage("<Content>" + paragraph + "</Content>");
    EXPECT_EQ(g_pDlgRankReward->GetPage()->GetParagraphs().size(), 1u);

    // An empty link is sent like any other; the page doesn't filter what the link says.
    for (const std::string link : {"7", ""}) {
        SCOPED_TRACE(link);
        const std::size_t mark = SentSize();
        // The event is built with the page's own control id and handed straight to the handler, so
        // no mouse position is needed.
        GuiStringEvent event(g_pDlgRankReward->GetPage()->GetID(), RichLinkElement::kEventClick, link);
        g_pDlgRankReward->OnLink(&event);
        const auto& sent = engine_->Sent();
        ASSERT_EQ(sent.size(), mark + 1);
        EXPECT_EQ(sent.back().gameId, DlgRankReward::kMsgRewardSelect);
        EXPECT_EQ(sent.back().flags, 1u);
        engine::MessageReader* r = host::NewMessageReader(sent.back().bytes.data(), sent.back().bits);
        // Two 32-bit values come before the part checked here. Reads go strictly in order, so they
        // must be taken first, or the checks below would look at the wrong bits.
        r->TakeBits(32);
        r->TakeBits(32);
        EXPECT_EQ(r->TakeBits(32), 1u);
        EXPECT_EQ(r->TakeString(), link);
        // The reader was made for this message and is released once the last field is read.
        r->Release();
        // Following a link doesn't close the page.
        EXPECT_TRUE(g_pDlgRankReward->IsVisible());
    }
}

// A 568-byte reward record: title, money, currency, pick counts, the two groups and the name.
struct AwardRecordBytes {
    // All zero to start with, so fields a test doesn't set read as 0 and entries it doesn't fill
    // are empty.
    std::uint8_t bytes[PnlActivityReward::RewardInfo::kSize] = {};
    // Writes the value lowest byte first whatever the machine's own order: 1500 is 0x5DC and
    // becomes DC 05 00 00. The cast to unsigned comes before the shift so that negative values
    // keep their bit pattern.
    void Put(std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
    // Each group has six entries of 24 bytes, so group 0 runs from 24 to 168 and group 1 from 168
    // to 312, where the name starts. Group 1's entry 5 begins at 168 + 24 x 5 = 288, with its id
    // at 296, its count at 300 and the bound flag at 304.
    void Item(int group, int i, std::int32_t id, std::int32_t count, std::uint8_t bound = 0) {
        const std::size_t at = (group ? 168 : 24) + 24 * i;
        Put(at + 8, id);
        Put(at + 12, count);
        bytes[at + 16] = bound;
    }
    // Turns the record into message arguments: the reward id first, then every byte as a field of
    // its own, which keeps the layout exactly as Put and Item wrote it.
    std::vector<std::string> Fields(std::uint32_t rewardId) const {
        std::vector<std::string> out = {"u32:" + std::to_string(rewardId)};
        for (std::size_t i = 0; i < sizeof bytes; ++i) out.push_back("u8:" + std::to_string(bytes[i]));
        return out;
    }
};

TEST_F(RewardDialogsTest, RewardRecordReadsItsOffsetsAndBoundsItsName) {
    AwardRecordBytes r;
    r.Put(0, 7);
    r.Put(4, 1500);
    r.Put(8, 3);
    r.Put(12, 2);
    r.Put(16, 0);
    r.Item(0, 0, kGem, 5, 1);
    r.Item(1, 5, kTalisman, 1);
    // The name has the 256 bytes from 312 to the end at 568. With all of them filled there is no
    // terminator to stop at, so the decoder has to stop at the end of the record by itself.
    std::memset(r.bytes + 312, 'A', sizeof r.bytes - 312); // a name without its terminator
    PnlActivityReward::RewardInfo info;
    ASSERT_TRUE(info.Decode(r.bytes, sizeof r.bytes));
    EXPECT_EQ(info.titleId, 7);
    EXPECT_EQ(info.money, 1500);
    EXPECT_EQ(info.currency, 3);
    EXPECT_EQ(info.pickCount[0], 2);
    EXPECT_EQ(info.groups[0][0].itemTemplateId, kGem);
    EXPECT_EQ(info.groups[0][0].count, 5);
    EXPECT_EQ(info.groups[0][0].bound, 1);
    EXPECT_EQ(info.groups[1][5].itemTemplateId, kTalisman);
    EXPECT_EQ(info.name, std::string(256, 'A'));
    // A record one byte short is refused as a whole.
    EXPECT_FALSE(info.Decode(r.bytes, sizeof r.bytes - 1));

    // Icon ids come from any markup: only 0 to 11 name an entry.
    Start();
    PnlActivityReward page;
    page.SetEntry(0, {kGem, 1, 1});
    ItemTemplate item;
    EXPECT_TRUE(page.GetRewardEntry(0, item));
    // The entry's bound flag of 1 comes out as bind kind 2 on the item.
    EXPECT_EQ(item.bindKind, 2);
    // Two groups of six give ids 0 to 11, so these are the neighbours on either side and one far
    // outside.
    for (int id : {-1, 12, 1 << 20}) EXPECT_FALSE(page.GetRewardEntry(id, item)) << id;
}

TEST_F(RewardDialogsTest, RewardPagePicksWithinTheCountAndTellsTheServer) {
    Start();
    ASSERT_NE(g_pDlgGuideSystem, nullptr);
    PnlActivityReward* page = g_pDlgGuideSystem->GetActivityRewardPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(PnlActivityReward::Instance(), page);

    AwardRecordBytes r;
    // Two picks are allowed from group 0 and none from group 1.
    r.Put(12, 2);
    r.Put(16, 0);
    for (int i = 0; i < 4; ++i) r.Item(0, i, kGem, i + 1);
    r.Item(1, 1, kTalisman, 1); // group 1's first entry is empty: not shown
    // The size of the literal includes its terminator, so the name ends properly within its field.
    std::memcpy(r.bytes + 312, "春节礼包", sizeof("春节礼包"));
    Game(533, r.Fields(42));
    Frames(1);
    ASSERT_EQ(page->GetRewardId(), 42u);
    EXPECT_TRUE(page->GetConfirmButton()->IsVisible());

    page->Pick(1);
    // Picking the same entry twice keeps it once and doesn't use up the second pick.
    page->Pick(1);
    EXPECT_EQ(page->GetPicks(0), std::vector<std::uint32_t>{1});
    // Entries 1 and 2 fill the two picks. Picking 3 then drops the oldest, 1, and leaves 2 and 3.
    page->Pick(2);
    page->Pick(3);
    EXPECT_EQ(page->GetPicks(0), (std::vector<std::uint32_t>{2, 3}));
    // Ids run on across the groups, so 7 is 6 + 1: entry 1 of group 1, the talisman.
    page->Pick(7); // group 1 allows none: kept nowhere
    EXPECT_TRUE(page->GetPicks(1).empty());

    // A link while a reward shows sends nothing; confirm sends the masks and the script query.
    std::size_t mark = SentSize();
    GuiStringEvent link(page->GetText()->GetID(), RichLinkElement::kEventClick, "3");
    page->GetText()->FireEvent(RichLinkElement::kEventClick, link);
    EXPECT_TRUE(SentIds(mark).empty());
    page->Confirm();
    // The fields are the reward id and one mask for each group, with a bit for every picked entry:
    // entries 2 and 3 give 4 + 8 = 0xC, and group 1 gives 0.
    EXPECT_EQ(SentFields(PnlActivityReward::kMsgAwardConfirm, mark),
              (std::vector<std::vector<std::int32_t>>{{42, 0xC, 0}}));
    EXPECT_EQ(SentFields(PnlActivityReward::kMsgScriptQuery, mark), (std::vector<std::vector<std::int32_t>>{{77, 5}}));
    // Confirming ends the reward at once: the id goes back to 0 and the button hides without
    // waiting for an answer.
    EXPECT_EQ(page->GetRewardId(), 0u);
    EXPECT_FALSE(page->GetConfirmButton()->IsVisible());

    // A talk page's links go to the server; hiding always answers the token with flag 1.
    page->ShowTalkMarkup("<Content><Paragraph><String>talk</String></Paragraph></Content>");
    mark = SentSize();
    // The same event that sent nothing while the reward was showing is sent now, so what the page
    // is showing decides.
    page->GetText()->FireEvent(RichLinkElement::kEventClick, link);
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{PnlActivityReward::kMsgRankRewardSelect});
    mark = SentSize();
    page->OnHide();
    EXPECT_EQ(SentIds(mark), std::vector<std::uint32_t>{PnlActivityReward::kMsgTokenResponse});

    // A cut record shows nothing.
    Game(533, {"u32:43", "u32:1"});
    Frames(1);
    EXPECT_EQ(page->GetRewardId(), 0u);
}

// 531 asks for a token: OK answers with the typed text and then says it is done; Cancel, or a box closed
// without a button, only says it is done.
TEST_F(RewardDialogsTest, RewardPageAnswersATokenRequest) {
    Start();
    ASSERT_NE(PnlActivityReward::Instance(), nullptr);
    // One token answer as read back from the message; the comparison lets a whole list be checked
    // for content and order at once.
    struct Answer {
        std::uint32_t id, flag;
        std::string text;
        bool operator==(const Answer& o) const { return id == o.id && flag == o.flag && text == o.text; }
    };
    // For OK the order matters: the text goes out with flag 0 first, then flag 1 with an empty
    // text closes the request. Every answer repeats the id 9 that came with the request.
    const struct {
        int button;
        std::vector<Answer> sent;
    } cases[] = {{CHUDInputBox::kResultOK, {{9, 0, "春节快乐"}, {9, 1, ""}}},
                 {CHUDInputBox::kResultCancel, {{9, 1, ""}}},
                 {0, {{9, 1, ""}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        bool asked = false;
        // The scripted step runs during the frames below and reports through the reference to
        // asked, which therefore lives outside it. Without a box it returns early, and the check
        // on asked reports that.
        Script({{2, [&asked, button = c.button] {
                     auto* box = TopBox<CHUDInputBox>();
                     asked = box != nullptr;
                     if (!box) return;
                     // The text is typed in every case, so the empty text expected after Cancel
                     // shows that it was dropped and not that there was none.
                     box->SetText(L"春节快乐");
                     AnswerBox(box, button);
                 }}});
        const std::size_t mark = SentSize();
        Game(531, {"u32:9", "u32:0"});
        Frames(3);
        EXPECT_TRUE(asked);
        std::vector<Answer> sent;
        for (std::size_t i = mark; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& m = engine_->Sent()[i];
            // Other messages may go out during these frames, so everything but the token answers
            // is passed over.
            if (m.engineClass != 6 || m.gameId != PnlActivityReward::kMsgTokenResponse) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            Answer a;
            a.id = r->TakeBits(32);
            a.flag = r->TakeBits(32);
            // Zeroed, so the text is an empty string if nothing is written into it.
            char text[64] = {};
            r->TakeText(text, sizeof text);
            a.text = text;
            r->Release();
            sent.push_back(a);
        }
        // Compares number, order and content together; on a mismatch the number of answers found
        // is printed.
        EXPECT_TRUE(sent == c.sent) << sent.size();
    }
}

} // namespace
} // namespace shelltest
