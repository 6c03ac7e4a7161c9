// The clan posts dialog (lists, the leader's one-day lock, appoint and dismiss questions and the boxes
// going back after No) and the gang merchants dialog (usable slots, one merchant per slot, the fee
// question, the take-back after Cancel, the technology result).
#include <gtest/gtest.h>

#include <algorithm>

#include "GuiInterfaces/gang/DlgClan_Possie.h"
#include "GuiInterfaces/gang/DlgGangMonger.h"
#include "datalayer/CClanSpec.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"

namespace {

using gangtest::Answer;
using gangtest::GangFixture;
using gangtest::SocietyAction;
using gangtest::ToServer;

constexpr std::uint32_t kLocal = invitetest::kLocalId;
constexpr std::uint32_t kPostFeng = 9201;
constexpr std::uint32_t kPostYun = 9202;
constexpr std::uint32_t kPostShuang = 9203;

class ComboFixture : public GangFixture {
protected:
    // Lists the rows in the box's own order, with the "无" entry where there is one, so comparisons
    // cover the sorting as well.
    static std::vector<std::wstring> Rows(CHUDComboBox* box) {
        std::vector<std::wstring> out;
        for (int i = 0; i < box->GetItemCount(); ++i) out.push_back(box->GetItemText(box->GetItem(i)));
        return out;
    }
    // The player picks the row of the box as the drop-down list reports it: selected, then pressed.
    void Pick(CHUDComboBox* box, const std::wstring& text) {
        CHUDListItem* item = nullptr;
        for (int i = 0; i < box->GetItemCount(); ++i)
            if (box->GetItemText(box->GetItem(i)) == text) item = box->GetItem(i);
        // Leaves only Pick, not the calling test, which goes on with its own checks after this
        // failure.
        ASSERT_NE(item, nullptr) << "no row";
        // The selection event comes first and carries the entry selected until now as its second
        // item; the press that follows carries the new row twice. Questions raised by a pick are
        // answered while the events run, so AnswerModals has to be called before Pick.
        CHUDItemEventArgs selected(box->GetList(), box->GetList()->GetID(), HUDEvent::SelectedItem);
        selected.item = item;
        selected.second = box->GetSelectedItem();
        selected.third = 1;
        box->GetList()->FireEvent(HUDEvent::SelectedItem, selected);
        CHUDItemEventArgs pressed(box->GetList(), box->GetList()->GetID(), HUDEvent::RowPressed);
        pressed.item = item;
        pressed.second = item;
        pressed.third = 1;
        box->GetList()->FireEvent(HUDEvent::RowPressed, pressed);
    }
};

// ---- clan posts ----

class ClanPostsTest : public ComboFixture {
protected:
    void SetUp() override {
        ComboFixture::SetUp();
        ASSERT_NE(g_pDlgClan_Possie, nullptr);
    }
    DlgClan_Possie* Dlg() const { return g_pDlgClan_Possie; }
    // The clan "逍遥" (last leader change at `changed`) with the local character on `ownPost` and others.
    void SendClan(std::int32_t ownPost, const std::vector<SocialityPerson>& others, std::uint32_t changed = 0) {
        // The own post is set twice, as the player's attribute and in the member list below, and
        // the two must agree.
        SetAttr(PlayerRecord::kClanPost, ownPost);
        Deliver(548, [&](engine::MessageWriter& w) {
            w.PutBits(77, 32);
            w.PutText("逍遥");
            // The last of the five numbers is the time of the last leader change, which the
            // one-day lock is measured from.
            for (std::uint32_t v : {3u, 12345u, 80u, 0u, changed}) w.PutBits(v, 32);
            w.PutText("");
        });
        Deliver(547, [&](engine::MessageWriter& w) {
            // The count includes the local character, whose record goes first: three others make
            // 4.
            w.PutBits(static_cast<std::uint32_t>(others.size() + 1), 16);
            SocialityPerson own = gangtest::Person(kLocal, "本人");
            own.clanPost = ownPost;
            gangtest::PutPerson(w, own);
            for (const SocialityPerson& p : others) gangtest::PutPerson(w, p);
        });
        // Comes last because the clan record it hands over is filled by the two messages above.
        Dlg()->SetClanRecord(g_pClanSpec->GetMyClan());
    }
    static SocialityPerson ClanMember(std::uint32_t id, const std::string& name, std::int32_t post) {
        SocialityPerson p = gangtest::Person(id, name);
        p.clanPost = post;
        return p;
    }
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        // Posts count from 1, so element 0 of the result is the leader's box.
        for (int post = 1; post <= DlgClan_Possie::kPostCount; ++post) out.push_back(Dlg()->GetPostBox(post)->IsEnable());
        return out;
    }
};

