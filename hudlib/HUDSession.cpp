#include "hudlib/HUDSession.h"

#include <string>
#include <vector>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"

namespace {
std::uint32_t g_sessionsEnded = 0;
std::uint32_t g_groupsLeft = 0;
// The window property that holds the group a window belongs to.
constexpr const char* kGroupProperty = "Group";
bool g_ending = false;
} // namespace

std::uint32_t HUDSession::Current() {
    return g_sessionsEnded;
}

std::uint32_t HUDSession::Group() {
    return g_groupsLeft;
}

bool HUDSession::IsEnding() {
    return g_ending;
}

void HUDSession::End(const char* why) {
    ++g_sessionsEnded;
    ++g_groupsLeft;
    const bool outer = !g_ending;
    g_ending = true;
    if (outer) CHUDManager_Instance().ConsolePrint(("The session ends (" + std::string(why) + ")").c_str());
    CHUDDialog::DropModalRuns(why);
    CHUDDialog::CloseEndedSessionWindows(why);
    if (CHUDInput* input = CHUDInput_Existing()) {
        // A drag under way (an item carried, the bag's lock or split mode) drops nothing.
        input->CancelDrag();
        const std::vector<CHUDDesktop*> screens = input->GetScreens();
        for (CHUDDesktop* screen : screens) screen->OnSessionEnded();
    }
    if (!outer) return;
    g_ending = false;
    CHUDManager_Instance().ConsolePrint(("The session has ended (" + std::string(why) + ")").c_str());
}

void HUDSession::Begin() {
    if (CHUDInput* input = CHUDInput_Existing()) {
        const std::vector<CHUDDesktop*> screens = input->GetScreens();
        for (CHUDDesktop* screen : screens) screen->OnSessionBegun();
    }
}

void HUDSession::LeaveGroup(const char* why, const char* groupMark) {
    ++g_groupsLeft;
    // The gang's windows close for no one: what a close would send is for a gang the character has left.
    const bool outer = !g_ending;
    g_ending = true;
    if (CHUDInput* input = CHUDInput_Existing()) {
        const std::vector<CHUDDesktop*> screens = input->GetScreens();
        for (CHUDDesktop* screen : screens) {
            // A dialog's hide may hide or remove others: each is looked up again before it closes.
            const std::vector<CHUDWindow*> dialogs = screen->GetDialogs();
            for (CHUDWindow* window : dialogs) {
                if (!screen->IsDialog(window) || !window->IsVisible() || !IsGroupWindow(*window, groupMark)) continue;
                CHUDDialog* dialog = window->AsHUDDialog();
                if (!dialog) continue;
                CHUDManager_Instance().ConsolePrint(
                    ("A window of the group closes (" + std::string(why) + "): " + dialog->GetWindowName()).c_str());
                dialog->Close();
            }
        }
    }
    if (outer) g_ending = false;
    CHUDDialog::CheckModalAskers(why, groupMark);
    CHUDDialog::CloseEndedSessionWindowsLater(why);
}

void HUDSession::MarkGroupWindow(CHUDWindow& window, const char* groupMark) {
    window.GetPropDynamic().SetString(kGroupProperty, groupMark);
}

bool HUDSession::IsGroupWindow(const CHUDWindow& window, const char* groupMark) {
    std::string group;
    return groupMark && window.GetPropDynamic().GetString(kGroupProperty, group) && group == groupMark;
}
