/*
 * Turns a text path such as "Bag&List#C2R0D7" into a window. ResolveDialogPath splits it at '&'
 * and looks the first piece up among the world screen's dialogs. Each further piece goes, with the
 * window reached so far, to ResolveControlPath, which finds the named child and swaps it for a
 * list cell's control or a tree's inner window where the child's class calls for it.
 */
#include "game/screens/ControlPath.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDialog.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "services/system/StringHelpers.h"

namespace {

constexpr int kWorldScreenId = 2;

} // namespace

CHUDWindow* ResolveDialogPath(const char* path) {
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(kWorldScreenId);
    if (!world || !path) return nullptr;
    std::vector<std::string> pieces;
    SplitByDelimiters(path, "&", pieces);
    if (pieces.empty()) return nullptr;
    CHUDWindow* window = world->FindDialog(pieces[0].c_str());
    if (!window || !window->IsVisible()) return nullptr;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        window = ResolveControlPath(window, pieces[i].c_str());
        // Visibility is tested at each step, so a shown control under a hidden parent still gives
        // null.
        if (!window || !window->IsVisible()) return nullptr;
    }
    return window;
}

CHUDWindow* ResolveControlPath(CHUDWindow* parent, const char* step) {
    auto* container = dynamic_cast<CHUDContainer*>(parent);
    if (!container || !step) return nullptr;
    std::vector<std::string> pieces;
    SplitByDelimiters(step, "#", pieces);
    // A step made up of '#' alone leaves no pieces, so the raw text serves as the name.
    const std::string name = pieces.empty() ? std::string(step) : pieces[0];
    CHUDWindow* child = container->FindChildByName(name);
    if (!child) return nullptr;
    const char* className = child->GetClassName();
    if (className && std::strcmp(className, "CHUDListView") == 0) {
        auto* listView = dynamic_cast<CHUDListView*>(child);
        // Without a '#' and a qualifier the result is the list view itself.
        if (listView && std::strchr(step, '#') && pieces.size() >= 2)
            return FindListViewCell(listView, pieces[1].c_str());
        return child;
    }
    if (className && std::strcmp(className, "CHUDTreeView") == 0) {
        auto* tree = dynamic_cast<CHUDTreeView*>(child);
        return tree ? tree->GetTreeWindow() : nullptr;
    }
    return child;
}

CHUDWindow* FindListViewCell(CHUDListView* listView, const char* qualifier) {
    if (!listView || !qualifier) return nullptr;
    int column = -1, row = -1, data = -1;
    // "C2R0D7" gives column 2 and data 7; parts that do not parse keep -1, so "C2" looks for data
    // -1.
    std::sscanf(qualifier, "C%dR%dD%d", &column, &row, &data);
    CHUDListViewItem* cell = listView->FindItem(column, data);
    return cell ? cell->GetControl() : nullptr;
}
