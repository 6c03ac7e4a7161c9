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

private:
    std::int32_t marketValue_ = 0;
};

// Null while the dialog does not exist.
extern DlgBusiness* g_pDlgBusiness;
