// The NPC conversation dialog ("DlgNPCconverse.xml"): shows the page the server sent (rich text, or a
// mission's acceptance page or completion summary built here), its accept / complete and farewell buttons,
// and sends back what the player chose as an action text (INLMSG_NPC_TALK_SELECT).
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDMouseMsg;
class CHUDPanel;
class CHUDScrollBar;
class CHUDValueEventArgs;
class GuiIconEvent;
class GuiStringEvent;
class RichDocument;

namespace engine {
class MessageReader;
}

class TalkGuiProxy : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgTalkSelect = 47;      // INLMSG_NPC_TALK_SELECT
    static constexpr std::uint32_t kMsgQuestAccept = 221;    // INLMSG_C2C_QUEST_ACCEPT
    static constexpr std::uint32_t kMsgQuestComplete = 222;  // INLMSG_C2C_QUEST_COMPLETE
    static constexpr std::uint32_t kMsgBuildingMission = 223; // INLMSG_C2C_BUILDING_MISSION_DIALOG
    static constexpr int kRule = 1001;                        // active while the dialog is shown
    static constexpr int kRewardIconFirst = 11;               // optional award icons 11..16
    static constexpr int kRewardIconLast = 16;
    static constexpr std::int32_t kErrorNoRewardChosen = 3032;

    // Becomes the module-wide instance.
    TalkGuiProxy();
    ~TalkGuiProxy() override;
    TalkGuiProxy(const TalkGuiProxy&) = delete;
    TalkGuiProxy& operator=(const TalkGuiProxy&) = delete;

    int OnInitDialog() override;
    // Hover state follows the dialog appearing or going.
    void Show(int flag) override;
    void OnShow() override;
    void OnHide() override;
    void OnMouseWheel(CHUDMouseMsg& msg) override;

    // Removes the page and hides the dialog (sending "close" unless the player's own click caused it).
    void CloseTalk();
    // Builds and shows a page of the talk type (0: titled with the selected target's name).
    void ShowTalk(std::int32_t talkType, const std::string& text);
    // A talk link of the page or of the mission log: its action text, with the reward choice when made.
    void OnLinkActivated(const std::string& actionText);
    // Screen positions of the page's link / icon named by a guide target "x&npc&number"; the guides'
    // off-screen point when there is none.
    HUD_POSITION GetGuideLinkPos(const std::string& target) const;
    HUD_POSITION GetGuideIconPos(const std::string& target) const;

    // The icon id (11..16) of the reward chosen for completing (-1 none) and the mission the buttons act on.
    static int GetRewardChoice();
    static std::int32_t GetButtonMissionId();
    // Forgets both (a new session of the module).
    static void ResetTalkChoices();

    std::int32_t GetCurrentMissionId() const { return currentMissionId_; }
    RichDocument* GetPageDocument() const { return page_; }
    int OnQuestMessage(std::uint32_t messageId, engine::MessageReader* reader);

    struct Controls {
        CHUDButton* pButtonHelp = nullptr;
        CHUDButton* pButtonClose = nullptr;
        CHUDButton* pButtonCancel = nullptr; // right-hand: cancel, give up or farewell
        CHUDButton* pButtonAccept = nullptr; // left-hand: accept or complete
        CHUDPanel* pDynamicPanel = nullptr;
        CHUDLabel* pNpcLabel = nullptr;
        CHUDScrollBar* m_pScrollBarV = nullptr;
    } m_BaseCtrl;

private:
    int LoadControls();
    void BuildTalkDocument(const std::string& markup);
    void UpdateScrollRange();
    void ShowFarewellButton();
    int FindRaceRewardChoice(std::int32_t missionId) const;
    void MarkRewardChoice(std::int32_t missionId, int choice);
    void SendTalkSelect(const std::string& action);
    bool GuideTargetMatches(const std::string& target, int& number) const;

    void OnCloseClick(CHUDEventArgs*);
    void OnLeftClick(CHUDEventArgs*);
    void OnAcceptClick();
    void OnCompleteClick();
    void OnScroll(CHUDValueEventArgs* args);
    void OnIconClicked(GuiIconEvent* args);
    void OnPageLink(GuiStringEvent* args);

    enum class LeftAction { kClose, kAccept, kComplete };

    RichDocument* page_ = nullptr;
    LeftAction leftAction_ = LeftAction::kClose;
    int sentMark_ = 0;
    std::int32_t currentMissionId_ = -1;
};

// Null while the dialog does not exist.
extern TalkGuiProxy* g_pTalkGuiProxy;
