// Every world window that keeps a pointer to a message box it opened, across the end of the character's session by
// each road (the logout 4; back to the character selection 27; back to the login 28; a disconnection 13 and then
// 28): the box is opened, the session ends, the next one begins (3), the window is used again and its box opened
// again and pressed, and at the end the HUD is taken down with the boxes and their windows in any order. A window
// that still named a freed box shows under the sanitizers; one that never forgot it opens no box the next time.
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "GuiInterfaces/activities/DlgActivityTrack.h"
#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/items/DlgItemPassword.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/pvp/DlgTussleQueue.h"
#include "GuiInterfaces/screens/DlgRebirth.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDMessageBox.h"

namespace shelltest {
namespace {

struct Road {
    const char* name;
    std::vector<std::uint32_t> messages;
};

const Road kRoads[] = {
    {"logout", {4}},
    {"back to the character selection", {27}},
    {"back to the login", {28}},
    {"disconnected, then back to the login", {13, 28}},
};

// A window's box: how it is opened (with what the window needs of the session first), whether the window still
// holds a box, and how the window reads its pointer to the box again the next time it is used.
struct Row {
    const char* name;
    std::function<TZorMessageBox*()> open;
    std::function<bool()> holds;
    std::function<void()> touch;
};

// 2023-11-15 12:00:00 UTC: the activity that a row joins through its NPC runs from 11:30 to 12:30.
constexpr std::int64_t kNoon = 1700049600;

class SessionBoxesTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    // A level-25 character at noon.
    void Login() {
        Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
        Game(776, {"u16:1", "u16:34", "u32:25"});
        Game(109);
        Game(344, {"u32:0", "u32:" + std::to_string(kNoon)});
        Frames(2);
    }
    // The character's activities: one hosted by an NPC, running now, with transports left.
    void Activities() {
        auto u = [](std::int64_t v) { return "u32:" + std::to_string(static_cast<std::uint32_t>(v)); };
        Game(522, {"u16:1", u(501), "u16:1", u(0), u(kNoon - 1800), "i32:0", "i32:1", u(1000), u(3600), u(0), u(0),
                   u(2), "str:", "u8:1"});
        Frames(1);
    }
    // The shown box that the window asked.
    TZorMessageBox* BoxOf(CHUDWindow* owner) const {
        for (CHUDWindow* dialog : CHUDInput_Instance().FindScreen(2)->GetDialogs()) {
            auto* box = dynamic_cast<TZorMessageBox*>(dialog);
            if (box && box->IsVisible() && box->GetOwner() == owner) return box;
        }
        return nullptr;
    }
    // The world screen again after a road out of it; the shell of the offline start has no level to load.
    void BackToTheWorld() {
        // A question the login screen asks about the lost connection is answered.
        for (int i = 0; i < 3; ++i) {
            CHUDDesktop* screen = Active();
            if (screen && !screen->GetModalStack().empty())
                if (auto* modal = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back()))
                    modal->GetButton(0)->Click();
            Frames(1);
        }
        CHUDInput_Instance().SetActiveScreen(2);
        Frames(1);
    }
    static void Press(TZorMessageBox* box) {
        ASSERT_FALSE(box->GetButtonRecords().empty());
        const TZorMessageBox::ButtonRecord record = box->GetButtonRecords().front();
        box->OnButtonClicked(record);
    }
    template <class T>
    static T* World(const char* name) {
        return dynamic_cast<T*>(FindWorldScreenDialog(name));
    }

