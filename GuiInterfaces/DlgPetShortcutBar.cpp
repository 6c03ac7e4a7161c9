/*
 * Publishes the pet bar globally and answers its commands with a prompt.
 */
#include "GuiInterfaces/DlgPetShortcutBar.h"

#include "shell/PromptService.h"

DlgPetShortcutBar* g_pDlgPetShortcutBar = nullptr;

DlgPetShortcutBar::DlgPetShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPetShortcutBar = this;
}

DlgPetShortcutBar::~DlgPetShortcutBar() {
    if (g_pDlgPetShortcutBar == this) g_pDlgPetShortcutBar = nullptr;
}

// Remembers the mode and shows the given message id; nothing is sent to the server here.
void DlgPetShortcutBar::Command(std::int32_t mode, std::int32_t message) {
    lastMode_ = mode;
    PromptService_Instance().ShowErrorMessage(message);
}
