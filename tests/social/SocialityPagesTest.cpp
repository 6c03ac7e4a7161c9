// The sociality window's person pages in the shell: the friends, blacklist and enemies lists built from
// the relation messages (sorted, selection and hide-offline kept over refreshes), the enemies' status
// refresh and observer buttons, the requests every button and menu item sends, the questions before
// deletions, and login and logout.
#include <gtest/gtest.h>

#include "GuiInterfaces/social/PanelSocialityBlackList.h"
#include "GuiInterfaces/social/PanelSocialityEnemy.h"
#include "GuiInterfaces/social/PanelSocialityFriends.h"
#include "datalayer/CSocialitySpec.h"
#include "GuiInterfaces/social/PersonActions.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDRadioButton.h"
#include "social/SocialityFixture.h"

namespace {

using socialtest::Answer;
using socialtest::Person;
using socialtest::Relation;
using socialtest::SocialityFixture;
using socialtest::SocietyAction;

class SocialityPagesTest : public SocialityFixture {
protected:
    PanelSocialityFriends* Friends() const { return g_pDlgSociality->GetFriendsPage(); }
    PanelSocialityBlackList* BlackList() const { return g_pDlgSociality->GetBlackListPage(); }
    PanelSocialityEnemy* Enemies() const { return g_pDlgSociality->GetEnemyPage(); }
    // The lines of the system prompt window, oldest first.
    static std::vector<std::wstring> SystemLines() {
        std::vector<std::wstring> lines;
        if (!g_pDlgSystemPrompt || !g_pDlgSystemPrompt->GetView()) return lines;
        for (RichParagraph* p : g_pDlgSystemPrompt->GetView()->GetParagraphs()) {
            std::wstring text;
            for (RichElement* e : p->GetElements()) text += e->GetText();
            lines.push_back(text);
        }
        return lines;
    }

