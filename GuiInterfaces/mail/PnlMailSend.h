// The send form of the mail box ("DlgMail_Outbox.xml"): receiver (typed or from the remembered contacts),
// title, body, up to seven bag items, and silver sent with the mail or a price asked on delivery. The
// postage follows the number of attachments; one request sends it all (INLMSG_C2S_MAIL_SEND).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMultilineEditBox;
class CHUDPicture;
class CHUDRadioButton;
class HUDSlot;

namespace engine {
class MessageReader;
}

class PnlMailSend : public CHUDPanel {
public:
    static constexpr int kSlots = 7;
    static constexpr std::int32_t kContainerCode = 36;
    static constexpr std::size_t kTitleShown = 12;
    static constexpr std::uint32_t kMsgAccountLogin = 1;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgCurrency = 322;
    static constexpr std::uint32_t kMsgOperate = 617;
    static constexpr std::uint32_t kMsgSend = 611; // INLMSG_C2S_MAIL_SEND
    static constexpr std::uint32_t kModeSend = 0;
    static constexpr std::uint32_t kModeAsk = 2;
    static constexpr const char* kContactList = "ContactList";

    // Becomes the module-wide instance.
    explicit PnlMailSend(CHUDWindow* parent);
    ~PnlMailSend() override;
    PnlMailSend(const PnlMailSend&) = delete;
    PnlMailSend& operator=(const PnlMailSend&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Showing or hiding the form (or the mail box) empties the receiver and resets the form: every
    // attached item goes back to the bag.
    void OnShowHide();
    // The bag slot's item takes the first free attachment place (bound and time-limited items refused).
    void AddAttachment(std::int32_t bagSlot);
    void RemoveAttachment(int place);
    void ClearAttachments();
    // The receiver (box disabled) and "IDS_PNLMAIL_RE_SUFIX" + title, cut after the 12th character.
    void SetReply(const std::wstring& receiver, const std::wstring& title);
    void UpdateSendButton();
    void UpdatePostage();
    void UpdateMoneyInputs();
    void ShowCash();
    void ResetForm();
    void LoadContacts();
    void RememberReceiver();
    // Asks before sending silver; otherwise sends at once.
    void OnSend(CHUDEventArgs* args);
    void SendMail();

    // The amounts of the three boxes of each mode; -1 when they do not fit the message's 32-bit field.
    std::int64_t SendAmount() const;
    std::int64_t AskAmount() const;
    // Bag slot of each attachment place, -1 when free.
    const std::array<std::int32_t, kSlots>& GetAttachments() const { return attachments_; }
    int AttachmentCount() const;
    const std::vector<std::string>& GetContacts() const { return contacts_; }

    struct Controls {
        HUDSlot* m_pSlots[kSlots] = {};
        CHUDComboBox* m_pCbbReciverName = nullptr;
        CHUDLabel* m_pLblPostage = nullptr;
        CHUDRadioButton* m_pRadSendMoney = nullptr;
        CHUDRadioButton* m_pRadAskMoney = nullptr;
        CHUDPicture* m_pPicMoney = nullptr;
        CHUDButton* m_pBtnSend = nullptr;
        CHUDLabel* m_pLblCash = nullptr;
        CHUDEditBox* m_pEdtSendMoney_Ding = nullptr;
        CHUDEditBox* m_pEdtSendMoney_Liang = nullptr;
        CHUDEditBox* m_pEdtSendMoney_Wen = nullptr;
        CHUDEditBox* m_pEdtAskMoney_Ding = nullptr;
        CHUDEditBox* m_pEdtAskMoney_Liang = nullptr;
        CHUDEditBox* m_pEdtAskMoney_Wen = nullptr;
        CHUDEditBox* m_pEdtTitle = nullptr;
        CHUDMultilineEditBox* m_pEdtText = nullptr;
    } m_ui;

private:
    void OnModeChanged(CHUDEventArgs*);
    void OnTextChanged(CHUDEventArgs*);
    void OnAttachmentRightClick(CHUDEventArgs* args);
    void ShowPostage(std::int64_t postage);
    void EmptyMoneyBoxes();

    // Bag slot each place greys, and the item put there: the bag may be sent again while the form is open
    // or its question runs, so the mail carries the item found again by its key, not what the slot holds.
    std::array<std::int32_t, kSlots> attachments_;
    std::array<HeldItem, kSlots> held_;
    std::uint64_t resets_ = 0; // the form emptied (the mail box or the page closed, a mail sent)
    std::vector<std::string> contacts_;
};

// Null while the panel does not exist.
extern PnlMailSend* g_pPnlMailSend;
