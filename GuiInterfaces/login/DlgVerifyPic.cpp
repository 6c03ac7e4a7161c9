/*
 * Runs one picture verification, driven by server messages and by polling. A requirement message
 * clears the old pictures, shows the dialog and starts the question fetch; Update then polls that
 * fetch, turns its answers into one picture fetch apiece, and puts finished pictures into image
 * windows set on a circle. The property kAnswerProperty ties a window to its answer: a window that
 * has it is taken and clickable, one without it is free. The server's result message then hides
 * the dialog or sets the error text.
 */
#include "GuiInterfaces/login/DlgVerifyPic.h"

#include <cmath>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/login/CaptchaPicture.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/login/DlgVerifyCode.h"
#include "datalayer/GameData.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDImage.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/CrtRandom.h"
#include "platform/Format.h"
#include "services/text/TextConversion.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr std::uint32_t kDlgVerifyPicMessages[] = {DlgVerifyCode::kMsgRequire, DlgVerifyCode::kMsgResult, kMsgPlayerLogout};
constexpr std::uint32_t kKindPicture = 1;
constexpr double kPi = 3.14159265358979323846;

// The question is fetched with parsing on, as PollQuestion reads attributes and rows; a picture is
// fetched with it off, as its raw body goes to MakeCaptchaTexture.
WebQueryOptions FetchOptions(bool parse) {
    WebQueryOptions options;
    options.timeoutSeconds = DlgVerifyPic::kFetchTimeoutSeconds;
    options.parseAnswer = parse;
    return options;
}

// Seeded from the engine's time (milliseconds), so that a replayed session lays the pictures out alike.
void SeedFromTime() {
    platform::CrtSrand(static_cast<unsigned>(CHUDManager_Instance().GetTime() * 1000.0f));
}
} // namespace

DlgVerifyPic::DlgVerifyPic() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgVerifyPicMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgVerifyPic::OnMessage));
}

DlgVerifyPic::~DlgVerifyPic() {
    for (std::uint32_t id : kDlgVerifyPicMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Every running fetch is stopped and joined before its buffers go.
    questionQuery_.Cancel();
    requests_.clear();
}

int DlgVerifyPic::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDImage, m_ui.m_pImg, "DlgVrfyPic_Img", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDImage, m_ui.m_pImg1, "DlgVrfyPic_Img1", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDImage, m_ui.m_pImg2, "DlgVrfyPic_Img2", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblHint, "DlgVrfyPic_LblHint", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblError, "DlgVrfyPic_LblError", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pBnk, "DlgVrfyPic_Bnk", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLblTimer, "DlgVrfyPic_LblTimer", __FILE__);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRefresh, "DlgVrfyPic_BtnRefresh", __FILE__);
    for (CHUDImage* image : {m_ui.m_pImg, m_ui.m_pImg1, m_ui.m_pImg2}) {
        image->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyPic::OnCaptchaPictureClicked);
        // The three layout images come first in windows_, so FreePictureWindow hands them out
        // before it creates further ones.
        windows_.push_back(image);
    }
    m_ui.m_pBtnRefresh->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyPic::OnRefreshClick);
    // The height of m_pBnk is the side of the square pictures created later; its width serves
    // ArrangePictures as the radius.
    side_ = m_ui.m_pBnk->GetSize().height;
    return 1;
}

void DlgVerifyPic::OnShow() {
    // A refresh restarts picture fetches, which exist once a question has arrived, so the button
    // waits for PollQuestion to enable it.
    if (m_ui.m_pBtnRefresh) m_ui.m_pBtnRefresh->Enable(0);
}

void DlgVerifyPic::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    PollQuestion();
    PollCaptchaPictures();
}

