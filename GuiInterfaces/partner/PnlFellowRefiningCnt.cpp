/*
 * Builds the two child pages of the property tab once the tab's own layout is loaded, and passes
 * the tab's show event on to them. The pages are kept in m_ui; one that cannot be created is
 * reported on the console and makes loading fail.
 */
#include "GuiInterfaces/partner/PnlFellowRefiningCnt.h"

#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "game/common/CreatePanelFromLayout.h"
#include "hudlib/HUDManager.h"
#include "platform/Format.h"

namespace {
constexpr const char* kPnlFellowRefiningCntFile = "GuiInterfaces\\PnlFellowRefiningCnt";

void LoadFailed(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kPnlFellowRefiningCntFile, line).c_str());
}
} // namespace

PnlFellowRefiningCnt::PnlFellowRefiningCnt(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlFellowRefiningCnt::OnLayoutLoaded() {
    m_ui.m_pPnlPet = CreatePanelFromLayout<PnlFellowRefiningPet>("DlgFellow_Property_State.xml", this);
    if (!m_ui.m_pPnlPet) {
        LoadFailed("m_ui.m_pPnlPet", __LINE__);
        return false;
    }
    m_ui.m_pPnlRefining = CreatePanelFromLayout<PnlFellowRefining>("DlgFellow_Property_Make.xml", this);
    if (!m_ui.m_pPnlRefining) {
        LoadFailed("m_ui.m_pPnlRefining", __LINE__);
        return false;
    }
    return true;
}

// The null checks matter when loading stopped early: a failed state page leaves both pointers
// null, a failed furnace page leaves just its own null.
void PnlFellowRefiningCnt::OnShow() {
    // No show event of its own: the two pages run their show hooks, the furnace first.
    if (m_ui.m_pPnlRefining) m_ui.m_pPnlRefining->OnShow();
    if (m_ui.m_pPnlPet) m_ui.m_pPnlPet->OnShow();
}
