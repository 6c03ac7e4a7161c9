/*
 * Holds the common part of the gang storage rights dialogs: it binds the controls by a name
 * prefix, builds the six rows and routes the buttons. The derived dialog supplies the row panels,
 * their filling and the sending through CreateRow, FillRows and SendRows. Two rules act side by
 * side: gang right 1 enables the check boxes and OK, while each check box enables the panel of its
 * own row.
 */
#include "GuiInterfaces/gang/DlgGangStorageRightsBase.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCommon.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDFrame.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDSession.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "shell/CharacterSession.h"

namespace {
constexpr const char* kDlgGangStorageRightsBaseFile = "DlgGangStorageRightsBase";
}

DlgGangStorageRightsBase::DlgGangStorageRightsBase(const char* prefix)
    : CHUDDialog(nullptr, -1, HUD_RECT()), prefix_(prefix) {
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
}

void DlgGangStorageRightsBase::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        // Escape takes the same way out as Cancel, so what was typed is dropped.
        Discard();
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}

int DlgGangStorageRightsBase::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm, Name("_Frm").c_str(), kDlgGangStorageRightsBaseFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDFrame, m_ui.m_pFrm2, Name("_Frm2").c_str(), kDlgGangStorageRightsBaseFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLbl, Name("_Lbl").c_str(), kDlgGangStorageRightsBaseFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, Name("_Btn").c_str(), kDlgGangStorageRightsBaseFile);
    CHUDWindow* frames[kRows] = {};
    CHUDWindow* checks[kRows] = {};
    // Both bounds are included. With the prefix "DlgGangStorage_ItemRightSet" this loads
    // "DlgGangStorage_ItemRightSet_Bnk0" to "DlgGangStorage_ItemRightSet_Bnk5".
    if (!LoadControlArray(this, frames, Name("_Bnk%d").c_str(), 0, kRows - 1)) return 0;
    if (!LoadControlArray(this, checks, Name("_Chk%d").c_str(), 0, kRows - 1)) return 0;
    for (int row = 0; row < kRows; ++row) {
        frames_[row] = dynamic_cast<CHUDFrame*>(frames[row]);
        checks_[row] = dynamic_cast<CHUDCheckBox*>(checks[row]);
        // The array loader hands back plain windows, so a control of the wrong type in the layout
        // is caught here and fails the dialog.
        if (!frames_[row] || !checks_[row]) return 0;
        checks_[row]->BindNativeEvent(this, HUDEvent::Checked, &DlgGangStorageRightsBase::OnChecked);
        // A virtual call into the derived dialog, which is why the rows are made here and not in
        // the constructor, where the derived part does not exist yet.
        m_ui.m_pPnlSet[row] = CreateRow();
        if (!m_ui.m_pPnlSet[row]) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_ui.m_pPnlSet[nIdx]", kDlgGangStorageRightsBaseFile, __LINE__)
                    .c_str());
            return 0;
        }
        // The layout's frame only marks the place; the row panel is moved onto it.
        m_ui.m_pPnlSet[row]->SetPos(frames_[row]->GetPos());
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnOK, Name("_BtnOK").c_str(), kDlgGangStorageRightsBaseFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, Name("_BtnCancel").c_str(), kDlgGangStorageRightsBaseFile);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorageRightsBase::OnHideClicked);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorageRightsBase::OnHideClicked);
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgGangStorageRightsBase::OnOK);
    return 1;
}

void DlgGangStorageRightsBase::OnShow() {
    // The rows are the gang's rights for the character: they close when the session ends, or when the gang is
    // left and the window they were opened from closes with it.
    BindToSession(false, GetShownFrom());
    // The right may have changed while the dialog was hidden.
    ApplyRightsRule();
}

void DlgGangStorageRightsBase::ApplyRightsRule() {
    const int allowed = HasGangRight1() ? 1 : 0;
    // A rights message can arrive before the controls are bound, because the derived dialog may
    // subscribe in its constructor; hence the null tests.
    for (CHUDCheckBox* check : checks_)
        if (check) check->Enable(allowed);
    if (m_ui.m_pBtnOK) m_ui.m_pBtnOK->Enable(allowed);
}

void DlgGangStorageRightsBase::EnableRowsByChecks() {
    for (int row = 0; row < kRows; ++row)
        if (m_ui.m_pPnlSet[row] && checks_[row]) m_ui.m_pPnlSet[row]->Enable(checks_[row]->GetCheck() ? 1 : 0);
}

void DlgGangStorageRightsBase::OnChecked(CHUDEventArgs*) {
    EnableRowsByChecks();
}

void DlgGangStorageRightsBase::OnOK(CHUDEventArgs*) {
    // After a successful send the rows keep what was sent, unlike Discard, which refills them.
    // When SendRows returns false the dialog stays open.
    if (SendRows()) Show(0);
}

void DlgGangStorageRightsBase::OnHideClicked(CHUDEventArgs*) {
    Discard();
}

void DlgGangStorageRightsBase::Discard() {
    Show(0);
    // Shown again, the rows are the rights the gang has, not an edit the player gave up.
    FillRows();
}