int DlgVerifyPic::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Show(0);
            ClearPictures();
            return 1;
        case DlgVerifyCode::kMsgRequire: {
            if (!reader) return 1;
            // The reads must keep this order, since each one moves the reader on. RefuseCutMessage
            // is asked after the last read and before a value is used, so a message cut short
            // changes nothing here.
            const std::uint32_t kind = reader->TakeBits(32);
            const auto captchaId = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t seconds = reader->TakeBits(32);
            const std::uint32_t type = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgVerifyPic") || kind != kKindPicture) return 1;
            if (m_ui.m_pLblError) m_ui.m_pLblError->Show(type == 3 || type == 4 ? 0 : 1);
            if (m_ui.m_pLblTimer) m_ui.m_pLblTimer->SetTime(seconds);
            ClearPictures();
            Show(1);
            RequestQuestion(captchaId);
            // Kept for the retries in PollQuestion, which ask again for the same id.
            captchaId_ = captchaId;
            retries_ = 0;
            return 1;
        }
        case DlgVerifyCode::kMsgResult: {
            if (!reader) return 1;
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t result = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgVerifyPic") || kind != kKindPicture) return 1;
            if (result == 0) Show(0);
            else if (result == 1 && m_ui.m_pLblError) m_ui.m_pLblError->SetCaption(GetHUDString("IDS_DLGVRFYPIC_ERROR"));
            else if (result == 2 && m_ui.m_pLblError) m_ui.m_pLblError->SetCaption(GetHUDString("IDS_DLGVRFYPIC_TIMEOUT"));
            return 1;
        }
        default:
            return 0;
    }
}

void DlgVerifyPic::RequestQuestion(std::int32_t captchaId) {
    SeedFromTime();
    // An integer used as radians: cosine and sine repeat, so a large value such as 20000 is still
    // just a rotation of the circle.
    startAngle_ = platform::CrtRand();
    PlaceAtRandom(this);
    if (questionQuery_.IsBusy()) return;
    const std::string url =
        WebRootUrl(platform::FormatNarrow("/imageCreate.php?c=%d&random=%d", captchaId, platform::CrtRand()));
    questionQuery_.Start(url, FetchOptions(true));
}

void DlgVerifyPic::PollQuestion() {
    WebQueryResult result;
    if (!questionQuery_.Poll(result)) return;
    bool ok = false;
    // An answer from an earlier start, an unparsed one or one without a question counts as a
    // failure and leaves question_ and answers_ as they were.
    if (result.requestId == questionQuery_.RequestId() && result.parsed &&
        result.answer.QueryAttributes().Has("question")) {
        question_ = result.answer.QueryAttributes().Get("question");
        answers_.clear();
        for (const WebQueryRow& row : result.answer.Rows()) answers_.push_back(row.Get("answer"));
        ok = true;
    }
    if (ok) {
        RequestCaptchaPictures();
        if (m_ui.m_pBtnRefresh) m_ui.m_pBtnRefresh->Enable(1);
    } else if (retries_ <= kMaxRetries) {
        // retries_ is compared before it is raised, so it passes with 0 to 5 and up to six repeats
        // follow the first request; after that the question is not asked again until a new
        // requirement message resets the count.
        RequestQuestion(captchaId_);
        ++retries_;
    }
}

void DlgVerifyPic::StartPicture(CaptchaPictureRequest& request) {
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    const std::int32_t attribute = player ? player->Attr(1) : 0;
    const std::string url =
        WebRootUrl(platform::FormatNarrow("/imageGet.php?c=%d&o=%s&random=%d", attribute,
                                          EncodeQueryValue(request.answer).c_str(), platform::CrtRand()));
    if (!request.query) request.query = std::make_unique<WebQuery>();
    request.query->Start(url, FetchOptions(false));
}

void DlgVerifyPic::RequestCaptchaPictures() {
    // A new round replaces the requests: their fetches are stopped and joined, so no late bytes of the
    // round before can reach a picture.
    ++round_;
    requests_.clear();
    std::wstring hint;
    StringToWide(question_, hint, true);
    if (m_ui.m_pLblHint) m_ui.m_pLblHint->SetCaption(hint);
    requests_.reserve(answers_.size());
    for (const std::string& answer : answers_) {
        CaptchaPictureRequest request;
        request.answer = answer;
        request.round = round_;
        requests_.push_back(std::move(request));
        StartPicture(requests_.back());
    }
}

