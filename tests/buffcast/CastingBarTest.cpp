// The casting bar: its fill over the chant time, the kinds that keep the previous time, Escape's cancel
// request, and the ends of a chant (sprites, the chanting status bit, rule 1035).
#include <gtest/gtest.h>

#include <algorithm>

#include "BuffCastFixture.h"
#include "GuiInterfaces/character/DlgIntonate.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"

namespace {

class CastingBarTest : public BuffCastFixture {
protected:
    void SetUp() override {
        BuffCastFixture::SetUp();
        LoadData({});
        ClearActiveRules();
        bar_ = Make<DlgIntonate>("DlgIntonate.xml");
        ASSERT_NE(bar_, nullptr);
        ASSERT_NE(bar_->GetProgressBar(), nullptr);
        Login();
        TakeSent();
    }
    void TearDown() override {
        ClearActiveRules();
        BuffCastFixture::TearDown();
    }

    static void Start(std::uint32_t kind, std::uint32_t ms) {
        Deliver(66, [=](engine::MessageWriter& w) {
            w.PutBits(kind, 32);
            w.PutBits(ms, 32);
        });
    }

    int Progress() {
        bar_->UpdateProgress();
        return bar_->GetProgressBar()->GetProgress();
    }

    static bool RuleActive() {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), DlgIntonate::kChantRule) != rules.end();
    }

    std::string SpriteName() const { return bar_->GetSprite() ? bar_->GetSprite()->GetName() : std::string(); }

    int Escape() {
        CHUDKeyMsg key;
        key.virtualKey = 27;
        bar_->OnKeyDown(key);
        return key.handledBy == bar_;
    }

    DlgIntonate* bar_ = nullptr;
};

TEST_F(CastingBarTest, TheBarFillsOverTheChantTimeAndStaysFull) {
    Start(1, 2000);
    EXPECT_TRUE(bar_->IsVisible());
    EXPECT_TRUE(HasGameStatus(DlgIntonate::kChantingStatus));
    EXPECT_TRUE(RuleActive());
    EXPECT_EQ(Progress(), 0);
    Advance(1000);
    EXPECT_EQ(Progress(), 50);
    Advance(1000);
    EXPECT_EQ(Progress(), 100);
    Advance(5000);
    EXPECT_EQ(Progress(), 100);

    Start(2, 0);
    EXPECT_EQ(Progress(), 100);
}

TEST_F(CastingBarTest, KindsOutsideTheTimedOnesRunOnThePreviousTime) {
    Start(3, 2000);
    Advance(1000);
    // Kind 4, and 0x1FF which is -1 as a signed byte, keep the running chant's start and time.
    for (std::uint32_t kind : {4u, 0x1FFu}) {
        Start(kind, 9000);
        EXPECT_EQ(Progress(), 50) << kind;
    }
    EXPECT_EQ(bar_->GetChantKind(), -1);
    // 0x105 is kind 5: a new chant.
    Start(0x105, 4000);
    EXPECT_EQ(bar_->GetChantKind(), 5);
    Advance(1000);
    EXPECT_EQ(Progress(), 25);
}

TEST_F(CastingBarTest, EscapeCancelsChantsBelowKindSevenWithTheKindInOneByte) {
    struct Case {
        std::uint32_t kind;
        bool sends;
        std::uint8_t byte;
    };
    for (const Case& c : {Case{1, true, 1}, Case{7, false, 0}, Case{0xFF, true, 0xFF}}) {
        SCOPED_TRACE(c.kind);
        Start(c.kind, 1000);
        EXPECT_TRUE(Escape());
        const std::vector<host::SentMessage> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (!c.sends) continue;
        EXPECT_EQ(sent[0].gameId, 69u);
        EXPECT_EQ(sent[0].bits, 72u);
        EXPECT_EQ(sent[0].bytes[8], c.byte);
    }
    // Hidden: nothing is sent.
    Deliver(68);
    EXPECT_TRUE(Escape());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CastingBarTest, StopAndInterruptEndTheChantWithTheirSprites) {
    Start(1, 1000);
    Deliver(68);
    EXPECT_FALSE(bar_->IsVisible());
    EXPECT_EQ(SpriteName(), DlgIntonate::kSuccessSprite);
    EXPECT_FALSE(HasGameStatus(DlgIntonate::kChantingStatus));
    EXPECT_FALSE(RuleActive());

    // An interrupt ends even a hidden chant: failure sprite, status bit cleared.
    PlayerMgr::SetGameStatus(DlgIntonate::kChantingStatus, true);
    Deliver(67);
    EXPECT_EQ(SpriteName(), DlgIntonate::kFailureSprite);
    ASSERT_NE(bar_->GetSprite(), nullptr);
    EXPECT_TRUE(bar_->GetSprite()->IsVisible());
    EXPECT_FALSE(bar_->GetSprite()->IsLoop());
    EXPECT_FALSE(HasGameStatus(DlgIntonate::kChantingStatus));

    // A stop while hidden changes no sprite and only leaves the rule.
    EnterRule(DlgIntonate::kChantRule);
    Deliver(68);
    EXPECT_EQ(SpriteName(), DlgIntonate::kFailureSprite);
    EXPECT_FALSE(RuleActive());

    // A login ends a running chant without a sprite.
    Start(2, 1000);
    Login();
    EXPECT_FALSE(bar_->IsVisible());
    EXPECT_FALSE(HasGameStatus(DlgIntonate::kChantingStatus));
}

} // namespace
