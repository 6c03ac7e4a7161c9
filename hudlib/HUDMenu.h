// The context and drop-down menu of the HUD: a column of menu items on a split-style background,
// opened as a popup of the active screen, with cascading child menus that open when an item is
// hovered. A chosen item is reported through event 116.
#pragma once

#include <string>
#include <vector>

#include "hudlib/HUDSplitRender.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindow.h"

class CHUDItem;
class CHUDMenuItem;

class CHUDMenu : public CHUDWindow {
public:
    static constexpr int kTypeId = 21;
    static constexpr int kSplitStyleId = 1006;
    static constexpr int kItemSplitStyleId = 1007;
    // How far a child menu overlaps its parent.
    static constexpr int kChildOverlap = 6;

    CHUDMenu(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDMenu() override;

    // Bindings also apply to every child menu, recursively.
    int BindNativeEvent(void* owner, int id, CHUDEventHandler::Native handler) override;
    using CHUDEventSink::BindNativeEvent;
    int UnbindEvent(int id) override;
    // Binds a script function on this menu and on every child menu.
    virtual int BindScriptEventAll(CHUDEventSink* scriptOwner, int id, const std::string& functionName);

    void SetSplitStyle(const CHUDSplitStyle* style) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    void Draw(const CHUDDrawContext& context) override;

    // Index 0..count, else null and nothing changes.
    CHUDMenuItem* InsertItem(const CHUDString& text, int id, int index);
    int RemoveItem(int index);
    CHUDMenuItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    CHUDMenuItem* FindItemByID(int id) const;
    int SetItemCaption(CHUDItem* item, const CHUDString& text);
    int EnableItem(CHUDItem* item, int flag);
    bool IsItemEnabled(CHUDItem* item) const;
    int ShowItem(CHUDItem* item, int flag);
    int SetItemTips(CHUDItem* item, const std::wstring& text);
    int EnableItemByID(int id, int flag);
    int ShowItemByID(int id, int flag);
    void EnableAll(int flag);
    int SetChildMenu(int index, CHUDMenu* child);
    void SetFixedWidth(int width);

    // Opens the menu at a screen point on the active screen (up and left of the point when it would
    // leave the screen); 0 without an active screen.
    int PopupAt(const HUD_POSITION& point, CHUDWindow* popupOwner);
    // Closes the popups of the active screen and fires 116 with the item and its id.
    void FireItemChosen(CHUDMenuItem* item);
    // Takes the open child menu (and its own open children) off the active screen.
    void CloseChildMenus();

    CHUDMenuItem* GetHoveredItem() const { return hovered_; }
    CHUDMenu* GetOpenChild() const { return openChild_; }
    // The item under a point in the menu's own coordinates; null for none or a disabled item.
    CHUDMenuItem* ItemFromPoint(const HUD_POSITION& point);
    // Where the items start: the top-left corner of the background's centre piece.
    HUD_POSITION GetItemOrigin();
    // The item's top-left corner in the menu's own coordinates.
    HUD_POSITION GetItemPos(const CHUDMenuItem* item);

private:
    void Layout();
    void LeaveHovered();
    void OpenChild(CHUDMenu* child, const HUD_POSITION& at);
    static CHUDMenuItem* AsMenuItem(CHUDItem* item);

    std::vector<CHUDMenuItem*> items_;
    CHUDSplitRender background_;
    CHUDMenuItem* hovered_ = nullptr;
    CHUDMenu* openChild_ = nullptr;
    CHUDWindow* popupOwner_ = nullptr;
    std::int32_t fixedWidth_ = 0;
};
