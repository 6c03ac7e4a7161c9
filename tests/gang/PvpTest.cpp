// PvP: the tussle sign tracker and its requests, the tussle queue, scoreboard and result, the peace duel's
// count-down and opponent, and the contest needle; the records read byte by byte and the needle's
// arithmetic as tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/pvp/DlgPVPNeedle.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "GuiInterfaces/pvp/DlgTussleQueue.h"
#include "GuiInterfaces/pvp/DlgTussleResult.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "GuiInterfaces/pvp/DlgTussleState.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSocialitySpec.h"
#include "game/pvp/PvpNeedleRules.h"
#include "game/pvp/PvpStandInfo.h"
#include "game/pvp/TussleMemberEntry.h"
#include "game/pvp/TussleResult.h"
#include "game/pvp/TussleSignTracker.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "invites/InviteFixture.h"
#include "scene/InterfaceFXMgr.h"
#include "social/SocialityFixture.h"

namespace {

using invitetest::kLocalId;
using socialtest::ToServer;

// The expected request 721: a 32-bit id and one bit that tells whether the member is hostile.
std::vector<std::uint8_t> Sign(std::uint32_t id, bool hostile) {
    return ToServer(721, [&](engine::MessageWriter& w) {
        w.PutBits(id, 32);
        w.PutBits(hostile ? 1 : 0, 1);
    });
}

// Writes the lowest byte first by shifting, whatever the byte order of the host: 0x12345678
// becomes 78 56 34 12.
void PutLE(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The contents of one 274 record with usable defaults, so a test changes only the fields it is
// about.
struct Stand {
    std::int32_t range = 100, band = 25, position = 0, gangA = 5, gangB = 9, stage = 0, hidden = 0;
    std::string nameA = "天下会", nameB = "无双城";
    std::vector<std::uint8_t> Bytes() const {
        // Starts from zeros, so a name shorter than its field is ended by a zero byte.
        std::vector<std::uint8_t> b(PvpStandInfo::kBytes, 0);
        const std::int32_t ints[] = {range, band, position, gangA, gangB, stage, hidden};
        // Seven integers in this order fill bytes 0 to 27; the names follow at 28 and 64 with 36
        // bytes each, up to byte 99.
        for (int i = 0; i < 7; ++i) PutLE(&b[4 * i], static_cast<std::uint32_t>(ints[i]));
        // The copy is capped at the field's size, so a longer name cannot run into the next field.
        // A name of exactly 36 bytes leaves no room for a zero.
        std::memcpy(&b[28], nameA.data(), std::min<std::size_t>(nameA.size(), 36));
        std::memcpy(&b[64], nameB.data(), std::min<std::size_t>(nameB.size(), 36));
        return b;
    }
};

// ---- records and rules, without the shell ----

TEST(PvpRecords, MemberEntryAndStandRecordAreReadLittleEndianWithBoundedNames) {
    // Four little-endian integers: FE FF FF FF is read as the signed team -2, and the two halves
    // of the id stay apart.
    const std::uint8_t member[16] = {0x78, 0x56, 0x34, 0x12, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
    const TussleMemberEntry e = TussleMemberEntry::FromBytes(member);
    EXPECT_EQ(e.idLow, 0x12345678u);
    EXPECT_EQ(e.idHigh, 1u);
    EXPECT_EQ(e.team, -2);
    EXPECT_EQ(e.state, 2);

    Stand s;
    s.position = -40;
    s.stage = 3;
    s.hidden = 1;
    s.nameB = std::string(36, 'x'); // fills its field: no terminator from the server
    const std::vector<std::uint8_t> bytes = s.Bytes();
    std::uint8_t raw[PvpStandInfo::kBytes];
    std::copy(bytes.begin(), bytes.end(), raw);
    const PvpStandInfo info = PvpStandInfo::FromBytes(raw);
    EXPECT_EQ(info.range, 100);
    EXPECT_EQ(info.band, 25);
    EXPECT_EQ(info.position, -40);
    EXPECT_EQ(info.gangA, 5);
    EXPECT_EQ(info.gangB, 9);
    EXPECT_EQ(info.arrowStage, 3);
    EXPECT_EQ(info.cursorHidden, 1);
    EXPECT_EQ(info.nameA, "天下会");
    // Of 36 bytes without a terminator 35 are kept, so reading never goes past the field.
    EXPECT_EQ(info.nameB, std::string(35, 'x'));
}

TEST(PvpRecords, NeedleBandCrossingsAndArrows) {
    // Band 25 in a range of 100 on a bar 200 wide: the bar spans -100 to 100, so the centre covers
    // 50, from 75 to 125, and each side 75.
    const PvpNeedleRules::Band band = PvpNeedleRules::LayoutBand(25, 100, 200);
    EXPECT_EQ(band.sideWidth, 75);
    EXPECT_EQ(band.centreWidth, 50);
    EXPECT_FLOAT_EQ(band.centreX, 75.0f);
    // The sign of the band does not matter, only its size.
    EXPECT_EQ(PvpNeedleRules::LayoutBand(-25, 100, 200).centreWidth, 50);
    // A band wider than the range fills the bar and no more.
    for (std::int32_t wide : {150, -150, INT_MAX, INT_MIN}) {
        const PvpNeedleRules::Band whole = PvpNeedleRules::LayoutBand(wide, 100, 200);
        EXPECT_EQ(whole.sideWidth, 0) << wide;
        EXPECT_EQ(whole.centreWidth, 200) << wide;
        EXPECT_FLOAT_EQ(whole.centreX, 0.0f) << wide;
    }

    using C = PvpNeedleRules::Crossing;
    const struct {
        // With the band edge at 25, reaching 25 from below is a success and coming back to 25 from
        // above is a fail. Starting at 25 already counts as outside, so 25 to 28 gives nothing.
        // `own` turns a success into the enemy's but leaves a fail as it is.
        std::int32_t from, to;
        bool own;
        C expected;
    } crossings[] = {{20, 30, false, C::Success}, {20, 30, true, C::EnemySuccess}, {30, 25, false, C::Fail},
                     {25, 28, false, C::None},    {20, 25, false, C::Success},     {26, 25, true, C::Fail},
                     {10, 20, false, C::None}};
    for (const auto& c : crossings)
        EXPECT_EQ(PvpNeedleRules::CrossingOf(c.from, c.to, 25, c.own), c.expected) << c.from << "->" << c.to;

    using A = PvpNeedleRules::Arrow;
    const struct {
        // `shown` is the new position and `cursor` the one before. Moving up points to the enemy
        // and moving down to oneself. Standing still changes nothing, except at either end of the
        // range, where the side is clear. Stage 0 hides the arrow, and the stages -1 and 5 leave
        // it alone.
        std::int32_t stage, shown, cursor;
        A expected;
    } arrows[] = {{0, 10, 0, A::Hidden},  {2, 10, 0, A::Enemy},   {2, -10, 0, A::Self}, {2, 5, 5, A::Unchanged},
                  {2, 100, 100, A::Enemy}, {2, -100, -100, A::Self}, {5, 10, 0, A::Unchanged}, {-1, 10, 0, A::Unchanged}};
    for (const auto& c : arrows)
        EXPECT_EQ(PvpNeedleRules::ArrowOf(c.stage, c.shown, c.cursor, 100), c.expected) << c.stage << " " << c.shown;
}

// Reads results straight from hand-made messages, without a dialog. Kind 0 is experience, 1 glory
// and 2 level; an unknown kind such as 7 is skipped without disturbing those after it.
TEST(PvpRecords, ResultChangesAreReadByKindAndACountBeyondTheMessageStops) {
    auto read = [](std::uint32_t count, const std::vector<std::uint64_t>& changes) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(0, 32);
        w->PutBits(count, 32);
        for (std::uint64_t c : changes) w->PutBits64(c, 64);
        engine::MessageReader* r = w->ToReader();
        // The result is a value of its own, so reader and writer can both be released before it is
        // returned.
        const TussleResult result = TussleResult::Read(*r);
        r->Release();
        w->Release();
        return result;
    };
    auto change = [](std::uint8_t kind, std::int32_t amount) {
        // The amount sits in the upper half and the kind in the lowest byte. The cast to 32
        // unsigned bits comes first, so that a negative amount such as -50 is not widened with its
        // sign.
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(amount)) << 32 | kind;
    };
    TussleResult r = read(4, {change(0, -50), change(1, 20), change(7, 99), change(1, 30)});
    EXPECT_FALSE(r.lost);
    EXPECT_EQ(r.experience, -50);
    EXPECT_EQ(r.glory, 30); // the later change of a kind wins
    EXPECT_EQ(r.level, 0);
    // Reading has to end with the message instead of trusting the count; the single change that is
    // there still counts.
    r = read(0xFFFFFFFFu, {change(2, 1)}); // a count far beyond the payload
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.experience, 0);
}

