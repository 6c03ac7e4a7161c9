// The dialog read from "DlgP2PTrade.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class DlgP2PTrade : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgP2PTrade();
    ~DlgP2PTrade() override;
    DlgP2PTrade(const DlgP2PTrade&) = delete;
    DlgP2PTrade& operator=(const DlgP2PTrade&) = delete;
    static constexpr int kTradeSlots = 12;
    // The first of the 12 own trade slots without an item, -1 when all are used.
    int FindFreeSlot() const {
        for (int i = 0; i < kTradeSlots; ++i)
            if (!slotUsed_[i]) return i;
        return -1;
    }
    void SetTradeSlotUsed(int slot, bool used) {
        if (slot >= 0 && slot < kTradeSlots) slotUsed_[slot] = used;
    }

private:
    bool slotUsed_[kTradeSlots] = {};
};

// Null while the dialog does not exist.
extern DlgP2PTrade* g_pDlgP2PTrade;