TEST_F(ClanPostsTest, ListsHoldTheFreeMembersAndEachHolderOnlyInItsOwnBox) {
    SendClan(1, {ClanMember(kPostFeng, "聂风", 0), ClanMember(kPostYun, "步惊云", 0), ClanMember(kPostShuang, "秦霜", 3)});
    Dlg()->Fill(true);
    // The leader's box has no "无" row, unlike the other four: the post can be passed on but not
    // left empty.
    EXPECT_EQ(Rows(Dlg()->GetPostBox(1)), (std::vector<std::wstring>{L"本人", L"聂风", L"步惊云"}));
    EXPECT_EQ(Dlg()->GetPostBox(1)->GetText(), L"本人");
    // Posts without a holder offer the free members and show "无"; 秦霜 holds post 3 and is missing
    // here.
    for (int post : {2, 4, 5}) {
        EXPECT_EQ(Rows(Dlg()->GetPostBox(post)), (std::vector<std::wstring>{L"无", L"聂风", L"步惊云"})) << post;
        EXPECT_EQ(Dlg()->GetPostBox(post)->GetText(), L"无");
    }
    EXPECT_EQ(Rows(Dlg()->GetPostBox(3)), (std::vector<std::wstring>{L"无", L"聂风", L"步惊云", L"秦霜"}));
    EXPECT_EQ(Dlg()->GetPostBox(3)->GetText(), L"秦霜");
    EXPECT_EQ(Enabled(), std::vector<bool>(5, true));
    Dlg()->Fill(false);
    EXPECT_EQ(Enabled(), std::vector<bool>(5, false));
}

TEST_F(ClanPostsTest, TheLeaderBoxLocksForADayAfterTheLastLeaderChange) {
    // A day is 86400 seconds. 100000 - 20000 = 80000 is still locked, and 106400 - 20000 = 86400
    // is exactly a day and already allowed. A zero in either time leaves the box open.
    const struct {
        std::uint32_t now, changed;
        bool allowed;
    } cases[] = {{100000, 20000, false}, {106400, 20000, true}, {100000, 0, true}, {0, 20000, true},
                 {20000, 100000, true}}; // a change stamped later than now: the unsigned difference is huge
    for (const auto& c : cases) {
        SendClan(1, {ClanMember(kPostFeng, "聂风", 0)}, c.changed);
        // The time has to be set before Fill, which decides whether the leader's box is enabled.
        Dlg()->SetServerTime(c.now);
        Dlg()->Fill(true);
        EXPECT_EQ(Dlg()->IsLeaderChangeAllowed(), c.allowed) << c.now << " " << c.changed;
        EXPECT_EQ(Dlg()->GetPostBox(1)->IsEnable(), c.allowed) << c.now << " " << c.changed;
        EXPECT_TRUE(Dlg()->GetPostBox(2)->IsEnable());
    }
    // Only the leader is locked out.
    SendClan(2, {ClanMember(kPostFeng, "聂风", 1)}, 20000);
    // The same 80000 seconds that lock a leader do not matter here, because the local character
    // holds post 2.
    Dlg()->SetServerTime(100000);
    EXPECT_TRUE(Dlg()->IsLeaderChangeAllowed());
}

TEST_F(ClanPostsTest, AppointAndDismissAskFirstAndNoPutsTheBoxBack) {
    SendClan(1, {ClanMember(kPostFeng, "聂风", 0), ClanMember(kPostShuang, "秦霜", 3)});
    Dlg()->Fill(true);
    // Marks the end of what has been sent so far. The refused question sends nothing, so the same
    // mark still serves for the dismissal after it.
    std::size_t from = SentSize();
    AnswerModals({Answer('N')});
    Pick(Dlg()->GetPostBox(3), L"聂风");
    EXPECT_EQ(Dlg()->GetPostBox(3)->GetText(), L"秦霜");
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find(L"确定任命聂风为"), std::wstring::npos) << boxTexts[0];
    EXPECT_TRUE(SentFrom(from).empty());

    AnswerModals({Answer('Y')});
    Pick(Dlg()->GetPostBox(3), L"无");
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find(L"确定撤销秦霜的"), std::wstring::npos) << boxTexts[0];
    ASSERT_EQ(SentFrom(from).size(), 1u);
    // A dismissal is the same request as an appointment, with the post number and an empty name.
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("", 774, 3, ""));
    EXPECT_EQ(Enabled(), std::vector<bool>(5, false)); // until the next fill

    // Agreeing disabled the boxes, so they are filled again before the next pick.
    Dlg()->Fill(true);
    from = SentSize();
    AnswerModals({Answer('Y')});
    Pick(Dlg()->GetPostBox(1), L"聂风");
    ASSERT_EQ(boxTexts.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // warning opens the text.
    EXPECT_EQ(boxTexts[0].rfind(L"转让族长后你将不再是族长。", 0), 0u) << boxTexts[0];
    ASSERT_EQ(SentFrom(from).size(), 1u);
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("", 774, 1, "聂风"));

    // "None" chosen while "none" was shown asks nothing.
    Dlg()->Fill(true);
    from = SentSize();
    // No answers are prepared, as no question is expected.
    AnswerModals({});
    Pick(Dlg()->GetPostBox(2), L"无");
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_TRUE(SentFrom(from).empty());
}

