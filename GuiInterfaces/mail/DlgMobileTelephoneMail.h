// The phone validation dialog ("DlgValidate.xml"): the player binds a mobile number to the account (asks
// for a code, then submits it; each with its own cooldown) and sees the reward item. The same dialog
// answers the server's call-back notice: it fetches the named address on a worker and sends the body back.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "services/system/PerfTimer.h"

class CHUDButton;
class CHUDEditBox;
class CHUDEventArgs;
class HUDSlot;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgMobileTelephoneMail : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogin = 3;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgPhoneValidate = 618; // INLMSG_PHONE_VALIDATE_REP
    static constexpr std::uint32_t kMsgProof = 619;         // INLMSG_ACCOUNT_PROOF_REQUEST
    static constexpr std::uint32_t kMsgCallUrl = 622;       // INLMSG_S2O_CLIENT_CALL_URL_NOTIFY
    static constexpr std::int32_t kRequestCooldownMs = 60000;
    static constexpr std::int32_t kSubmitCooldownMs = 10000;
    static constexpr std::size_t kPhoneLength = 11;
    static constexpr std::size_t kCodeLength = 6;
    static constexpr std::int32_t kRewardItem = 82100;
    static constexpr long kCallTimeoutSeconds = 30;

    // Becomes the module-wide instance.
    DlgMobileTelephoneMail();
    ~DlgMobileTelephoneMail() override;
    DlgMobileTelephoneMail(const DlgMobileTelephoneMail&) = delete;
    DlgMobileTelephoneMail& operator=(const DlgMobileTelephoneMail&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Captions and enabled state of the two buttons from the cooldowns and the box lengths.
    void UpdateButtons();
    void RequestCode();
    void SubmitCode();
    // Call-backs still fetching or waiting to be answered.
    std::size_t PendingCalls() const { return calls_.size(); }

    struct Controls {
        CHUDEditBox* m_pEdtPhone = nullptr;
        CHUDEditBox* m_pEdtCode = nullptr;
        CHUDEditBox* m_pEdtExtra = nullptr;
        CHUDButton* m_pBtnRequest = nullptr;
        CHUDButton* m_pBtnSubmit = nullptr;
    } m_ui;
    CHUDButton* m_pBtnClose = nullptr;
    HUDSlot* m_pSlotReward = nullptr;

private:
    struct Call;

    void OnRequest(CHUDEventArgs*);
    void OnSubmit(CHUDEventArgs*);
    void OnTextChanged(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void StartCall();
    void CollectCalls();
    static void SendProof(std::uint32_t id, const std::string& body);

    PerfTimer requestCooldown_;
    PerfTimer submitCooldown_;
    std::vector<std::unique_ptr<Call>> calls_;
};

// Null while the dialog does not exist.
extern DlgMobileTelephoneMail* g_pDlgMobileTelephoneMail;
