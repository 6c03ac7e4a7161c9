/*
 * Keeps a list of goods windows, each tagged with a configured dialog name, and moves, hides or
 * raises them along with the dialogs they belong to. A window is matched by its own name first and
 * then by a child with a configured name. Showing and hiding go through GetOrCreate and so may
 * make a side window, while raising and moving use FindFor and touch only windows that exist. The
 * list holds plain pointers and deletes nothing.
 */
#include "GuiInterfaces/screens/SideWindowRegistry.h"

#include "GuiInterfaces/mall/DlgDirectMall.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "game/screens/CreateScreenDialog.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"

SideWindowRegistry* g_pSideWindowRegistry = nullptr;

namespace {

constexpr int kDialogTypeId = 9;
constexpr int kWorldScreenId = 2;

// The static empty list lets a reference be returned even without a data template; the loops over
// it then simply run zero times.
const std::vector<std::string>& ConfiguredNames() {
    static const std::vector<std::string> none;
    return g_pDataTemplate ? g_pDataTemplate->GetDialogConfigNames() : none;
}

bool IsConfigured(const std::string& name) {
    return g_pDataTemplate && g_pDataTemplate->GetDialogConfig(name);
}

// Only containers can hold children, so the cast turns any other window, and a null one, into a
// null result.
CHUDWindow* ChildNamed(CHUDWindow* window, const std::string& name) {
    auto* container = dynamic_cast<CHUDContainer*>(window);
    return container ? container->FindChildByName(name) : nullptr;
}

bool HasVisibleChild(CHUDWindow* window, const std::string& name) {
    CHUDWindow* child = ChildNamed(window, name);
    return child && child->IsVisible();
}

bool HasName(const CHUDWindow* window) {
    return window && !window->GetWindowName().empty();
}

// Puts the side window's right edge on the anchor's left edge with their tops level: an anchor at
// (500, 100) and a side window 180 wide give (320, 100).
void MoveLeftOf(CHUDWindow* side, const CHUDWindow* anchor) {
    side->SetPos(HUD_POSITION(anchor->GetPos().x - side->GetSize().width, anchor->GetPos().y));
}

} // namespace

// The key is compared with the group name that GetOrCreate stored, so a window whose group name
// changes later would no longer be found.
DlgDirectMall* SideWindowRegistry::Find(const char* key) const {
    if (!key) return nullptr;
    for (DlgDirectMall* side : windows_)
        if (side->GetGroupName() == key) return side;
    return nullptr;
}

// The returned pointer leads into the data template's own strings. Callers must not free it or
// keep it longer than that template.
const char* SideWindowRegistry::GetOwnerKey(CHUDWindow* window) const {
    if (!HasName(window)) return nullptr;
    if (const DialogConfigTemplate* config =
            g_pDataTemplate ? g_pDataTemplate->GetDialogConfig(window->GetWindowName()) : nullptr)
        return config->name.c_str();
    for (const std::string& name : ConfiguredNames())
        if (HasVisibleChild(window, name)) return name.c_str();
    return nullptr;
}

// The search ends at the first configured name with a visible child, even if no side window is
// registered for it yet; later names are then not tried and the result is null.
DlgDirectMall* SideWindowRegistry::FindByVisibleChild(CHUDWindow* window) const {
    for (const std::string& name : ConfiguredNames())
        if (HasVisibleChild(window, name)) return Find(name.c_str());
    return nullptr;
}

DlgDirectMall* SideWindowRegistry::GetOrCreate(const char* key) {
    if (!key) return nullptr;
    if (DlgDirectMall* side = Find(key)) return side;
    CHUDDesktop* world = CHUDInput_Instance().FindScreen(kWorldScreenId);
    if (!world) return nullptr;
    // Creation needs the world screen as parent. When the screen or the layout is missing nothing
    // is registered, so a later call tries again.
    DlgDirectMall* side = CreateScreenDialog<DlgDirectMall>("DlgDirectMall.xml", world);
    if (!side) return nullptr;
    // The group name is the key that Find looks for. Without it the next call for the same key
    // would build a second window.
    side->SetGroupName(key);
    windows_.push_back(side);
    return side;
}

void SideWindowRegistry::ShowFor(CHUDWindow* window) {
    if (!HasName(window)) return;
    CHUDWindow* anchor = window;
    // A dialog is its own anchor. For any other type, such as a panel, the climb goes to the
    // topmost ancestor, so the side window stands beside the whole dialog and not beside the panel
    // inside it.
    if (window->GetTypeID() != kDialogTypeId)
        while (anchor->GetParent()) anchor = anchor->GetParent();
    // The key comes from the window that was passed in, not from the anchor: a configured panel
    // inside an unconfigured dialog still gets its own goods.
    const char* key = GetOwnerKey(window);
    if (!key) return;
    DlgDirectMall* side = GetOrCreate(key);
    if (!side) return;
    MoveLeftOf(side, anchor);
    side->RequestGoods();
}

void SideWindowRegistry::HideFor(CHUDWindow* window) {
    if (!HasName(window)) return;
    if (IsConfigured(window->GetWindowName()))
        if (DlgDirectMall* side = GetOrCreate(window->GetWindowName().c_str())) side->Show(false);
    // Unlike the lookup for showing, this does not stop at the first match and does not ask
    // whether the child is visible, because a child may already be hidden when its owner goes
    // away.
    for (const std::string& name : ConfiguredNames())
        if (ChildNamed(window, name))
            if (DlgDirectMall* side = GetOrCreate(name.c_str())) side->Show(false);
}

// Tries the window's own name and then its visible children, without creating anything. A non-null
// result also proves that the window is not null, which Raise and PlaceLeftOf rely on.
DlgDirectMall* SideWindowRegistry::FindFor(CHUDWindow* window) const {
    if (!HasName(window)) return nullptr;
    if (DlgDirectMall* side = Find(window->GetWindowName().c_str())) return side;
    return FindByVisibleChild(window);
}

void SideWindowRegistry::Raise(CHUDWindow* window) {
    DlgDirectMall* side = FindFor(window);
    if (side && window->GetDesktop()) window->GetDesktop()->RaiseDialog(side);
}

void SideWindowRegistry::PlaceLeftOf(CHUDWindow* window) {
    if (DlgDirectMall* side = FindFor(window)) MoveLeftOf(side, window);
}