// ---- the dialogs in the world ----

class PvpTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        // The effect manager is shared, so effects left from before would show up in Effects().
        InterfaceFXMgr_Instance().ClearCreatedFX();
    }
    // Sends one 718 with the 16-byte entry that TussleMemberEntry reads. Team and state come
    // before the high half of the id here, which is 0 unless a test sets it.
    void Member(std::uint32_t idLow, std::int32_t team, std::int32_t state, std::uint32_t idHigh = 0) {
        Deliver(718, [&](engine::MessageWriter& w) {
            std::uint8_t b[16];
            PutLE(b, idLow);
            PutLE(b + 4, idHigh);
            PutLE(b + 8, static_cast<std::uint32_t>(team));
            PutLE(b + 12, static_cast<std::uint32_t>(state));
            // PutData takes its length in bits: 128 for these 16 bytes.
            w.PutData(b, 128);
        });
    }
    std::vector<std::vector<std::uint8_t>> SentBytes(std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& m : SentFrom(from)) out.push_back(m.bytes);
        return out;
    }
    // The names of the effects created since the last clearing, in order of creation.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& r : InterfaceFXMgr_Instance().CreatedFX()) out.push_back(r.name);
        return out;
    }
    // Counts by message id alone, whatever the payload.
    std::size_t CountSent(std::uint32_t id, std::size_t from) const {
        const auto ids = SentIds(from);
        return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
    }
    // Gives null both for an unknown name and for a dialog of another type, so tests assert the
    // pointer before use.
    template <class T>
    T* Dialog(const char* name) const {
        return dynamic_cast<T*>(Active()->FindDialog(name));
    }
    // Fires the event at the window directly, without the mouse, so it also reaches buttons of a
    // hidden dialog.
    void Click(CHUDWindow* w) {
        CHUDEventArgs args(w, w->GetID(), HUDEvent::Click);
        w->FireEvent(HUDEvent::Click, args);
    }
    void Seconds(std::uint32_t s) {
        // The clock jumps by the whole span at once and only then do frames run. Seconds(3)
        // therefore skips what would have happened in between, while three times Seconds(1) does
        // not.
        engine_->StepClock(s * 1000);
        Frames(2);
    }
};

