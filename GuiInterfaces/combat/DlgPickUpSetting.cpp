/*
 * Carries the auto pick-up settings between a BattleSettings record and a set of check boxes.
 * ApplySettings writes the record into the boxes and CollectSettings reads them back, both
 * translating between kinds_ and the bits of pickUpFilter by position. A change of a box makes the
 * property window save the assistant settings. Both directions do nothing until OnInitDialog has
 * bound the controls.
 */
#include "GuiInterfaces/combat/DlgPickUpSetting.h"

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "game/combat/BattleSettings.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"

DlgPickUpSetting* g_pDlgPickUpSetting = nullptr;

namespace {
constexpr const char* kDlgPickUpSettingLogFile = "GuiInterfaces\\DlgPickUpSetting";
// The filter bit of each kind box, in the order of kinds_.
constexpr std::uint32_t kBits[DlgPickUpSetting::kKindBoxes] = {1, 2, 4, 8, 16, 32};
} // namespace

DlgPickUpSetting::DlgPickUpSetting() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgPickUpSetting = this;
}

DlgPickUpSetting::~DlgPickUpSetting() {
    if (g_pDlgPickUpSetting == this) g_pDlgPickUpSetting = nullptr;
}

int DlgPickUpSetting::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkOpen, "DlgAutoPickUp_ChkOpen", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkItem, "DlgAutoPickUp_ChkItem", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkEquip, "DlgAutoPickUp_ChkEquip", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkDrug, "DlgAutoPickUp_ChkDrug", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkTrump, "DlgAutoPickUp_ChkTrump", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkUnknow, "DlgAutoPickUp_ChkUnknow", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_pChkOther, "DlgAutoPickUp_ChkOther", kDlgPickUpSettingLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgAutoPickUp_BtnClose", kDlgPickUpSettingLogFile);
    // This order differs from the binding order above, with drugs before equipment, because
    // kinds_[i] must stand for kBits[i]. Swapping two entries would change the meaning of saved
    // filters.
    CHUDCheckBox* const kinds[kKindBoxes] = {m_pChkItem, m_pChkDrug, m_pChkEquip, m_pChkTrump, m_pChkUnknow, m_pChkOther};
    for (int i = 0; i < kKindBoxes; ++i) kinds_[i] = kinds[i];
    m_pChkOpen->BindNativeEvent(this, HUDEvent::Checked, &DlgPickUpSetting::OnCheck);
    for (CHUDCheckBox* box : kinds_) box->BindNativeEvent(this, HUDEvent::Checked, &DlgPickUpSetting::OnCheck);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgPickUpSetting::OnClose);
    return 1;
}

void DlgPickUpSetting::OnShow() {
    CHUDDialog::OnShow();
    if (!g_pDlgProperty) return;
    const HUD_POSITION at = g_pDlgProperty->GetPos();
    // The window opens flush with the property window's right edge: at x 100 with width 400 it
    // lands at x 500, on the same top line.
    SetPos(at.x + g_pDlgProperty->GetSize().width, at.y);
}

void DlgPickUpSetting::ApplySettings(const BattleSettings& settings) {
    // m_pChkOpen is null until the controls are bound, so it stands in for all the boxes here and
    // in CollectSettings.
    if (!m_pChkOpen) return;
    m_pChkOpen->SetCheck(settings.autoPickUp ? 1 : 0);
    for (int i = 0; i < kKindBoxes; ++i) kinds_[i]->SetCheck((settings.pickUpFilter & kBits[i]) != 0 ? 1 : 0);
}

void DlgPickUpSetting::CollectSettings(BattleSettings& settings) const {
    // Before the controls exist the caller's settings stay untouched rather than being overwritten
    // with zeros.
    if (!m_pChkOpen) return;
    settings.autoPickUp = m_pChkOpen->GetCheck() ? 1 : 0;
    std::uint32_t filter = 0;
    // The bits are distinct, so adding them equals combining them: items (1) and equipment (4)
    // give 5. No box checked gives 0.
    for (int i = 0; i < kKindBoxes; ++i)
        if (kinds_[i]->GetCheck()) filter += kBits[i];
    settings.pickUpFilter = filter;
}

void DlgPickUpSetting::OnCheck(CHUDEventArgs*) {
    if (g_pDlgProperty) g_pDlgProperty->SaveAssistantSettings();
}

void DlgPickUpSetting::OnClose(CHUDEventArgs*) {
    Show(0);
}
