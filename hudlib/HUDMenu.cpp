/*
 * Runs a popup column of items: it sizes the column, turns mouse positions into hovered and chosen
 * items, and cascades child menus. Changes to captions, visibility or the item list pass through
 * Layout, which gives the items one width and fits the window around them. Mouse moves set
 * hovered_ and may open that item's child, which openChild_ tracks; a release over an item without
 * a child closes the popups and then fires the event. Layout, drawing, hit testing and item
 * positions walk the items in the same order and skip hidden ones in height, so they must be
 * changed together.
 */
#include "hudlib/HUDMenu.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "hudlib/CHUDRes.h"
#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDRenderer.h"

// Setting the style here also runs Layout on the empty menu, so the size passed in rect is
// replaced by that of the background's border; the position stays.
CHUDMenu::CHUDMenu(CHUDWindow* parent, int id, const HUD_RECT& rect) : CHUDWindow(kTypeId, parent, id, rect) {
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kSplitStyleId));
}

CHUDMenu::~CHUDMenu() {
    // Deleting an item also deletes the child menu attached to it, so whole cascades go with their
    // top menu.
    for (CHUDMenuItem* item : items_) delete item;
    items_.clear();
}

// Children get copies of the handler first and this menu takes the original last; moving it
// earlier would leave the children an emptied handler. Only child menus attached at the time of
// the call are reached, and the result is that of this menu's own binding.
int CHUDMenu::BindNativeEvent(void* owner, int id, CHUDEventHandler::Native handler) {
    for (CHUDMenuItem* item : items_)
        if (CHUDMenu* child = item->GetChildMenu()) child->BindNativeEvent(owner, id, handler);
    return CHUDWindow::BindNativeEvent(owner, id, std::move(handler));
}

int CHUDMenu::UnbindEvent(int id) {
    for (CHUDMenuItem* item : items_)
        if (CHUDMenu* child = item->GetChildMenu()) child->UnbindEvent(id);
    return CHUDWindow::UnbindEvent(id);
}

int CHUDMenu::BindScriptEventAll(CHUDEventSink* scriptOwner, int id, const std::string& functionName) {
    for (CHUDMenuItem* item : items_)
        if (CHUDMenu* child = item->GetChildMenu()) child->BindScriptEventAll(scriptOwner, id, functionName);
    return BindScriptEvent(scriptOwner, id, functionName);
}

void CHUDMenu::SetSplitStyle(const CHUDSplitStyle* style) {
    MarkDrawChanged();
    CHUDWindow::SetSplitStyle(style);
    background_.SetStyle(style);
    Layout();
}

// The kind tag is checked before the static cast, so null and items of another kind both give
// null. The item setters rely on this to return 0 for such arguments.
CHUDMenuItem* CHUDMenu::AsMenuItem(CHUDItem* item) {
    if (!item || item->GetKind() != CHUDItem::kMenuItem) return nullptr;
    return static_cast<CHUDMenuItem*>(item);
}

void CHUDMenu::Layout() {
    int width = 0;
    std::int64_t total = 0;
    // A hidden item takes no room: the menu would otherwise end in an empty band.
    for (CHUDMenuItem* item : items_) {
        width = std::max(width, item->GetSize().width);
        if (item->IsVisible()) total += item->GetSize().height;
    }
    // The sum is kept in 64 bits and capped at half the int range, which leaves room to add the
    // border below.
    const int height = static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX / 2));
    if (fixedWidth_) width = fixedWidth_;
    // SetSize on an item adds its extra height again, so it is taken off here. An item 25 high
    // with 5 extra is passed 20 and ends at 25; without the subtraction it would grow with each
    // layout.
    for (CHUDMenuItem* item : items_) item->SetSize(HUD_SIZE(width, item->GetSize().height - item->GetExtraHeight()));
    const HUD_SIZE border = background_.GetBorderSize();
    CHUDWindow::SetSize(HUD_SIZE(width + border.width, height + border.height));
    background_.SetSize(GetSize());
}

// An index equal to the item count appends. The menu owns the returned item, so callers must not
// delete it.
CHUDMenuItem* CHUDMenu::InsertItem(const CHUDString& text, int id, int index) {
    MarkDrawChanged();
    if (index < 0 || index > GetItemCount()) return nullptr;
    auto* item = new CHUDMenuItem(this, id);
    // The style has to be set before the caption, because SetCaption adds the background's border
    // to the text size.
    item->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kItemSplitStyleId));
    item->SetCaption(text);
    items_.insert(items_.begin() + index, item);
    Layout();
    return item;
}

int CHUDMenu::RemoveItem(int index) {
    MarkDrawChanged();
    if (index < 0 || index >= GetItemCount()) return 0;
    CHUDMenuItem* item = items_[index];
    // Both links are cleared before the delete: the hovered pointer would dangle, and the open
    // child dies with its item while still listed as a popup.
    if (hovered_ == item) hovered_ = nullptr;
    if (openChild_ && openChild_ == item->GetChildMenu()) CloseChildMenus();
    items_.erase(items_.begin() + index);
    delete item;
    Layout();
    return 1;
}

