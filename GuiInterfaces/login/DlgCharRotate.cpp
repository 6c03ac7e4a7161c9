/*
 * Turns the previewed character while a rotate button is held, and starts entering the world with
 * the selected one. A press sets the starting speed and time, then Update advances the yaw each
 * frame and hands the rotation to PlayerMgr. The dialog also owns the name box and create button
 * that the creation dialog uses through g_pDlgCharRotate. EnterWorld passes through the line check
 * and the pending-deletion check before it sends the pick.
 */
#include "GuiInterfaces/login/DlgCharRotate.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/login/DlgCharSel.h"
#include "GuiInterfaces/login/IntroAndThreadDlg.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/GameData.h"
#include "datalayer/CCharListInfoSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/ILTClient.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "scene/PlayerMgr.h"
#include "scene/QuatMath.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

DlgCharRotate* g_pDlgCharRotate = nullptr;

namespace {

float EngineTime() {
    return g_pLTClient ? g_pLTClient->GetEngineTime() : 0.0f;
}
} // namespace

// Without the dialog there are no stored angles to reset, so the zero rotation goes straight to
// the player manager.
void ResetPlayerRotationImpl() {
    if (g_pDlgCharRotate) g_pDlgCharRotate->ResetRotation();
    else PlayerMgr_Instance().SetRotation(QuatFromEuler(0, 0, 0));
}

DlgCharRotate::DlgCharRotate() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgCharRotate = this;
}

DlgCharRotate::~DlgCharRotate() {
    if (g_pDlgCharRotate == this) g_pDlgCharRotate = nullptr;
}

int DlgCharRotate::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRotateLeft, "DlgChar_Rotate_Left", __FILE__);
    m_ui.m_pBtnRotateLeft->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgCharRotate::OnRotatePressed);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRotateRight, "DlgChar_Rotate_Right", __FILE__);
    m_ui.m_pBtnRotateRight->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgCharRotate::OnRotatePressed);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCreateChar, "DlgChar_Rotate_CreateChar", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnEnterWorld, "DlgChar_Rotate_EnterWorld", __FILE__);
    m_ui.m_pBtnEnterWorld->BindNativeEvent(this, HUDEvent::Click, &DlgCharRotate::OnEnterWorldClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDEditBox, m_ui.m_pEdtCharName, "DlgChar_Rotate_EdtCharName", __FILE__);
    return 1;
}

bool DlgCharRotate::LeftHeld() const {
    return heldLeftForTest_ || (m_ui.m_pBtnRotateLeft && m_ui.m_pBtnRotateLeft->IsLeftButtonPressed());
}

bool DlgCharRotate::RightHeld() const {
    return heldRightForTest_ || (m_ui.m_pBtnRotateRight && m_ui.m_pBtnRotateRight->IsLeftButtonPressed());
}

void DlgCharRotate::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    RotationStep(EngineTime());
}

// Speed grows with the time held, up to kMaxSpeed, and is raised before it is applied to the yaw.
// With both buttons held the two yaw steps cancel out, yet the speed still builds up. Frames
// without a held button return before lastTime_ is updated, so StartRotation must run at each
// press; otherwise the first step would cover the whole idle time and make the model jump.
void DlgCharRotate::RotationStep(float now) {
    const bool left = LeftHeld();
    const bool right = RightHeld();
    if (!left && !right) return;
    const float dt = now - lastTime_;
    lastTime_ = now;
    speed_ += dt * kAcceleration;
    if (speed_ > kMaxSpeed) speed_ = kMaxSpeed;
    if (left) yaw_ += dt * speed_;
    if (right) yaw_ -= dt * speed_;
    ApplyRotation();
}

void DlgCharRotate::ApplyRotation() {
    PlayerMgr_Instance().SetRotation(QuatFromEuler(pitch_, yaw_, roll_));
}

void DlgCharRotate::StartRotation() {
    StartRotation(EngineTime());
}

void DlgCharRotate::StartRotation(float now) {
    speed_ = kStartSpeed;
    lastTime_ = now;
}

void DlgCharRotate::OnRotatePressed(CHUDEventArgs*) {
    StartRotation();
}

// Clears the angles but not speed_ or lastTime_, so a button held during the reset goes on turning
// from zero at its current speed.
void DlgCharRotate::ResetRotation() {
    pitch_ = yaw_ = roll_ = 0;
    ApplyRotation();
}

// The dialog is activated before its edit box takes the focus. Selecting the whole text lets the
// next typing replace a refused name.
void DlgCharRotate::FocusNameEdit() {
    CHUDDesktop* screen = GetDesktop();
    if (!screen || !m_ui.m_pEdtCharName) return;
    screen->ActivateDialog(this);
    SetFocusWindow(m_ui.m_pEdtCharName);
    m_ui.m_pEdtCharName->SelectAll();
}

// Swaps the creation controls for the enter button, as both modes share this dialog.
void DlgCharRotate::ShowForSelection() {
    if (m_ui.m_pEdtCharName) m_ui.m_pEdtCharName->Show(0);
    if (m_ui.m_pBtnCreateChar) m_ui.m_pBtnCreateChar->Show(0);
    if (m_ui.m_pBtnEnterWorld) m_ui.m_pBtnEnterWorld->Show(1);
    Show(1);
}

void DlgCharRotate::OnEnterWorldClick(CHUDEventArgs*) {
    EnterWorld();
}

// Runs when the full-line box is confirmed and sends a single 32-bit 0.
void DlgCharRotate::OnLineFullOk(TZorMessageBox*) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgThreadConfirm);
    if (!message) return;
    message->PutBits(0, 32);
    SendToServer(message, 0);
}

// A missing line dialog is treated like a full line: the box appears and nothing is picked.
// Without a local player record the call ends silently.
void DlgCharRotate::EnterWorld() {
    if (!g_pIntroAndThreadDlg || g_pIntroAndThreadDlg->CanEnterSelectedLine() == 0) {
        TZorMessageBox_Ok(this, &DlgCharRotate::OnLineFullOk, CHUDString(),
                          GetHUDString("IDS_DLG_CHARROTATE_ENTERGAME_FAILED_CAUSE_FULL"), nullptr, true);
        return;
    }
    const PlayerRecord* record = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!record) return;
    // The pending deletion of the character the record is of.
    bool pending = false;
    // The result serves as the number of entries to search; with no list it is 0 and no deletion
    // counts as pending.
    const int count = g_pCharListInfoSpec ? g_pCharListInfoSpec->IsCharListReady() : 0;
    for (int i = 0; i < count; ++i) {
        const CharListEntry* entry = g_pCharListInfoSpec->GetCharacter(i);
        // The entry is matched by character id, not by list position. A nonzero deletionEnd marks
        // a deletion under way, which has to be undone before entering.
        if (entry && entry->characterId == record->CharacterId()) pending = entry->deletionEnd != 0;
    }
    if (pending) {
        HUDMessageBox(GetHUDString("IDS_DLGITEMPASSWORD_RESTORE_FIRST"), CHUDString(), CHUDMessageBox::kOK);
        return;
    }
    SendSelCharPickImpl();
}
