// Keys that a world dialog takes itself, through the whole road of a key in the window: the key, its
// character, then the engine command bound to it. A key the dialog took must leave the command nothing to do:
// Escape must not go on to close another window or show the system menu, Enter must not open the chat input.
#include "DialogFixture.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/chat/DlgChatP2P.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "datalayer/GameData.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDWindow.h"
#include "platform/VirtualKeys.h"
#include "shell/KeyStates.h"
#include "game/richtext/HUDRichEditBox.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kEscapeCommand = 44;
constexpr std::uint32_t kEnterCommand = 23;

class DialogKeysTest : public DialogFixture {};

TEST_F(DialogKeysTest, AKeyADialogTakesDoesNotAlsoRunAsAHotKey) {
    StartInWorld();
    Game(3);
    Frames(1);
    ASSERT_NE(g_pDlgSystem, nullptr);
    // A private chat window, opened by the server's answer: it sends on Enter (Escape closes it for good).
    Game(317, {"str:Friend"});
    Frames(1);
    ASSERT_NE(ChatManager::Instance().FindPrivateChat("Friend"), nullptr);
    // Every world dialog with a key handler of its own that can be shown here, with the keys it takes. (The
    // own stall asks before it closes and shows only with a stall; the chat input is the hot keys' own
    // target.)
    const struct {
        const char* name;
        bool escape;
        bool enter;
    } rows[] = {
        {"private chat", false, true},
        {"DlgMall_Buy", true, true},
        {"DlgNPCShop_Buy", true, true},
        {"DlgBusiness_Buy", true, true},
        {"DlgStall_Buy", true, true},
        {"DlgSystOpt", true, true},
        {"DlgRandomResult", true, true},
        {"DlgItemPassword", true, true},
        {"DlgGangAppoint", true, true},
        {"DlgGoldTrade_EntrustBuy", true, true},
        {"DlgGoldTrade_EntrustSale", true, true},
        {"DlgGoldTrade_WithdrawDemand", true, true},
        {"DlgGoldTrade_WithdrawDemandDone", true, true},
        {"DlgGoldTrade_WithdrawDemandTimeout", true, true},
        {"DlgGoldTrade_WithdrawSale", true, true},
        {"DlgGoldTrade_WithdrawSaleDone", true, true},
        {"DlgGoldTrade_WithdrawSaleTimeout", true, true},
        {"DlgGoldTrade_Buy", true, true},
        {"DlgGoldTrade_Sale", true, true},
        {"DlgChat_Speaker", true, true},
        {"DlgReName", false, true},
        {"DlgTreasureBox", true, false},
        {"DlgClosePlayers", true, false},
        {"DlgPlayerView", true, false},
        {"DlgMail", true, false},
        {"DlgMail_Open", true, false},
        {"DlgChatItemTips", true, false},
        {"DlgStorage", true, false},
        {"DlgItemAlteration", true, false},
        {"DlgItemSplit", true, false},
        {"DlgMission", true, false},
        {"DlgClan_Possie", true, false},
        {"DlgGangStorage", true, false},
        {"DlgGangStorage_MoneyRightSet", true, false},
        {"DlgGangStorage_ItemRightSet", true, false},
        {"DlgGang_Monger", true, false},
        {"DlgClan_Join", true, false},
        {"DlgGangManage", true, false},
        {"DlgGuide", true, false},
        {"DlgGrowAssist", true, false},
        {"DlgQuit_First", true, false},
        {"DlgQuit_Common", true, false},
        {"DlgCurrencyCharge", true, false},
        {"DlgCurrencyExchange", true, false},
        {"DlgNPCShop", true, false},
        {"DlgP2PTrade", true, false},
        {"DlgJudge", true, false},
        {"DlgSalary", true, false},
        {"DlgGoldTrade", true, false},
        {"DlgMake", true, false},
        {"DlgBusiness", true, false},
        {"DlgMissionMap", true, false},
        {"DlgTransport", true, false},
        {"DlgAction", true, false},
        {"DlgSystem", true, false},
    };
    for (const auto& row : rows) {
        for (const std::uint32_t key : {platform::VK_ESCAPE, platform::VK_RETURN}) {
            if (!(key == platform::VK_ESCAPE ? row.escape : row.enter)) continue;
            SCOPED_TRACE(std::string(row.name) + (key == platform::VK_ESCAPE ? " Escape" : " Enter"));
            CHUDWindow* dialog = std::string(row.name) == "private chat"
                                     ? ChatManager::Instance().FindPrivateChat("Friend")
                                     : FindWorldScreenDialog(row.name);
            ASSERT_NE(dialog, nullptr);
            ASSERT_FALSE(Active()->HasModal());
            dialog->Show(1);
            Frames(1);
            // The player's click on the dialog gives it the keys (some open a window beside them that takes
            // them first).
            Active()->ActivateDialog(dialog);
            if (!dialog->IsVisible() || Active()->GetFocusWindow() != dialog) {
                ADD_FAILURE() << "the dialog did not show with the keys";
                dialog->Show(0);
                continue;
            }
            engine_->KeyDown(key);
            engine_->Char(key);
            EXPECT_TRUE(g_keyDownThisFrame && g_hudTookInput) << "the key's command would run";
            engine_->Command(key == platform::VK_ESCAPE ? kEscapeCommand : kEnterCommand, {});
            engine_->KeyUp(key);
            Frames(1);
            if (key == platform::VK_ESCAPE)
                EXPECT_FALSE(g_pDlgSystem->IsVisible()) << "the system menu showed";
            else
                EXPECT_FALSE(ChatManager::Instance().IsInputOpen()) << "the chat input opened";
            // Whatever the key left open goes, for the next row.
            dialog->Show(0);
            g_pDlgSystem->Show(0);
            if (auto* input = dynamic_cast<DlgChatInput*>(ChatManager::Instance().GetInputWindow()))
                if (input->IsOpen()) input->Collapse();
            Frames(1);
            const std::vector<CHUDWindow*> boxes = Active()->GetModalStack();
            for (CHUDWindow* box : boxes) {
                Active()->EndModal(box);
                box->Show(0);
            }
            for (int i = 0; i < 10 && Active()->GetTopExclusiveDialog(); ++i)
                Active()->GetTopExclusiveDialog()->Show(0);
            Frames(1);
        }
    }
}

