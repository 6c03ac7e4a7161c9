// The columns of a list or list view: per column a width, the header height it was set with, a title
// and the header control; the total width; the header height; and the container the header controls
// live in (they are removed through it).
#pragma once

#include <vector>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDString.h"

class CHUDContainer;
class CHUDWindow;
struct CHUDColorStyle;
struct CHUDBGStyle;
struct CHUDSplitStyle;
struct CHUDFontStyle;

struct HUDColumnInfo {
    int width = 0;
    int height = 0;
    CHUDString title;
    CHUDWindow* header = nullptr;
};

class CHUDColumnSet {
public:
    CHUDColumnSet();
    ~CHUDColumnSet();
    CHUDColumnSet(const CHUDColumnSet&) = delete;
    CHUDColumnSet& operator=(const CHUDColumnSet&) = delete;

    // 0 when the count is already n; dropped columns lose their header controls. 1 otherwise.
    int SetCount(int n);
    // 0 for an index out of range. Any previous header control is removed; a new one is sized to
    // (width, header height).
    int SetColumn(int index, int width, const CHUDString& title, CHUDWindow* header);
    int SetColumnWidth(int index, int width);
    // An out-of-range index reads as an empty record.
    const HUDColumnInfo& GetColumn(int index) const;
    int GetCount() const { return static_cast<int>(columns_.size()); }
    CHUDWindow* GetHeaderControl(int index) const { return GetColumn(index).header; }
    // Each header control moved to (x, origin y), x growing by the column widths.
    void LayoutHeaders(const HUD_POSITION& origin);
    void SetHeaderHeight(int height) {
        HUDMarkChanged();
        headerHeight_ = height;
    }
    int GetHeaderHeight() const { return headerHeight_; }
    // (total width, header height).
    HUD_SIZE GetTotalSize() const { return HUD_SIZE(totalWidth_, headerHeight_); }
    int GetTotalWidth() const { return totalWidth_; }
    // The left edge of a column (the widths of the columns before it).
    int GetColumnX(int index) const;
    void SetHeaderParent(CHUDContainer* parent) { headerParent_ = parent; }
    CHUDContainer* GetHeaderParent() const { return headerParent_; }

    const CHUDColorStyle* colorStyle = nullptr;
    const CHUDBGStyle* bgStyle = nullptr;
    const CHUDSplitStyle* splitStyle = nullptr;
    const CHUDFontStyle* fontStyle = nullptr;

private:
    void RemoveHeader(CHUDWindow* header);
    void Recount();

    std::vector<HUDColumnInfo> columns_;
    int totalWidth_ = 0;
    int headerHeight_ = 0;
    CHUDContainer* headerParent_ = nullptr;
};
