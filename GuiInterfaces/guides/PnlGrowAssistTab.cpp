/*
 * Binds the row's button and its two pictures by their layout names and handles no events itself;
 * the getters return null until OnLayoutLoaded has bound the controls.
 */
#include "GuiInterfaces/guides/PnlGrowAssistTab.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDPicture.h"

namespace {
constexpr const char* kPnlGrowAssistTabLogFile = "GuiInterfaces/PnlGrowAssistTab";
}

bool PnlGrowAssistTab::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnOpen, "DlgGrowAssist_Theme_BtnOpen", kPnlGrowAssistTabLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicSelect, "DlgGrowAssist_Theme_PicSelect", kPnlGrowAssistTabLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDPicture, m_ui.m_pPicNew, "DlgGrowAssist_Theme_PicNew", kPnlGrowAssistTabLogFile);
    return true;
}
