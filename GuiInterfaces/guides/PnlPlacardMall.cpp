#include "GuiInterfaces/guides/PnlPlacardMall.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/slots/HUDSlot.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"

namespace {
constexpr const char* kLogFile = "GuiInterfaces/PnlPlacardMall";
}

PnlPlacardMall::PnlPlacardMall(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlPlacardMall::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, view_.m_pSlot, "PnlPlacardMall_Slot", kLogFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_pRbl, "PnlPlacardMall_Rbl", kLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, view_.m_pBtnTry, "PnlPlacardMall_BtnTry", kLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, view_.m_pBtnBuy, "PnlPlacardMall_BtnBuy", kLogFile);
    view_.m_pSlot->SetDraggable(0);
    return true;
}
