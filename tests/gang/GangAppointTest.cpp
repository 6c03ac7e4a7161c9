// The gang appointments window: which post boxes the leader, a deputy and a member may use, the elite
// posts opened by technology, the appointment prompts with and without cost, the boxes going back after a
// refusal, the gang page's vacate-then-appoint, and the post titles.
#include <gtest/gtest.h>

#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"

namespace {

using gangtest::Answer;
using gangtest::GangFixture;
using gangtest::SocietyAction;
using gangtest::ToServer;

constexpr std::uint32_t kFeng = 9201;  // post 3
constexpr std::uint32_t kYun = 9202;   // post 0
constexpr std::uint32_t kShuang = 9203; // post 16

class GangAppointTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangAppoint, nullptr);
    }
    DlgGangAppoint* Dlg() const { return g_pDlgGangAppoint; }
    void ShowGang(std::uint32_t rights) {
        SendGang(rights, rights & 2 ? 1 : (rights & 4 ? 2 : 0),
                 {Member(kFeng, "聂风", 3, 300), Member(kYun, "步惊云", 0, 45), Member(kShuang, "秦霜", 16, 80)});
        Dlg()->Show(1);
        Frames(1);
    }
    std::vector<bool> Enabled() const {
        std::vector<bool> out;
        for (int post = 0; post < DlgGangAppoint::kPostCount; ++post) out.push_back(Dlg()->GetPostBox(post)->IsEnable());
        return out;
    }
    // The player picks the row of the box as the drop-down list reports it: selected, then pressed.
    void Pick(int post, const std::wstring& text) {
        CHUDComboBox* box = Dlg()->GetPostBox(post);
        CHUDListItem* item = nullptr;
        for (int i = 0; i < box->GetItemCount(); ++i)
            if (box->GetItemText(box->GetItem(i)) == text) item = box->GetItem(i);
        ASSERT_NE(item, nullptr) << "no row";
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
    std::wstring Shown(int post) const { return Dlg()->GetPostBox(post)->GetText(); }
};

TEST_F(GangAppointTest, BoxesFollowAuthorityAndOpenedElites) {
    const std::vector<bool> none(18, false);
    std::vector<bool> leader(18, true), deputy(18, true);
    for (int post : {0, 15, 16, 17}) leader[post] = deputy[post] = false;
    for (int post = 11; post <= 14; ++post) leader[post] = deputy[post] = false; // four elites open
    deputy[1] = deputy[2] = false;
    ShowGang(1u << 1);
    EXPECT_EQ(Enabled(), leader);
    EXPECT_TRUE(Dlg()->GetSaveTitlesButton()->IsEnable());
    ShowGang(1u << 2);
    EXPECT_EQ(Enabled(), deputy);
    ShowGang(0);
    EXPECT_EQ(Enabled(), none);
    EXPECT_FALSE(Dlg()->GetSaveTitlesButton()->IsEnable());
    EXPECT_FALSE(Dlg()->GetTitleEdit(3)->IsEnable());

    // Technology opens two more elite posts; other kinds change nothing.
    ShowGang(1u << 1);
    Deliver(572, [](engine::MessageWriter& w) { w.PutBits(12, 32), w.PutBits(8, 32); });
    EXPECT_FALSE(Dlg()->GetPostBox(11)->IsEnable());
    Deliver(572, [](engine::MessageWriter& w) { w.PutBits(13, 32), w.PutBits(6, 32); });
    EXPECT_EQ(Dlg()->GetEliteCount(), 6);
    EXPECT_TRUE(Dlg()->GetPostBox(11)->IsEnable());
    EXPECT_TRUE(Dlg()->GetPostBox(12)->IsEnable());
    EXPECT_FALSE(Dlg()->GetPostBox(13)->IsEnable());
    // Leaving the gang closes the posts again.
    Deliver(554);
    EXPECT_EQ(Dlg()->GetEliteCount(), 4);
    EXPECT_FALSE(Dlg()->IsVisible());
}

TEST_F(GangAppointTest, BoxesListTheMembersWhoMayTakeThePost) {
    ShowGang(1u << 1);
    auto rows = [&](int post) {
        std::vector<std::wstring> out;
        CHUDComboBox* box = Dlg()->GetPostBox(post);
        for (int i = 0; i < box->GetItemCount(); ++i) out.push_back(box->GetItemText(box->GetItem(i)));
        return out;
    };
    // Plain members in every box; the holder of a post only in its own, selected there.
    EXPECT_EQ(rows(3), (std::vector<std::wstring>{L"无", L"步惊云", L"聂风", L"秦霜"}));
    EXPECT_EQ(Shown(3), L"聂风");
    EXPECT_EQ(rows(4), (std::vector<std::wstring>{L"无", L"步惊云", L"秦霜"}));
    EXPECT_EQ(Shown(4), L"无");
    EXPECT_EQ(rows(1), (std::vector<std::wstring>{L"本人", L"步惊云", L"秦霜"}));
    EXPECT_EQ(rows(0).front(), L"不限");
}

