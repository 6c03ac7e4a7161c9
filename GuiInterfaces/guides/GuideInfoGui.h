// A guide prompt ("DlgGuide_Prompt.xml"): a small window above the bottom centre of the world screen
// with a new or finished guide's icon, name and text. It stays ten seconds; a click opens the guide
// dialog on the guide. The prompt manager stacks up to three.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"
#include "services/system/PerfTimer.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class GuideInfoGui : public CHUDDialog {
public:
    static constexpr std::int32_t kShowMs = 10000;
    static constexpr std::int32_t kFlashFromMs = 8000;
    static constexpr std::int32_t kSignNew = 1000421;
    static constexpr std::int32_t kSignFinished = 1000422;
    static constexpr std::uint32_t kMsgShowLevel = 362;

    GuideInfoGui();
    ~GuideInfoGui() override;

    void Update() override;
    int OnInitDialog() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Fills the prompt for the guide (mode 0 new, 1 finished), shows it and starts its ten seconds.
    void ShowPrompt(std::int32_t guideId, std::int32_t mode, const std::wstring& title, const std::wstring& info,
                    std::int32_t iconStyle);
    std::int32_t GetGuideId() const { return guideId_; }
    CHUDLabel* GetTitle() const { return m_ui.m_pTitle; }
    CHUDWindow* GetSign() const { return m_ui.m_pPicSign; }
    std::int32_t GetRemainingMs() const { return timer_.GetRemainingMs(); }

private:
    void OnClick(CHUDEventArgs*);

    struct Controls {
        CHUDWindow* m_pIcon = nullptr;
        CHUDLabel* m_pInfo = nullptr;
        CHUDLabel* m_pTitle = nullptr;
        CHUDWindow* m_pPicSprShowBox = nullptr;
        CHUDButton* m_pFrame = nullptr;
        CHUDWindow* m_pPicSign = nullptr;
    } m_ui;
    std::int32_t guideId_ = -1;
    PerfTimer timer_;
};
