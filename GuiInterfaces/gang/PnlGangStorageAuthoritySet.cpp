/*
 * Passes two numbers between an item rights row and its edit boxes: a devotion value and an item
 * count. OnLayoutLoaded has to bind the boxes first; until then the getters answer 0 and setting
 * or clearing has no effect. Nothing is cached, so a getter reads what the box holds at that
 * moment, including what the user has typed.
 */
#include "GuiInterfaces/gang/PnlGangStorageAuthoritySet.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"

namespace {
constexpr const char* kPnlGangStorageAuthoritySetFile = "PnlGangStorageAuthoritySet";
}

PnlGangStorageAuthoritySet::PnlGangStorageAuthoritySet(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {}

PnlGangStorageAuthoritySet::~PnlGangStorageAuthoritySet() = default;

bool PnlGangStorageAuthoritySet::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblDevotion, "DlgGangStorage_ItemRightSet_Item_LblDevotion", kPnlGangStorageAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPD, "DlgGangStorage_ItemRightSet_Item_LblPD", kPnlGangStorageAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtDevotion, "DlgGangStorage_ItemRightSet_Item_EdtDevotion", kPnlGangStorageAuthoritySetFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtPD, "DlgGangStorage_ItemRightSet_Item_EdtPD", kPnlGangStorageAuthoritySetFile);
    return true;
}

std::int32_t PnlGangStorageAuthoritySet::GetDevotion() const {
    return m_ui.m_pEdtDevotion ? m_ui.m_pEdtDevotion->GetNumber() : 0;
}

std::int32_t PnlGangStorageAuthoritySet::GetItems() const {
    // A 0 can thus come from the box itself or from a row whose layout is not loaded; the caller
    // cannot tell them apart.
    return m_ui.m_pEdtPD ? m_ui.m_pEdtPD->GetNumber() : 0;
}

void PnlGangStorageAuthoritySet::SetDevotion(std::int32_t value) {
    if (m_ui.m_pEdtDevotion) m_ui.m_pEdtDevotion->SetNumber(value);
}

void PnlGangStorageAuthoritySet::SetItems(std::int32_t value) {
    if (m_ui.m_pEdtPD) m_ui.m_pEdtPD->SetNumber(value);
}

void PnlGangStorageAuthoritySet::Clear() {
    // This test covers the item box as well, so the two must be bound together.
    if (!m_ui.m_pEdtDevotion) return;
    // Devotion becomes blank while the item count becomes a visible 0.
    m_ui.m_pEdtDevotion->SetText(CHUDString());
    m_ui.m_pEdtPD->SetNumber(0);
}
