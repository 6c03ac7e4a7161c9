// The online surprise page of the guide book ("DlgGuide_OnlineSurprise.xml"): the day-by-day surprise
// tasks (guides of kind 4) with their state, and the selected task's description, check points, active
// date and four prize slots, with the claim button.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMouseMsg;
class CHUDListView;
class CHUDScrollBar;
class GuiStringEvent;
class RichDocument;

namespace engine {
class MessageReader;
}

class PanelGuideOnlineSurprise : public CHUDPanel {
public:
    static constexpr int kStates = 5;
    static constexpr int kPrizes = 4;
    static constexpr std::uint32_t kMsgShowLevel = 362;
    static constexpr std::uint32_t kMsgSurpriseDay = 361;
    static constexpr std::uint32_t kCellFormat = 2184;
    static constexpr int kNameFont = 40002;

    explicit PanelGuideOnlineSurprise(CHUDWindow* parent);
    ~PanelGuideOnlineSurprise() override;

    bool OnLayoutLoaded() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetKind(int kind);
    void Rebuild();
    // The tab opens: the first task of the first non-empty state bucket (0, 2, 3, 1, 4) selected, tasks
    // in progress reported viewed, the surprise button updated.
    void OnTabShown();
    void SelectGuide(std::uint32_t guideId);
    void ShowGuide();

    std::int32_t GetSurpriseDay() const { return surpriseDay_; }
    std::uint32_t GetCurrentGuide() const { return currentGuide_; }
    const std::vector<std::vector<std::uint32_t>>& GetBuckets() const { return buckets_; }
    CHUDListView* GetListView() const { return m_ui.m_pListView; }
    CHUDButton* GetClaimButton() const { return m_ui.m_pGetAward; }
    CHUDLabel* GetActiveTime() const { return m_ui.m_pLblActiveTime; }
    CHUDLabel* GetTitle() const { return m_ui.m_pTitle; }

private:
    void ClearSelection();
    void ClearDetails();
    void AddRow(const std::string& name, int state, std::uint32_t guideId);
    void OnSelected(CHUDEventArgs*);
    void OnClaim(CHUDEventArgs*);
    void OnLink(GuiStringEvent* args);

    struct Controls {
        CHUDLabel* m_pLblReward = nullptr;
        CHUDLabel* m_pLblHint = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDLabel* m_pTitle = nullptr;
        CHUDListView* m_pListView = nullptr;
        RichDocument* m_pInfo = nullptr;
        CHUDButton* m_pGetAward = nullptr;
        RichDocument* m_pCheckPoint = nullptr;
        RichDocument* m_pRblReward[kPrizes] = {};
        CHUDWindow* m_pPicReward[kPrizes] = {};
        CHUDLabel* m_pLblActiveTime = nullptr;
    } m_ui;
    CHUDScrollBar* infoBar_ = nullptr;
    CHUDScrollBar* checkBar_ = nullptr;
    std::uint32_t currentGuide_ = 0;
    int kind_ = 4;
    std::int32_t surpriseDay_ = -1;
    std::vector<std::vector<std::uint32_t>> buckets_;
};
