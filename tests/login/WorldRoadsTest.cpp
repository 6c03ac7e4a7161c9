// The roads out of the world and back in: the server takes the player back to the character selection or to
// the login, with or without the character's logout (4) first. Every road ends as a logout does (the chat
// views keep no line of the character that left, the world's session and the character's record are gone),
// with one logout, and the selection comes back whole: the character that left selected, its controls
// enabled, and the pick goes out again.
#include "LoginFixture.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/ChatView.h"
#include "GuiInterfaces/login/DlgCharRotate.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/DlgCharSelExit.h"
#include "GuiInterfaces/login/DlgLogin.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/ChatMessage.h"
#include "datalayer/GameData.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"
#include "shell/DataLayer.h"
#include "shelltop/CZorClientShell.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kLogout = 4;

// Counts the logouts (4) the subscribers see.
struct LogoutCounter {
    LogoutCounter() { DataLayer_Instance().Subscribe(kLogout, NewDataLayerMessageHandler(this, &LogoutCounter::On)); }
    ~LogoutCounter() { DataLayer_Instance().Unsubscribe(kLogout, this); }
    LogoutCounter(const LogoutCounter&) = delete;
    LogoutCounter& operator=(const LogoutCounter&) = delete;
    int On(std::uint32_t, engine::MessageReader*) {
        ++count;
        return 0;
    }
    int count = 0;
};

class WorldRoadsTest : public LoginFixture {
protected:
    // The account's two characters, as the server lists them after the login.
    void ReceiveList() {
        Game(29, {"u32:3", "u16:1", "u32:3", "u32:2", "u8:1"});
        Game(89, {"u16:2", "u32:11", "str:甲", "u32:1", "u32:25", "u32:101", "u32:0", "u32:22", "str:乙", "u32:1",
                  "u32:30", "u32:101", "u32:0"});
        Frames(1);
    }
    // The enter-world button, the server's confirmation and the character in the world, where a line of
    // chat reaches both views.
    void EnterTheWorld(std::uint32_t character) {
        // The selected character's record, as the server answers the selection: the button picks only with it.
        std::vector<std::string> record = {"u16:35", "u32:" + std::to_string(character)};
        for (int i = 0; i < 34; ++i) record.push_back("u32:0");
        for (const char* f : {"str:甲", "str:", "str:", "str:"}) record.push_back(f);
        Game(109, record);
        Frames(1);
        const std::size_t mark = SentSize();
        g_pDlgCharRotate->GetEnterWorldButton()->Click();
        Frames(1);
        ASSERT_EQ(SentWith(90, mark).size(), 1u) << "the pick";
        PayloadReader pick(SentWith(90, mark)[0]);
        pick.U32();
        EXPECT_EQ(pick.U32(), character);
        Game(104);
        Game(117);
        Game(3, {"u16:1", "u32:" + std::to_string(character), "str:甲", "str:", "str:", "str:"});
        Frames(2);
        ASSERT_TRUE(g_pZorClientShell->IsInGameSession());
        ChatMessage line;
        line.flags = 0x2;
        line.senderName = "甲";
        line.text = "<Content><Paragraph><String>hello world 123</String></Paragraph></Content>";
        ChatManager::Instance().AddMessage(line);
        ASSERT_GE(Lines(ChatManager::Instance().GetBottomView()), 1u);
    }
    static std::size_t Lines(ChatView* view) { return view ? view->GetLabel()->GetParagraphs().size() : 0; }
};

TEST_F(WorldRoadsTest, EveryRoadOutOfTheWorldEndsAsALogoutDoesAndTheSelectionComesBackWhole) {
    StartAtLogin();
    ReceiveList();
    ASSERT_NE(g_pDlgCharSel, nullptr);
    ASSERT_NE(g_pDlgCharRotate, nullptr);
    ASSERT_NE(g_pDlgCharSelExit, nullptr);
    ASSERT_NE(g_pDlgLogin, nullptr);
    const struct {
        const char* name;
        std::vector<std::uint32_t> messages; // from the server
        bool toSelection;                    // else to the login
    } roads[] = {
        {"the selection after the logout", {4, 27}, true},
        {"the selection without a logout", {27}, true},
        {"the login after the logout", {4, 28}, false},
        {"the login without a logout", {28}, false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        if (!g_pDlgCharSel->IsVisible()) ReceiveList(); // the next login
        g_pDlgCharSel->SelectCharacter(22, 1);
        EnterTheWorld(22);
        LogoutCounter logouts;
        for (std::uint32_t id : road.messages) Game(id);
        Frames(2);
        EXPECT_EQ(logouts.count, 1);
        EXPECT_FALSE(g_pZorClientShell->IsInGameSession());
        EXPECT_EQ(g_pServerObjectMgr->GetLocalPlayerRecord(), nullptr);
        EXPECT_EQ(Lines(ChatManager::Instance().GetTopView()), 0u) << "a line of the character that left";
        EXPECT_EQ(Lines(ChatManager::Instance().GetBottomView()), 0u) << "a line of the character that left";
        EXPECT_EQ(g_pGameStatusSpec->GetGameStatus(),
                  road.toSelection ? CGameStatusManage::kCharacterSelection : CGameStatusManage::kNotLoggedIn);
        if (!road.toSelection) {
            EXPECT_TRUE(g_pDlgLogin->IsVisible());
            EXPECT_FALSE(g_pDlgCharSel->IsVisible());
            continue;
        }
        // The selection, whole, with the character that left; the pick goes out again, once.
        EXPECT_EQ(Active(), CHUDInput_Instance().FindScreen(1));
        EXPECT_TRUE(g_pDlgCharSel->IsVisible());
        EXPECT_TRUE(g_pDlgCharSel->IsEnable());
        EXPECT_TRUE(g_pDlgCharSelExit->IsEnable());
        EXPECT_TRUE(g_pDlgCharRotate->GetEnterWorldButton()->IsEnable());
        EXPECT_EQ(g_pDlgCharSel->GetSelectedCharacterId(), 22u);
        EXPECT_EQ(g_pDlgCharSel->GetSlotRadio(1)->GetCheck(), 1);
        EnterTheWorld(22);
        Game(4);
        Game(27);
        Frames(2);
    }
}

} // namespace
} // namespace shelltest