// ---- gang merchants ----

// The merchant questions are OK/Cancel boxes: Enter (13) agrees, Escape (27) cancels.
class GangMongerTest : public ComboFixture {
protected:
    void SetUp() override {
        ComboFixture::SetUp();
        ASSERT_NE(g_pDlgGangMonger, nullptr);
    }
    DlgGangMonger* Dlg() const { return g_pDlgGangMonger; }
    static SocialityPerson Merchant(std::uint32_t id, const std::string& name, bool monger) {
        SocialityPerson p = Member(id, name, 0, 10);
        // Replaces all flags that Member may have set, so the merchant flag is the only one that
        // can be on.
        p.flags = monger ? SocialityPerson::kFlagGangMonger : 0;
        return p;
    }
    void ShowGang(std::uint32_t rights, bool fengIsMonger = true) {
        // The gang's data has to arrive before the dialog is shown, and one frame then runs before
        // the slots are read.
        SendGang(rights, 0,
                 {Merchant(kPostFeng, "聂风", fengIsMonger), Merchant(kPostYun, "步惊云", false), Merchant(kPostShuang, "秦霜", true)});
        Dlg()->Show(1);
        Frames(1);
    }
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (int i = 0; i < DlgGangMonger::kSlotCount; ++i) out.push_back(Dlg()->GetSlotBox(i)->IsEnable());
        return out;
    }
};

TEST_F(GangMongerTest, UsableSlotsFollowRightsAndTheTechnologyResult) {
    std::vector<bool> five(10, false);
    for (int i = 0; i < 5; ++i) five[static_cast<std::size_t>(i)] = true;
    // Bit 1 of the rights opens the slots; without it all ten stay disabled, as the end of the
    // test shows.
    ShowGang(1u << 1);
    EXPECT_EQ(Enabled(), five);
    EXPECT_EQ(Dlg()->GetMongerSlotCount(), 5);
    Deliver(572, [](engine::MessageWriter& w) {
        w.PutBits(3, 32);
        w.PutBits(8, 32);
    });
    EXPECT_EQ(Enabled(), five); // another kind changes nothing
    // The message carries a kind and a value. Kind 4 sets the number of usable slots, here from 5
    // to 7.
    Deliver(572, [](engine::MessageWriter& w) {
        w.PutBits(4, 32);
        w.PutBits(7, 32);
    });
    EXPECT_EQ(Dlg()->GetMongerSlotCount(), 7);
    const std::vector<bool> seven = Enabled();
    EXPECT_EQ(std::count(seven.begin(), seven.end(), true), 7);
    ShowGang(0);
    EXPECT_EQ(Enabled(), std::vector<bool>(10, false));
    // This message puts the slot count back to its starting value of 5.
    Deliver(4);
    EXPECT_EQ(Dlg()->GetMongerSlotCount(), 5);
}