TEST_F(PvpTest, TrackerAsksForSignsOnceTheOwnEntryIsThereAndAnswersHostility) {
    TussleSignTracker* tracker = TussleSignTracker_Instance();
    ASSERT_NE(tracker, nullptr);
    const std::size_t from = SentSize();
    // 32 of the 128 bits only, so there is no whole entry to store.
    Deliver(718, [](engine::MessageWriter& w) { w.PutBits(8003, 32); }); // a cut entry stores nothing
    EXPECT_TRUE(tracker->GetMembers().empty());
    Member(8001, 1, 2);
    Member(8002, 2, 2);
    EXPECT_TRUE(SentFrom(from).empty()); // stored while disabled, nothing asked without the own entry
    // The own entry tells the own team, so the requests held back so far go out now, in the order
    // of arrival and with the own id among them. A member is hostile when its team differs: 8002
    // is in team 2, the player in team 1.
    Member(kLocalId, 1, 2);
    EXPECT_EQ(SentBytes(from), (std::vector<std::vector<std::uint8_t>>{Sign(8001, false), Sign(8002, true),
                                                                        Sign(kLocalId, false)}));
    EXPECT_FALSE(tracker->IsHostile(8002)); // not before the tussle is entered
    // Message 709 enters the tussle. The members were stored before it, but IsHostile answers yes
    // only from here on.
    Deliver(709);
    EXPECT_TRUE(tracker->IsHostile(8002));
    EXPECT_FALSE(tracker->IsHostile(8001));
    // Hostility needs another team and state 2 as well, so state 1 is enough to end it.
    Member(8002, 2, 1); // the same member again: replaced, no longer fighting
    EXPECT_EQ(tracker->GetMembers().size(), 3u);
    EXPECT_FALSE(tracker->IsHostile(8002));
    // Back to state 2, because the name colours compared next depend on 8002 being hostile.
    Member(8002, 2, 2);

    // The head labels colour the hostile member's name.
    PlayerRecord hostile, friendly;
    hostile.SetAttr(PlayerRecord::kCharacterId, 8002);
    friendly.SetAttr(PlayerRecord::kCharacterId, 8001);
    EXPECT_NE(HeadGUIMgr_Instance().PlayerNameColor(hostile), HeadGUIMgr_Instance().PlayerNameColor(friendly));

    // An id with a high half is kept but never found again: every update appends.
    Member(8003, 2, 2, 1);
    Member(8003, 2, 2, 1);
    // Three members with a low id only, plus the same entry twice.
    EXPECT_EQ(tracker->GetMembers().size(), 5u);
    EXPECT_FALSE(tracker->IsHostile(8003));

    // A unit (kind 4) appearing is signed under its owner's key.
    std::size_t mark = SentSize();
    // Announces an object under an id of its own. The owner 8002 stands further back in the
    // message, so all the fields before it must be written in this order to be read correctly.
    Deliver(675, [](engine::MessageWriter& w) {
        w.PutBits64(0x5000000001ull, 64);
        w.PutObject(engine::kNullObject);
        w.PutBits(4, 32);
        w.PutBits(1, 8); // a world object owned by 8002
        for (std::uint32_t v : {100u}) w.PutBits(v, 32);
        w.PutBits(3, 8);
        w.PutBits(0, 32);
        w.PutBits(0, 8);
        for (std::uint32_t v : {1u, 10u, 10u}) w.PutBits(v, 32);
        w.PutBits64(8002, 64);
        w.PutText("影子");
        w.PutText("");
    });
    // Just one request, for the owner's id and not the object's, and hostile because 8002 is.
    EXPECT_EQ(SentBytes(mark), (std::vector<std::vector<std::uint8_t>>{Sign(8002, true)}));

    // Message 710 leaves the tussle: the tracker is switched off and forgets its members.
    Deliver(710);
    EXPECT_FALSE(tracker->enabled);
    EXPECT_TRUE(tracker->GetMembers().empty());
    mark = SentSize();
    // 8001 was a known member before; after the leaving its appearance must not ask for anything.
    Deliver(675, [](engine::MessageWriter& w) {
        w.PutBits64(8001, 64);
        w.PutObject(engine::kNullObject);
        w.PutBits(2, 32);
    });
    EXPECT_TRUE(SentFrom(mark).empty());
}

