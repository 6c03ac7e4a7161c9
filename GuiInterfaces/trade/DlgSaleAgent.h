// The dialog read from "DlgSaleAgent.xml" on the world screen.
#pragma once

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class DlgSaleAgent : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgSaleAgent();
    ~DlgSaleAgent() override;
    DlgSaleAgent(const DlgSaleAgent&) = delete;
    DlgSaleAgent& operator=(const DlgSaleAgent&) = delete;
    // The own-goods panel, where the player puts items up for consignment.
    bool IsOwnGoodsVisible() const { return ownGoodsVisible_; }
    void SetOwnGoodsVisible(bool visible) { ownGoodsVisible_ = visible; }
    // The panel's sale slot takes a bag item (a copy of its record and its bag index); the panel refreshes.
    void PutSaleItem(const ItemInstanceRecord& item, std::int32_t bagIndex) {
        saleItem_ = item;
        saleBagIndex_ = bagIndex;
        ++refreshCount_;
    }
    const ItemInstanceRecord& GetSaleItem() const { return saleItem_; }
    std::int32_t GetSaleBagIndex() const { return saleBagIndex_; }
    int GetRefreshCount() const { return refreshCount_; }

private:
    bool ownGoodsVisible_ = false;
    ItemInstanceRecord saleItem_;
    std::int32_t saleBagIndex_ = -1;
    int refreshCount_ = 0;
};

// Null while the dialog does not exist.
extern DlgSaleAgent* g_pDlgSaleAgent;
