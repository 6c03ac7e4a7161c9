// The appraisal: the wheel's run-up, coast and brake onto the rolled position; the dialog's ring from the
// appraisal list, the roll positions, the fee confirmation and the take requests.
#include <string>
#include <vector>

#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "TradeFixture.h"
#include "game/trade/AppraisalWheel.h"
#include "hudlib/HUDButton.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

// Runs the wheel on a clock of `dt` steps from a start at 0 until it rests; answers the position it
// rested on and when, and when the coast ended.
struct SpinResult {
    int rest = -1;
    float stoppedAt = 0;
    float coastEnd = 0;
    std::vector<int> shown;
};
SpinResult Spin(std::uint32_t roll, float dt, float firstFrame = 0) {
    AppraisalWheel wheel;
    wheel.SetRoll(roll);
    wheel.Start(0);
    SpinResult run;
    float now = firstFrame > 0 ? firstFrame : dt;
    for (int i = 0; i < 10000 && !wheel.IsIdle(); ++i, now += dt) {
        const AppraisalWheel::Step step = wheel.Advance(now, i == 0 && firstFrame > 0 ? firstFrame : dt);
        if (wheel.GetState() == AppraisalWheel::kStopping && run.coastEnd == 0) run.coastEnd = wheel.GetCoastEnd();
        if (step.show >= 0) run.shown.push_back(step.show);
        if (step.stopped) {
            run.rest = step.show;
            run.stoppedAt = now;
        }
    }
    return run;
}

TEST(AppraisalWheelTest, RestsOnTheRolledPosition) {
    // Roll positions 1 to 8 name ring positions 0 to 7; the roll is masked to three bits.
    const struct {
        std::uint32_t roll;
        int target;
    } cases[] = {{1, 0}, {2, 1}, {5, 4}, {8, 7}, {9, 0}, {16, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        for (float dt : {1.0f / 30, 1.0f / 60}) {
            const SpinResult run = Spin(c.roll, dt);
            EXPECT_EQ(run.rest, c.target);
            ASSERT_FALSE(run.shown.empty());
            EXPECT_EQ(run.shown.back(), c.target);
            // Two seconds of run-up, two of coasting, up to one more turn to the brake point and two
            // seconds of braking; a brake that ends a hair short of the target runs back to it (under
            // 1.7 s for the seven positions of the ring).
            EXPECT_NEAR(run.coastEnd, 4.0f, 2 * dt);
            EXPECT_GT(run.stoppedAt, 4.0f + 2.0f - 2 * dt);
            EXPECT_LT(run.stoppedAt, 4.0f + 0.8f + 2.0f + 1.7f + 2 * dt);
        }
    }
}

TEST(AppraisalWheelTest, LongRunUpCoastsOneSecond) {
    AppraisalWheel wheel;
    wheel.Start(0);
    // One frame of 3.5 s: past the top speed at once, after more than three seconds of run-up.
    wheel.Advance(3.5f, 3.5f);
    EXPECT_EQ(wheel.GetState(), AppraisalWheel::kCoasting);
    EXPECT_FLOAT_EQ(wheel.GetCoastEnd(), 4.5f);
    EXPECT_FLOAT_EQ(wheel.GetSpeed(), AppraisalWheel::kTopSpeed);

    AppraisalWheel quick;
    quick.Start(0);
    quick.Advance(2.1f, 2.1f);
    EXPECT_FLOAT_EQ(quick.GetCoastEnd(), 4.1f);
}

class AppraisalTest : public TradeFixture {
public:
    void Key(std::uint32_t key) { Press(key); }
    void Game(std::uint32_t id, std::vector<std::string> fields = {}) { TradeFixture::Game(id, std::move(fields)); }

protected:
    // Message 454 with `n` records: the first a sealed amulet, the candidates jade rings of count 1 + i.
    void SendList(int n) {
        std::vector<std::string> f = {"u16:" + std::to_string(n)};
        for (int i = 0; i < n; ++i) {
            f.push_back(i == 0 ? "item:id=22001,count=1" : "item:id=27002,count=" + std::to_string(i));
            f.push_back("u8:0");
        }
        Game(454, f);
        Frames(1);
    }
    static int RingCount(const DlgJudge* dialog) {
        int n = 0;
        for (int i = 0; i < DlgJudge::kRingSlots; ++i) n += dialog->GetRingSlot(i)->GetObject() ? 1 : 0;
        return n;
    }
    static const ItemInstanceRecord* ObjectItem(HUDSlot* slot) {
        auto* object = dynamic_cast<ItemSlotObject*>(slot->GetObject());
        return object ? object->GetItem() : nullptr;
    }
};

TEST_F(AppraisalTest, ListFillsCentreAndRing) {
    StartWithBag(8, {});
    DlgJudge* dialog = g_pDlgJudge;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsLoadedCompletely());
    SendList(1);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_NE(dialog->GetCentreSlot()->GetObject(), nullptr);
    EXPECT_EQ(RingCount(dialog), 0);

    SendList(11);
    EXPECT_EQ(RingCount(dialog), 8);
    const ItemInstanceRecord* last = ObjectItem(dialog->GetRingSlot(7));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->count, 8) << "records 2 to 9 go to the ring";
    EXPECT_EQ(last->slot, 8);
    const ItemInstanceRecord* centre = ObjectItem(dialog->GetCentreSlot());
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->templateId, 22001);
}

