/*
 * Wraps the action panel in a dialog with help and close buttons and passes lookups and uses of
 * actions on to that panel. Showing and hiding the dialog also sets the checked state of its
 * button on the shortcut panel. A login message hides the dialog.
 */
#include "GuiInterfaces/character/DlgAction.h"

#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/character/PanelAction.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "game/slots/SlotObject.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgAction* g_pDlgAction = nullptr;

namespace {
constexpr const char* kLayoutFile = "GuiInterfaces/DlgAction";
constexpr const char* kPanelLayout = "DlgAction_pnl.xml";
} // namespace

DlgAction::DlgAction() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgAction = this;
    // The subscriptions start before OnInitDialog has created the panel, and the forwarding
    // methods accept a null panel_ for the same reason.
    for (std::uint32_t id : {kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgAction::OnMessage));
}

DlgAction::~DlgAction() {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    // Leaves the pointer alone if another dialog has registered itself since.
    if (g_pDlgAction == this) g_pDlgAction = nullptr;
}

// Returns 0 at the first button that is missing, and the panel is created last, so a result of 1
// means that both buttons and the panel exist.
int DlgAction::OnInitDialog() {
    m_pBtnHelp = BindDialogControl<CHUDButton>(this, "DlgAction_BtnHelp", nullptr, kLayoutFile, __LINE__);
    if (!m_pBtnHelp) return 0;
    BindDialogHelp(m_pBtnHelp, this);
    m_pBtnClose = BindDialogControl<CHUDButton>(this, "DlgAction_BtnClose", nullptr, kLayoutFile, __LINE__);
    if (!m_pBtnClose) return 0;
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgAction::OnClose);

    panel_ = CreatePanelFromLayout<PanelAction>(kPanelLayout, this);
    return panel_ ? 1 : 0;
}

void DlgAction::OnShow() {
    CHUDDialog::OnShow();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutActionButton, true);
}

void DlgAction::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutActionButton, false);
}

void DlgAction::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

SlotObject* DlgAction::FindSlotObject(std::int32_t actionId) const {
    return panel_ ? panel_->FindSlotObject(actionId) : nullptr;
}

void DlgAction::UseAction(const ActionSlotRecord* action) {
    if (panel_) panel_->UseAction(action);
}

// Does nothing when the panel, its ride slot or the slot's object is missing. The style is not
// stored here, so such a call has no later effect.
void DlgAction::SetRideActionIcon(int bgStyleId) {
    HUDSlot* ride = panel_ ? panel_->FindRideSlot() : nullptr;
    if (SlotObject* object = ride ? ride->GetObject() : nullptr) object->SetIcon(bgStyleId);
}

void DlgAction::OnClose(CHUDEventArgs*) {
    Show(0);
}

int DlgAction::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    // When the login message is refused it still counts as handled, and the dialog stays as it is.
    // Logout is acknowledged without any action.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgAction")) return 1;
    if (messageId == kMsgLogin) Show(0);
    return 1;
}
