// The world screen: every dialog of the game in the world, made by its registry in a fixed order after
// its three service objects (side-window registry, tussle sign tracker, map-pack watcher), which the
// screen deletes before its dialogs.
#pragma once

#include "hudlib/HUDDesktop.h"

class ShrinkToCtrlPanel;

class ScreenWorld : public CHUDDesktop {
public:
    ScreenWorld() : CHUDDesktop(2, "ScreenWorld") {}
    ~ScreenWorld() override;
    // Always true; a dialog that cannot be made is left out.
    bool CreateDialogs() override;
    // The dragged dialog's side window follows it.
    void OnDialogDragged(CHUDDialogDragArgs& args) override;
    // A hidden dialog shrinks into the control its layout names.
    void OnDialogShowHide(CHUDDialog* dialog, bool shown) override;
    // The first fly widget of the overlays that last flew for this window or is idle; null when none.
    ShrinkToCtrlPanel* FindFlyWidget(CHUDWindow* window) const;
};
