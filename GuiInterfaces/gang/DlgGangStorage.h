// The dialog read from "DlgGangStorage.xml" on the world screen: the gang storage and its storage panel.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "hudlib/HUDDialog.h"

class DlgGangStorage : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgGangStorage();
    ~DlgGangStorage() override;
    DlgGangStorage(const DlgGangStorage&) = delete;
    DlgGangStorage& operator=(const DlgGangStorage&) = delete;
    static constexpr int kSlots = 2 * 36; // two pages
    bool IsStoragePanelVisible() const { return panelVisible_; }
    void SetStoragePanelVisible(bool visible) { panelVisible_ = visible; }
    // The first free slot of the storage panel's two pages, -1 when full.
    int FindFreeSlot() const {
        for (int i = 0; i < kSlots; ++i)
            if (!used_.count(i)) return i;
        return -1;
    }
    void SetSlotUsed(int slot, bool used) {
        if (used)
            used_.insert(slot);
        else
            used_.erase(slot);
    }
    // Moves the item of a bag slot to a gang storage slot.
    void TakeBagSlot(std::int32_t bagIndex, std::int32_t storageSlot) { taken_.emplace_back(bagIndex, storageSlot); }
    const std::vector<std::pair<std::int32_t, std::int32_t>>& GetTaken() const { return taken_; }

private:
    bool panelVisible_ = false;
    std::set<int> used_;
    std::vector<std::pair<std::int32_t, std::int32_t>> taken_;
};

// Null while the dialog does not exist.
extern DlgGangStorage* g_pDlgGangStorage;
