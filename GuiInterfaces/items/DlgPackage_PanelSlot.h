// One page of the bag: a panel from its own layout whose item slots (found by window id) show a run of bag
// indexes. The package dialog tells it the window ids, the slot count and the first bag index before it is
// loaded.
#pragma once

#include <vector>

#include "hudlib/HUDPanel.h"

class DlgPackage;
class HUDSlot;

class DlgPackage_PanelSlot : public CHUDPanel {
public:
    DlgPackage_PanelSlot(DlgPackage* owner, int firstId, int lastId, int count, int firstIndex);

    // The page loader: every slot id must be there.
    bool OnLayoutLoaded() override;

    const std::vector<HUDSlot*>& GetSlots() const { return slots_; }
    int GetFirstIndex() const { return firstIndex_; }
    // The slot of a bag index on this page, or null.
    HUDSlot* FindSlot(int index) const;

private:
    DlgPackage* owner_;
    int firstId_;
    int lastId_;
    int count_;
    int firstIndex_;
    std::vector<HUDSlot*> slots_;
};
