// The consignment dialog ("DlgSaleAgent.xml") on the world screen: the market of other players' offers
// (PnlSaleAgentOther) and the player's own offers (PnlSaleAgentMine) under two radio buttons. The server
// opens and closes it (INLMSG_SALEAGENT_SHOW); a failed order is told as error 16200 + its code.
#pragma once

#include <cstdint>

#include "datalayer/ItemInstanceRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class PnlSaleAgentMine;
class PnlSaleAgentOther;

namespace engine {
class MessageReader;
}

class DlgSaleAgent : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgShow = 398; // INLMSG_SALEAGENT_SHOW
    static constexpr std::int32_t kRule = 1015;
    static constexpr std::uint64_t kGuiId = 128;

    // Becomes the module-wide instance.
    DlgSaleAgent();
    ~DlgSaleAgent() override;
    DlgSaleAgent(const DlgSaleAgent&) = delete;
    DlgSaleAgent& operator=(const DlgSaleAgent&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    // The own-goods tab, where the player puts items up for consignment.
    bool IsOwnGoodsVisible() const;
    void SetOwnGoodsVisible(bool visible);
    // A bag item for the sale slot of the own-goods tab (the bag has checked that it may be consigned).
    void PutSaleItem(const ItemInstanceRecord& item, std::int32_t bagIndex);
    // The bag slot the own-goods tab holds for its sale form (-1 none).
    std::int32_t GetSaleBagIndex() const;
    int GetRefreshCount() const { return refreshCount_; }

    PnlSaleAgentMine* GetMinePanel() const { return mine_; }
    PnlSaleAgentOther* GetOtherPanel() const { return other_; }
    CHUDRadioButton* GetBuyRadio() const { return m_pRadBuy; }
    CHUDRadioButton* GetSaleRadio() const { return m_pRadSale; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnTab(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);
    void SyncPanels();

    PnlSaleAgentMine* mine_ = nullptr;
    PnlSaleAgentOther* other_ = nullptr;
    CHUDRadioButton* m_pRadBuy = nullptr;
    CHUDRadioButton* m_pRadSale = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    int refreshCount_ = 0;
};

// Null while the dialog does not exist.
extern DlgSaleAgent* g_pDlgSaleAgent;
