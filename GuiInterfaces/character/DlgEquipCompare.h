// The new-equipment notice ("DlgEquipCompare.xml"): equipment that arrived in the bag and is stronger than
// the weakest worn piece of its part is remembered by GUID, marked in the bag and shown in one of five icon
// slots, newest first; clicking an icon opens the bag and dismisses the entry. Dismissed entries stay
// listed, so the same GUID is never reported twice until it leaves the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgEquipCompare : public CHUDDialog {
public:
    static constexpr int kSlotCount = 5;

    struct Entry {
        std::string guid;
        bool dismissed = false;
    };

    // Becomes the module-wide instance.
    DlgEquipCompare();
    ~DlgEquipCompare() override;
    DlgEquipCompare(const DlgEquipCompare&) = delete;
    DlgEquipCompare& operator=(const DlgEquipCompare&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Set by the game option that shows new equipment.
    void SetEnabled(bool on) { enabled_ = on; }
    bool IsEnabled() const { return enabled_; }

    void EquipCompareOnNewEquip(std::int32_t bagSlot, const std::string& guid);
    void EquipCompareRefresh();

    const std::vector<Entry>& GetEntries() const { return entries_; }
    HUDSlot* GetSlot(int i) const { return i >= 0 && i < kSlotCount ? slots_[i] : nullptr; }

private:
    Entry* FindEntry(const std::string& guid);
    void RemoveEntry(const std::string& guid);
    void AddEntry(const std::string& guid);
    // Empties every icon slot and hides it.
    void HideSlots();
    void OnSlotClick(CHUDEventArgs* args);
    void OnSwap(engine::MessageReader& reader);
    void OnTidy(engine::MessageReader& reader);
    void Clear();

    HUDSlot* slots_[kSlotCount] = {};
    std::vector<Entry> entries_;
    bool enabled_ = true;
};

// Null while the dialog does not exist.
extern DlgEquipCompare* g_pDlgEquipCompare;
