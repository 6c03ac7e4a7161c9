/*
 * Puts a looping sprite on a single button and, on a click, trades this dialog for the assistant.
 * When it appears is decided elsewhere: DlgGrowAssist shows it from LevelCheck and hides it from
 * Reset, by layout name.
 */
#include "GuiInterfaces/guides/DlgGrowAssistNtfy.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"

namespace {
constexpr const char* kDlgGrowAssistNtfyLogFile = "GuiInterfaces/DlgGrowAssistNtfy";
}

DlgGrowAssistNtfy::DlgGrowAssistNtfy() : CHUDDialog(nullptr, -1, HUD_RECT()) {}

int DlgGrowAssistNtfy::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtn, "DlgGrowAssist_MiniBtn_Btn", kDlgGrowAssistNtfyLogFile);
    m_ui.m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgGrowAssistNtfy::OnClick);
    m_ui.m_pBtn->SetSprite(kSprite);
    m_ui.m_pBtn->SetSpriteLoop(1);
    m_ui.m_pBtn->ShowSprite(1);
    m_ui.m_pBtn->Show(1);
    return 1;
}

void DlgGrowAssistNtfy::OnClick(CHUDEventArgs*) {
    // The assistant is reached by name, so no pointer to it is needed here.
    ShowWorldScreenDialog("DlgGrowAssist", true);
    Show(0);
}
