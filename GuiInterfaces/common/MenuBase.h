// The shell's popup menu: a dialog that stacks its items vertically in the order of their ids, opens an
// item's sub menu beside it while the mouse is over the item, and shows itself in the active screen's
// popup list (a click elsewhere or Escape closes the popups).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class MenuBaseItem;

class MenuBase : public CHUDDialog {
public:
    // A dialog with no parent window; `userValue` is kept for the maker (a sub menu keeps its parent).
    explicit MenuBase(void* userValue = nullptr);
    ~MenuBase() override;
    MenuBase(const MenuBase&) = delete;
    MenuBase& operator=(const MenuBase&) = delete;

    // Adds an item after the items of ids not greater than `id`, binds its enter and leave events, sets
    // its text and lays the items out.
    MenuBaseItem* AddItem(const std::wstring& text, int id);
    // Deletes every item; 1.
    int ClearItems();
    // Stacks the items from the item area's position at the item size; the area's height becomes the
    // stacked height. While the item size is unset the menu takes the size (0, stacked end).
    void LayoutItems();
    // Shows the menu to the left of the point in the active screen's popups; 0 without an active screen.
    int Popup(const HUD_POSITION& position, CHUDWindow* owner, bool closeOthers);
    int PopupAt(const HUD_POSITION& position, CHUDWindow* owner) { return Popup(position, owner, true); }
    // 0 when the index is outside the items; else the item at the index makes its sub menu; 1.
    int OpenSubMenuAt(int index, int unused);

    virtual void OnItemEnter(CHUDEventArgs* args);
    virtual void OnItemLeave(CHUDEventArgs* args);
    // Closes every popup of the active screen.
    virtual void OnItemClick(CHUDEventArgs* args);

    // The first item of the window id, or null.
    MenuBaseItem* FindItem(int id) const;
    MenuBaseItem* ItemAt(int index) const;
    const std::vector<std::int32_t>& GetItemIds() const { return ids_; }
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    MenuBase* GetOpenSubMenu() const { return openSubMenu_; }
    CHUDWindow* GetOwner() const { return owner_; }
    void* GetUserValue() const { return userValue_; }
    void SetItemArea(const HUD_RECT& area) { itemArea_ = area; }
    const HUD_RECT& GetItemArea() const { return itemArea_; }
    void SetItemSize(const HUD_SIZE& size) { itemSize_ = size; }
    const HUD_SIZE& GetItemSize() const { return itemSize_; }

protected:
    // Removes the open sub menu from the active screen's popups and forgets it.
    void CloseSubMenu();

private:
    std::vector<std::int32_t> ids_;
    std::vector<MenuBaseItem*> items_; // in the order of ids_
    void* userValue_ = nullptr;
    MenuBase* openSubMenu_ = nullptr;
    CHUDWindow* owner_ = nullptr;
    HUD_RECT itemArea_;
    HUD_SIZE itemSize_;
};
