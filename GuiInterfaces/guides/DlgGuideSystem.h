// The guide book ("DlgGuide.xml" on the world screen): a column of tab radios over seven pages (help
// topics, the level guides of three kinds, the placard, activity rewards, the activity assistant, the
// VIP card and the online surprise). Help buttons, the shortcut bar, the hint buttons, the prompts and
// the VIP card message open it on a tab; it owns the row of hint buttons and flashes its tabs and the
// mini map's help button while a guide has news.
#pragma once

#include <cstdint>

#include "GuiInterfaces/guides/GuideHintGui.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDRadioButton;
class GuideLevelGui;
class PanelGuideActivityAssistant;
class PanelGuideOnlineSurprise;
class PnlActivityReward;
class PnlHelp;
class PnlPlacard;
class PnlVipCard;

namespace engine {
class MessageReader;
}

class DlgGuideSystem : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;       // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;      // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgVipCardOpen = 253;     // INLMSG_CONSUME_CARD_OPEN_NOTIFY
    static constexpr std::uint32_t kMsgInstanceInfoUp = 530;  // INLMSG_REQ_INST_INFO_FIELD_UP
    static constexpr int kGuideFunction = 9;                  // the shortcut bar's guide button

    // Becomes the module-wide instance; makes the hint buttons on the world screen.
    DlgGuideSystem();
    ~DlgGuideSystem() override;
    DlgGuideSystem(const DlgGuideSystem&) = delete;
    DlgGuideSystem& operator=(const DlgGuideSystem&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Check that tab and refresh the pages (the dialog's visibility stays).
    void SelectHelpTab();
    void SelectTeachingTab();
    void SelectLevelFamulusTab();
    void SelectGrowlFamulusTab();
    void SelectOnlineRewardTab();
    // Every page shown exactly when its tab is checked; the level page takes the checked guide kind.
    void RefreshPages();
    // Kinds 0, 1, 2 and 4: that tab's flash; any kind: the mini map's help glow follows the flash bits.
    void SetTabFlash(int kind, int on);
    // 0 while hidden; else whether the tab of kind 0, 1, 2 or 4 is checked.
    int IsTabShown(int kind) const;
    int GetFlashBits() const { return flashBits_; }
    // Shows the dialog on the help page with that topic (nothing without the help page).
    void OpenHelp(std::int32_t helpId);
    // The topic the help page shows (0 without the page).
    std::int32_t GetHelpId() const;

    GuideHintList& GetHintList() { return hintList_; }
    PnlHelp* GetHelpPage() const { return m_ui.m_pPnlHelp; }
    GuideLevelGui* GetLevelPage() const { return m_ui.m_pGuideLevelGui; }
    PnlPlacard* GetPlacardPage() const { return m_ui.m_pPnlPlacard; }
    PnlActivityReward* GetActivityRewardPage() const { return m_ui.m_pPnlActivityReward; }
    PanelGuideActivityAssistant* GetActivityAssistantPage() const { return m_ui.m_pPnlActivityAssistant; }
    PnlVipCard* GetVipCardPage() const { return m_ui.m_pPnlVipCard; }
    PanelGuideOnlineSurprise* GetSurprisePage() const { return m_ui.m_pPnlOnlineSurprise; }
    CHUDRadioButton* GetTabRadio(const char* name) const;

private:
    void OnHelpButton(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnTab(CHUDEventArgs*);
    void OnLogin();
    void CheckVersion();
    void Check(CHUDRadioButton* radio);
    CHUDRadioButton* FlashRadio(int kind) const;
    void UpdateHelpGlow();

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDRadioButton* m_pRadPlacard = nullptr;
        CHUDRadioButton* m_pRadTeaching = nullptr;
        CHUDRadioButton* m_pRadLevelFamulus = nullptr;
        CHUDRadioButton* m_pRadGrowlFamulus = nullptr;
        CHUDRadioButton* m_pRadDailyGuide = nullptr;
        CHUDRadioButton* m_pRadActivityReward = nullptr;
        CHUDRadioButton* m_pRadActivityAssistant = nullptr;
        CHUDRadioButton* m_pRadHelp = nullptr;
        CHUDRadioButton* m_pRadVipCard = nullptr;
        CHUDRadioButton* m_pRadOnlineReward = nullptr;
        PnlHelp* m_pPnlHelp = nullptr;
        GuideLevelGui* m_pGuideLevelGui = nullptr;
        PnlPlacard* m_pPnlPlacard = nullptr;
        PnlActivityReward* m_pPnlActivityReward = nullptr;
        PanelGuideActivityAssistant* m_pPnlActivityAssistant = nullptr;
        PnlVipCard* m_pPnlVipCard = nullptr;
        PanelGuideOnlineSurprise* m_pPnlOnlineSurprise = nullptr;
    } m_ui;
    int flashBits_ = 0;
    GuideHintList hintList_;
};

// Null while the dialog does not exist.
extern DlgGuideSystem* g_pDlgGuideSystem;
inline DlgGuideSystem* DlgGuideSystem_Instance() {
    return g_pDlgGuideSystem;
}

// Opens the guide dialog on the help page with that topic; nothing without the dialog or its help page.
void GuideSystem_ShowHelp(std::int32_t helpId);
