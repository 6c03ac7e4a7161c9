// Base of every item that lives inside a list, list view, tree or menu: its laid-out size, the window
// that holds it, state bits, two free values, the parent item and the next sibling, and its kind.
#pragma once

#include <cstdint>

#include "hudlib/HUDGeometry.h"

class CHUDWindow;

class CHUDItem {
public:
    // State bits shared by every kind.
    static constexpr std::uint32_t kHovered = 0x1;
    static constexpr std::uint32_t kSelected = 0x2;
    static constexpr std::uint32_t kExpanded = 0x8;
    static constexpr std::uint32_t kDisabled = 0x4;
    static constexpr std::uint32_t kHasChild = 0x10;

    // Kinds.
    static constexpr int kListItem = 1;
    static constexpr int kListViewItem = 2;
    static constexpr int kTreeItem = 3;
    static constexpr int kTreeViewItem = 4;
    static constexpr int kMenuItem = 5;

    CHUDItem(CHUDWindow* owner, int kind) : owner_(owner), kind_(kind) {}
    virtual ~CHUDItem() = default;
    CHUDItem(const CHUDItem&) = delete;
    CHUDItem& operator=(const CHUDItem&) = delete;

    // Sets or clears the bits; answers the bits when setting, the new state word when clearing.
    virtual std::uint32_t SetState(std::uint32_t bits, bool on);
    virtual bool TestState(std::uint32_t bits) const { return (state_ & bits) != 0; }
    virtual void SetData(std::int32_t value) { data_ = value; }
    virtual std::int32_t GetData() const { return data_; }
    // The second value is wide enough to hold a record pointer.
    virtual void SetData2(std::intptr_t value) { data2_ = value; }
    virtual std::intptr_t GetData2() const { return data2_; }
    // Draws the item at `origin` (its top-left corner on the screen), clipped.
    virtual void Draw(const HUD_POSITION& origin, const HUD_RECT& clip, int drawState) = 0;

    const HUD_SIZE& GetSize() const { return size_; }
    CHUDWindow* GetOwner() const { return owner_; }
    std::uint32_t GetState() const { return state_; }
    int GetKind() const { return kind_; }
    CHUDItem* GetParentItem() const { return parent_; }
    void SetParentItem(CHUDItem* item) { parent_ = item; }
    CHUDItem* GetNext() const { return next_; }
    void SetNext(CHUDItem* item) { next_ = item; }

protected:
    HUD_SIZE size_;
    CHUDWindow* owner_ = nullptr;
    std::uint32_t state_ = 0;
    std::int32_t data_ = 0;
    std::intptr_t data2_ = 0;
    CHUDItem* parent_ = nullptr;
    CHUDItem* next_ = nullptr;
    std::int32_t kind_ = 0;
};
