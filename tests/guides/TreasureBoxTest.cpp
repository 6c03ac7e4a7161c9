// The treasure box: the wheel's braking budget and stop on the prize without the shell; in the shell a box
// used from the bag, the server's item list, prize and count, the prize list beside the box with its hooks,
// turning by hand and automatically, and taking the prize once however the dialog is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/activities/DlgRank.h"
#include "GuiInterfaces/activities/DlgTreasureBox.h"
#include "GuiInterfaces/activities/DlgTreasurePrize.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "dialogs/BagFixture.h"
#include "game/activities/RouletteWheel.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDTextBlock.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"

namespace shelltest {
namespace {

TEST(RouletteWheelTest, TheBrakingBudgetCountsFromThePointerToThePrize) {
    // A prize at or ahead of the pointer is a plain difference, 10 - 3 = 7, while one behind it
    // has 17 added, so 12 to 2 gives 2 - 12 + 17 = 7 and 15 to 0 gives 2. The budget adds 15 steps
    // to the longer distances here, 10 + 15 = 25 and 14 + 15 = 29, and 31 to the shorter ones, 0 +
    // 31 = 31 and 7 + 31 = 38.
    const struct {
        int current, prize, distance, budget;
    } cases[] = {{0, 10, 10, 25}, {3, 10, 7, 38}, {12, 2, 7, 38}, {5, 5, 0, 31}, {15, 0, 2, 33}, {0, 14, 14, 29}};
    for (const auto& c : cases) {
        EXPECT_EQ(RouletteWheel::DistanceToPrize(c.current, c.prize), c.distance) << c.current << " -> " << c.prize;
        EXPECT_EQ(RouletteWheel::BrakingBudget(c.distance), c.budget) << c.distance;
    }
}

// Tries the prize indexes 0 to 14 with three different waits at full speed, so that braking can
// begin at different pointer positions. In every case the wheel must rest exactly on the prize and
// raise the events 1 to 4 once each, in that order.
TEST(RouletteWheelTest, AStoppedWheelShowsThePrizeWhateverTheBrakingDistance) {
    for (int prize = 0; prize < 15; ++prize) {
        for (float extra : {0.0f, 0.37f, 1.1f}) {
            SCOPED_TRACE(std::to_string(prize) + " after " + std::to_string(extra));
            RouletteWheel wheel;
            wheel.Reset(0, 2, 16, 3.0f, 10.0f);
            wheel.Begin(1.0f);
            std::vector<int> events;
            // The clock starts at 1 instead of 0, so the three-second check below holds only if
            // the wheel counts from the time given to Begin().
            float t = 1.0f;
            // The cap of 1000 ticks, about 33 seconds, keeps a wheel that never gets to full speed
            // from hanging the test; the assertion after the loop fails instead.
            for (int i = 0; i < 1000 && wheel.state != RouletteWheel::kFullSpeed; ++i) {
                t += 1.0f / 30.0f;
                wheel.Tick(t);
                if (wheel.event) events.push_back(wheel.event);
            }
            ASSERT_EQ(wheel.state, RouletteWheel::kFullSpeed);
            EXPECT_NEAR(t - 1.0f, 3.0f, 0.05f) << "full speed after three seconds";
            // An extra of 0 runs no tick at all, and 0.37 runs twelve, since eleven ticks of 1/30
            // s reach only 0.367.
            for (float end = t + extra; t < end;) {
                t += 1.0f / 30.0f;
                wheel.Tick(t);
            }
            wheel.Stop(prize);
            EXPECT_GE(wheel.stepBudget, 15);
            for (int i = 0; i < 3000 && wheel.IsTurning(); ++i) {
                t += 1.0f / 30.0f;
                wheel.Tick(t);
                if (wheel.event) events.push_back(wheel.event);
                // Checked on every tick, because a pointer that left 0 to 15 on the way could
                // still end on the prize.
                ASSERT_GE(wheel.currentSlot, 0);
                ASSERT_LT(wheel.currentSlot, 16);
            }
            ASSERT_FALSE(wheel.IsTurning());
            EXPECT_EQ(wheel.currentSlot, prize);
            // The event is read after each tick, so one that lingered into the next tick would
            // appear twice in this list.
            EXPECT_EQ(events, (std::vector<int>{1, 2, 3, 4}));
        }
    }
}

// One second into a three-second start the wheel is below full speed, so the snap cuts a turn
// short. Afterwards the acceleration is 10 / 3, from the last two Reset() arguments, and the speed
// is 0; a later tick must not move the pointer.
TEST(RouletteWheelTest, SnappingEndsAnyTurnOnThePrize) {
    RouletteWheel wheel;
    wheel.Reset(0, 2, 16, 3.0f, 10.0f);
    wheel.Begin(0.0f);
    wheel.Tick(1.0f);
    wheel.Snap(9);
    EXPECT_FALSE(wheel.IsTurning());
    EXPECT_EQ(wheel.currentSlot, 9);
    EXPECT_FLOAT_EQ(wheel.acceleration, 10.0f / 3.0f);
    EXPECT_EQ(wheel.speed, 0.0f);
    wheel.Tick(2.0f);
    EXPECT_EQ(wheel.currentSlot, 9) << "an idle wheel keeps showing the prize";
}

constexpr std::int32_t kBox = 21202;

// Fixture for the box dialog in the shell. A test calls Start() first, because both dialog
// pointers are null until then, plays the server's part with OpenBox(), and checks the dialogs and
// the messages the engine recorded. SentSize() is read before an action so that only messages sent
// after it are examined.
class TreasureBoxTest : public BagFixture {
protected:
    // The box is the second bag entry, which is why OpenBox() uses index 1. The ASSERT macros
    // leave only the function they stand in and need it to return void, so a failure here does not
    // by itself end the calling test.
    void Start() {
        StartWithBag(4, {"", "id=" + std::to_string(kBox) + ",count=3"});
        box = g_pDlgTreasureBox;
        prize = g_pDlgTreasurePrize;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(prize, nullptr);
        ASSERT_TRUE(box->IsLoaded()) << "the layout binds every control";
        ASSERT_TRUE(prize->IsLoaded());
    }
    // The box used from bag slot 1 and the server's answers: the item list (the box and 16 prizes), the
    // prize number and today's count.
    void OpenBox(int prizeNumber = 5, int today = 3, bool fromBag = true) {
        // The direct call goes round the bag's use checks and hands the dialog the box's template
        // itself.
        if (fromBag)
            UseBagItem(BagSlot(1), g_pItemDAO->GetItem(2, 1));
        else
            ASSERT_TRUE(box->UseBox(1, g_pDataTemplate->GetItemTemplate(kBox)));
        // The count of 17 covers the box, which must come first, and the 16 prizes behind it.
        std::vector<std::string> items = {"u16:17", "item:id=" + std::to_string(kBox) + ",count=1"};
        // Eight ids fill sixteen places, so each appears twice: index 0 and index 8 both hold
        // 10001, and index 15 holds 15 % 8 = 7, which is 10101.
        const int prizes[] = {10001, 10002, 10003, 10004, 20001, 20002, 30001, 10101};
        for (int i = 0; i < 16; ++i) items.push_back("item:id=" + std::to_string(prizes[i % 8]) + ",count=1");
        Game(471, items);
        Game(472, {"u32:" + std::to_string(prizeNumber)});
        Game(473, {"u32:" + std::to_string(today)});
        Frames(1);
    }
    // Frames until the wheel is in the state (at most 400 frames of 33 ms).
    void FramesUntil(std::int32_t state) {
        // A state that is already reached runs no frame. The limit of 400 frames is 13.2 s, and
        // the assertion below tells a timeout from success.
        for (int i = 0; i < 400 && box->GetWheel().state != state; ++i) Frames(1);
        ASSERT_EQ(box->GetWheel().state, state);
    }
    // Collects byte 8 of each take message sent since index from, one inner list per message, so
    // the size of the result is also the number of takes. A message too short to have that byte
    // gives -1. The tests expect 0 for a take by hand or on leaving, and 1 when automation goes
    // on.
    std::vector<std::vector<std::int32_t>> Takes(std::size_t from) const {
        std::vector<std::vector<std::int32_t>> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == DlgTreasureBox::kMsgTake)
                out.push_back({sent[i].bytes.size() > 8 ? sent[i].bytes[8] : -1});
        return out;
    }
    // The rule is in force while the box is open, so this shows whether the dialog cleared it on
    // closing.
    static bool RuleActive() {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), DlgTreasureBox::kRule) != rules.end();
    }
    // A missing slot, object or text block gives an empty string, so an empty result alone does
    // not prove that the slot is filled.
    static std::wstring CountText(HUDSlot* slot) {
        SlotObject* object = slot ? slot->GetObject() : nullptr;
        CHUDTextBlock* text = object ? object->GetCountTextBlock() : nullptr;
        return text ? text->GetText() : std::wstring();
    }
    // Unlike CountText(), this needs a slot that is not null.
    static bool HookShown(HUDSlot* slot) { return slot->GetSprite() && slot->GetSprite()->IsVisible(); }

    DlgTreasureBox* box = nullptr;
    DlgTreasurePrize* prize = nullptr;
};

