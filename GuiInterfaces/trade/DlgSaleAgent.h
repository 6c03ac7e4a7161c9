// The consignment dialog ("DlgSaleAgent.xml") on the world screen: the server opens and closes it
// (INLMSG_SALEAGENT_SHOW) and a failed order is told as error 16200 + its code.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}

class DlgSaleAgent : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgShow = 398; // INLMSG_SALEAGENT_SHOW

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
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    bool ownGoodsVisible_ = false;
    ItemInstanceRecord saleItem_;
    std::int32_t saleBagIndex_ = -1;
    int refreshCount_ = 0;
};

// Null while the dialog does not exist.
extern DlgSaleAgent* g_pDlgSaleAgent;
