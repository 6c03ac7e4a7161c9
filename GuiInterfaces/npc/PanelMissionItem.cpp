/*
 * Binds the row's three controls when the layout has loaded, fits the panel's width to its caption
 * and passes mouse releases on to the controls. The caption methods tolerate an unbound label.
 */
#include "GuiInterfaces/npc/PanelMissionItem.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"

namespace {
constexpr const char* kPanelMissionItemFile = "PanelMissionItem";
// GetCaption returns a reference, so without a label it needs an object that outlives the call.
const CHUDString kEmpty;
} // namespace

PanelMissionItem::PanelMissionItem(CHUDWindow* parent) : CHUDPanel(parent, -1, HUD_RECT()) {}

bool PanelMissionItem::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_pChk, "Pnl_Chk", kPanelMissionItemFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLbl, "Pnl_Lbl", kPanelMissionItemFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnJoinRecruit, "Pnl_BtnJoinRecruit", kPanelMissionItemFile);
    return true;
}

void PanelMissionItem::SetCaption(const CHUDString& text) {
    if (!m_pLbl) return;
    m_pLbl->SetCaption(text);
    HUD_SIZE size;
    m_pLbl->GetTextSize(size);
    // A label at x 40 with text 120 wide makes the panel 160 wide; the height stays.
    SetSize(HUD_SIZE(m_pLbl->GetPos().x + size.width, GetSize().height));
}

const CHUDString& PanelMissionItem::GetCaption() const {
    return m_pLbl ? m_pLbl->GetCaption() : kEmpty;
}

void PanelMissionItem::OnLeftButtonUp(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    CHUDWindow* child = ChildFromPoint(msg.point, local);
    if (!child || !child->IsEnable()) {
        CHUDWindow::OnLeftButtonUp(msg);
        return;
    }
    // The child gets a copy with the point in its own coordinates, which leaves the caller's
    // message in the panel's. Only handledBy is carried back.
    CHUDMouseMsg copy = msg;
    copy.point = local;
    copy.origin = msg.origin + child->GetPos() + GetClientOffset();
    copy.handledBy = nullptr;
    child->OnLeftButtonUp(copy);
    msg.handledBy = copy.handledBy;
}
