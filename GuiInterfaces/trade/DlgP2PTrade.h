// Player-to-player trade ("DlgP2PTrade.xml"): the player's offer (container 5) and the partner's
// (container 9), twelve item slots each, and the silver offered. The server owns the trade: each side
// locks its offer, then both press trade; the server finishes the trade with a result code.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPanel;
class DlgMoneyInputBox;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgP2PTrade : public CHUDDialog {
public:
    static constexpr int kTradeSlots = 12;
    static constexpr int kFirstSlotId = 30002;
    static constexpr int kOwnContainer = 5;
    static constexpr int kPartnerContainer = 9;
    static constexpr std::int32_t kRule = 1003;
    static constexpr std::int32_t kTradeAction = 119;
    static constexpr std::uint16_t kNoBagSlot = 0xFFFF;
    static constexpr std::uint32_t kGreyFlag = 1;
    static constexpr std::uint32_t kMsgOfferGold = 392;    // INLMSG_TRADE_OFFERGOLD
    static constexpr std::uint32_t kMsgTradeFinish = 393;  // INLMSG_TRADE_FINISH
    static constexpr std::uint32_t kMsgConfirm = 394;      // INLMSG_TRADE_CONFIRM
    static constexpr std::uint32_t kMsgSubmit = 395;       // INLMSG_TRADE_SUBMIT
    static constexpr std::uint32_t kMsgRollback = 264;     // INLMSG_C2D_TRADE_ROLLBACK

    // A bag item in the trade: the own trade slot it went to and the bag slot it came from.
    struct TradeBagLink {
        std::uint16_t tradeSlot = 0;
        std::uint16_t bagSlot = 0;
    };

    // Becomes the module-wide instance.
    DlgP2PTrade();
    ~DlgP2PTrade() override;
    DlgP2PTrade(const DlgP2PTrade&) = delete;
    DlgP2PTrade& operator=(const DlgP2PTrade&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The first own slot without an object, -1 when all twelve hold one.
    int FindFreeSlot() const;
    // Leaves the trade (trading is not permitted now).
    void SendFinish();
    void OnLockClick(CHUDEventArgs* args);
    void OnMoneyClick(CHUDEventArgs* args);

    bool IsOwnLocked() const { return ownLocked_ != 0; }
    bool IsPartnerLocked() const { return partnerLocked_ != 0; }
    HUDSlot* GetOwnSlot(int i) const { return i >= 0 && i < kTradeSlots ? m_ui.m_aSelfSlots[i] : nullptr; }
    HUDSlot* GetPartnerSlot(int i) const { return i >= 0 && i < kTradeSlots ? m_ui.m_aOtherPlayerSlots[i] : nullptr; }
    CHUDButton* GetLockButton() const { return m_ui.m_pBtnLock; }
    CHUDButton* GetMoneyButton() const { return m_ui.m_pBtnInputMoney; }
    CHUDLabel* GetPartnerState() const { return m_ui.m_pLblOppositeState; }
    CHUDLabel* GetPartnerName() const { return m_ui.m_pLblOppositeName; }
    CHUDLabel* GetPartnerMoney() const { return m_ui.m_pLblOppositeMoney; }
    const std::vector<TradeBagLink>& GetBagLinks() const { return links_; }

    // The window's own OnCancel (), beside the Cancel button's handler of that name.
    using CHUDDialog::OnCancel;

private:
    void Reset();
    void LockOwnSide();
    void UnlockOwnSide();
    void OnPartnerConfirm();
    void OnTradeFinished(std::uint32_t code);
    void ReleaseBagSlots();
    void RefreshSlot(std::uint32_t container, std::uint32_t index);
    void RefreshCooldowns();
    void MakeTradeButton();
    void OnOwnSlotRightClick(CHUDEventArgs* args);
    void OnCancel(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnLock = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDButton* m_pBtnInputMoney = nullptr;
        CHUDButton* m_pBtnInputMoney2 = nullptr;
        CHUDLabel* m_pLblSelfName = nullptr;
        CHUDLabel* m_pLblOppositeMoney = nullptr;
        CHUDLabel* m_pLblOppositeName = nullptr;
        CHUDLabel* m_pLblOppositeState = nullptr;
        HUDSlot* m_aSelfSlots[kTradeSlots] = {};
        HUDSlot* m_aOtherPlayerSlots[kTradeSlots] = {};
    } m_ui;
    CHUDPanel* m_pPanelSelf = nullptr;
    bool loaded_ = false; // every control bound
    CHUDPanel* m_pPanelOpposite = nullptr;
    std::uint8_t ownLocked_ = 0;
    std::uint8_t partnerLocked_ = 0;
    DlgMoneyInputBox* moneyBox_ = nullptr;
    std::uint32_t tradeSerial_ = 0; // counts the trades started: the one a money box was opened in
    std::vector<TradeBagLink> links_;
};

// Null while the dialog does not exist.
extern DlgP2PTrade* g_pDlgP2PTrade;