TEST_F(GangAppointTest, AppointmentsAskAndBoxesGoBackAfterARefusal) {
    ShowGang(1u << 1); // the gang has 100000 wen at level 2
    struct Case {
        int post;
        const wchar_t* pick;
        Answer answer;
        std::wstring prompt;
        std::vector<std::vector<std::uint8_t>> sent;
        const wchar_t* shownAfter;
    };
    const Case cases[] = {
        // Free post: the prompt without a cost.
        {4, L"步惊云", {13}, L"确定任命[步惊云]为长老吗？", {SocietyAction("步惊云", 520, 4, "")}, L"步惊云"},
        // Refused: nothing sent, the box shows its member again.
        {6, L"秦霜", {27}, L"确定任命[秦霜]为香主吗？需花费帮会资金1锭银币。", {}, L"无"},
        {6, L"秦霜", {0}, L"确定任命[秦霜]为香主吗？需花费帮会资金1锭银币。", {}, L"无"},
        // Too dear: still asked for, and the box goes back.
        {5, L"秦霜", {13}, L"确定任命[秦霜]为堂主吗？需花费帮会资金20锭银币。", {SocietyAction("秦霜", 520, 5, "")}, L"无"},
        // The empty row vacates the post.
        {3, L"无", {13}, L"确定撤去[聂风]的护法职位吗？", {SocietyAction("", 520, 3, "")}, L"无"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        Dlg()->Refresh();
        AnswerModals({c.answer});
        const std::size_t before = SentSize();
        Pick(c.post, c.pick);
        EXPECT_EQ(boxTexts, std::vector<std::wstring>{c.prompt});
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_EQ(Shown(c.post), c.shownAfter);
    }
}

TEST_F(GangAppointTest, TheGangPageVacatesTheOldPostFirst) {
    ShowGang(1u << 1);
    struct Case {
        std::uint32_t member;
        int post;
        std::vector<std::vector<std::uint8_t>> sent;
    };
    const Case cases[] = {
        {kFeng, 6, {SocietyAction("", 520, 3, ""), SocietyAction("聂风", 520, 6, "")}},
        {kShuang, 6, {SocietyAction("秦霜", 520, 6, "")}}, // a plain member's post needs no vacating
        {kFeng, 3, {}},                                     // already there: nothing, no question
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member * 100 + c.post);
        AnswerModals({{13}});
        const std::size_t before = SentSize();
        CHUDListItem item(nullptr, nullptr, L"x");
        Dlg()->Appoint(&item, nullptr, c.post, c.member);
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_EQ(boxTexts.size(), c.sent.empty() ? 0u : 1u);
    }
}

TEST_F(GangAppointTest, TitlesComeFromTheServerAndOnlyChangedOnesAreSent) {
    ShowGang(1u << 1);
    Deliver(216, [](engine::MessageWriter& w) {
        w.PutBits(3, 16);
        w.PutBits(3, 32), w.PutText("铁匠");
        w.PutBits(5, 32), w.PutText("元老");
        w.PutBits(18, 32), w.PutText("越界");
    });
    EXPECT_EQ(Dlg()->GetTitleEdit(3)->GetText(), L"铁匠");
    EXPECT_EQ(Dlg()->GetPostTitle(3), L"铁匠");
    EXPECT_EQ(Dlg()->GetPostTitle(4), L"长老") << "the default name";

    // 217 for another gang, or past post 17, changes nothing; for the own gang it sets the title.
    for (std::uint32_t gang : {6u, gangtest::kGangId})
        Deliver(217, [&](engine::MessageWriter& w) { w.PutBits(gang, 32), w.PutBits(4, 32), w.PutText("护卫"); });
    Deliver(217, [&](engine::MessageWriter& w) { w.PutBits(gangtest::kGangId, 32), w.PutBits(18, 32), w.PutText("x"); });
    EXPECT_EQ(Dlg()->GetPostTitle(4), L"护卫");
    // One cut after the post index (no title at all) is refused: the title stays.
    Deliver(217, [&](engine::MessageWriter& w) { w.PutBits(gangtest::kGangId, 32), w.PutBits(4, 32); });
    EXPECT_EQ(Dlg()->GetPostTitle(4), L"护卫") << "a cut 217";
    EXPECT_EQ(Dlg()->GetTitleEdit(4)->GetText(), L"护卫");

    Dlg()->GetTitleEdit(3)->SetText(L"铁匠");   // unchanged
    Dlg()->GetTitleEdit(6)->SetText(L"药师");   // changed
    const std::size_t before = SentSize();
    Click(Dlg()->GetSaveTitlesButton());
    const auto rename = ToServer(215, [](engine::MessageWriter& w) {
        w.PutBits(gangtest::kGangId, 32), w.PutBits(6, 32), w.PutText("药师");
    });
    EXPECT_EQ(SentBytes(before), (std::vector<std::vector<std::uint8_t>>{rename}));
    EXPECT_EQ(Dlg()->GetPostTitle(6), L"香主") << "kept until the server answers";

    Deliver(4);
    EXPECT_EQ(Dlg()->GetPostTitle(3), L"护法");
}

TEST_F(GangAppointTest, ApplyingForLeaderAsksFirst) {
    ShowGang(0);
    for (std::uint32_t key : {27u, 13u}) {
        AnswerModals({{key}});
        const std::size_t before = SentSize();
        Click(Dlg()->GetApplyLeaderButton());
        EXPECT_EQ(SentBytes(before), key == 13 ? std::vector<std::vector<std::uint8_t>>{SocietyAction("", 521, 0, "")}
                                                : std::vector<std::vector<std::uint8_t>>{});
    }
}

TEST_F(GangAppointTest, Picture) {
    ShowGang(1u << 1);
    Deliver(216, [](engine::MessageWriter& w) { w.PutBits(1, 16), w.PutBits(3, 32), w.PutText("铁匠"); });
    ExpectPicture("gang/appoint", "gang-appoint.png");
}

} // namespace
