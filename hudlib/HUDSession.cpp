#include "hudlib/HUDSession.h"

#include <vector>

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"

namespace {
std::uint32_t g_sessionsEnded = 0;
std::uint32_t g_groupsLeft = 0;
} // namespace

std::uint32_t HUDSession::Current() {
    return g_sessionsEnded;
}

std::uint32_t HUDSession::Group() {
    return g_groupsLeft;
}

void HUDSession::End(const char* why) {
    ++g_sessionsEnded;
    ++g_groupsLeft;
    CHUDDialog::DropModalRuns(why);
    CHUDDialog::CloseEndedSessionWindows(why);
    if (CHUDInput* input = CHUDInput_Existing()) {
        // A drag under way (an item carried, the bag's lock or split mode) drops nothing.
        input->CancelDrag();
        const std::vector<CHUDDesktop*> screens = input->GetScreens();
        for (CHUDDesktop* screen : screens) screen->OnSessionEnded();
    }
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
