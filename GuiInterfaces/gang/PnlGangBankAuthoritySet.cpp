/*
 * Turns a bank right into edit box contents and back: a devotion number, and one money integer
 * that is shown as separate ding, liang and wen figures. OnLayoutLoaded binds the boxes. While
 * they are unbound the getters answer 0 and the setters and Clear do nothing, so values have to be
 * set after the layout has loaded.
 */
#include "GuiInterfaces/gang/PnlGangBankAuthoritySet.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/common/utlCurrency.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"

namespace {
constexpr const char* kPnlGangBankAuthoritySetFile = "PnlGangBankAuthoritySet";
}

PnlGangBankAuthoritySet::PnlGangBankAuthoritySet(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {}

PnlGangBankAuthoritySet::~PnlGangBankAuthoritySet() = default;

bool PnlGangBankAuthoritySet::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblDevotion, "DlgGangStorage_MoneyRightSet_Item_LblDevotion", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPD, "DlgGangStorage_MoneyRightSet_Item_LblPD", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtDevotion, "DlgGangStorage_MoneyRightSet_Item_EdtDevotion", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtPDDing, "DlgGangStorage_MoneyRightSet_Item_EdtPDDing", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblDing, "DlgGangStorage_MoneyRightSet_Item_LblDing", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtPDLiang, "DlgGangStorage_MoneyRightSet_Item_EdtPDLiang", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblLiang, "DlgGangStorage_MoneyRightSet_Item_LblLiang", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtPDWen, "DlgGangStorage_MoneyRightSet_Item_EdtPDWen", kPnlGangBankAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblWen, "DlgGangStorage_MoneyRightSet_Item_LblWen", kPnlGangBankAuthoritySetFile);
    return true;
}

std::int32_t PnlGangBankAuthoritySet::GetDevotion() const {
    return m_ui.m_pEdtDevotion ? m_ui.m_pEdtDevotion->GetNumber() : 0;
}

std::int64_t PnlGangBankAuthoritySet::GetMoney() const {
    // The ding box stands in for the three money boxes: liang and wen are read without a test of
    // their own, so they must be bound whenever ding is.
    if (!m_ui.m_pEdtPDDing) return 0;
    return MoneyFromUnits(m_ui.m_pEdtPDDing->GetNumber(), m_ui.m_pEdtPDLiang->GetNumber(), m_ui.m_pEdtPDWen->GetNumber());
}

void PnlGangBankAuthoritySet::SetDevotion(std::int32_t value) {
    if (m_ui.m_pEdtDevotion) m_ui.m_pEdtDevotion->SetNumber(value);
}

void PnlGangBankAuthoritySet::SetMoney(std::uint32_t amount) {
    if (!m_ui.m_pEdtPDDing) return;
    // The boxes go to 0 first because the loop below skips parts of 0. Without this, setting 50000
    // after 1234567 would leave the old 45 liang and 67 wen standing.
    for (CHUDNumberEditBox* box : {m_ui.m_pEdtPDDing, m_ui.m_pEdtPDLiang, m_ui.m_pEdtPDWen}) box->SetNumber(0);
    // 1234567 splits into 123 ding, 4567 / 100 = 45 liang and 67 wen.
    const std::uint32_t parts[] = {amount / 10000, amount % 10000 / 100, amount % 100};
    CHUDNumberEditBox* boxes[] = {m_ui.m_pEdtPDDing, m_ui.m_pEdtPDLiang, m_ui.m_pEdtPDWen};
    for (int i = 0; i < 3; ++i)
        if (parts[i] != 0) boxes[i]->SetNumber(static_cast<int>(parts[i]));
}

void PnlGangBankAuthoritySet::Clear() {
    // The devotion box is tested on behalf of the money boxes too.
    if (!m_ui.m_pEdtDevotion) return;
    m_ui.m_pEdtDevotion->SetText(CHUDString());
    for (CHUDNumberEditBox* box : {m_ui.m_pEdtPDDing, m_ui.m_pEdtPDLiang, m_ui.m_pEdtPDWen}) box->SetNumber(0);
}
