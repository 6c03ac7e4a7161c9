/*
 * Finishes a newly constructed panel in a fixed order: check that the parent took it, load its
 * layout, then bind the handlers.
 */
#include "game/common/CreatePanelFromLayout.h"

#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDWidgetFactory.h"

namespace panel_layout_detail {

bool LoadOnParent(CHUDContainer* parent, CHUDPanel* panel, const char* layout) {
    if (!parent->IsChild(panel)) {
        delete panel;
        return false;
    }
    if (!CHUDWidgetFactory_Instance().LoadPanelUi(panel, layout)) {
        // The parent holds the panel by now, so it goes through RemoveChild instead of a direct
        // delete.
        parent->RemoveChild(panel);
        return false;
    }
    CHUDInterface& hud = CHUDInterface_Instance();
    panel->BindNativeEvent(&hud, HUDEvent::PanelShow, &CHUDInterface::OnPanelShown);
    panel->BindNativeEvent(&hud, HUDEvent::PanelHide, &CHUDInterface::OnPanelHidden);
    return true;
}

} // namespace panel_layout_detail
