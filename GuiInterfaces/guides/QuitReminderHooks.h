// What the two quit reminders share: how they open over the world screen, and what their showing and
// hiding tell the rules, the present dialogs and the server.
#pragma once

#include <cstdint>

class CHUDDialog;

namespace quitreminder {

constexpr std::uint32_t kMsgQuitDialogResponse = 363; // INLMSG_QUIT_DLG_RESPONSE
constexpr std::int32_t kRule = 1038;                  // active while a quit reminder shows
constexpr std::uint64_t kGuiControlWindow = 1;

// On the active screen: every modal box cancelled, Escape to every open (exclusive) dialog, then the
// reminder shown exclusive.
void Open(CHUDDialog* dialog);
// Takes the server's reminder answer (363) of the kind the caller shows: true when the system menu's leave
// question is waiting for it; otherwise the answer is refused with a log line.
bool TakeAnswer(const char* dialog);
// Rule 1038 entered, the friend present dialogs closed, the server told the window shows.
void OnShown();
// Rule 1038 left, the server told the window closed.
void OnHidden();

} // namespace quitreminder
