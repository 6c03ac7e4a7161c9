// The friend present dialog ("DlgFriendPresent.xml"): one pending present offered to a friend. The player
// chooses one of four presents (price in silver, percentage and worth), one of four prepared messages or
// a message of their own, and sends it; the dialog stays open until the server's answer names it. The
// present button's pool makes one per present shown at the same time.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/CDAOFriendPresent.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDRadioButton;
class RichDocument;
struct FriendPresentTemplate;

namespace engine {
class MessageReader;
}

class DlgFriendLargess : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgSendPresent = 188;     // INLMSG_C2GS_FRIEND_LARGESS_REQUEST
    static constexpr std::uint32_t kMsgCurrencyNotify = 322;  // INLMSG_CURRENCY_NOTIFY
    static constexpr std::uint32_t kMsgMailOperate = 617;     // INLMSG_S2O_MAIL_OPERATE_RESPONSE
    static constexpr std::uint32_t kPresentOperation = 9;
    static constexpr std::int32_t kErrorNoPresent = 17202;
    static constexpr int kPresentCount = 4;
    static constexpr int kMessageCount = 5; // four prepared, the player's own
    static constexpr int kFirstPresentRadioId = 30001;
    static constexpr std::size_t kAnswerTextBytes = 128;
    static constexpr int kValueColourStyle = 1104;

    DlgFriendLargess();
    ~DlgFriendLargess() override;
    DlgFriendLargess(const DlgFriendLargess&) = delete;
    DlgFriendLargess& operator=(const DlgFriendLargess&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetPresent(const FriendPresentRecord& present) { present_ = present; }
    // Caption, description, prices, messages; nothing chosen yet.
    void Fill();
    // Enables what the player's silver affords and writes the prices.
    void ApplyPrices();
    // Present a chosen, when affordable: its radio checked, its percentage, price and worth shown.
    void SelectPresent(int a);
    void Send(CHUDEventArgs* = nullptr);

    // The worth of a present: the formula value times the multiplier, scaled by the degree.
    static std::int64_t Worth(double formulaValue, float multiplier, std::int32_t degree);
    static double DegreeFactor(std::int32_t degree);

    int GetSelected() const { return selected_; }
    const FriendPresentRecord& GetPresent() const { return present_; }
    CHUDRadioButton* GetPresentRadio(int i) const { return i >= 0 && i < kPresentCount ? m_ui.m_pPresentRadio[i] : nullptr; }
    CHUDRadioButton* GetOptionRadio(int i) const { return i >= 0 && i < kMessageCount ? m_ui.m_pOptionRadio[i] : nullptr; }
    CHUDLabel* GetPriceLabel(int i) const { return i >= 0 && i < kPresentCount ? m_ui.m_pPresentLabel[i] : nullptr; }
    CHUDEditBox* GetEditBox() const { return m_ui.m_pEditBox; }
    RichDocument* GetDescription() const { return m_ui.m_pTitleLabel1; }
    RichDocument* GetPercentageLine() const { return m_ui.m_pTitleLabel2; }
    RichDocument* GetPriceLine() const { return m_ui.m_pTitleLabel3; }

    // The window's own OnHide (), beside the Cancel and close buttons' handler of that name.
    using CHUDDialog::OnHide;

private:
    void OnPresentChecked(CHUDEventArgs* args);
    void OnHide(CHUDEventArgs*);
    void ShowPercentage(std::int32_t percentage);
    const FriendPresentTemplate* Template() const;

    struct Controls {
        RichDocument* m_pTitleLabel1 = nullptr;
        RichDocument* m_pTitleLabel2 = nullptr;
        RichDocument* m_pTitleLabel3 = nullptr;
        CHUDLabel* m_pPresentLabel[kPresentCount] = {};
        CHUDRadioButton* m_pPresentRadio[kPresentCount] = {};
        CHUDRadioButton* m_pOptionRadio[kMessageCount] = {};
        CHUDButton* m_pCancelButton = nullptr;
        CHUDButton* m_pCloseButtom = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pSendButton = nullptr;
        CHUDEditBox* m_pEditBox = nullptr;
    } m_ui;
    FriendPresentRecord present_;
    int selected_ = -1;
    std::string message_;
    std::string percentText1_, percentText2_;
    std::string priceText1_, priceText2_, priceText3_;
};
