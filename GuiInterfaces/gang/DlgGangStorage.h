// The gang storage window ("DlgGangStorage.xml" on the world screen), opened and closed by the server:
// four pages chosen by radios (the storage, a purchase page, the item log and the money log) and, beside
// them, the gang bank with its balance, what the member may still withdraw today, deposit, withdraw and
// the bank rights.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class CHUDRadioButton;
class PnlGangStorage_;
class PnlGangStorageBuy;
class PnlGangStorageLog;

namespace engine {
class MessageReader;
}

class DlgGangStorage : public CHUDDialog {
public:
    static constexpr std::int32_t kRule = 1026;
    static constexpr std::uint64_t kGuiControl = 0x8000000;
    static constexpr std::uint8_t kGuiControlClosed = 2;
    static constexpr std::uint32_t kMsgShow = 592; // INLMSG_GANG_STOR_SHOW
    static constexpr std::int32_t kStorageBuilding = 12;

    // Becomes the module-wide instance.
    DlgGangStorage();
    ~DlgGangStorage() override;
    DlgGangStorage(const DlgGangStorage&) = delete;
    DlgGangStorage& operator=(const DlgGangStorage&) = delete;

    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // True while the window and its storage page are both shown.
    bool IsStoragePageShown() const;
    void ShowPagesByRadios();
    void UpdateBalance();
    void UpdateQuota();
    void OnBtnAuthority(CHUDEventArgs*);

    PnlGangStorage_* GetStoragePage() const { return storage_; }
    PnlGangStorageBuy* GetBuyPage() const { return buy_; }
    PnlGangStorageLog* GetItemLog() const { return itemLog_; }
    PnlGangStorageLog* GetCoinLog() const { return coinLog_; }
    CHUDRadioButton* GetRadio(int page) const;
    CHUDLabel* GetBalanceLabel() const { return m_ui.m_pLblCurrency; }
    CHUDLabel* GetQuotaLabel() const { return m_ui.m_pLblQuantum; }
    CHUDButton* GetAuthorityButton() const { return m_ui.m_pBtnAuthority; }
    CHUDButton* GetDepositButton() const { return m_ui.m_pBtnDeposit; }
    CHUDButton* GetWithdrawButton() const { return m_ui.m_pBtnWithdraw; }

private:
    struct Controls {
        CHUDRadioButton* m_pRadStorage = nullptr;
        CHUDRadioButton* m_pRadBuy = nullptr;
        CHUDRadioButton* m_pRadItemLog = nullptr;
        CHUDRadioButton* m_pRadCoinLog = nullptr;
        CHUDButton* m_pBtnAuthority = nullptr;
        CHUDButton* m_pBtnDeposit = nullptr;
        CHUDButton* m_pBtnWithdraw = nullptr;
        CHUDLabel* m_pLblTitleBank = nullptr;
        CHUDPicture* m_pPicMoneyType = nullptr;
        CHUDLabel* m_pLblCurrency = nullptr;
        CHUDLabel* m_pLblQuantum = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
    };

    void SetBalanceText(std::uint32_t balance);
    void SetQuotaAmountText(std::int64_t amount);
    void OnRadio(CHUDEventArgs*);
    void OnDeposit(CHUDEventArgs*);
    void OnWithdraw(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    PnlGangStorage_* storage_ = nullptr;
    PnlGangStorageBuy* buy_ = nullptr;
    PnlGangStorageLog* itemLog_ = nullptr;
    PnlGangStorageLog* coinLog_ = nullptr;
    Controls m_ui;
};

// Null while the dialog does not exist.
extern DlgGangStorage* g_pDlgGangStorage;