    std::vector<Row> Rows() {
        return {
            {"DlgRebirth: the death-drop notice",
             [this] {
                 Game(80);
                 Frames(1);
                 return World<DlgRebirth>("DlgRebirth")->GetDropNotice();
             },
             [] { return World<DlgRebirth>("DlgRebirth")->GetDropNotice() != nullptr; },
             [] {
                 // Dead again: the dialog shows and raises an open notice.
                 World<DlgRebirth>("DlgRebirth")->Show(1);
                 World<DlgRebirth>("DlgRebirth")->Show(0);
             }},
            {"DlgSystem: the wait-timeout box",
             [this] {
                 auto* quit = dynamic_cast<CHUDButton*>(g_pDlgSystem->FindWindowByName("DlgSystem_BtnQuit"));
                 quit->Click();
                 engine_->StepClock(12100);
                 Frames(1);
                 return g_pDlgSystem->GetTimeoutBox();
             },
             [] { return g_pDlgSystem->GetTimeoutBox() != nullptr; },
             [] {
                 // Each dialog shown asks whether the timeout box holds the screen.
                 g_pDlgSystem->Show(1);
                 g_pDlgSystem->Show(0);
             }},
            {"DlgTransportBee: the error box",
             [] {
                 g_pDlgTransportBee->ShowError("IDS_ERROR");
                 return g_pDlgTransportBee->GetErrorBox();
             },
             [] { return g_pDlgTransportBee->GetErrorBox() != nullptr; },
             [] { g_pDlgTransportBee->ShowError("IDS_ERROR"); }},
            {"DlgTransportBee: the confirmation",
             [] { return g_pDlgTransportBee->AskConfirm(L"确定？", [](TZorMessageBox*) {}); },
             [] { return g_pDlgTransportBee->GetConfirmBox() != nullptr; }, nullptr},
            {"DlgInstanceQueue: the sign-up box",
             [] {
                 g_pDlgInstanceQueue->SignUp(1);
                 return g_pDlgInstanceQueue->GetSignUpBox();
             },
             [] { return g_pDlgInstanceQueue->GetSignUpBox() != nullptr; }, nullptr},
            {"DlgInstanceQueue: the requeue box",
             [this] {
                 Game(162, {"u32:0", "u8:0", "u32:1"});
                 Frames(1);
                 g_pDlgInstanceQueue->OnOperate(nullptr);
                 return g_pDlgInstanceQueue->GetRequeueBox();
             },
             [] { return g_pDlgInstanceQueue->GetRequeueBox() != nullptr; }, nullptr},
            {"DlgInstanceQueue: the quit box",
             [] {
                 g_pDlgInstanceQueue->AskQuit(nullptr);
                 return g_pDlgInstanceQueue->GetQuitBox();
             },
             [] { return g_pDlgInstanceQueue->GetQuitBox() != nullptr; }, nullptr},
            {"DlgMiniMap: the line switch question",
             [this] {
                 Game(35, {"u32:1", "u16:2", "u32:1", "u32:2", "u8:1", "u32:2", "u32:2", "u8:1"});
                 Frames(1);
                 g_pDlgMiniMap->OnBranchChosen(1);
                 return g_pDlgMiniMap->GetSwitchConfirmBox();
             },
             [] { return g_pDlgMiniMap->GetSwitchConfirmBox() != nullptr; }, nullptr},
            {"DlgChar_Head: the PvP question",
             [this] {
                 Game(76);
                 Frames(1);
                 return World<DlgCharHead>("DlgChar_Head")->GetPvpBox();
             },
             [] { return World<DlgCharHead>("DlgChar_Head")->GetPvpBox() != nullptr; }, nullptr},
            {"DlgPVPWait: the quit question",
             [this] {
                 Game(707, {"u32:120"});
                 Frames(1);
                 auto* queue = World<DlgTussleQueue>("DlgPVPWait");
                 queue->GetQuitButton()->Click();
                 return queue->GetConfirmBox();
             },
             [] { return World<DlgTussleQueue>("DlgPVPWait")->GetConfirmBox() != nullptr; }, nullptr},
            {"DlgPVPWait: the unfinished notice",
             [this] {
                 Game(708, {"u32:1"});
                 Frames(1);
                 return World<DlgTussleQueue>("DlgPVPWait")->GetNoticeBox();
             },
             [] { return World<DlgTussleQueue>("DlgPVPWait")->GetNoticeBox() != nullptr; }, nullptr},
            {"DlgItemPassword: the force-clearing question",
             [] {
                 g_pDlgItemPassword->Open(2);
                 g_pDlgItemPassword->GetForceButton()->Click();
                 return g_pDlgItemPassword->GetForceBox();
             },
             [] { return g_pDlgItemPassword->GetForceBox() != nullptr; }, nullptr},
            {"DlgGuideDaily: the join question",
             [this] {
                 Activities();
                 g_pDlgDaylyAssistant->Show(1);
                 Frames(1);
                 g_pDlgDaylyAssistant->GetRowButton(0, 7)->Click();
                 return BoxOf(g_pDlgDaylyAssistant);
             },
             [] { return g_pDlgDaylyAssistant->HasOpenBox(); }, nullptr},
            {"DlgActivityTrack: the join question",
             [this] {
                 Activities();
                 if (g_pDlgActivityTrack->GetRows().empty()) return static_cast<TZorMessageBox*>(nullptr);
                 g_pDlgActivityTrack->Join(1, g_pDlgActivityTrack->GetRows().front().index);
                 return BoxOf(g_pDlgActivityTrack);
             },
             [] { return g_pDlgActivityTrack->HasOpenBox(); }, nullptr},
        };
    }
};

TEST_F(SessionBoxesTest, EveryWindowsBoxEndsWithTheSessionByEachRoadAndOpensAgainInTheNext) {
    StartInWorld();
    Login();
    const std::vector<Row> rows = Rows();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const Road& road : kRoads) {
            SCOPED_TRACE(road.name);
            TZorMessageBox* box = row.open();
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->IsVisible());
            const std::weak_ptr<const char> alive = box->GetLifeToken();
            for (std::uint32_t id : road.messages) {
                Game(id);
                Frames(1);
            }
            Frames(1);
            EXPECT_TRUE(alive.expired()) << "the session's end frees the box";
            if (Active() != CHUDInput_Instance().FindScreen(2)) BackToTheWorld();
            Login();
            EXPECT_FALSE(row.holds()) << "the window still holds the box its session's end freed";
            if (row.touch) row.touch();
            box = row.open();
            ASSERT_NE(box, nullptr) << "the window never forgot its last box";
            EXPECT_TRUE(box->IsVisible());
            Press(box);
            Frames(1);
        }
    }
    // Every box open again, and the windows raised above them: the HUD goes down with the boxes first.
    for (const Row& row : rows) EXPECT_NE(row.open(), nullptr) << row.name;
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(2);
    for (CHUDWindow* dialog : std::vector<CHUDWindow*>(world->GetDialogs()))
        if (!dynamic_cast<TZorMessageBox*>(dialog)) world->BringToFront(dialog);
}

} // namespace
} // namespace shelltest