// Money and count fields take digits only: a letter typed beside a digit (a hot key's letter among them) is
// dropped, whatever field of a world dialog has the keys after the player's click on it.
TEST_F(DialogKeysTest, MoneyAndCountFieldsTakeDigitsOnly) {
    StartInWorld();
    Game(3);
    Frames(1);
    const auto clickOn = [](CHUDWindow* window) {
        const HUD_RECT r = window->GetScreenRect();
        const HUD_POSITION point(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
        CHUDInput_Instance().OnLeftButtonDown(point);
        CHUDInput_Instance().OnLeftButtonUp(point);
    };
    const struct {
        const char* dialog;
        std::vector<const char*> fields;
        std::vector<const char*> first; // the controls the player clicks before the fields
    } rows[] = {
        {"DlgCurrencyExchange",
         {"DlgCurrencyExchange_edtGDing", "DlgCurrencyExchange_edtGLiang", "DlgCurrencyExchange_edtGWen",
          "DlgCurrencyExchange_edtGTDing", "DlgCurrencyExchange_edtGTLiang", "DlgCurrencyExchange_edtGTWen"},
         {}},
        {"DlgCurrencyCharge", {"DlgCurrencyCharge_EdtRmb"}, {}},
        {"DlgMall_Buy", {"DlgMall_Buy_NumberEditBox"}, {}},
        {"DlgGoldTrade_Buy", {"DlgGoldTrade_Buy_EdtStockCount"}, {}},
        {"DlgGoldTrade_Sale", {"DlgGoldTrade_Sale_EdtStockCount"}, {}},
        {"DlgGoldTrade_EntrustBuy",
         {"DlgGoldTrade_EntrustBuy_EdtHand", "DlgGoldTrade_EntrustBuy_EdtDing", "DlgGoldTrade_EntrustBuy_EdtLiang"},
         {}},
        {"DlgGoldTrade_EntrustSale",
         {"DlgGoldTrade_EntrustSale_EdtHand", "DlgGoldTrade_EntrustSale_EdtDing", "DlgGoldTrade_EntrustSale_EdtLiang"},
         {}},
        {"DlgMail",
         {"DlgMail_Outbox_EdtSendMoney_Ding", "DlgMail_Outbox_EdtSendMoney_Liang", "DlgMail_Outbox_EdtSendMoney_Wen"},
         {"DlgMail_RadOutbox"}},
        {"DlgMail",
         {"DlgMail_Outbox_EdtAskMoney_Ding", "DlgMail_Outbox_EdtAskMoney_Liang", "DlgMail_Outbox_EdtAskMoney_Wen"},
         {"DlgMail_RadOutbox", "DlgMail_Outbox_RadAskMoney"}},
    };
    for (const auto& row : rows) {
        CHUDWindow* dialog = FindWorldScreenDialog(row.dialog);
        ASSERT_NE(dialog, nullptr) << row.dialog;
        dialog->Show(1);
        Frames(1);
        for (const char* name : row.first) {
            CHUDWindow* first = dialog->FindWindowByName(name);
            ASSERT_NE(first, nullptr) << name;
            clickOn(first);
            Frames(1);
        }
        for (const char* name : row.fields) {
            SCOPED_TRACE(name);
            auto* field = dynamic_cast<CHUDEditBox*>(dialog->FindWindowByName(name));
            ASSERT_NE(field, nullptr);
            clickOn(field);
            ASSERT_TRUE(field->GetFocus()) << "the click did not give the field the keys";
            field->SetText(CHUDString()); // some open on a count of 1
            for (char c : std::string("1o2x")) engine_->Char(static_cast<std::uint8_t>(c));
            Frames(1);
            EXPECT_EQ(field->GetText(), L"12");
        }
        dialog->Show(0);
        Frames(1);
    }
}

// A window that hides without the keys leaves them where they are: a mission timer that ends while the
// player types a chat line takes nothing of the line.
TEST_F(DialogKeysTest, AMissionTimerThatEndsLeavesTheKeysWithTheChatInput) {
    StartInWorld();
    Game(3);
    // Two timed missions (600 s and 300 s): their timers show.
    const auto mission = [&](const std::vector<std::string>& fields) {
        std::vector<std::string> all = fields;
        while (all.size() < 33) all.push_back("u32:0");
        Game(229, all);
    };
    Game(233);
    mission({"u32:7004", "u32:0", "u32:7004", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:0", "u32:1",
             "u32:1", "u32:0", "u32:0", "u32:2"});
    mission({"u32:7005", "u32:0", "u32:7005"});
    Game(234);
    Frames(2);
    const auto timersShown = [this] {
        int shown = 0;
        for (CHUDWindow* dialog : Active()->GetDialogs())
            shown += dialog->GetWindowName() == "DlgMissionTimer" && dialog->IsVisible();
        return shown;
    };
    ASSERT_EQ(timersShown(), 2);

    engine_->KeyDown(platform::VK_RETURN);
    engine_->Command(kEnterCommand, {});
    engine_->KeyUp(platform::VK_RETURN);
    Frames(1);
    auto* input = dynamic_cast<DlgChatInput*>(ChatManager::Instance().GetInputWindow());
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(ChatManager::Instance().IsInputOpen());
    for (char c : std::string("ab")) engine_->Char(static_cast<std::uint32_t>(c));
    // Both missions leave the log: their timers hide.
    Game(231, {"u32:7005"});
    Game(231, {"u32:7004"});
    Frames(1);
    EXPECT_EQ(timersShown(), 0);
    for (char c : std::string("cd")) engine_->Char(static_cast<std::uint32_t>(c));
    Frames(1);
    std::wstring line;
    input->GetEdit()->GetPlainText(line);
    EXPECT_EQ(line, L"abcd");
    EXPECT_EQ(Active()->GetFocusWindow(), input);
}

} // namespace
} // namespace shelltest