CHUDMenuItem* CHUDMenu::GetItem(int index) const {
    if (index < 0 || index >= GetItemCount()) return nullptr;
    return items_[index];
}

// Searches this menu only, not its child menus; among items with the same id the first one is
// found.
CHUDMenuItem* CHUDMenu::FindItemByID(int id) const {
    for (CHUDMenuItem* item : items_)
        if (item->GetID() == id) return item;
    return nullptr;
}

int CHUDMenu::SetItemCaption(CHUDItem* item, const CHUDString& text) {
    MarkDrawChanged();
    CHUDMenuItem* menuItem = AsMenuItem(item);
    if (!menuItem) return 0;
    menuItem->SetCaption(text);
    Layout();
    return 1;
}

int CHUDMenu::EnableItem(CHUDItem* item, int flag) {
    MarkDrawChanged();
    CHUDMenuItem* menuItem = AsMenuItem(item);
    if (!menuItem) return 0;
    menuItem->SetState(CHUDItem::kDisabled, flag == 0);
    return 1;
}

bool CHUDMenu::IsItemEnabled(CHUDItem* item) const {
    CHUDMenuItem* menuItem = AsMenuItem(item);
    return menuItem && !menuItem->TestState(CHUDItem::kDisabled);
}

int CHUDMenu::ShowItem(CHUDItem* item, int flag) {
    MarkDrawChanged();
    CHUDMenuItem* menuItem = AsMenuItem(item);
    if (!menuItem) return 0;
    // The flag is reduced to a yes or no before the comparison, so showing an item that is already
    // visible skips the layout.
    const bool changed = menuItem->IsVisible() != (flag != 0);
    menuItem->Show(flag);
    if (changed) Layout();
    return 1;
}

int CHUDMenu::SetItemTips(CHUDItem* item, const std::wstring& text) {
    MarkDrawChanged();
    CHUDMenuItem* menuItem = AsMenuItem(item);
    if (!menuItem) return 0;
    return menuItem->SetTips(text);
}

int CHUDMenu::EnableItemByID(int id, int flag) {
    MarkDrawChanged();
    return EnableItem(FindItemByID(id), flag);
}

int CHUDMenu::ShowItemByID(int id, int flag) {
    MarkDrawChanged();
    return ShowItem(FindItemByID(id), flag);
}

void CHUDMenu::EnableAll(int flag) {
    MarkDrawChanged();
    for (CHUDMenuItem* item : items_) {
        item->SetState(CHUDItem::kDisabled, flag == 0);
        if (CHUDMenu* child = item->GetChildMenu()) child->EnableAll(flag);
    }
}

int CHUDMenu::SetChildMenu(int index, CHUDMenu* child) {
    MarkDrawChanged();
    CHUDMenuItem* item = GetItem(index);
    if (!item) return 0;
    // The item deletes its former child when given a different one, so an open child has to leave
    // the screen first. The item owns the new child from here on; null just removes the old one.
    if (openChild_ && openChild_ == item->GetChildMenu()) CloseChildMenus();
    item->SetChildMenu(child);
    return 1;
}

// Zero means the width is taken from the widest item instead.
void CHUDMenu::SetFixedWidth(int width) {
    MarkDrawChanged();
    fixedWidth_ = width;
    Layout();
}

HUD_POSITION CHUDMenu::GetItemOrigin() {
    return background_.GetPieceRect(1, 1).pos;
}

// For a hidden item, or one not in this menu, the result is the point just below the last visible
// item.
HUD_POSITION CHUDMenu::GetItemPos(const CHUDMenuItem* item) {
    HUD_POSITION at = GetItemOrigin();
    for (CHUDMenuItem* it : items_) {
        if (!it->IsVisible()) continue;
        if (it == item) return at;
        at.y += it->GetSize().height;
    }
    return at;
}

CHUDMenuItem* CHUDMenu::ItemFromPoint(const HUD_POSITION& point) {
    HUD_POSITION at = GetItemOrigin();
    for (CHUDMenuItem* item : items_) {
        if (!item->IsVisible()) continue;
        const HUD_SIZE size = item->GetSize();
        // Both edges count as inside, so a point on the line between two items belongs to the
        // upper one. With items 20 high starting at y 5, y 25 still hits the first.
        if (point.x >= at.x && point.x <= at.x + size.width && point.y >= at.y && point.y <= at.y + size.height)
            return item->TestState(CHUDItem::kDisabled) ? nullptr : item;
        at.y += size.height;
    }
    return nullptr;
}

int CHUDMenu::PopupAt(const HUD_POSITION& point, CHUDWindow* popupOwner) {
    MarkDrawChanged();
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen) return 0;
    popupOwner_ = popupOwner;
    if (hovered_) LeaveHovered();
    openChild_ = nullptr;
    const HUD_SIZE screenSize = CHUDManager_Instance().GetScreenSize();
    HUD_POSITION at = point;
    // A menu 100 wide opened at x 750 on a screen 800 wide would end at 850, so it moves to 650.
    // One that ends exactly on the screen edge is not moved.
    if (at.x + rect_.size.width > screenSize.width) at.x -= rect_.size.width;
    if (at.y + rect_.size.height > screenSize.height) at.y -= rect_.size.height;
    CHUDWindow::SetPos(at);
    screen->ShowPopup(this, popupOwner, true);
    return 1;
}

