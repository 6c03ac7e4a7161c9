// The code verification of the login screen ("DlgVrfyCode.xml"): when the server asks before the character
// pick, it shows a picture of a code fetched from the operator's web server and sends the typed code; once
// the code is accepted the pick goes out again.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "services/web/WebQuery.h"

class CHUDButton;
class CHUDEditBox;
class CHUDImage;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class DlgVerifyCode : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgRequire = 702; // INLMSG_ON_CAPTCHA_VERIFY_REQUIRE
    static constexpr std::uint32_t kMsgResult = 703;  // INLMSG_ON_CAPTCHA_VERIFY_RESULT
    static constexpr std::uint32_t kMsgAnswer = 704;  // INLMSG_SEND_CAPTCHA_RESULT
    static constexpr std::uint32_t kMsgRefresh = 705; // INLMSG_SEND_CAPTCHA_REFRESH
    static constexpr long kFetchTimeoutSeconds = 30;

    DlgVerifyCode();
    ~DlgVerifyCode() override;
    DlgVerifyCode(const DlgVerifyCode&) = delete;
    DlgVerifyCode& operator=(const DlgVerifyCode&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void RequestPicture(std::int32_t captchaId);
    void PollPicture();
    void RefreshCode();
    void Submit();

    bool IsFetching() const { return query_.IsBusy(); }
    CHUDImage* GetPicture() const { return m_ui.m_pImgPassword; }
    CHUDLabel* GetErrorLabel() const { return m_ui.m_pLblError; }
    CHUDEditBox* GetEdit() const { return m_ui.m_pEdtInput; }
    CHUDButton* GetSubmitButton() const { return m_ui.m_pBtnSubmit; }
    CHUDButton* GetCancelButton() const { return m_ui.m_pBtnCancel; }

private:
    bool OnOwnScreen() const;
    void RemovePicture();
    void OnPictureClick(CHUDEventArgs*);
    void OnSubmit(CHUDEventArgs*);
    void OnCancelClick(CHUDEventArgs*);

    struct UI {
        CHUDImage* m_pImgPassword = nullptr;
        CHUDLabel* m_pLblError = nullptr;
        CHUDWindow* m_pFrmEdtInput = nullptr;
        CHUDEditBox* m_pEdtInput = nullptr;
        CHUDLabel* m_pLblHint = nullptr;
        CHUDButton* m_pBtnSubmit = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
    } m_ui;
    WebQuery query_;
};

// Moves the dialog to a random place inside the screen (0 on an axis where it does not fit).
void PlaceAtRandom(CHUDDialog* dialog);
// Sends INLMSG_SEND_CAPTCHA_RESULT with the answer (UTF-8).
void SendCaptchaAnswer(const std::string& answerUtf8);