TEST_F(TreasureBoxTest, AUsedBoxOpensOnTheServersListWithItsPrizesBeside) {
    Start();
    const std::size_t before = SentSize();
    OpenBox(5, 3);
    // The first field follows the container choice: 2 here, and 4 once the storage button has been
    // chosen.
    EXPECT_EQ(SentFields(DlgTreasureBox::kMsgDestPack, before), (std::vector<std::vector<std::int32_t>>{{2, 1}}));
    ASSERT_TRUE(box->IsVisible()) << "the list answering the box's own request shows the box";
    EXPECT_TRUE(RuleActive());
    EXPECT_EQ(box->GetCaption(), L"锦绣宝箱");
    // Gives 0 for a slot without an item record, so a missing item fails the comparison instead of
    // crashing the test.
    auto item = [&](int slot) {
        auto* object = dynamic_cast<ItemSlotObject*>(box->GetSlot(slot)->GetObject());
        return object && object->GetItemRecord() ? object->GetItemRecord()->templateId : 0;
    };
    // The first list entry goes to slot 16 and the sixteen prizes to slots 0 to 15 in list order.
    EXPECT_EQ(item(16), kBox);
    EXPECT_EQ(item(0), 10001);
    EXPECT_EQ(item(15), 10101);
    EXPECT_TRUE(box->IsPrizePending());
    // Before the first turn the highlight rests on the box itself, not on a prize.
    EXPECT_EQ(box->GetHighlightedSlot(), 16);
    // Prize numbers count from 1 and slots from 0, so number 5 is index 4.
    EXPECT_EQ(box->GetPrizeIndex(), 4);
    std::string today;
    WideToString(box->GetTodayCountLabel()->GetCaption(), today, true);
    EXPECT_EQ(today, "今日已开启宝箱：3 个");

    // The prize list stands at the box's right: count 3 against needed 1, 3, 5 and 10.
    ASSERT_TRUE(prize->IsVisible());
    EXPECT_EQ(prize->GetPos().x, box->GetPos().x + box->GetSize().width);
    EXPECT_EQ(prize->GetPos().y, box->GetPos().y);
    EXPECT_TRUE(HookShown(prize->GetSlot(0, 0)));
    EXPECT_TRUE(HookShown(prize->GetSlot(0, 1)));
    EXPECT_FALSE(HookShown(prize->GetSlot(0, 2)));
    EXPECT_EQ(CountText(prize->GetSlot(0, 0)), L"");
    // Steps not yet reached show how many boxes are still needed, 5 - 3 = 2 and 10 - 3 = 7; those
    // already reached show a hook and no number.
    EXPECT_EQ(CountText(prize->GetSlot(0, 2)), L"2");
    EXPECT_EQ(CountText(prize->GetSlot(0, 3)), L"7");
    EXPECT_EQ(prize->GetSlot(0, 4)->GetObject(), nullptr);
    EXPECT_NE(prize->GetSlot(1, 1)->GetObject(), nullptr);
    EXPECT_EQ(prize->GetSlot(1, 2)->GetObject(), nullptr);
    EXPECT_NE(prize->GetSlot(2, 1)->GetObject(), nullptr);

    // Prize numbers outside 1..15 aim at slot 0.
    const struct {
        int number, index;
    } prizes[] = {{0, 0}, {1, 0}, {15, 14}, {16, 0}};
    for (const auto& c : prizes) {
        Game(472, {"u32:" + std::to_string(c.number)});
        Frames(1);
        EXPECT_EQ(box->GetPrizeIndex(), c.index) << c.number;
    }

    // The today button opens the treasure ranking on today.
    ASSERT_NE(g_pDlgRank, nullptr);
    CHUDButton* todayButton = dynamic_cast<CHUDButton*>(prize->FindWindowByName("DlgTreasurePrize_BtnToday"));
    ASSERT_NE(todayButton, nullptr);
    CHUDEventArgs click(todayButton, todayButton->GetID(), HUDEvent::Click);
    // Firing the event by hand runs the button's handler without any mouse input.
    todayButton->FireEvent(HUDEvent::Click, click);
    EXPECT_TRUE(g_pDlgRank->IsVisible());
}

