// Base of the objects that a drag carries from an item slot to a drop target.
#pragma once

class CHUDDragData {
public:
    explicit CHUDDragData(int dragTypeId) : dragTypeId_(dragTypeId) {}
    virtual ~CHUDDragData() = default;

    int GetDragType() const { return dragTypeId_; }

protected:
    int dragTypeId_;
};
