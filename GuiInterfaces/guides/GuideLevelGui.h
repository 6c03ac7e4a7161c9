// The level guide page of the guide book ("DlgGuide_Level.xml"), shared by the teaching, level companion
// and growth companion tabs: the guides of one kind (in progress, not started, done), the selected
// guide's description, check points and prizes, and the claim button. It raises the guide prompts and
// keeps the guide dialog's tab flashes for prizes that wait.
#pragma once

#include <cstdint>
#include <string>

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

class GuideLevelGui : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgGuideClear = 351;
    static constexpr std::uint32_t kMsgGuideAdd = 352;
    static constexpr std::uint32_t kMsgGuideNewFinish = 353;
    static constexpr std::uint32_t kMsgGuideUpdate = 354;
    static constexpr std::uint32_t kMsgGuideUpdateFinish = 355;
    static constexpr std::uint32_t kMsgGuideHistoryUpdate = 356;
    static constexpr std::uint32_t kMsgShowLevel = 362;
    static constexpr std::uint32_t kCellFormat = 136;

    explicit GuideLevelGui(CHUDWindow* parent);
    ~GuideLevelGui() override;

    bool OnLayoutLoaded() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Clears the selection and details, lists the guides of that kind.
    void SetKind(int kind);
    void Rebuild();
    void SelectGuide(std::uint32_t guideId);
    void ShowGuide();
    // The selection and the details forgotten (the guide dialog hides).
    void ClearSelection();

    int GetKind() const { return kind_; }
    std::uint32_t GetCurrentGuide() const { return currentGuide_; }
    CHUDListView* GetListView() const { return m_ui.m_pListView; }
    CHUDButton* GetClaimButton() const { return m_ui.m_pGetAward; }
    CHUDLabel* GetTitle() const { return m_ui.m_pTitle; }
    RichDocument* GetDescription() const { return m_ui.m_pInfo; }
    RichDocument* GetCheckPoints() const { return m_ui.m_pCheckPoint; }
    RichDocument* GetPrizes() const { return m_ui.m_pAwardInfo; }

private:
    void ClearDetails();
    void AddGuideRow(const std::string& name, int colourStyle, std::uint32_t guideId, int operated, int prizeFlag,
                     int finished);
    void OnSelected(CHUDEventArgs*);
    void OnClaim(CHUDEventArgs*);
    void OnLink(GuiStringEvent* args);
    void ShowInGuideDialog(std::uint32_t kind, std::uint32_t guideId);

    struct Controls {
        CHUDLabel* m_pTitle = nullptr;
        CHUDListView* m_pListView = nullptr;
        RichDocument* m_pInfo = nullptr;
        CHUDButton* m_pGetAward = nullptr;
        RichDocument* m_pCheckPoint = nullptr;
        RichDocument* m_pAwardInfo = nullptr;
    } m_ui;
    CHUDScrollBar* infoBar_ = nullptr;
    CHUDScrollBar* awardBar_ = nullptr;
    CHUDScrollBar* checkBar_ = nullptr;
    std::uint32_t currentGuide_ = 0;
    int kind_ = 0;
};