// Follows the buttons through a whole turn: all three are disabled during the start, Stop is
// enabled at full speed and disabled again once pressed, and Take comes back only when the wheel
// is idle. Prize number 11 must end on slot 10.
TEST_F(TreasureBoxTest, TurningByHandStopsOnThePrizeAndTakesIt) {
    Start();
    OpenBox(11);
    std::size_t before = SentSize();
    box->Begin();
    // The whole list of ids is compared, so any further message sent by Begin() would fail the
    // test too.
    EXPECT_EQ(SentIds(before), std::vector<std::uint32_t>{DlgTreasureBox::kMsgStart});
    EXPECT_FALSE(box->GetBeginButton()->IsEnable());
    EXPECT_FALSE(box->GetTakeButton()->IsEnable());
    EXPECT_FALSE(box->GetStopButton()->IsEnable());
    FramesUntil(RouletteWheel::kFullSpeed);
    EXPECT_TRUE(box->GetStopButton()->IsEnable());
    before = SentSize();
    box->Stop();
    EXPECT_EQ(SentIds(before), std::vector<std::uint32_t>{DlgTreasureBox::kMsgStop});
    EXPECT_FALSE(box->GetStopButton()->IsEnable());
    FramesUntil(RouletteWheel::kIdle);
    EXPECT_EQ(box->GetWheel().currentSlot, 10);
    EXPECT_EQ(box->GetHighlightedSlot(), 10);
    EXPECT_TRUE(box->GetTakeButton()->IsEnable());
    before = SentSize();
    box->Take();
    EXPECT_EQ(Takes(before), (std::vector<std::vector<std::int32_t>>{{0}}));
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(RuleActive());
}