    // Four friends (one offline), one blacklisted person, an enemy and a feud.
    void SendSample() {
        SocialityPerson zhao = Person(901, "赵灵儿", true, 45);
        SocialityPerson lin = Person(902, "林月如", false, 43);
        SocialityPerson an = Person(903, "阿奴", true, 43);
        SocialityPerson wang = Person(904, "王小虎", true, 40);
        SendRelations({{zhao, 2, 120},
                       {lin, 2, 80},
                       {an, 2, 35},
                       {wang, 2, 10},
                       {Person(906, "苏媚"), 1, 0},
                       {Person(907, "沈欺霜"), 16, 0},
                       {Person(908, "姜世离"), 64, 0}});
    }
};

TEST_F(SocialityPagesTest, FriendsSortByEachColumnKeepSelectionAndCountHiddenOfflineFriends) {
    SendSample();
    CHUDListView* view = Friends()->GetListView();
    // Names in GBK order: 阿 (B0A2) < 林 (C1D6) < 王 (CDF5) < 赵 (D5D4).
    EXPECT_EQ(Column(view, 0), (std::vector<std::wstring>{L"阿奴", L"林月如", L"王小虎", L"赵灵儿"}));
    EXPECT_EQ(Column(view, 5), (std::vector<std::wstring>{L"35", L"80", L"10", L"120"}));
    // Level: equal levels (43) keep the name order.
    view->SortByColumn(1);
    EXPECT_EQ(Column(view, 0), (std::vector<std::wstring>{L"王小虎", L"阿奴", L"林月如", L"赵灵儿"}));
    view->SortByColumn(5);
    EXPECT_EQ(Column(view, 5), (std::vector<std::wstring>{L"10", L"35", L"80", L"120"}));

    // The user's column and the selected friend survive a refresh.
    ASSERT_TRUE(SelectRow(view, 0, L"林月如"));
    SendRelations({{Person(905, "唐钰", true, 41), 2, 60}});
    EXPECT_EQ(Column(view, 5), (std::vector<std::wstring>{L"10", L"35", L"60", L"80", L"120"}));
    ASSERT_NE(view->GetSelectedRow(), nullptr);
    EXPECT_EQ(view->GetSelectedRow()->GetData(), 902);
    EXPECT_EQ(Friends()->GetCountLabel()->GetCaption(), L"好友：5/200");
    EXPECT_EQ(Friends()->GetValueLabel()->GetCaption(), L"好友度：305");

    // Hiding offline friends drops their rows, not their count.
    Friends()->GetHideOfflineBox()->SetCheck(1);
    Check(Friends()->GetHideOfflineBox());
    EXPECT_EQ(view->GetRowCount(), 4);
    EXPECT_EQ(view->FindItem(0, 902), nullptr);
    EXPECT_EQ(Friends()->GetCountLabel()->GetCaption(), L"好友：5/200");

    // Blacklist and enemies: their own bits, the enemies counting feuds with enemies.
    EXPECT_EQ(Column(BlackList()->GetListView(), 0), (std::vector<std::wstring>{L"苏媚"}));
    EXPECT_EQ(Column(Enemies()->GetListView(), 2), (std::vector<std::wstring>{L"姜世离", L"沈欺霜"}));
    EXPECT_EQ(Enemies()->GetCountLabel()->GetCaption(), L"仇人：2/50");
}

TEST_F(SocialityPagesTest, RelationMessagesReachOnlyTheirPages) {
    SendSample();
    CHUDListView* view = Friends()->GetListView();
    CHUDWindow* firstCell = view->GetCell(0, 0)->GetControl();
    // A blacklist removal leaves the friends list as it was (the same cells).
    Deliver(175, [](engine::MessageWriter& w) {
        w.PutBits64(906);
        w.PutBits(1, 32);
    });
    EXPECT_EQ(view->GetCell(0, 0)->GetControl(), firstCell);
    EXPECT_EQ(BlackList()->GetListView()->GetRowCount(), 0);
    EXPECT_EQ(BlackList()->GetCountLabel()->GetCaption(), L"黑名单：0/50");

    // A friendship loss updates the values silently; a gain is announced.
    Deliver(176, [](engine::MessageWriter& w) {
        w.PutBits(901, 32);
        w.PutBits(static_cast<std::uint32_t>(-20), 32);
    });
    EXPECT_TRUE(PromptsAfter().empty());
    EXPECT_EQ(CellText(view, 3, 5), L"100");
    Deliver(176, [](engine::MessageWriter& w) {
        w.PutBits(901, 32);
        w.PutBits(5, 32);
    });
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"你与[赵灵儿]的好友度增加了5点"}));
    EXPECT_EQ(CellText(view, 3, 5), L"105");
    // A gain at int's top runs the value into the ceiling: no such gain is announced.
    Deliver(176, [](engine::MessageWriter& w) {
        w.PutBits(901, 32);
        w.PutBits(2147483647u, 32);
    });
    EXPECT_TRUE(PromptsAfter().empty());
    EXPECT_TRUE(Logged("PanelSocialityFriends: a friendship gain of 2147483647 was not announced"));
    EXPECT_EQ(view->GetCell(0, 0)->GetControl(), firstCell) << "value updates keep the rows";

    // Level and VIP updates rewrite their cells from the person record.
    Deliver(180, [](engine::MessageWriter& w) {
        w.PutBits64(903);
        w.PutBits(44, 32);
    });
    EXPECT_EQ(CellText(view, 0, 1), L"44");
    Deliver(184, [](engine::MessageWriter& w) {
        w.PutBits64(901);
        w.PutBits(303, 32);
        w.PutBits(302, 32);
    });
    auto* name = dynamic_cast<PnlFriendName*>(view->GetCell(3, 0)->GetControl());
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->GetGameVipPicture()->IsVisible());
    ASSERT_TRUE(name->GetPartnerVipPicture()->IsVisible());
    // The partner icon sits left of the game icon, both left of the name.
    EXPECT_EQ(name->GetGameVipPicture()->GetPos().x + name->GetGameVipPicture()->GetSize().width,
              name->GetNameLabel()->GetPos().x);
    EXPECT_EQ(name->GetPartnerVipPicture()->GetPos().x + name->GetPartnerVipPicture()->GetSize().width,
              name->GetGameVipPicture()->GetPos().x);
}

