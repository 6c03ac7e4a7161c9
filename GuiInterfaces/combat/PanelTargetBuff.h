// The target frame's two rows of twelve buff slots ("Buff_<row>_<column>"), filled with the buffs the
// target carries the way the player's own buff bar places them.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class HUDSlot;

class PanelTargetBuff : public CHUDPanel {
public:
    static constexpr int kRows = 2;
    static constexpr int kColumns = 12;

    explicit PanelTargetBuff(CHUDWindow* parent);
    bool OnLayoutLoaded() override;

    HUDSlot* GetSlot(int row, int column) const;
    // Hides and empties every slot.
    void Clear();
    // The object's buffs: row 1 takes those whose template row is 1, row 0 the others; a row that has
    // no slot left stops.
    void Fill(std::uint64_t objectId);

private:
    HUDSlot* slots_[kRows][kColumns] = {};
};