TEST_F(TreasureBoxTest, TheAutomaticRunBeginsStopsAndTakesHalfASecondApartAndGoesOn) {
    Start();
    box->GetAutoCheck()->SetCheck(1);
    CHUDEventArgs checked(box->GetAutoCheck(), box->GetAutoCheck()->GetID(), HUDEvent::Checked);
    // The Checked event is fired as well as setting the mark, so that the dialog's handler for it
    // runs.
    box->GetAutoCheck()->FireEvent(HUDEvent::Checked, checked);
    EXPECT_FALSE(box->GetAutoNextCheck()->IsEnable());
    const std::size_t before = SentSize();
    OpenBox(3);
    const std::uint64_t listed = engine_->FrameCount();
    // Frames of 33 ms: the begin comes 16 frames (0.5 s) after the list, and so on.
    std::vector<std::pair<std::uint32_t, std::uint64_t>> sent;
    // Read after OpenBox(), so the request for the box is left out of the recorded ids.
    std::size_t seen = SentSize();
    // One frame per pass ties every message to the frame it was sent in; the loop ends when the
    // take closes the box.
    for (int i = 0; i < 400 && box->IsVisible(); ++i) {
        Frames(1);
        for (std::uint32_t id : SentIds(seen)) sent.emplace_back(id, engine_->FrameCount());
        seen = SentSize();
    }
    std::vector<std::uint32_t> ids;
    for (const auto& s : sent) ids.push_back(s.first);
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{DlgTreasureBox::kMsgStart, DlgTreasureBox::kMsgStop,
                                               DlgTreasureBox::kMsgTake}));
    EXPECT_EQ(Takes(before), (std::vector<std::vector<std::int32_t>>{{1}})) << "automation goes on with the next box";
    // Must hold before the entries are indexed below, hence an assertion and not an expectation.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NEAR(static_cast<double>(sent[0].second - listed), 16.0, 1.0) << "begun half a second after the list";
    // Full speed comes 3 s (91 frames) after the begin, and the stop half a second later.
    EXPECT_NEAR(static_cast<double>(sent[1].second - sent[0].second), 91.0 + 16.0, 2.0);
    EXPECT_EQ(box->GetWheel().currentSlot, 2);
}

