/*
 * Keeps a popup menu's items and their ids in two parallel arrays, and turns the items' mouse
 * enter and leave events into showing and removing sub menus on the active screen. Adding or
 * clearing items runs the layout again, so positions follow the arrays. Entering an item first
 * closes the sub menu opened before it, then shows its own and remembers it in openSubMenu_;
 * leaving the item or CloseSubMenu forgets it again.
 */
#include "GuiInterfaces/common/MenuBase.h"

#include <algorithm>

#include "GuiInterfaces/common/MenuBaseItem.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"

MenuBase::MenuBase(void* userValue) : CHUDDialog(nullptr, -1, HUD_RECT()), userValue_(userValue) {}

MenuBase::~MenuBase() {
    ClearItems();
}

MenuBaseItem* MenuBase::AddItem(const std::wstring& text, int id) {
    // An equal id goes after those already there: with ids 1, 3, 3, 7 a new 3 gets index 3, and
    // the 7 is renumbered from 3 to 4 below.
    const auto place = std::upper_bound(ids_.begin(), ids_.end(), id);
    const auto index = static_cast<std::size_t>(place - ids_.begin());
    MenuBaseItem* item = new MenuBaseItem(this, id, static_cast<int>(index));
    item->BindNativeEvent(this, HUDEvent::MouseEnter, &MenuBase::OnItemEnter);
    item->BindNativeEvent(this, HUDEvent::MouseLeave, &MenuBase::OnItemLeave);
    item->SetText(text);
    ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(index), id);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    for (std::size_t i = index + 1; i < items_.size(); ++i) items_[i]->SetIndex(static_cast<int>(i));
    LayoutItems();
    return item;
}

int MenuBase::ClearItems() {
    openSubMenu_ = nullptr;
    std::vector<MenuBaseItem*> items;
    // The swap empties items_ before the first delete, so nothing that runs during the deletes
    // finds a dying item through the menu.
    items.swap(items_);
    for (MenuBaseItem* item : items) delete item;
    ids_.clear();
    LayoutItems();
    return 1;
}

void MenuBase::LayoutItems() {
    HUD_POSITION at = itemArea_.pos;
    for (MenuBaseItem* item : items_) {
        item->SetPos(at);
        item->SetSize(itemSize_);
        item->PlaceIcon();
        at.y += itemSize_.height;
    }
    // With the area at y 10 and three items 20 high, at.y ends at 70 and the height becomes 60.
    itemArea_.size.height = at.y - itemArea_.pos.y;
    if (itemSize_.width == 0 && itemSize_.height == 0) SetSize(HUD_SIZE(0, at.y));
}

int MenuBase::Popup(const HUD_POSITION& position, CHUDWindow* owner, bool closeOthers) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    owner_ = owner;
    // The point is the menu's top right corner: x 300 and a width of 120 put the left edge at 180.
    SetPos(position.x - GetSize().width, position.y);
    LayoutItems();
    if (!IsVisible()) SetVisibleFlag(1);
    return screen->ShowPopup(this, owner, closeOthers);
}

int MenuBase::OpenSubMenuAt(int index, int) {
    MenuBaseItem* item = ItemAt(index);
    if (!item) return 0;
    item->CreateSubMenu(this);
    return 1;
}

MenuBaseItem* MenuBase::FindItem(int id) const {
    for (MenuBaseItem* item : items_)
        if (item->GetID() == id) return item;
    return nullptr;
}

MenuBaseItem* MenuBase::ItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void MenuBase::CloseSubMenu() {
    if (!openSubMenu_) return;
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->RemovePopup(openSubMenu_);
    openSubMenu_ = nullptr;
}

void MenuBase::OnItemEnter(CHUDEventArgs* args) {
    MenuBaseItem* item = FindItem(args->senderId);
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return;
    CloseSubMenu();
    if (!item) return;
    MenuBase* sub = item->GetSubMenu();
    if (!sub) return;
    const HUD_SIZE subSize = sub->GetSize();
    const int x = GetPos().x + item->GetPos().x - subSize.width;
    int y = GetPos().y + item->GetPos().y;
    const int screenHeight = CHUDManager_Instance().GetScreenSize().height;
    // A sub menu taller than the screen starts at the top; one that would run over the bottom is
    // moved up. On a screen 600 high, a height of 200 at y 500 becomes y 400.
    if (screenHeight < subSize.height)
        y = 0;
    else if (y + subSize.height > screenHeight)
        y = screenHeight - subSize.height;
    sub->SetPos(x, y);
    if (!sub->IsVisible()) sub->SetVisibleFlag(1);
    screen->ShowPopup(sub, owner_, false);
    openSubMenu_ = sub;
}

void MenuBase::OnItemLeave(CHUDEventArgs* args) {
    MenuBaseItem* item = FindItem(args->senderId);
    if (!item || !item->GetSubMenu()) return;
    // Moving from the item onto its sub menu also leaves the item, so the sub menu stays while the
    // cursor is inside it.
    if (item->GetSubMenu()->GetScreenRect().Contains(HUDGetCursorPos())) return;
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->RemovePopup(item->GetSubMenu());
    if (openSubMenu_ == item->GetSubMenu()) openSubMenu_ = nullptr;
}

void MenuBase::OnItemClick(CHUDEventArgs*) {
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->ClosePopups();
}
