// The currency exchange dialog ("DlgCurrencyExchange.xml"): gold into silver and gold tickets into
// silver tickets at the server's rates. Each half has three edits (ding, liang, wen), the amount the
// exchange gives and an exchange button; the buttons' clicks come from the layout's event scripts
// through "RequestGoldExchange" and "RequestGoldTicketExchange". The charge dialog shows the answers.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEditBox;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class DlgCurrencyExchange : public CHUDDialog {
public:
    DlgCurrencyExchange();
    ~DlgCurrencyExchange() override;
    DlgCurrencyExchange(const DlgCurrencyExchange&) = delete;
    DlgCurrencyExchange& operator=(const DlgCurrencyExchange&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void ExchangeGold();
    void ExchangeGoldTicket();
    void UpdateGoldPart();
    void UpdateGoldTicketPart();
    void OnCurrencyNotify();
    void UpdateRateLabels();
    void ResetAll();

    // The amounts of the two halves (ding, liang and wen edits), as unsigned 32-bit numbers.
    std::uint32_t GoldAmount() const;
    std::uint32_t GoldTicketAmount() const;

    CHUDEditBox* GetGoldEdit(int unit) const { return unit >= 0 && unit < 3 ? gold_[unit] : nullptr; }
    CHUDEditBox* GetTicketEdit(int unit) const { return unit >= 0 && unit < 3 ? ticket_[unit] : nullptr; }
    CHUDLabel* GetGainSilverLabel() const { return m_ui.m_pLabelGainSilver; }
    CHUDLabel* GetGainSilverTicketLabel() const { return m_ui.m_pLabelGainSilverTicket; }
    CHUDLabel* GetRemainGoldLabel() const { return m_ui.m_pLabelRemainGold; }
    CHUDButton* GetExchangeGoldButton() const { return m_ui.m_pBtnExchangeGold; }
    CHUDButton* GetExchangeGoldTicketButton() const { return m_ui.m_pBtnExchangeGoldTicket; }

private:
    struct Controls {
        CHUDEditBox* m_pEdtGDing = nullptr;
        CHUDEditBox* m_pEdtGLiang = nullptr;
        CHUDEditBox* m_pEdtGWen = nullptr;
        CHUDEditBox* m_pEdtGTicketDing = nullptr;
        CHUDEditBox* m_pEdtGTicketLiang = nullptr;
        CHUDEditBox* m_pEdtGTicketWen = nullptr;
        CHUDLabel* m_pLabelGainSilver = nullptr;
        CHUDLabel* m_pLabelGainSilverTicket = nullptr;
        CHUDLabel* m_pLabelRemainGold = nullptr;
        CHUDLabel* m_pLabelRemainGoldTicket = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnCurrencyCenter = nullptr;
        CHUDButton* m_pBtnExchangeGold = nullptr;
        CHUDButton* m_pBtnExchangeGoldTicket = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnShowCharge = nullptr;
    };

    struct Half;
    Half MakeHalf(bool gold) const;
    void UpdatePart(const Half& half);
    void Exchange(const Half& half);
    void ClearHalf(const Half& half);

    Controls m_ui;
    CHUDEditBox* gold_[3] = {};
    CHUDEditBox* ticket_[3] = {};
    CHUDDialog* confirmBox_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgCurrencyExchange* g_pDlgCurrencyExchange;