TEST_F(TreasureBoxTest, LeavingTheBoxInAnyWayTakesThePendingPrizeOnceAndHidesThePrizeList) {
    Start();
    const struct {
        const char* how;
        std::function<void()> leave;
    } ways[] = {
        {"close button",
         [&] {
             CHUDButton* close = dynamic_cast<CHUDButton*>(box->FindWindowByName("DlgTreasureBox_BtnClose"));
             CHUDEventArgs click(close, close->GetID(), HUDEvent::Click);
             close->FireEvent(HUDEvent::Click, click);
         }},
        {"escape",
         [&] {
             CHUDKeyMsg key;
             key.virtualKey = platform::VK_ESCAPE;
             box->OnKeyDown(key);
         }},
        {"hidden", [&] { box->CHUDDialog::Show(0); }},
        {"map change", [&] { Game(43), Frames(1); }},
        {"death", [&] { Game(71), Frames(1); }},
        {"logout", [&] { Game(4), Frames(1); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // After a death the box is opened as the package would, without the bag's own checks.
        const bool late = std::string(way.how) == "death" || std::string(way.how) == "logout";
        OpenBox(9, 3, !late);
        ASSERT_TRUE(box->IsVisible());
        ASSERT_TRUE(prize->IsVisible());
        box->Begin();
        // Twenty frames are 0.66 s, well inside the three-second start, so every way of leaving
        // interrupts a moving wheel.
        Frames(20);
        ASSERT_TRUE(box->GetWheel().IsTurning());
        const std::size_t before = SentSize();
        way.leave();
        Frames(1);
        EXPECT_FALSE(box->IsVisible());
        EXPECT_FALSE(prize->IsVisible()) << "the prize list, which has no close of its own, stayed alone";
        EXPECT_FALSE(box->GetWheel().IsTurning());
        EXPECT_EQ(box->GetWheel().currentSlot, 8) << "the wheel snaps onto the prize";
        EXPECT_EQ(Takes(before), (std::vector<std::vector<std::int32_t>>{{0}}));
        EXPECT_FALSE(RuleActive());
        // A second Take() and a death message after the box has closed must not send the prize
        // request again.
        box->Take();
        Game(71);
        Frames(1);
        EXPECT_EQ(Takes(before).size(), 1u) << "taken once";
    }
    // A list the player did not ask for shows neither the box nor, alone, its prize list.
    Game(471, {"u16:1", "item:id=" + std::to_string(kBox) + ",count=1"});
    Frames(1);
    EXPECT_FALSE(box->IsVisible());
    EXPECT_FALSE(prize->IsVisible());
}

TEST_F(TreasureBoxTest, TheContainerChoiceGoesWithTheNextBoxAndIntoTheAccountProfile) {
    Start();
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    OpenBox();
    box->GetStorageRadio()->SetCheck(1);
    box->Take();
    // Starts at -1, a value neither choice stores, so the check below passes only if the setting
    // was really read. Storage is kept as 0 and the package as 1.
    int stored = -1;
    EXPECT_TRUE(g_ProfileAccount.GetSetting(DlgTreasureBox::kContainerSetting, stored));
    EXPECT_EQ(stored, 0);
    const std::size_t before = SentSize();
    OpenBox();
    // The first box had sent its request before the button was changed, so the new choice first
    // shows in this second request.
    EXPECT_EQ(SentFields(DlgTreasureBox::kMsgDestPack, before), (std::vector<std::vector<std::int32_t>>{{4, 1}}));
    box->GetPackageRadio()->SetCheck(1);
    box->Take();
    EXPECT_TRUE(g_ProfileAccount.GetSetting(DlgTreasureBox::kContainerSetting, stored));
    EXPECT_EQ(stored, 1);
}

TEST_F(TreasureBoxTest, ASecondBoxWhileOneIsOpenAndAnUnknownBoxSendNothing) {
    Start();
    OpenBox();
    ASSERT_TRUE(RuleActive());
    const std::size_t before = SentSize();
    UseBagItem(BagSlot(1), g_pItemDAO->GetItem(2, 1));
    EXPECT_TRUE(SentFields(DlgTreasureBox::kMsgDestPack, before).empty()) << "rule 1019 blocks action 121";
    EXPECT_TRUE(IsActionBlocked(DlgTreasureBox::kBlockingAction, false));
    // Taking the prize closes the box and lifts the rule, so the refusal below comes from the null
    // template and not from the block.
    box->Take();
    EXPECT_FALSE(box->UseBox(1, nullptr)) << "an unknown box sends nothing";
    EXPECT_TRUE(SentFields(DlgTreasureBox::kMsgDestPack, before).empty());
}

} // namespace
} // namespace shelltest