TEST_F(GangMongerTest, EachMerchantStandsSelectedInOneSlotAndFreeMembersEverywhereElse) {
    ShowGang(1u << 1);
    // Sorted by name (GBK order): 本人, 步惊云, 聂风, 秦霜.
    EXPECT_EQ(Rows(Dlg()->GetSlotBox(0)), (std::vector<std::wstring>{L"无", L"本人", L"步惊云", L"聂风"}));
    // Merchants fill the slots from 0 upwards, 聂风 before 秦霜 as in the sorted list, and each is
    // offered only in the slot it holds.
    EXPECT_EQ(Dlg()->GetSlotBox(0)->GetText(), L"聂风");
    EXPECT_EQ(Rows(Dlg()->GetSlotBox(1)), (std::vector<std::wstring>{L"无", L"本人", L"步惊云", L"秦霜"}));
    EXPECT_EQ(Dlg()->GetSlotBox(1)->GetText(), L"秦霜");
    // Slots without a merchant list just the members who are not merchants.
    for (int i = 2; i < DlgGangMonger::kSlotCount; ++i) {
        EXPECT_EQ(Rows(Dlg()->GetSlotBox(i)), (std::vector<std::wstring>{L"无", L"本人", L"步惊云"})) << i;
        EXPECT_EQ(Dlg()->GetSlotBox(i)->GetText(), L"无");
    }
}

TEST_F(GangMongerTest, AppointingAsksWithTheFeeAndCancelPutsTheSlotBack) {
    ShowGang(1u << 1);
    std::size_t from = SentSize();
    AnswerModals({Answer(27)});
    Pick(Dlg()->GetSlotBox(0), L"步惊云");
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find(L"任命步惊云为帮派商人需花费帮派资金"), std::wstring::npos) << boxTexts[0];
    EXPECT_EQ(Dlg()->GetSlotBox(0)->GetText(), L"聂风"); // the first slot goes back too
    EXPECT_TRUE(SentFrom(from).empty());

    // Replacing a merchant names the one replaced; a merchant cannot be appointed twice.
    AnswerModals({Answer(13)});
    Pick(Dlg()->GetSlotBox(0), L"步惊云");
    ASSERT_EQ(SentFrom(from).size(), 1u);
    // The request names the new merchant first and the one replaced last; the number between them
    // is 0 whichever slot is used.
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("步惊云", 522, 0, "聂风"));
    from = SentSize();
    AnswerModals({});
    // 秦霜 already holds slot 1, so the call ends without a question or a request.
    Dlg()->ChangeMonger(nullptr, nullptr, 0, kPostShuang);
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_TRUE(SentFrom(from).empty());

    // From the gang page: the member's id, no entries, an empty text.
    AnswerModals({Answer(13)});
    // With no list entries to name a replaced merchant, the last text of the request stays empty.
    Dlg()->ChangeMonger(nullptr, nullptr, 3, kPostYun);
    ASSERT_EQ(SentFrom(from).size(), 1u);
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("步惊云", 522, 0, ""));

    // A refused dismissal leaves the empty entry; an agreed one names the merchant.
    ShowGang(1u << 1);
    from = SentSize();
    AnswerModals({Answer(27)});
    Pick(Dlg()->GetSlotBox(1), L"无");
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], L"确定撤销秦霜的帮派商人职务吗？");
    // Unlike a cancelled appointment, which restored the old name, a cancelled dismissal keeps
    // showing "无".
    EXPECT_EQ(Dlg()->GetSlotBox(1)->GetText(), L"无");
    EXPECT_TRUE(SentFrom(from).empty());
    // Showing the gang again puts 秦霜 back into slot 1, so the same dismissal can be tried with the
    // other answer.
    ShowGang(1u << 1);
    AnswerModals({Answer(13)});
    Pick(Dlg()->GetSlotBox(1), L"无");
    ASSERT_EQ(SentFrom(from).size(), 1u);
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("", 522, 0, "秦霜"));
}

TEST_F(GangMongerTest, AFeeAboveTheFundsIsStillSentButTheSlotGoesBack) {
    // Gang level 2 names a merchant for 3000; the funds are 100000, so lower them first.
    ShowGang(1u << 1, false);
    // Sent after ShowGang, whose data would otherwise replace the lowered funds. 聂风 is no merchant
    // here, so 秦霜 takes slot 0 and slot 2 is empty.
    Deliver(552, [&](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(gangtest::kGangId, 32);
        w.PutText("天下会");
        for (std::uint32_t v : {2u, 100u, 50u}) w.PutBits(v, 32);
    });
    const std::size_t from = SentSize();
    AnswerModals({Answer(13)});
    Pick(Dlg()->GetSlotBox(2), L"聂风");
    ASSERT_EQ(SentFrom(from).size(), 1u);
    EXPECT_EQ(SentFrom(from)[0].bytes, SocietyAction("聂风", 522, 0, ""));
    // The slot shows "无" again although the request went out, so the display alone does not tell
    // whether one was sent.
    EXPECT_EQ(Dlg()->GetSlotBox(2)->GetText(), L"无");
}

} // namespace
