/*
 * Binds the named controls of one goods cell, the icon slot and both buttons into the goods view
 * and the text into the cell itself.
 */
#include "GuiInterfaces/guides/PnlPlacardMall.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDButton.h"

namespace {
constexpr const char* kPnlPlacardMallLogFile = "GuiInterfaces/PnlPlacardMall";
}

PnlPlacardMall::PnlPlacardMall(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlPlacardMall::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, view_.m_pSlot, "PnlPlacardMall_Slot", kPnlPlacardMallLogFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_pRbl, "PnlPlacardMall_Rbl", kPnlPlacardMallLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, view_.m_pBtnTry, "PnlPlacardMall_BtnTry", kPnlPlacardMallLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, view_.m_pBtnBuy, "PnlPlacardMall_BtnBuy", kPnlPlacardMallLogFile);
    // Must follow the binds, since it goes through the pointer the first one fills.
    view_.m_pSlot->SetDraggable(0);
    return true;
}
