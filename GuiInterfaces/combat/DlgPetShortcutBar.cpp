#include "GuiInterfaces/combat/DlgPetShortcutBar.h"

#include "datalayer/CMiscSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

DlgPetShortcutBar* g_pDlgPetShortcutBar = nullptr;

DlgPetShortcutBar::DlgPetShortcutBar() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPetShortcutBar = this;
}

DlgPetShortcutBar::~DlgPetShortcutBar() {
    if (g_pDlgPetShortcutBar == this) g_pDlgPetShortcutBar = nullptr;
}

void DlgPetShortcutBar::Command(std::int32_t mode, std::int32_t message) {
    lastMode_ = mode;
    PromptService_Instance().ShowErrorMessage(message);
}

void DlgPetShortcutBar::Dismiss() {
    constexpr std::uint32_t kToServer = 6;
    constexpr std::uint32_t kMsgFollowerCommand = 288; // INLMSG_C2D_GF_COMMAND
    constexpr std::uint32_t kCommandDismiss = 2;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgFollowerCommand);
    if (message) {
        message->PutBits64(g_pMiscSpec ? g_pMiscSpec->GetFollowTargetId() : 0, 64);
        message->PutBits(kCommandDismiss, 32);
        message->PutBits(0, 32);
        message->PutBits64(g_pMiscSpec ? g_pMiscSpec->GetSelectedTargetId() : 0, 64);
        SendToServer(message, 0);
    }
    PromptService_Instance().ShowErrorMessage(12204);
}
