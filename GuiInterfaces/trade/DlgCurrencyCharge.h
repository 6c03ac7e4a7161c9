// The currency charge dialog ("DlgCurrencyCharge.xml"): turns the account's game points into gold at the
// server's rate. Shows the remaining points and the rate, the gold the typed points buy, and sends the
// exchange request after a Yes/No question. Its handler also shows the server's answer to the exchanges
// of the currency exchange dialog.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "hudlib/HUDString.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class DlgCurrencyCharge : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgQueryGamePoint = 330;  // INLMSG_CURRENCY_QUERY_GAME_POINT
    static constexpr std::uint32_t kMsgGamePointNotify = 321; // INLMSG_CURRENCY_NOTIFY_GAME_POINT
    static constexpr std::uint32_t kMsgCurrencyNotify = 322;  // INLMSG_CURRENCY_NOTIFY
    static constexpr std::uint32_t kMsgRateNotify = 324;      // INLMSG_CURRENCY_RATE_NOTIFY
    static constexpr std::uint32_t kMsgExchangeRequest = 327; // INLMSG_CURRENCY_EXCHANGE_REQUEST
    static constexpr std::uint32_t kMsgActionPrompt = 331;    // INLMSG_S2C_CURRENCY_ACTION_PROMPT
    static constexpr std::uint32_t kMsgExchangeConfirm = 332; // INLMSG_S2C_EXCHANGE_CONFIRM
    static constexpr std::uint64_t kGuiControl = 8192;
    static constexpr std::int32_t kErrorPointsExchanged = 5144;
    static constexpr std::int32_t kErrorExchanged = 5133;
    static constexpr std::int64_t kPurseLimit = 2000000000;

    DlgCurrencyCharge();
    ~DlgCurrencyCharge() override;
    DlgCurrencyCharge(const DlgCurrencyCharge&) = delete;
    DlgCurrencyCharge& operator=(const DlgCurrencyCharge&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void QueryGamePoints();
    void UpdateRateLabel();
    void OnGamePointNotify();
    void UpdateGain();
    void OnCharge(CHUDEventArgs* args);
    void ResetInput();

    // The edit's value: optional sign and the leading decimal digits, held inside the 32-bit range; 0
    // without digits.
    static std::int32_t EditValue(const CHUDString& text);

    CHUDEditBox* GetPointsEdit() const { return m_pEdtRmb; }
    CHUDButton* GetChargeButton() const { return m_pBtnCharge; }
    CHUDLabel* GetGainLabel() const { return m_pLblGainGold; }
    CHUDLabel* GetRemainLabel() const { return m_pLblRemainPoint; }
    CHUDLabel* GetRateLabel() const { return m_pLblGoldRate; }
    CHUDButton* GetShowExchangeButton() const { return m_pBtnShowExchange; }

private:
    void OnExchangeConfirm(engine::MessageReader& reader);
    void OnCloseClick(CHUDEventArgs* args);
    void OnShowExchangeClick(CHUDEventArgs* args);

    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnCurrencyCenter = nullptr;
    CHUDButton* m_pBtnShowExchange = nullptr;
    CHUDLabel* m_pLblRemainPoint = nullptr;
    CHUDEditBox* m_pEdtRmb = nullptr;
    CHUDButton* m_pBtnCharge = nullptr;
    CHUDLabel* m_pLblGainGold = nullptr;
    CHUDLabel* m_pLblGoldRate = nullptr;
    CHUDButton* m_pBtnAccountCenter = nullptr;

    std::int64_t balance_ = 0;
    CHUDDialog* confirmBox_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgCurrencyCharge* g_pDlgCurrencyCharge;
