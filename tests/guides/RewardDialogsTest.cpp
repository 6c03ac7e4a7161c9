// The small reward dialogs in the running shell: the gained items' row (kinds shown, the two seconds and
// the fade, the list's bound, map changes), the newbie online reward (count-down and clock, collecting
// early and when ready, the same item again, the end) and the rank reward page (pages, link requests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgRankReward.h"
#include "GuiInterfaces/guides/DlgShowGainItem.h"
#include "GuiInterfaces/guides/DlgTyroReward.h"
#include "GuiInterfaces/slots/HUDSlot.h"
#include "GuiInterfaces/slots/ItemSlotObject.h"
#include "dialogs/BagFixture.h"
#include "engine/LTMessage.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "host/BitMessage.h"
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
        return dynamic_cast<T*>(FindWorldScreenDialog(name));
    }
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

    gains->AddGainAt(kPotion, 1, 100.0f);
    EXPECT_TRUE(gains->GetEntries().empty());
    EXPECT_FALSE(gains->IsVisible());

    gains->AddGainAt(kGem, 5, 100.0f);
    ASSERT_TRUE(gains->IsVisible());
    gains->UpdateAt(101.9f);
    ASSERT_EQ(gains->GetEntries().size(), 1u);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 255);
    EXPECT_EQ(gains->GetEntries()[0].fadeStart, 0.0f);
    EXPECT_TRUE(gains->GetSlot(0)->IsVisible());
    EXPECT_FALSE(gains->GetSlot(1)->IsVisible());
    EXPECT_EQ(CountText(gains->GetSlot(0)), L"5");

    gains->UpdateAt(102.0f); // the fade starts; still fully shown this frame
    EXPECT_EQ(gains->GetEntries()[0].alpha, 255);
    gains->UpdateAt(104.0f);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 135);
    gains->UpdateAt(106.2f);
    ASSERT_EQ(gains->GetEntries().size(), 1u);
    EXPECT_EQ(gains->GetEntries()[0].alpha, 3);
    gains->UpdateAt(106.25f);
    EXPECT_TRUE(gains->GetEntries().empty());
    EXPECT_FALSE(gains->IsVisible());
}

TEST_F(RewardDialogsTest, GainsKeepSixDropTheOldestAndClearOnMapOrLogin) {
    Start();
    auto* gains = World<DlgShowGainItem>("DlgGetItem");
    ASSERT_NE(gains, nullptr);
    for (int i = 1; i <= 7; ++i) gains->AddGainAt(i % 2 ? kGem : kTalisman, i, 10.0f);
    ASSERT_EQ(gains->GetEntries().size(), 6u);
    EXPECT_EQ(gains->GetEntries().front().count, 2);
    EXPECT_EQ(gains->GetEntries().back().count, 7);
    gains->UpdateAt(10.5f);
    EXPECT_EQ(CountText(gains->GetSlot(0)), L"2");
    EXPECT_EQ(CountText(gains->GetSlot(4)), L"6");

    gains->AddGainAt(kGem, 1, 10.0f);
    gains->UpdateAt(10.5f);
    EXPECT_EQ(CountText(gains->GetSlot(4)), L"7");

    for (std::uint32_t id : {43u, 3u}) {
        SCOPED_TRACE(id);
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

TEST_F(RewardDialogsTest, NewbieRewardCountsDownWithItsClockAndCollectsOnlyWhenReady) {
    Start();
    auto* tyro = World<DlgTyroReward>("DlgReward_NewHand");
    ASSERT_NE(tyro, nullptr);
    ASSERT_TRUE(tyro->IsLoaded());
    EXPECT_FALSE(tyro->IsVisible());

    Game(489, {"u8:0", "u32:600", "u32:150", "u32:" + std::to_string(kGem), "u32:3"});
    Frames(1);
    ASSERT_TRUE(tyro->IsVisible());
    EXPECT_EQ(tyro->GetState(), 0);
    EXPECT_TRUE(tyro->GetCountDown()->IsVisible());
    EXPECT_FALSE(tyro->GetPicture()->IsVisible());
    SlotObject* object = tyro->GetSlot()->GetObject();
    ASSERT_NE(object, nullptr);
    CHUDSprite* clock = object->GetOverlaySprite();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->GetName(), "HUD\\Sprite\\iconmark.spr");
    EXPECT_FALSE(clock->IsLoop());
    EXPECT_FLOAT_EQ(clock->GetPlayTime(), 600.0f);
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
    EXPECT_EQ(CountText(tyro->GetSlot()), L"");
    EXPECT_TRUE(tyro->GetPicture()->IsVisible());
    EXPECT_FALSE(tyro->GetCountDown()->IsVisible());
    mark = SentSize();
    tyro->OnCollect(nullptr);
    tyro->OnCollect(nullptr);
    EXPECT_EQ(SentFields(DlgTyroReward::kMsgGainRequest, mark).size(), 2u);
    EXPECT_TRUE(PromptsAfter(1).empty());

    // No reward to show, then the end.
    Game(489, {"u8:2", "u32:0", "u32:0", "u32:" + std::to_string(kGem), "u32:1"});
    Frames(1);
    EXPECT_FALSE(tyro->IsVisible());
    Game(489, {"u8:1", "u32:600", "u32:0", "u32:" + std::to_string(kGem), "u32:1"});
    Frames(1);
    EXPECT_TRUE(tyro->IsVisible());
    Game(490);
    Frames(1);
    EXPECT_FALSE(tyro->IsVisible());
}

TEST_F(RewardDialogsTest, RankRewardPageReplacesItselfAndEveryLinkAsksTheServer) {
    Start();
    ASSERT_NE(g_pDlgRankReward, nullptr);
    ASSERT_TRUE(g_pDlgRankReward->IsLoaded());
    const std::string paragraph = "<Paragraph><String>page</String></Paragraph>";
    g_pDlgRankReward->ShowPage("<Content>" + paragraph + paragraph + "</Content>");
    EXPECT_TRUE(g_pDlgRankReward->IsVisible());
    EXPECT_EQ(g_pDlgRankReward->GetPage()->GetParagraphs().size(), 2u);
    g_pDlgRankReward->ShowPage("<Content>" + paragraph + "</Content>");
    EXPECT_EQ(g_pDlgRankReward->GetPage()->GetParagraphs().size(), 1u);

    for (const std::string link : {"7", ""}) {
        SCOPED_TRACE(link);
        const std::size_t mark = SentSize();
        GuiStringEvent event(g_pDlgRankReward->GetPage()->GetID(), RichLinkElement::kEventClick, link);
        g_pDlgRankReward->OnLink(&event);
        const auto& sent = engine_->Sent();
        ASSERT_EQ(sent.size(), mark + 1);
        EXPECT_EQ(sent.back().gameId, DlgRankReward::kMsgRewardSelect);
        EXPECT_EQ(sent.back().flags, 1u);
        engine::MessageReader* r = host::NewMessageReader(sent.back().bytes.data(), sent.back().bits);
        r->TakeBits(32);
        r->TakeBits(32);
        EXPECT_EQ(r->TakeBits(32), 1u);
        EXPECT_EQ(r->TakeString(), link);
        r->Release();
        EXPECT_TRUE(g_pDlgRankReward->IsVisible());
    }
}

} // namespace
} // namespace shelltest
