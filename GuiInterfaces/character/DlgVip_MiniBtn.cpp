/*
 * Drives a small notice button from a stored tip: the button starts hidden once its dialog has
 * loaded, and a click turns the tip into a confirmation box and uses it up. SetTip and ShowButton
 * are separate calls, so a caller that wants a button with a working click has to make both.
 * Logout hides the button again.
 */
#include "GuiInterfaces/character/DlgVip_MiniBtn.h"

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgVip_MiniBtn* g_pDlgVip_MiniBtn = nullptr;

namespace {
constexpr const char* kDlgVip_MiniBtnLogFile = "GuiInterfaces\\DlgVip_MiniBtn";
constexpr int kWorldScreen = 2;
} // namespace

DlgVip_MiniBtn::DlgVip_MiniBtn() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgVip_MiniBtn = this;
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &DlgVip_MiniBtn::OnMessage));
}

DlgVip_MiniBtn::~DlgVip_MiniBtn() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
    // A newer instance may have taken the pointer over, so it is cleared only if it still names
    // this one.
    if (g_pDlgVip_MiniBtn == this) g_pDlgVip_MiniBtn = nullptr;
}

int DlgVip_MiniBtn::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtn, "DlgVip_MiniBtn_Btn", kDlgVip_MiniBtnLogFile);
    m_pBtn->BindNativeEvent(this, HUDEvent::Click, &DlgVip_MiniBtn::OnClick);
    ShowButton(0);
    return 1;
}

void DlgVip_MiniBtn::ShowButton(int flag) {
    Show(flag);
    if (m_pBtn) m_pBtn->Show(flag);
}

int DlgVip_MiniBtn::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgPlayerLogout) return 0;
    ShowButton(0);
    return 1;
}

void DlgVip_MiniBtn::OnClick(CHUDEventArgs*) {
    const char* key = tip_ == kTipLevelUp     ? "IDS_PROP_NOBLE_LEVEL_UP_TIP"
                      : tip_ == kTipLevelDown ? "IDS_PROP_NOBLE_LEVEL_DOWN_TIP"
                                              : nullptr;
    if (!key) return;
    // The tip is spent and the button hidden before the box opens, so a second click finds
    // kTipNone and returns above.
    tip_ = kTipNone;
    ShowButton(0);
    TZorMessageBox_Confirm(this, &DlgVip_MiniBtn::OnConfirmOk, nullptr, CHUDString(), GetHUDString(key),
                           CHUDInput_Instance().FindScreen(kWorldScreen));
}

void DlgVip_MiniBtn::OnConfirmOk(TZorMessageBox*) {
    if (g_pDlgProperty) g_pDlgProperty->OpenNoblePage();
}
