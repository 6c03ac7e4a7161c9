// The players-around dialog fed by the server's report (757): pages of thirteen, the distance order taken
// at each report, the column sorts, the four actions and the refresh lock.
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "host/BitMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDStringTable.h"

namespace shelltest {
namespace {

struct Player {
    std::uint32_t id;
    std::string name;
    int level;
    const char* object; // the scene object it stands on, or "none"
};

class ClosePlayersTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        StartInWorld();
        dialog = g_pDlgClosePlayers;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->m_ui.m_pLstv, nullptr) << "the layout did not load";
    }

    void Run(const std::vector<std::string>& words) {
        host::Scenario::Action action;
        action.verb = words[0];
        action.words.assign(words.begin() + 1, words.end());
        ASSERT_TRUE(host::Scenario::Run(*engine_, action)) << words[0];
    }
    // The server lists the character (675, a character record: profession 1, level, attack 100 x level).
    void List(const Player& p) {
        std::vector<std::string> f = {"u64:" + std::to_string(p.id), std::string("obj:") + p.object, "u32:2", "u8:2",
                                      "u16:180"};
        for (int i = 0; i < 180; ++i) {
            int v = 0;
            if (i == 0) v = static_cast<int>(p.id);
            if (i == 20) v = 1;
            if (i == 34) v = p.level;
            if (i == 178) v = 100 * p.level;
            f.push_back("u32:" + std::to_string(v));
        }
        for (const std::string& s : {"str:" + p.name, std::string("str:gang"), std::string("str:"), std::string("str:")})
            f.push_back(s);
        Game(675, f);
    }
    void Report(const std::vector<std::uint64_t>& ids, std::uint32_t count) {
        std::vector<std::string> f = {"u32:" + std::to_string(count)};
        for (std::uint64_t id : ids) f.push_back("u64:" + std::to_string(id));
        Game(757, f);
        Frames(1);
    }
    std::vector<std::wstring> Column(int column) const {
        std::vector<std::wstring> out;
        CHUDListView* view = dialog->m_ui.m_pLstv;
        for (int row = 0; row < view->GetRowCount(); ++row) {
            CHUDListViewItem* cell = view->GetCell(row, column);
            auto* label = cell ? dynamic_cast<CHUDLabel*>(cell->GetControl()) : nullptr;
            out.push_back(label ? label->GetCaption() : L"?");
        }
        return out;
    }
    std::vector<std::uint32_t> Order() const {
        std::vector<std::uint32_t> ids;
        for (const ClosePlayerEntry& e : dialog->GetEntries()) ids.push_back(e.characterId);
        return ids;
    }
    void Select(int row) {
        CHUDListView* view = dialog->m_ui.m_pLstv;
        view->SetSelectedRow(view->GetCell(row, 0));
        CHUDItemEventArgs args(view, view->GetID(), HUDEvent::SelectedItem);
        view->FireEvent(HUDEvent::SelectedItem, args);
    }
    // The kind of each society request (210) sent from the index on.
    std::vector<std::uint32_t> SocietyKinds(std::size_t from) const {
        std::vector<std::uint32_t> kinds;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != 210) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes.data(), sent[i].bits);
            r->TakeBits(32);
            r->TakeBits(32);
            r->TakeString();
            EXPECT_EQ(r->TakeString(), "near");
            kinds.push_back(r->TakeBits(32));
            r->Release();
        }
        return kinds;
    }

    DlgClosePlayers* dialog = nullptr;
};

TEST_F(ClosePlayersTest, ReportOf27PagesByThirteenAndACountBeyondTheMessageStops) {
    std::vector<std::uint64_t> ids;
    for (std::uint32_t i = 0; i < 27; ++i) {
        List({5000 + i, "p" + std::to_string(i), 10, "none"});
        ids.push_back(5000 + i);
    }
    List({7000, "teamed", 10, "none"});
    ids.push_back((static_cast<std::uint64_t>(42) << 32) | 7000); // team value 42 in the high half
    ids.push_back(9999);                                           // no record: left out
    Frames(1);
    dialog->ShowForQuest(-1);
    Report(ids, static_cast<std::uint32_t>(ids.size()));
    ASSERT_EQ(dialog->GetEntries().size(), 28u);
    CHUDButton* next = dialog->m_ui.m_pBtnNext;
    CHUDButton* prev = dialog->m_ui.m_pBtnPrev;
    const int expected[] = {13, 13, 2};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(dialog->m_ui.m_pLstv->GetRowCount(), expected[page]);
        EXPECT_EQ(dialog->m_ui.m_pLblPage->GetCaption(), std::to_wstring(page + 1));
        EXPECT_EQ(prev->IsEnable(), page > 0);
        EXPECT_EQ(next->IsEnable(), page < 2);
        EXPECT_FALSE(dialog->m_ui.m_pBtnTeam->IsEnable()) << "no row is selected";
        if (page < 2) next->Click();
    }
    const std::vector<std::wstring> team = Column(4);
    EXPECT_EQ(team[0], GetHUDString("IDS_DLGCLOSEPLAYERS_NOTEAM"));
    EXPECT_EQ(team[1], L"42");

    // A count of three with two ids in the message: the report stops and the list stays as it was.
    Report({5000, 5001}, 3);
    EXPECT_EQ(dialog->GetEntries().size(), 28u);
    // An empty report: no rows, page 1, both page buttons off; the empty list is all it shows, no prompt.
    ASSERT_NE(g_pDlgSystemPrompt, nullptr);
    const std::size_t prompts = g_pDlgSystemPrompt->GetView()->GetParagraphs().size();
    Report({}, 0);
    EXPECT_EQ(dialog->m_ui.m_pLstv->GetRowCount(), 0);
    EXPECT_EQ(dialog->m_ui.m_pLblPage->GetCaption(), L"1");
    EXPECT_FALSE(prev->IsEnable());
    EXPECT_FALSE(next->IsEnable());
    Frames(2);
    EXPECT_EQ(g_pDlgSystemPrompt->GetView()->GetParagraphs().size(), prompts);
}

