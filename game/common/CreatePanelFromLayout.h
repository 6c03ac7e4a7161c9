// The panel-creation step of the dialogs: a panel of the dialog's own class is constructed as a child of
// its parent (a dialog, a page or a list view's cell window), filled from its panel layout and given the
// HUD interface's panel show (105) and hide (106) handlers.
#pragma once

#include <type_traits>
#include <utility>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDPanel.h"

namespace panel_layout_detail {
// Loads `layout` into `panel`, just constructed on `parent`, and binds its show and hide events. On
// failure (the parent refused the panel, or the layout did not load) the panel is deleted and no longer
// a child of the parent; false.
bool LoadOnParent(CHUDContainer* parent, CHUDPanel* panel, const char* layout);
} // namespace panel_layout_detail

// new T(parent, args...) filled from `layout` (the parent is passed to the constructor as its own type);
// null when the parent is no container or a step fails, in which case the panel is gone again and
// nothing is left attached to the parent.
template <class T, class Parent, class... Args>
T* CreatePanelFromLayout(const char* layout, Parent* parent, Args&&... args) {
    static_assert(std::is_base_of<CHUDWindow, Parent>::value, "panels live on windows");
    auto* container = dynamic_cast<CHUDContainer*>(static_cast<CHUDWindow*>(parent));
    if (!container) return nullptr;
    T* panel = new T(parent, std::forward<Args>(args)...);
    return panel_layout_detail::LoadOnParent(container, panel, layout) ? panel : nullptr;
}
