// One of the shortcut bar's four slot panels: twelve slots (control ids 30000 to 30011) in container 7.
// A right click uses the slot; dragging a slot moves or removes its entry.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDDragArgs;
class CHUDEventArgs;
class HUDSlot;

class PanelShortcutSlots : public CHUDPanel {
public:
    static constexpr int kSlots = 12;
    static constexpr int kFirstId = 30000;
    static constexpr int kContainer = 7;

    explicit PanelShortcutSlots(CHUDWindow* parent);
    bool OnLayoutLoaded() override;
    // Null outside 0..11.
    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlots ? slots_[index] : nullptr; }

    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);

private:
    HUDSlot* slots_[kSlots] = {};
};
