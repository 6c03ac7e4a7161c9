/*
 * Starts the fly-away animation for a dialog: it picks the window that flies, resolves the control
 * named in that window's "ShrinkToCtrl" property and hands both to an overlay widget of the world
 * screen. Without a target or a world screen, nothing flies.
 */
#include "screens/ShrinkToCtrl.h"

#include <string>

#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/common/ShrinkToCtrlPanel.h"
#include "game/screens/ControlPath.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "screens/ScreenWorld.h"

namespace {

// Matches the id that ScreenWorld passes to CHUDDesktop.
constexpr int kShrinkWorldScreenId = 2;
constexpr int kShrinkSplitStyle = 100174;
constexpr int kShrinkAssistantPage = 5;

} // namespace

void ShrinkToCtrl(CHUDDialog* dialog) {
    if (!dialog) return;
    CHUDWindow* window = dialog;
    if (dialog->GetWindowName() == "DlgProperty") {
        auto* property = dynamic_cast<DlgProperty*>(dialog);
        if (property && property->IsPageVisible(kShrinkAssistantPage)) {
            // The visible page flies instead of the whole dialog, with its own property, position
            // and size.
            window = property->GetPage(kShrinkAssistantPage);
            if (!window) return;
        }
    }
    std::string path;
    if (!window->GetPropDynamic().GetString("ShrinkToCtrl", path)) return;
    CHUDWindow* target = ResolveDialogPath(path.c_str());
    if (!target) return;
    auto* world = dynamic_cast<ScreenWorld*>(CHUDInput_Instance().FindScreen(kShrinkWorldScreenId));
    if (!world) return;
    // Reusing a widget keeps overlays from piling up with each hide.
    ShrinkToCtrlPanel* widget = world->FindFlyWidget(window);
    if (!widget) {
        widget = new ShrinkToCtrlPanel();
        world->AddOverlay(widget);
    }
    widget->SetPos(window->GetScreenPos());
    widget->SetSize(window->GetSize());
    widget->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kShrinkSplitStyle));
    widget->SetSource(window);
    widget->SetTarget(target);
    widget->Start();
    widget->Show(true);
}
