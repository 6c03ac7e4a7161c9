// The learner dialog ("DlgLearner.xml"): walks a new player through one teaching guide with its name,
// description and first check point, the claim button and a button to the guide's page in the guide
// dialog. The learner manager keeps one per guide.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDLabel;
class RichDocument;

class DlgLearner : public CHUDDialog {
public:
    static constexpr std::int32_t kErrorNotFinished = 13904;
    static constexpr std::uint32_t kMsgShowLevel = 362;

    DlgLearner();
    ~DlgLearner() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;

    void ShowGuide(std::uint32_t guideId);
    std::uint32_t GetGuideId() const { return guideId_; }
    CHUDButton* GetRewardButton() const { return m_ui.m_pBtnReward; }
    CHUDButton* GetGuildButton() const { return m_ui.m_pBtn2Guild; }
    CHUDLabel* GetTitle() const { return m_ui.m_pLblTitle; }
    RichDocument* GetCheckPoint() const { return m_ui.m_pRblCheckPoint; }
    // The manager goes first at exit: the dialog no longer tells it when it goes.
    void DetachFromProxy() { attached_ = false; }

private:
    void OnClose(CHUDEventArgs*);
    void OnReward(CHUDEventArgs*);
    void OnToGuide(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDWindow* m_pFrm = nullptr;
        CHUDWindow* m_pFrm1 = nullptr;
        CHUDButton* m_pBtnReward = nullptr;
        CHUDButton* m_pBtn2Guild = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        RichDocument* m_pRblIofo = nullptr;
        RichDocument* m_pRblCheckPoint = nullptr;
    } m_ui;
    std::uint32_t guideId_ = 0;
    bool attached_ = true;
};