TEST_F(AppraisalTest, WheelStopsOnTheRollAndTakeGoesTwice) {
    StartWithBag(8, {});
    DlgJudge* dialog = g_pDlgJudge;
    SendList(9);
    const std::size_t mark = SentSize();
    dialog->GetRetryButton()->Click();
    Game(455, {"u32:6"});
    Frames(1);
    EXPECT_FALSE(dialog->GetTakeButton()->IsEnable());
    EXPECT_FALSE(dialog->GetWheel().IsIdle());
    for (int i = 0; i < 400 && !dialog->GetWheel().IsIdle(); ++i) {
        engine_->StepClock(33);
        Frames(1);
    }
    EXPECT_TRUE(dialog->GetWheel().IsIdle());
    EXPECT_EQ(dialog->GetHighlighted(), 5);
    EXPECT_TRUE(dialog->GetTakeButton()->IsEnable());
    EXPECT_FALSE(dialog->GetRetryButton()->IsEnable()) << "one roll a showing";
    dialog->GetTakeButton()->Click();
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgJudge::kMsgRejudge, DlgJudge::kMsgTakeItem,
                                                         DlgJudge::kMsgTakeItem}));
}

TEST_F(AppraisalTest, FeeGoesOutOnlyOnOk) {
    StartWithBag(8, {"id=22001,count=1"});
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    Frames(1);
    DlgJudge* dialog = g_pDlgJudge;
    struct Case {
        const char* name;
        std::function<void(AppraisalTest*)> answer;
        bool sent;
    } cases[] = {
        {"OK", [](AppraisalTest* t) { t->Key('Y'); }, true},
        {"Cancel", [](AppraisalTest* t) { t->Key(platform::VK_ESCAPE); }, false},
        {"the player died", [](AppraisalTest* t) { t->Game(71); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = SentSize();
        Script({{2, [&] { c.answer(this); }}});
        const bool result = dialog->RequestAppraisal(50, 2, 0);
        EXPECT_EQ(result, c.sent);
        EXPECT_EQ(SentIds(mark).size(), c.sent ? 1u : 0u);
        if (c.sent) {
            const auto& sent = engine_->Sent().back();
            ASSERT_GE(sent.bytes.size(), 12u);
            EXPECT_EQ(sent.bytes[8], 1);
            EXPECT_EQ(sent.bytes[9], 2);
        }
    }
    const std::size_t mark = SentSize();
    Script({{2, [&] { Key(platform::VK_RETURN); }}});
    EXPECT_FALSE(dialog->RequestAppraisal(0, 2, 0)) << "nothing to pay";
    EXPECT_TRUE(SentIds(mark).empty());
}

} // namespace
} // namespace shelltest