void DlgVerifyPic::PollCaptchaPictures() {
    bool finished = false;
    for (CaptchaPictureRequest& request : requests_) {
        WebQueryResult result;
        if (!request.query || !request.query->Poll(result)) continue;
        finished = true;
        // A result skipped from here on leaves placed false, which is what lets RetryPictures
        // fetch that picture again.
        if (request.round != round_ || result.requestId != request.query->RequestId()) continue;
        if (result.responseCode != 200) continue;
        const HUDTexture texture = MakeCaptchaTexture(result.body);
        if (!texture) continue;
        CHUDImage* window = FreePictureWindow();
        if (!window) continue;
        // This property claims the window; without it the next picture in this loop would be given
        // the same one.
        window->GetPropDynamic().SetString(kAnswerProperty, request.answer);
        window->SetTexture(texture);
        window->Show(1);
        request.placed = true;
    }
    if (finished) ArrangePictures();
}

void DlgVerifyPic::RetryPictures() {
    for (CaptchaPictureRequest& request : requests_)
        if (!request.placed && (!request.query || !request.query->IsBusy())) StartPicture(request);
}

CHUDImage* DlgVerifyPic::FreePictureWindow() {
    for (CHUDImage* window : windows_)
        if (!window->GetPropDynamic().Find(kAnswerProperty)) return window;
    SeedFromTime();
    const HUD_SIZE size = GetSize();
    // A layout no wider (or higher) than a picture places it at 0 on that axis.
    const int rangeX = size.width - side_;
    const int rangeY = size.height - side_;
    // With a width of 400 and a side of 64 the range is 336, so x falls in 0 to 335 and the
    // picture stays inside; the place lasts until ArrangePictures moves it.
    const int x = rangeX > 0 ? platform::CrtRand() % rangeX : 0;
    const int y = rangeY > 0 ? platform::CrtRand() % rangeY : 0;
    auto* window = new CHUDImage(this, -1, HUD_RECT(x, y, side_, side_));
    window->BindNativeEvent(this, HUDEvent::Click, &DlgVerifyPic::OnCaptchaPictureClicked);
    windows_.push_back(window);
    return window;
}

void DlgVerifyPic::ArrangePictures() {
    if (!m_ui.m_pBnk) return;
    // Taken windows are counted first, since the step is a full turn divided by their number; a
    // later arrival therefore shifts the pictures already there.
    int n = 0;
    for (CHUDImage* window : windows_)
        if (window->GetPropDynamic().Find(kAnswerProperty)) ++n;
    if (n == 0) return;
    const double radius = m_ui.m_pBnk->GetSize().width;
    const HUD_POSITION centre = m_ui.m_pBnk->GetPos();
    int k = 0;
    for (CHUDImage* window : windows_) {
        if (!window->GetPropDynamic().Find(kAnswerProperty)) continue;
        // The cast keeps k / n from being an integer division, which would give 0 for each k below
        // n. With n = 4, start angle 0, radius 100 and centre (200, 200), k = 0 lands at (300,
        // 200) and k = 1 at (200, 300).
        const double a = static_cast<double>(k) / n * 2 * kPi + startAngle_;
        window->SetPos(static_cast<int>(radius * std::cos(a) + centre.x), static_cast<int>(radius * std::sin(a) + centre.y));
        ++k;
    }
}

void DlgVerifyPic::ClearPictures() {
    // The windows stay in windows_ for the next round; losing the property is what marks them free
    // again.
    for (CHUDImage* window : windows_) {
        window->SetTexture(0);
        window->GetPropDynamic().Remove(kAnswerProperty);
    }
}

void DlgVerifyPic::OnCaptchaPictureClicked(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    std::string answer;
    // A window without the property has no answer, so a click on it sends nothing. The click does
    // not close the dialog; that waits for the server's result.
    if (args->sender->GetPropDynamic().GetString(kAnswerProperty, answer)) SendCaptchaAnswer(answer);
}

void DlgVerifyPic::OnRefreshClick(CHUDEventArgs*) {
    RetryPictures();
}
