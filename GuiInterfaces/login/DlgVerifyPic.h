// The picture verification of the world screen ("DlgVrfyPic.xml"): when the server asks, it fetches a
// question and one picture per possible answer from the operator's web server, lays the pictures out on a
// circle and sends the answer of the picture the player clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "services/web/WebQuery.h"

class CHUDButton;
class CHUDImage;
class CHUDLabel;
class CHUDTimerLabel;

namespace engine {
class MessageReader;
}

// One answer's picture: its fetch, tagged with the round of questions it belongs to.
struct CaptchaPictureRequest {
    std::string answer; // UTF-8
    bool placed = false;
    std::uint32_t round = 0;
    std::unique_ptr<WebQuery> query;
};

class DlgVerifyPic : public CHUDDialog {
public:
    static constexpr const char* kAnswerProperty = "exstbw";
    static constexpr int kMaxRetries = 5;
    static constexpr long kFetchTimeoutSeconds = 30;

    DlgVerifyPic();
    ~DlgVerifyPic() override;
    DlgVerifyPic(const DlgVerifyPic&) = delete;
    DlgVerifyPic& operator=(const DlgVerifyPic&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void RequestQuestion(std::int32_t captchaId);
    void PollQuestion();
    void RequestCaptchaPictures();
    void PollCaptchaPictures();
    void RetryPictures();
    CHUDImage* FreePictureWindow();
    void ArrangePictures();
    void ClearPictures();
    void OnCaptchaPictureClicked(CHUDEventArgs* args);

    const std::vector<CHUDImage*>& GetPictureWindows() const { return windows_; }
    const std::vector<CaptchaPictureRequest>& GetRequests() const { return requests_; }
    const std::string& GetQuestion() const { return question_; }
    int GetRetryCount() const { return retries_; }
    int GetStartAngle() const { return startAngle_; }
    bool IsQuestionRunning() const { return questionQuery_.IsBusy(); }
    CHUDButton* GetRefreshButton() const { return m_ui.m_pBtnRefresh; }
    CHUDLabel* GetHintLabel() const { return m_ui.m_pLblHint; }
    CHUDLabel* GetErrorLabel() const { return m_ui.m_pLblError; }
    CHUDWindow* GetArea() const { return m_ui.m_pBnk; }

private:
    void StartPicture(CaptchaPictureRequest& request);
    void OnRefreshClick(CHUDEventArgs*);

    struct UI {
        CHUDImage* m_pImg = nullptr;
        CHUDImage* m_pImg1 = nullptr;
        CHUDImage* m_pImg2 = nullptr;
        CHUDLabel* m_pLblHint = nullptr;
        CHUDLabel* m_pLblError = nullptr;
        CHUDWindow* m_pBnk = nullptr;
        CHUDTimerLabel* m_pLblTimer = nullptr;
        CHUDButton* m_pBtnRefresh = nullptr;
    } m_ui;
    std::vector<CHUDImage*> windows_;
    int side_ = 0;
    WebQuery questionQuery_;
    std::string question_;
    std::vector<std::string> answers_;
    std::vector<CaptchaPictureRequest> requests_;
    std::uint32_t round_ = 0;
    int startAngle_ = 0;
    std::int32_t captchaId_ = 0;
    int retries_ = 0;
};
