// The dialog read from "DlgBusiness.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgBusiness : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgBusiness();
    ~DlgBusiness() override;
    DlgBusiness(const DlgBusiness&) = delete;
    DlgBusiness& operator=(const DlgBusiness&) = delete;

    // The market value of the business the player trades in (the trade goods' price table).
    std::int32_t GetMarketValue() const { return marketValue_; }
    void SetMarketValue(std::int32_t value) { marketValue_ = value; }
    // Takes the item of a bag slot to sell it to the trade goods dealer.
    void SellItem(std::int32_t bagIndex) { takenBagSlot_ = bagIndex; }
    std::int32_t GetTakenBagSlot() const { return takenBagSlot_; }

private:
    std::int32_t marketValue_ = 0;
    std::int32_t takenBagSlot_ = -1;
};

// Null while the dialog does not exist.
extern DlgBusiness* g_pDlgBusiness;
