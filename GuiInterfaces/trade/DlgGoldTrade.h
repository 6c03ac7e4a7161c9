// The gold trade window ("DlgGoldTrade.xml"): the player's gold, gold tickets, silver and silver tickets
// above the market panel (PnlMallGoldTrade), which its gold-trade tab shows. While it is shown the rule
// 1008 holds and the shortcut bar's gold-trade button is checked.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDRadioButton;
class PnlMallGoldTrade;

namespace engine {
class MessageReader;
}

class DlgGoldTrade : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;      // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgCurrencyNotify = 322; // INLMSG_CURRENCY_NOTIFY
    static constexpr std::int32_t kRule = 1008;
    static constexpr int kShortcutFunction = 6; // the shortcut bar's gold-trade button

    DlgGoldTrade();
    ~DlgGoldTrade() override;
    DlgGoldTrade(const DlgGoldTrade&) = delete;
    DlgGoldTrade& operator=(const DlgGoldTrade&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    PnlMallGoldTrade* GetPanel() const { return panel_; }
    CHUDLabel* GetGoldLabel() const { return m_pLblGlod; }
    CHUDLabel* GetGoldTicketLabel() const { return m_pLblGoldTicket; }
    CHUDLabel* GetSilverLabel() const { return m_pLblSilver; }
    CHUDLabel* GetSilverTicketLabel() const { return m_pLblSilverTicket; }

private:
    void OnTab(CHUDEventArgs* args);
    void UpdatePurse();

    CHUDRadioButton* m_pRadStore = nullptr;
    CHUDRadioButton* m_pRadGoldTrade = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDLabel* m_pLblGlod = nullptr;
    CHUDLabel* m_pLblGoldTicket = nullptr;
    CHUDLabel* m_pLblSilver = nullptr;
    CHUDLabel* m_pLblSilverTicket = nullptr;
    PnlMallGoldTrade* panel_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgGoldTrade* g_pDlgGoldTrade;
