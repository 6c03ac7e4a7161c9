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
    CHUDDialog::CheckModalAskers(why, groupMark);
    CHUDDialog::CloseEndedSessionWindowsLater(why);
}
