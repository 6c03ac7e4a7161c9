/*
 * Sends observe requests through one file-wide time limit, shared by all callers and names.
 */
#include "GuiInterfaces/DlgPlayerView.h"

#include <cstdint>

#include "GuiInterfaces/DlgSystemPrompt.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Clock.h"
#include "shell/ShellMessages.h"

namespace {
constexpr std::uint32_t kMsgObserverRequest = 610; // INLMSG_OBSERVER_REQUEST
constexpr std::uint32_t kObserveIntervalMs = 3000;
// Needed because a zero time alone would refuse a first request made while the tick count is below
// 3000.
bool g_observed = false;
std::uint32_t g_lastObserve = 0;
} // namespace

DlgPlayerView::DlgPlayerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

void DlgPlayerView::RequestObserve(const std::string& name) {
    const std::uint32_t now = platform::GetTickCountMs();
    // Unsigned subtraction stays right when the tick count wraps. With the last request at 8000,
    // 10999 is refused and 11000 passes.
    if (g_observed && now - g_lastObserve < kObserveIntervalMs) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLGPLAYERVIEW_TIMEDELAY"), -1);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgObserverRequest);
    if (!message) return;
    message->PutText(name.c_str());
    SendToServer(message, 0);
    // Stamped only after sending, so a failed message creation does not start the wait.
    g_observed = true;
    g_lastObserve = now;
}