TEST_F(SocialityPagesTest, ButtonsAndMenuItemsSendTheirRequestsAfterTheirQuestions) {
    SendSample();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<Answer> answers;
        std::vector<std::vector<std::uint8_t>> sent;
    };
    auto friends = [this](int item) {
        return [this, item] {
            ASSERT_TRUE(SelectRow(Friends()->GetListView(), 0, L"赵灵儿"));
            Friends()->RunMenuItem(item);
        };
    };
    auto enemies = [this](const wchar_t* who, int item) {
        return [this, who, item] {
            ASSERT_TRUE(SelectRow(Enemies()->GetListView(), 2, who));
            Enemies()->RunMenuItem(item);
        };
    };
    auto black = [this](int item) {
        return [this, item] {
            ASSERT_TRUE(SelectRow(BlackList()->GetListView(), 0, L"苏媚"));
            BlackList()->RunMenuItem(item);
        };
    };
    const Case cases[] = {
        {"team", friends(2), {}, {SocietyAction("赵灵儿", 1, 0, "")}},
        {"1617", friends(3), {}, {SocietyAction("赵灵儿", 1617, 0, "")}},
        {"delete friend, yes", friends(7), {{'Y'}}, {SocietyAction("赵灵儿", 258, 901, "")}},
        {"delete friend, no", friends(7), {{'N'}}, {}},
        {"delete friend, unshown", friends(7), {{0}}, {}},
        {"blacklist a friend, no", friends(6), {{'N'}}, {}},
        {"add friend by name", [this] { Click(Friends()->GetAddButton()); }, {{'Y', L"韩菱纱"}},
         {SocietyAction("韩菱纱", 257, 0, "")}},
        {"add friend cancelled", [this] { Click(Friends()->GetAddButton()); }, {{'N', L"韩菱纱"}}, {}},
        {"blacklist by name", [this] { Click(BlackList()->GetAddButton()); }, {{'Y', L"韩菱纱"}},
         {SocietyAction("韩菱纱", 259, 0, "")}},
        {"blacklist by name cancelled", [this] { Click(BlackList()->GetAddButton()); }, {{'N', L"韩菱纱"}}, {}},
        {"blacklist removal, yes", black(5), {{'Y'}}, {SocietyAction("苏媚", 260, 906, "")}},
        {"blacklist removal, no", black(5), {{'N'}}, {}},
        {"blacklist add friend", black(3), {}, {SocietyAction("苏媚", 257, 0, "")}},
        {"enemy delete, yes", enemies(L"沈欺霜", 8), {{'Y'}}, {SocietyAction("沈欺霜", 263, 907, "")}},
        {"enemy delete, no", enemies(L"沈欺霜", 8), {{'N'}}, {}},
        {"set feud", enemies(L"沈欺霜", 9), {{'Y'}}, {SocietyAction("沈欺霜", 265, 907, "")}},
        {"cancel feud", enemies(L"姜世离", 10), {{'Y'}}, {SocietyAction("姜世离", 266, 908, "")}},
        {"cancel feud, no", enemies(L"姜世离", 10), {{'N'}}, {}},
        {"delete all enemies", [this] { Enemies()->DeleteAll(); }, {{'Y'}}, {SocietyAction("", 264, 0, "")}},
        {"delete all enemies, no", [this] { Enemies()->DeleteAll(); }, {{'N'}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerModals(c.answers);
        const std::size_t before = SentSize();
        c.act();
        EXPECT_EQ(boxTexts.size(), c.answers.size());
        std::vector<std::vector<std::uint8_t>> sent;
        for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(SocialityPagesTest, DeleteAllHasThreeOutcomesAndTheMenuFollowsTheFeud) {
    // Only a feud: error 7044, no question.
    SendRelations({{Person(908, "姜世离"), 64, 0}});
    AnswerModals({});
    std::size_t before = SentSize();
    Enemies()->DeleteAll();
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"死仇只能逐个删除"}));
    EXPECT_TRUE(SentFrom(before).empty());

    // The feud shows its lock and offers only the cancel entry; an enemy with both bits is no feud.
    CHUDListView* view = Enemies()->GetListView();
    EXPECT_TRUE(view->GetCell(0, 1)->GetControl()->IsVisible());
    ASSERT_TRUE(SelectRow(view, 2, L"姜世离"));
    CHUDMenu* menu = Enemies()->GetMenu();
    EXPECT_FALSE(menu->FindItemByID(9)->IsVisible());
    EXPECT_TRUE(menu->FindItemByID(10)->IsVisible());
    EXPECT_EQ(menu->GetItem(0)->GetCaption(), L"姜世离");
    SendRelations({{Person(908, "姜世离"), 64 | 16, 0}});
    EXPECT_FALSE(view->GetCell(0, 1)->GetControl()->IsVisible());
    ASSERT_TRUE(SelectRow(view, 2, L"姜世离"));
    EXPECT_TRUE(menu->FindItemByID(9)->IsVisible());
    EXPECT_FALSE(menu->FindItemByID(10)->IsVisible());

    // Nothing at all: a line in the system prompt window, nothing sent.
    g_pSocialitySpec->ClearRelations();
    before = SentSize();
    const std::vector<std::wstring> lines = SystemLines();
    Enemies()->DeleteAll();
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_TRUE(PromptsAfter().empty());
    EXPECT_TRUE(SentFrom(before).empty());
    std::vector<std::wstring> expected = lines;
    expected.push_back(GetHUDString("IDS_DLG_SOCIALITY_DELALL_NOENEMY"));
    EXPECT_FALSE(expected.back().empty());
    EXPECT_EQ(SystemLines(), expected);
}

