// The dialog read from "DlgItemAlteration.xml" on the world screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class DlgItemAlteration : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgItemAlteration();
    ~DlgItemAlteration() override;
    DlgItemAlteration(const DlgItemAlteration&) = delete;
    DlgItemAlteration& operator=(const DlgItemAlteration&) = delete;

    // Tabs: 1 drill, 2 inlay, 3 upgrade, 4 stone take-off, 5 stone make, 6 star-level inheritance.
    std::int32_t GetTab() const { return tab_; }
    void SetTab(std::int32_t tab) { tab_ = tab; }
    // The panels' places for a bag item.
    enum Place : int {
        kDrill = 1,
        kInlayEquipment,
        kInlayStone,
        kUpgradeEquipment,
        kUpgradeMaterial,
        kUpgradeSecondMaterial,
        kTakeOffEquipment,
        kTakeOffTool,
        kStoneMakeStone,
        kStoneMakeSpecial,
        kInheritFirst,
        kInheritSecond,
    };
    // The panel's answer for the item at the place. A refusal may carry the panel's reason: a text key
    // (the upgrade panel's equipment test) or an error id (its material test).
    struct Answer {
        bool accepted = false;
        std::string textKey;
        std::int32_t errorId = 0;
    };
    Answer Check(int place, const ItemInstanceRecord& item) const;
    bool Accepts(int place, const ItemInstanceRecord& item) const { return Check(place, item).accepted; }
    // The panel takes the item at the place; `slot` is the panel slot when one was chosen.
    void Take(int place, const ItemInstanceRecord& item, std::int32_t slot = -1);
    struct Taken {
        int place;
        std::int32_t templateId;
        std::int32_t bagSlot;
        std::int32_t slot;
    };
    const std::vector<Taken>& GetTaken() const { return taken_; }
    // Whether the inheritance panel's first slot holds an item.
    bool HasInheritFirst() const;
    // The place whose panel refuses every item, with the reason it gives (0: none refuses).
    void SetRefusedPlace(int place, const std::string& textKey = std::string(), std::int32_t errorId = 0) {
        refusedPlace_ = place;
        refusalKey_ = textKey;
        refusalError_ = errorId;
    }

private:
    std::int32_t tab_ = 1;
    std::vector<Taken> taken_;
    int refusedPlace_ = 0;
    std::string refusalKey_;
    std::int32_t refusalError_ = 0;
};

// Null while the dialog does not exist.
extern DlgItemAlteration* g_pDlgItemAlteration;
