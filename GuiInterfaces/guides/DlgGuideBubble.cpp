/*
 * Binds the three parts of a tip and hides them, leaving it to callers to show them through the
 * getters. The global pointer follows the latest instance created.
 */
#include "GuiInterfaces/guides/DlgGuideBubble.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDLabel.h"

DlgGuideBubble* g_pDlgGuideBubble = nullptr;

namespace {
constexpr const char* kDlgGuideBubbleLogFile = "DlgGuideBubble";
} // namespace

DlgGuideBubble::DlgGuideBubble() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGuideBubble = this;
}

DlgGuideBubble::~DlgGuideBubble() {
    // An older instance destroyed late must not clear the pointer of a newer one.
    if (g_pDlgGuideBubble == this) g_pDlgGuideBubble = nullptr;
}

int DlgGuideBubble::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmTips, "DlgOLReward_FrmMiniMapBtnHelpTips", kDlgGuideBubbleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblTips, "DlgOLReward_LblMiniMapBtnHelpTips", kDlgGuideBubbleLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicTips, "DlgOLReward_PicMiniMapBtnHelpTips", kDlgGuideBubbleLogFile);
    // Each part is hidden separately, so a caller has to show each one it needs.
    m_ui.m_pFrmTips->Show(0);
    m_ui.m_pLblTips->Show(0);
    m_ui.m_pPicTips->Show(0);
    return 1;
}
