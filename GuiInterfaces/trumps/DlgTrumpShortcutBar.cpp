#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"

#include "scene/ActionRules.h"
#include "shell/ShellMessages.h"

DlgTrumpShortcutBar* g_pDlgTrumpShortcutBar = nullptr;

DlgTrumpShortcutBar::DlgTrumpShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgTrumpShortcutBar = this;
}

DlgTrumpShortcutBar::~DlgTrumpShortcutBar() {
    if (g_pDlgTrumpShortcutBar == this) g_pDlgTrumpShortcutBar = nullptr;
}

void DlgTrumpShortcutBar::RequestActivateXP() {
    if (!IsXPReady() || IsActionBlocked(120, true)) return;
    SendToServer(NewGameMessage(6, 413), 0); // INLMSG_TRUMP_REQUESTACTIVEXP
    state_ = 3;
}
