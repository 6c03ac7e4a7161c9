#include "GuiInterfaces/screens/DlgMiddlePromptState.h"

DlgMiddlePromptState* g_pDlgMiddlePromptState = nullptr;

DlgMiddlePromptState::DlgMiddlePromptState() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiddlePromptState = this;
}

DlgMiddlePromptState::~DlgMiddlePromptState() {
    if (g_pDlgMiddlePromptState == this) g_pDlgMiddlePromptState = nullptr;
}

int DlgMiddlePromptState::OnInitDialog() {
    autoPathLabel_ = FindWindowByName("DlgMiddlePromptState_AutoPathLabel");
    return 1;
}

void DlgMiddlePromptState::SetAutoPath(int flag) {
    autoPath_ = flag != 0;
    if (autoPathLabel_) autoPathLabel_->Show(autoPath_ && !autoFight_ ? 1 : 0);
}