void CHUDMenu::OpenChild(CHUDMenu* child, const HUD_POSITION& at) {
    MarkDrawChanged();
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen || !child) return;
    const HUD_SIZE screenSize = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE size = child->GetSize();
    HUD_POSITION pos = at;
    // Flips to the parent's left side with the same overlap: for a parent at x 700 and a child 100
    // wide, x becomes 606 and the child ends at 706.
    if (pos.x + size.width > screenSize.width) pos.x = rect_.pos.x - size.width + kChildOverlap;
    if (pos.y + size.height > screenSize.height) {
        // Up by all but one item; a menu without items moves up by its whole height.
        const int count = child->GetItemCount();
        // Five items in a height of 100, opened at y 550 on a screen 600 high, give 550 - 100 + 20
        // = 470, which puts the last item level with the parent's.
        pos.y = count > 0 ? pos.y - size.height + size.height / count : pos.y - size.height;
    }
    openChild_ = child;
    child->CHUDWindow::SetPos(pos);
    if (child->hovered_) child->LeaveHovered();
    child->openChild_ = nullptr;
    screen->ShowPopup(child, screen->GetPopupOwner(), false);
}

void CHUDMenu::CloseChildMenus() {
    MarkDrawChanged();
    if (!openChild_) return;
    CHUDMenu* child = openChild_;
    // The link is cleared before the popup is removed, so a repeated call returns at once. The
    // child then closes its own children in the same way, even without an active screen.
    openChild_ = nullptr;
    if (CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen()) screen->RemovePopup(child);
    child->CloseChildMenus();
}

void CHUDMenu::LeaveHovered() {
    CHUDMenuItem* item = hovered_;
    if (!item) return;
    item->SetState(CHUDItem::kHovered, false);
    hovered_ = nullptr;
    CHUDMenu* child = item->GetChildMenu();
    if (!child) return;
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    // Moving the cursor from an item into its open child also leaves that item; the child must
    // stay open then, or it could not be reached.
    const bool overChild = screen && screen->IsPopup(child) && child->GetScreenRect().Contains(HUDGetCursorPos());
    if (!overChild) CloseChildMenus();
}

void CHUDMenu::OnMouseMove(CHUDMouseMsg& msg) {
    CHUDWindow::OnMouseMove(msg);
    CHUDMenuItem* item = ItemFromPoint(msg.point);
    if (item == hovered_) return;
    LeaveHovered();
    if (!item) return;
    hovered_ = item;
    item->SetState(CHUDItem::kHovered, true);
    // LeaveHovered may have kept a child open under the cursor, so it is closed here before
    // another item's child opens.
    CloseChildMenus();
    if (CHUDMenu* child = item->GetChildMenu())
        OpenChild(child,
                  HUD_POSITION(rect_.pos.x + rect_.size.width - kChildOverlap, rect_.pos.y + GetItemPos(item).y));
}

void CHUDMenu::OnMouseLeave() {
    CHUDWindow::OnMouseLeave();
    LeaveHovered();
}

void CHUDMenu::OnLeftButtonUp(CHUDMouseMsg& msg) {
    // Read before the base handler runs, since that handler may change the state. A release counts
    // only when the press was made on this menu.
    const bool pressed = (state_ & kLeftPressed) != 0;
    CHUDWindow::OnLeftButtonUp(msg);
    if (!pressed) return;
    CHUDMenuItem* item = ItemFromPoint(msg.point);
    if (item && !item->GetChildMenu()) FireItemChosen(item);
}

void CHUDMenu::FireItemChosen(CHUDMenuItem* item) {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen || !item) return;
    // Popups close before the event fires; the other way round, a menu opened by the event's
    // handler would be closed again at once.
    screen->ClosePopups();
    CHUDMenuEventArgs args(nullptr, id_, HUDEvent::MenuItem);
    args.item = item;
    args.itemId = item->GetID();
    FireEvent(HUDEvent::MenuItem, args);
}

void CHUDMenu::Draw(const CHUDDrawContext& context) {
    if (!visible_) return;
    const HUD_RECT rect = GetScreenRect();
    background_.Draw(rect.pos, context.clip);
    HUD_RECT clip;
    // Items are cut to the part of the menu inside the caller's clip; when nothing is left, they
    // are skipped altogether.
    if (!CHUDRenderer::IntersectRect(rect, context.clip, clip)) return;
    HUD_POSITION at = rect.pos + GetItemOrigin();
    for (CHUDMenuItem* item : items_) {
        if (!item->IsVisible()) continue;
        item->Draw(at, clip, context.drawState);
        at.y += item->GetSize().height;
    }
}