TEST_F(SocialityPagesTest, EnemiesHideOfflineRefreshOnStatusFourAndObserveTheRowsEnemy) {
    SendRelations({{Person(907, "沈欺霜"), 16, 0},
                   {Person(909, "韩菱纱", false), 16, 0},
                   {Person(908, "姜世离", false), 64, 0}});
    CHUDListView* view = Enemies()->GetListView();
    EXPECT_EQ(Column(view, 2), (std::vector<std::wstring>{L"韩菱纱", L"姜世离", L"沈欺霜"}));

    // Ticking the box saves the setting in the account's profile and drops the offline rows at once; the
    // count keeps them.
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    CHUDCheckBox* box = Enemies()->GetHideOfflineBox();
    ASSERT_NE(box, nullptr);
    box->SetCheck(1);
    Check(box);
    int saved = -1;
    EXPECT_TRUE(g_ProfileAccount.GetSetting("HideOfflineEnemy", saved));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Column(view, 2), (std::vector<std::wstring>{L"沈欺霜"}));
    EXPECT_EQ(Enemies()->GetCountLabel()->GetCaption(), L"仇人：3/50");

    // A status message (177) changes the person's online state; only status 4 rebuilds the page.
    struct Status {
        const char* what;
        std::uint32_t id;
        std::uint32_t status;
        bool online;
        std::vector<std::wstring> rows;
    };
    const Status statuses[] = {
        {"online, status 3: the page waits", 909, 3, true, {L"沈欺霜"}},
        {"online, status 4: rebuilt", 908, 4, true, {L"韩菱纱", L"姜世离", L"沈欺霜"}},
        {"offline, status 2: the page waits", 907, 2, false, {L"韩菱纱", L"姜世离", L"沈欺霜"}},
        {"offline, status 4: rebuilt", 909, 4, false, {L"姜世离"}},
    };
    for (const Status& s : statuses) {
        SCOPED_TRACE(s.what);
        Deliver(177, [&](engine::MessageWriter& w) {
            w.PutBits64(s.id);
            w.PutBits(s.status, 32);
            w.PutBits(s.online ? 1 : 0, 1);
        });
        EXPECT_EQ(Column(view, 2), s.rows);
    }
    box->SetCheck(0);
    Check(box);
    EXPECT_TRUE(g_ProfileAccount.GetSetting("HideOfflineEnemy", saved));
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(view->GetRowCount(), 3);

    // The observer button of a row asks to view that row's enemy, found by the id the button keeps.
    for (const wchar_t* who : {L"沈欺霜", L"姜世离"}) {
        SCOPED_TRACE(hints::Utf8(who));
        int row = -1;
        for (int i = 0; i < view->GetRowCount(); ++i)
            if (CellText(view, i, 2) == who) row = i;
        ASSERT_GE(row, 0);
        CHUDWindow* observe = view->GetCell(row, 0)->GetControl();
        ASSERT_NE(observe, nullptr);
        EXPECT_TRUE(observe->IsVisible());
        const std::size_t before = SentSize();
        engine_->StepClock(10000); // clear of the view request's interval
        Frames(1);
        Click(observe);
        const std::vector<host::SentMessage> sent = SentFrom(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, socialtest::ToServer(610, [&](engine::MessageWriter& w) {
                      w.PutText(hints::Utf8(who).c_str());
                  }));
    }
}

TEST_F(SocialityPagesTest, LogoutEmptiesThePagesAndReopensOnFriends) {
    SendSample();
    g_pDlgSociality->GetGangRadio()->SetCheck(1);
    g_pDlgSociality->SwitchTab();
    g_pDlgSociality->Show(1);
    Deliver(4);
    EXPECT_FALSE(g_pDlgSociality->IsVisible());
    EXPECT_TRUE(g_pDlgSociality->GetFriendsRadio()->GetCheck());
    EXPECT_TRUE(Friends()->IsVisible());
    EXPECT_EQ(Friends()->GetListView()->GetRowCount(), 0);
    EXPECT_EQ(Enemies()->GetListView()->GetRowCount(), 0);
    EXPECT_EQ(Friends()->GetCountLabel()->GetCaption(), L"好友：0/200");
    EXPECT_TRUE(g_pSocialitySpec->GetRelationMap().empty());
}

TEST_F(SocialityPagesTest, DonationsThatDoNotFitThirtyTwoBitsAreNotSent) {
    const std::size_t before = SentSize();
    EXPECT_FALSE(RequestDonation(775, 0x100000000ll));
    EXPECT_FALSE(RequestDonation(525, -1));
    EXPECT_TRUE(RequestDonation(775, 0xFFFFFFFFll));
    std::vector<std::vector<std::uint8_t>> sent;
    for (const auto& m : SentFrom(before)) sent.push_back(m.bytes);
    EXPECT_EQ(sent, (std::vector<std::vector<std::uint8_t>>{SocietyAction("", 775, 0xFFFFFFFFu, "")}));
}

} // namespace
