/*
 * Binds two mini map buttons and ties each to a dialog. The salary click either hides its dialog
 * or sends a request, while the online-prize click works on its dialog directly, but only while a
 * flag is set. OnMessage keeps that flag: one subscribed message raises it and the logout message
 * lowers it.
 */
#include "GuiInterfaces/trade/MiniMapRewardButtons.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/trade/DlgLaborage.h"
#include "GuiInterfaces/trade/DlgOLReward.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMiniMapRewardButtonsMessages[] = {MiniMapRewardButtons::kMsgTyroRewardEnd, kMsgPlayerLogout};

} // namespace

// The subscriptions come before the null test, so the flag is kept up to date even without a mini
// map.
MiniMapRewardButtons::MiniMapRewardButtons(CHUDDialog* miniMap) {
    for (std::uint32_t id : kMiniMapRewardButtonsMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &MiniMapRewardButtons::OnMessage));
    if (!miniMap) return;
    salary_ = BindDialogControl<CHUDButton>(miniMap, "DlgMiniMap_BtnSalary", nullptr, __FILE__, __LINE__);
    onlinePrize_ = BindDialogControl<CHUDButton>(miniMap, "DlgMiniMap_BtnOnlinePrize", nullptr, __FILE__, __LINE__);
    if (salary_) {
        salary_->BindNativeEvent(this, HUDEvent::Click, &MiniMapRewardButtons::OnSalaryClick);
        salary_->SetTips(GetHUDString("IDS_DLGLABORAGE_BTN_TIP"));
    }
    if (onlinePrize_) onlinePrize_->BindNativeEvent(this, HUDEvent::Click, &MiniMapRewardButtons::OnOnlinePrizeClick);
}

// Walks the same table as the constructor, so an id added there is both subscribed and released.
MiniMapRewardButtons::~MiniMapRewardButtons() {
    for (std::uint32_t id : kMiniMapRewardButtonsMessages) DataLayer_Instance().Unsubscribe(id, this);
}

void MiniMapRewardButtons::OnSalaryClick(CHUDEventArgs*) {
    if (g_pDlgLaborage && g_pDlgLaborage->IsVisible()) {
        g_pDlgLaborage->Show(0);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, DlgLaborage::kMsgInfoRequest);
    if (!message) return;
    message->PutBits(1, 1);
    SendToServer(message, 0);
}

void MiniMapRewardButtons::OnOnlinePrizeClick(CHUDEventArgs*) {
    // Until the opening message arrives a click does nothing, even when the dialog exists.
    if (!onlinePrizeOpen_ || !g_pDlgOLReward) return;
    g_pDlgOLReward->Show(g_pDlgOLReward->IsVisible() ? 0 : 1);
}

int MiniMapRewardButtons::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgTyroRewardEnd) onlinePrizeOpen_ = true;
    else if (messageId == kMsgPlayerLogout) onlinePrizeOpen_ = false;
    else return 0;
    return 1;
}
