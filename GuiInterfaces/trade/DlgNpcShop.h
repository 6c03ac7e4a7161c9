// The dialog read from "DlgNPCShop.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDSlot;

class DlgNpcShop : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgNpcShop();
    ~DlgNpcShop() override;
    DlgNpcShop(const DlgNpcShop&) = delete;
    DlgNpcShop& operator=(const DlgNpcShop&) = delete;

    // Repair mode: the item tooltips show the repair cost.
    bool IsRepairMode() const { return repairMode_; }
    void SetRepairMode(bool on) { repairMode_ = on; }
    // False while the buy-back page is shown instead of the goods.
    bool IsGoodsPage() const { return goodsPage_; }
    void SetGoodsPage(bool on) { goodsPage_ = on; }
    // The goods slot whose slot object has that key (guide labels); no goods panel yet: null.
    HUDSlot* FindGoodsSlot(std::int32_t key) const { return nullptr; }

private:
    bool repairMode_ = false;
    bool goodsPage_ = true;
};

// Null while the dialog does not exist.
extern DlgNpcShop* g_pDlgNpcShop;
