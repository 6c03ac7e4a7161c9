// The gang management window: its buttons by the member's authority and clan, the member list, the
// confirmation boxes of leave, disband and kick and what they send.
#include <gtest/gtest.h>

#include "GuiInterfaces/gang/DlgGangManage.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDListView.h"

namespace {

using gangtest::Answer;
using gangtest::GangFixture;
using gangtest::SocietyAction;

class GangManageTest : public GangFixture {
protected:
    void SetUp() override {
        GangFixture::SetUp();
        ASSERT_NE(g_pDlgGangManage, nullptr);
    }
    DlgGangManage* Dlg() const { return g_pDlgGangManage; }
    void ShowGang(std::uint32_t rights, std::uint32_t clanId) {
        SendClan(clanId);
        SendGang(rights, rights & 2 ? 1 : 3, {Member(9201, "聂风", 2, 300), Member(9202, "步惊云", 0, 45)});
        Dlg()->Show(1);
        Frames(1);
    }
};

TEST_F(GangManageTest, ButtonsFollowAuthorityAndClan) {
    struct Case {
        std::uint32_t rights, clan;
        bool dismissShown, leaveEnabled, kickAfterSelection;
    };
    const Case cases[] = {
        {1u << 1, 77, true, false, true},  // the leader disbands, never leaves
        {1u << 2, 77, false, true, true},  // a deputy leaves and kicks
        {0, 77, false, true, false},       // a member only leaves
        {0, 0, false, false, false},       // outside a clan nobody leaves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights * 100 + c.clan);
        ShowGang(c.rights, c.clan);
        EXPECT_EQ(Dlg()->GetDismissButton()->IsVisible(), c.dismissShown);
        EXPECT_EQ(Dlg()->GetLeaveButton()->IsEnable(), c.leaveEnabled);
        EXPECT_FALSE(Dlg()->GetKickButton()->IsEnable());
        ASSERT_TRUE(SelectRow(Dlg()->GetList(), 0, L"聂风"));
        EXPECT_EQ(Dlg()->GetKickButton()->IsEnable(), c.kickAfterSelection);
        // Any refresh takes the kick back until a row is chosen again.
        Deliver(555, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
        EXPECT_FALSE(Dlg()->GetKickButton()->IsEnable());
    }
    // A player record without a gang id cannot leave.
    ShowGang(0, 77);
    SetAttr(PlayerRecord::kGangId, 0);
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_FALSE(Dlg()->GetLeaveButton()->IsEnable());
}

TEST_F(GangManageTest, ListsEveryMemberWithItsFigure) {
    ShowGang(1u << 1, 77);
    EXPECT_EQ(Column(Dlg()->GetList(), 0), (std::vector<std::wstring>{L"本人", L"聂风", L"步惊云"}));
    EXPECT_EQ(Column(Dlg()->GetList(), 1), (std::vector<std::wstring>{L"120", L"300", L"45"}));
    EXPECT_EQ(Dlg()->GetList()->GetCell(1, 0)->GetData(), 9201);
}

TEST_F(GangManageTest, ConfirmationBoxesSendTheTypedTextOnlyOnOk) {
    ShowGang(1u << 1, 77);
    struct Case {
        const char* button;
        Answer answer;
        std::vector<std::vector<std::uint8_t>> sent;
        bool closes;
    };
    const Case cases[] = {
        {"dismiss", {'Y', L"确定"}, {SocietyAction("", 514, 0, "确定")}, true},
        {"dismiss", {'N', L"确定"}, {}, true},
        {"dismiss", {'Y', L""}, {}, true},
        {"kick", {'Y', L"开除"}, {SocietyAction("", 518, 9202, "开除")}, false},
        {"kick", {'N'}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + static_cast<char>(c.answer.key));
        Dlg()->Show(1);
        Frames(1);
        AnswerModals({c.answer});
        const std::size_t before = SentSize();
        if (std::string(c.button) == "dismiss") {
            Click(Dlg()->GetDismissButton());
        } else {
            ASSERT_TRUE(SelectRow(Dlg()->GetList(), 0, L"步惊云"));
            Click(Dlg()->GetKickButton());
        }
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_EQ(Dlg()->IsVisible(), !c.closes);
    }
    EXPECT_EQ(boxTexts.size(), 1u);

    // The leave box names the gang.
    ShowGang(0, 77);
    AnswerModals({{'Y', L"一二三四五六"}});
    const std::size_t before = SentSize();
    Click(Dlg()->GetLeaveButton());
    EXPECT_EQ(boxTexts, (std::vector<std::wstring>{L"退出帮会[天下会]请输入“确定”："}));
    EXPECT_EQ(SentBytes(before), (std::vector<std::vector<std::uint8_t>>{SocietyAction("", 517, 0, "一二三四五六")}));
    EXPECT_FALSE(Dlg()->IsVisible());

    // Kick without a chosen row asks nothing.
    ShowGang(1u << 1, 77);
    AnswerModals({});
    Click(Dlg()->GetKickButton());
    EXPECT_TRUE(boxTexts.empty());
}

TEST_F(GangManageTest, Picture) {
    ShowGang(1u << 1, 77);
    ASSERT_TRUE(SelectRow(Dlg()->GetList(), 0, L"聂风"));
    ExpectPicture("gang/manage", "gang-manage.png");
}

} // namespace