TEST_F(ClosePlayersTest, NearestFirstUnknownLastThenHeaderSortsAlternate) {
    Run({"player", "0", "0", "0"});
    Run({"object", "far", "at", "0", "0", "300"});
    Run({"object", "mid", "at", "-200", "50", "0"}); // height does not count
    Run({"object", "close", "at", "30", "900", "40"});
    // Names in GBK order: 李 (li) < 王 (wang) < 张 (zhang) < 赵 (zhao).
    List({11, "赵", 30, "far"});
    List({12, "李", 50, "none"});
    List({13, "王", 10, "mid"});
    List({14, "张", 40, "close"});
    Frames(1);
    dialog->ShowForQuest(-1);
    Report({12, 11, 13, 14}, 4);
    EXPECT_EQ(Order(), (std::vector<std::uint32_t>{14, 13, 11, 12}));

    dialog->SortByHeader(5103); // level: ascending, then descending
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"10", L"30", L"40", L"50"}));
    dialog->SortByHeader(5103);
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"50", L"40", L"30", L"10"}));
    dialog->SortByHeader(5100); // another column starts ascending
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"李", L"王", L"张", L"赵"}));
    dialog->SortByHeader(5099); // not a column header: nothing
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"李", L"王", L"张", L"赵"}));

    // The next report takes the distance order again.
    Report({12, 11, 13, 14}, 4);
    EXPECT_EQ(Order(), (std::vector<std::uint32_t>{14, 13, 11, 12}));
}

TEST_F(ClosePlayersTest, ActionsOnTheSelectedRowAndTheRefreshLock) {
    List({21, "near", 20, "none"});
    Frames(1);
    std::size_t from = engine_->Sent().size();
    dialog->ShowForQuest(7001); // a known mission: its name in the caption and the label
    Frames(1);
    EXPECT_EQ(dialog->GetCaption(), L"初入江湖");
    EXPECT_TRUE(dialog->m_ui.m_pRbl->IsVisible());
    ASSERT_EQ(SentIds(from), (std::vector<std::uint32_t>{756}));
    for (const host::SentMessage& sent : engine_->Sent()) {
        if (sent.engineClass != 6 || sent.gameId != 756) continue;
        engine::MessageReader* request = host::NewMessageReader(sent.bytes.data(), sent.bits);
        request->TakeBits(32);
        request->TakeBits(32);
        EXPECT_EQ(request->TakeBits(32), 7001u);
        request->Release();
    }
    Report({21}, 1);
    from = engine_->Sent().size();
    dialog->RunAction(DlgClosePlayers::kTeam); // nothing selected: nothing
    EXPECT_TRUE(SentIds(from).empty());

    Select(0);
    EXPECT_TRUE(dialog->m_ui.m_pBtnView->IsEnable());
    dialog->m_ui.m_pBtnTeam->Click();
    dialog->m_ui.m_pBtnFriend->Click();
    dialog->RunAction(4); // no such menu item
    Frames(1);
    EXPECT_EQ(SocietyKinds(from), (std::vector<std::uint32_t>{1, 257}));
    dialog->m_ui.m_pBtnWhisper->Click();
    EXPECT_EQ(ChatManager::Instance().GetWhisperTarget(), "near");
    from = engine_->Sent().size();
    dialog->m_ui.m_pBtnView->Click();
    Frames(1);
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{610}));
    ASSERT_NE(dialog->GetMenu(), nullptr);
    EXPECT_NE(dialog->GetMenu()->FindItemByID(DlgClosePlayers::kView), nullptr);

    // Refresh: the request again with the mission, the button locked for 10 s.
    from = engine_->Sent().size();
    CHUDButton* refresh = dialog->m_ui.m_pBtnRefresh;
    refresh->Click();
    Frames(1);
    EXPECT_EQ(SentIds(from), (std::vector<std::uint32_t>{756}));
    EXPECT_FALSE(refresh->IsEnable());
    engine_->StepClock(9900);
    Frames(1);
    EXPECT_FALSE(refresh->IsEnable());
    engine_->StepClock(200);
    Frames(1);
    EXPECT_TRUE(refresh->IsEnable());

    // Logout empties and hides it.
    Game(4);
    Frames(1);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_TRUE(dialog->GetEntries().empty());
}

} // namespace
} // namespace shelltest