TEST_F(PvpTest, QueueCountsDownHidesAndLeavesAfterOneConfirmation) {
    auto* queue = Dialog<DlgTussleQueue>("DlgPVPWait");
    ASSERT_NE(queue, nullptr);
    const std::size_t from = SentSize();
    Deliver(707, [](engine::MessageWriter& w) { w.PutBits(120, 32); });
    EXPECT_TRUE(queue->IsVisible());
    EXPECT_EQ(queue->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLGTUSSLEQUEUE_TIMER_FMT"));
    // 120 seconds are two minutes, so the caption must contain a 2.
    EXPECT_NE(queue->GetTimerLabel()->GetCaption().find(L"2"), std::wstring::npos);
    Click(queue->GetHideButton());
    EXPECT_FALSE(queue->IsVisible());
    // Hiding the window does not leave the queue, so nothing is sent.
    EXPECT_TRUE(SentFrom(from).empty());

    // A further 707 brings the hidden window back.
    Deliver(707, [](engine::MessageWriter& w) { w.PutBits(120, 32); });
    Click(queue->GetQuitButton());
    TZorMessageBox* box = queue->GetConfirmBox();
    ASSERT_NE(box, nullptr);
    Click(queue->GetQuitButton());
    EXPECT_EQ(queue->GetConfirmBox(), box); // no second box
    // Answers with the box's first button, which is the one that confirms leaving.
    box->OnButtonClicked(box->GetButtonRecords().front());
    Frames(1);
    // Measured from the start of the test, so hiding, showing again and the second click on quit
    // sent nothing either.
    EXPECT_EQ(SentBytes(from), (std::vector<std::vector<std::uint8_t>>{ToServer(711)}));
    EXPECT_FALSE(queue->IsVisible());
    EXPECT_EQ(queue->GetConfirmBox(), nullptr);

    // Invitation kind 91 hides the window; others leave it.
    Deliver(707, [](engine::MessageWriter& w) { w.PutBits(60, 32); });
    // Kind 90 is the neighbour that must not be taken for 91.
    Deliver(190, [](engine::MessageWriter& w) { w.PutBits(90, 32); });
    EXPECT_TRUE(queue->IsVisible());
    Deliver(190, [](engine::MessageWriter& w) { w.PutBits(91, 32); });
    EXPECT_FALSE(queue->IsVisible());
}

TEST_F(PvpTest, UnfinishedTussleNoticeIsOneBoxRaisedAgainAndLogoutClosesIt) {
    auto* queue = Dialog<DlgTussleQueue>("DlgPVPWait");
    ASSERT_NE(queue, nullptr);
    Deliver(707, [](engine::MessageWriter& w) { w.PutBits(60, 32); });
    // The value 5 hides the queue but raises no notice; 1 and 2 below do raise it.
    Deliver(708, [](engine::MessageWriter& w) { w.PutBits(5, 32); });
    EXPECT_FALSE(queue->IsVisible());
    EXPECT_EQ(queue->GetNoticeBox(), nullptr);
    Deliver(708, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    TZorMessageBox* notice = queue->GetNoticeBox();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsVisible());
    EXPECT_EQ(notice->GetLabel()->GetCaption(), GetHUDString("IDS_TUSSLE_UNFINISHED_PROMPT"));
    EXPECT_EQ(notice->GetButtonWindow(0)->GetCaption(), GetHUDString("IDS_CLOSE"));
    Deliver(708, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
    // The same pointer as before: a second notice uses the open box again instead of stacking
    // another.
    EXPECT_EQ(queue->GetNoticeBox(), notice);
    EXPECT_TRUE(notice->IsVisible());

    // Message 4 is the logout.
    Deliver(4);
    EXPECT_EQ(queue->GetNoticeBox(), nullptr);
    // The queue is hidden here, but the click reaches its button anyway. A box remembered from the
    // old session would keep the new one from opening.
    Click(queue->GetQuitButton());
    EXPECT_NE(queue->GetConfirmBox(), nullptr); // the next session can ask again
}

TEST_F(PvpTest, ScoreboardCountsDownToTheStartThenShowsTheGameTime) {
    auto* board = Dialog<DlgTussleState>("DlgTussle_Scoreboard");
    ASSERT_NE(board, nullptr);
    Deliver(713, [](engine::MessageWriter& w) {
        // Start, end and current server time: the fight lasts 1000700 - 1000100 = 600 seconds and
        // begins in 100. The two bytes after them are the sizes of the teams.
        for (std::uint32_t v : {1000100u, 1000700u, 1000000u}) w.PutBits(v, 32);
        w.PutBits(5, 8);
        w.PutBits(6, 8);
    });
    EXPECT_TRUE(board->IsVisible());
    EXPECT_EQ(board->GetDuration(), 600);
    EXPECT_EQ(board->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_START_COUNT_DOWN"));
    // Without the team sign it is not known which of the two counts is the player's, so no text is
    // shown.
    EXPECT_TRUE(board->GetOwnLabel()->GetCaption().empty()); // no team sign yet
    Seconds(99);
    EXPECT_EQ(board->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_START_COUNT_DOWN"));
    // 101 seconds in all, one past the start, so the label changes to the game time of 600
    // seconds.
    Seconds(2);
    EXPECT_EQ(board->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_GAME_TIME"));
    EXPECT_NE(board->GetTimerLabel()->GetCaption().find(L"10"), std::wstring::npos); // ten minutes

    Deliver(719, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    // Team sign 1 makes the second count the own one, so 6 stands on the own side and 5 on the
    // enemy's.
    EXPECT_EQ(board->GetOwnLabel()->GetCaption(), L"我方：6/6人");
    EXPECT_EQ(board->GetEnemyLabel()->GetCaption(), L"敌方：5/5人");
    // Message 714 brings the members left, in the same team order, while the totals stay as 713
    // gave them.
    Deliver(714, [](engine::MessageWriter& w) {
        w.PutBits(3, 8);
        w.PutBits(4, 8);
    });
    EXPECT_EQ(board->GetOwnLabel()->GetCaption(), L"我方：4/6人");
    EXPECT_EQ(board->GetEnemyLabel()->GetCaption(), L"敌方：3/5人");

    // A fight that has begun shows the rest of the game time at once.
    Deliver(713, [](engine::MessageWriter& w) {
        for (std::uint32_t v : {1000000u, 1000600u, 1000100u}) w.PutBits(v, 32);
        w.PutBits(5, 8);
        w.PutBits(5, 8);
    });
    // The start is 100 seconds past, so 500 of the 600 are left.
    EXPECT_EQ(board->GetDuration(), 500);
    EXPECT_EQ(board->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLGTUSSLE_SCOREBOARD_GAME_TIME"));

    // A result is taken only inside a tussle, so 709 has to come before 717.
    Deliver(709);
    Deliver(717, [](engine::MessageWriter& w) {
        // The flag 1 means the tussle was lost; no changes follow.
        w.PutBits(1, 32);
        w.PutBits(0, 32);
    });
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_shibai"});
    Deliver(710);
    EXPECT_FALSE(board->IsVisible());
    // -1 stands for no team sign, so the next tussle does not begin with the old side.
    EXPECT_EQ(board->GetTeamSign(), -1);
}

// The scoreboard's and the queue's messages cut short anywhere change nothing: no zeroed count, no team
// sign 0 (which swaps the sides), no count-down from zeroed times, no hidden queue or unfinished notice.
TEST_F(PvpTest, ScoreboardAndQueueMessagesCutShortAreRefused) {
    auto* board = Dialog<DlgTussleState>("DlgTussle_Scoreboard");
    auto* queue = Dialog<DlgTussleQueue>("DlgPVPWait");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(queue, nullptr);
    const auto info = [](engine::MessageWriter& w) {
        for (std::uint32_t v : {1000100u, 1000700u, 1000000u}) w.PutBits(v, 32);
        w.PutBits(5, 8);
        w.PutBits(6, 8);
    };
    Deliver(713, info);
    Deliver(719, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    Deliver(714, [](engine::MessageWriter& w) {
        w.PutBits(3, 8);
        w.PutBits(4, 8);
    });
    Deliver(707, [](engine::MessageWriter& w) { w.PutBits(120, 32); });
    // Fatal, because every check in the loop compares with this state; it has to be in place
    // first.
    ASSERT_EQ(board->GetOwnLabel()->GetCaption(), L"我方：4/6人");
    const std::wstring timer = queue->GetTimerLabel()->GetCaption();
    const std::size_t from = SentSize();
    // Each message whole, then cut after each of its fields (a field of the 713 cut inside as well).
    const struct {
        std::uint32_t id;
        // The width in bits of each field, in the order of the message.
        std::vector<unsigned> widths;
    } kMessages[] = {{713, {32, 32, 32, 8, 8}}, {714, {8, 8}}, {719, {32}}, {707, {32}}, {708, {32}}};
    for (const auto& m : kMessages)
        for (std::size_t cut = 0; cut < m.widths.size(); ++cut) {
            // Names the message and the cut in every failure of this round, as the same checks run
            // for all of them.
            SCOPED_TRACE(std::to_string(m.id) + " cut after " + std::to_string(cut));
            Deliver(m.id, [&](engine::MessageWriter& w) {
                // `cut` stays below the number of fields, so the last one is missing in every
                // round. The fields that are sent hold 1, which would show if it were taken over:
                // a 714 cut after its first byte would make the enemy count 1/5.
                for (std::size_t f = 0; f < cut; ++f) w.PutBits(1, m.widths[f]);
                // Two whole fields and half of the third, so the cut does not fall on a field
                // boundary.
                if (m.id == 713 && cut == 2) w.PutBits(1, 16); // inside the third field
            });
            EXPECT_EQ(board->GetOwnLabel()->GetCaption(), L"我方：4/6人");
            EXPECT_EQ(board->GetEnemyLabel()->GetCaption(), L"敌方：3/5人");
            EXPECT_EQ(board->GetDuration(), 600);
            EXPECT_EQ(board->GetTeamSign(), 1);
            EXPECT_TRUE(queue->IsVisible());
            EXPECT_EQ(queue->GetTimerLabel()->GetCaption(), timer);
            EXPECT_EQ(queue->GetNoticeBox(), nullptr);
        }
    // A refused message must not lead to an answer to the server either.
    EXPECT_TRUE(SentFrom(from).empty());
    // The log has to name each message id, which shows that it was refused rather than never
    // handled.
    for (const char* id : {"713", "714", "719"})
        EXPECT_TRUE(Logged(std::string("DlgTussleState: message ") + id + " cut short was refused")) << id;
    for (const char* id : {"707", "708"})
        EXPECT_TRUE(Logged(std::string("DlgTussleQueue: message ") + id + " cut short was refused")) << id;
}

TEST_F(PvpTest, ResultShowsTheChangesAndLeavesOnceAfterTenSecondsOrAtOnce) {
    auto* result = Dialog<DlgTussleResult>("DlgTussle_Result");
    ASSERT_NE(result, nullptr);
    // A victory, flag 0, with experience -50 and glory +20.
    auto sendResult = [&] {
        Deliver(717, [](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(2, 32);
            w.PutBits64(static_cast<std::uint64_t>(static_cast<std::uint32_t>(-50)) << 32 | 0, 64);
            w.PutBits64(20ull << 32 | 1, 64);
        });
    };
    Deliver(709);
    std::size_t from = SentSize();
    sendResult();
    EXPECT_TRUE(result->IsVisible());
    // A reference into the label, so the later checks see the text as it changes.
    const std::vector<RichParagraph*>& lines = result->GetTextLabel()->GetParagraphs();
    ASSERT_EQ(lines.size(), 2u); // the headline and the count-down: no level line
    std::wstring headline;
    // The headline is split into several elements, so their texts are joined before the
    // comparison.
    for (const RichElement* e : lines[0]->GetElements()) headline += e->GetText();
    EXPECT_EQ(headline, L"你的队伍获得了胜利！经验减少50，荣誉增加20。");
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_shengli"});
    // The count-down shows nothing while it runs; its box was measured with room for the leaving line.
    ASSERT_EQ(lines[1]->GetElements().size(), 1u);
    auto* countDown = dynamic_cast<HUDRichLabelTimer*>(lines[1]->GetElements()[0]);
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(countDown->GetShownText(), L"");
    EXPECT_GT(countDown->GetSize().width, 0);
    EXPECT_GT(countDown->GetSize().height, 0);
    Seconds(9);
    EXPECT_EQ(CountSent(712, from), 0u);
    EXPECT_EQ(countDown->GetShownText(), L"");
    // Eleven seconds in all, just past the ten after which the dialog leaves by itself with 712.
    Seconds(2);
    EXPECT_EQ(CountSent(712, from), 1u);
    EXPECT_EQ(countDown->GetShownText(), GetHUDString("IDS_DLGTUSSLE_RESULT_QUITDELAY"));
    // The count-down is over and must not send a second 712.
    Seconds(20);
    EXPECT_EQ(CountSent(712, from), 1u);

    from = SentSize();
    // A second result in the same dialog has to start its count-down anew.
    sendResult();
    Seconds(3);
    Click(result->GetLeaveButton());
    EXPECT_EQ(CountSent(712, from), 1u);
    EXPECT_FALSE(result->IsVisible());
    // Well past the ten seconds: the click has ended the count-down too, or a second 712 would
    // follow here.
    Seconds(20);
    EXPECT_EQ(CountSent(712, from), 1u);
}

// A result is the player's only between entering a tussle and leaving it, and only when it is whole: no
// victory window or effect otherwise.
TEST_F(PvpTest, ResultsOutsideATussleOrCutShortAreRefused) {
    auto* result = Dialog<DlgTussleResult>("DlgTussle_Result");
    ASSERT_NE(result, nullptr);
    const auto won = [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        w.PutBits(1, 32);
        w.PutBits64(20ull << 32 | 1, 64);
    };
    Deliver(717);
    // A whole result, so the only reason to refuse it is that no 709 has come yet.
    Deliver(717, won);
    EXPECT_FALSE(result->IsVisible());
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Logged("DlgTussleResult: a result outside a tussle was refused"));

    Deliver(709);
    // Empty, cut after the flag, or counting a change it does not hold.
    Deliver(717);
    Deliver(717, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    Deliver(717, [](engine::MessageWriter& w) {
        w.PutBits(0, 32);
        // Counts two changes but holds one. TussleResult::Read alone would keep the one it finds;
        // the dialog refuses the whole result.
        w.PutBits(2, 32);
        w.PutBits64(20ull << 32 | 1, 64);
    });
    EXPECT_FALSE(result->IsVisible());
    EXPECT_TRUE(Effects().empty());
    EXPECT_TRUE(Logged("DlgTussleResult: a result cut short was refused"));
    // The refused ones have not used up the tussle: a whole result is still accepted afterwards.
    Deliver(717, won);
    EXPECT_TRUE(result->IsVisible());
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_shengli"});

    Deliver(710);
    EXPECT_FALSE(result->IsVisible());
    // After 710 the player is outside again, and the same message is refused as it was at first.
    Deliver(717, won);
    EXPECT_FALSE(result->IsVisible());
}

TEST_F(PvpTest, PeaceDuelCountsDownWhileShownSkipsMissedStepsAndMarksTheOpponent) {
    auto* duel = Dialog<DlgPeaceDuel>("DlgPeaceDuelTime");
    ASSERT_NE(duel, nullptr);
    ASSERT_EQ(duel, g_pDlgPeaceDuel);
    EXPECT_FALSE(duel->IsVisible()) << "no duel, no window";
    // The opponent is named before 171; the start of the duel then marks that id in the sociality
    // spec.
    duel->SetOpponent(8100);
    Deliver(171);
    EXPECT_TRUE(duel->IsVisible()) << "the duel brings its window up";
    EXPECT_EQ(g_pSocialitySpec->GetDuelOpponent(), 8100u);
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_3"}) << "its first frame plays the first step";
    // Hidden in the middle of the count-down, which runs on by the clock although no steps are
    // played.
    duel->Show(0);
    InterfaceFXMgr_Instance().ClearCreatedFX();
    Seconds(1);
    EXPECT_TRUE(Effects().empty()); // hidden: no count-down
    duel->Show(1);
    Frames(1);
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_2"}); // starts at the elapsed step
    // The steps 2 and 3, PVP_1 and PVP_kaishi, fall into the jump and are not played late; the
    // duel is simply running.
    Seconds(3);                                              // from step 1 to step 4
    EXPECT_EQ(Effects(), std::vector<std::string>{"PVP_2"});
    EXPECT_EQ(duel->GetPhase(), DlgPeaceDuel::kRunning);
    EXPECT_TRUE(duel->GetTimerLabel()->IsVisible());
    EXPECT_EQ(duel->GetTimerLabel()->GetTimeFormat(), GetHUDString("IDS_DLG_PEACEDUEL_REMAINTIME"));

    // The opponent coming back into view is marked again.
    g_pSocialitySpec->ClearDuelOpponent(0);
    Deliver(675, [](engine::MessageWriter& w) {
        w.PutBits64(8100, 64);
        w.PutObject(engine::kNullObject);
        w.PutBits(2, 32);
    });
    EXPECT_EQ(g_pSocialitySpec->GetDuelOpponent(), 8100u);

    // Result 3 plays PVP_pingju, and the end of the duel also clears the mark, the phase and the
    // window.
    Deliver(172, [](engine::MessageWriter& w) { w.PutBits(3, 32); });
    EXPECT_EQ(Effects().back(), "PVP_pingju");
    EXPECT_EQ(g_pSocialitySpec->GetDuelOpponent(), 0u);
    EXPECT_EQ(duel->GetPhase(), DlgPeaceDuel::kIdle);
    EXPECT_FALSE(duel->GetTimerLabel()->IsVisible());
    EXPECT_FALSE(duel->IsVisible()) << "the finished duel takes its window away";

    // 171 alone: a full count-down plays every step once; result 0 plays nothing.
    InterfaceFXMgr_Instance().ClearCreatedFX();
    duel->SetOpponent(8100);
    Deliver(171);
    // One second at a time, so no step is jumped over. PVP_3 plays at the start, the other three
    // follow, and the remaining seconds add nothing.
    for (int i = 0; i < 5; ++i) Seconds(1);
    EXPECT_EQ(Effects(), (std::vector<std::string>{"PVP_3", "PVP_2", "PVP_1", "PVP_kaishi"}));
    Deliver(172, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    // Still the four effects of the count-down, so result 0 has added none.
    EXPECT_EQ(Effects().size(), 4u);

    // A logout outside a duel leaves another mark alone.
    g_pSocialitySpec->SetDuelOpponent(77);
    Deliver(4);
    EXPECT_EQ(g_pSocialitySpec->GetDuelOpponent(), 77u);
    // The spec is shared, so the test takes its own mark away again.
    g_pSocialitySpec->ClearDuelOpponent(0);
}

TEST_F(PvpTest, NeedleLaysOutTheBandPutsTheOwnGangLeftAndPlaysCrossings) {
    auto* needle = Dialog<DlgPVPNeedle>("DlgPVPNeedle");
    ASSERT_NE(needle, nullptr);
    auto send = [&](const Stand& s) {
        // The length is in bits: 800 for the 100 bytes of the record.
        Deliver(274, [&](engine::MessageWriter& w) { w.PutData(s.Bytes().data(), 800); });
    };
    Stand s;
    s.position = 20;
    send(s);
    EXPECT_TRUE(needle->IsVisible());
    // The bar is 200 wide, so band 25 of range 100 gives 75, 50 and 75, laid edge to edge.
    EXPECT_EQ(needle->GetGreen()->GetSize().width, 75);
    EXPECT_EQ(needle->GetYellow()->GetSize().width, 50);
    EXPECT_EQ(needle->GetRed()->GetSize().width, 75);
    EXPECT_EQ(needle->GetYellow()->GetPos().x, needle->GetGreen()->GetPos().x + 75);
    EXPECT_EQ(needle->GetRed()->GetPos().x, needle->GetGreen()->GetPos().x + 125);
    // Side B stands on the left unless the player belongs to gang A.
    EXPECT_EQ(needle->GetLeftName()->GetCaption(), L"无双城"); // neither gang is the player's
    EXPECT_EQ(needle->GetRightName()->GetCaption(), L"天下会");
    EXPECT_EQ(needle->GetBar()->GetCursorProgess(), 20);

    s.position = 30; // crosses the band upwards
    s.stage = 2;
    send(s);
    EXPECT_EQ(needle->GetBackground()->GetSprite()->GetName(), "HUD\\Sprite\\PVPSpr\\PVPNeedleSuc.spr");
    // Stage 2 picks the second arrow sprite, and the rise from 20 to 30 points it at the enemy.
    EXPECT_EQ(needle->GetSprite()->GetName(), "HUD\\Sprite\\PVPSpr\\PVPNeedleEnemy_2.spr");
    // Back at the band's edge from above: a fail, and the arrow turns round because the position
    // went down.
    s.position = 25;
    send(s);
    EXPECT_EQ(needle->GetBackground()->GetSprite()->GetName(), "HUD\\Sprite\\PVPSpr\\PVPNeedleFail.spr");
    EXPECT_EQ(needle->GetSprite()->GetName(), "HUD\\Sprite\\PVPSpr\\PVPNeedleSelf_2.spr");
    s.stage = 0;
    send(s);
    EXPECT_FALSE(needle->GetSprite()->IsVisible());

    // For a player of side A the names swap and the needle is mirrored.
    SetAttr(PlayerRecord::kGangId, 5);
    // Steps back to 20 first, because 25 already counts as outside and going from there to 40
    // would be no crossing.
    s.position = 20;
    send(s);
    s.position = 40;
    send(s);
    EXPECT_EQ(needle->GetLeftName()->GetCaption(), L"天下会");
    // Position 40 is shown as -40, and the same crossing counts as the enemy's success.
    EXPECT_EQ(needle->GetBar()->GetCursorProgess(), -40);
    EXPECT_EQ(needle->GetBackground()->GetSprite()->GetName(), "HUD\\Sprite\\PVPSpr\\PVPNeedleEnemySuc.spr");

    // A record without a range is refused; other actions than 1 keep the window.
    Stand bad = s;
    bad.range = 0;
    // If the record were taken, band 60 would show as a changed centre width; 50 proves that the
    // old layout stays.
    bad.band = 60;
    send(bad);
    EXPECT_EQ(needle->GetStored().range, 100);
    EXPECT_EQ(needle->GetYellow()->GetSize().width, 50);
    Deliver(275, [](engine::MessageWriter& w) { w.PutBits(2, 8); });
    EXPECT_TRUE(needle->IsVisible());
    Deliver(275, [](engine::MessageWriter& w) { w.PutBits(1, 8); });
    EXPECT_FALSE(needle->IsVisible());
    // Shows the window again, so that the logout has something to hide.
    send(s);
    Deliver(4);
    EXPECT_FALSE(needle->IsVisible());
    // The logout also drops the stored record, so the next session does not start from an old
    // position.
    EXPECT_EQ(needle->GetStored().range, 0);
}

} // namespace
